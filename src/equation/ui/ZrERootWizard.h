#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
struct ZrERootWizard;
}

/// Insertion wizard of an nth root: the index and the radicand, over a drawn
/// "sr( )".
class ZrERootWizard : public QDialog
{
    Q_OBJECT

public:
    explicit ZrERootWizard(QWidget *parent = nullptr);
    ~ZrERootWizard() override;

    QString root() const;
    QString subject() const;

protected:
    /// Draws the preview symbol over its box at the box's current size.
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::ZrERootWizard> ui;
};
