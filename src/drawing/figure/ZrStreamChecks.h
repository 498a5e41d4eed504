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
/// Qt's QPen and QBrush readers reserve room for the dash pattern and the
/// gradient stops by the stored counts, before any is read. These look at
/// the version-12 form ahead without consuming it and answer whether those
/// counts fit the bytes left; otherwise they mark the stream damaged. A
/// pen whose brush is a texture (never written by a figure) counts as
/// damaged, as its length cannot be known ahead.
bool qtPenFits(QDataStream &stream);
bool qtBrushFits(QDataStream &stream);
} // namespace ZrStreamChecks
