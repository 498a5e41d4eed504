#pragma once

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
} // namespace ZrStreamChecks
