#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
struct ZrECombPermWizard;
}

/// Insertion wizard of a combination (or a permutation): n before the letter
/// C (P), r after it.
class ZrECombPermWizard : public QDialog
{
    Q_OBJECT

public:
    explicit ZrECombPermWizard(QWidget *parent = nullptr);
    ~ZrECombPermWizard() override;

    QString first() const;
    QString second() const;

    /// A permutation: the letter becomes "P", the title "Permutation".
    void setPermutation();
    /// first, the letter and second, for example "4C2".
    QString text() const;

private:
    std::unique_ptr<Ui::ZrECombPermWizard> ui;
};
