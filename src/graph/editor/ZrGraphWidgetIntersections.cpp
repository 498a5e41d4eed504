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
    std::vector<int> indices;
    const int step = std::max(1, n / segments);
    for (int k = 0; k < n; k += step)
        indices.push_back(k);
    if (indices.back() != n - 1)
        indices.push_back(n - 1);
    return indices;
}
} // namespace

bool ZrGraphWidget::isIntersectable(int i) const
{
    if (i < 0 || size_t(i) >= functions.size())
        return false;
    const ZrFunction5 &f = functions[size_t(i)];
    const ZrFunctionComponents &c = f.components;
    return f.valid && c.recognised && (c.polar || c.explicitForm) && !c.parametricX
        && !c.parametricY && !c.vectors && !c.complex && !c.unsupported;
}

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
    if (swapped)
        std::swap(f.piecePrograms[0], f.piecePrograms[piece]);
    f.selectPiece(piece, true);
    return result;
}

void ZrGraphWidget::computeIntersections()
{
    for (ZrFunction5 &function : functions)
        function.intersections.clear();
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
    const bool equation = fi.relation == OpEquals || fj.relation == OpEquals;
    const short boundaries = short(int(fi.isBoundary) + int(fj.isBoundary));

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
                    const ZrVector start(
                        (p0.point.x + q0.point.x) * 0.5, (p0.point.y + q0.point.y) * 0.5);
                    const ZrVector crossing = refineCrossing(i, j, start);
                    if (crossing.y == zrMissingValue || !std::isfinite(crossing.x)
                        || !std::isfinite(crossing.y))
                        continue;
                    const bool known = std::any_of(intersections.cbegin(), intersections.cend(),
                        [crossing](const ZrPointOfInterest &p) {
                            return std::fabs(p.point.x - crossing.x) < sameTolerance
                                && std::fabs(p.point.y - crossing.y) < sameTolerance;
                        });
                    if (known)
                        continue;
                    ZrPointOfInterest record;
                    record.point = crossing;
                    record.pixel = plane.valueToPixel(crossing).toQPointF();
                    record.type = PoiIntersection;
                    record.functionIndex = qint16(i);
                    record.secondFunctionIndex = qint16(j);
                    record.index = qint16(intersections.size());
                    record.sampleIndex = -1;
                    record.isEquation = equation;
                    record.boundaryCount = boundaries;
                    intersections.append(record);
                    // Each function's copy names its holder first, with the
                    // holder's fine sample index.
                    record.sampleIndex = qint16(fa);
                    fi.intersections.push_back(record);
                    record.functionIndex = qint16(j);
                    record.secondFunctionIndex = qint16(i);
                    record.sampleIndex = qint16(fb);
                    fj.intersections.push_back(record);
                }
            }
        }
    }
}

void ZrGraphWidget::buildJoinMarks()
{
    joinMarks.clear();
    const int n = int(functions.size());
    for (int i = 0; i < n; ++i) {
        if (!isIntersectable(i))
            continue;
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
            ZrPen pen = fj.options.pen;
            pen.pen.setStyle(Qt::DotLine);
            pen.pen.setColor(QColor(128, 128, 128, 255));
            joinMarks.append(ZrPlotMark(ZrPlotMark::DottedLine, pixelA.toQPointF(),
                pixelB.toQPointF(), fi.options.endCircleSize, pen));
        }
    }
}
