#pragma once

#include "ZrEditData.h"

class QDataStream;

/// Side records of the polygon-like families' style records.
namespace ZrEdgeRecords {
/// A record as a family adds one: no arrow, size 10, its own direction.
ZrEdgeData defaultEdge();
/// count side records through the reader of the generation being read;
/// records[0..count) change only when all of them read cleanly.
bool read(QDataStream &stream, ZrEdgeData *records, int count);
} // namespace ZrEdgeRecords
