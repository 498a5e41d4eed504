// Parses random equation texts under all seven option profiles. Each
// profile keeps one engine across inputs, so rebuilds free the old tree
// while a new one is made; a fresh engine per input checks destruction.
#include "ZrEquationEngine.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Labels are short; longer texts only slow the passes (quadratic in the
    // token count) without reaching new code. The unit tests parse long ones.
    if (size > 1024)
        return 0;
    static std::unique_ptr<ZrEquationEngine> kept[7];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    for (int profile = 0; profile < 7; ++profile) {
        const ZrEOptions options(profile);
        if (!kept[profile])
            kept[profile] = std::make_unique<ZrEquationEngine>();
        kept[profile]->forceRebuild = true;
        kept[profile]->setText(text, options);
        ZrEquationEngine fresh;
        fresh.setText(text, options);
        fresh.setTextWithContext(text + QLatin1Char(' '), {text}, {}, options);
    }
    return 0;
}
