/*
 * Swaps the global reading state for the length of one read and gives the old state back
 * afterwards. Contexts form a stack linked through m_outer, so they must end in the reverse order
 * of their making. Notes and the refusal cause go to the innermost one.
 */
#include "ZrReadingContext.h"

namespace {
ZrReadingContext *innermost = nullptr;
} // namespace

ZrReadingContext::ZrReadingContext(int format, int fileMajor, int fileMinor)
    : m_outer(innermost),
      m_format(documentFormatVersion),
      m_current(currentFormatReading),
      m_major(gFileMajorVersion),
      m_minor(gFileMinorVersion)
{
    // The initialisers above have already saved the old globals, which the two setters below
    // overwrite.
    innermost = this;
    setFormat(format);
    setFileVersion(fileMajor, fileMinor);
}

ZrReadingContext::~ZrReadingContext()
{
    documentFormatVersion = m_format;
    currentFormatReading = m_current;
    gFileMajorVersion = m_major;
    gFileMinorVersion = m_minor;
    innermost = m_outer;
}

void ZrReadingContext::setFormat(int format)
{
    documentFormatVersion = format;
    currentFormatReading = format == zrCurrentFormat;
}

void ZrReadingContext::setFileVersion(int major, int minor)
{
    gFileMajorVersion = major;
    gFileMinorVersion = minor;
}

ZrReadingContext *ZrReadingContext::current()
{
    return innermost;
}

void ZrReadingContext::note(const QString &text)
{
    if (innermost && !text.isEmpty() && !innermost->m_notes.contains(text))
        innermost->m_notes.append(text);
}

void ZrReadingContext::refuse(Refusal cause)
{
    if (innermost && innermost->m_refusal == Refusal::None)
        innermost->m_refusal = cause;
}
