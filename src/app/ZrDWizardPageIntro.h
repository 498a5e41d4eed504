#pragma once

#include <QWizardPage>

/// The interview's first page: what the questions are for, that the
/// answers become the defaults and where to run it again.
class ZrDWizardPageIntro : public QWizardPage
{
    Q_OBJECT

public:
    ZrDWizardPageIntro();
};
