// The group's child list in the three document format generations.

#include "ZrFigGroup.h"

#include "GADFactory.h"
#include "ZrFigureVector.h"
#include "ZrLegacyArchive.h"
#include "ZrStreamChecks.h"

#include <QDataStream>

namespace {
// A child's type code and a record version that says "nothing further".
constexpr qint64 smallestChildV5 = 5;
constexpr qint64 smallestChildV4 = 6;
// Older generations store y growing upwards on a 30000-unit page; the
// point reader has turned it over, and per-mille child positions are
// turned back.
constexpr double legacyPageHeight = 30000.0;

GADFactory *registryOf(const ZrFigure *figure)
{
    return figure->factory ? figure->factory : &gFigureRegistry;
}

// A child read takes the group's scale. A child group's own children were
// laid out in its stored frame as they were read: it rebuilds only its own
// frame, and a layout of the whole group (a page recomputes what it reads)
// lays its children out again once.
void takeScale(ZrFigure *child, double scale)
{
    auto *group = dynamic_cast<ZrFigGroup *>(child);
    if (!group) {
        child->setScale(scale);
        return;
    }
    group->points.scale = scale;
    group->points.changed = true;
    group->points.updatePositions();
    group->needsUpdate = true;
    group->ZrFigRectBase::recompute();
}

void turnOver(ZrFigure *figure)
{
    for (ZrControlPoint &point : figure->points.points) {
        point.position.y = legacyPageHeight - point.position.y;
        point.dirty = true;
    }
    figure->points.changed = true;
    figure->needsUpdate = true;
}
} // namespace

bool ZrFigGroup::nestForReading(ZrFigure *child, QDataStream &stream) const
{
    auto *group = dynamic_cast<ZrFigGroup *>(child);
    if (!group)
        return true;
    // This group is at level readNesting + 1 and the child one deeper.
    if (readNesting + 2 > deepestNesting) {
        ZrStreamChecks::markDamaged(stream);
        return false;
    }
    group->readNesting = readNesting + 1;
    return true;
}

bool ZrFigGroup::save(QDataStream &stream)
{
    ZrFigure::save(stream);
    QVector<ZrFigure *> written;
    for (ZrFigure *child : std::as_const(children))
        if (child)
            written.append(child);
    stream << qint32(written.size());
    for (ZrFigure *child : std::as_const(written)) {
        stream << qint32(child->typeCode);
        child->save(stream);
    }
    return true;
}

bool ZrFigGroup::readV5(QDataStream &stream)
{
    if (!ZrStreamChecks::canRead(stream, 5) || !ZrFigure::readV5(stream))
        return false;
    return readChildrenV5(stream);
}

bool ZrFigGroup::readChildrenV5(QDataStream &stream)
{
    qint32 count = 0;
    stream >> count;
    if (!ZrStreamChecks::isOk(stream) || !ZrStreamChecks::countFits(stream, count, smallestChildV5))
        return false;
    GADFactory *registry = registryOf(this);
    QVector<ZrFigure *> read;
    for (qint32 i = 0; i < count && ZrStreamChecks::isOk(stream); ++i) {
        qint32 code = 0;
        stream >> code;
        ZrFigure *child = ZrStreamChecks::isOk(stream) ? registry->create(code, 0) : nullptr;
        // A record of a class the registry does not know cannot be skipped.
        if (!child) {
            ZrStreamChecks::markDamaged(stream);
            break;
        }
        if (!nestForReading(child, stream))
            break;
        if (!child->readV5(stream) && !child->readV4(stream) && !child->readV3(stream))
            break;
        takeScale(child, normalizedScale());
        read.append(child);
    }
    if (!ZrStreamChecks::isOk(stream))
        return false;
    children = std::move(read);
    return true;
}

bool ZrFigGroup::readV4(QDataStream &stream)
{
    if (!ZrStreamChecks::canRead(stream, 4) || !ZrFigure::readV4(stream))
        return false;
    return readChildrenV4(stream);
}

bool ZrFigGroup::readChildrenV4(QDataStream &stream)
{
    qint32 count = 0;
    readLegacyInt32(stream, count);
    if (!ZrStreamChecks::isOk(stream) || !ZrStreamChecks::countFits(stream, count, smallestChildV4))
        return false;
    GADFactory *registry = registryOf(this);
    QVector<ZrFigure *> read;
    for (qint32 i = 0; i < count && ZrStreamChecks::isOk(stream); ++i) {
        qint32 old = 0;
        readLegacyInt32(stream, old);
        ZrFigure *child = ZrStreamChecks::isOk(stream)
            ? registry->create(ZrFigureVector::oldTypeCode(old), 0)
            : nullptr;
        if (!child) {
            ZrStreamChecks::markDamaged(stream);
            break;
        }
        if (!nestForReading(child, stream) || !child->readV4(stream))
            break;
        turnOver(child);
        read.append(child);
    }
    if (!ZrStreamChecks::isOk(stream))
        return false;
    children = std::move(read);
    return true;
}

bool ZrFigGroup::readV3(QDataStream &stream)
{
    if (!ZrStreamChecks::canRead(stream, 3) || !ZrFigure::readV3(stream))
        return false;
    return readChildrenV3(stream);
}

bool ZrFigGroup::readChildrenV3(QDataStream &stream)
{
    QVector<ZrFigure *> read;
    const auto nest = [&](ZrFigure *child) { return nestForReading(child, stream); };
    if (!ZrFigureVector::readV3Figures(stream, *registryOf(this), read, nest))
        return false;
    for (ZrFigure *child : std::as_const(read))
        turnOver(child);
    children = std::move(read);
    return true;
}
