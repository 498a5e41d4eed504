/*
 * Builds byte images of old archive records so that tests can feed a reader without sample files.
 * Calls append to one buffer in the order they are chained, and that order is the layout: nothing
 * is aligned or padded between values. The small writers for numbers, text, fonts and pens are
 * combined into axis, grid and whole-plane records, whose version argument decides which trailing
 * fields are present.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstring>

/// Little-endian records of the older archive format, built value by value.
/// Self is the builder that the calls chain on (a test may extend it).
template<typename Self> struct ZrLegacyBytesOf
{
    QByteArray bytes;

    // Valid only if Self derives from this very instantiation. Returning Self lets a chain go on
    // with methods that a derived builder adds.
    Self &self() { return static_cast<Self &>(*this); }

    // The argument's type fixes the number of bytes written, so callers cast to the exact width: a
    // plain int would add four bytes.
    template<typename T> Self &raw(T value)
    {
        char data[sizeof(T)];
        qToLittleEndian(value, data);
        bytes.append(data, int(sizeof(T)));
        return self();
    }
    Self &i16(qint16 v) { return raw(v); }
    Self &i32(qint32 v) { return raw(v); }
    Self &flag(bool v) { return raw(quint8(v ? 1 : 0)); }
    Self &real(double v)
    {
        // The bit pattern is copied into an integer of the same size, so that raw can put the
        // eight bytes in little-endian order.
        quint64 bits;
        std::memcpy(&bits, &v, sizeof(bits));
        return raw(bits);
    }
    Self &text(const QString &v)
    {
        // One length byte, then the Latin-1 characters without a terminator: "title" becomes 5 and
        // five letters, six bytes in all. The length has to fit in that byte, so at most 255
        // characters.
        bytes.append(char(v.size()));
        bytes.append(v.toLatin1());
        return self();
    }
    Self &colour(int r, int g, int b)
    {
        return raw(quint8(r)).raw(quint8(g)).raw(quint8(b)).raw(quint8(0));
    }
    /// The 52-byte font record: weight at 4, flags at 8, face at 12,
    /// colour at 44, size in 1/47 points at 48.
    Self &font(const char *face, int points, bool italic, int red = 0)
    {
        QByteArray record(52, '\0');
        // Weight follows the italic argument as well: 700 with it, 400 without.
        qToLittleEndian(qint32(italic ? 700 : 400), record.data() + 4);
        record[8] = italic ? 1 : 0;
        // No terminator is copied; the zero fill supplies it. The face has the 32 bytes from 12 to
        // 43, so a terminated name may have at most 31 characters.
        std::memcpy(record.data() + 12, face, std::strlen(face));
        record[44] = char(red);
        // 12 points are stored as 12 * 47 = 564.
        qToLittleEndian(qint32(points * 47), record.data() + 48);
        bytes.append(record);
        return self();
    }
    /// The 20-byte GDI pen record: style at 4 (0x10001 dashed), colour at 8,
    /// width in 1/47 points at 12.
    Self &pen(double points, bool dashed = false, int green = 0)
    {
        QByteArray record(20, '\0');
        qToLittleEndian(qint32(dashed ? 0x10001 : 0), record.data() + 4);
        // Byte 9 is the second byte of the colour, its green part; red and blue stay 0.
        record[9] = char(green);
        // The width is a double, so fractions survive: 1.5 points become 70.5. Its eight bytes
        // fill the record from 12 to the end.
        double width = points * 47;
        quint64 bits;
        std::memcpy(&bits, &width, sizeof(bits));
        qToLittleEndian(bits, record.data() + 12);
        bytes.append(record);
        return self();
    }

    /// The axis part of "ZrOptionPlane4" with recognisable values.
    Self &axisPart(qint16 version, const QString &name)
    {
        // Neighbouring fields get different values where possible, so a reader that skips or swaps
        // one is likely to show it. The three fonts differ in face and size.
        i16(version).text(name).text("title").flag(true).flag(false);
        font("Arial", 10, false).font("Courier", 11, false).font("Times", 12, true, 200);
        flag(true).flag(false).text("20").text("-5").flag(false).flag(true).text("4").text("1");
        i32(2).i32(100).flag(false).flag(true).flag(false).i32(200).real(3.5).i32(7).flag(false);
        i32(3).i32(-30).i32(60).i32(80).i32(55);
        flag(true).flag(false).flag(true).flag(false).pen(1.5, true).pen(0.5).pen(2);
        flag(true).flag(true).flag(false).flag(false).i32(2);
        flag(false).flag(true).flag(true).flag(true).flag(true).flag(true);
        // Later versions only append: version 1 ends before this flag, version 2 adds it, and
        // version 3 adds the text too.
        if (version >= 2)
            flag(true);
        if (version >= 3)
            text("Re");
        return self();
    }
    Self &gridPart()
    {
        i16(1).flag(false).flag(true).flag(true).i32(36);
        pen(0.75).pen(1).pen(1.25).pen(1.5).i32(4).i32(5).colour(1, 2, 3).colour(4, 5, 6);
        return i32(140).i32(-60);
    }
    Self &plane4(qint16 axisVersion, const QString &endTag = "/ZrOptionPlane4/")
    {
        // The 1 is the record's own version; the three axis parts carry axisVersion separately. A
        // caller can pass another end tag to get a record that closes differently.
        text("ZrOptionPlane4").i16(1);
        axisPart(axisVersion, "t").axisPart(axisVersion, "u").axisPart(axisVersion, "v");
        gridPart();
        i32(4).i32(150).pen(3).i32(110).i32(1).i32(2).real(250).real(500).flag(true).real(1.5);
        flag(true).colour(10, 20, 30).flag(true).pen(0.25).text("P").text("Q").text("R");
        return text(endTag);
    }
    /// The axes record of old graph (statistics false) or statistics files.
    Self &axes2(qint16 version, bool statistics, bool originByte = false,
        const QString &endTag = "/ZrOptionAxes2/")
    {
        text("ZrOptionAxes2").i16(version).text("t").text("w").text("time").text("width");
        font("Arial", 10, false).font("Courier", 11, false).font("Times", 12, true, 200);
        flag(false).flag(true).flag(true).i32(12);
        pen(0.75).pen(1).pen(1.25).pen(1.5).i32(4).i32(5).colour(1, 2, 3).colour(4, 5, 6);
        flag(true).flag(false).flag(false).flag(true).text("9").text("8").text("-1").text("-2");
        flag(false).flag(true).flag(true).flag(false); // the two step-flag pairs
        text("3").text("4").text("0.5").text("0.25");
        flag(originByte).i32(100).pen(2);
        flag(false).flag(false).flag(false).i32(2).i32(-30).i32(200).i32(1).i32(100).i32(300);
        real(4.0).i32(75);
        flag(true); // ignored
        flag(true).flag(false).flag(false).flag(true).flag(true).flag(false).flag(false).flag(true);
        i32(1).pen(1.5, true).pen(0.5).i32(2).flag(true).real(333).real(444).flag(true).real(2);
        // Graph files have this pair in any version, statistics files from version 3 on. A
        // statistics record of version 2 is therefore eight bytes shorter here.
        if (!statistics || version >= 3)
            i32(-1).i32(-1);
        return text(endTag);
    }
};

struct ZrLegacyBytes : ZrLegacyBytesOf<ZrLegacyBytes>
{
};
