#include "ZrConstant.h"

#include "ZrConstantSet.h"
#include "ZrGlobals.h"

#include <QDataStream>

ZrConstant::ZrConstant(const QString &name, ZrConstantSet *owner) : m_owner(owner), m_name(name)
{ }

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
    return m_owner ? m_centre - m_owner->steps * m_delta : 0.0;
}

double ZrConstant::rangeMax() const
{
    return m_owner ? m_owner->steps * m_delta + m_centre : 0.0;
}

bool ZrConstant::write(QDataStream &stream) const
{
    stream << QStringLiteral("ZrConstant") << m_delta << m_value << m_centre << m_reserved
           << m_visible << m_name;
    return true;
}

bool ZrConstant::read(QDataStream &stream)
{
    if (documentFormatVersion != 5)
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

QDataStream &operator<<(QDataStream &stream, const ZrConstant &constant)
{
    constant.write(stream);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrConstant &constant)
{
    constant.read(stream);
    return stream;
}
