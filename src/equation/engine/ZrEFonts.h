#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

class ZrEOptions;
class ZrEToken;
struct ZrERunStyle;

/// Font and colour one token is drawn with.
struct ZrETokenStyle
{
    QFont font;
    QColor color;
};

/// Where the equation engine meets the platform's fonts. Options and
/// documents keep the family names they were written with ("Times New
/// Roman", "Symbol", ...); these are replaced by installed fonts of the same
/// metrics only at the moment a font reaches a painter or a metrics object.
class ZrEFonts
{
public:
    /// The font to measure and draw with for a stored font: a family that is
    /// not installed is replaced by its metric-compatible stand-in.
    static QFont deviceFont(const QFont &font);
    /// True when text drawn in the stored font needs deviceText.
    static bool mapsText(const QFont &font);
    /// Text as the device font draws it: the circled digits of "Wingdings"
    /// (codes 0x80 to 0x8A) become the Unicode circled numbers.
    static QString deviceText(const QFont &font, const QString &text);
    /// The font whose heights and descents text is measured with: "Cambria
    /// Math" reports a very large line height, so "Cambria" stands in.
    static QFont heightFont(const QFont &font);
    /// The font of the tall bracket, fence and integral pieces.
    static QFont symbolFont(const QFont &font);
};

/// The font and colour of a token (by kind, level and run style). With
/// scale the size shrinks for the token's stack depth and script level.
ZrETokenStyle tokenFont(const ZrEToken &token, const ZrEOptions &options,
    const QList<ZrERunStyle> &runStyles, bool scale);
