/*
 * Ties a control point's stored position to its cached page position and an optional attachment
 * record, and carries them through three stream generations. The readers fill the point in place,
 * so one that answers false can leave it partly changed; ZrControlPointArray therefore reads into
 * a separate vector first. A finished read leaves the page position stale until updatePagePosition
 * runs.
 */
#include "ZrControlPoint.h"

#include "GADRectangle.h"
#include "ZrFieldReader.h"
#include "ZrLegacyArchive.h"
#include "ZrStreamChecks.h"

#include <QDataStream>

namespace {
// Older generations store y growing upwards on a 30000-unit page.
constexpr double legacyPageHeight = 30000.0;

const ZrAttachment &emptyAttachment()
{
    // One object serves every free point; it is handed out by const reference so that no caller
    // can write into it.
    static const ZrAttachment empty;
    return empty;
}
} // namespace

ZrControlPoint::ZrControlPoint(const ZrControlPoint &other)
    : position(other.position),
      pagePosition(other.pagePosition),
      dirty(other.dirty),
      handleVisible(other.handleVisible),
      highlighted(other.highlighted)
{
    // A fresh record is made, so two points never share one and freeing one point's record cannot
    // affect the other's.
    if (other.attachmentRecord)
        attachmentRecord = std::make_unique<ZrAttachment>(*other.attachmentRecord);
}

ZrControlPoint &ZrControlPoint::operator=(const ZrControlPoint &other)
{
    if (this == &other)
        return *this;
    position = other.position;
    pagePosition = other.pagePosition;
    dirty = other.dirty;
    handleVisible = other.handleVisible;
    highlighted = other.highlighted;
    if (other.attachmentRecord)
        ensureAttachment() = *other.attachmentRecord;
    return *this;
}

const ZrAttachment &ZrControlPoint::attachment() const
{
    return attachmentRecord ? *attachmentRecord : emptyAttachment();
}

ZrAttachment &ZrControlPoint::ensureAttachment()
{
    if (!attachmentRecord)
        attachmentRecord = std::make_unique<ZrAttachment>();
    return *attachmentRecord;
}

void ZrControlPoint::deleteAttachment()
{
    attachmentRecord.reset();
}

void ZrControlPoint::updatePagePosition(const GADRectangle &frame, double scale)
{
    // The frame mapping comes before the division: a mapped (3000, 1500) at scale 2 gives the page
    // position (1500, 750). The scale must not be zero.
    const ZrVector mapped = frame.fromPermille(position);
    pagePosition = ZrVector(mapped.x / scale, mapped.y / scale);
    dirty = false;
}

bool ZrControlPoint::write(QDataStream &stream) const
{
    // The flag is stored inverted: true means that no attachment follows. readV5 takes the four
    // values in this same order.
    stream << position.x << position.y << handleVisible << !attachmentRecord;
    if (attachmentRecord)
        attachmentRecord->write(stream);
    return true;
}

bool ZrControlPoint::readV5(QDataStream &stream)
{
    if (!ZrStreamChecks::canRead(stream, 5))
        return false;
    bool noAttachment = true;
    {
        ZrFieldReader fields(stream);
        fields >> position.x >> position.y >> handleVisible >> noAttachment;
    }
    // Checked before the attachment is touched, so a point refused here keeps the record it had.
    if (!ZrStreamChecks::coordinatesFit(stream, position))
        return false;
    if (noAttachment)
        deleteAttachment();
    else
        ensureAttachment().readV5(stream);
    dirty = true;
    highlighted = false;
    return ZrStreamChecks::isOk(stream);
}

bool ZrControlPoint::readV4(QDataStream &stream)
{
    return readLegacy(stream, 4);
}

bool ZrControlPoint::readV3(QDataStream &stream)
{
    return readLegacy(stream, 3);
}

bool ZrControlPoint::readLegacy(QDataStream &stream, int formatVersion)
{
    if (!ZrStreamChecks::canRead(stream, formatVersion))
        return false;
    readLegacyDouble(stream, position.x);
    readLegacyDouble(stream, position.y);
    // A stored y of 12000 becomes 18000. The turn comes before the coordinate check, which
    // therefore tests the value that is kept.
    position.y = legacyPageHeight - position.y;
    bool noAttachment = true;
    readLegacyBool8(stream, handleVisible);
    readLegacyBool8(stream, noAttachment);
    if (!ZrStreamChecks::coordinatesFit(stream, position))
        return false;
    if (noAttachment) {
        deleteAttachment();
    } else if (formatVersion == 4) {
        ensureAttachment().readV4(stream);
    } else {
        ensureAttachment().readV3(stream);
    }
    dirty = true;
    highlighted = false;
    // The attachment reader's own answer is not looked at; damage it leaves in the stream shows
    // here.
    return ZrStreamChecks::isOk(stream);
}
