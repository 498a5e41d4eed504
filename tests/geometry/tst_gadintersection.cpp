/*
 * Checks that copying a GADIntersection duplicates the shape it owns while moving hands over the
 * same shape, and that ZrIntersectionList::append keeps to both rules. One record is filled,
 * copied and then moved into a list, after which the copy is appended as well.
 */
#include "GADCircle.h"
#include "GADIntersection.h"
#include "ZrIntersectionList.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

/// Intersection records and lists: one owner per shape.
class TestGADIntersection : public QObject
{
    Q_OBJECT

private slots:
    void newRecord()
    {
        const GADIntersection record;
        QVERIFY(!record.shape);
        // The id and both references start at -1, whereas constructionKind and part start at 0.
        QCOMPARE(record.figureId, -1);
        QCOMPARE(record.ref1, -1);
        QCOMPARE(record.ref2, -1);
        QCOMPARE(record.constructionKind, 0);
        QCOMPARE(record.part, 0);
        QVERIFY(record.enabled);
        QCOMPARE(record.attachment.kind, 0);
    }

    void copyClonesMovePasses()
    {
        GADIntersection record;
        record.shape = std::make_unique<GADCircle>(ZrVector(1, 2), 3);
        record.constructionKind = 16;
        record.attachment.selector = 1;
        record.label = "Tangent";
        const GADIntersection copy(record);
        QVERIFY(copy.shape && copy.shape.get() != record.shape.get());
        QCOMPARE(static_cast<GADCircle *>(copy.shape.get())->radius, 3.0);
        QCOMPARE(copy.constructionKind, 16);
        QCOMPARE(copy.attachment.selector, 1);
        QCOMPARE(copy.label, QString("Tangent"));

        // The address is taken before the move because record gives up its shape there. Finding it
        // again in the list shows that nothing was cloned.
        GADBase *owned = record.shape.get();
        ZrIntersectionList list;
        GADIntersection &stored = list.append(std::move(record));
        QCOMPARE(stored.shape.get(), owned);
        QCOMPARE(list.count, 1);
        list.append(copy);
        QCOMPARE(list.size(), 2);
        // count is kept beside size(), so append and clear must change both.
        QCOMPARE(list.count, 2);
        QVERIFY(list.at(1).shape.get() != copy.shape.get());
        list.clear();
        QCOMPARE(list.size(), 0);
        QCOMPARE(list.count, 0);
    }
};

ZR_TEST_MAIN(TestGADIntersection)
#include "tst_gadintersection.moc"
