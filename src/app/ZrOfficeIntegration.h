#pragma once

#include "ZrOfficePlatform.h"
#include "ZrShellComponents.h"

#include <QStringList>

#include <memory>

class QAction;
class ZrMainWindow;

/// The window's office integration: the connect commands, the exchange file
/// the connect scripts write, companion documents, embedded objects, the
/// merge of converted objects and the template copy. Scripts run through the
/// platform; every file lives in the private temporary folder.
class ZrOfficeIntegration : public ZrOfficeComponent
{
public:
    /// The window outlives the component (it owns it).
    ZrOfficeIntegration(ZrMainWindow *window, std::unique_ptr<ZrOfficePlatform> platform);

    bool openRelatedFile(const QString &path) override;
    void openOLEFile() override;
    void connectToFile() override;
    void connectTo(ZrConnectTarget target) override;
    void connectToOther() override;
    void connectBreak() override;
    void copyWordTemplateFileToUserProfile() override;
    void saveDefaultConnect() override;
    void openConnectedFolder() override;
    void extractFromWordOLE() override;
    bool mergeOLEConvertFiles(QString &path) override;
    bool takeExchangeFile() override;
    void writeOleStatus(const QString &status) override;
    void runReturnScript(ZrConnectTarget target) override;
    bool offersTarget(ZrConnectTarget target) const override;

    /// A file of the exchange protocol in the temporary folder.
    static QString tempFile(const QString &name);
    /// The name of converted object number index of the document.
    static QString convertedObjectPath(const QString &documentPath, int index);
    /// The templates copied into the word processor's start-up folder, in
    /// the order of copying.
    static QStringList wordTemplateNames();

    /// The folder the templates are copied from: the one above the
    /// program's folder, ending in "/".
    QString templateFolder;
    /// The wait for the conversion's finished marker (milliseconds).
    int extractPollMs = 250;
    int extractLimitMs = 30000;

private:
    /// The connect menu's default, the stored default, the toolbar, the film
    /// strip and the raised window: what follows every connect command.
    void finishConnect(QAction *menuDefault, bool activate);
    void raiseWindow(bool activate);

    ZrMainWindow *m_window;
    std::unique_ptr<ZrOfficePlatform> m_platform;
};
