// Feeds arbitrary program output through the algebra bridge's reply reader,
// and arbitrary text through its text tools and its input check. No
// process is started.
#include "ZrAlgebraBridge.h"
#include "ZrAlgebraProcess.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 70000)
        return 0;
    const QByteArray output(reinterpret_cast<const char *>(data), qsizetype(size));
    QString reply;
    ZrAlgebraProcess::readReply(output, reply);
    (void)ZrAlgebraProcess::programSpelling(QString::fromLatin1(output));

    // The cut counts bytes, so it can fall inside a multi-byte character; fromUtf8 then puts a
    // replacement character there.
    const QString text = QString::fromUtf8(output.left(2048));
    QByteArray bytes;
    ZrAlgebraProcess::encodeCommand(text, bytes);
    (void)ZrAlgebraBridge::isAcceptedInput(text);
    (void)ZrAlgebraBridge::leftOfRelation(text);
    (void)ZrAlgebraBridge::rightOfRelation(text);
    // Starts before the first character and can land one past the last: a text of 13 characters is
    // tried at -1, 6 and 13.
    for (int index = -1; index <= int(text.size()); index += 7) {
        (void)ZrAlgebraBridge::matchingBracket(text, index);
        (void)ZrAlgebraBridge::bracketedOperand(text, index, true);
        (void)ZrAlgebraBridge::bracketedOperand(text, index, false);
    }
    // sqrtToPower works on a copy, whose result goes on to splitPower, while outerFraction and
    // replaceIdentifier still get the text as it came in.
    QString powers = text;
    ZrAlgebraBridge::sqrtToPower(powers);
    QString exponent, base, denominator;
    ZrAlgebraBridge::splitPower(powers, exponent, base);
    ZrAlgebraBridge::outerFraction(text, denominator);
    (void)ZrAlgebraBridge::replaceIdentifier(text, QStringLiteral("i"), QStringLiteral("1"));
    return 0;
}
