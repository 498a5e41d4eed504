/*
 * Drives an undo list through short scripts and direct calls, and compares what happened with an
 * expected log. Recording records write their undo, redo and destruction into a shared string
 * list, and the script runner adds return codes, group ids and refusals, so one joined string
 * shows order, grouping and ownership together. The table of scripts covers grouping, redo loss,
 * appending, dropping and stretches, while the later tests call the list directly to check its
 * states and counters. The last tests run the edit, create and delete records on real data. A log
 * must outlive the list that holds its recording records, because destroying the list writes to
 * it.
 */
#include "ZrObjectVector.h"
#include "ZrTestApp.h"
#include "ZrUndoCreate.h"
#include "ZrUndoDelete.h"
#include "ZrUndoEdit.h"
#include "ZrUndoList.h"

#include <QApplication>

#include <memory>

namespace {
/// Logs its undo and redo calls ("-a", "+a") and its destruction ("~a").
class RecordingRec : public ZrUndoRec
{
public:
    // The log is borrowed, so it has to stay alive until the record is destroyed, which for a
    // pushed record may be as late as the end of the list.
    RecordingRec(char name, QStringList *log) : name(name), log(log) { }
    // Logging here makes deletions visible: a leaked record lacks its "~" entry, and one deleted
    // too early shows up at the wrong place in the order.
    ~RecordingRec() override { log->append(QStringLiteral("~") + name); }
    void undo() override { log->append(QStringLiteral("-") + name); }
    void redo() override { log->append(QStringLiteral("+") + name); }

    char name;
    QStringList *log;
};

/// Runs a script over the list, one character per step: G beginGroup,
/// E endGroup, a lowercase letter pushes a record of that name, U undoes one
/// group, R redoes one, D dropLast, A appends a record "z" to the newest
/// group, S begins a stretch, K keeps it, T takes it back ("T!" when
/// refused), F folds it into a record "f", N folds it into none ("N!" when
/// refused). Non-zero return codes are logged ("G1",
/// "E2", "U4"); each record pushed is logged with its group id ("a@1"), a
/// refused one as "refused a" (and then "~a", deleted by the script).
void runScript(ZrUndoList &list, const QString &script, QStringList &log)
{
    for (const QChar step : script) {
        switch (step.toLatin1()) {
        case 'G':
            if (const int rc = list.beginGroup())
                log << QStringLiteral("G%1").arg(rc);
            break;
        case 'E':
            if (const int rc = list.endGroup())
                log << QStringLiteral("E%1").arg(rc);
            break;
        case 'U': {
            // A non-zero code does not end the step. With no group to undo, beginUndo returns 4
            // but still enters the undoing state, so the loop finds nothing and endUndo must run
            // to leave that state again.
            if (const int rc = list.beginUndo())
                log << QStringLiteral("U%1").arg(rc);
            while (ZrUndoRec *record = list.nextUndo())
                record->undo();
            if (const int rc = list.endUndo())
                log << QStringLiteral("endU%1").arg(rc);
            break;
        }
        case 'R':
            // The return code is not logged because beginRedo gives 0 even when it refuses; a redo
            // without effect shows as a missing "+" entry instead.
            list.beginRedo();
            while (ZrUndoRec *record = list.nextRedo())
                record->redo();
            list.endRedo();
            break;
        case 'D':
            list.dropLast();
            break;
        case 'S':
            list.beginStretch();
            break;
        case 'K':
            list.keepStretch();
            break;
        case 'T':
            // A stretch that recorded nothing is taken back successfully, so "T!" means that no
            // stretch was open, for instance after K or after an undo inside it.
            if (!list.takeBackStretch())
                log << QStringLiteral("T!");
            break;
        case 'F': {
            // The unique_ptr keeps ownership until the list accepts the record. After a refusal it
            // deletes the record at the end of the block, which is why "~f" follows "refused f" in
            // the log.
            auto record = std::make_unique<RecordingRec>('f', &log);
            ZrUndoRec *raw = record.get();
            if (list.foldStretch(raw)) {
                // The list owns the record from here on, so release must come before the block
                // ends or the record would be deleted twice. The raw pointer stays valid for
                // reading the group id that the list assigned.
                record.release();
                log << QStringLiteral("f@%1").arg(raw->groupId);
            } else {
                log << QStringLiteral("refused f");
            }
            break;
        }
        case 'N':
            // Folding into null forgets the groups of the stretch and puts nothing in their place,
            // so there is no record to own or to log.
            if (!list.foldStretch(nullptr))
                log << QStringLiteral("N!");
            break;
        case 'A': {
            auto record = std::make_unique<RecordingRec>('z', &log);
            ZrUndoRec *raw = record.get();
            // Works on a closed group, so it is refused while a group is open as well as when
            // nothing has been recorded.
            if (list.appendToNewestGroup(raw)) {
                record.release();
                log << QStringLiteral("z@%1").arg(raw->groupId);
            } else {
                log << QStringLiteral("refused z");
            }
            break;
        }
        // Any character that is not a command lands here, so a new command letter needs its own
        // case or it will be pushed as a record of that name.
        default: {
            auto record = std::make_unique<RecordingRec>(step.toLatin1(), &log);
            ZrUndoRec *raw = record.get();
            if (list.push(raw)) {
                record.release();
                log << QStringLiteral("%1@%2").arg(step).arg(raw->groupId);
            } else {
                log << QStringLiteral("refused ") + step;
            }
        }
        }
    }
}

// Minimal payload for the generic records: copyable, with one value that shows which snapshot is
// in place.
struct Thing
{
    int value = 0;
};
} // namespace

/// The undo list and the generic edit, create and delete records.
class TestZrUndoList : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a script, the log it must produce, and the current group and redo depth
    // afterwards. QtTest runs the function of the same name without "_data" once per row.
    void scriptedSequences_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expectedLog");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("redoDepth");

        QTest::newRow("two groups undone newest first, redone oldest first")
            << "GabEGcdEUURR"
            << "a@1 b@1 c@2 d@2 -d -c -b -a +a +b +c +d" << 2 << 0;
        QTest::newRow("one undo leaves a redo") << "GaEGbEU"
                                                << "a@1 b@2 -b" << 1 << 1;
        // Undone records survive until the next group begins. Here b is undone and kept, the third
        // G deletes it, and c takes over group id 2.
        QTest::newRow("new group after undo deletes the undone records")
            << "GaEGbEUGcE"
            << "a@1 b@2 -b ~b c@2" << 2 << 0;
        // The second U finds group 0 and logs U4 without going below it, so the next group again
        // gets id 1. Its beginGroup also deletes the undone a.
        QTest::newRow("undo past the start keeps group 0 and ids from 1")
            << "GaEUUGbEU"
            << "a@1 -a U4 ~a b@1 -b" << 0 << 1;
        QTest::newRow("undo on a new list, then record and undo") << "UGaEU"
                                                                  << "U4 a@1 -a" << 0 << 1;
        // beginGroup deletes the redo records at once, before anything is pushed. Closing the
        // group empty then gives its number back, leaving group 0.
        QTest::newRow("empty group leaves no trace and clears the redo stack")
            << "GaEUGE"
            << "a@1 -a ~a" << 0 << 0;
        // The refused second G leaves the first group open, so b still joins group 1. The first E
        // closes it, which makes c homeless and the last E return 2.
        QTest::newRow("groups do not nest") << "GaGbEcE"
                                            << "a@1 G1 b@1 refused c ~c E2" << 1 << 0;
        QTest::newRow("end without begin") << "E"
                                           << "E2" << 0 << 0;
        QTest::newRow("push without a group is refused") << "a"
                                                         << "refused a ~a" << 0 << 0;
        QTest::newRow("dropLast after a group of one forgets it") << "GaEGbEDU"
                                                                  << "a@1 b@2 ~b -a" << 0 << 1;
        // The records of the dropped group are deleted newest first, without being undone, and the
        // following U reaches group 1.
        QTest::newRow("dropLast forgets every record of the group")
            << "GaEGbcEDU"
            << "a@1 b@2 c@2 ~c ~b -a" << 0 << 1;
        // The appended z takes the id of the newest group, 2, and counts as its latest record, so
        // undo meets z before b and redo meets it after b.
        QTest::newRow("append to a closed group, undone first and redone last")
            << "GaEGbEAUR"
            << "a@1 b@2 z@2 -z -b +b +z" << 2 << 0;
        QTest::newRow("append refused while recording or with nothing recorded")
            << "AGaAE"
            << "refused z ~z a@1 refused z ~z" << 1 << 0;
        // D does not reach back to the closed group 1 while an empty group is open, and that group
        // stays usable: b still gets id 2.
        QTest::newRow("dropLast in an empty open group does nothing") << "GaEGDbE"
                                                                      << "a@1 b@2" << 2 << 0;
        QTest::newRow("redo with nothing to redo") << "GaER"
                                                   << "a@1" << 1 << 0;
        QTest::newRow("redo after undo twice then a new group")
            << "GaEGbEUURGcE"
            << "a@1 b@2 -b -a +a ~b c@2" << 2 << 0;
        // Inside a stretch the redo records are set aside rather than deleted: beginning c's group
        // logs no "~b". T undoes and deletes d and then c, newest first, and R can then redo b,
        // ending at group 2.
        QTest::newRow("a stretch taken back: its groups undone and forgotten, the redo back")
            << "GaEGbEUSGcEGdETR"
            << "a@1 b@2 -b c@2 d@3 -d ~d -c ~c +b" << 2 << 0;
        // Keeping the stretch is the moment when the redo records set aside are deleted, so "~a"
        // comes after "b@1". The stretch is closed by then and T is refused.
        QTest::newRow("a kept stretch keeps its groups; the redo it cleared goes")
            << "GaEUSGbEKT"
            << "a@1 -a b@1 ~a T!" << 1 << 0;
        // The undo ends the stretch, so T is refused and b stays available for redo, which gives
        // group 1 and redo depth 1.
        QTest::newRow("an undo inside a stretch keeps it") << "GaESGbEUT"
                                                           << "a@1 b@2 -b T!" << 1 << 1;
        QTest::newRow("a stretch that recorded nothing") << "GaEUST"
                                                         << "a@1 -a" << 0 << 1;
        // The folded groups 2 and 3 are deleted newest first with no "-" entries, since their
        // changes remain in effect. The record f then takes id 2, the first id of the stretch, and
        // undoes and redoes as one group.
        QTest::newRow("a stretch folded: its groups forgotten, not undone, one in their place")
            << "GaESGbEGcEFUR"
            << "a@1 b@2 c@3 ~c ~b f@2 -f +f" << 2 << 0;
        // With no replacement record the history is as it was before the stretch, so the redo of b
        // set aside by S becomes available again.
        QTest::newRow("a stretch folded into none: the redo back")
            << "GaEGbEUSGcENR"
            << "a@1 b@2 -b c@2 ~c +b" << 2 << 0;
        // Even an empty stretch gains a group when folded into a record, and new history makes the
        // old redo invalid: a is deleted and f becomes group 1.
        QTest::newRow("a stretch that recorded nothing folded into a record: the redo goes")
            << "GaEUSF"
            << "a@1 -a ~a f@1" << 1 << 0;
        // F and N are both refused before S. After the undo of b has ended the stretch, F is
        // refused again and b stays in the redo.
        QTest::newRow("no fold without a stretch, nor after an undo inside one")
            << "GaEFNSGbEUF"
            << "a@1 refused f ~f N! b@2 -b refused f ~f" << 1 << 1;
    }

    void scriptedSequences()
    {
        QFETCH(QString, script);
        QFETCH(QString, expectedLog);
        QFETCH(int, group);
        QFETCH(int, redoDepth);

        // Declared outside the inner block so that it is still there when the list's destructor
        // logs the remaining records.
        QStringList log;
        {
            ZrUndoList list;
            runScript(list, script, log);
            QCOMPARE(log.join(' '), expectedLog);
            QCOMPARE(list.currentGroup(), group);
            QCOMPARE(list.redoDepth(), redoDepth);
        }
        // The destructor deletes every remaining record exactly once.
        QStringList born, died;
        // Every record enters the log once at birth, as "a@1" or "refused a", and must leave it
        // once as "~a". qAsConst keeps the loop from detaching the list.
        for (const QString &entry : qAsConst(log)) {
            if (entry.contains('@'))
                born << entry.left(1);
            else if (entry.startsWith("refused "))
                born << entry.right(1);
            else if (entry.startsWith('~'))
                died << entry.mid(1);
        }
        // Deletion order differs from creation order, so both lists are sorted. A leak or a double
        // deletion still makes them differ, because duplicates are kept.
        born.sort();
        died.sort();
        QCOMPARE(died, born);
    }

    /// Taking a stretch back gives the count of recorded groups back, which
    /// the modified mark follows.
    void aStretchTakenBackIsNotRecorded()
    {
        QStringList log;
        ZrUndoList list;
        runScript(list, "GaE", log);
        const int recorded = list.recordedGroups();
        runScript(list, "SGbEGcE", log);
        // Groups b and c each add one to the count, and taking the stretch back must subtract
        // both; the next group is then numbered 2 again.
        QCOMPARE(list.recordedGroups(), recorded + 2);
        runScript(list, "T", log);
        QCOMPARE(list.recordedGroups(), recorded);
        QCOMPARE(list.currentGroup(), 1);
        runScript(list, "GdE", log);
        QCOMPARE(list.currentGroup(), 2);
        QCOMPARE(log.join(' '), QStringLiteral("a@1 b@2 c@3 -c ~c -b ~b d@2"));
    }

    void workedSequenceCounters()
    {
        QStringList log;
        ZrUndoList list;
        runScript(list, "GaEGbE", log);
        QCOMPARE(list.currentGroup(), 2);
        runScript(list, "U", log);
        QCOMPARE(list.currentGroup(), 1);
        QCOMPARE(list.redoDepth(), 1); // redoGroup 2
        runScript(list, "U", log);
        QCOMPARE(list.currentGroup(), 0);
        // Still 1 although two groups are undone, so the depth is not the number of undone groups.
        // It drops to 0 once the last of them is redone.
        QCOMPARE(list.redoDepth(), 1); // redoGroup 1
        runScript(list, "R", log);
        QCOMPARE(list.currentGroup(), 1);
        QCOMPARE(list.redoDepth(), 1); // redoGroup 2
        runScript(list, "R", log);
        QCOMPARE(list.currentGroup(), 2);
        QCOMPARE(list.redoDepth(), 0);
    }

    // One row for each busy state; the letter selects which begin call puts the list into it.
    void busyStatesRefuse_data()
    {
        QTest::addColumn<char>("state");
        QTest::newRow("recording") << 'G';
        QTest::newRow("undoing") << 'U';
        QTest::newRow("redoing") << 'R';
    }

    void busyStatesRefuse()
    {
        QFETCH(char, state);
        QStringList log;
        ZrUndoList list;
        runScript(list, "GaEGbEU", log); // group 1, redo of group 2 possible
        switch (state) {
        case 'G':
            QCOMPARE(list.beginGroup(), 0);
            break;
        case 'U':
            QCOMPARE(list.beginUndo(), 0);
            break;
        case 'R':
            QCOMPARE(list.beginRedo(), 0);
            break;
        }
        // Whichever state was entered, all three begin calls are refused: the first two return 1,
        // while beginRedo returns 0 as it does on success.
        QCOMPARE(list.beginGroup(), 1);
        QCOMPARE(list.beginUndo(), 1);
        QCOMPARE(list.beginRedo(), 0); // silently refused
        // Each state is left only through its own end.
        QCOMPARE(list.endGroup(), state == 'G' ? 0 : 2);
        QCOMPARE(list.endUndo(), state == 'U' ? 0 : 2);
        if (state != 'R') {
            // The refused beginRedo entered nothing: no record comes back.
            QVERIFY(!list.nextRedo());
        }
    }

    void beginUndoOnGroupZeroStaysUndoing()
    {
        ZrUndoList list;
        // Code 4 reports that there is nothing to undo, yet the list is now undoing: beginGroup is
        // refused until the first endUndo, and the second endUndo finds no undo to end.
        QCOMPARE(list.beginUndo(), 4);
        QCOMPARE(list.beginGroup(), 1);
        QVERIFY(!list.nextUndo());
        QCOMPARE(list.endUndo(), 0);
        QCOMPARE(list.endUndo(), 2);
        QCOMPARE(list.currentGroup(), 0);
    }

    void beginRedoWhileRecordingChangesNothing()
    {
        QStringList log;
        ZrUndoList list;
        runScript(list, "GaEGbEU", log);
        QCOMPARE(list.beginGroup(), 0); // deletes the redo stack
        list.push(new RecordingRec('c', &log));
        QCOMPARE(list.beginRedo(), 0);
        QVERIFY(!list.nextRedo());
        // endRedo also returns 0 here without ending the recording, as the successful endGroup on
        // the next step shows.
        QCOMPARE(list.endRedo(), 0);
        QCOMPARE(list.endGroup(), 0);
        QCOMPARE(list.currentGroup(), 2);
        QCOMPARE(list.redoDepth(), 0);
        runScript(list, "UR", log);
        // There is no "c@2" entry because c was pushed directly, not through the script. It was
        // recorded in spite of the redo calls and can be undone and redone.
        QCOMPARE(log.join(' '), QString("a@1 b@2 -b ~b -c +c"));
    }

    void nullRecordIsIgnored()
    {
        ZrUndoList list;
        list.beginGroup();
        QVERIFY(!list.push(nullptr));
        list.endGroup();
        // A refused null adds nothing, so the group closes empty and its number is given back.
        QCOMPARE(list.currentGroup(), 0);
    }

    // The record exchanges its snapshot with the live value. It holds 1 while the thing is 2; undo
    // makes the thing 1 and keeps 2, and redo swaps them back. Several cycles show that neither
    // value gets lost.
    void editRecordAlternates()
    {
        Thing thing;
        thing.value = 1;
        ZrUndoList list;
        list.beginGroup();
        list.push(new ZrUndoEdit<Thing>(&thing)); // snapshot before the change
        list.endGroup();
        thing.value = 2;

        for (int cycle = 0; cycle < 3; ++cycle) {
            // The log can be local to the cycle because no recording record points to it.
            QStringList log;
            runScript(list, "U", log);
            QCOMPARE(thing.value, 1);
            runScript(list, "R", log);
            QCOMPARE(thing.value, 2);
        }
    }

    void editRecordSnapshotAndDescribe()
    {
        bool flag = true;
        ZrUndoEdit<bool> record(&flag);
        QCOMPARE(record.saved, true);
        record.setSaved(false);
        record.undo();
        QCOMPARE(flag, false);
        // After the undo the snapshot holds the value that was live before it, which is what redo
        // needs.
        QCOMPARE(record.saved, true);

        QString text = "x";
        record.describe(text);
        // describe appends to the text it is given, hence the leading "x", and writes the target's
        // address as a decimal number.
        QCOMPARE(text, QString("xUndoEdit %1 \r\n").arg(reinterpret_cast<quintptr>(&flag)));

        // Without a target the snapshot has the default value, and undo and redo must do nothing
        // instead of dereferencing null.
        ZrUndoEdit<bool> orphan(nullptr);
        orphan.undo();
        orphan.redo();
        QCOMPARE(orphan.saved, false);
    }

    void createAndDeleteRecordsOverObjectVector()
    {
        // The things live on the stack, so the vector and the records may hold pointers to them
        // but must not delete them.
        Thing first, second, third;
        ZrObjectVector<Thing> vector;
        ZrUndoList list;

        // Create: the change follows the recording.
        list.beginGroup();
        list.push(new ZrUndoCreate<Thing, ZrObjectVector<Thing>>(&vector, &first));
        list.endGroup();
        vector.append(&first);
        vector.append(&second);
        vector.append(&third);

        // Delete the middle one.
        list.beginGroup();
        list.push(new ZrUndoDelete<Thing, ZrObjectVector<Thing>>(&vector, &second));
        list.endGroup();
        vector.moveToRemoved(&second);
        QCOMPARE(vector.items, QVector<Thing *>({&first, &third}));

        QStringList log;
        // Undoing the deletion puts it back at its place.
        runScript(list, "U", log);
        QCOMPARE(vector.items, QVector<Thing *>({&first, &second, &third}));
        QVERIFY(vector.removed.isEmpty());
        runScript(list, "U", log);
        // Undoing the creation moves the first thing to the removed list rather than destroying
        // it, so a redo can bring back the same object.
        QCOMPARE(vector.items, QVector<Thing *>({&second, &third}));
        QCOMPARE(vector.removed, QVector<Thing *>({&first}));
        runScript(list, "RR", log);
        // Redoing the creation appends at the end, giving second, third, first; redoing the
        // deletion then takes out the second. Undoing a deletion restores the position, redoing a
        // creation does not.
        QCOMPARE(vector.items, QVector<Thing *>({&third, &first}));
        QCOMPARE(vector.removed, QVector<Thing *>({&second}));
    }

    void createAndDeleteDescribeAndNulls()
    {
        Thing thing;
        ZrObjectVector<Thing> vector;
        vector.append(&thing);

        ZrUndoCreate<Thing, ZrObjectVector<Thing>> create(&vector, &thing);
        ZrUndoDelete<Thing, ZrObjectVector<Thing>> remove(&vector, &thing);
        QString text;
        create.describe(text);
        remove.describe(text);
        // The text holds just the create record's line, since the delete record's describe adds
        // nothing.
        QCOMPARE(text, QString("UndoCreate %1 \r\n").arg(reinterpret_cast<quintptr>(&thing)));

        ZrUndoCreate<Thing, ZrObjectVector<Thing>> noList(nullptr, &thing);
        ZrUndoDelete<Thing, ZrObjectVector<Thing>> noItem(&vector, nullptr);
        noList.undo();
        noItem.redo();
        noList.redo();
        noItem.undo();
        // With either pointer missing, both directions leave the vector as it was.
        QCOMPARE(vector.items, QVector<Thing *>({&thing}));
        QVERIFY(vector.removed.isEmpty());
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file, so its
// generated code has to be compiled here.
ZR_TEST_MAIN(TestZrUndoList)
#include "tst_zrundolist.moc"
