// Compiles arbitrary function texts as a document would hold them, with the
// algebra bridge pointed at no program: the compile entry, the domain parse
// and the number-line interval, then every piece evaluated. The first byte
// picks the locale (bit 0), the domain's reordering (bit 1) and whether a
// constant set is attached (bit 2).
#include "ZrAlgebraBridge.h"
#include "ZrConstantSet.h"
#include "ZrFunction5.h"
#include "ZrNumberLineInterval.h"

#include <QGuiApplication>
#include <QLocale>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    ZrAlgebraBridge::instance().setProgram(QString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Function texts are short; long ones only repeat the same paths slower.
    if (size == 0 || size > 1024)
        return 0;
    const quint8 plan = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QLocale::setDefault(plan & 1 ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());

    static ZrConstantSet constants;
    ZrFunction5 function;
    function.options.constants = plan & 4 ? &constants : nullptr;
    function.options.text = text;
    function.options.pointStepText = text.left(8);
    function.compile();
    (void)function.components.kind();
    (void)function.usesConstant(OpConstA);
    (void)function.textWithConstants(function.options.constants);

    for (int piece = 0; piece < function.piecePrograms.size(); ++piece) {
        function.selectPiece(piece, true);
        for (double x : {-3.5, 0.0, 1.0, 2.0, 1e6})
            (void)function.evaluate(x, zrNotGivenValue);
    }
    ZrDomain domain;
    function.parseDomain(domain, text, plan & 2);

    ZrNumberLineInterval interval;
    interval.setText(text);
    return 0;
}
