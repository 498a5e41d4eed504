#pragma once

#include "ZrSDataGenWizard.h"

#include <vector>

class QComboBox;

/// A generator page of line-edit parameters: its rows, then the target
/// column; the formula is the function over the fields in formula order.
class ZrSDataGenFieldPage : public ZrSDataGenWizard
{
    Q_OBJECT

public:
    struct Row
    {
        const char *label;
        const char *name;
        const char *defaultText;
    };
    struct Form
    {
        const char *context;
        const char *title;
        const char *group;
        const char *description;
        const char *function;
        std::vector<Row> rows;
        /// Field names in the order of the formula's arguments.
        std::vector<const char *> formulaOrder;
    };

    ZrSDataGenFieldPage(const Form &form, int column, QWidget *parent);

    QString getFormulaString() override;
    int getColumn() override;

protected:
    QComboBox *columnReference = nullptr;

private:
    QString function;
    QStringList formulaOrder;
};

// The pages that differ only by their form.
#define ZR_GENERATOR_FIELD_PAGE(ClassName)                                                         \
    class ClassName : public ZrSDataGenFieldPage                                                   \
    {                                                                                              \
    public:                                                                                        \
        explicit ClassName(int column, QWidget *parent = nullptr);                                 \
    };

ZR_GENERATOR_FIELD_PAGE(ZrPageRandBetween)
ZR_GENERATOR_FIELD_PAGE(ZrPageRandBernoulli)
ZR_GENERATOR_FIELD_PAGE(ZrPageRandBinomial)
ZR_GENERATOR_FIELD_PAGE(ZrPageRandHyperGeometric)
ZR_GENERATOR_FIELD_PAGE(ZrPageRandGeometric)
ZR_GENERATOR_FIELD_PAGE(ZrPageRandNegBinomial)
ZR_GENERATOR_FIELD_PAGE(ZrPageRandPoisson)
ZR_GENERATOR_FIELD_PAGE(ZrPageRandNormal)
ZR_GENERATOR_FIELD_PAGE(ZrPageRandUniform)
ZR_GENERATOR_FIELD_PAGE(ZrPageRandLogNormal)
ZR_GENERATOR_FIELD_PAGE(ZrPageRandChiSquared)

#undef ZR_GENERATOR_FIELD_PAGE

/// The exponential page asks for the rate; the formula language's
/// RANDEXPONENTIAL takes the mean, so the formula carries 1 / rate.
class ZrPageRandExponential : public ZrSDataGenFieldPage
{
    Q_OBJECT

public:
    explicit ZrPageRandExponential(int column, QWidget *parent = nullptr);

    QString getFormulaString() override;
    /// A rate that does not read or is not above 0.
    QString badFieldMessage() override;

private:
    /// The rate typed, or zrMissingValue when it is no usable rate.
    double rate() const;
};

/// Sums of up to six dice.
class ZrPageRandDice : public ZrSDataGenWizard
{
    Q_OBJECT

public:
    explicit ZrPageRandDice(int column, QWidget *parent = nullptr);

    QString getFormulaString() override;
    int getColumn() override;

private:
    QComboBox *columnReference = nullptr;
};

/// Bivariate data that follow a regression model with a target r.
class ZrPageRandBivariate : public ZrSDataGenWizard
{
    Q_OBJECT

public:
    ZrPageRandBivariate(int column, int regressionModel, QWidget *parent = nullptr);

    QString getFormulaString() override;
    int getColumn() override;

public slots:
    void updateWidgets() override;

private:
    QComboBox *regression = nullptr;
    QComboBox *columnReferencex = nullptr;
    QComboBox *columnReferencey = nullptr;
};

/// Time series with trend, cycle, noise and volatility.
class ZrPageRandTimeSeries : public ZrSDataGenWizard
{
    Q_OBJECT

public:
    ZrPageRandTimeSeries(int column, int regressionModel, QWidget *parent = nullptr);

    QString getFormulaString() override;
    int getColumn() override;

public slots:
    void updateWidgets() override;

private:
    QComboBox *regression = nullptr;
    QComboBox *columnReference = nullptr;
};
