/*
 * Exercises the graph editor's tool panel without a graph: its form, the button a tool number
 * checks, the signal a click sends, and the match between stored pictures and painted ones.
 * Signals are counted by a row of spies whose order the click test indexes, and the selected tool
 * is read back as the checked button's object name. Spies are attached after the setup whose
 * signals should not count.
 */
#include "ZrGraphEditorToolbar.h"
#include "ZrGraphToolbarIcons.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

namespace {
/// A spy on each of the seven signals.
std::vector<std::unique_ptr<QSignalSpy>> spyAll(ZrGraphToolPanel &bar)
{
    using P = ZrGraphToolPanel;
    // QSignalSpy can't be copied or moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // The order matters: edit functions is at 0, followed by the tools in the order in which the
    // click test presses them.
    for (auto signal : {&P::graphToolbarEditFunctions, &P::graphToolbarSelect,
             &P::graphToolbarTable, &P::graphToolbarMarkedPoint, &P::graphToolbarIntegral,
             &P::graphToolbarTangentLine, &P::graphToolbarZoom})
        spies.push_back(std::make_unique<QSignalSpy>(&bar, signal));
    return spies;
}

int emitted(const std::vector<std::unique_ptr<QSignalSpy>> &spies)
{
    int total = 0;
    for (const auto &spy : spies)
        total += int(spy->count());
    return total;
}

// Returns the first checked tool, or an empty string when none is. The edit functions button is
// left out because it can't be checked.
QString checkedName(ZrGraphEditorToolbar &bar)
{
    for (QToolButton *button :
        {bar.select, bar.table, bar.markedPoint, bar.integral, bar.tangentLine, bar.zoom})
        if (button->isChecked())
            return button->objectName();
    return QString();
}
} // namespace

class TestZrGraphEditorToolbar : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void setTool_data();
    void setTool();
    void buttonsEmitTheirSignals();
    void picturesAreTheirPainters();
};

void TestZrGraphEditorToolbar::form()
{
    ZrGraphEditorToolbar bar;
    QCOMPARE(bar.objectName(), QString("ZrGraphEditorToolbar"));
    QCOMPARE(bar.windowTitle(), QString("ZrGraphEditorToolbar"));
    QCOMPARE(bar.size(), QSize(126, 135));
    QVERIFY(!bar.editFunctions->isCheckable());
    for (QToolButton *button : bar.findChildren<QToolButton *>()) {
        QCOMPARE(button->minimumSize(), QSize(40, 40));
        QCOMPARE(button->iconSize(), QSize(32, 32));
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->isCheckable(), button != bar.editFunctions);
    }
    // Without this count the loop above would also pass with buttons absent.
    QCOMPARE(bar.findChildren<QToolButton *>().size(), 7);
}

// Numbers 2 and 99 have no button here, and the rows show that such a number keeps the earlier
// choice instead of clearing it.
void TestZrGraphEditorToolbar::setTool_data()
{
    QTest::addColumn<QList<int>>("tools");
    QTest::addColumn<QString>("checked");

    QTest::newRow("none yet") << QList<int> {} << "";
    QTest::newRow("0") << QList<int> {0} << "select";
    QTest::newRow("1") << QList<int> {1} << "integral";
    QTest::newRow("3") << QList<int> {3} << "zoom";
    QTest::newRow("5") << QList<int> {5} << "markedPoint";
    QTest::newRow("6") << QList<int> {6} << "table";
    QTest::newRow("4 then 2 keeps") << QList<int> {4, 2} << "tangentLine";
    QTest::newRow("4 then 99 keeps") << QList<int> {4, 99} << "tangentLine";
    QTest::newRow("4 then 0") << QList<int> {4, 0} << "select";
}

void TestZrGraphEditorToolbar::setTool()
{
    QFETCH(QList<int>, tools);
    QFETCH(QString, checked);
    ZrGraphEditorToolbar bar;
    // The spies are in place before setTool() runs, since selecting a tool from code must check
    // the button without sending its signal.
    const auto spies = spyAll(bar);
    for (int tool : tools)
        bar.setTool(tool);
    QCOMPARE(checkedName(bar), checked);
    QCOMPARE(emitted(spies), 0);
}

void TestZrGraphEditorToolbar::buttonsEmitTheirSignals()
{
    ZrGraphEditorToolbar bar;
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Starts with a tool selected so that the click on edit functions can be seen to leave it
    // checked.
    bar.setTool(4);
    const auto spies = spyAll(bar);
    QTest::mouseClick(bar.editFunctions, Qt::LeftButton);
    QCOMPARE(spies[0]->count(), 1);
    QCOMPARE(checkedName(bar), QString("tangentLine"));
    const QList<QToolButton *> order
        = {bar.select, bar.table, bar.markedPoint, bar.integral, bar.tangentLine, bar.zoom};
    for (int i = 0; i < order.size(); ++i) {
        QTest::mouseClick(order[i], Qt::LeftButton);
        // Index 0 belongs to edit functions, so tool i reports at i + 1; select, the first, is at
        // 1.
        QCOMPARE(spies[size_t(i) + 1]->count(), 1);
        QCOMPARE(checkedName(bar), order[i]->objectName());
    }
    // Seven clicks give seven signals in total, which rules out a click that also sends another
    // button's signal.
    QCOMPARE(emitted(spies), 7);
}

void TestZrGraphEditorToolbar::picturesAreTheirPainters()
{
    // Has to run before the first path is opened, because the pictures are read from these
    // resources.
    initGraphEditorResources();
    const QStringList names = ZrGraphToolbarIcons::names();
    QCOMPARE(names.size(), 7);
    for (const QString &name : names) {
        for (int scale : {1, 2}) {
            // At scale 1 the path stays as it is; at scale 2 the ending ".png" becomes "@2x.png".
            const QString path = ZrGraphToolbarIcons::resourcePath(name).replace(
                ".png", scale == 2 ? "@2x.png" : ".png");
            const QImage stored(path);
            QVERIFY2(!stored.isNull(), qPrintable(path));
            const int side = ZrGraphToolbarIcons::pictureSize * scale;
            QCOMPARE(stored.size(), QSize(side, side));
            // Images of different formats compare unequal, so both sides are converted first. The
            // large picture is painted at its full side, not scaled up from the small one.
            QVERIFY2(stored.convertToFormat(QImage::Format_ARGB32)
                    == ZrGraphToolbarIcons::paint(name, side)
                           .convertToFormat(QImage::Format_ARGB32),
                qPrintable(path));
        }
    }
    // An unknown name gives a null image instead of a blank picture.
    QVERIFY(ZrGraphToolbarIcons::paint("ToolbarNone").isNull());
}

ZR_TEST_MAIN(TestZrGraphEditorToolbar)
#include "tst_zrgrapheditortoolbar.moc"
