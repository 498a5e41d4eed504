// The graph's integrals, marked points and tables: adding and hitting them.
#include "ZrGraphWidget.h"

namespace {
ZrMouseRec pointerAt(const ZrPlane5 &plane, QPoint position)
{
    ZrMouseRec pointer;
    pointer.pos = position;
    pointer.value = plane.pixelToValue(QPointF(position), false);
    return pointer;
}
} // namespace

// Returns -1 and leaves overlaysChanged alone for null or for a functionIndex outside functions.
// An accepted overlay raises the flag, which is what gets the next runRecalculation past its early
// return.
int ZrGraphWidget::addIntegral(ZrIntegralFunction *integral)
{
    if (!integral || integral->functionIndex < 0
        || size_t(integral->functionIndex) >= functions.size())
        return -1;
    overlaysChanged = true;
    return integrals.append(integral);
}

int ZrGraphWidget::addMarkedPoint(ZrMarkedPoint *point)
{
    if (!point)
        return -1;
    overlaysChanged = true;
    return markedPoints.append(point);
}

int ZrGraphWidget::addTableOfValues(ZrTableOfValues *table)
{
    if (!table)
        return -1;
    overlaysChanged = true;
    return tables.append(table);
}

int ZrGraphWidget::hitTestTables(QPoint position)
{
    ZrMouseRec pointer = pointerAt(plane, position);
    selectedTable = tables.hitTestAll(&pointer, &plane);
    return selectedTable;
}

// The result replaces the stored selection on every call, so a hit test also changes the state
// that selectedIntegral keeps between calls.
int ZrGraphWidget::hitTestIntegrals(QPoint position)
{
    ZrMouseRec pointer = pointerAt(plane, position);
    selectedIntegral = integrals.hitTestAll(&pointer, &plane);
    return selectedIntegral;
}

int ZrGraphWidget::hitTestMarkedPoints(QPoint position)
{
    ZrMouseRec pointer = pointerAt(plane, position);
    selectedMarkedPoint = markedPoints.hitTestAll(&pointer, &plane);
    return selectedMarkedPoint;
}

// Overlays point straight at elements of functions, so those pointers go stale once the elements
// move. The stored indexes are the lasting link, and each pointer is found again from its index.
// The removed lists are walked too, so that items held there do not keep an old address.
void ZrGraphWidget::rebindOverlayFunctions()
{
    // With three functions, index 2 gives the address of the last one, while 3 or -1 gives null.
    const auto own = [this](int index) {
        return index >= 0 && size_t(index) < functions.size() ? &functions[size_t(index)] : nullptr;
    };
    for (const QVector<ZrGraphOverlay *> *items : {&integrals.items, &integrals.removed}) {
        for (ZrGraphOverlay *item : *items) {
            auto *integral = static_cast<ZrIntegralFunction *>(item);
            // Only a pointer already set is looked up again; a null one stays null whatever its
            // index says.
            if (integral->firstFunction)
                integral->firstFunction = own(integral->functionIndex);
            if (integral->secondFunction)
                integral->secondFunction = own(integral->secondFunctionIndex);
        }
    }
    for (const QVector<ZrGraphOverlay *> *items : {&markedPoints.items, &markedPoints.removed}) {
        for (ZrGraphOverlay *item : *items) {
            auto *point = static_cast<ZrMarkedPoint *>(item);
            if (point->function)
                point->function = own(point->functionIndex);
        }
    }
}
