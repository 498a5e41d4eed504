/*
 * Starts the program, runs its event loop and takes it down again. Registration comes first,
 * because the window's icon and figures depend on it; then the window gets its office, help, about
 * and update components, and after that it processes the arguments and is shown. At the end the
 * window goes first, then the registered figures, then the application object.
 */
#include "ZrProgram.h"

#include "GADFactory.h"
#include "ZrAWizardPages.h"
#include "ZrAboutDialog.h"
#include "ZrBuildAddresses.h"
#include "ZrConstantResources.h"
#include "ZrDialogOpeners.h"
#include "ZrDraw5.h"
#include "ZrEWizardPages.h"
#include "ZrGraphFigures.h"
#include "ZrGraphToolbarIcons.h"
#include "ZrHelpCommands.h"
#include "ZrInstrumentFigures.h"
#include "ZrOfficeIntegration.h"
#include "ZrShapeFigures.h"
#include "ZrStatFigures.h"
#include "ZrTextFigures.h"
#include "ZrTreeFigures.h"
#include "ZrUpdateChecker.h"

#include <QApplication>
#include <QIcon>

// Q_INIT_RESOURCE must be used outside any namespace, so this is a static function at file level
// and not a part of ZrProgram.
static void initProgramResources()
{
    Q_INIT_RESOURCE(ZrDraw5Resources);
    Q_INIT_RESOURCE(ZrPickers);
}

void ZrProgram::registerAll()
{
    // Repeated calls return at once, which keeps figures from being registered twice.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    initProgramResources();
    initConstantResources();
    initAxesWizardResources();
    initEquationWizardResources();
    initGraphEditorResources();
    registerShapeFigures();
    registerTreeFigures();
    registerInstrumentFigures();
    registerTextFigures();
    registerGraphFigures();
    registerStatisticsFigures();
    registerDialogOpeners();
}

std::unique_ptr<ZrDraw5> ZrProgram::start(const QStringList &arguments)
{
    registerAll();
    QIcon icon(QStringLiteral(":/Icon/ZrDraw5.png"));
    // The sizes a desktop asks for, each drawn for its size.
    for (int side : {16, 22, 24, 32, 48, 128, 256})
        icon.addFile(QStringLiteral(":/Icon/ZrDraw5-%1.png").arg(side));
    QApplication::setWindowIcon(icon);
    auto window = std::make_unique<ZrDraw5>();
    // The components are installed before startup(), so they are already in place when the start
    // arguments are handled.
    window->setOfficeComponent(
        std::make_unique<ZrOfficeIntegration>(window.get(), ZrOfficePlatform::createDefault()));
    window->setHelpComponent(std::make_unique<ZrHelpCommands>(
        ZrBuildAddresses::newsletterPage(), ZrBuildAddresses::tutorialsPage()));
    window->setAboutComponent(std::make_unique<ZrAboutBox>());
    window->setUpdateComponent(
        std::make_unique<ZrUpdateChecker>(ZrBuildAddresses::versionServer()));
    window->startArguments = arguments;
    window->startup();
    window->show();
    window->runInterview();
    return window;
}

void ZrProgram::finish()
{
    gFigureRegistry.clear();
}

int ZrProgram::run(int argc, char **argv)
{
    QApplication application(argc, argv);
    int status = 0;
    {
        // The inner block destroys the window before finish() clears the figure registry, while
        // the application object still exists. The status is declared outside it to outlive the
        // window.
        std::unique_ptr<ZrDraw5> window = start(QApplication::arguments());
        status = QApplication::exec();
    }
    finish();
    return status;
}
