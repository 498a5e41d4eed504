#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
struct ZrEBoundsWizard;
}

/// Insertion wizard of the bounds of a definite integral: the bracketed
/// subject and its lower and upper bounds.
class ZrEBoundsWizard : public QDialog
{
    Q_OBJECT

public:
    explicit ZrEBoundsWizard(QWidget *parent = nullptr);
    ~ZrEBoundsWizard() override;

    QString subject() const;
    QString upper() const;
    QString lower() const;

private:
    std::unique_ptr<Ui::ZrEBoundsWizard> ui;
};
