/*
 * Builds a wizard page that shows three wrapped paragraphs in one column and asks for no input.
 */
#include "ZrDWizardPageIntro.h"

#include <QLabel>
#include <QVBoxLayout>

ZrDWizardPageIntro::ZrDWizardPageIntro()
{
    setTitle(QWizardPage::tr("Initial Preference Selection"));
    auto *column = new QVBoxLayout(this);
    // The texts are translated in the context QWizardPage, not under this class's name, so a
    // translation must be filed there to be found.
    const QString texts[] = {
        QWizardPage::tr("School systems are very varied and have different \"standards\".  All "
                        "options presented in this wizard are used in one or more locations "
                        "around the world.  The wizard will help you customize Zr Draw so that "
                        "it produces graphics exactly the way <b>YOU</b> need it to."),
        QWizardPage::tr("Your choices will become your <b>default</b> settings.  You can always "
                        "override your defaults for individual graphics."),
        QWizardPage::tr("You can re-run this selection process from the Tools menu.")};
    for (const QString &text : texts) {
        auto *label = new QLabel(text, this);
        // Set outright so that the bold tags in the first two texts do not depend on Qt detecting
        // the format.
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        column->addWidget(label);
    }
}
