/*
 * Checks a film strip through its public parts: the two buttons, the thumbnail view and the two
 * signals. Every test builds its own strip on the stack and, where it needs pages, fills it from
 * page(), which keeps ownership in the shared vector. Qt Test runs init() before and cleanup()
 * after each test function, so the strip is gone before its pages are freed.
 */
#include "ZrFilmStrip.h"

#include "ZrGraphicThumbnails.h"
#include "ZrTestDrawWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

/// The film strip: its form, adding and selecting pages, and the signals
/// it passes on from its thumbnail view.
class TestZrFilmStrip : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        pages.clear();
        ZrDrawingTestState::reset();
    }

    void form()
    {
        ZrFilmStrip strip;
        QCOMPARE(strip.objectName(), QStringLiteral("ZrFilmStrip"));
        QCOMPARE(strip.minimumSize(), QSize(200, 16));
        QCOMPARE(strip.contextMenuPolicy(), Qt::NoContextMenu);
        QCOMPARE(strip.horizontalLayout->spacing(), 3);
        QCOMPARE(strip.horizontalLayout->contentsMargins(), QMargins(1, 1, 1, 1));
        // indexOf() gives -1 for a widget outside the layout, so these three also prove
        // membership, not just the order from left to right.
        QCOMPARE(strip.horizontalLayout->indexOf(strip.left), 0);
        QCOMPARE(strip.horizontalLayout->indexOf(strip.thumbs), 1);
        QCOMPARE(strip.horizontalLayout->indexOf(strip.right), 2);
        QCOMPARE(strip.thumbs->objectName(), QStringLiteral("thumbs"));
        for (QPushButton *button : {strip.left, strip.right}) {
            QVERIFY(button->isFlat());
            QVERIFY(button->text().isEmpty());
            QVERIFY(!button->icon().isNull());
            QCOMPARE(button->iconSize(), QSize(25, 25));
            QCOMPARE(button->maximumWidth(), 30);
            QCOMPARE(button->palette().color(QPalette::Base), QColor("white"));
        }
        // With the maximum of 30 above, the left button is fixed in width, while the right one may
        // shrink to 20.
        QCOMPARE(strip.left->minimumWidth(), 30);
        QCOMPARE(strip.right->minimumWidth(), 20);
    }

    void addingScrollsToTheStartAndSelectsTheLastPage()
    {
        ZrFilmStrip strip;
        for (int i = 0; i < 3; ++i)
            strip.addGraphic(page());
        QCOMPARE(strip.thumbs->graphics().size(), 3);
        // Indexes count from 0, so 2 is the last of three pages; it is selected although the view
        // stands at the start.
        QCOMPARE(strip.thumbs->selected(), 2);
        QCOMPARE(strip.thumbs->offset(), 0.0);
    }

    void selectingScrollsThePageToTheFront()
    {
        ZrFilmStrip strip;
        for (int i = 0; i < 4; ++i)
            strip.addGraphic(page());
        // The spy starts after the pages are added, so signals from adding are not counted.
        QSignalSpy spy(&strip, &ZrFilmStrip::selectionChanged);
        strip.selectGraphic(pages.at(2).get());
        QCOMPARE(strip.thumbs->selected(), 2);
        QCOMPARE(strip.thumbs->offset(), 224.0);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<ZrGraphicBase *>(), pages.at(2).get());

        // A page the strip does not list keeps the selection, but the strip
        // scrolls to it.
        strip.thumbs->setOffset(0.0);
        strip.selectGraphic(page());
        QCOMPARE(strip.thumbs->selected(), 2);
        QCOMPARE(strip.thumbs->offset(), 224.0);

        strip.clear();
        // An offset other than 0 lets the check below tell "not scrolled" from "scrolled to the
        // start".
        strip.thumbs->setOffset(10.0);
        strip.selectGraphic(nullptr);
        QCOMPARE(strip.thumbs->offset(), 10.0);
        // One signal came from the first selection; the unlisted page, clear() and the null
        // selection together add just one more.
        QCOMPARE(spy.count(), 2);
        QVERIFY(strip.thumbs->graphics().isEmpty());
    }

    void passesOnTheViewsSignals()
    {
        ZrFilmStrip strip;
        strip.addGraphic(page());
        QSignalSpy changed(&strip, &ZrFilmStrip::selectionChanged);
        QSignalSpy edited(&strip, &ZrFilmStrip::selectionEdited);
        emit strip.thumbs->selectionChanged(pages.at(0).get());
        emit strip.thumbs->editSelection(pages.at(0).get());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.at(0).at(0).value<ZrGraphicBase *>(), pages.at(0).get());
    }

    void buttonsStepThroughThePages()
    {
        ZrFilmStrip strip;
        for (int i = 0; i < 3; ++i)
            strip.addGraphic(page());
        // Adding left the last page selected; going back to the first gives the right button room
        // to step.
        strip.selectGraphic(pages.at(0).get());
        QSignalSpy changed(&strip, &ZrFilmStrip::selectionChanged);
        emit strip.right->pressed();
        QCOMPARE(strip.thumbs->selected(), 1);
        emit strip.right->pressed();
        emit strip.right->pressed();
        QCOMPARE(strip.thumbs->selected(), 2);
        emit strip.left->pressed();
        QCOMPARE(strip.thumbs->selected(), 1);
        // Selection runs 0, 1, 2, 2, 1: four presses give four signals, even though the third
        // press, at the last page, moves nothing.
        QCOMPARE(changed.count(), 4);
    }

private:
    // The pointer is borrowed and holds until cleanup(). A growing vector moves only the
    // unique_ptrs, so drawings already handed to a strip keep their addresses.
    ZrGraphicBase *page()
    {
        pages.push_back(std::make_unique<ZrDrawWidget>());
        return pages.back().get();
    }
    std::vector<std::unique_ptr<ZrDrawWidget>> pages;
};

// The moc output is included below because the Q_OBJECT class is defined in this source file, not
// in a header.
ZR_TEST_MAIN(TestZrFilmStrip)
#include "tst_zrfilmstrip.moc"
