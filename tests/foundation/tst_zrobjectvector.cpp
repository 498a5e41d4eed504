/*
 * Drives the vector with pointers to tagged items and reads its two public lists back as tags
 * after each change. One list is live and one is removed: moving takes a pointer from one to the
 * other, while removeItem and removeAt drop it from the live list without a trace. The four
 * fixture items are shared by the tests and stay unchanged, and every test builds its own vector.
 * A separate death count shows that ownership stays outside.
 */
#include "ZrObjectVector.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <memory>

namespace {
/// Counts its destructions so that tests can show the vector deletes nothing.
struct Item
{
    explicit Item(int tag, int *deaths = nullptr) : tag(tag), deaths(deaths) { }
    ~Item()
    {
        if (deaths)
            ++*deaths;
    }
    int tag;
    int *deaths;
};

// Tags compare by value and print readably when a check fails, which pointers do not. A null entry
// becomes -1, a tag that no fixture item uses.
QVector<int> tags(const QVector<Item *> &list)
{
    QVector<int> out;
    for (const Item *item : list)
        out.append(item ? item->tag : -1);
    return out;
}
} // namespace

/// The object vector: live and removed lists, moves between them, removals.
class TestZrObjectVector : public QObject
{
    Q_OBJECT

    Item a {1}, b {2}, c {3}, d {4};

private slots:
    void appendPrependSetAndIndex()
    {
        ZrObjectVector<Item> list;
        QCOMPARE(list.append(&a), 0);
        QCOMPARE(list.append(&b), 1);
        // prepend reports the last index, as append does.
        QCOMPARE(list.prepend(&c), 2);
        QCOMPARE(tags(list.items), QVector<int>({3, 1, 2}));
        QCOMPARE(list.at(1), &a);
        QCOMPARE(list.indexOf(&b), 2);
        QCOMPARE(list.indexOf(&d), -1);

        list.set(0, &d);
        list.set(3, &a); // equal to the count: ignored
        list.set(-1, &a);
        QCOMPARE(tags(list.items), QVector<int>({4, 1, 2}));
    }

    void moveToRemovedAndRestore()
    {
        ZrObjectVector<Item> list;
        list.append(&a);
        list.append(&b);
        list.append(&c);

        list.moveToRemoved(&b);
        QCOMPARE(tags(list.items), QVector<int>({1, 3}));
        QCOMPARE(tags(list.removed), QVector<int>({2}));

        // Not live: both lists stay as they were.
        list.moveToRemoved(&d);
        list.moveToRemoved(&b);
        QCOMPARE(tags(list.items), QVector<int>({1, 3}));
        QCOMPARE(tags(list.removed), QVector<int>({2}));

        // Not removed: nothing changes.
        list.restoreRemoved(&a);
        QCOMPARE(tags(list.items), QVector<int>({1, 3}));

        // Undeleting the middle item puts it on top of the painting order.
        list.restoreRemoved(&b);
        QCOMPARE(tags(list.items), QVector<int>({1, 3, 2}));
        QVERIFY(list.removed.isEmpty());
    }

    void duplicatesMoveTheOccurrenceNearestTheEnd()
    {
        ZrObjectVector<Item> list;
        list.append(&a);
        list.append(&b);
        list.append(&a);
        list.append(&c);
        // From 1, 2, 1, 3 the entry at index 2 goes, leaving 1, 2, 3. Taking the first one would
        // leave 2, 1, 3.
        list.moveToRemoved(&a);
        QCOMPARE(tags(list.items), QVector<int>({1, 2, 3}));
        list.moveToRemoved(&b);
        list.moveToRemoved(&a);
        QCOMPARE(tags(list.removed), QVector<int>({1, 2, 1}));
        // The live list holds only 3 here and the removed list 1, 2, 1. The last 1 leaves and is
        // appended after the 3.
        list.restoreRemoved(&a);
        QCOMPARE(tags(list.removed), QVector<int>({1, 2}));
        QCOMPARE(tags(list.items), QVector<int>({3, 1}));
    }

    void removalsKeepNothing()
    {
        ZrObjectVector<Item> list;
        list.append(&a);
        list.append(&b);
        list.append(&a);
        list.append(&c);
        list.removeItem(&a); // first occurrence
        QCOMPARE(tags(list.items), QVector<int>({2, 1, 3}));
        // None of these calls has a target: no entry is null, and 3 equals the count, one past the
        // last index.
        list.removeItem(nullptr);
        list.removeAt(-1);
        list.removeAt(3);
        QCOMPARE(list.items.size(), 3);
        list.removeAt(1);
        QCOMPARE(tags(list.items), QVector<int>({2, 3}));
        QVERIFY(list.removed.isEmpty());
    }

    void releasesPointersWithoutDeleting()
    {
        // Declared before owner, so it outlives the items, whose destructors write to it.
        int deaths = 0;
        std::vector<std::unique_ptr<Item>> owner;
        for (int tag = 0; tag < 3; ++tag)
            owner.push_back(std::make_unique<Item>(tag, &deaths));
        {
            ZrObjectVector<Item> list;
            for (const auto &item : owner)
                list.append(item.get());
            list.moveToRemoved(owner[1].get());
            list.set(0, nullptr);
            list.clear();
            QVERIFY(list.items.isEmpty());
            QVERIFY(list.removed.isEmpty());
            // Leaves a pointer in the removed list, so the vector's own destruction is checked as
            // well as clear().
            list.append(owner[2].get());
            list.moveToRemoved(owner[2].get());
        }
        QCOMPARE(deaths, 0);
        // Proves that the counter works; otherwise the 0 above could mean that deaths were not
        // counted at all.
        owner.clear();
        QCOMPARE(deaths, 3);
    }
};

ZR_TEST_MAIN(TestZrObjectVector)
#include "tst_zrobjectvector.moc"
