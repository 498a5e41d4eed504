#pragma once

class QDataStream;

/// Whether the QPen at the stream's position keeps its counted parts (dash
/// pattern, gradient stops) within the bytes the device has left. Qt's own
/// reader reserves room for a count before it reads the items, so a damaged
/// count would ask for gigabytes; callers check first and fail the stream
/// instead. Reads nothing. A pen too short for its fixed parts passes: Qt's
/// reader then fails the stream without a large allocation. A texture brush
/// (a stored image, which no pen of this program holds) does not pass.
bool penFitsStream(QDataStream &stream);

/// The same check for a QBrush at the stream's position (its gradient stops).
bool brushFitsStream(QDataStream &stream);
