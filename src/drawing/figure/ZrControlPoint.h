#pragma once

#include "ZrAttachment.h"
#include "ZrVector.h"

#include <memory>

class GADRectangle;
class QDataStream;

/// One control point of a figure: its stored position, the cached page
/// position and how it is tied to other figures. A copy deep-copies the
/// attachment; an assignment copies the source's attachment into the
/// target's record, and a target keeps its own when the source has none.
class ZrControlPoint
{
public:
    ZrControlPoint() = default;
    ZrControlPoint(const ZrControlPoint &other);
    ZrControlPoint &operator=(const ZrControlPoint &other);
    ZrControlPoint(ZrControlPoint &&) = default;
    ZrControlPoint &operator=(ZrControlPoint &&) = default;
    ~ZrControlPoint() = default;

    /// The point's own record, or the shared empty attachment (kind 0) when
    /// the point is free.
    const ZrAttachment &attachment() const;
    /// The point's own record, allocated (kind 0) when missing.
    ZrAttachment &ensureAttachment();
    void deleteAttachment();
    bool hasAttachment() const { return bool(attachmentRecord); }

    /// pagePosition = position mapped through the frame, divided by scale.
    void updatePagePosition(const GADRectangle &frame, double scale);

    /// x, y, handleVisible, a no-attachment flag, then the attachment.
    bool write(QDataStream &stream) const;
    /// Each reader reads only its own document format generation and
    /// answers false otherwise, or when the stream is or becomes damaged.
    /// The point ends dirty and not highlighted.
    bool readV5(QDataStream &stream);
    /// Raw little-endian values, y turned over (30000 - y).
    bool readV4(QDataStream &stream);
    /// As version 4 with the target's text left out.
    bool readV3(QDataStream &stream);

    /// Page units with a null frame, otherwise per mille of the frame's sides.
    ZrVector position;
    /// Valid while dirty is false.
    ZrVector pagePosition;
    bool dirty = true;
    /// The handle is drawn when the figure shows handles; stored.
    bool handleVisible = true;
    /// The handle is drawn in the highlight colour; never stored.
    bool highlighted = false;
    /// Null while the point is free.
    std::unique_ptr<ZrAttachment> attachmentRecord;

private:
    bool readLegacy(QDataStream &stream, int formatVersion);
};
