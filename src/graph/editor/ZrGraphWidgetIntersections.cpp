/*
 * Finds the places where pairs of curves meet, and marks the gaps where one function's domain ends
 * as another's begins. computeIntersections goes through the pairs and selects pieces;
 * intersectPair then compares the sampled runs of the selected pieces, coarsely and then finely,
 * or hands two explicit curves to intersectExplicitPair, which follows the sign of their
 * difference. Both ways end in addCrossing, which drops repeats, keeps the limit and writes the
 * shared list and each function's own. The selected piece is shared state that decides which run
 * is read, so code that changes it has to put it back.
 */
#include "ZrGraphWidget.h"

#include "ZrExec.h"
#include "ZrNumeric.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
/// Two ends of pieces closer than this are joined; two crossings closer
/// than this are one.
constexpr double sameTolerance = 1e-8;

bool hasValue(const ZrSample &sample)
{
    const ZrVector &p = sample.point;
    return p.x != zrMissingValue && p.y != zrMissingValue && std::isfinite(p.x)
        && std::isfinite(p.y);
}

/// 0, step, 2 step, ... below n, then n - 1; step = n / 50, at least 1.
std::vector<int> coarseIndices(int n, int segments)
{
    // Needs n of at least 1, or back() below reads an empty list; intersectPair turns away shorter
    // runs first.
    std::vector<int> indices;
    const int step = std::max(1, n / segments);
    for (int k = 0; k < n; k += step)
        indices.push_back(k);
    // With n = 120 and 50 segments the step is 2 and the loop ends at 118, so 119 is added;
    // without it the tail of the run would not be searched. With n = 101 the loop already ends at
    // 100.
    if (indices.back() != n - 1)
        indices.push_back(n - 1);
    return indices;
}
} // namespace

// Admits polar and explicit curves only, and answers false for an index out of range.
bool ZrGraphWidget::isIntersectable(int i) const
{
    if (i < 0 || size_t(i) >= functions.size())
        return false;
    const ZrFunction5 &f = functions[size_t(i)];
    const ZrFunctionComponents &c = f.components;
    return f.valid && c.recognised && (c.polar || c.explicitForm) && !c.parametricX
        && !c.parametricY && !c.vectors && !c.complex && !c.unsupported;
}

// Points into the function's own sample lists, so the result lasts only as long as those are not
// rebuilt. intersectPair holds on to it across refineCrossing. Null means that the selected piece
// has no run.
const std::vector<ZrSample> *ZrGraphWidget::currentRun(const ZrFunction5 &function)
{
    const int piece = function.currentPiece;
    if (piece < 0 || piece >= function.piecePrograms.size())
        return nullptr;
    const int run = function.piecePrograms.at(piece).sampleListIndex;
    if (run < 0 || size_t(run) >= function.sampleLists.size())
        return nullptr;
    return &function.sampleLists[size_t(run)].samples;
}

ZrVector ZrGraphWidget::refineCrossing(int i, int j, ZrVector start)
{
    ZrFunction5 &f = functions[size_t(i)];
    const ZrFunction5 &g = functions[size_t(j)];
    // The refinement works on piece 0 of f: another current piece takes its
    // place for the call.
    const int piece = f.currentPiece;
    const bool swapped = piece > 0 && piece < f.piecePrograms.size();
    if (swapped)
        std::swap(f.piecePrograms[0], f.piecePrograms[piece]);
    const ZrVector result = f.intersectionWith(g, start.x, start.y);
    // The swap has to be undone before any return, or the two programs stay exchanged for later
    // evaluations. selectPiece then puts the piece that was current at the start back in force.
    if (swapped)
        std::swap(f.piecePrograms[0], f.piecePrograms[piece]);
    f.selectPiece(piece, true);
    return result;
}

void ZrGraphWidget::computeIntersections()
{
    for (ZrFunction5 &function : functions)
        function.intersections.clear();
    // Cleared before the count is tested, so going down to a single function leaves no old
    // crossings behind.
    intersections.clear();
    const int n = int(functions.size());
    if (n < 2)
        return;
    auto expanded = [this](int k) {
        const ZrFunction5 &f = functions[size_t(k)];
        return f.branchesExpanded && f.piecePrograms.size() > 1;
    };
    for (int i = 0; i < n && intersections.size() < maxIntersections; ++i) {
        if (!isIntersectable(i))
            continue;
        // Starting at i + 1 visits each pair once and keeps a function from being compared with
        // itself. Both loops also end once the list is full.
        for (int j = i + 1; j < n && intersections.size() < maxIntersections; ++j) {
            if (!isIntersectable(j))
                continue;
            ZrFunction5 &fi = functions[size_t(i)];
            ZrFunction5 &fj = functions[size_t(j)];
            fi.selectPiece(0, true);
            fj.selectPiece(0, true);
            intersectPair(i, j);
            if (expanded(i) && !expanded(j)) {
                fi.selectPiece(1, true);
                intersectPair(i, j);
                fi.selectPiece(0, true);
            } else if (expanded(j) && !expanded(i)) {
                fj.selectPiece(1, true);
                intersectPair(i, j);
                fj.selectPiece(0, true);
            } else if (expanded(i) && expanded(j)) {
                // With two branches on both sides, one selection changes per step: after (0, 0)
                // above come (1, 0), (1, 1) and (0, 1). The last line then returns fj to piece 0,
                // where fi already is.
                fi.selectPiece(1, true);
                intersectPair(i, j);
                fj.selectPiece(1, true);
                intersectPair(i, j);
                fi.selectPiece(0, true);
                intersectPair(i, j);
                fj.selectPiece(0, true);
            }
        }
    }
}

void ZrGraphWidget::intersectPair(int i, int j)
{
    ZrFunction5 &fi = functions[size_t(i)];
    ZrFunction5 &fj = functions[size_t(j)];
    const std::vector<ZrSample> *runI = currentRun(fi);
    const std::vector<ZrSample> *runJ = currentRun(fj);
    // A run of fewer than two samples has no segment.
    if (!runI || !runJ || runI->size() < 2 || runJ->size() < 2)
        return;
    const std::vector<ZrSample> &a = *runI;
    const std::vector<ZrSample> &b = *runJ;
    const std::vector<int> coarseA = coarseIndices(int(a.size()), coarseSegments);
    const std::vector<int> coarseB = coarseIndices(int(b.size()), coarseSegments);
    if (fi.components.kind() == KindExplicitY && fj.components.kind() == KindExplicitY
        && !fi.components.isValidWithFlag9() && !fj.components.isValidWithFlag9()) {
        intersectExplicitPair(i, j);
        return;
    }

    // Coarse chords are compared first, and fine segments only inside chord pairs that cross. Two
    // runs of 1000 samples give 50 chords each, so 2500 tests instead of about a million, plus
    // some 400 for each pair that crosses.
    for (size_t ca = 0; ca + 1 < coarseA.size(); ++ca) {
        const ZrSample &a0 = a[size_t(coarseA[ca])], &a1 = a[size_t(coarseA[ca + 1])];
        if (!hasValue(a0) || !hasValue(a1))
            continue;
        for (size_t cb = 0; cb + 1 < coarseB.size(); ++cb) {
            const ZrSample &b0 = b[size_t(coarseB[cb])], &b1 = b[size_t(coarseB[cb + 1])];
            if (!hasValue(b0) || !hasValue(b1)
                || !segmentsIntersect(a0.point, a1.point, b0.point, b1.point))
                continue;
            for (int fa = coarseA[ca]; fa < coarseA[ca + 1]; ++fa) {
                const ZrSample &p0 = a[size_t(fa)], &p1 = a[size_t(fa + 1)];
                if (!hasValue(p0) || !hasValue(p1))
                    continue;
                for (int fb = coarseB[cb]; fb < coarseB[cb + 1]; ++fb) {
                    if (intersections.size() >= maxIntersections)
                        return;
                    const ZrSample &q0 = b[size_t(fb)], &q1 = b[size_t(fb + 1)];
                    if (!hasValue(q0) || !hasValue(q1)
                        || !segmentsIntersect(p0.point, p1.point, q0.point, q1.point))
                        continue;
                    // The refinement starts midway between the first ends of the two segments:
                    // (1.0, 2.0) and (1.2, 1.6) give (1.1, 1.8).
                    const ZrVector start(
                        (p0.point.x + q0.point.x) * 0.5, (p0.point.y + q0.point.y) * 0.5);
                    const ZrVector crossing = refineCrossing(i, j, start);
                    if (crossing.y == zrMissingValue || !std::isfinite(crossing.x)
                        || !std::isfinite(crossing.y))
                        continue;
                    addCrossing(i, j, crossing, fa, fb);
                }
            }
        }
    }
}

// The result says whether there is room for more, not whether something was added: a repeat gives
// true, and the crossing that fills the list gives false. intersectExplicitPair stops on false;
// intersectPair tests the limit itself.
bool ZrGraphWidget::addCrossing(int i, int j, ZrVector crossing, int fa, int fb)
{
    if (intersections.size() >= maxIntersections)
        return false;
    ZrFunction5 &fi = functions[size_t(i)];
    ZrFunction5 &fj = functions[size_t(j)];
    // Compares with the crossings of all pairs found so far, so three curves through one point
    // leave one record, that of the first pair.
    const bool known = std::any_of(
        intersections.cbegin(), intersections.cend(), [crossing](const ZrPointOfInterest &p) {
            return std::fabs(p.point.x - crossing.x) < sameTolerance
                && std::fabs(p.point.y - crossing.y) < sameTolerance;
        });
    if (known)
        return true;
    ZrPointOfInterest record;
    record.point = crossing;
    record.pixel = plane.valueToPixel(crossing).toQPointF();
    record.type = PoiIntersection;
    record.functionIndex = qint16(i);
    record.secondFunctionIndex = qint16(j);
    // The position the record is about to take in the shared list. resolvePoint falls back on it
    // when a crossing has moved.
    record.index = qint16(intersections.size());
    // The shared record belongs to neither function alone and keeps -1; it is appended before the
    // sample indices are filled in for the two copies.
    record.sampleIndex = -1;
    record.isEquation = fi.relation == OpEquals || fj.relation == OpEquals;
    record.boundaryCount = short(int(fi.isBoundary) + int(fj.isBoundary));
    intersections.append(record);
    // Each function's copy names its holder first, with the holder's fine
    // sample index.
    record.sampleIndex = qint16(fa);
    fi.intersections.push_back(record);
    record.functionIndex = qint16(j);
    record.secondFunctionIndex = qint16(i);
    record.sampleIndex = qint16(fb);
    fj.intersections.push_back(record);
    return intersections.size() < maxIntersections;
}

// Relies on intersectPair having checked that both runs exist and hold at least two samples. Both
// runs are scanned because either may have samples where the other has none; a crossing found
// twice is dropped by addCrossing.
void ZrGraphWidget::intersectExplicitPair(int i, int j)
{
    const ZrFunction5 &fi = functions[size_t(i)];
    const ZrFunction5 &fj = functions[size_t(j)];
    const std::vector<ZrSample> &a = *currentRun(fi);
    const std::vector<ZrSample> &b = *currentRun(fj);
    const auto difference = [&fi, &fj](double x) {
        const double u = fi.valueInDomain(x), v = fj.valueInDomain(x);
        return ZrFunction5::isValue(u) && ZrFunction5::isValue(v) ? u - v : zrMissingValue;
    };
    const auto sampleOf = [](const std::vector<ZrSample> &run, double x) {
        // The sample starting the fine segment that holds x.
        const auto after = std::upper_bound(
            run.cbegin(), run.cend(), x, [](double v, const ZrSample &s) { return v < s.point.x; });
        // Needs samples in ascending x. For samples at 0, 1, 2, 3 an x of 1.5 gives 1; x = 3 would
        // give 3, which starts no segment, and is clamped to 2.
        const long index = long(after - run.cbegin()) - 1;
        return int(std::clamp(index, 0L, long(run.size()) - 2));
    };
    // A crossing where |difference| is small beside the values: a pole or
    // a jump changes the sign too.
    const auto accept = [&](double x, double scale) {
        const double d = difference(x);
        // A refused place returns true so that the scan goes on; false is kept for a full list.
        // The tolerance grows with the values: at a scale of 500 it is 5e-7.
        if (!ZrFunction5::isValue(d) || !(std::fabs(d) <= 1e-9 * std::max(1.0, scale)))
            return true;
        const ZrVector crossing(x, fi.valueInDomain(x));
        return addCrossing(i, j, crossing, sampleOf(a, x), sampleOf(b, x));
    };
    const auto slope = [&difference](double x) {
        // The step grows with x, 0.001 at x = 1000, so that x + h and x - h stay distinct from x
        // in floating point.
        const double h = 1e-6 * std::max(1.0, std::fabs(x));
        return (difference(x + h) - difference(x - h)) / (2 * h);
    };
    // The samples of either run; the other's values come from its program.
    for (const std::vector<ZrSample> *run : {&a, &b}) {
        const size_t n = run->size();
        const bool own = run == &a;
        const ZrFunction5 &other = own ? fj : fi;
        std::vector<double> d(n);
        for (size_t k = 0; k < n; ++k) {
            // The run's own value is its sample's.
            const ZrVector p = (*run)[k].point;
            const double v = ZrFunction5::isValue(p.y) ? other.valueInDomain(p.x) : zrMissingValue;
            // Kept as fi minus fj in both passes. If fi is 5 and fj is 2 at some x, either run
            // gives 3.
            d[k] = !ZrFunction5::isValue(v) ? zrMissingValue : own ? p.y - v : v - p.y;
        }
        const auto has = [&d](size_t k) { return ZrFunction5::isValue(d[k]); };
        for (size_t k = 0; k < n; ++k) {
            if (!has(k))
                continue;
            const double x = (*run)[k].point.x;
            const double scale = std::fabs((*run)[k].point.y);
            // An exact zero is taken as it stands. The sign test at the next sample leaves out a
            // zero predecessor, so the same crossing is not searched for again.
            if (d[k] == 0) {
                if (!accept(x, scale))
                    return;
                continue;
            }
            // A sign change since the last sample.
            if (k > 0 && has(k - 1) && d[k - 1] != 0 && (d[k - 1] > 0) != (d[k] > 0)) {
                double low = (*run)[k - 1].point.x, high = x;
                if (ZrFunction5::bisect(
                        [&](double t) { return ZrFunction5::signOf(difference(t)); }, low, high)) {
                    // bisect has narrowed low and high in place; the end with the smaller
                    // difference is offered. At a pole the difference stays large there and accept
                    // refuses it.
                    const double dl = difference(low), dh = difference(high);
                    if (ZrFunction5::isValue(dl) && ZrFunction5::isValue(dh)
                        && !accept(std::fabs(dl) <= std::fabs(dh) ? low : high, scale))
                        return;
                }
            }
            // A touch: |difference| smallest here without a sign change.
            if (k > 0 && k + 1 < n && has(k - 1) && has(k + 1) && (d[k - 1] > 0) == (d[k] > 0)
                && (d[k + 1] > 0) == (d[k] > 0) && std::fabs(d[k]) < std::fabs(d[k - 1])
                && std::fabs(d[k]) <= std::fabs(d[k + 1])) {
                // For a difference of x * x sampled at -0.2, 0.1 and 0.3, the values 0.04, 0.01
                // and 0.09 bring us here. The slope changes sign from -0.4 to 0.6, and bisecting
                // it leads to x = 0, where accept finds a zero. For x * x + 0.1 the same search
                // ends at 0.1 and is refused.
                double low = (*run)[k - 1].point.x, high = (*run)[k + 1].point.x;
                const int sl = ZrFunction5::signOf(slope(low)),
                          sh = ZrFunction5::signOf(slope(high));
                if (sl != 2 && sh != 2 && sl != sh
                    && ZrFunction5::bisect(
                        [&](double t) { return ZrFunction5::signOf(slope(t)); }, low, high)
                    && !accept((low + high) / 2, scale))
                    return;
            }
            // The end of a run after samples without a value: the first
            // place with one, found by bisection.
            for (const int side : {-1, 1}) {
                const long other = long(k) + side;
                if (other < 0 || other >= long(n) || has(size_t(other)))
                    continue;
                double inside = x, outside = (*run)[size_t(other)].point.x;
                // Halves until the midpoint equals one end or 200 steps are done, with inside kept
                // on a place that has a value. For a square root against zero, sampled at -0.1 and
                // 0.1, the first midpoint 0 becomes inside and stays there, so the meeting at the
                // root's end is found.
                for (int step = 0; step < 200; ++step) {
                    const double m = inside + (outside - inside) / 2;
                    if (m == inside || m == outside)
                        break;
                    (ZrFunction5::isValue(difference(m)) ? inside : outside) = m;
                }
                // An open end is no point of the domain: nothing meets there.
                const auto openEndAt = [inside](const ZrFunction5 &f) {
                    const double near = 1e-9 * std::max(1.0, std::fabs(inside));
                    return (f.domain.startOpen && std::fabs(inside - f.domain.start) <= near)
                        || (f.domain.endOpen && std::fabs(inside - f.domain.end) <= near);
                };
                if (!openEndAt(fi) && !openEndAt(fj) && !accept(inside, scale))
                    return;
            }
        }
    }
}

// The marks hold pixels, not plane values, so they have to be rebuilt when the view changes.
void ZrGraphWidget::buildJoinMarks()
{
    joinMarks.clear();
    const int n = int(functions.size());
    for (int i = 0; i < n; ++i) {
        if (!isIntersectable(i))
            continue;
        // Runs over all j, not from i + 1, because the order matters: the end of i is compared
        // with the start of j. With domains [0, 2] and [2, 5] the dotted line joins the two values
        // at x = 2.
        for (int j = 0; j < n; ++j) {
            if (i == j || !isIntersectable(j))
                continue;
            ZrFunction5 &fi = functions[size_t(i)];
            ZrFunction5 &fj = functions[size_t(j)];
            const double high = fi.domain.end;
            const double low = fj.domain.start;
            if (std::fabs(low - high) > sameTolerance)
                continue;
            const ZrVector a = fi.pointOnPiece(0, high, 0.0, high);
            const ZrVector b = fj.pointOnPiece(0, low, 0.0, low);
            fi.selectPiece(0, true);
            fj.selectPiece(0, true);
            const ZrVector pixelA = plane.valueToPixel(a);
            const ZrVector pixelB = plane.valueToPixel(b);
            if (pixelA.x == zrMissingValue || pixelB.x == zrMissingValue)
                continue;
            // A copy, so the line keeps the other settings of fj's pen while the function's own
            // pen stays unchanged.
            ZrPen pen = fj.options.pen;
            pen.pen.setStyle(Qt::DotLine);
            pen.pen.setColor(QColor(128, 128, 128, 255));
            joinMarks.append(ZrPlotMark(ZrPlotMark::DottedLine, pixelA.toQPointF(),
                pixelB.toQPointF(), fi.options.endCircleSize, pen));
        }
    }
}
