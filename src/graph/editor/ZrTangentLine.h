#pragma once

#include "ZrGraphOverlay.h"
#include "ZrOwnedOverlayList.h"
#include "ZrPen.h"
#include "ZrVector.h"

#include <QDataStream>
#include <QString>

class ZrFunction5;
class ZrOptionDerivative;

/// The tangent to one function of a graph at x0, or the secant through the
/// points at x0 and x0 + delta, clipped to the plane, with its derivative
/// label and its equation.
class ZrTangentLine : public ZrGraphOverlay
{
public:
    /// What the line is (kind).
    enum Kind { Tangent = 0, Secant = 1 };
    /// A pointer closer than this (in pixels) hits the line.
    static constexpr double hitTolerance = 3.1623;

    ZrTangentLine();
    /// The pen and the kind of new lines.
    explicit ZrTangentLine(const ZrOptionDerivative &options);
    /// A fresh line given the other's fields by assignment.
    ZrTangentLine(const ZrTangentLine &other);
    /// The stored fields and the function; never valid, the segment, the
    /// display texts or the marker (a copy draws after its own
    /// recalculation), never the QObject state.
    ZrTangentLine &operator=(const ZrTangentLine &other);
    /// The assignment, as the owning list copies.
    void copyFrom(const ZrTangentLine &other) { *this = other; }

    void draw(QPainter *painter, ZrPlane5 *plane, ZrConstantSet *constants, double scale,
        bool preview, bool faint) override;
    void recalculate(ZrGraphWidget *graph, ZrConstantSet *constants) override;
    /// The whole infinite line counts; a hit moves the pointer onto it.
    bool hitTest(ZrMouseRec *pointer, ZrPlane5 *plane) override;
    bool selectInRect(QRect rect) override;
    /// x0 follows the current pointer; on a parametric or polar curve the
    /// parameter of the curve's point nearest it.
    void dragTo(ZrMouseRec press, ZrMouseRec current, double extra) override;
    /// A secant moves its second point, or with Shift or Control its first;
    /// a tangent moves its point. Only dx is used, on a parametric or polar
    /// curve as a step of the parameter.
    void moveBy(double dx, double dy, double extra) override;
    bool usesConstant(const QString &name) const override;
    ZrVector pointOnOverlay(double x, double y) override;

    /// Moves p onto the line along its perpendicular.
    void snapToLine(ZrVector &p) const;
    /// A secant whose two points differ.
    bool isProperSecant() const;
    /// The variable a line's point is given in on the function: x, or the
    /// parameter of a parametric (t) or polar curve (theta, or r where
    /// theta is given of r).
    static QString variableOf(const ZrFunction5 &function);

    /// The current block ("ZrDerivativeFunction", version 3).
    void write(QDataStream &stream) const;
    /// Versions 2 and 3. A wrong tag or another version marks the stream
    /// damaged; a short block leaves the line as it was.
    void read(QDataStream &stream);
    /// The older archive's block (older: the format without a second point,
    /// a kind or a delta); false for a wrong tag or end tag.
    bool readLegacy(QDataStream &stream, bool older);

    ZrVector point;
    ZrVector secondPoint;
    ZrVector segmentStart;
    ZrVector segmentEnd;
    /// The last clip kept two points: the segment is drawn. Not stored.
    bool hasSegment = false;
    /// The function has a value at the touching point (and at a secant's
    /// second point): the line and its markers are drawn and hit. Not
    /// stored.
    bool defined = false;
    /// The tangent is the vertical line x = point.x (the slope is
    /// unbounded there); slope and intercept are 0 then. Not stored.
    bool vertical = false;
    /// Where the line is taken: x0 (x1 for the second point), or for a
    /// parametric or polar curve the parameter whose point is touched. Not
    /// stored.
    double parameter = 0.0;
    double secondParameter = 0.0;
    /// The last recalculation took the line on a parametric or polar curve.
    /// Not stored.
    bool onParameter = false;
    /// The next recalculation takes the line at the parameter of the
    /// curve's point nearest pointerValue (a drag, the tangent tool on a
    /// parametric or polar curve). Not stored.
    bool placeAtPointer = false;
    ZrVector pointerValue;
    double slope = 0.0;
    double intercept = 0.0;
    QString label;
    /// label with the function written as the graph reads it, as the
    /// labels show it (not stored).
    QString shownLabel;
    QString equation;
    QString atText;
    QString atDisplay;
    QString deltaText = QStringLiteral("1");
    QString deltaDisplay;
    /// The function found at the last recalculation; not owned.
    ZrFunction5 *function = nullptr;
    ZrPen pen;
    int kind = Tangent;
    ZrVector markerPixel;

private:
    /// Clips y = slope x + intercept to the plane's visible range.
    void clipToPlane(ZrPlane5 &plane);
};

/// The tangent and secant lines of a graph; it owns every line it has held
/// (see ZrOwnedOverlayList).
class ZrDerivativeList : public ZrOwnedOverlayList<ZrTangentLine>
{
public:
    /// The line at index; null outside the list.
    ZrTangentLine *line(int index) const;

    /// The derivative label of the line with the constants' values; empty
    /// for an index outside the list.
    QString labelText(int index, ZrConstantSet *constants) const;
    /// The line's equation with the constants' values; empty for an index
    /// outside the list.
    QString equationText(int index, ZrConstantSet *constants) const;
    /// snapToLine of the line at index; nothing outside the list.
    void snapToLine(ZrVector &p, int index) const;
    /// A copy of the other's live and removed lines; lines at places both
    /// lists hold keep their identity (records naming them stay live).
    void copyFrom(const ZrDerivativeList &other) { assignItems(other); }

    /// The current block ("ZrDerivativeList", version 2).
    void write(QDataStream &stream) const;
    /// A damaged block or a count the bytes cannot hold marks the stream;
    /// the live lines are replaced only by a list read whole.
    void read(QDataStream &stream);
    /// The older archive's block; false for a wrong tag, a damaged block or
    /// a wrong end tag (of the list or of a line).
    bool readLegacy(QDataStream &stream, bool older);
};

QDataStream &operator<<(QDataStream &stream, const ZrDerivativeList &list);
QDataStream &operator>>(QDataStream &stream, ZrDerivativeList &list);
/// "ZrOptionDerivative", version 3.
QDataStream &operator<<(QDataStream &stream, const ZrOptionDerivative &options);
/// Versions 2 and 3; a wrong tag or another version marks the stream
/// damaged; a short block leaves the record as it was.
QDataStream &operator>>(QDataStream &stream, ZrOptionDerivative &options);
