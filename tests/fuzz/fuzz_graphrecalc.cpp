// Builds a graph of up to ten function texts (one per line of the input
// after a four-byte header) on a plane whose ranges and steps, and shading
// options whose switches and dot density, come from the header; then lays
// the graph out, recalculates it (intersections, joins, shading) and paints
// it into a 320 x 240 image, and does it once more for the other shading
// mode. The algebra bridge is pointed at no program. Every path must finish
// within libFuzzer's time-out.
#include "ZrAlgebraBridge.h"
#include "ZrConstantSet.h"
#include "ZrGraphWidget.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {
const char *const rangeTexts[] = {"-10", "10", "0", "-1", "100000000000000000", "-1000000", "0.001",
    "abc", "1000000000001.2", "pi", "2pi", "-0.5", "1000000", "1e-9", "360", "5"};
const char *const stepTexts[] = {"1", "0", "-1", "0.000000001", "pi/6", "abc", "1000", "0.5"};
const int divisions[] = {200, 0, -5, 50, 500, 1, 100000, 7};
const QSize sizes[] = {QSize(320, 240), QSize(3, 240), QSize(320, 0), QSize(2000, 10)};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the font database stays reachable at exit.
    new QApplication(*argc, *argv);
    ZrAlgebraBridge::instance().setProgram(QString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Implicit relations evaluate a whole grid each: longer inputs outlast
    // the time-out in a sanitizer build.
    if (size < 5 || size > 512)
        return 0;
    ZrConstantSet constants;
    ZrGraphWidget graph(&constants, false, true, 1.0);
    ZrOptionPlane5 &plane = graph.options.plane;
    plane.xAxis.min = QString::fromLatin1(rangeTexts[data[0] & 15]);
    plane.xAxis.max = QString::fromLatin1(rangeTexts[data[0] >> 4]);
    plane.yAxis.min = QString::fromLatin1(rangeTexts[data[1] & 15]);
    plane.yAxis.max = QString::fromLatin1(rangeTexts[data[1] >> 4]);
    for (ZrOptionAxes2 *axis : {&plane.xAxis, &plane.yAxis}) {
        axis->autoMajor = axis->autoMinor = (data[2] & 0x80) != 0;
        axis->major = QString::fromLatin1(stepTexts[data[2] & 7]);
        axis->minor = QString::fromLatin1(stepTexts[(data[2] >> 3) & 7]);
    }
    plane.angleSystem = data[2] >> 6 & 1;
    graph.options.frOnly = (data[3] & 1) != 0;
    graph.options.frAgree = (data[3] & 2) != 0;
    graph.options.frSolid = (data[3] & 4) != 0;
    graph.options.joinDomainJumps = (data[3] & 8) != 0;
    graph.options.frDivisions = divisions[(data[3] >> 4) & 7];
    graph.firstDerivativesShown = (data[3] & 0x80) != 0;
    const QSize canvasSize = sizes[data[4] & 3];
    constants.familyIndex = (data[4] & 4) != 0 ? 0 : -1;

    const QStringList texts
        = QString::fromUtf8(reinterpret_cast<const char *>(data + 5), int(size - 5))
              .split(QLatin1Char('\n'));
    for (const QString &text : texts.mid(0, ZrGraphWidget::maxUserFunctions)) {
        ZrFunction5 function(&graph.plane);
        function.options = graph.options.functions[graph.functions.size()];
        function.options.text = text;
        graph.functions.push_back(function);
    }
    graph.SetAllChange();

    QImage canvas(320, 240, QImage::Format_ARGB32);
    for (int pass = 0; pass < 2; ++pass) {
        QPainter painter(&canvas);
        graph.layoutGraph(&painter, 1, true, QRect(QPoint(0, 0), canvasSize));
        graph.recalculate();
        graph.paintGraph(&painter, 1, pass == 1);
        (void)graph.functionOrderAt(0.5);
        graph.options.frOnly = !graph.options.frOnly;
        graph.SetAllChange();
    }
    return 0;
}
