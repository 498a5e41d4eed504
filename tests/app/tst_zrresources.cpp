#include "ZrProgramTestSupport.h"

#include "GADFactory.h"
#include "ZrFigure.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QDirIterator>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace {
/// A figure that counts its destructions.
class ZrCountedFigure : public ZrFigure
{
public:
    explicit ZrCountedFigure(int *deleted) : deleted(deleted) { }
    ~ZrCountedFigure() override { ++*deleted; }
    int *deleted;
};
} // namespace

class TestZrResources : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }

    void everyFolderHoldsItsPictures_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("count");
        const QList<QPair<const char *, int>> folders = {{"DrawTools/Resources", 62},
            {"Toolbars/Resources", 21}, {"Toolbar/Resources", 28}, {"ZrFilmStrip", 2},
            {"ZrLineCombo", 6}, {"ZrLineStartCombo", 22}, {"ZrLineMidCombo", 22},
            {"ZrLineEndCombo", 22}, {"ZrArrowCombo", 4}, {"ZrAnchorCombo", 7}, {"ZrBreakCombo", 5},
            {"ZrPointCombo", 9}, {"ZrShadeCombo", 8}, {"ZrFontCombo", 9}, {"Symbols", 43},
            {"Greek", 34}, {"Tools", 13}, {"Wizards", 13}, {"ToolButtons", 10}, {"Equations", 10},
            {"Options", 20}, {"Interview/Resources", 17}, {"Wizard/Resources", 27},
            {"Normal/Resources", 3}, {"Constants", 6}, {"ZrGraph5/Resources", 3}, {"buttons", 7},
            {"cursors", 1}, {"graphtypes", 24}, {"Icon", 1}};
        for (const auto &[folder, count] : folders)
            QTest::newRow(folder) << QString::fromLatin1(folder) << count;
    }
    void everyFolderHoldsItsPictures()
    {
        QFETCH(QString, folder);
        QFETCH(int, count);
        ZrProgram::registerAll();
        QStringList files;
        QDirIterator it(QStringLiteral(":/") + folder, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            files << path;
            QVERIFY2(!QImage(path).isNull(), qPrintable(path));
        }
        QCOMPARE(files.size(), count);
    }

    void namedPathsLoad_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *path : {":/Icon/ZrDraw5.png", ":/DrawTools/Resources/toolLine.png",
                 ":/Toolbars/Resources/GAD0.png", ":/Toolbar/Resources/ToolbarNewFile.png",
                 ":/cursors/filldown.bmp", ":/Greek/UCOM.png", ":/Symbols/tri.png",
                 ":/ZrArrowCombo/Arrow4.png", ":/Constants/TwoWay.png"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    void namedPathsLoad()
    {
        QFETCH(QString, path);
        ZrProgram::registerAll();
        QVERIFY(!QImage(path).isNull());
    }

    void everyActionAndToolButtonHasAnIcon()
    {
        auto window = ZrProgramTest::start();
        const QList<QToolBar *> bars = window->findChildren<QToolBar *>();
        for (QToolBar *bar : bars) {
            for (QAction *action : bar->actions()) {
                if (action->isSeparator() || qobject_cast<QWidgetAction *>(action))
                    continue;
                QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
            }
        }
        for (QToolButton *button : window->toolGroupButtons)
            QVERIFY(!button->icon().isNull());
        for (QAction *action : window->toolActions)
            if (action)
                QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
        ZrProgram::finish();
    }

    void finishingDeletesEveryFigure()
    {
        int deleted = 0;
        for (int i = 0; i < 3; ++i)
            gFigureRegistry.registerFigure(new ZrCountedFigure(&deleted));
        ZrProgram::finish();
        QCOMPARE(deleted, 3);
    }
};

ZR_TEST_MAIN(TestZrResources)
#include "tst_zrresources.moc"
