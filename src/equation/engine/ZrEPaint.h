#pragma once

#include "ZrEBox.h"

#include <QRect>
#include <QString>

class ZrEContext;
class ZrEToken;
class ZrETokenList;

/// A run of struck-out tokens being collected: it is drawn as one
/// diagonal cancel line once the run ends.
struct ZrEStrikeState
{
    bool open = false;
    QRect rect;
};

/// Paints a laid-out list with its first token at x on baseline y; nothing
/// without an active paint engine.
void paintList(ZrETokenList &list, ZrEContext &ctx, int x, int y, ZrEStrikeState &strike);
/// Paints one token at its pen position (x, baseline y) and returns its box;
/// isFirst tells whether it is the first token of its list.
ZrEBox paintToken(
    ZrEToken &token, ZrEContext &ctx, int x, int y, bool isFirst, ZrEStrikeState &strike);
/// Draws the cancel line of an open strike run and closes it.
void closeStrike(ZrEContext &ctx, ZrEStrikeState &strike);

/// Draws a radical sign for a content box whose bottom is at y; returns
/// the sign's width, where the content starts.
int paintRadical(ZrEContext &ctx, int x, int y, int contentWidth, int contentHeight);
/// Draws the decoration mark of a content box at (x, baseline y).
void paintMark(
    ZrEContext &ctx, int x, int y, const QString &markType, const ZrEBox &content, bool descender);
/// Draws the long-division bracket left of a dividend; returns its width.
int paintLongDivisionBracket(
    ZrEContext &ctx, int x, int y, int width, int height, int contentDescent, int fallbackHeight);
/// The text the letter painter draws: the text unchanged.
QString copyText(const QString &text);
