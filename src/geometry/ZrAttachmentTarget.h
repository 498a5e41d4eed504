#pragma once

#include <QString>

class QDataStream;

/// Where on a shape a point sits: filled by `GADBase::project`, read by
/// `GADBase::pointAt`, stored in attachments, candidates and documents.
class ZrAttachmentTarget
{
public:
    /// Position along the shape (for a line 0 at p1, 1 at p2).
    double parameter = 0.0;
    /// Second value for shapes that need two.
    double parameter2 = 0.0;
    /// Piece of a composite shape the point belongs to.
    qint32 part = 0;
    QString text;

    /// Current form: two doubles, qint32, QString. Returns true.
    bool write(QDataStream &stream) const;
    /// Each reader reads only when the document format version being read
    /// is its own (5, 4 or 3) and otherwise returns false, reading nothing.
    /// A stream that runs short or fails gives false and changes nothing.
    bool readV5(QDataStream &stream);
    /// Legacy little-endian values; the text in the archive's string form.
    bool readV4(QDataStream &stream);
    /// As version 4 without the text, which stays as it was.
    bool readV3(QDataStream &stream);

private:
    /// Takes what a reader read when the stream is still Ok and both
    /// parameters are finite (else marks it damaged); otherwise returns
    /// false and keeps every field.
    bool take(QDataStream &stream, const ZrAttachmentTarget &read);
};
