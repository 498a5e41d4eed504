#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
struct ZrELimitWizard;
}

/// Insertion wizard of a limit: the variable and the value it tends to, under
/// a drawn "lim(->)".
class ZrELimitWizard : public QDialog
{
    Q_OBJECT

public:
    explicit ZrELimitWizard(QWidget *parent = nullptr);
    ~ZrELimitWizard() override;

    QString variable() const;
    QString limit() const;

protected:
    /// Draws the preview symbol over its box at the box's current size.
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::ZrELimitWizard> ui;
};
