/*
 * Keeps a named constant and streams it, writing one format and reading three. Each reader returns
 * false before touching the stream when documentFormatVersion is not its own, so operator>> can
 * try them in turn and at most one consumes data. read and readV4 parse into locals and assign the
 * members only once the stream status is good, so a failed read leaves the constant unchanged.
 */
#include "ZrConstant.h"

#include "ZrConstantSet.h"
#include "ZrGlobals.h"
#include "ZrLegacyArchive.h"

#include <QDataStream>
#include <QIODevice>

ZrConstant::ZrConstant(const QString &name, ZrConstantSet *owner) : m_owner(owner), m_name(name)
{ }

// The target keeps its own name and centre, so its range stays about its old centre but takes the
// new step and owner.
ZrConstant &ZrConstant::copyFrom(const ZrConstant &other)
{
    m_delta = other.m_delta;
    m_value = other.m_value;
    m_reserved = other.m_reserved;
    m_visible = other.m_visible;
    m_owner = other.m_owner;
    return *this;
}

double ZrConstant::rangeMin() const
{
    // With centre 5, step 0.1 and an owner of 10 steps the range is 4 to 6. Without an owner both
    // ends are 0.
    return m_owner ? m_centre - m_owner->steps * m_delta : 0.0;
}

double ZrConstant::rangeMax() const
{
    return m_owner ? m_owner->steps * m_delta + m_centre : 0.0;
}

bool ZrConstant::write(QDataStream &stream) const
{
    // read extracts the fields in exactly this order, so the two must change together.
    stream << QStringLiteral("ZrConstant") << m_delta << m_value << m_centre << m_reserved
           << m_visible << m_name;
    return true;
}

bool ZrConstant::read(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV5)
        return false;
    QString tag; // read, not compared
    double delta = 0.0;
    double value = 0.0;
    double centre = 0.0;
    bool reserved = false;
    bool visible = false;
    QString name;
    stream >> tag >> delta >> value >> centre >> reserved >> visible >> name;
    if (stream.status() != QDataStream::Ok)
        return false;
    m_delta = delta;
    m_value = value;
    m_centre = centre;
    m_reserved = reserved;
    m_visible = visible;
    m_name = name;
    return true;
}

bool ZrConstant::readV4(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV4)
        return false;
    // Refuses a stream with fewer than four doubles left before consuming any of them.
    if (!stream.device() || stream.device()->bytesAvailable() < 4 * qint64(sizeof(double)))
        return false;
    double skipped = 0.0;
    double delta = 0.0;
    double value = 0.0;
    // The first two doubles are passed over; only step and value are taken, and centre, flags and
    // name keep their current values.
    readLegacyDouble(stream, skipped);
    readLegacyDouble(stream, skipped);
    readLegacyDouble(stream, delta);
    readLegacyDouble(stream, value);
    if (stream.status() != QDataStream::Ok)
        return false;
    m_delta = delta;
    m_value = value;
    return true;
}

bool ZrConstant::readLegacy(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV3)
        return false;
    // Nothing from this record is kept. It is read field by field so that the stream ends up
    // behind it, ready for whatever follows.
    qint32 dropped32 = 0;
    bool droppedFlag = false;
    QString droppedText;
    double droppedValue = 0.0;
    readLegacyInt32(stream, dropped32);
    readLegacyBool8(stream, droppedFlag);
    readLegacyBool8(stream, droppedFlag);
    for (int i = 0; i < 5; ++i) {
        readLegacyString(stream, droppedText);
        readLegacyDouble(stream, droppedValue);
        readLegacyBool8(stream, droppedFlag);
    }
    return stream.status() == QDataStream::Ok;
}

QDataStream &operator<<(QDataStream &stream, const ZrConstant &constant)
{
    constant.write(stream);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrConstant &constant)
{
    // With a version none of the readers accepts, the stream does not move and the constant stays
    // as it was.
    if (!constant.read(stream) && !constant.readV4(stream))
        constant.readLegacy(stream);
    return stream;
}
