#pragma once

#include "ZrVector.h"

#include <QDataStream>
#include <QtGlobal>

/// The damaged-stream rules of the drawing's document readers: a reader
/// starts only on a healthy stream of its own format generation, counts are
/// checked against the bytes left, and damage is reported through the
/// stream's status (the first error is kept).
namespace ZrStreamChecks {
/// The generation matches documentFormatVersion and the status is Ok.
bool canRead(const QDataStream &stream, int formatVersion);
bool isOk(const QDataStream &stream);
/// Sets ReadCorruptData (kept behind an earlier error).
void markDamaged(QDataStream &stream);
/// Bytes left on a random-access device; -1 when unknown.
qint64 bytesLeft(const QDataStream &stream);
/// A count of items of at least minBytes each fits the bytes left (any
/// non-negative count when that is unknown); otherwise marks the stream
/// damaged and answers false.
bool countFits(QDataStream &stream, qint64 count, qint64 minBytes);
/// Stored coordinates (page units, or per mille of a frame) are finite and
/// within `largestCoordinate` of 0; otherwise marks the stream damaged and
/// answers false. Painters and int conversions then never meet NaN or
/// values past the int range.
bool coordinatesFit(QDataStream &stream, const ZrVector &position);
/// A thousand pages in each direction.
constexpr double largestCoordinate = 3.0e7;
/// The image next in the stream (Qt's form: a non-null marker, then PNG) is
/// null or no larger than maxWidth x maxHeight, looked up in its header
/// before it is decoded; otherwise (also when it is not PNG) marks the
/// stream damaged and answers false. Reads nothing.
bool imageFits(QDataStream &stream, int maxWidth, int maxHeight);
} // namespace ZrStreamChecks
