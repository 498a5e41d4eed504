#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
struct ZrEColumnVectorWizard;
}

/// Insertion wizard of a column vector of up to seven entries, c00 at the
/// top, between big parentheses.
class ZrEColumnVectorWizard : public QDialog
{
    Q_OBJECT

public:
    explicit ZrEColumnVectorWizard(QWidget *parent = nullptr);
    ~ZrEColumnVectorWizard() override;

    QString c00() const;
    QString c10() const;
    QString c20() const;
    QString c30() const;
    QString c40() const;
    QString c50() const;
    QString c60() const;

private:
    std::unique_ptr<Ui::ZrEColumnVectorWizard> ui;
};
