// Feeds arbitrary text to the RTF converter of older labels and text boxes:
// it must return, and its HTML must load into a rich-text document.
#include "CRTF_HTMLConverter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Old labels are 8-bit text.
    const QString rtf = QString::fromLatin1(reinterpret_cast<const char *>(data), int(size));
    CRTF_HTMLConverter converter;
    if (rtfToHtml(rtf, converter) != rtf)
        std::abort();
    const QString html = converter.html();
    if (!html.isEmpty() && !html.startsWith(QLatin1String("<!DOCTYPE HTML")))
        std::abort();
    QTextDocument document;
    document.setHtml(html);
    document.toPlainText();
    return 0;
}
