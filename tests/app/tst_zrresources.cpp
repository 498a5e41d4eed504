/*
 * Checks that the pictures built into the program load, are complete, differ from one another and
 * stay readable on light and dark palettes. Resource folders are read directly, while the pictures
 * in use are collected from a started window as groups of text and icon, which two tests then
 * render at 22 pixels and compare. Readability is measured by contrast against the button colour,
 * pixel by pixel. The remaining tests cover a tool button that follows the last pick, the text
 * shown for a missing picture, and the deletion of registered figures when the program finishes.
 */
#include "ZrProgramTestSupport.h"

#include "GADFactory.h"
#include "ZrFigure.h"
#include "ZrImageUtilities.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>

namespace {
/// A figure that counts its destructions.
class ZrCountedFigure : public ZrFigure
{
public:
    // The counter belongs to the caller and must outlive the figure, since the destructor writes
    // through this pointer.
    explicit ZrCountedFigure(int *deleted) : deleted(deleted) { }
    ~ZrCountedFigure() override { ++*deleted; }
    int *deleted;
};

/// The pictures of the window's actions by toolbar, menu and strip: each
/// entry's text and icon.
QList<QPair<QString, QList<QPair<QString, QIcon>>>> pictureGroups(ZrDraw5 &window)
{
    QList<QPair<QString, QList<QPair<QString, QIcon>>>> groups;
    // Separators carry no picture and are left out. A widget action counts only if its widget is a
    // tool button, and then the button's tool tip serves as the text.
    const auto entries = [](const QList<QAction *> &actions) {
        QList<QPair<QString, QIcon>> list;
        for (QAction *action : actions) {
            if (action->isSeparator())
                continue;
            if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
                // The tool group buttons show their default action's picture.
                if (auto *button = qobject_cast<QToolButton *>(widgetAction->defaultWidget()))
                    list.append({button->toolTip(), button->icon()});
                continue;
            }
            list.append({action->text(), action->icon()});
        }
        return list;
    };
    // The search goes through all descendants, so nested toolbars and submenus get groups of their
    // own.
    for (QToolBar *bar : window.findChildren<QToolBar *>())
        groups.append({bar->objectName(), entries(bar->actions())});
    QList<QMenu *> menus = window.findChildren<QMenu *>();
    for (QMenu *menu : menus)
        groups.append({menu->title(), entries(menu->actions())});
    const auto buttons = [](QWidget *strip, const QStringList &names) {
        QList<QPair<QString, QIcon>> list;
        for (const QString &name : names) {
            // A name without a button yields an empty icon instead of being dropped, so the test
            // for pictures fails and names the entry.
            auto *button = strip->findChild<QAbstractButton *>(name);
            list.append({name, button ? button->icon() : QIcon()});
        }
        return list;
    };
    groups.append({QStringLiteral("text editor"),
        buttons(window.textEditorBar,
            {QStringLiteral("Bold"), QStringLiteral("Italic"), QStringLiteral("StrikeOut"),
                QStringLiteral("Increase"), QStringLiteral("Decrease"),
                QStringLiteral("justifyLeft"), QStringLiteral("justifyCentre"),
                QStringLiteral("justifyRight"), QStringLiteral("Equation"),
                QStringLiteral("degrees"), QStringLiteral("symbols"),
                QStringLiteral("greekLetters"), QStringLiteral("UCGreekLetters"),
                QStringLiteral("equationTools"), QStringLiteral("wizards"),
                QStringLiteral("equationNumbers"), QStringLiteral("grids"),
                QStringLiteral("columnVector"), QStringLiteral("options")})});
    groups.append({QStringLiteral("film strip"),
        buttons(window.filmStrip, {QStringLiteral("left"), QStringLiteral("right")})});
    return groups;
}

/// WCAG's relative luminance of an opaque colour.
double luminance(const QColor &colour)
{
    // Undoes the sRGB gamma, because luminance is a weighted sum of linear light; very dark values
    // lie on a straight segment.
    const auto channel
        = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

/// The pixels of the icon at 22 pixels, shown over the background, that stand
/// out from it: at least half opaque, at a contrast ratio of 2 at least.
QVector<bool> standingOut(const QIcon &icon, const QColor &background)
{
    // Kept apart from the composed image below, because the opacity test needs the picture's own
    // alpha, which is lost once it is drawn over a background.
    const QImage picture = icon.pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32);
    QImage image(picture.size(), QImage::Format_ARGB32);
    image.fill(background);
    // The temporary painter ends with this statement, so the image is complete before its pixels
    // are read.
    QPainter(&image).drawImage(0, 0, picture);
    const double behind = luminance(background);
    QVector<bool> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double own = luminance(image.pixelColor(x, y));
            // Runs from 1 for equal luminance to 21 for black on white: (1 + 0.05) / (0 + 0.05).
            // Taking the larger value for the numerator makes it work on light and dark
            // backgrounds alike.
            const double ratio = (std::max(own, behind) + 0.05) / (std::min(own, behind) + 0.05);
            // Entries are stored row by row, so results for two backgrounds can be compared index
            // by index as long as the picture size is the same.
            out << (qAlpha(picture.pixel(x, y)) >= 128 && ratio >= 2.0);
        }
    return out;
}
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
        // The counts leave out the double-resolution and "ZrDraw5-" variants, which the test
        // skips. Adding or removing a picture means changing the number here.
        const QList<QPair<const char *, int>> folders = {{"DrawTools/Resources", 62},
            {"Toolbars/Resources", 21}, {"Toolbar/Resources", 28}, {"ZrFilmStrip", 2},
            {"ZrLineCombo", 6}, {"ZrLineStartCombo", 22}, {"ZrLineMidCombo", 22},
            {"ZrLineEndCombo", 22}, {"ZrArrowCombo", 4}, {"ZrAnchorCombo", 7}, {"ZrBreakCombo", 5},
            {"ZrPointCombo", 9}, {"ZrShadeCombo", 8}, {"ZrFontCombo", 9}, {"Symbols", 43},
            {"Greek", 34}, {"Tools", 13}, {"Wizards", 13}, {"ToolButtons", 10}, {"Equations", 10},
            {"Options", 20}, {"Interview/Resources", 17}, {"Wizard/Resources", 27},
            {"Normal/Resources", 3}, {"Constants", 6}, {"ZrGraph5/Resources", 3}, {"buttons", 7},
            {"cursors", 1}, {"graphtypes", 24}, {"Icon", 1}, {"Menus", 37}};
        for (const auto &[folder, count] : folders)
            QTest::newRow(folder) << QString::fromLatin1(folder) << count;
    }
    void everyFolderHoldsItsPictures()
    {
        QFETCH(QString, folder);
        QFETCH(int, count);
        ZrProgram::registerAll();
        // Pictures shown at their own size come also for a scale factor of 2.
        const QStringList twiceAsFine
            = {QStringLiteral("DrawTools/Resources"), QStringLiteral("Toolbars/Resources"),
                QStringLiteral("Toolbar/Resources"), QStringLiteral("ZrFilmStrip"),
                QStringLiteral("ZrFontCombo"), QStringLiteral("Symbols"), QStringLiteral("Greek"),
                QStringLiteral("Tools"), QStringLiteral("Wizards"), QStringLiteral("ToolButtons"),
                QStringLiteral("Equations"), QStringLiteral("Menus"), QStringLiteral("Icon"),
                QStringLiteral("Normal/Resources"), QStringLiteral("ZrGraph5/Resources"),
                QStringLiteral("buttons"), QStringLiteral("graphtypes")};
        QStringList files;
        QList<QImage> pictures;
        // Without a flag for subdirectories only the files directly in the folder are visited. A
        // missing folder gives no files and fails at the count.
        QDirIterator it(QStringLiteral(":/") + folder, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            // Comes before the skip below, so the variants must load as well even though they are
            // not counted.
            QVERIFY2(!QImage(path).isNull(), qPrintable(path));
            // The same picture for twice the resolution, or in another size.
            if (path.contains(QLatin1String("@2x")) || path.contains(QLatin1String("ZrDraw5-")))
                continue;
            files << path;
            // No picture of a folder repeats another (but the axes
            // library's, where answers to two questions show one plane).
            const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
            if (!path.contains(QLatin1String("/ZrA"))) {
                QVERIFY2(!pictures.contains(image), qPrintable(path));
                pictures << image;
            }
            if (twiceAsFine.contains(folder)) {
                const QImage twice(path.left(path.size() - 4) + QStringLiteral("@2x.png"));
                QCOMPARE(twice.size(), QImage(path).size() * 2);
            }
        }
        QCOMPARE(files.size(), count);
    }

    void namedPathsLoad_data()
    {
        QTest::addColumn<QString>("path");
        // Full paths catch a renamed file, which the count of its folder would not notice.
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

    // Every action of the window shows a picture, and the pictures of one
    // toolbar, drop-down or strip tell their actions apart.
    void everyActionShowsItsOwnPicture()
    {
        auto window = ZrProgramTest::start();
        const auto groups = pictureGroups(*window);
        int checked = 0;
        for (const auto &[group, list] : groups) {
            // Starts afresh for each group, so a toolbar and a menu may share a picture while two
            // entries of one group may not.
            QList<QImage> seen;
            for (const auto &[text, icon] : list) {
                const QString where = group + QStringLiteral(": ") + text;
                const QImage image
                    = icon.pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32);
                QVERIFY2(!image.isNull(), qPrintable(where));
                // Not blank: more than one colour.
                bool varied = false;
                // Compares with the top left pixel and stops at the first difference.
                for (int y = 0; y < image.height() && !varied; ++y)
                    for (int x = 0; x < image.width() && !varied; ++x)
                        varied = image.pixel(x, y) != image.pixel(0, 0);
                QVERIFY2(varied, qPrintable(where));
                QVERIFY2(!seen.contains(image), qPrintable(where + QStringLiteral(" repeats")));
                seen.append(image);
                ++checked;
            }
        }
        // Menus, toolbars, drop-downs and strips: well over two hundred actions.
        QVERIFY2(checked > 200, qPrintable(QString::number(checked)));
        ZrProgram::finish();
    }

    // On a dark palette every picture keeps what makes it on a light one:
    // the pixels that stand out from a light button stand out from a dark
    // one too.
    void everyPictureReadsOnADarkPalette()
    {
        auto window = ZrProgramTest::start();
        const auto groups = pictureGroups(*window);
        const QPalette light = QApplication::palette();
        // Filled in the order of the groups, which the second pass repeats, so a running index is
        // enough to pair the results.
        QList<QPair<QString, QVector<bool>>> onLight;
        for (const auto &[group, list] : groups)
            for (const auto &[text, icon] : list)
                onLight.append({group + QStringLiteral(": ") + text,
                    standingOut(icon, light.color(QPalette::Button))});
        const QPalette dark = ZrProgramTest::darkPalette();
        // The same icon objects are rendered again after this, so a change for the dark palette
        // has to happen when the pixmap is requested.
        QApplication::setPalette(dark);
        int index = 0;
        QStringList faint;
        for (const auto &[group, list] : groups)
            for (const auto &[text, icon] : list) {
                const auto &[where, shown] = onLight.at(index++);
                const QVector<bool> onDark = standingOut(icon, dark.color(QPalette::Button));
                int kept = 0;
                for (int i = 0; i < shown.size(); ++i)
                    kept += shown[i] && onDark[i];
                // Allows a tenth to fade: of 100 pixels standing out on light, 90 kept pass and 89
                // are reported. A picture with no such pixels passes.
                if (kept < 0.9 * shown.count(true))
                    faint << QStringLiteral("%1 (%2 of %3)")
                                 .arg(where)
                                 .arg(kept)
                                 .arg(shown.count(true));
            }
        // Restored before the check, because a failing QVERIFY2 leaves the function at once and
        // later tests would run on the dark palette.
        QApplication::setPalette(light);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
        QVERIFY(index > 200);
        ZrProgram::finish();
    }

    void aGroupButtonShowsItsLastPick()
    {
        auto window = ZrProgramTest::start();
        // QIcon has no comparison of its own, so the rendered pixels are compared.
        const auto picture = [](const QIcon &icon) { return icon.pixmap(22, 22).toImage(); };
        QToolButton *lines = window->toolGroupButtons[0];
        // Before any pick the button shows the picture of action 1.
        QCOMPARE(picture(lines->icon()), picture(window->toolActions[1]->icon()));
        window->toolActions[3]->trigger(); // Ray
        QCOMPARE(picture(lines->icon()), picture(window->toolActions[3]->icon()));
        // Rules out that the two actions merely look alike, which would make the previous
        // comparison pass without any change.
        QVERIFY(picture(lines->icon()) != picture(window->toolActions[1]->icon()));
        ZrProgram::finish();
    }

    void aMissingPictureShowsTheText()
    {
        QToolBar bar;
        // The style asks for the icon alone, so text can appear only as the fallback for an empty
        // icon.
        bar.setToolButtonStyle(Qt::ToolButtonIconOnly);
        QAction *action = bar.addAction(
            resourceIcon(QStringLiteral(":/DrawTools/Resources/none.png")), QStringLiteral("Line"));
        auto *button = qobject_cast<QToolButton *>(bar.widgetForAction(action));
        QVERIFY(button);
        QVERIFY(button->icon().isNull());
        bar.show();
        const QImage shown = button->grab().toImage();
        // The corner pixel stands for the button's background; pixels that differ from it are
        // taken as drawn text.
        const QColor background = shown.pixelColor(0, 0);
        int marked = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                marked += shown.pixelColor(x, y) != background;
        // A small margin, so that a few stray pixels do not pass for text.
        QVERIFY(marked > 10);
    }

    void finishingDeletesEveryFigure()
    {
        int deleted = 0;
        // The figures are not deleted here: the registry holds them until the program finishes,
        // and each destructor then adds one to the counter.
        for (int i = 0; i < 3; ++i)
            gFigureRegistry.registerFigure(new ZrCountedFigure(&deleted));
        ZrProgram::finish();
        QCOMPARE(deleted, 3);
    }
};

ZR_TEST_MAIN(TestZrResources)
#include "tst_zrresources.moc"
