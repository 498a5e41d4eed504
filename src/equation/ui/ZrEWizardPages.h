#pragma once

#include <QWizardPage>

class QCheckBox;
class QRadioButton;
class QSpinBox;
class QWizard;
class ZrEOptions;

/// Registers the interview pictures (":/Interview/Resources/ZrE..."), which
/// live in this static library. Safe to repeat; the pages call it.
void initEquationWizardResources();

/// Interview page "Standard Equation Font": fields "useStandardFont",
/// "cambria", "timesNewRoman", "arialHelvetica", "useStandardSize" and
/// "fontSize" (the spin box's value, 3 to 48).
class ZrEWizardPageStandardFont : public QWizardPage
{
    Q_OBJECT

public:
    ZrEWizardPageStandardFont();

    QCheckBox *useStandardFont = nullptr;
    QRadioButton *cambria = nullptr;
    QRadioButton *timesNewRoman = nullptr;
    QRadioButton *arialHelvetica = nullptr;
    QCheckBox *useStandardSize = nullptr;
    QSpinBox *fontSize = nullptr;

public slots:
    /// The fonts and "Use Standard Font Size" follow "Use Standard Font";
    /// the size needs both boxes. The argument is not used.
    void updateWidgets(bool);
};

/// Interview page "Combinations and Permutations": "comb1" to "comb3".
class ZrEWizardPageCombination : public QWizardPage
{
    Q_OBJECT

public:
    ZrEWizardPageCombination();
};

/// Interview page "Integral Style": "integral1", "integral2".
class ZrEWizardPageIntegral : public QWizardPage
{
    Q_OBJECT

public:
    ZrEWizardPageIntegral();
};

/// Interview page "Decimal Point Location": "decimal1", "decimal2".
class ZrEWizardPageDecimal : public QWizardPage
{
    Q_OBJECT

public:
    ZrEWizardPageDecimal();
};

/// Interview page "Multiplication Sign": "multiply1" to "multiply3".
class ZrEWizardPageMultiply : public QWizardPage
{
    Q_OBJECT

public:
    ZrEWizardPageMultiply();
};

/// Interview page "Negative Numbers": "negative1" to "negative3".
class ZrEWizardPageNegative : public QWizardPage
{
    Q_OBJECT

public:
    ZrEWizardPageNegative();
};

/// Interview page "Lowercase Vectors": "vector1" to "vector4".
class ZrEWizardPageVector : public QWizardPage
{
    Q_OBJECT

public:
    ZrEWizardPageVector();
};

/// Sets the fields of the seven pages in the wizard from the options: each
/// picture group checks the picture of the option's value and none when no
/// picture carries it (an earlier answer is cleared); the font family
/// checks its font, "Arial" and "Helvetica" both "arialHelvetica".
void presetEquationInterview(QWizard &wizard, const ZrEOptions &options);
/// Writes the fields into the options: an unanswered picture page and an
/// unchecked font leave their field; both boxes and the point size are
/// always written ("arialHelvetica" writes "Helvetica").
void applyEquationInterview(const QWizard &wizard, ZrEOptions &options);
