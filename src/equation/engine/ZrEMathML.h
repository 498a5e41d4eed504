#pragma once

#include <QString>

class ZrEOptions;
class ZrEToken;
class ZrETokenList;

/// Presentation MathML of the token tree, every element with the prefix
/// "mml:". Token texts are escaped, so the output is well-formed XML for
/// every equation once the caller binds the prefix.

/// openText, the elements of the list's tokens, closeText.
QString mathMLList(const ZrETokenList &list, const QString &openText, const QString &closeText,
    const ZrEOptions &options);
/// The elements of one token; pending is the element of the token before it
/// that has not been written yet; consumed is set when the result contains
/// it (powers and subscripts).
QString mathMLToken(
    const ZrEToken &token, const QString &pending, bool &consumed, const ZrEOptions &options);
/// Text escaped for XML content and attribute values: "&", "<", ">" and
/// '"' as entities, characters that XML does not allow (controls other than
/// tab, line feed and carriage return, lone surrogates, U+FFFE, U+FFFF)
/// replaced by U+FFFD.
QString mathMLEscaped(const QString &text);
