#pragma once

#include <QDataStream>
#include <QtEndian>

#include <cstring>
#include <type_traits>

/// Reads a run of fixed-size fields (integers, bool, double) of a Qt_4_8
/// stream exactly as the stream's own operators read them: straight from the
/// bytes when the stream reads from memory (ZrMemoryStream), so that the run
/// costs one device seek instead of a device read per field, and through the
/// stream otherwise. A field the bytes left cannot hold reads as 0, takes
/// those bytes and sets ReadPastEnd, as QDataStream does; the fields after a
/// failure go on reading, as QDataStream's do. Nothing else may use the
/// stream while a reader lives: the device moves on when it ends.
class ZrFieldReader
{
public:
    explicit ZrFieldReader(QDataStream &stream);
    ~ZrFieldReader();
    ZrFieldReader(const ZrFieldReader &) = delete;
    ZrFieldReader &operator=(const ZrFieldReader &) = delete;

    template<typename Field> ZrFieldReader &operator>>(Field &field)
    {
        static_assert(
            std::is_integral_v<Field> || std::is_same_v<Field, double>, "fixed-size fields only");
        if (!m_bytes) {
            m_stream >> field;
        } else if constexpr (std::is_same_v<Field, bool>) {
            qint8 value = 0;
            *this >> value;
            field = value != 0;
        } else if (m_left < qsizetype(sizeof(Field))) {
            field = Field(0);
            runShort();
        } else if constexpr (std::is_same_v<Field, double>) {
            const quint64 bits = qFromBigEndian<quint64>(m_bytes);
            std::memcpy(&field, &bits, sizeof field);
            take(sizeof field);
        } else {
            field = qFromBigEndian<Field>(m_bytes);
            take(sizeof field);
        }
        return *this;
    }

private:
    void take(qsizetype count)
    {
        m_bytes += count;
        m_left -= count;
        m_taken += count;
    }
    void runShort();

    QDataStream &m_stream;
    /// The bytes ahead; null: the fields are read through the stream.
    const char *m_bytes = nullptr;
    qsizetype m_left = 0;
    qsizetype m_taken = 0;
};
