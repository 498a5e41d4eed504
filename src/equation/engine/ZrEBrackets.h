#pragma once

#include "ZrEBox.h"

#include <QChar>
#include <QFont>
#include <QString>

class ZrEContext;

/// The "Symbol" font pieces of one tall sign; null where it has none.
struct ZrEFencePieces
{
    QChar plain;
    QChar top;
    QChar extension;
    QChar middle;
    QChar bottom;
    bool known = false;
    bool brace() const { return !middle.isNull(); }
};

/// The pieces of a bracket text, a bar or the integral (a text beginning
/// with the Symbol code 0xF2); known is false for any other text.
ZrEFencePieces fencePieces(const QString &symbol);
/// The symbol text of the integral sign: the Symbol font's code 0xF2.
QString integralSymbol();
/// The glyph of "sigma"/"sum" (U+03A3) and "product" (U+03A0).
QString bigOperatorGlyph(const QString &name);
/// The plain glyph as the text font draws it ("]|" and "|[" as "|", the
/// integral as U+222B).
QString plainGlyph(const QString &symbol);

/// Box of a bracket, fence or integral spanning a content box. Up to 1.2
/// line heights of the font the plain glyph; above, pieces of a resized
/// font (the painter's font changes then).
ZrEBox stretchyGlyphBox(
    ZrEContext &ctx, const QString &symbol, const ZrEBox &content, const QFont &font);
/// Paints the tall form of the symbol at the pen position (x, baseline y)
/// beside the content box and returns true; returns false without painting
/// when the plain glyph is tall enough ("]|" and "|[" then become "|").
bool paintFence(
    ZrEContext &ctx, int x, int y, QString &symbol, const ZrEBox &content, const QFont &font);
/// Resizes the painter's font in quarter points until its ascent is the
/// smallest one not below the target (at most 10 steps up).
void fitFontToAscent(ZrEContext &ctx, int target);
