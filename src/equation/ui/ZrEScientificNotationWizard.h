#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
struct ZrEScientificNotationWizard;
}

/// Insertion wizard of a number in scientific notation: mantissa and
/// exponent, or the number as a decimal.
class ZrEScientificNotationWizard : public QDialog
{
    Q_OBJECT

public:
    explicit ZrEScientificNotationWizard(QWidget *parent = nullptr);
    ~ZrEScientificNotationWizard() override;

    QString mantissa() const;
    QString exponent() const;
    QString decimal() const;

private:
    std::unique_ptr<Ui::ZrEScientificNotationWizard> ui;
};
