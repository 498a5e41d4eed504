// Parses random equation texts under the seven option profiles. Each
// profile keeps one engine across inputs, so rebuilds free the old tree
// while a new one is made; a fresh engine per input checks destruction.
// The first byte chooses the profile and the work; the rest is the text.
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
    if (size == 0 || size > 1024)
        return 0;
    static std::unique_ptr<ZrEquationEngine> kept[7];
    const int profile = data[0] % 7;
    const int work = data[0] / 7 % 3;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const ZrEOptions options(profile);
    if (work == 0) {
        if (!kept[profile])
            kept[profile] = std::make_unique<ZrEquationEngine>();
        kept[profile]->forceRebuild = true;
        kept[profile]->setText(text, options);
    } else {
        ZrEquationEngine fresh;
        fresh.setText(text, options);
        if (work == 2)
            fresh.setTextWithContext(text + QLatin1Char(' '), {text}, {}, options);
    }
    return 0;
}
