#pragma once

#include <QWidget>

class QPushButton;

/// The data pane's buttons: the four generators, highlight, mask and reuse.
/// Each signal fires when its button is pressed, before it is released.
class ZrSDataGenToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit ZrSDataGenToolbar(QWidget *parent = nullptr);

    /// The button of an object name ("generatePDF", "highlight", ...).
    QPushButton *button(const QString &name) const;

signals:
    void highlight();
    void mask();
    void generatePDF();
    void generateBivariate();
    void generateTimeSeries();
    void generateDiceRolls();
    void reuseFormula();
};
