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

public slots:
    /// Closes only when the mantissa is a number and the exponent a whole
    /// number (both typed, or neither), or the decimal is a number; else
    /// says which field and stays open.
    void accept() override;

private:
    std::unique_ptr<Ui::ZrEScientificNotationWizard> ui;
};
