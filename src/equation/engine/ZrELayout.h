#pragma once

#include "ZrEBox.h"
#include "ZrEContext.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>

class ZrEToken;
class ZrETokenList;
class ZrEOptions;

/// The painter state of one token: font (under its stored family name),
/// colour and the drawing pen of its lines.
struct ZrEPaintStyle
{
    QFont font;
    QColor color;
    QPen pen;
};

/// Lays out a list (cached until the list is marked dirty): width is the
/// sum of the token widths, height the largest ascent plus the largest
/// descent; an empty list has the equation font's descent.
ZrEBox measureList(ZrETokenList &list, ZrEContext &ctx);
/// Lays out a token (cached until dirty). x is the width of its list before
/// it, previous the box of the token before it (zero for the first).
ZrEBox measureToken(ZrEToken &token, ZrEContext &ctx, int x, const ZrEBox &previous);
/// Sets the token's font, pen and brush on the painter and returns them.
ZrEPaintStyle applyTokenStyle(ZrEToken &token, ZrEContext &ctx);
/// Sets a style that applyTokenStyle returned again.
void applyPaintStyle(const ZrEPaintStyle &style, ZrEContext &ctx);

/// The text a token shows: layout and painting derive it, the stored text
/// never changes (exports read it as typed). The multiplication glyph of
/// MultiplyStyle, quoted text without its quotes, "°" for a degree sign,
/// and a raised decimal point with RaiseDecimal.
QString displayText(const ZrEToken &token, const ZrEOptions &options);

bool isDescenderLetter(const QString &text);
/// A content box with a decoration mark over or under it.
ZrEBox markSize(
    const QString &markType, const ZrEBox &content, const ZrEContext &ctx, bool descender);
/// A content with a radical sign in front; P is the token's metrics.
ZrEBox radicalSize(const ZrEMetrics &metrics, int contentWidth, int contentHeight);
/// A dividend with the long-division bracket; a zero height is the fallback.
ZrEBox longDivisionSize(const ZrEMetrics &metrics, int width, int height, int fallbackHeight);
/// The box of a group after its content and limits, before its brackets.
ZrEBox groupInnerBox(ZrEToken &group, ZrEContext &ctx);
/// A group's opening and closing bracket texts ("#" and a missing part: empty).
void groupBrackets(const QString &text, QString &opening, QString &closing);
/// Raises the power after a taller group; run on the root list before painting.
void adjustPowersAfterGroups(ZrETokenList &list);
