/*
 * Tests the toolbar that picks a graph's type and data sets, together with the dialog that offers
 * the further data sets. A fixture joins a toolbar to a widget's document and undo list; tests
 * press buttons, or emit their menu signal, and then look at the document, the undo groups and the
 * notify signal. Dialogs and menus do not wait for a user: a scripted opener answers for the graph
 * options, and queued answers in the fake interaction for the rest. Those answers must be queued,
 * and the opener installed, before the click that needs them. Buttons are numbered from 1 and data
 * sets from 0, so button 3 belongs to data set 2.
 */
#include "ZrStatEditorFixture.h"

#include "QRightClickPushButton.h"
#include "ZrFakeInteraction.h"
#include "ZrSGraphControlToolbar.h"
#include "ZrSGraphSelectDlg.h"
#include "ZrStatData3.h"
#include "ZrStatOptionsOpener.h"
#include "ZrStatWidget.h"
#include "ZrTestApp.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {
/// A graph options dialog stand-in: records its runs and answers as told,
/// after an optional edit of the options.
class ScriptedOpener : public ZrStatOptionsOpener
{
public:
    // The arguments of one call, kept so that a test can check which dialog was asked for. A value
    // of -1 marks an argument that does not apply.
    struct Run
    {
        int editKind;
        int dataSet;
        int item;
    };
    // The edit is made even when the answer is a rejection, like a dialog that has changed the
    // document before Cancel. Putting the old state back is thus left to the caller, which the
    // undo test relies on.
    bool editGraphOptions(
        ZrStatData3 *document, int editKind, int dataSet, int item, QWidget *) override
    {
        runs.append({editKind, dataSet, item});
        if (edit)
            edit(*document);
        return accept;
    }
    QList<Run> runs;
    bool accept = true;
    // May stay empty; the check before the call is needed because calling an empty std::function
    // throws.
    std::function<void(ZrStatData3 &)> edit;
};

/// The toolbar on a widget that owns its document and undo list.
struct Fixture
{
    // The toolbar does not read the document by itself when that changes, so refreshButtons()
    // follows the setup; tests that alter the document and look at the buttons call it again.
    Fixture()
    {
        fillHistogram(*widget.statData());
        toolbar.setStatData(widget.statData(), widget.undoList());
        toolbar.refreshButtons();
    }
    ZrStatData3 &doc() { return *widget.statData(); }
    ZrOptionDataSet &set(int i) { return doc().options.dataSets[i]; }
    int groups() const { return widget.undoList()->currentGroup(); }

    // Declared before the toolbar on purpose: members are destroyed in reverse order, so the
    // document and undo list outlive the toolbar that points to them.
    ZrStatWidget widget {true, true};
    ZrSGraphControlToolbar toolbar;
};

// Asks for a fixed size, so that the tests can name pixels: (0, 0) lies in the background and (16,
// 16) in the middle.
QImage iconOf(QPushButton *button)
{
    return button->icon().pixmap(QSize(32, 32)).toImage();
}

/// The colour farthest from the background among the icon's pixels.
QColor textColour(const QImage &image, QColor background)
{
    // Distance is the sum of the three channel differences; from (230, 230, 230) to (245, 245,
    // 245) it is 45. Blended edge pixels lie nearer to the background than the full text colour.
    // An icon of one colour gives back the background.
    QColor best = background;
    int distance = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int d = std::abs(c.red() - background.red())
                + std::abs(c.green() - background.green()) + std::abs(c.blue() - background.blue());
            if (d > distance) {
                distance = d;
                best = c;
            }
        }
    return best;
}
} // namespace

/// The graph control toolbar and the data sets dialog: the buttons'
/// painting, "Clear" with its undo step, the dialogs each slot runs, and
/// the undo steps of the type selection and the graph options.
class TestZrSGraphControlToolbar : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrFakeInteraction::active().reset();
        ZrStatOptionsOpener::install(nullptr);
        ZrTestApp::clearSettings();
    }
    // Runs even after a failed check. An opener is a local of its test, so leaving it installed
    // would hand the next test a pointer to a destroyed object.
    void cleanup() { ZrStatOptionsOpener::install(nullptr); }

    void paintsTheDataSetButtons_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("titles");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("points");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        const QColor grey(230, 230, 230);
        const QColor pale(245, 245, 245);
        // Without chosen columns the label has one question mark for each column the type needs,
        // and the pen colour, red here, is ignored in favour of grey.
        QTest::newRow("one column unchosen")
            << int(StatGraphHistogram) << 0 << "" << QColor(Qt::red) << "?" << 18 << grey << pale;
        QTest::newRow("two columns unchosen")
            << int(StatGraphScatter) << 0 << "" << QColor(Qt::red) << "??" << 14 << grey << pale;
        QTest::newRow("triangle unchosen")
            << int(StatGraphTriangle) << 0 << "" << QColor(Qt::red) << "???" << 5 << grey << pale;
        // With chosen columns the button takes the pen colour, and the font size depends on the
        // label: 18 for one letter, 14 for two, 6 for two long titles.
        QTest::newRow("two letters") << int(StatGraphScatter) << 2 << "" << QColor(0, 0, 128)
                                     << "AB" << 14 << QColor(0, 0, 128) << QColor(Qt::white);
        QTest::newRow("two long titles")
            << int(StatGraphScatter) << 2 << "Height,Weight" << QColor(255, 255, 0)
            << "Height\rWeight" << 6 << QColor(255, 255, 0) << QColor(Qt::black);
        // The text turns from white to black where the sum of the channels reaches 300: 100 + 100
        // + 99 = 299 is still white, and 300 is black.
        QTest::newRow("sum 299") << int(StatGraphHistogram) << 1 << "" << QColor(100, 100, 99)
                                 << "A" << 18 << QColor(100, 100, 99) << QColor(Qt::white);
        QTest::newRow("sum 300") << int(StatGraphHistogram) << 1 << "" << QColor(100, 100, 100)
                                 << "A" << 18 << QColor(100, 100, 100) << QColor(Qt::black);
    }
    void paintsTheDataSetButtons()
    {
        QFETCH(int, type);
        QFETCH(int, columns);
        QFETCH(QString, titles);
        QFETCH(QColor, colour);
        Fixture f;
        f.doc().setAllGraphTypes(type);
        ZrOptionDataSet &set = f.set(1);
        // -1 means that no column is chosen; a count of 2 sets both columns, to A and B.
        set.column1 = columns > 0 ? 0 : -1;
        set.column2 = columns > 1 ? 1 : -1;
        set.penValue.pen.setColor(colour);
        // Skipping empty parts makes an empty string give no titles, so the columns keep their
        // letters as labels; otherwise it would give one empty title.
        const QStringList named = titles.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int i = 0; i < named.size(); ++i)
            f.doc().columns[i].titleText = named.at(i);
        f.toolbar.refreshButtons();
        QPushButton *button = f.toolbar.dataSetButton(2);
        QTEST(f.doc().dataSetTitle(1), "label");
        QTEST(button->font().pointSize(), "points");
        QVERIFY(button->font().bold());
        QCOMPARE(button->font().family(), QStringLiteral("Arial"));
        // The label is painted into the icon and the button's own text stays empty, so the label
        // itself is read from the document and its colours from the icon's pixels.
        QVERIFY(button->text().isEmpty());
        QVERIFY(button->isFlat() && button->isEnabled());
        const QImage icon = iconOf(button);
        QTEST(icon.pixelColor(0, 0), "background");
        // The smallest glyphs are blended at their edges.
        QFETCH(QColor, text);
        const QColor drawn = textColour(icon, icon.pixelColor(0, 0));
        QVERIFY2(std::abs(drawn.red() - text.red()) <= 2
                && std::abs(drawn.green() - text.green()) <= 2
                && std::abs(drawn.blue() - text.blue()) <= 2,
            qPrintable(drawn.name()));
    }

    // A pie uses one data set, so the other buttons are disabled and painted white. The dialog
    // follows the same rule up to its last button, 24.
    void aPieLeavesOnlyTheFirstButton()
    {
        Fixture f;
        f.doc().setAllGraphTypes(StatGraphPie);
        f.toolbar.refreshButtons();
        QVERIFY(f.toolbar.dataSetButton(1)->isEnabled());
        for (int n = 2; n <= 6; ++n) {
            QPushButton *button = f.toolbar.dataSetButton(n);
            QVERIFY(!button->isEnabled());
            QCOMPARE(iconOf(button).pixelColor(16, 16), QColor(Qt::white));
        }
        ZrSMoreDatasetsDlg dialog;
        dialog.setStatData(&f.doc(), f.widget.undoList());
        dialog.refreshButtons();
        QVERIFY(dialog.dataSetButton(1)->isEnabled());
        QVERIFY(!dialog.dataSetButton(2)->isEnabled() && !dialog.dataSetButton(24)->isEnabled());
    }

    void clearIsOneUndoStep()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        Fixture f;
        f.set(2).column1 = 3;
        f.set(2).graphType = StatGraphBar;
        QSignalSpy notified(&f.toolbar, &ZrSGraphControlToolbar::notify);
        // An empty answer stands for a menu closed without a choice: the data set stays as it was
        // and nobody is notified.
        fake.menuAnswers << QString();
        // Emits the signal directly, so the test needs neither a shown window nor a right click.
        emit f.toolbar.dataSetButton(3)->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(fake.menuRequests, QStringList {QStringLiteral("Clear")});
        QCOMPARE(f.set(2).column1, 3);
        QCOMPARE(notified.count(), 0);
        fake.menuAnswers << QStringLiteral("Clear");
        emit f.toolbar.dataSetButton(3)->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(f.set(2).column1, -1);
        QCOMPARE(f.set(2).graphType, int(StatGraphHistogram));
        QCOMPARE(notified.count(), 1);
        // Clearing changed both the column and the type, yet counts as one group; the direct
        // writes at the start recorded none. A single undo therefore brings both back.
        QCOMPARE(f.groups(), 1);
        f.widget.undo();
        QCOMPARE(f.set(2).column1, 3);
        QCOMPARE(f.set(2).graphType, int(StatGraphBar));
        f.widget.redo();
        QCOMPARE(f.set(2).column1, -1);

        // The data sets dialog keeps the type.
        f.set(8).column1 = 4;
        f.set(8).graphType = StatGraphBar;
        ZrSMoreDatasetsDlg dialog;
        dialog.setStatData(&f.doc(), f.widget.undoList());
        // The same menu entry does less here than on the toolbar: it empties the column of data
        // set 8 but leaves its type as bar.
        fake.menuAnswers << QStringLiteral("Clear");
        emit dialog.dataSetButton(9)->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(f.set(8).column1, -1);
        QCOMPARE(f.set(8).graphType, int(StatGraphBar));
        f.widget.undo();
        QCOMPARE(f.set(8).column1, 4);
    }

    void slotsRunTheirDialogs_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("editKind");
        QTest::addColumn<int>("dataSet");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("notified");
        QTest::newRow("button 1 accepted") << "button1" << true << -1 << 0 << -1 << 1;
        QTest::newRow("button 6 rejected") << "button6" << false << -1 << 5 << -1 << 0;
        QTest::newRow("data set accepted") << "modifyDataset" << true << -1 << 4 << -1 << 1;
        QTest::newRow("data set rejected") << "modifyDataset" << false << -1 << 4 << -1 << 0;
        // Editing the plane or a sector notifies even after a rejection, whereas the data set
        // dialogs do so only when accepted.
        QTest::newRow("plane rejected") << "edit" << false << 7 << -1 << -1 << 1;
        QTest::newRow("plane accepted") << "edit" << true << 7 << -1 << -1 << 1;
        QTest::newRow("sector rejected") << "editPoint" << false << 16 << -1 << 3 << 1;
    }
    void slotsRunTheirDialogs()
    {
        QFETCH(QString, slot);
        QFETCH(bool, accept);
        ScriptedOpener opener;
        opener.accept = accept;
        ZrStatOptionsOpener::install(&opener);
        Fixture f;
        QSignalSpy notified(&f.toolbar, &ZrSGraphControlToolbar::notify);
        if (slot == "button1")
            f.toolbar.dataSetButton(1)->click();
        else if (slot == "button6")
            f.toolbar.dataSetButton(6)->click();
        else if (slot == "modifyDataset")
            f.toolbar.modifyDataset(4);
        else if (slot == "edit")
            f.toolbar.edit(7);
        else
            f.toolbar.editPoint(3);
        // One press must lead to a single run. The indexes differ by the way in: button 6 asks for
        // data set 5, while modifyDataset(4) passes its number on unchanged.
        QCOMPARE(opener.runs.size(), 1);
        QTEST(opener.runs.first().editKind, "editKind");
        QTEST(opener.runs.first().dataSet, "dataSet");
        QTEST(opener.runs.first().item, "item");
        QTEST(int(notified.count()), "notified");
    }

    // Checks the first and the last button, which must reach data sets 0 and 23.
    void theDataSetsDialogReachesEveryDataSet()
    {
        ScriptedOpener opener;
        ZrStatOptionsOpener::install(&opener);
        Fixture f;
        ZrSMoreDatasetsDlg dialog;
        dialog.setStatData(&f.doc(), f.widget.undoList());
        dialog.refreshButtons();
        dialog.dataSetButton(1)->click();
        dialog.dataSetButton(24)->click();
        QCOMPARE(opener.runs.size(), 2);
        QCOMPARE(opener.runs.at(0).dataSet, 0);
        QCOMPARE(opener.runs.at(1).dataSet, 23);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Data Sets"));
    }

    void optionsRunsAreOneUndoStep_data()
    {
        QTest::addColumn<bool>("fromDialog");
        QTest::newRow("toolbar") << false;
        QTest::newRow("data sets dialog") << true;
    }
    void optionsRunsAreOneUndoStep()
    {
        QFETCH(bool, fromDialog);
        ScriptedOpener opener;
        // Changes one field of a data set and one option outside it, so a restore that covered
        // just the pressed data set would be caught.
        opener.edit = [](ZrStatData3 &doc) {
            doc.options.dataSets[3].column1 = 2;
            doc.options.barWidthRatio = 0.8;
        };
        ZrStatOptionsOpener::install(&opener);
        Fixture f;
        ZrSMoreDatasetsDlg dialog;
        dialog.setStatData(&f.doc(), f.widget.undoList());
        const auto press = [&] {
            if (fromDialog)
                dialog.dataSetButton(4)->click();
            else
                f.toolbar.dataSetButton(4)->click();
        };
        // Rejected: as before, no step.
        opener.accept = false;
        // The opener has already written column 2 and ratio 0.8 when it answers no; the old values
        // below show that the caller put them back without recording a step.
        press();
        QCOMPARE(f.set(3).column1, -1);
        QCOMPARE(f.doc().options.barWidthRatio, 0.4);
        QCOMPARE(f.groups(), 0);
        // Accepted: one step that undo reverts and redo repeats.
        opener.accept = true;
        press();
        QCOMPARE(f.set(3).column1, 2);
        QCOMPARE(f.groups(), 1);
        f.widget.undo();
        QCOMPARE(f.set(3).column1, -1);
        QCOMPARE(f.doc().options.barWidthRatio, 0.4);
        f.widget.redo();
        QCOMPARE(f.doc().options.barWidthRatio, 0.8);
        // None installed: a beep, nothing else.
        ZrStatOptionsOpener::install(nullptr);
        // The group count stays at the 1 left by the redo, so a press without an opener adds no
        // step.
        press();
        QCOMPARE(ZrFakeInteraction::active().beeps, 1);
        QCOMPARE(f.groups(), 1);
    }

    void setAsDefaultWritesTheSettingsOnly()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        Fixture f;
        QSignalSpy notified(&f.toolbar, &ZrSGraphControlToolbar::notify);
        const int startType = f.doc().options.startGraphType;
        // Press "Set As Default" on type 10, then Cancel.
        fake.dialogAnswers << [](QDialog *dialog) {
            auto *select = static_cast<ZrSGraphSelectDlg *>(dialog);
            select->typeButton(10)->click();
            select->setAsDefaultButton()->click();
            return int(QDialog::Rejected);
        };
        f.toolbar.graphTypeButton()->click();
        QCOMPARE(fake.dialogRequests, QStringList {QStringLiteral("Select Graph Type")});
        QCOMPARE(fake.beeps, 1);
        // Cancel discards the choice for the document, while the default stored before it stays in
        // the settings. The two are kept apart: no type change, no notification and no undo step.
        QCOMPARE(f.set(0).graphType, int(StatGraphHistogram));
        QCOMPARE(f.doc().options.startGraphType, startType);
        QCOMPARE(notified.count(), 0);
        QCOMPARE(f.groups(), 0);
        ZrOptionStat3 stored;
        stored.loadSettings(QStringLiteral("ZrS"));
        QCOMPARE(stored.startGraphType, 10);
        // Data sets are stored in groups of their own; 23 is the index of the last of the 24.
        QVERIFY(QSettings().childGroups().contains(QStringLiteral("ZrS - DataSet 23")));

        // A press, another type, OK: the accepted type in one step.
        fake.dialogAnswers << [](QDialog *dialog) {
            auto *select = static_cast<ZrSGraphSelectDlg *>(dialog);
            select->typeButton(17)->click();
            // The default takes the type chosen at the moment of the press, 17, and the later
            // choice of type 1 goes to the document on OK.
            select->setAsDefaultButton()->click();
            select->typeButton(1)->click();
            return int(QDialog::Accepted);
        };
        f.toolbar.graphTypeButton()->click();
        QCOMPARE(f.set(0).graphType, 1);
        // The accepted type goes to the last data set as well as the first, and to the start type,
        // all within one undo step.
        QCOMPARE(f.set(23).graphType, 1);
        QCOMPARE(f.doc().options.startGraphType, 1);
        QCOMPARE(notified.count(), 1);
        QCOMPARE(f.groups(), 1);
        stored.loadSettings(QStringLiteral("ZrS"));
        QCOMPARE(stored.startGraphType, 17);
        f.widget.undo();
        QCOMPARE(f.set(0).graphType, int(StatGraphHistogram));

        // OK alone writes nothing.
        ZrTestApp::clearSettings();
        // The settings were cleared just before, so any key found afterwards would have been
        // written by OK itself.
        fake.dialogAnswers << [](QDialog *dialog) {
            static_cast<ZrSGraphSelectDlg *>(dialog)->typeButton(5)->click();
            return int(QDialog::Accepted);
        };
        f.toolbar.graphTypeButton()->click();
        QCOMPARE(f.set(0).graphType, 5);
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    void editTitleAlwaysRefreshes()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        Fixture f;
        QSignalSpy notified(&f.toolbar, &ZrSGraphControlToolbar::notify);
        // No answer is queued for this dialog, and the toolbar notifies nonetheless; its listeners
        // may therefore get the signal without a changed title.
        f.toolbar.editTitle(14);
        QCOMPARE(fake.dialogRequests, QStringList {QStringLiteral("y Axis End")});
        QCOMPARE(notified.count(), 1);
    }
};

ZR_TEST_MAIN(TestZrSGraphControlToolbar)
#include "tst_zrsgraphcontroltoolbar.moc"
