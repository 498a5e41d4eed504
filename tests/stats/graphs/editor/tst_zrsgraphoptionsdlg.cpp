/*
 * Builds the graph options dialog on an in-memory ZrStatData3 and checks it through its widgets,
 * the document and the stored settings. Most tests fill the document with useType(), open the
 * dialog for an edit kind, data set or neither, move between rows of the page list and compare
 * what reached the document. Edits sit in a page's widgets until the page is left, OK is clicked
 * or the defaults are stored. The last test goes through the toolbar instead, where
 * ZrFakeInteraction plays the user by running a queued callback on the dialog. The settings, the
 * fake and the installed opener are shared by the tests, so they are reset around each one.
 */
#include "ZrStatEditorFixture.h"
#include "ZrStatPageFixture.h"

#include "ZrFakeInteraction.h"
#include "ZrPropertiesPage.h"
#include "ZrSGraphControlToolbar.h"
#include "ZrSGraphOptionsDlg.h"
#include "ZrStatData3.h"
#include "ZrStatFigures.h"
#include "ZrStatWidget.h"
#include "ZrTestApp.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>

namespace {
QListWidget *tree(QDialog *dialog)
{
    return pageChild<QListWidget>(dialog, "tree");
}

QStringList rowTitles(QDialog *dialog)
{
    QStringList titles;
    for (int row = 0; row < tree(dialog)->count(); ++row)
        titles << tree(dialog)->item(row)->text();
    return titles;
}

/// The title of the selected row, empty with none.
QString selectedRow(QDialog *dialog)
{
    QListWidgetItem *row = tree(dialog)->currentItem();
    return row ? row->text() : QString();
}

// Changing the current row is what makes the dialog leave one page and show another. The title
// must match a whole row text; a missing row ends the run with qFatal, because first() on an empty
// list would be undefined.
void chooseRow(QDialog *dialog, const QString &title)
{
    const QList<QListWidgetItem *> rows = tree(dialog)->findItems(title, Qt::MatchExactly);
    if (rows.isEmpty())
        qFatal("no row %s", qPrintable(title));
    tree(dialog)->setCurrentItem(rows.first());
}

// Goes through the real button, so the dialog's own accept handling runs. The button box has to
// contain the button asked for, since button() gives null otherwise.
void press(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    pageChild<QDialogButtonBox>(dialog, "buttonBox")->button(which)->click();
}

/// Data set 0 complete (columns A, B, C) with every data set of the type.
void useType(ZrStatData3 &document, int type)
{
    // The type goes to every data set, but only the first gets columns. A test that wants another
    // complete data set has to set that one's columns itself.
    for (ZrOptionDataSet &data : document.options.dataSets)
        data.graphType = type;
    ZrOptionDataSet &first = document.options.dataSets[0];
    first.column1 = 0;
    first.column2 = 1;
    first.column3 = 2;
}

/// The keys of a settings group and of the groups named after it, without
/// the group's name, with their values as text.
QVariantMap groupValues(const QString &group)
{
    // A default-constructed QSettings uses the application's own store, the same one that init()
    // empties.
    QSettings settings;
    QVariantMap values;
    // The group name is cut off so that two groups can be compared key by key: with the group
    // "ZrS", the key "ZrS - DataSet 23/PointSize" becomes " - DataSet 23/PointSize". Requiring "/"
    // or " - " after the name keeps out groups that merely begin with the same letters.
    for (const QString &key : settings.allKeys())
        if (key.startsWith(group + QLatin1Char('/'))
            || key.startsWith(group + QLatin1String(" - ")))
            values.insert(key.mid(group.size()), settings.value(key).toString());
    return values;
}

// Loads the "ZrS" group into a fresh record, so that what a test compares comes from the settings
// and not from the document it edited.
ZrOptionStat3 storedDefaults()
{
    ZrOptionStat3 stored;
    stored.loadSettings(QStringLiteral("ZrS"));
    return stored;
}
} // namespace

/// The graph options dialog: its pages per graph type and data set, the
/// page it opens on, "Set As Default", and its runs from the toolbar as
/// one undo step.
class TestZrSGraphOptionsDlg : public QObject
{
    Q_OBJECT

private slots:
    // Starts each test, and each data row, with no recorded beeps or dialog requests, empty
    // settings and no opener. The tests that count beeps or look for the "ZrS" group depend on
    // this.
    void init()
    {
        ZrFakeInteraction::active().reset();
        ZrTestApp::clearSettings();
        ZrStatOptionsOpener::install(nullptr);
    }
    // Runs after a failed test as well, so an opener installed by the toolbar test doesn't stay
    // behind for whatever runs next.
    void cleanup() { ZrStatOptionsOpener::install(nullptr); }

    // Each row is named after its type number. An empty title and page stand for a type without a
    // page of its own, and an empty width label means that the label isn't checked.
    void listsThePagesOfTheGraphType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("widthLabel");
        const QString bar = QStringLiteral("ZrSPageBarColumnGraph");
        const QString histogram = QStringLiteral("ZrSPageHistogram");
        const QString dot = QStringLiteral("ZrSPageDotGraph");
        QTest::newRow("1") << 1 << "Bar Graph" << bar << "Bar Width";
        QTest::newRow("16") << 16 << "Stacked Bar Graph" << bar << "Bar Width";
        QTest::newRow("10") << 10 << "Column Graph" << bar << "Column Width";
        QTest::newRow("17") << 17 << "Stacked Column Graph" << bar << "Column Width";
        QTest::newRow("2") << 2 << "Box & Whisker"
                           << "ZrSPageBoxWhiskerGraph"
                           << "";
        QTest::newRow("18") << 18 << "Box & Whisker"
                            << "ZrSPageBoxWhiskerGraph"
                            << "";
        QTest::newRow("3") << 3 << "Pie (Circle) Graph"
                           << "ZrSPagePie"
                           << "";
        QTest::newRow("24") << 24 << "Divided Bar Properties"
                            << "ZrSPagePie"
                            << "";
        QTest::newRow("4") << 4 << "Line Graph"
                           << "ZrSPageLineGraph"
                           << "";
        QTest::newRow("5") << 5 << "Scatter Graph"
                           << "ZrSPageScattergraph"
                           << "";
        QTest::newRow("12") << 12 << "Residuals Graph"
                            << "ZrSPageResidualsGraph"
                            << "";
        QTest::newRow("6") << 6 << "Dot Plot" << dot << "";
        QTest::newRow("23") << 23 << "Link Graph" << dot << "";
        QTest::newRow("25") << 25 << "Link Graph" << dot << "";
        QTest::newRow("7") << 7 << "Stem and Leaf"
                           << "ZrSPageStemLeaf"
                           << "";
        QTest::newRow("9") << 9 << "Cumulative Frequency Graph"
                           << "ZrSPageCummFreq"
                           << "";
        QTest::newRow("11") << 11 << "Frequency Polygon"
                            << "ZrSPageFreqPoly"
                            << "";
        QTest::newRow("19") << 19 << "Frequency Polygon" << histogram << "";
        QTest::newRow("13") << 13 << "ZrSPageTriangleGraph"
                            << "ZrSPageTriangleGraph"
                            << "";
        // These types share one page and one title, so the number is the only thing that differs
        // between the rows.
        for (int type : {8, 14, 20, 21, 22})
            QTest::addRow("%d", type) << type << "Histogram" << histogram << "";
        // Types for which the dialog is expected to open without a graph type page.
        for (int type : {15, 0, 26})
            QTest::addRow("%d", type) << type << ""
                                      << ""
                                      << "";
    }
    // Checks the row order as well as the row set: four fixed rows, then the graph type's row if
    // it has one, then the single complete data set.
    void listsThePagesOfTheGraphType()
    {
        QFETCH(int, type);
        QFETCH(QString, title);
        QFETCH(QString, page);
        QFETCH(QString, widthLabel);
        ZrStatData3 document;
        useType(document, type);
        // Kind 15 asks for the graph type page, and the two -1 arguments name no data set and no
        // sector. The selection checks below rely on that kind.
        ZrSGraphOptionsDlg dialog(&document, 15, -1, -1);
        QCOMPARE(dialog.objectName(), QStringLiteral("ZrSGraphOptionsDlg"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Graph Properties"));
        QVERIFY(dialog.applyButton()->isHidden());
        QVERIFY(!dialog.setAsDefaultButton()->isHidden());
        QStringList expected = {QStringLiteral("Axes"), QStringLiteral("Scales"),
            QStringLiteral("Grid"), QStringLiteral("Titles & Legend")};
        if (!title.isEmpty())
            expected << title;
        // Row titles count from one while the data set index counts from zero, so index 0 is
        // listed as "DataSet 1".
        expected << QStringLiteral("DataSet 1 (%1)").arg(document.dataSetTitle(0));
        QCOMPARE(rowTitles(&dialog), expected);
        // When the type has no page, the request for it leaves no row selected instead of falling
        // back to another page. The checks after this block would use a null page, hence the
        // return.
        if (page.isEmpty()) {
            QVERIFY(!dialog.graphTypePage());
            QVERIFY(selectedRow(&dialog).isEmpty());
            return;
        }
        QCOMPARE(dialog.graphTypePage()->objectName(), page);
        QCOMPARE(selectedRow(&dialog), title);
        QCOMPARE(dialog.shownPage(), dialog.graphTypePage());
        // One page serves both bars and columns, so its label has to follow the type: "Bar Width"
        // for 1 and 16, "Column Width" for 10 and 17.
        if (!widthLabel.isEmpty())
            QCOMPARE(pageChild<QLabel>(dialog.graphTypePage(), "label")->text(), widthLabel);
    }

    // A data set gets a page if its columns are complete for the graph type, or if it is the one
    // the dialog was opened for, complete or not.
    void givesPagesToCompleteDataSetsAndTheEditedOne()
    {
        ZrStatData3 document;
        useType(document, StatGraphScatter);
        // Data set 2 gets a single column, too few for a scatter graph, while data set 7 gets
        // both. Data set 5 stays without columns and can get a page only by being the edited one.
        document.options.dataSets[2].column1 = 0;
        document.options.dataSets[7].column1 = 1;
        document.options.dataSets[7].column2 = 0;
        {
            ZrSGraphOptionsDlg dialog(&document, -1, 5, -1);
            // Data set 0 is complete through useType(), 5 is the edited one and 7 is complete, so
            // the other indexes, 2 included, must give null.
            for (int i = 0; i < zrStatDataSetCount; ++i)
                QCOMPARE(dialog.dataSetPage(i) != nullptr, i == 0 || i == 5 || i == 7);
            QCOMPARE(dialog.shownPage(), dialog.dataSetPage(5));
            QVERIFY(selectedRow(&dialog).startsWith(QStringLiteral("DataSet 6 (")));
        }
        // With no edited data set, 5 loses its page and 7 keeps it. With no edit kind either, the
        // dialog opens with no page shown.
        ZrSGraphOptionsDlg all(&document, -1, -1, -1);
        QVERIFY(!all.dataSetPage(5) && all.dataSetPage(7));
        QVERIFY(!all.shownPage());
    }

    // The column "shown" holds the title of the row expected to be selected, empty when the kind
    // leads to no page. Type 8 is a histogram, so kinds 15 and 17 lead to its "Histogram" row.
    void opensOnThePageOfTheEditKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1") << 8 << 1 << "Titles & Legend";
        for (int kind : {2, 5, 6, 10, 11})
            QTest::addRow("%d", kind) << 8 << kind << "Axes";
        QTest::newRow("7") << 8 << 7 << "Scales";
        QTest::newRow("12") << 8 << 12 << "Scales";
        QTest::newRow("15") << 8 << 15 << "Histogram";
        QTest::newRow("17") << 8 << 17 << "Histogram";
        // The first 15 is the graph type, the second the edit kind: the kind asks for a page that
        // this type doesn't have.
        QTest::newRow("15 without page") << 15 << 15 << "";
        QTest::newRow("16 pie") << 3 << 16 << "Sector Color";
        QTest::newRow("16 divided bar") << 24 << 16 << "Rectangle Properties";
        QTest::newRow("3") << 8 << 3 << "";
        QTest::newRow("-1") << 8 << -1 << "";
    }
    void opensOnThePageOfTheEditKind()
    {
        QFETCH(int, type);
        QFETCH(int, kind);
        QFETCH(QString, shown);
        ZrStatData3 document;
        useType(document, type);
        // Sector 2 is passed for every kind, yet only kind 16 may create a sector page. This shows
        // that the kind decides, not the sector argument. When the page exists, its row comes
        // last.
        ZrSGraphOptionsDlg dialog(&document, kind, -1, 2);
        QCOMPARE(selectedRow(&dialog), shown);
        QCOMPARE(dialog.sectorPage() != nullptr, kind == 16);
        if (kind == 16)
            QCOMPARE(rowTitles(&dialog).last(), shown);
    }

    /// Pages are stored only once shown; leaving one commits it, and it
    /// shows the stored values when chosen again.
    void leavingAPageCommitsIt()
    {
        // The ratio is deliberately tiny: showing the bar page would clamp it to its slider's
        // range, so its survival at the end proves that the page was left alone.
        ZrStatData3 document;
        useType(document, StatGraphBar);
        document.options.barWidthRatio = 0.005;
        ZrSGraphOptionsDlg dialog(&document, -1, 0, -1);
        auto *opacity = pageChild<QSlider>(dialog.dataSetPage(0), "brushOpacity");
        QCOMPARE(opacity->value(), 150);
        opacity->setValue(90);
        chooseRow(&dialog, QStringLiteral("Titles & Legend"));
        QCOMPARE(document.options.dataSets[0].transparency, 90);
        // Changes the document behind the dialog's back. The slider still holds 90, so reading 60
        // after the return shows that the page reloads from the document and doesn't keep its old
        // widget state.
        document.options.dataSets[0].transparency = 60;
        chooseRow(&dialog, dialog.dataSetPage(0)->windowTitle());
        QCOMPARE(opacity->value(), 60);
        press(&dialog, QDialogButtonBox::Ok);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The bar page was never shown, so its slider never clamped the ratio.
        QCOMPARE(document.options.barWidthRatio, 0.005);
    }

    // Checks the button's whole effect: the current page is committed to the document, the record
    // is written to the settings, a beep confirms it and the dialog stays open.
    void setAsDefaultWritesTheWholeRecord()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        ZrStatData3 document;
        useType(document, StatGraphHistogram);
        document.options.barWidthRatio = 0.3;
        document.options.dataSets[23].pointSize = 11;
        ZrSGraphOptionsDlg dialog(&document, -1, 0, -1);
        // The dialog has to be visible first, or the check after the click that it is still open
        // would mean nothing.
        dialog.show();
        pageChild<QSlider>(dialog.dataSetPage(0), "pointSize")->setValue(9);
        dialog.setAsDefaultButton()->click();
        QCOMPARE(fake.beeps, 1);
        QVERIFY(dialog.isVisible());
        QCOMPARE(document.options.dataSets[0].pointSize, 9);
        // "ZrS" and its 24 data set groups hold exactly the record.
        document.options.saveSettings(QStringLiteral("Expected"));
        // The record saved under "Expected" serves as the reference, so fields added to it later
        // are compared without changing this test. A missing key, a surplus key or a different
        // value fails the comparison.
        const QVariantMap written = groupValues(QStringLiteral("ZrS"));
        QCOMPARE(written, groupValues(QStringLiteral("Expected")));
        QVERIFY(written.contains(QStringLiteral(" - DataSet 23/PointSize")));
        ZrOptionStat3 stored = storedDefaults();
        QCOMPARE(stored.dataSets[0].pointSize, 9);
        QCOMPARE(stored.dataSets[23].pointSize, 11);
        QCOMPARE(stored.barWidthRatio, 0.3);
        dialog.setAsDefaultButton()->click();
        QCOMPARE(fake.beeps, 2);
        // A later edit reaches the document only.
        pageChild<QSlider>(dialog.dataSetPage(0), "pointSize")->setValue(4);
        // The defaults were stored with size 9 and the slider now says 4. OK must bring 4 to the
        // document and leave the stored 9 as it is.
        press(&dialog, QDialogButtonBox::Ok);
        QCOMPARE(document.options.dataSets[0].pointSize, 4);
        QCOMPARE(storedDefaults().dataSets[0].pointSize, 9);
    }

    // The group's absence is meaningful only because init() cleared the settings. The beep count
    // confirms that the defaults code didn't run.
    void okAloneWritesNoSettings()
    {
        ZrStatData3 document;
        useType(document, StatGraphHistogram);
        ZrSGraphOptionsDlg dialog(&document, -1, 0, -1);
        press(&dialog, QDialogButtonBox::Ok);
        QVERIFY(!QSettings().childGroups().contains(QStringLiteral("ZrS")));
        QCOMPARE(ZrFakeInteraction::active().beeps, 0);
    }

    /// Runs from the toolbar with the installed dialog: a cancelled run
    /// leaves the document as it was, pages left and defaults pressed
    /// included; an accepted run is one undo step.
    void toolbarRunsAreOneUndoStep_data()
    {
        QTest::addColumn<bool>("pressDefault");
        QTest::newRow("page left") << false;
        QTest::newRow("default pressed") << true;
    }
    void toolbarRunsAreOneUndoStep()
    {
        QFETCH(bool, pressDefault);
        // Puts back the opener that init() removed. The toolbar reaches the dialog through it, and
        // the cast below also fails if none is installed.
        registerStatisticsFigures();
        QVERIFY(dynamic_cast<ZrSGraphOptionsOpener *>(ZrStatOptionsOpener::installed()));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        ZrStatWidget widget(true, true);
        ZrStatData3 &document = *widget.statData();
        fillHistogram(document);
        ZrSGraphControlToolbar toolbar;
        toolbar.setStatData(&document, widget.undoList());
        toolbar.refreshButtons();
        // A snapshot of the whole option record, taken after the histogram is filled in. Comparing
        // bytes catches a leftover change in any field, not just in the point size.
        const QByteArray before = optionBytes(document.options);
        // Builds the callback that stands in for the user: it sets the slider, commits the page
        // and returns the dialog result. The values are captured by copy because the callback is
        // stored and runs after this call has returned.
        const auto edit = [pressDefault](int size, int answer) {
            return [pressDefault, size, answer](QDialog *dialog) {
                auto *options = static_cast<ZrSGraphOptionsDlg *>(dialog);
                pageChild<QSlider>(options->dataSetPage(0), "pointSize")->setValue(size);
                // Both branches write the page into the document while the dialog is still open,
                // so the cancelled run really has something to restore.
                if (pressDefault)
                    options->setAsDefaultButton()->click();
                else
                    chooseRow(dialog, QStringLiteral("Axes"));
                return answer;
            };
        };
        fake.dialogAnswers << edit(13, QDialog::Rejected);
        toolbar.dataSetButton(1)->click();
        QCOMPARE(fake.dialogRequests, QStringList {QStringLiteral("Graph Properties")});
        QCOMPARE(optionBytes(document.options), before);
        QCOMPARE(widget.undoList()->currentGroup(), 0);
        // Cancel restores the document but doesn't take back stored defaults. After the button was
        // pressed they hold 13; otherwise nothing was written and loading gives the record's 5.
        QCOMPARE(storedDefaults().dataSets[0].pointSize, pressDefault ? 13 : 5);

        // The same edit, now accepted with 14, must take the undo group from 0 to 1, although the
        // document was written more than once during the run.
        fake.dialogAnswers << edit(14, QDialog::Accepted);
        toolbar.dataSetButton(1)->click();
        QCOMPARE(document.options.dataSets[0].pointSize, 14);
        QCOMPARE(widget.undoList()->currentGroup(), 1);
        // One undo has to bring back every byte of the snapshot, and one redo the accepted size,
        // which shows that the run wasn't split into several steps.
        widget.undo();
        QCOMPARE(optionBytes(document.options), before);
        widget.redo();
        QCOMPARE(document.options.dataSets[0].pointSize, 14);
    }
};

ZR_TEST_MAIN(TestZrSGraphOptionsDlg)
#include "tst_zrsgraphoptionsdlg.moc"
