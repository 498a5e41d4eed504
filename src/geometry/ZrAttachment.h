#pragma once

#include "ZrAttachmentTarget.h"

class GADBase;
class GADFigureLookup;
class QDataStream;
class ZrFigure;

/// The constraint of an attachment (`ZrAttachment::kind`, stored as qint32).
/// "The other end" is the opposite control point of the dependent line.
namespace ZrAttachmentKind {
enum Kind : qint32 {
    None = 0, ///< the point is free
    OnFigure = 1, ///< on the first figure's outline at `target`
    Perpendicular = 2, ///< dependent line perpendicular to the first's line
    EqualLength = 3, ///< dependent line as long as the first's line
    Bisector = 4, ///< dependent line along a bisector of two lines
    Parallel = 5, ///< dependent line parallel to the first's line
    Radial = 6, ///< dependent line through the first circle's centre
    Tangent = 7, ///< dependent line tangent to the first's circle
    FeaturePoint = 8, ///< characteristic point `selector` of the first figure
    Intersection = 9, ///< nearest intersection of two figures' sub-shapes
    TangentPoint = 10, ///< where the tangent from the other end touches
    CommonTangentPoint = 11, ///< where a common tangent touches the first circle
    PerpendicularOnto = 12, ///< perpendicular to the second line, on the first
    ParallelOnto = 13, ///< parallel to the second line, on the first
    BisectorOnto = 14, ///< bisector of two lines, on the third figure's line
    RadialOnto = 15, ///< line through the centre, on the second figure
    Keep = 16 ///< where it is; the dependent figure is only refreshed
};
} // namespace ZrAttachmentKind

/// How a placed point is tied to figures. The same record serves as a
/// control point's own attachment, as an entry of a figure's dependents list
/// and inside snap candidates and intersection records.
///
/// Figure ids are registry indices, -1 for none. In a snap candidate the
/// first figure id is the candidate's figure, `firstPart` its shape index and
/// `selector` the candidate's index in the figure's characteristic points.
class ZrAttachment
{
public:
    /// A ZrAttachmentKind.
    qint32 kind = ZrAttachmentKind::None;
    qint32 firstFigureId = -1;
    qint32 secondFigureId = -1;
    qint32 thirdFigureId = -1;
    /// Sub-shape of each figure.
    qint32 firstPart = 0;
    qint32 secondPart = 0;
    qint32 thirdPart = 0;
    /// The figure owning the attached point and the point's index (-1 none).
    qint32 dependentFigureId = -1;
    qint32 dependentPoint = -1;
    /// Which of several solutions (characteristic point index, tangent choice).
    qint32 selector = -1;
    /// Signed angle-sector number; only kept, copied and stored.
    qint32 spare = 0;
    ZrAttachmentTarget target;
    /// Slot (1, 2 or 3) of the figure id that names a dependents list's owner.
    qint32 mode = 1;

    /// Of an intersection attachment: the held crossing's place in the
    /// order of `GADCrossings::of` and how many crossings there were, so a
    /// change of the figures, however large, keeps the same crossing while
    /// their number stays. -1 while not known (a record read or made
    /// afresh): the crossing nearest the point is taken. Never stored.
    qint32 crossingRank = -1;
    qint32 crossingCount = 0;

    /// Figures of the four ids, filled on first lookup; never stored and
    /// never owned.
    ZrFigure *firstFigureCache = nullptr;
    ZrFigure *secondFigureCache = nullptr;
    ZrFigure *thirdFigureCache = nullptr;
    ZrFigure *dependentFigureCache = nullptr;

    /// The figure of each id: null for id -1; otherwise the cache, filled on
    /// first use from the registry (null for an id it does not hold). A
    /// filled cache is never refreshed.
    ZrFigure *firstFigure(const GADFigureLookup &registry);
    ZrFigure *secondFigure(const GADFigureLookup &registry);
    ZrFigure *thirdFigure(const GADFigureLookup &registry);
    ZrFigure *dependentFigure(const GADFigureLookup &registry);
    /// The snap shape of the first (second) figure's part, when the figure's
    /// shape list gives exactly one; else null. Each keeps one list of its
    /// own: the answer lives until that operation's next call, and neither
    /// may be called from within a figure's own shape listing.
    GADBase *firstShape(const GADFigureLookup &registry);
    GADBase *secondShape(const GADFigureLookup &registry);

    /// Eleven qint32 in field order, the target, then `mode`. Returns true.
    bool write(QDataStream &stream) const;
    /// Each reader reads only when the document format version being read
    /// is its own (5, 4 or 3) and otherwise returns false, reading nothing.
    /// A stream that runs short or fails gives false and changes nothing.
    bool readV5(QDataStream &stream);
    /// Raw little-endian int32 values; the target in its version 4 form.
    bool readV4(QDataStream &stream);
    bool readV3(QDataStream &stream);

private:
    /// Takes what a reader read when the stream is still Ok; otherwise
    /// returns false and keeps every field.
    bool take(const QDataStream &stream, const ZrAttachment &read);
};
