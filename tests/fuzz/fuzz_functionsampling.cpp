// Compiles arbitrary function texts with the algebra bridge pointed at no
// program and recalculates them on a laid-out plane whose ranges, steps and
// angle unit come from the first four bytes, paints the pieces and a family
// of curves over a constant with hostile steps and deltas into a 320 x 240
// image, then locates, intersects and collects points of interest at a few
// pixels. Every path must finish within libFuzzer's time-out.
#include "ZrAlgebraBridge.h"
#include "ZrConstant.h"
#include "ZrConstantSet.h"
#include "ZrFunction5.h"
#include "ZrFunctionComponents.h"
#include "ZrOptionPlane5.h"
#include "ZrPlane5.h"
#include "ZrPlotMark.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QVector>

#include <cstddef>
#include <cstdint>

namespace {
const char *const rangeTexts[] = {"-10", "10", "0", "-1", "100000000000000000", "-1000000", "0.001",
    "abc", "1000000000001.2", "pi", "2pi", "-0.5", "1000000", "1e-9", "360", "5"};
const char *const stepTexts[] = {"1", "0", "-1", "0.000000001", "pi/6", "abc", "1000", "0.5"};
// Family step counts and deltas a stored constant set may hold.
const qint32 familySteps[] = {5, 0, 1, 2147483647};
const double familyDeltas[] = {1.0, 0.0, 1e-16, -0.5};

void paintMarks(QPainter &painter, QVector<ZrPlotMark> &marks)
{
    for (const ZrPlotMark &mark : marks)
        mark.paint(&painter, 1.0);
    marks.clear();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the font database stays reachable at exit.
    new QGuiApplication(*argc, *argv);
    ZrAlgebraBridge::instance().setProgram(QString());
    // Qt keeps the fonts and glyph caches a first layout loads.
    ZrOptionPlane5 options;
    options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
    QImage image(400, 400, QImage::Format_ARGB32);
    QPainter painter(&image);
    ZrPlane5 plane;
    plane.layoutWithOptions(QRect(0, 0, 400, 400), options, &painter, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An implicit relation's grid evaluates the text at every corner: longer
    // texts outlast the time-out in a sanitizer build.
    if (size < 5 || size > 256)
        return 0;
    ZrOptionPlane5 options;
    options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
    options.xAxis.min = QString::fromLatin1(rangeTexts[data[0] & 15]);
    options.xAxis.max = QString::fromLatin1(rangeTexts[data[0] >> 4]);
    options.yAxis.min = QString::fromLatin1(rangeTexts[data[1] & 15]);
    options.yAxis.max = QString::fromLatin1(rangeTexts[data[1] >> 4]);
    for (ZrOptionAxes2 *axis : {&options.xAxis, &options.yAxis}) {
        axis->autoMajor = axis->autoMinor = (data[2] & 0x80) != 0;
        axis->major = QString::fromLatin1(stepTexts[data[2] & 7]);
        axis->minor = QString::fromLatin1(stepTexts[(data[2] >> 3) & 7]);
    }
    options.xAxis.logScale = (data[3] & 4) != 0;
    options.angleSystem = data[3] & 3;

    QImage image(400, 400, QImage::Format_ARGB32);
    QPainter painter(&image);
    ZrPlane5 plane;
    plane.layoutWithOptions(QRect(0, 0, 400, 400), options, &painter, nullptr);

    ZrConstantSet constants;
    constants.familyIndex = (data[4] >> 1) & 7;
    constants.steps = familySteps[(data[4] >> 4) & 3];
    if (ZrConstant *member = constants.constant(constants.familyIndex))
        member->setDelta(familyDeltas[data[4] >> 6]);
    ZrFunction5 function(&plane);
    function.options.constants = &constants;
    function.options.plotAsPoints = (data[3] & 8) != 0;
    function.options.pointStepText = QString::fromLatin1(stepTexts[(data[3] >> 4) & 7]);
    function.options.showHorizontalAsymptotes = (data[3] & 0x80) != 0;
    function.options.showFirstDerivative = function.options.showSecondDerivative
        = (data[4] & 1) != 0;
    function.options.text
        = QString::fromUtf8(reinterpret_cast<const char *>(data + 5), int(size - 5));
    function.compile();
    function.recalculate();

    QImage canvas(320, 240, QImage::Format_ARGB32);
    {
        QPainter canvasPainter(&canvas);
        QVector<ZrPlotMark> marks;
        function.paintPieces(&canvasPainter, &marks, 255, function.options.pen.widthPt, 1.0);
        paintMarks(canvasPainter, marks);
        // An implicit curve traces a whole grid per member: a family of
        // them outlasts the time-out in a sanitizer build; the family loop
        // itself is the same for every kind.
        if (function.components.kind() != KindImplicit) {
            function.paintFamily(&canvasPainter, &marks, 0.5, (data[2] & 0x40) != 0, 1.0);
            paintMarks(canvasPainter, marks);
        }
    }

    ZrFunction5 other(&plane);
    other.options.text = QStringLiteral("y=2-x");
    other.compile();
    for (QPointF pixel : {QPointF(0, 0), QPointF(200, 200), QPointF(399, 17)}) {
        double point[2] = {0, 0};
        QPointF at;
        int list = -1;
        double parameter = 0;
        function.locate(pixel, point, &at, &list, &parameter);
        QVector<ZrPointOfInterest> near;
        function.pointsOfInterestNear(pixel, near, 1);
        (void)function.intersectionWith(other, pixel.x() / 40, pixel.y() / 40);
        (void)function.xToPixel(pixel.x());
        (void)function.yToPixel(pixel.y());
    }
    (void)function.defaultRowCount();
    (void)function.defaultStartText();
    return 0;
}
