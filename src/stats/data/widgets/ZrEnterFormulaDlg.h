#pragma once

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPainter;

/// The column formula entry: "B =" and the formula, a typeset preview of
/// both, and whether the column becomes a formula column.
class ZrEnterFormulaDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ZrEnterFormulaDlg(QWidget *parent = nullptr);

    QLabel *columnLabel() const { return label; }
    QLineEdit *formula() const { return formulaEdit; }
    QCheckBox *formulaColumn() const { return formulaBox; }
    QWidget *equationWidget() const { return preview; }

    /// Paints the label and the formula centred on the preview area.
    void paintPreview(QPainter *painter);

public slots:
    /// Repaints the dialog and with it the preview. Hides QWidget::update().
    void update();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *label = nullptr;
    QLineEdit *formulaEdit = nullptr;
    QWidget *preview = nullptr;
    QCheckBox *formulaBox = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};
