/*
 * Carries out the drawing commands of the menus and toolbars and sets the buttons to match the
 * result. Page commands go to the current page and do nothing there without one, while modes such
 * as auto points and the whiteboard are kept outside the page. Style choices are stored in globals
 * first, and then the document is told to apply them. enableButtons() derives the check marks and
 * enabled states from the page and those modes, so commands change the state and call it instead
 * of setting buttons themselves.
 */
#include "ZrDraw5.h"

#include "ZrColorButton.h"
#include "ZrDrawCollection.h"
#include "ZrDrawWidget.h"
#include "ZrGlobals.h"
#include "ZrGridPreferenceDlg.h"
#include "ZrInteraction.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrPen.h"
#include "ZrPenWidthText.h"
#include "ZrShadeStyleCombo.h"
#include "ZrZoomCombo.h"

#include <QAction>
#include <QSignalBlocker>
#include <QSlider>

namespace {
// The values are what gadLevel holds, and enableButtons() compares them with it to mark one of the
// four actions.
enum GadLevel { GadNone = 0, GadGrid = 1, GadAware = 2, GadUnlimited = 3 };
} // namespace

ZrDrawWidget *ZrDraw5::currentDrawPage() const
{
    ZrDrawCollection *document = drawCollection();
    // Null without a drawing document, and also when the document reports no current page; callers
    // have to test for it.
    return document ? document->currentPage() : nullptr;
}

// The operation is a pointer to a page method without arguments, which lets the layout, group and
// reflect commands share this sequence. The buttons are refreshed last, so they show the selection
// as the command left it, and they are refreshed even when there was no page.
void ZrDraw5::onCurrentPage(void (ZrDrawWidget::*operation)(), bool thenEnable)
{
    suspendFocusIn();
    if (ZrDrawWidget *page = currentDrawPage())
        (page->*operation)();
    if (thenEnable)
        enableButtons();
}

void ZrDraw5::removeLinks()
{
    onCurrentPage(&ZrDrawWidget::clearSelectedAttachments, false);
}

void ZrDraw5::lockFigures(bool on)
{
    suspendFocusIn();
    // Locks and the grid are stored with the page but kept out of its undo
    // list: their commands mark the page modified themselves.
    if (ZrDrawWidget *page = currentDrawPage()) {
        page->setSelectionLocked(on);
        page->setModified(true);
    }
}

void ZrDraw5::showGrid(bool)
{
    suspendFocusIn();
    if (ZrDrawWidget *page = currentDrawPage()) {
        // Flips the page's own flag and ignores the action's check state, so the page decides
        // whether the grid shows.
        page->grid.visible = !page->grid.visible;
        page->grid.spareFlag = true;
        // The grid is marked dirty before updateAll() so that the repaint finds the mark already
        // set.
        page->grid.dirty = true;
        page->setModified(true);
        page->updateAll();
    }
}

void ZrDraw5::isometricGrid(bool on)
{
    suspendFocusIn();
    if (ZrDrawWidget *page = currentDrawPage()) {
        page->grid.spareFlag = true;
        page->setIsometricGrid(on);
        page->setModified(true);
    }
    // Runs without a page too: the click has already checked the action, and this clears the mark
    // again because there is no isometric grid to show.
    enableButtons();
}

void ZrDraw5::setAutoPoints(bool on)
{
    suspendFocusIn();
    // A global and not part of the page, so no page is marked as modified.
    gAutoPointMark = on;
    enableButtons();
}

// The four slots ignore their check state because a level is chosen, not switched on and off. With
// level 1 set, clicking Use Grid again makes Qt uncheck the action; the level is set to 1 once
// more and enableButtons() restores the mark.
void ZrDraw5::setGadLevel(int level)
{
    suspendFocusIn();
    gadLevel = level;
    enableButtons();
}

void ZrDraw5::setGAD0(bool)
{
    setGadLevel(GadNone);
}

void ZrDraw5::setGAD1(bool)
{
    setGadLevel(GadGrid);
}

void ZrDraw5::setGAD2(bool)
{
    setGadLevel(GadAware);
}

void ZrDraw5::setGAD3(bool)
{
    setGadLevel(GadUnlimited);
}

void ZrDraw5::layoutBack()
{
    onCurrentPage(&ZrDrawWidget::layoutBack);
}

void ZrDraw5::layoutBackward()
{
    onCurrentPage(&ZrDrawWidget::layoutBackward);
}

void ZrDraw5::layoutFront()
{
    onCurrentPage(&ZrDrawWidget::layoutFront);
}

void ZrDraw5::layoutForward()
{
    onCurrentPage(&ZrDrawWidget::layoutForward);
}

void ZrDraw5::formatPainter()
{
    onCurrentPage(&ZrDrawWidget::toggleFormatPainter);
}

void ZrDraw5::group()
{
    onCurrentPage(&ZrDrawWidget::group);
}

void ZrDraw5::unGroup()
{
    onCurrentPage(&ZrDrawWidget::unGroup);
}

void ZrDraw5::reflectVertical()
{
    onCurrentPage(&ZrDrawWidget::reflectVertical);
}

void ZrDraw5::reflectHorizontal()
{
    onCurrentPage(&ZrDrawWidget::reflectHorizontal);
}

void ZrDraw5::reflectObliqueUp()
{
    onCurrentPage(&ZrDrawWidget::reflectObliqueUp);
}

void ZrDraw5::reflectObliqueDown()
{
    onCurrentPage(&ZrDrawWidget::reflectObliqueDown);
}

void ZrDraw5::interactiveWhiteboard()
{
    suspendFocusIn();
    // Flips the mode itself, and enableButtons() then sets the action's mark from it, so the two
    // cannot drift apart.
    gWhiteboardMode = !gWhiteboardMode;
    enableButtons();
}

void ZrDraw5::saveToGallery()
{
    if (ZrDrawWidget *page = currentDrawPage())
        page->saveToGallery();
}

void ZrDraw5::gridPreferences()
{
    ZrDrawWidget *page = currentDrawPage();
    if (!page)
        return;
    // The dialog receives a pointer to the page's own grid, so the page must outlive the dialog.
    // The page is marked modified and repainted only after OK.
    ZrGridPreferenceDlg dialog(&page->grid, this);
    if (ZrInteraction::instance().runDialog(&dialog) == QDialog::Accepted) {
        page->grid.dirty = true;
        page->setModified(true);
        page->updateAll();
        update();
    }
}

void ZrDraw5::enableButtons()
{
    // createDrawingActions() makes all these actions in one pass, so this first one being null
    // means that none exists yet.
    if (!removeLinksAction)
        return;
    ZrDrawWidget *page = currentDrawPage();
    // Without a page the count is 0 and any is false. The tests of the form "any && page->..."
    // rely on this: they never reach a null page.
    const int n = page ? page->selectionCount() : 0;
    const bool any = n >= 1;
    removeLinksAction->setEnabled(any && page->selectionHasAttachments());
    lockFiguresAction->setEnabled(any);
    lockFiguresAction->setChecked(any && page->isAnySelectedLocked());
    showGridAction->setChecked(page && page->grid.visible);
    isometricGridAction->setChecked(page && page->grid.type == ZrGrid::Isometric);
    autoPointsAction->setChecked(gAutoPointMark);
    gad0Action->setChecked(gadLevel == GadNone);
    gad1Action->setChecked(gadLevel == GadGrid);
    gad2Action->setChecked(gadLevel == GadAware);
    gad3Action->setChecked(gadLevel == GadUnlimited);
    for (QAction *action : {sendToBackAction, sendBackwardAction, bringToFrontAction,
             bringForwardAction, reflectVerticalAction, reflectHorizontalAction,
             reflectYEqualsXAction, reflectYEqualsMinusXAction})
        action->setEnabled(any);
    // Format Painter and Ungroup need exactly one selected figure, Group at least two. With one
    // figure the first two are enabled and Group is not; with two it is the other way round.
    formatPainterAction->setEnabled(n == 1);
    formatPainterAction->setChecked(any && page->formatPainterOn);
    whiteboardAction->setChecked(gWhiteboardMode);
    groupAction->setEnabled(n >= 2);
    ungroupAction->setEnabled(n == 1);
}

void ZrDraw5::editCopy()
{
    suspendFocusIn();
    ZrMainWindow::editCopy();
    if (ZrDrawWidget *page = currentDrawPage())
        page->copy();
}

void ZrDraw5::editCut()
{
    suspendFocusIn();
    ZrMainWindow::editCopy();
    if (ZrDrawWidget *page = currentDrawPage())
        page->cut();
}

void ZrDraw5::editPaste()
{
    suspendFocusIn();
    // The keys after a paste act on the pasted figures: the page has them
    // before the paste selects the figures (a text box's toolbar shows then).
    focusPage();
    if (ZrDrawWidget *page = currentDrawPage())
        page->paste();
}

void ZrDraw5::lineStyleChanged()
{
    // The document's method takes no argument, so the choice has to be in the global before the
    // call. The other style slots keep this order.
    gCurrentLineStyle = lineStyleCombo->currentData().toInt();
    if (ZrDrawCollection *document = drawCollection())
        document->lineStyleChanged();
}

void ZrDraw5::lineThicknessChanged()
{
    const QString typed = lineWidthCombo->currentText();
    if (!typedPenWidthPt(typed)) {
        // The box gets the last accepted width back before the message opens. The message takes
        // the focus, and leaving the box applies its text, which must not be the refused one
        // again.
        lineWidthCombo->setEditText(gCurrentLineThickness);
        // Both values go into one arg() call, which replaces the markers in a single pass. A typed
        // text that itself contains "%2" is quoted as it is.
        ZrInteraction::warning(this, tr("Line Width"),
            tr("Type a line width from 0 to %2 points, such as 1.5 or 2pt: \"%1\" is not "
               "one.")
                .arg(typed, QString::number(ZrPen::maxWidthPt)));
        return;
    }
    gCurrentLineThickness = typed;
    if (ZrDrawCollection *document = drawCollection())
        document->lineThicknessChanged();
}

void ZrDraw5::lineColorChanged()
{
    gCurrentLineColor = lineColorButton->color;
    if (ZrDrawCollection *document = drawCollection())
        document->lineColorChanged();
}

void ZrDraw5::fillStyleChanged()
{
    gCurrentFillStyle = fillStyleCombo->currentData().toInt();
    if (ZrDrawCollection *document = drawCollection())
        document->fillStyleChanged();
}

void ZrDraw5::fillColorChanged()
{
    // The colour button's alpha is not the transparency: the slider's is.
    const int alpha = gCurrentFillColor.isValid() ? gCurrentFillColor.alpha() : 255;
    gCurrentFillColor = fillColorButton->color;
    gCurrentFillColor.setAlpha(alpha);
    if (ZrDrawCollection *document = drawCollection())
        document->fillColorChanged();
}

void ZrDraw5::fillTransparencyChanged()
{
    gCurrentFillColor.setAlpha(fillOpacitySlider->value());
    if (ZrDrawCollection *document = drawCollection())
        document->fillTransparencyChanged();
}

// Moves the picker one entry on, and its index signal makes zoomChanged() apply the factor. At the
// last entry nothing happens. From index -1, a zoom without a preset, it goes to the first entry,
// whereas decZoom() stays put there.
void ZrDraw5::incZoom()
{
    if (zoomCombo && zoomCombo->currentIndex() < zoomCombo->count() - 1)
        zoomCombo->setCurrentIndex(zoomCombo->currentIndex() + 1);
}

void ZrDraw5::decZoom()
{
    if (zoomCombo && zoomCombo->currentIndex() > 0)
        zoomCombo->setCurrentIndex(zoomCombo->currentIndex() - 1);
}

void ZrDraw5::updateZoomCombo()
{
    if (!zoomCombo)
        return;
    // Stays -1 when no entry matches, which clears the picker's selection. The comparison is fuzzy
    // because a computed zoom can differ from its preset in the last digits.
    int match = -1;
    for (int i = 0; i < zoomCombo->count(); ++i)
        if (qFuzzyCompare(zoomCombo->itemData(i).toDouble(), gCurrentZoom))
            match = i;
    {
        // Keeps zoomChanged() from running for a change that comes from the program. The block
        // ends before setZoom() below, which passes the factor on even when no entry matched.
        const QSignalBlocker block(zoomCombo);
        zoomCombo->setCurrentIndex(match);
    }
    if (gCurrentZoom > 0.0)
        collection->setZoom(gCurrentZoom);
}
