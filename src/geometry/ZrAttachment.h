#pragma once

#include "ZrAttachmentTarget.h"

class GADFigureLookup;
class QDataStream;
class ZrFigure;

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
    /// 0 none, 1 on a figure at `target`, 8 at a characteristic point,
    /// 10 at a tangent point; the other kinds are the drawing's constraints.
    qint32 kind = 0;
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

    /// Eleven qint32 in field order, the target, then `mode`. Returns true.
    bool write(QDataStream &stream) const;
    /// Each reader reads only when the document format version being read
    /// is its own (5, 4 or 3) and otherwise returns false, reading nothing.
    bool readV5(QDataStream &stream);
    /// Raw little-endian int32 values; the target in its version 4 form.
    bool readV4(QDataStream &stream);
    bool readV3(QDataStream &stream);
};
