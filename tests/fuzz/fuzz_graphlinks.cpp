// Follows hostile point-of-interest links on a graph: the first byte picks
// the form of the rest, either lines of "POI4" link strings (each becomes a
// linked annotation, and is resolved on its own) or an annotation list block
// on a Qt_4_8 stream. The graph has two functions, a tangent line, an
// integral and a marked point, recalculated on a 320 x 240 plane; its linked
// annotations are refreshed and drawn, and the pointer annotation is built
// at a spot the input names.
#include "ZrAlgebraBridge.h"
#include "ZrAnnotationList.h"
#include "ZrConstantSet.h"
#include "ZrFuzzGraphScene.h"
#include "ZrGraphWidget.h"
#include "ZrIntegralFunction.h"
#include "ZrMarkedPoint.h"
#include "ZrPointOfInterest.h"
#include "ZrTangentLine.h"

#include <QApplication>
#include <QDataStream>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

namespace {
/// A graph with one overlay of each kind, laid out on a 320 x 240 image.
struct Scene
{
    Scene() : graph(&constants, false, true, 1.0), canvas(320, 240, QImage::Format_ARGB32)
    {
        addFunctions(graph, {"y=x^2-2", "y=sin(x)"});
        auto *line = new ZrTangentLine;
        line->functionIndex = 0;
        line->atText = QStringLiteral("1");
        graph.addTangentLine(line);
        auto *integral = new ZrIntegralFunction;
        integral->functionIndex = 1;
        integral->lowerText = QStringLiteral("-1");
        integral->upperText = QStringLiteral("2");
        graph.addIntegral(integral);
        auto *point = new ZrMarkedPoint;
        point->functionIndex = 0;
        point->xText = QStringLiteral("0.5");
        point->yText = QStringLiteral("0");
        graph.addMarkedPoint(point);
        layOutOn(graph, canvas);
    }

    ZrConstantSet constants;
    ZrGraphWidget graph;
    QImage canvas;
};

Scene *scene = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the font database stays reachable at exit.
    new QApplication(*argc, *argv);
    ZrAlgebraBridge::instance().setProgram(QString());
    scene = new Scene;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3 || size > 16384)
        return 0;
    ZrGraphWidget &graph = scene->graph;
    const QPoint spot(data[1] * 320 / 256, data[2] * 240 / 256);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 3), int(size - 3));
    ZrAnnotationList list;
    if (data[0] % 2 == 0) {
        int lines = 0;
        for (const QByteArray &text : bytes.split('\n')) {
            if (++lines > 64)
                break;
            ZrPointOfInterest link;
            link.decode(QString::fromLatin1(text));
            graph.resolvePoint(link);
            auto *annotation = new ZrAnnotation;
            annotation->poiLink = QString::fromLatin1(text);
            annotation->linkType = link.type;
            annotation->linkFunction = link.functionIndex;
            annotation->setAnchorPlacement(link.point, QPointF(), 0, true);
            annotation->setPlainText(QStringLiteral("$point $f1 $f2 $slope"));
            list.append(annotation);
        }
    } else {
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_4_8);
        list.read(stream);
    }
    ZrAnnotationList *own = graph.annotations;
    graph.annotations = &list;
    graph.refreshPointAnnotations();
    QPainter painter(&scene->canvas);
    list.paint(&painter, 1.0);
    ZrAnnotation pointer;
    graph.createPointAnnotation(pointer, spot, graph.plane.pixelToValue(QPointF(spot), false));
    ZrMouseRec rec;
    rec.pos = spot;
    graph.annotatePointOnPlane(&pointer, rec);
    pointer.paint(&painter, 1.0);
    graph.annotations = own;
    return 0;
}
