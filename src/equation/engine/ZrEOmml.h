#pragma once

#include <QList>
#include <QString>

class ZrEOptions;
class ZrEToken;
class ZrETokenList;
struct ZrERunStyle;

/// Office Math markup (OMML) of the token tree, for an HTML document that a
/// word processor reads. The fragment has no outer frame and no namespace
/// declaration: the prefix "m:" is written literally and the embedder binds
/// it. A token with a rich-text source run carries its formatting as the
/// HTML elements "<b>", "<i>" and "<span style='...'>". Texts and attribute
/// values are escaped and the only character references written are
/// numeric or predefined, so the fragment is well-formed XML for every tree.
///
/// fontScale is the factor by which the run styles' point sizes exceed the
/// sizes written (each size is divided by it); it must be positive. formats
/// are the engine's run styles, selected by a token's sourceRun.

/// opening, the markup of the list's tokens, closing. A list whose only
/// written token is one invisible group (text ",", no overline, no scripts)
/// is written as that group's content, so a script, fraction part, limit or
/// root holds its operand's runs directly. Lists nested deeper than the
/// export walk's maxListDepth give only opening and closing.
QString renderOmmlList(const ZrETokenList &list, const QString &opening, const QString &closing,
    const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale);
/// The markup of one token. previous is the markup of the token before it
/// in the same list that has not been written yet; a power, a subscript and
/// the evaluation bar build it in and set consumedPrevious.
QString renderOmmlToken(const ZrEToken &token, const QString &previous, const ZrEOptions &options,
    const QList<ZrERunStyle> &formats, double fontScale, bool &consumedPrevious);
/// The HTML formatting opened before a token's markup; empty for a token
/// without a source run (sourceRun -1).
QString renderOmmlSpanOpening(const ZrEToken &token, const ZrEOptions &options,
    const QList<ZrERunStyle> &formats, double fontScale);
/// The HTML formatting closed after a token's markup.
QString renderOmmlSpanClosing(
    const ZrEToken &token, const ZrEOptions &options, const QList<ZrERunStyle> &formats);
/// The BIGOP branch of the token writer: sum, product, integral, limit, box
/// or evaluation bar chosen by the token's text; nothing for other texts.
QString renderOmmlBigOperator(const ZrEToken &token, const QString &previous,
    const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale,
    bool &consumedPrevious);

/// Text escaped for XML content and for attribute values in either quote:
/// "&", "<", ">", '"' and "'" as entities, characters that XML does not
/// allow replaced by U+FFFD.
QString ommlEscaped(const QString &text);
/// The valued element <name m:val="value"/>, the value escaped.
QString ommlValued(const char *name, const QString &value);
/// The empty control properties with the token's formatting around them, as
/// every structure's property element holds them.
QString ommlControlProperties(const ZrEToken &token, const ZrEOptions &options,
    const QList<ZrERunStyle> &formats, double fontScale);
