#pragma once

#include "ZrFigure.h"
#include "ZrStreamChecks.h"

#include <memory>

/// The shape families' guard on figure records: a record must leave the
/// figure at least the control points its class was made with
/// (`pointCount` before the read), which every operation of the class
/// indexes. A shorter record marks the stream damaged and answers false.
namespace ZrShapeRecord {
template<typename Read> bool readKeepingPoints(ZrFigure &figure, QDataStream &stream, Read read)
{
    const int required = figure.pointCount;
    if (!read())
        return false;
    if (figure.points.count() >= required)
        return true;
    ZrStreamChecks::markDamaged(stream);
    return false;
}

/// The figure base's record of each generation under that guard.
inline bool readV5(ZrFigure &figure, QDataStream &stream)
{
    return readKeepingPoints(figure, stream, [&] { return figure.ZrFigure::readV5(stream); });
}

inline bool readV4(ZrFigure &figure, QDataStream &stream)
{
    return readKeepingPoints(figure, stream, [&] { return figure.ZrFigure::readV4(stream); });
}

inline bool readV3(ZrFigure &figure, QDataStream &stream)
{
    return readKeepingPoints(figure, stream, [&] { return figure.ZrFigure::readV3(stream); });
}

/// A style-record assignment that keeps a family's whole record: both of
/// class Record through its `assignFrom`, otherwise the figure base's.
template<typename Record> void assignWhole(ZrFigure &figure, ZrEditData *to, const ZrEditData *from)
{
    auto *target = dynamic_cast<Record *>(to);
    const auto *source = dynamic_cast<const Record *>(from);
    if (target && source)
        target->assignFrom(*source);
    else
        figure.ZrFigure::assignStyleRecord(to, from);
}

/// A new Record holding the whole of record (a new default one without).
template<typename Record> std::unique_ptr<ZrEditData> wholeCopy(const Record *record)
{
    auto copy = std::make_unique<Record>();
    if (record)
        copy->assignFrom(*record);
    return copy;
}
} // namespace ZrShapeRecord
