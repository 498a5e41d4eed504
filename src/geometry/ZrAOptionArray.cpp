/*
 * Holds the global table of snap kinds, giving each its translated name, its weight and the shape
 * count up to which it is offered. The table has no rows until `fill` runs, and the names are
 * translated at that moment, so a translator has to be installed before the call.
 */
#include "ZrAOptionArray.h"

#include "ZrGlobals.h"

ZrAOptionArray gSnapKinds;

qint32 ZrAOption::effectiveLimit() const
{
    // From level 3 on, the limits in the table no longer matter: a kind limited to 20 shapes gets
    // 1000000 like the rest.
    return gadLevel >= 3 ? 1000000 : limit;
}

ZrAOptionArray::ZrAOptionArray() : QObject(nullptr)
{ }

void ZrAOptionArray::fill()
{
    struct Row
    {
        int index;
        const char *name;
        qint32 weight;
        qint32 limit;
    };
    // The indices have to agree with `GADSnapRows::Row`, since candidates use those values to look
    // up rows. `QT_TR_NOOP` only marks the text for translation; the text is also the lookup key,
    // so the trailing space in row 13 counts.
    static const Row rows[] = {
        {1, QT_TR_NOOP("Grid Point"), 100, 1000000},
        {2, QT_TR_NOOP("End of line"), 300, 1000000},
        {3, QT_TR_NOOP("Mid point"), 295, 1000000},
        {4, QT_TR_NOOP("Quarter"), 230, 100},
        {5, QT_TR_NOOP("Third"), 230, 100},
        {6, QT_TR_NOOP("Parallel to line"), 130, 40},
        {7, QT_TR_NOOP("Perpendicular to line"), 170, 40},
        {8, QT_TR_NOOP("Point on figure"), 40, 1000000},
        {9, QT_TR_NOOP("Intersection"), 300, 60},
        {10, QT_TR_NOOP("Angle Bisector"), 130, 20},
        {11, QT_TR_NOOP("Grid point on figure"), 260, 1000000},
        {12, QT_TR_NOOP("Intersection of figure and"), 285, 30},
        {13, QT_TR_NOOP("Grid point on "), 260, 30},
        {14, nullptr, 250, 30},
        {15, QT_TR_NOOP("Centre"), 370, 1000000},
        {16, QT_TR_NOOP("Tangent"), 290, 40},
        {17, QT_TR_NOOP("Line through centre"), 210, 40},
        {18, QT_TR_NOOP("Tangent to both circles"), 310, 40},
        {19, QT_TR_NOOP("Vertex"), 302, 1000000},
        {20, QT_TR_NOOP("Mid point"), 295, 1000000},
        {21, QT_TR_NOOP("Vertex"), 302, 1000000},
        {22, QT_TR_NOOP("Mid point"), 295, 1000000},
        {23, QT_TR_NOOP("Point"), 370, 1000000},
        {24, QT_TR_NOOP("Centre"), 370, 1000000},
        {25, QT_TR_NOOP("End of axis"), 310, 1000000},
        {26, QT_TR_NOOP("Focus"), 310, 1000000},
        {27, QT_TR_NOOP("Centre of curvature"), 370, 1000000},
        {28, QT_TR_NOOP("End of arc"), 300, 1000000},
        {29, QT_TR_NOOP("Mid point of arc"), 300, 1000000},
        {30, QT_TR_NOOP("Mid point of chord"), 300, 1000000},
        {31, QT_TR_NOOP("Angle mark"), 370, 1000000},
        {32, QT_TR_NOOP("Angle"), 300, 1000000},
        {33, QT_TR_NOOP("Point on graph paper / dot paper"), 370, 1000000},
        {35, QT_TR_NOOP("Centroid"), 300, 1000000},
        {36, QT_TR_NOOP("Circumcentre"), 300, 1000000},
        {37, QT_TR_NOOP("Incentre"), 300, 1000000},
        {38, QT_TR_NOOP("Orthocentre"), 300, 1000000},
    };
    // Has to come before the indexed writes below, and kindCount must exceed the highest index,
    // 38.
    options.resize(kindCount);
    // Rows 0 and 34 keep the new-row values.
    options[0] = ZrAOption();
    // Reset explicitly because resizing keeps existing rows when `fill` runs again.
    options[34] = ZrAOption();
    for (const Row &row : rows) {
        // Rows are placed by their own index, not by their position in the list, which is why the
        // list can skip 34.
        ZrAOption &option = options[row.index];
        // Row 14's name is the empty string itself, not a translation.
        option.name = row.name ? tr(row.name) : QString();
        option.weight = row.weight;
        option.limit = row.limit;
    }
}
