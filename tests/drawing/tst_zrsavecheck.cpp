#include "ZrSaveCheck.h"

#include "ZrDrawCollection.h"
#include "ZrDrawWidget.h"
#include "ZrDrawingTestState.h"
#include "ZrGlobals.h"
#include "ZrReadingContext.h"
#include "ZrTestApp.h"
#include "ZrTestPageLine.h"

#include <QBuffer>
#include <QTest>

#include <cmath>

namespace {
/// A document that deletes its pages, as the main window does.
class Document : public ZrDrawCollection
{
public:
    ~Document() override { qDeleteAll(graphics()); }
    ZrDrawWidget *addPage(int lines)
    {
        auto *page = new ZrDrawWidget(this);
        addGraphic(page);
        for (int i = 0; i < lines; ++i)
            page->figures.append(
                ZrTestPageLine::from(ZrVector(10 * i, 20), ZrVector(10 * i + 5, 40)));
        return page;
    }
};

/// Writes the document with the check; whether the check takes it back.
bool savedAndChecked(
    ZrSaveCheck &check, ZrDrawCollection &document, ZrSaveCheck::Refusal *refusal = nullptr)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    // Blocks lie where they are in a file: after some header.
    stream << QStringLiteral("header");
    ZrDrawCollection::write(stream, &document, &check);
    return check.readsBack(bytes, 5, 9, refusal);
}
} // namespace

class TestZrSaveCheck : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        registerTestFigures();
    }
    void cleanup() { ZrDrawingTestState::reset(); }

    /// Each block of distinct bytes (grid, figure, page tail) is read back
    /// once; a
    /// save of the same blocks reads nothing again, and an edit reads back
    /// only the block it changed.
    void readsBackOnlyWhatChanged()
    {
        Document document;
        ZrDrawWidget *first = document.addPage(3);
        document.addPage(1);
        ZrSaveCheck check;
        QVERIFY(savedAndChecked(check, document));
        // The two pages' grids and tails are the same bytes: read once.
        QCOMPARE(check.blocksRead(), 2 + 4);
        QVERIFY(savedAndChecked(check, document));
        QCOMPARE(check.blocksRead(), 6);
        first->figures.items.at(1)->points.offsetAll(3, 0);
        QVERIFY(savedAndChecked(check, document));
        QCOMPARE(check.blocksRead(), 7);
        // Moved back: the bytes passed before.
        first->figures.items.at(1)->points.offsetAll(-3, 0);
        QVERIFY(savedAndChecked(check, document));
        QCOMPARE(check.blocksRead(), 7);
    }

    /// A block the reader refuses names its page, its figure and the cause;
    /// the same bytes are refused again at the next save.
    void aRefusedFigureIsNamed_data()
    {
        QTest::addColumn<double>("x");
        QTest::newRow("past the bound") << 3.0e7 * 1.01;
        QTest::newRow("not a number") << std::nan("");
        QTest::newRow("infinite") << -HUGE_VAL;
    }
    void aRefusedFigureIsNamed()
    {
        QFETCH(double, x);
        Document document;
        document.addPage(2);
        ZrDrawWidget *second = document.addPage(3);
        ZrFigure *spoilt = second->figures.items.at(2);
        spoilt->points.editPoint(0)->position = ZrVector(x, 0);
        ZrSaveCheck check;
        for (int save = 0; save < 2; ++save) {
            ZrSaveCheck::Refusal refusal;
            QVERIFY(!savedAndChecked(check, document, &refusal));
            QCOMPARE(refusal.page, 1);
            QCOMPARE(refusal.figure, 2);
            QCOMPARE(refusal.pageRead, second);
            QCOMPARE(refusal.figureRead, spoilt);
            QCOMPARE(int(refusal.cause), int(ZrReadingContext::Refusal::Coordinate));
        }
        spoilt->points.editPoint(0)->position = ZrVector(1, 0);
        QVERIFY(savedAndChecked(check, document));
    }

    /// A reading context puts its format in force for the read alone and
    /// keeps the first cause of refusal; an inner one's state and cause end
    /// with it.
    void aReadingContextEndsWithTheRead()
    {
        documentFormatVersion = zrFormatV5;
        currentFormatReading = true;
        gFileMajorVersion = 0;
        gFileMinorVersion = 0;
        ZrReadingContext::refuse(ZrReadingContext::Refusal::Count);
        QVERIFY(!ZrReadingContext::current());
        {
            ZrReadingContext outer(zrFormatV5, 5, 9);
            QCOMPARE(ZrReadingContext::current(), &outer);
            QCOMPARE(gFileMajorVersion, 5);
            QCOMPARE(gFileMinorVersion, 9);
            {
                ZrReadingContext inner(zrFormatV4);
                QCOMPARE(documentFormatVersion, zrFormatV4);
                QVERIFY(!currentFormatReading);
                ZrReadingContext::refuse(ZrReadingContext::Refusal::Picture);
                QCOMPARE(int(inner.refusal()), int(ZrReadingContext::Refusal::Picture));
            }
            QCOMPARE(documentFormatVersion, zrFormatV5);
            QVERIFY(currentFormatReading);
            QCOMPARE(gFileMajorVersion, 5);
            QCOMPARE(int(outer.refusal()), int(ZrReadingContext::Refusal::None));
            ZrReadingContext::refuse(ZrReadingContext::Refusal::Coordinate);
            ZrReadingContext::refuse(ZrReadingContext::Refusal::Damaged);
            QCOMPARE(int(outer.refusal()), int(ZrReadingContext::Refusal::Coordinate));
        }
        QVERIFY(!ZrReadingContext::current());
        QCOMPARE(gFileMajorVersion, 0);
        QCOMPARE(gFileMinorVersion, 0);
        QCOMPARE(documentFormatVersion, zrFormatV5);
    }
};

ZR_TEST_MAIN(TestZrSaveCheck)
#include "tst_zrsavecheck.moc"
