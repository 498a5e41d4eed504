#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
struct ZrEIntegralWizard;
}

/// Insertion wizard of an integral sign: its lower and upper limits beside a
/// drawn "int".
class ZrEIntegralWizard : public QDialog
{
    Q_OBJECT

public:
    explicit ZrEIntegralWizard(QWidget *parent = nullptr);
    ~ZrEIntegralWizard() override;

    QString lower() const;
    QString upper() const;

protected:
    /// Draws the preview symbol over its box at the box's current size.
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::ZrEIntegralWizard> ui;
};
