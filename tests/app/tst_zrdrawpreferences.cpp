/*
 * Drives the drawing program's preferences through Qt Test, either by building the page or dialog
 * directly or by triggering the window's preferences action. A dialog opened by the action is
 * answered by a callback in ZrFakeInteraction::dialogAnswers, so a test queues its callback before
 * trigger() and checks the outcome afterwards. Outcomes are read back from QSettings, from
 * program-wide values such as gHitTolerance and gStatCompatibility, and from the options of
 * figures on the page. All of these outlive a single dialog, so init() and cleanup() frame each
 * test row.
 */
#include "ZrProgramTestSupport.h"

#include "ZrColorButton.h"
#include "ZrDrawPreferenceTree.h"
#include "ZrDrawPreferencesPage.h"
#include "ZrDrawTool.h"
#include "ZrDrawWidget.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGraph.h"
#include "ZrFigStat.h"
#include "ZrGlobals.h"
#include "ZrGraphicCollection.h"
#include "ZrLength.h"
#include "ZrStatCompatibility.h"
#include "ZrStatData3.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>

#include <sys/inotify.h>
#include <unistd.h>

namespace {
/// Every key the drawing page owns, with its value (absent keys as null).
QVariantMap drawKeys()
{
    // QSettings objects on the same store share their state within a process, so values a page has
    // just set are visible here without a sync.
    QSettings settings;
    QVariantMap keys;
    for (const char *key :
        {"Global/SelectTolerance", "Global/DrawBoundingRect", "Global/WorkingLineColor",
            "Global/DarkWorkingLineColor", "Global/AttractedColor", "Global/CPSize",
            "Measurement/Length", "Word/wdWrapType", "Galleries/Location", "Default/Location"}) {
        // An absent key turns into a null string, which compares equal to a stored empty one; a
        // comparison of two such maps does not tell an absent location from an empty one. The text
        // form also puts the number 500 and the text "500" on the same footing.
        const QVariant value = settings.value(QLatin1String(key));
        // INI values come back as text; colours as colours.
        keys.insert(QLatin1String(key),
            value.typeId() == QMetaType::QColor ? value : QVariant(value.toString()));
    }
    return keys;
}

// Adds or overwrites the given keys and leaves the rest of the store as it is. The sync writes
// them out before the caller builds a page or starts the window.
void store(const QVariantMap &values)
{
    QSettings settings;
    for (auto it = values.begin(); it != values.end(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();
}

/// The settings keys of a group and its sub-groups, with their values.
QVariantMap groupKeys(const QString &group)
{
    QSettings settings;
    QVariantMap keys;
    // The separator is part of the match: for "ZrG" the keys below "ZrG/" and "ZrG-Axes-x/" are
    // taken, while those of a group such as "ZrGx" would not be.
    for (const QString &key : settings.allKeys())
        if (key.startsWith(group + QLatin1Char('/')) || key.startsWith(group + QLatin1Char('-'))
            || key.startsWith(group + QLatin1String(" - ")))
            keys.insert(key, settings.value(key).toString());
    return keys;
}

// The list is found by its object name, "tree", although it is a flat QListWidget.
QListWidget *pageList(QDialog *dialog)
{
    return dialog->findChild<QListWidget *>(QStringLiteral("tree"));
}

/// Chooses the row with the title in the dialog's page list, as a click does.
void chooseRow(QDialog *dialog, const QString &title)
{
    QListWidget *list = pageList(dialog);
    const QList<QListWidgetItem *> rows = list->findItems(title, Qt::MatchExactly);
    // A failed QCOMPARE returns from this helper alone. The failure is recorded, but the calling
    // dialog answer goes on with whatever page is then shown.
    QCOMPARE(rows.size(), 1);
    // visualItemRect() is in viewport coordinates, so the click has to be sent to the viewport and
    // not to the list itself.
    const QRect place = list->visualItemRect(rows.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    // Confirms that the click really moved the selection, since the callers go on to look up
    // widgets on the page that belongs to the row.
    QCOMPARE(list->currentItem(), rows.first());
}

// The result holds until the next chooseRow(), so callers fetch it again after each change of row.
QWidget *shownPage(QDialog *dialog)
{
    return dialog->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget();
}

/// A click on the box's indicator, as a user makes it.
void clickBox(QAbstractButton *box)
{
    // The point is 6 pixels in from the left at mid-height, which suits a left-to-right layout.
    // The centre, where mouseClick() aims by default, can lie beyond the label of a stretched box,
    // and a click there toggles nothing.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// Clicks the real button instead of calling accept() or reject(), so the button box's connections
// are exercised too. The dialog must have the requested button, as button() returns null
// otherwise.
void press(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which)->click();
}

/// The object names of the page's checked radio buttons, sorted, joined by "|".
QString checkedRadios(QWidget *page)
{
    // Sorting makes the result independent of the order in which the buttons were created, so it
    // can be compared with a fixed text such as "discrete|methodOne|p75".
    QStringList names;
    for (QRadioButton *radio : page->findChildren<QRadioButton *>())
        if (radio->isChecked())
            names << radio->objectName();
    names.sort();
    return names.join(QLatin1Char('|'));
}

// Looks up a descendant by type and object name and aborts the run when there is none. QVERIFY
// cannot do this here or in the dialog answers, because it returns without a value. The search is
// recursive: a name found on several pages, such as "fillBackground" on both axes pages, needs
// shownPage() as the parent and not the dialog.
template<typename T> T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}
} // namespace

// Each private slot is a test, apart from init() and cleanup(), which Qt Test calls around each
// run, and the slots ending in _data, which supply rows to the test of the same name.
class TestZrDrawPreferences : public QObject
{
    Q_OBJECT

private slots:
    // Some tests depend on a store with nothing left over: the first expects the default values,
    // and withoutADocumentNoDocumentSettings() expects no "BaseDoc" group.
    void init() { ZrShellTest::reset(); }
    // Runs after a failed test as well, so the process-wide quartile convention is put back even
    // when a check returned early.
    void cleanup()
    {
        ZrProgram::finish();
        gStatCompatibility.calcQuartile = 0;
        QVERIFY(ZrShellTest::noModalDialog());
    }

    void aFreshStoreShowsAndWritesTheDefaults()
    {
        ZrDrawPreferencesPage page;
        QCOMPARE(page.linear->currentText(), QStringLiteral("cm"));
        QVERIFY(page.smallCP->isChecked());
        QVERIFY(!page.medium->isChecked() && !page.large->isChecked());
        QVERIFY(!page.increaseSelectionArea->isChecked());
        QVERIFY(!page.showBoundingRect->isChecked());
        QCOMPARE(page.normalWorkingLines->color, QColor(200, 200, 200));
        QCOMPARE(page.darkWorkingLines->color, QColor(150, 150, 150));
        QCOMPARE(page.attractedFigures->color, QColor(255, 0, 0));
        QVERIFY(page.defaultFileLocation->text().isEmpty());
        QVERIFY(page.userGalleryLocation->text().isEmpty());
        // isHidden() reports an explicit hide even though the page itself has not been shown;
        // isVisible() would be false for every widget here and prove nothing.
        QVERIFY(page.insertIntoWord->isHidden());
        QVERIFY(!page.insertIntoWord->isEnabled() && !page.wrapText->isEnabled());
        QCOMPARE(page.normalWorkingLines->toolTip(), QStringLiteral("Font color"));

        QStringList units;
        QList<int> data;
        for (int index = 0; index < page.linear->count(); ++index) {
            units << page.linear->itemText(index);
            data << page.linear->itemData(index).toInt();
        }
        QCOMPARE(units, QStringList({"mm", "cm", "inch", "point"}));
        // The stored unit is the item's data and not its index, and the two do not run in step:
        // "inch" is at index 2 with value 4, "point" at index 3 with value 3.
        QCOMPARE(data, QList<int>({1, 2, 4, 3}));

        // update() on this page commits its widgets to the settings; it is not the plain repaint
        // request of QWidget.
        page.update();
        // Numbers and booleans are given as text because drawKeys() converts everything but
        // colours. The wrap type is written as 0 even though its controls are disabled.
        const QVariantMap written {{"Global/SelectTolerance", "500"},
            {"Global/DrawBoundingRect", "false"},
            {"Global/WorkingLineColor", QColor(200, 200, 200)},
            {"Global/DarkWorkingLineColor", QColor(150, 150, 150)},
            {"Global/AttractedColor", QColor(255, 0, 0)}, {"Global/CPSize", "5"},
            {"Measurement/Length", "2"}, {"Word/wdWrapType", "0"}, {"Galleries/Location", ""},
            {"Default/Location", ""}};
        QCOMPARE(drawKeys(), written);
    }

    /// Stored values inside the page's choices come back unchanged; those
    /// outside show no choice and are written back as the table says.
    void storedValuesRoundTrip_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QVariantMap>("written");
        // These values differ from the defaults the first test expects, so a page that ignored the
        // store would fail. 750 is the enlarged tolerance, 10 the large handle size and 4 the
        // inch.
        const QVariantMap kept {{"Global/SelectTolerance", "750"},
            {"Global/DrawBoundingRect", "true"}, {"Global/WorkingLineColor", QColor(1, 2, 3)},
            {"Global/DarkWorkingLineColor", QColor(4, 5, 6)},
            {"Global/AttractedColor", QColor(7, 8, 9)}, {"Global/CPSize", "10"},
            {"Measurement/Length", "4"}, {"Word/wdWrapType", "6"},
            {"Galleries/Location", "/tmp/galleries"}, {"Default/Location", "/tmp/files"}};
        QTest::newRow("inside the choices") << kept << kept;
        QVariantMap medium = kept;
        medium["Global/CPSize"] = "7";
        medium["Word/wdWrapType"] = "5";
        medium["Measurement/Length"] = "3";
        QTest::newRow("medium, behind, point") << medium << medium;
        QVariantMap outside = kept;
        outside["Global/SelectTolerance"] = "600";
        outside["Global/CPSize"] = "6";
        outside["Word/wdWrapType"] = "3";
        outside["Measurement/Length"] = "7";
        // The copy keeps the unknown unit 7, so that value is expected to pass through untouched,
        // while tolerance 600 becomes 500, size 6 becomes 5 and wrap type 3 becomes 0.
        QVariantMap repaired = outside;
        repaired["Global/SelectTolerance"] = "500";
        repaired["Global/CPSize"] = "5";
        repaired["Word/wdWrapType"] = "0";
        QTest::newRow("outside the choices") << outside << repaired;
    }
    void storedValuesRoundTrip()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QVariantMap, written);
        store(stored);
        ZrDrawPreferencesPage page;
        // Size 6 occurs in the "outside the choices" row alone, where none of the three radio
        // buttons may be checked; the other rows need one of them checked.
        const bool noSize = stored["Global/CPSize"] == QLatin1String("6");
        QCOMPARE(page.smallCP->isChecked() || page.medium->isChecked() || page.large->isChecked(),
            !noSize);
        // An index below zero means the combo box has no current item, which is expected for unit
        // 7 and for no other row.
        QCOMPARE(page.linear->currentIndex() < 0, stored["Measurement/Length"] == "7");
        page.update();
        QCOMPARE(drawKeys(), written);
    }

    /// A commit reloads the program-wide values at once: the hit tolerance,
    /// the handle size and colours, the unit, and the snapping level and
    /// automatic point marks back to their stored values.
    void aCommitReloadsTheProgramWideValues()
    {
        ZrDrawPreferencesPage page;
        // Both values are moved away from what the store yields, so the later checks for 2 and
        // false can pass only if the commit reloaded them.
        gadLevel = 3;
        gAutoPointMark = true;
        // Establishes the starting unit, so that finding millimetres after the commit proves a
        // change.
        QCOMPARE(ZrLength::measurementUnit(), int(ZrLength::Centimetre));
        page.increaseSelectionArea->setChecked(true);
        page.large->setChecked(true);
        page.attractedFigures->setColor(QColor(0, 0, 255));
        page.linear->setCurrentIndex(page.linear->findText(QStringLiteral("mm")));
        page.update();
        // The ticked box stands for 750. The stored key and both globals are checked separately,
        // since a commit that wrote the key without reloading would leave the globals behind.
        QCOMPARE(QSettings().value("Global/SelectTolerance").toInt(), 750);
        QCOMPARE(selectTolerance, 750);
        QCOMPARE(gHitTolerance, 750);
        QCOMPARE(controlPointSize, 10.0);
        QCOMPARE(attractedColor, QColor(0, 0, 255));
        QCOMPARE(ZrLength::measurementUnit(), int(ZrLength::Millimetre));
        QCOMPARE(gadLevel, 2);
        QVERIFY(!gAutoPointMark);

        // The same page is committed a second time to show that clearing the box brings the
        // tolerance back down to 500.
        page.increaseSelectionArea->setChecked(false);
        page.update();
        QCOMPARE(QSettings().value("Global/SelectTolerance").toInt(), 500);
        QCOMPARE(gHitTolerance, 500);
    }

    /// The dialog the Tools menu opens: its pages, in order, the drawing
    /// page first; OK writes the graph and statistics defaults and the
    /// document's settings.
    void theToolsMenuOpensThePreferences()
    {
        auto window = ZrProgramTest::start();
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        QStringList titles;
        QString shown;
        bool setAsDefaultHidden = false;
        // The answer runs during trigger(), while the locals it captures by reference are alive.
        // It gathers what the dialog shows and leaves the comparisons to the test body, because it
        // has to return the dialog's result.
        fake.dialogAnswers << [&](QDialog *dialog) {
            for (int row = 0; row < pageList(dialog)->count(); ++row)
                titles << pageList(dialog)->item(row)->text();
            shown = pageList(dialog)->currentItem()->text();
            setAsDefaultHidden = child<QPushButton>(dialog, "setAsDefault")->isHidden();
            press(dialog, QDialogButtonBox::Ok);
            return dialog->result();
        };
        QVERIFY(window->preferencesAction);
        QVERIFY(window->toolsMenu->actions().contains(window->preferencesAction));
        window->preferencesAction->trigger();
        QCOMPARE(fake.dialogRequests, QStringList {"Zr Draw Preferences"});
        QCOMPARE(titles,
            QStringList({"Draw: Main", "Draw: Other", "Graph: Axes", "Graph: Other", "Stat: Axes",
                "Stat: Other", "Reset"}));
        QCOMPARE(shown, QStringLiteral("Draw: Main"));
        QVERIFY(setAsDefaultHidden);
        // childGroups() lists top-level groups, and "ZrG-Axes-x" is one of them: its name is
        // joined with hyphens, not with the slash that separates nested groups.
        const QStringList groups = QSettings().childGroups();
        for (const char *group : {"ZrG", "ZrG-Axes-x", "ZrS", "BaseDoc", "Global"})
            QVERIFY2(groups.contains(QLatin1String(group)), group);
    }

    // Each group of defaults wrote the whole store on its own: with long
    // values in it, OK took 35-45 s. OK writes the store once.
    void okWritesTheStoreOnce()
    {
        auto window = ZrProgramTest::start();
        {
            // The inner scope destroys this object and so flushes the store. The file then exists,
            // and this write is over before the watch starts and is not counted.
            QSettings settings;
            settings.setValue(QStringLiteral("Global/CPSize"), 5);
        }
        const QFileInfo store(QSettings().fileName());
        QVERIFY(store.exists());
        // Non-blocking, so that read() fails once the queue is drained and ends the loop below
        // instead of waiting for another event.
        const int watch = inotify_init1(IN_NONBLOCK);
        QVERIFY(watch >= 0);
        // The directory is watched, not the file: QSettings saves an INI file by writing a
        // temporary one and renaming it over the old, so one save shows as one move to the store's
        // name. A watch on the file itself would stay with the replaced file.
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(store.path()).constData(), IN_MOVED_TO)
            >= 0);
        ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
            press(dialog, QDialogButtonBox::Ok);
            return dialog->result();
        };
        window->preferencesAction->trigger();
        int writes = 0;
        // The records are read in place through a cast pointer, so the buffer needs the alignment
        // of inotify_event.
        alignas(inotify_event) char events[65536];
        for (ssize_t got = read(watch, events, sizeof events); got > 0;
             got = read(watch, events, sizeof events)) {
            // One read can return several records of different lengths. Each is a fixed header
            // followed by len bytes of padded name: with a 16-byte header and a 32-byte name, the
            // next record starts 48 bytes further on.
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(events + at);
                // An event without a name has len 0 and its name must not be read. Comparing names
                // leaves out other files that are moved into the directory.
                if (event->len > 0 && QFile::decodeName(event->name) == store.fileName())
                    ++writes;
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        close(watch);
        QCOMPARE(writes, 1);
    }

    void withoutADocumentNoDocumentSettings()
    {
        // The null first argument means there is no document. accept() is called on a dialog that
        // was never shown and still writes the graph and statistics defaults.
        ZrDrawPreferenceTree dialog(nullptr, QSettings().fileName());
        dialog.accept();
        const QStringList groups = QSettings().childGroups();
        QVERIFY(groups.contains(QStringLiteral("ZrG")));
        QVERIFY(groups.contains(QStringLiteral("ZrS")));
        QVERIFY(!groups.contains(QStringLiteral("BaseDoc")));
    }

    /// Keys and clicks on the drawing page reach the settings and the
    /// window's values on OK; the page is repainted with them.
    void keysAndClicksOnTheDrawingPageTakeEffect()
    {
        auto window = ZrProgramTest::start();
        ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
            // Showing the dialog lays out its widgets, which gives clickBox() a real height to aim
            // by and lets the combo box take the focus.
            dialog->show();
            clickBox(child<QCheckBox>(dialog, "increaseSelectionArea"));
            clickBox(child<QRadioButton>(dialog, "medium"));
            auto *unit = child<QComboBox>(dialog, "linear");
            unit->setFocus();
            // One step up from the default "cm" at index 1 selects "mm" at index 0, whose stored
            // value is 1.
            QTest::keyClick(unit, Qt::Key_Up);
            QLineEdit *files = child<QLineEdit>(dialog, "defaultFileLocation");
            QTest::keyClicks(files, QStringLiteral("/tmp/x"));
            // Sent to the dialog and not to the line edit, Return presses the default button, so
            // this also covers accepting from the keyboard.
            QTest::keyClick(dialog, Qt::Key_Return);
            return dialog->result();
        };
        window->preferencesAction->trigger();
        QSettings settings;
        QCOMPARE(settings.value("Global/SelectTolerance").toInt(), 750);
        QCOMPARE(settings.value("Global/CPSize").toInt(), 7);
        QCOMPARE(settings.value("Measurement/Length").toInt(), int(ZrLength::Millimetre));
        QCOMPARE(settings.value("Default/Location").toString(), QStringLiteral("/tmp/x"));
        QCOMPARE(gHitTolerance, 750);
        QCOMPARE(controlPointSize, 7.0);
        QCOMPARE(ZrLength::measurementUnit(), int(ZrLength::Millimetre));
    }

    /// Cancel drops what the axes pages edited, keeps what the drawing page
    /// wrote when it was left, and puts the statistics conventions back.
    void cancelKeepsOnlyTheDrawingPage()
    {
        auto window = ZrProgramTest::start();
        QSettings().setValue("ZrS/CalcQuartile", 1);
        // Saving once without edits fills both groups, so that the comparison after Cancel has
        // real content. Two empty maps would be equal whatever Cancel did, which the check below
        // rules out.
        ZrDrawPreferenceTree saved(nullptr, QSettings().fileName());
        saved.accept();
        const QVariantMap graphBefore = groupKeys(QStringLiteral("ZrG"));
        const QVariantMap statBefore = groupKeys(QStringLiteral("ZrS"));
        QVERIFY(!graphBefore.isEmpty() && !statBefore.isEmpty());

        ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
            dialog->show();
            clickBox(child<QCheckBox>(dialog, "increaseSelectionArea"));
            // Leaving the drawing page is what writes it, which is why the tolerance is expected
            // to be 750 in spite of the Cancel below.
            chooseRow(dialog, QStringLiteral("Graph: Axes"));
            child<QCheckBox>(shownPage(dialog), "expandGridToEdge")->click();
            chooseRow(dialog, QStringLiteral("Stat: Axes"));
            child<QCheckBox>(shownPage(dialog), "fillBackground")->click();
            chooseRow(dialog, QStringLiteral("Stat: Other"));
            clickBox(child<QRadioButton>(shownPage(dialog), "p75"));
            // Moving to this row leaves "Stat: Other" and puts its p75 choice, value 2, in force,
            // so Cancel has something to undo: the convention must be back at the stored 1.
            // Selecting the row resets nothing by itself; that takes the page's button.
            chooseRow(dialog, QStringLiteral("Reset"));
            press(dialog, QDialogButtonBox::Cancel);
            return dialog->result();
        };
        window->preferencesAction->trigger();
        QCOMPARE(groupKeys(QStringLiteral("ZrG")), graphBefore);
        QCOMPARE(groupKeys(QStringLiteral("ZrS")), statBefore);
        QCOMPARE(gStatCompatibility.calcQuartile, 1);
        QCOMPARE(QSettings().value("Global/SelectTolerance").toInt(), 750);
        QCOMPARE(gHitTolerance, 750);
    }

    /// "Graph: Other" edits the graph defaults, which reach "ZrG" on OK
    /// only; its sizes go into all ten function records.
    void theGraphPageReachesTheDefaultsOnOk_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void theGraphPageReachesTheDefaultsOnOk()
    {
        QFETCH(bool, ok);
        auto window = ZrProgramTest::start();
        ZrDrawPreferenceTree saved(nullptr, QSettings().fileName());
        saved.accept();
        const QVariantMap graphBefore = groupKeys(QStringLiteral("ZrG"));
        const QStringList groupsBefore = QSettings().childGroups();
        // Read before the dialog opens, because the check on frAgree is relative: one click on the
        // box must invert whatever was stored.
        ZrOptionGraph4 before;
        before.readSettings(ZrOptionGraph4::defaultsPrefix);
        // A graph on the current page takes the preferences on OK only.
        ZrDrawWidget *current = ZrProgramTest::page(*window);
        auto *graph = static_cast<ZrFigGraph *>(current->createFigure(ToolFunctionGraph));
        current->addFigure(graph);
        // A reference into the live graph, so the checks after the dialog see its current options.
        // The two values below are copies and keep the earlier state for the Cancel row.
        const ZrOptionGraph4 &graphOptions = graph->graph().options;
        const double ratioBefore = graphOptions.plane.keyZoomRatio;
        const bool joinBefore = graphOptions.joinDomainJumps;
        QString pageClass;
        ZrFakeInteraction::active().dialogAnswers << [ok, joinBefore, &pageClass](QDialog *dialog) {
            dialog->show();
            chooseRow(dialog, QStringLiteral("Graph: Other"));
            QWidget *page = shownPage(dialog);
            pageClass = QLatin1String(page->metaObject()->className());
            auto *size = child<QLineEdit>(page, "domainSize");
            // Selecting the old text first makes the typed characters replace it; otherwise they
            // would be inserted into the existing number.
            size->selectAll();
            QTest::keyClicks(size, QStringLiteral("7"));
            auto *ratio = child<QLineEdit>(page, "keyZoomRatio");
            ratio->selectAll();
            // The field accepts a fraction: "3/2" is expected to arrive as 1.5 in the graph and in
            // the stored defaults.
            QTest::keyClicks(ratio, QStringLiteral("3/2"));
            clickBox(child<QCheckBox>(page, "shadeAcceptRegion"));
            // Set to the opposite of the graph's own value, so the edit is a change whichever way
            // the option starts out.
            child<QCheckBox>(page, "joinDomainBreaks")->setChecked(!joinBefore);
            press(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
            return dialog->result();
        };
        window->preferencesAction->trigger();
        QCOMPARE(pageClass, QStringLiteral("ZrGraphPreferencesPage"));
        // Placed before the Cancel branch returns, so that both rows leave the collection
        // unmodified.
        window->collection->setModified(false);
        if (!ok) {
            QCOMPARE(groupKeys(QStringLiteral("ZrG")), graphBefore);
            QCOMPARE(graphOptions.plane.keyZoomRatio, ratioBefore);
            QCOMPARE(graphOptions.joinDomainJumps, joinBefore);
            return;
        }
        QCOMPARE(graphOptions.plane.keyZoomRatio, 1.5);
        QCOMPARE(graphOptions.joinDomainJumps, !joinBefore);
        ZrOptionGraph4 stored;
        stored.readSettings(ZrOptionGraph4::defaultsPrefix);
        for (const ZrOptionFunction4 &function : stored.functions)
            QCOMPARE(function.endCircleSize, 7);
        QCOMPARE(stored.plane.keyZoomRatio, 1.5);
        QCOMPARE(stored.frAgree, !before.frAgree);
        // The graph defaults stay in "ZrG" and its sub-groups; the
        // document's group is the only other one OK adds.
        for (const QString &group : QSettings().childGroups())
            QVERIFY2(groupsBefore.contains(group) || group == QLatin1String("BaseDoc"),
                qPrintable(group));
    }

    /// "Stat: Other" edits the program's conventions: a choice is in force
    /// once the page is left, reaches "ZrS" on OK and shows again when the
    /// dialog is reopened.
    void theStatisticsPageSetsTheConventions()
    {
        auto window = ZrProgramTest::start();
        QString shown;
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.dialogAnswers << [&shown](QDialog *dialog) {
            dialog->show();
            chooseRow(dialog, QStringLiteral("Stat: Other"));
            shown = checkedRadios(shownPage(dialog));
            clickBox(child<QRadioButton>(shownPage(dialog), "p75"));
            chooseRow(dialog, QStringLiteral("Reset"));
            // This has to be checked while the dialog is still open, as OK would put the choice in
            // force anyway. The value 2 belongs to p75.
            if (gStatCompatibility.calcQuartile != 2)
                qFatal("not in force on leaving the page");
            // OK commits the shown page before "ZrS" is written.
            chooseRow(dialog, QStringLiteral("Stat: Other"));
            clickBox(child<QRadioButton>(shownPage(dialog), "discrete"));
            press(dialog, QDialogButtonBox::Ok);
            return dialog->result();
        };
        window->preferencesAction->trigger();
        // One button is checked in each of three sets. After the edits p75 has replaced exclude,
        // discrete has replaced interpolated, and methodOne is untouched.
        QCOMPARE(shown, QStringLiteral("exclude|interpolated|methodOne"));
        QCOMPARE(QSettings().value("ZrS/CalcQuartile").toInt(), 2);
        QCOMPARE(QSettings().value("ZrS/CalcPercentile").toInt(), 1);
        // With the globals cleared, the choices shown on reopening must come from the stored
        // values and not from what the first dialog left in memory.
        gStatCompatibility.calcQuartile = 0;
        gStatCompatibility.calcPercentile = 0;
        fake.dialogAnswers << [&shown](QDialog *dialog) {
            chooseRow(dialog, QStringLiteral("Stat: Other"));
            shown = checkedRadios(shownPage(dialog));
            press(dialog, QDialogButtonBox::Cancel);
            return dialog->result();
        };
        window->preferencesAction->trigger();
        QCOMPARE(shown, QStringLiteral("discrete|methodOne|p75"));
        // Put back by hand, since cleanup() itself assigns only the quartile convention.
        gStatCompatibility.calcPercentile = 0;
    }

    /// OK commits the page shown before the defaults are written.
    void okCommitsTheShownPageFirst()
    {
        auto window = ZrProgramTest::start();
        // A default-constructed ZrOptionGraph4 carries the defaults in force at that moment, not
        // fixed ones. That is why the same expression gives the opposite value after OK.
        const bool before = ZrOptionGraph4().plane.xAxis.largeGrid;
        ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
            dialog->show();
            chooseRow(dialog, QStringLiteral("Graph: Axes"));
            child<QCheckBox>(shownPage(dialog), "expandGridToEdge")->click();
            press(dialog, QDialogButtonBox::Ok);
            return dialog->result();
        };
        window->preferencesAction->trigger();
        QCOMPARE(ZrOptionGraph4().plane.xAxis.largeGrid, !before);
    }

    /// The axes pages change what new figures look like: a graph and a
    /// statistics graph drawn with their tools after OK take the background
    /// and arrow size typed on "Graph: Axes" and "Stat: Axes".
    void theAxesPagesReachNewFigures()
    {
        auto window = ZrProgramTest::start();
        // Makes room for the two drags below, the second of which ends at (500, 650).
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
            dialog->show();
            // The two pages get different sizes, 14 and 13, so that a mix-up between graph and
            // statistics defaults would show. The widgets are looked up on the shown page because
            // both pages use the same object names.
            for (const auto &[title, size] :
                {std::pair {"Graph: Axes", "14"}, std::pair {"Stat: Axes", "13"}}) {
                chooseRow(dialog, QLatin1String(title));
                QWidget *page = shownPage(dialog);
                clickBox(child<QCheckBox>(page, "fillBackground"));
                auto *arrow = child<QLineEdit>(page, "arrowSize");
                arrow->selectAll();
                QTest::keyClicks(arrow, QLatin1String(size));
            }
            press(dialog, QDialogButtonBox::Ok);
            return dialog->result();
        };
        window->preferencesAction->trigger();
        ZrProgramTest::draw(
            *window, QStringLiteral("Function Graph"), QPoint(100, 100), QPoint(500, 400));
        ZrProgramTest::draw(
            *window, QStringLiteral("Statistics Graph"), QPoint(100, 450), QPoint(500, 650));
        // The figures are taken in the order they were drawn. value() gives a null pointer for a
        // missing index and the cast gives null for a wrong type, so a failed drawing ends at the
        // check below and not in a crash.
        const auto &drawn = ZrProgramTest::page(*window)->figures.items;
        auto *graph = dynamic_cast<ZrFigGraph *>(drawn.value(0));
        auto *stat = dynamic_cast<ZrFigStat *>(drawn.value(1));
        QVERIFY(graph && stat);
        QVERIFY(graph->graph().options.plane.fillBackground);
        QCOMPARE(graph->graph().options.plane.xAxis.arrowSize, 14);
        QVERIFY(stat->document().options.plane.fillBackground);
        QCOMPARE(stat->document().options.plane.xAxis.arrowSize, 13);
        window->collection->setModified(false);
    }

    /// "Reset" confirmed: OK writes back none of the options the reset
    /// removed, and neither OK nor Cancel puts the old values back in force.
    void aConfirmedResetHolds_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void aConfirmedResetHolds()
    {
        QFETCH(bool, ok);
        // The factory values are captured while the store is still freshly reset. This must come
        // before saveDefaults() and store(), or the altered values would be taken for the factory
        // ones.
        ZrOptionGraph4 factory;
        ZrOptionStat3 factoryStat;
        ZrDrawPreferenceTree::loadDefaults(factory, factoryStat);
        const int factoryQuartile = gStatCompatibility.calcQuartile;
        ZrOptionGraph4 user;
        user.readSettings(ZrOptionGraph4::defaultsPrefix);
        // An offset from the factory ratio guarantees a difference, so a user value that survived
        // the reset cannot pass as the factory one.
        user.plane.keyZoomRatio = factory.plane.keyZoomRatio + 1.5;
        ZrDrawPreferenceTree::saveDefaults(user, factoryStat);
        // Stored before the window starts, since starting the program is what loads them; the
        // check for 750 below confirms that the old values were in force before the reset.
        store({{QStringLiteral("ZrS/CalcQuartile"), factoryQuartile + 1},
            {QStringLiteral("Global/SelectTolerance"), 750}});
        auto window = ZrProgramTest::start();
        QCOMPARE(gHitTolerance, 750);

        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // Answers the confirmation that the reset button asks for. The later check that the list
        // is empty proves the question was really put.
        fake.answers = {QMessageBox::Ok};
        fake.dialogAnswers << [ok](QDialog *dialog) {
            dialog->show();
            // Visiting these pages first means they have already been shown with the old options,
            // the state in which OK or Cancel could bring those options back.
            chooseRow(dialog, QStringLiteral("Graph: Axes"));
            chooseRow(dialog, QStringLiteral("Stat: Other"));
            chooseRow(dialog, QStringLiteral("Reset"));
            child<QPushButton>(shownPage(dialog), "reset")->click();
            press(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
            return dialog->result();
        };
        window->preferencesAction->trigger();
        QVERIFY(fake.answers.isEmpty());

        ZrOptionGraph4 stored;
        stored.readSettings(ZrOptionGraph4::defaultsPrefix);
        QCOMPARE(stored.plane.keyZoomRatio, factory.plane.keyZoomRatio);
        // The fallback makes an absent key count as the factory value, so the check holds whether
        // the reset removed the key or rewrote it.
        QCOMPARE(QSettings().value("ZrS/CalcQuartile", factoryQuartile).toInt(), factoryQuartile);
        QCOMPARE(gStatCompatibility.calcQuartile, factoryQuartile);
        QCOMPARE(gHitTolerance, 500);
        // A new graph starts with the factory look.
        ZrDrawWidget *current = ZrProgramTest::page(*window);
        auto *graph = static_cast<ZrFigGraph *>(current->createFigure(ToolFunctionGraph));
        current->addFigure(graph);
        QCOMPARE(graph->graph().options.plane.keyZoomRatio, factory.plane.keyZoomRatio);
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header; without it the class's meta-object code would be missing at link time.
ZR_TEST_MAIN(TestZrDrawPreferences)
#include "tst_zrdrawpreferences.moc"
