// The table of values: its entries, its layout in eight styles and the
// list's margins along the plane's edges.
#include "ZrTableOfValues.h"

#include "ZrEOptions.h"
#include "ZrEquationEngine.h"
#include "ZrFunction5.h"
#include "ZrGraphWidget.h"
#include "ZrImageUtilities.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
/// Tables closer than this to an edge of the plotting area make room there.
constexpr int edgeReach = 20;
/// Room left beside a table that made room.
constexpr int edgeGap = 10;
/// Layout sums stay within int: gutter and margins within the settings
/// reader's range, texts and anchors within these pixels.
constexpr int maxMargin = 100;
constexpr int maxTextExtent = 100000;
constexpr int maxAnchor = 10000000;

int marginOf(int value)
{
    return std::clamp(value, 0, maxMargin);
}

QString valueText(double v, int decimals)
{
    // No mark of the engine, nor an overflow, is a value.
    if (v == zrMissingValue || v == zrNotGivenValue || v == zrDivisorLimit || !std::isfinite(v))
        return QCoreApplication::translate("ZrTableOfValues", "Undefined");
    return formatPlainNumber(
        v, std::clamp(decimals, ZrTableOfValues::minDecimals, ZrTableOfValues::maxDecimals));
}

// A default QSize is -1 by -1; the layout counts it as 0 rather than letting it shrink a sum.
int widthOf(QSize s)
{
    return std::max(s.width(), 0);
}

int heightOf(QSize s)
{
    return std::max(s.height(), 0);
}
} // namespace

/// One equation engine per text: headings in slots 0 to 2, then three slots
/// a row. An unchanged text keeps its parsed tree between paints.
struct ZrTableOfValues::Texts
{
    Texts() : headingOptions(ProfileFunction), entryOptions(ProfileMinimal) { }

    void setUp(const ZrOptionTableOfValues &look)
    {
        headingOptions.Font = look.headingFont;
        if (look.headingColour.isValid())
            headingOptions.FontColor = look.headingColour;
        entryOptions.Font = look.font;
        if (look.fontColour.isValid())
            entryOptions.FontColor = look.fontColour;
    }

    static size_t headingSlot(int line) { return size_t(line); }
    static size_t entrySlot(int row, int line) { return 3 + 3 * size_t(row) + size_t(line); }

    /// Sets the slot's text and answers its size.
    QSize measure(size_t slot, const QString &text, bool heading)
    {
        // Growing to a slot also makes the engines before it, including the unused third ones of
        // two-value tables. The right and top anchors are set once here, and the x that paint
        // receives is a right edge because of them.
        while (engines.size() <= slot) {
            engines.push_back(std::make_unique<ZrEquationEngine>());
            engines.back()->hAnchor = AnchorRight;
            engines.back()->vAnchor = AnchorTop;
        }
        const ZrEOptions &o = heading ? headingOptions : entryOptions;
        ZrEquationEngine &engine = *engines[slot];
        engine.setText(text, o);
        const ZrEBox box = engine.sizeAnyDevice(painter, o);
        // The clamp bounds what one text adds to the layout, so the sums over rows and columns
        // start from values between 0 and maxTextExtent.
        return QSize(
            std::clamp(box.width, 0, maxTextExtent), std::clamp(box.height, 0, maxTextExtent));
    }

    /// The slot's text with its right edge at x and its top at y.
    void paint(size_t slot, int x, int y, bool heading)
    {
        // A slot that was never measured has no engine and paints nothing. The text painted is the
        // one last given to measure, so measuring has to come first.
        if (slot < engines.size())
            engines[slot]->paint(painter, x, y, heading ? headingOptions : entryOptions);
    }

    ZrEOptions headingOptions;
    ZrEOptions entryOptions;
    std::vector<std::unique_ptr<ZrEquationEngine>> engines;
    // Borrowed from the caller of draw for the length of that call, and null again afterwards.
    QPainter *painter = nullptr;
};

ZrTableOfValues::ZrTableOfValues() = default;

ZrTableOfValues::ZrTableOfValues(const ZrOptionTableOfValues &) : startText(), stepText()
{ }

ZrTableOfValues::~ZrTableOfValues() = default;

ZrTableOfValues &ZrTableOfValues::operator=(const ZrTableOfValues &other)
{
    return copyFrom(other);
}

// Copies the settings, the entries and the last painted rectangle. The text engines, offsets and
// extents stay this table's own, since draw works them out again from the copied values before it
// paints.
ZrTableOfValues &ZrTableOfValues::copyFrom(const ZrTableOfValues &other)
{
    if (&other == this)
        return *this;
    functionIndex = other.functionIndex;
    valid = other.valid;
    selected = other.selected;
    rect = other.rect;
    options = other.options;
    automatic = other.automatic;
    startText = other.startText;
    stepText = other.stepText;
    rowCount = other.rowCount;
    storedPoint = other.storedPoint;
    position = other.position;
    frameShare = other.frameShare;
    sharePosition = other.sharePosition;
    shareKnown = other.shareKnown;
    entries1 = other.entries1;
    entries2 = other.entries2;
    entries3 = other.entries3;
    heading1 = other.heading1;
    heading2 = other.heading2;
    heading3 = other.heading3;
    return *this;
}

// Rebuilds headings and entries from the function. Without a graph, or with an index outside its
// functions, the present entries stay as they are; the table counts as valid afterwards either
// way, which is what lets draw paint it.
void ZrTableOfValues::recalculate(ZrGraphWidget *graph, ZrConstantSet *)
{
    valid = false;
    if (graph && functionIndex >= 0 && size_t(functionIndex) < graph->functions.size()) {
        ZrFunction5 &function = graph->functions[size_t(functionIndex)];
        entries1.clear();
        entries2.clear();
        entries3.clear();
        switch (function.components.kind()) {
        case KindExplicitY:
        case KindExplicitX:
            heading1 = options.headingX;
            heading2 = options.headingY;
            heading3.clear();
            break;
        case KindPolar:
        case KindPolarInverse:
            heading1 = options.headingR;
            heading2 = options.headingTheta;
            heading3.clear();
            break;
        case KindParametric:
            heading1 = options.headingT;
            heading2 = options.headingX;
            heading3 = options.headingY;
            break;
        default:
            break;
        }
        // An automatic table takes its start, step and row count from the function at each
        // recalculation, replacing what was held before. Otherwise the stored ones are used
        // unchanged.
        if (automatic) {
            startText = function.defaultStartText();
            stepText = function.defaultStepText();
            rowCount = function.defaultRowCount();
        }
        fillEntries(function);
    }
    valid = true;
}

// Appends one entry per row to the lists, which recalculate has emptied just before; called
// without that, it would add rows to the old ones. The running input is kept as text, and both the
// shown input and the number passed to the function come from that same text.
void ZrTableOfValues::fillEntries(ZrFunction5 &function)
{
    const int kind = function.components.kind();
    // The test relies on the order of the kind constants. A kind outside the range gets no rows,
    // and draw then leaves an empty rectangle.
    if (kind < KindExplicitY || kind > KindParametric)
        return;
    // A row count of zero or less makes no rows, as the loop never starts.
    const int rows = std::min(rowCount, maxEntries);
    const int decimals = options.decimalPlaces;
    QString current = startText;
    for (int row = 0; row < rows; ++row) {
        const double t = numberFromText(&current);
        // A refused text has no values: every row shows "Undefined".
        const ZrVector p
            = function.valid ? function.pointAt(t) : ZrVector(zrMissingValue, zrMissingValue);
        const QString input = ZrNumberText {current}.displayText();
        switch (kind) {
        case KindExplicitY:
        case KindPolarInverse:
            entries1.append(input);
            entries2.append(valueText(p.y, decimals));
            break;
        // The function's result is in p.y for these kinds too, but it belongs under the first
        // heading (x or r), so the input goes to the second list. The kinds in the case above have
        // it the other way round.
        case KindExplicitX:
        case KindPolar:
            entries1.append(valueText(p.y, decimals));
            entries2.append(input);
            break;
        default:
            entries1.append(input);
            entries2.append(valueText(p.x, decimals));
            entries3.append(valueText(p.y, decimals));
            break;
        }
        // A start or step that is no number text ends the table here.
        if (row + 1 < rows && !addNumberTexts(current, stepText))
            break;
    }
}

// Works in two passes: the first measures headings and entries and fills the extents and offsets,
// the second places the texts from them. The frame has to be painted before its texts, so no text
// can be painted while sizes are still being gathered.
void ZrTableOfValues::draw(
    QPainter *painter, ZrPlane5 *, ZrConstantSet *, double drawScale, bool, bool faint)
{
    if (!valid || !painter)
        return;
    if (!texts)
        texts = std::make_unique<Texts>();
    texts->setUp(options);
    texts->painter = painter;
    extent1 = extent2 = extent3 = headingExtent = 0;
    drawPosition
        = QPoint(std::clamp(truncatedToInt(position.x() * drawScale), -maxAnchor, maxAnchor),
            std::clamp(truncatedToInt(position.y() * drawScale), -maxAnchor, maxAnchor));
    painter->save();
    painter->setFont(options.font);
    headingSize1 = texts->measure(Texts::headingSlot(0), heading1, true);
    headingSize2 = texts->measure(Texts::headingSlot(1), heading2, true);
    headingSize3 = texts->measure(Texts::headingSlot(2), heading3, true);
    const int n = int(entries1.size());
    const bool vertical = isVerticalStyle(options.style);
    // The offsets differ by orientation. Rows 12, 15 and 12 high give 0, 12, 27, 39, where
    // offsets[i] is the top of row i and offsets[n] the total. Columns of those widths give 12,
    // 27, 39, where offsets[i] is the right edge of column i and offsets[n - 1] the total. Margins
    // and gutters are added later.
    offsets.clear();
    if (vertical) {
        headingExtent
            = std::max({heightOf(headingSize1), heightOf(headingSize2), heightOf(headingSize3)});
        offsets.append(0);
    } else {
        headingExtent
            = std::max({widthOf(headingSize1), widthOf(headingSize2), widthOf(headingSize3)});
    }
    int sum = 0;
    for (int i = 0; i < n; ++i) {
        const QStringList *lines[3] = {&entries1, &entries2, &entries3};
        int *extents[3] = {&extent1, &extent2, &extent3};
        int across = 0;
        for (int line = 0; line < 3; ++line) {
            // The third list is empty for two-value tables, so a list may be shorter than the
            // first.
            if (i >= lines[line]->size())
                continue;
            const QSize s = texts->measure(Texts::entrySlot(i, line), lines[line]->at(i), false);
            if (vertical) {
                // The tallest text sets the row's height, while the widest text of each list sets
                // that column's width; the horizontal branch swaps the two.
                across = std::max(across, heightOf(s));
                *extents[line] = std::max(*extents[line], widthOf(s));
            } else {
                across = std::max(across, widthOf(s));
                *extents[line] = std::max(*extents[line], heightOf(s));
            }
        }
        if (vertical) {
            offsets.append(offsets.last() + across);
        } else {
            sum += across;
            offsets.append(sum);
        }
    }
    // Nothing painted leaves no rectangle to hit or to make room for.
    rect = QRect();
    // At least one entry is required because paintHorizontal reads offsets[n - 1]. A style of
    // neither orientation paints nothing and keeps the empty rectangle.
    if (n > 0 && (vertical || isHorizontalStyle(options.style))) {
        if (vertical)
            paintVertical(painter, *texts, faint);
        else
            paintHorizontal(painter, *texts, faint);
        // Remembered so that reserveMargins can turn the painted rectangle's size back into
        // unscaled units.
        scale = drawScale;
    }
    painter->restore();
    rect = rect.normalized();
    texts->painter = nullptr;
}

void ZrTableOfValues::paintFrame(QPainter *painter, QRect frame, bool faint)
{
    ZrPen copy = options.pen;
    if (faint) {
        copy.setWidthPt(0.01);
        copy.pen.setColor(QColor(QStringLiteral("snow")));
    }
    // The painted frame becomes the rectangle that hitTest, containsPoint and reserveMargins work
    // with until the next draw.
    rect = frame.normalized();
    painter->setPen(Qt::NoPen);
    painter->setBrush(options.backgroundBrush);
    painter->drawRect(frame);
    if (selected) {
        copy.setWidthPt(4.0);
        painter->setPen(copy.pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(frame);
    }
    // Left set on the painter for the caller, whose rules are drawn with this pen and whose grid
    // must not fill over the background. The painter's earlier state returns with the restore in
    // draw.
    painter->setPen(options.pen.pen);
    painter->setBrush(Qt::NoBrush);
}

namespace {
/// The outline and the four sides of the grid styles.
void paintGrid(QPainter *painter, QRect frame)
{
    const int l = frame.x();
    const int t = frame.y();
    // QRect::right() is x + width - 1, one pixel short of where drawRect strokes the right side,
    // so the edges are computed from the width and height.
    const int r = frame.x() + frame.width();
    const int b = frame.y() + frame.height();
    painter->drawRect(frame);
    painter->drawLine(l, t, r, t);
    painter->drawLine(r, t, r, b);
    painter->drawLine(r, b, l, b);
    painter->drawLine(l, b, l, t);
}
} // namespace

// The anchor px is the right end of the first column, not the frame's left edge. With a gutter of
// 4, side margins of 3 and columns 30 and 40 wide, the frame runs from px - 36 to px + 54, the
// column rule is at px + 4 and the second column's texts end at px + 51. A third column repeats
// gutter, rule, gutter and margins.
void ZrTableOfValues::paintVertical(QPainter *painter, Texts &t, bool faint)
{
    const int G = marginOf(options.gutter);
    const int T = marginOf(options.marginTop);
    const int B = marginOf(options.marginBottom);
    const int L = marginOf(options.marginLeft);
    const int R = marginOf(options.marginRight);
    const int n = int(entries1.size());
    const bool three = !entries3.isEmpty();
    const int w1 = widthOf(headingSize1);
    const int w2 = widthOf(headingSize2);
    const int w3 = widthOf(headingSize3);
    extent1 = std::max(extent1, w1);
    extent2 = std::max(extent2, w2);
    extent3 = std::max(extent3, w3);
    const int W1 = extent1;
    const int W2 = extent2;
    const int W3 = extent3;
    const int Hh = headingExtent;
    const int px = drawPosition.x();
    const int py = drawPosition.y();

    int width = W1 + W2 + 2 * (L + R + G);
    if (three)
        width += W3 + 2 * G + L + R;
    // The heading counts as one more row for the vertical margins, hence n + 1; offsets[n] is the
    // height of the entry rows together.
    const int height = (n + 1) * (T + B) + Hh + offsets[n];
    const QRect frame(px - W1 - R - L, py, width, height);
    paintFrame(painter, frame, faint);

    const int left = frame.x();
    const int right = frame.x() + width;
    const int style = options.style;
    const int underHeadings = py + T + Hh + B;
    painter->drawLine(left, underHeadings, right, underHeadings);
    // Styles build on one another: 0 has just the rule under the headings, 1 adds column rules, 2
    // row rules and 3 the outline.
    if (style >= 1) {
        painter->drawLine(px + G, py, px + G, py + height);
        if (three) {
            const int x = px + 3 * G + L + W2 + R;
            painter->drawLine(x, py, x, py + height);
        }
    }
    if (style >= 2) {
        // Stops before the last row, whose lower edge is the frame's own. With margins of 2 and a
        // first row 12 high, the first rule lies 16 below the heading rule and the next row's text
        // starts at 18.
        for (int i = 0; i + 1 < n; ++i) {
            const int y = underHeadings + (i + 1) * (T + B) + offsets[i + 1];
            painter->drawLine(left, y, right, y);
        }
    }
    if (style >= 3)
        paintGrid(painter, frame);
    // A faint table consists of frame and rules; its texts are measured for the layout but not
    // painted.
    if (faint)
        return;

    const int top = py + T;
    // Texts are anchored at their right edge, so centring a heading takes half the column's width
    // off and adds half its own: 20 wide over a column of 40, it ends 10 left of the entries'
    // right edge.
    t.paint(Texts::headingSlot(0), truncatedToInt(px - R - W1 / 2.0 + w1 / 2.0), top, true);
    t.paint(Texts::headingSlot(1), truncatedToInt(px + 2 * G + L + W2 / 2.0 + w2 / 2.0), top, true);
    if (three)
        t.paint(Texts::headingSlot(2),
            truncatedToInt(px + 4 * G + 2 * L + R + W2 + W3 / 2.0 + w3 / 2.0), top, true);
    for (int i = 0; i < n; ++i) {
        const int y = underHeadings + T + offsets[i] + i * (T + B);
        t.paint(Texts::entrySlot(i, 0), px - R, y, false);
        t.paint(Texts::entrySlot(i, 1), px + 2 * G + L + W2, y, false);
        if (three && i < entries3.size())
            t.paint(Texts::entrySlot(i, 2), px + 4 * G + 2 * L + R + W2 + W3, y, false);
    }
}

// Each list becomes a row here, with the headings at the left, and the anchor is the frame's top
// left corner. The caller must make sure that there is at least one entry.
void ZrTableOfValues::paintHorizontal(QPainter *painter, Texts &t, bool faint)
{
    const int G = marginOf(options.gutter);
    const int T = marginOf(options.marginTop);
    const int B = marginOf(options.marginBottom);
    const int L = marginOf(options.marginLeft);
    const int R = marginOf(options.marginRight);
    const int n = int(entries1.size());
    const bool three = !entries3.isEmpty();
    extent1 = std::max(extent1, heightOf(headingSize1));
    extent2 = std::max(extent2, heightOf(headingSize2));
    extent3 = std::max(extent3, heightOf(headingSize3));
    const int H1 = extent1;
    const int H2 = extent2;
    const int H3 = extent3;
    const int Wh = headingExtent;
    const int px = drawPosition.x();
    const int py = drawPosition.y();

    const int width = L + Wh + R + G + n * (L + 2 * G + R) + offsets[n - 1];
    int height = H1 + H2 + 2 * (T + B);
    if (three)
        height += H3 + T + B;
    const QRect frame(px, py, width, height);
    paintFrame(painter, frame, faint);

    const int bottom = py + height;
    const int right = px + width;
    const int style = options.style;
    // The right edge of column i's texts. With a gutter of 4, side margins of 3, headings 20 wide
    // and columns 10 and 12 wide, the edges are px + 47 and px + 73; adding margin and gutter puts
    // the rule between them at px + 54 and the frame's end at px + 80, which agrees with width.
    const auto columnRight
        = [&](int i) { return px + Wh + 2 * L + R + 2 * G + offsets[i] + i * (L + 2 * G + R); };
    const int separator = px + L + Wh + R + G;
    painter->drawLine(separator, bottom, separator, py);
    // The styles mirror the vertical ones four higher: 4 has just the separator, 5 adds rules
    // between the lists, 6 between the entries and 7 the outline.
    if (style >= 5) {
        const int y1 = py + T + H1 + B;
        painter->drawLine(px, y1, right, y1);
        if (three) {
            const int y2 = py + 2 * (T + B) + H1 + H2;
            painter->drawLine(px, y2, right, y2);
        }
    }
    if (style >= 6) {
        for (int i = 0; i + 1 < n; ++i) {
            const int x = columnRight(i) + R + G;
            painter->drawLine(x, bottom, x, py);
        }
    }
    if (style >= 7)
        paintGrid(painter, frame);
    if (faint)
        return;

    const int headingRight = px + L + Wh;
    // Each row starts its own top margin below the previous row's bottom margin, so row tops match
    // the rules drawn at y1 and y2 plus one top margin.
    const int top1 = py + T;
    const int top2 = py + 2 * T + B + H1;
    const int top3 = py + 3 * T + 2 * B + H1 + H2;
    t.paint(Texts::headingSlot(0), headingRight, top1, true);
    t.paint(Texts::headingSlot(1), headingRight, top2, true);
    if (three)
        t.paint(Texts::headingSlot(2), headingRight, top3, true);
    for (int i = 0; i < n; ++i) {
        const int x = columnRight(i);
        t.paint(Texts::entrySlot(i, 0), x, top1, false);
        t.paint(Texts::entrySlot(i, 1), x, top2, false);
        if (three && i < entries3.size())
            t.paint(Texts::entrySlot(i, 2), x, top3, false);
    }
}

bool ZrTableOfValues::hitTest(ZrMouseRec *pointer, ZrPlane5 *)
{
    if (!pointer)
        return false;
    // Notes how far the pointer is from the anchor, on a miss as well, so that dragTo can move the
    // table without a jump. Pressed at (120, 80) with the anchor at (100, 60), a drag to (150, 90)
    // puts the position at (130, 70).
    grabOffset = ZrVector(pointer->pos.x() - drawPosition.x(), pointer->pos.y() - drawPosition.y());
    return rect.contains(pointer->pos);
}

bool ZrTableOfValues::selectInRect(QRect area)
{
    // The top left corner alone decides, and an area that misses it also clears an earlier
    // selection.
    selected = area.contains(rect.topLeft());
    return selected;
}

void ZrTableOfValues::dragTo(ZrMouseRec, ZrMouseRec current, double)
{
    position = QPoint(truncatedToInt(current.pos.x() - grabOffset.x),
        truncatedToInt(current.pos.y() - grabOffset.y));
}

// Keeps the table at the same relative place when the plotting frame changes. The share of the
// frame is remembered with the position it produced, so a series of resizes does not add up
// rounding: 100 in a width of 300 becomes 33 in 100 and returns to 100, where working back from 33
// would give 99.
void ZrTableOfValues::followFrame(QRect from, QRect to)
{
    const auto anchor = [](double v) { return std::clamp(roundHalfUp(v), -maxAnchor, maxAnchor); };
    // A position that differs from the one last set here, as after a drag, makes the remembered
    // share out of date.
    const bool current = shareKnown && position == sharePosition;
    if (from.size() == to.size()) {
        // A move: the shift in whole pixels, which a move back undoes.
        position = QPoint(anchor(double(position.x()) + to.left() - from.left()),
            anchor(double(position.y()) + to.top() - from.top()));
        // A pure move leaves the share itself unchanged, so the new position is recorded with it.
        // If the share was already out of date it stays marked so, and the next resize works it
        // out afresh.
        sharePosition = position;
        shareKnown = current;
        return;
    }
    if (!current) {
        // The lower bound of 1 avoids a division by zero for an empty frame.
        frameShare = QPointF((position.x() - double(from.left())) / std::max(1, from.width()),
            (position.y() - double(from.top())) / std::max(1, from.height()));
        shareKnown = true;
    }
    position = QPoint(anchor(to.left() + frameShare.x() * std::max(1, to.width())),
        anchor(to.top() + frameShare.y() * std::max(1, to.height())));
    sharePosition = position;
}

void ZrTableOfValues::flipOrientation()
{
    // Matching styles lie four apart, so 2 becomes 6 and flipping again restores it. A style of
    // neither orientation is left alone.
    if (isVerticalStyle(options.style))
        options.style += 4;
    else if (isHorizontalStyle(options.style))
        options.style -= 4;
}

void ZrTableOfValues::applyFunctionColour(QColor colour)
{
    if (!options.setColorFromFunction)
        return;
    options.pen.pen.setColor(colour);
    QColor tint = tintColor(colour, 0.9);
    // At 200 of 255 the background stays slightly see-through. Setting the colour keeps the
    // brush's style.
    tint.setAlpha(200);
    options.backgroundBrush.setColor(tint);
}

// Does not set valid itself. A recalculate without a graph keeps these entries and marks the table
// valid, after which draw shows them.
void ZrTableOfValues::setPreviewEntries()
{
    entries1 = QStringList {QStringLiteral("1"), QStringLiteral("2")};
    entries2 = QStringList {QStringLiteral("5"), QStringLiteral("8")};
    entries3.clear();
    heading1 = options.headingX;
    heading2 = options.headingY;
}

void ZrTableOfValuesList::flipAt(int index)
{
    // item() indexes the list without a check of its own, so an index out of range is ignored
    // here.
    if (index >= 0 && index < count())
        item(index)->flipOrientation();
}

void ZrTableOfValuesList::copyToClipboardAt(int index) const
{
    if (index >= 0 && index < count())
        item(index)->copyToClipboard();
}

void ZrTableOfValuesList::followFrame(QRect from, QRect to)
{
    // Removed tables too: an undone delete puts one back where its graph is.
    for (ZrGraphOverlay *table : std::as_const(items))
        static_cast<ZrTableOfValues *>(table)->followFrame(from, to);
    for (ZrGraphOverlay *table : std::as_const(removed))
        static_cast<ZrTableOfValues *>(table)->followFrame(from, to);
}

// Tests the rectangles of the last draw, for live tables and not removed ones.
bool ZrTableOfValuesList::containsPoint(double x, double y) const
{
    const QPoint point(truncatedToInt(x), truncatedToInt(y));
    for (int i = 0; i < count(); ++i) {
        if (item(i)->rect.contains(point))
            return true;
    }
    return false;
}

// Shrinks the area beside tables that lie near its edges, judged by their last painted rectangles,
// and answers whether it did. Vertical tables claim room at the left and right, horizontal ones at
// the top and bottom. Tables at the same side share one margin, that of the largest, and one near
// both opposite edges claims both.
bool ZrTableOfValuesList::reserveMargins(QRect &area) const
{
    if (count() == 0)
        return false;
    const QRect given = area;
    int right = 0;
    int bottom = 0;
    int left = 0;
    int top = 0;
    for (int i = 0; i < count(); ++i) {
        const ZrTableOfValues &table = *item(i);
        const QRect r = table.rect;
        // Painted sizes are divided by the draw's scale: a table 180 wide at scale 1.5 counts as
        // 120, and with the gap the area's right edge moves in by 130. An unpainted table has
        // width 0 and claims nothing.
        const double s = table.scale > 0 ? table.scale : 1.0;
        const int wide = std::min(truncatedToInt(r.width() / s), maxAnchor);
        const int high = std::min(truncatedToInt(r.height() / s), maxAnchor);
        if (ZrTableOfValues::isVerticalStyle(table.options.style)) {
            if (r.right() > given.right() - edgeReach)
                right = std::max(right, wide);
            if (r.left() < given.left() + edgeReach)
                left = std::max(left, wide);
        } else if (ZrTableOfValues::isHorizontalStyle(table.options.style)) {
            if (r.bottom() > given.bottom() - edgeReach)
                bottom = std::max(bottom, high);
            if (r.top() < given.top() + edgeReach)
                top = std::max(top, high);
        }
    }
    if (right)
        area.setRight(area.right() - right - edgeGap);
    if (bottom)
        area.setBottom(area.bottom() - bottom - edgeGap);
    if (left)
        area.setLeft(area.left() + left + edgeGap);
    if (top)
        area.setTop(area.top() + top + edgeGap);
    return right || bottom || left || top;
}
