// Feeds arbitrary texts to the number-text readers and the text setters of
// lengths, angles and pens, as typed into any dialog or read from a file.
// The first byte chooses the work and the locale; the rest is the text (two
// texts for the exact sum, split at the first '|').
#include "ZrAngle.h"
#include "ZrConstantSet.h"
#include "ZrLength.h"
#include "ZrNumberText.h"
#include "ZrPen.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 plan = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QLocale::setDefault(QLocale(plan & 0x80 ? QLocale::German : QLocale::C));
    static ZrConstantSet constants;

    switch (plan % 8) {
    case 0: {
        // A length or angle stores what parseFractionText gives: never NaN.
        if (std::isnan(parseFractionText(text, true)) || std::isnan(parseFractionText(text, false)))
            __builtin_trap();
        parseLocaleNumber(text, plan & 0x40 ? &constants : nullptr);
        classifyNumberText(text);
        evaluateNumberText(text, &constants);
        break;
    }
    case 1: {
        const qsizetype bar = text.indexOf(QLatin1Char('|'));
        QString sum = bar < 0 ? text : text.left(bar);
        addNumberTexts(sum, bar < 0 ? text : text.mid(bar + 1));
        break;
    }
    case 2: {
        QString product = text;
        multiplyNumberText(product, int(plan >> 3) - 16);
        break;
    }
    case 3: {
        ZrNumberText number;
        number.text = text;
        number.asTime = true;
        number.use24Hour = plan & 0x40;
        number.showSeconds = plan & 0x20;
        number.displayText();
        break;
    }
    case 4: {
        ZrLength length;
        length.defaultUnit = (plan >> 3) % 6;
        length.setText(text);
        length.text(true, -1);
        length.parseValue(text);
        length.reciprocalUnit();
        break;
    }
    case 5: {
        ZrAngle angle;
        angle.unit = (plan >> 3) % 4;
        angle.setText(text);
        angle.text(int(plan >> 5) - 1);
        angleToText(angle.radians, angle.unit, int(plan >> 5));
        break;
    }
    default: {
        ZrPen pen;
        pen.dpi = plan & 0x40 ? 300 : 96;
        pen.setWidthText(text);
        break;
    }
    }
    return 0;
}
