/*
 * Writes the byte streams of old graph records, for feeding to code that reads them. Each method
 * appends its fields and returns the same object, so records are chained and larger ones nest
 * smaller ones. Most records follow one frame: a tag, a 16-bit version, the fields and a closing
 * tag. The order of the calls is the format itself, so moving, adding or dropping one shifts what
 * a reader finds after it.
 */
#pragma once

#include "ZrLegacyBytes.h"

#include <QString>

/// Older-archive records of graphs. A sub-record "at version 0" holds its tag and
/// version only.
struct ZrGraphLegacyBytes : ZrLegacyBytesOf<ZrGraphLegacyBytes>
{
    ZrGraphLegacyBytes &end(const QString &tag) { return text("/" + tag + "/"); }
    // The bytes go out as blue, green, red, alpha: argb(1, 2, 3, 4) appends 3, 2, 1, 4.
    ZrGraphLegacyBytes &argb(int r, int g, int b, int a)
    {
        return raw(quint8(b)).raw(quint8(g)).raw(quint8(r)).raw(quint8(a));
    }
    /// 16 bytes: colour, then the width in hundredths of a millimetre.
    ZrGraphLegacyBytes &gdiplusPen(double points)
    {
        // A point is 25.4 / 72 mm, or 35.28 hundredths, so a 2 point pen is written as about
        // 70.56.
        return i32(0).argb(0, 255, 0, 255).real(points * 35.27777777777777);
    }
    // The 32-bit number is the entry count, 0 here and 1 in lines().
    ZrGraphLegacyBytes &emptyList(const QString &tag) { return text(tag).i16(1).i32(0).end(tag); }
    /// A format-4 function record (version 1) with its end circles at 7.
    ZrGraphLegacyBytes &function4(const QString &formula)
    {
        text("ZrOptionFunction3").i16(1).text(formula).text(QString());
        flag(true).flag(false).flag(true).flag(true).flag(true).i32(0).argb(1, 2, 3, 4);
        // 140 is in twentieths: 140 / 20 = 7.
        return gdiplusPen(1).i32(140).i32(60).end("ZrOptionFunction3");
    }
    ZrGraphLegacyBytes &emptyFunction()
    {
        return text("ZrOptionFunction3").i16(0).end("ZrOptionFunction3");
    }
    /// A function of a format-3 graph.
    ZrGraphLegacyBytes &data3(const QString &formula)
    {
        // Unlike the tagged records, this one starts directly with its version and has no closing
        // tag.
        i16(3).text(formula).text("unused").emptyFunction();
        return flag(true).flag(false).flag(false).i32(0).flag(false);
    }
    ZrGraphLegacyBytes &line(bool older)
    {
        text("ZrDerivativeFunction").i16(1).real(1).real(2);
        // The older form has six leading numbers instead of eight. Leaving out 3 and 4 lets a test
        // tell which field each value landed in.
        if (!older)
            real(3).real(4);
        real(5).real(6).real(7).real(8).i32(0).real(0.5).real(-1).text("l").text("e").text("1");
        if (older)
            pen(2);
        else
            text("dt").gdiplusPen(2).i32(1);
        return end("ZrDerivativeFunction");
    }
    ZrGraphLegacyBytes &lines(bool older)
    {
        text("ZrDerivativeList").i16(1).i32(1).line(older);
        return end("ZrDerivativeList");
    }
    ZrGraphLegacyBytes &poi(bool named)
    {
        text("ZrOptionPOI").i16(1);
        // Always twelve entries; the named form puts a text before each number.
        for (int i = 0; i < 12; ++i) {
            if (named)
                text("dp");
            i32(2);
        }
        return end("ZrOptionPOI");
    }
    /// "ZrOptionGraph4": divisions 300, areas 3 places, joins off (read
    /// from version 4 on).
    ZrGraphLegacyBytes &options4(qint16 version, const QString &endTag = "/ZrOptionGraph4/")
    {
        text("ZrOptionGraph4").i16(version).plane4(3).function4("slot");
        // The first of ten function slots was written in full above; the other nine still need a
        // record each.
        for (int i = 1; i < 10; ++i)
            emptyFunction();
        text("ZrOptionDerivative").i16(1).gdiplusPen(2).i32(1).end("ZrOptionDerivative");
        text("ZrOptionIntegral").i16(1).i32(0).argb(1, 2, 3, 4).flag(false).i32(2).text("8");
        end("ZrOptionIntegral");
        text("ZrOptionMarkedPoint").i16(2).i32(5).i32(50).colour(200, 10, 20).flag(true);
        end("ZrOptionMarkedPoint");
        // A table look with its top margin at 100 / 20.
        text("ZrOptionTableOfValues").i16(2).font("Arial", 9, false).font("Arial", 10, true);
        i32(1).i32(100).i32(60).i32(100).i32(100).text("x").text("y").text("r").text("t");
        text("q").i32(2).i32(0).argb(1, 1, 1, 255).gdiplusPen(1).flag(false).i32(3);
        end("ZrOptionTableOfValues");
        flag(false).flag(true).i32(0).argb(9, 8, 7, 6).i32(300).flag(false).flag(false).flag(false);
        poi(false).i32(3);
        // Later versions only add fields at the end, so version 4 writes this group as well as its
        // own flag.
        if (version >= 3)
            real(1.5).i32(1).i32(2).flag(true).flag(true);
        if (version >= 4)
            flag(false);
        // Written as passed, so a caller giving another closing tag must include the slashes.
        return text(endTag);
    }
    /// "ZrOptionGraph3" with the same values.
    ZrGraphLegacyBytes &options3()
    {
        text("ZrOptionGraph3").i16(1).flag(true).axes2(2, false);
        for (int i = 0; i < 10; ++i)
            emptyFunction();
        text("ZrOptionDerivative").i16(1).pen(2).end("ZrOptionDerivative");
        text("ZrOptionIntegral").i16(1).i32(0).i32(0).argb(1, 2, 3, 4).i32(0).flag(false);
        end("ZrOptionIntegral");
        flag(false).flag(true).i32(0).i32(0).argb(9, 8, 7, 6).i32(0).i32(300).flag(false);
        colour(1, 1, 1).flag(false).flag(true).flag(false).poi(true);
        // Seven texts stand between the marked points and the last number, and a reader has to
        // step over them to reach it.
        for (int i = 0; i < 7; ++i)
            text("dropped");
        return i32(3).end("ZrOptionGraph3");
    }
};
