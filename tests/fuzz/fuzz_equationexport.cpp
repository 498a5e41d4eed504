// Exports random equation texts under every option profile and the export
// style switches: every export returns, and the MathML stays well-formed
// XML. The first byte chooses the profile and the switches; the rest is the
// text.
#include "ZrConstant.h"
#include "ZrConstantSet.h"
#include "ZrEquationEngine.h"

#include <QGuiApplication>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int switches = data[0];
    ZrEOptions options(switches % 7);
    // Values outside the pictured styles are legal and write nothing.
    options.MultiplyStyle = (switches >> 3) % 4;
    options.DoubleCaps = options.DisplayVect = (switches >> 3) % 5;
    options.IntegralStyle = options.PermCombStyle = (switches >> 5) % 4;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));

    ZrEquationEngine engine;
    engine.setText(text, options);
    engine.toLaTeX();
    engine.toStarMath();
    engine.rewriteForEvaluation(true);
    engine.reemitText(false, true);
    const QString mathML = engine.toMathML();
    QXmlStreamReader reader(
        QStringLiteral("<math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\">") + mathML
        + QStringLiteral("</math>"));
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError()) {
        std::fprintf(stderr, "malformed MathML (%s): %s\n", qPrintable(reader.errorString()),
            qPrintable(mathML));
        std::abort();
    }

    ZrConstantSet constants;
    constants.constantForLetter(QLatin1Char('a'))->setValue(-2.5);
    ZrEquationEngine::substituteConstants(text, &constants, switches % 7);
    return 0;
}
