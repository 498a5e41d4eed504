// Reads the graph overlays' stream blocks and older records: the first byte
// picks a reader (integral list, integral defaults, marked-point look, point
// of interest places, marked-point list, their older forms, or a "POI4"
// link), which reads the rest on a Qt_4_8 stream. What was read is recalculated on a laid-out graph
// of two functions and drawn into a 320 x 240 image.
#include "ZrAlgebraBridge.h"
#include "ZrConstantSet.h"
#include "ZrFuzzGraphScene.h"
#include "ZrGraphWidget.h"
#include "ZrIntegralFunction.h"
#include "ZrMarkedPoint.h"
#include "ZrOverlayOptions.h"
#include "ZrPointOfInterest.h"

#include <QApplication>
#include <QDataStream>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

namespace {
// Drives one overlay reader per run and pushes what it filled through a long-lived graph scene.
// The first byte modulo ReaderCount picks the enumerator, so 17 gives 3, PoiPlaces; a new entry
// before the last one shifts what saved inputs select. Lists and option records are fresh in each
// run, while the scene's graph, constants and canvas carry over. LLVMFuzzerInitialize must run
// first, since scene is null until then.
enum Reader : quint8 {
    IntegralList,
    IntegralDefaults,
    MarkedPointLook,
    PoiPlaces,
    LegacyIntegralList,
    OldestIntegralList,
    LegacyIntegralDefaults,
    OldestIntegralDefaults,
    LegacyMarkedPointLook,
    LegacyPoiPlaces,
    LegacyNamedPoiPlaces,
    PoiLink,
    MarkedPointList,
    LegacyMarkedPointList,
    ReaderCount
};

/// A graph of two functions laid out on a 320 x 240 image.
struct Scene
{
    Scene() : graph(&constants, false, true, 1.0), canvas(320, 240, QImage::Format_ARGB32)
    {
        addFunctions(graph, {"y=x^2-2", "y=sin(x)"});
        layOutOn(graph, canvas);
    }

    // Recalculates first, so that drawing, the hit test at the canvas centre and the selection
    // over its whole area work on values computed for this graph. The canvas is not cleared, so
    // drawings pile up from call to call.
    void show(ZrGraphOverlayList &list)
    {
        list.recalculateAll(&graph, &constants);
        QPainter painter(&canvas);
        list.drawAll(&painter, &graph.plane, &constants, 1.0, false);
        ZrMouseRec pointer;
        pointer.pos = QPoint(160, 120);
        list.hitTestAll(&pointer, &graph.plane);
        list.selectInRect(QRect(0, 0, 320, 240));
    }

    // Declared before graph, which is built with its address: members are constructed in this
    // order and destroyed in reverse, so the set outlives the graph.
    ZrConstantSet constants;
    ZrGraphWidget graph;
    QImage canvas;
};

Scene *scene = nullptr;

void label(const ZrPointOfInterest &point, const ZrOptionPOI *places)
{
    // Only system 1 passes true to labelText and only system 2 passes true to kindName, so system
    // 0 runs with both flags false.
    for (int system = 0; system < 3; ++system) {
        point.labelText(places, system, system == 1);
        point.kindName(places, system == 2);
    }
}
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
    if (size < 1 || size > 65536)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_8);
    ZrIntegralList integrals;
    ZrMarkedPointList markedPoints;
    ZrOptionIntegral integralLook;
    ZrOptionMarkedPoint markedLook;
    ZrOptionPOI places;
    switch (data[0] % ReaderCount) {
    case IntegralList:
        stream >> integrals;
        break;
    case IntegralDefaults:
        stream >> integralLook;
        break;
    case MarkedPointLook:
        stream >> markedLook;
        break;
    case PoiPlaces:
        stream >> places;
        break;
    case LegacyIntegralList:
        integrals.readLegacy(stream);
        break;
    case OldestIntegralList:
        integrals.readLegacyOld(stream);
        break;
    case LegacyIntegralDefaults:
        integralLook.readLegacy(stream);
        break;
    case OldestIntegralDefaults:
        integralLook.readLegacyOld(stream);
        break;
    case LegacyMarkedPointLook:
        markedLook.readLegacy(stream);
        break;
    case LegacyPoiPlaces:
        places.readLegacy(stream);
        break;
    case LegacyNamedPoiPlaces:
        places.readLegacyNamed(stream);
        break;
    case MarkedPointList:
        stream >> markedPoints;
        break;
    case LegacyMarkedPointList:
        markedPoints.readLegacy(stream);
        break;
    // Takes the bytes as UTF-8 text instead of through the stream, and labels the point with
    // default places and then with a null pointer. Returning here keeps this path away from the
    // graph.
    case PoiLink: {
        ZrPointOfInterest point;
        point.decode(QString::fromUtf8(bytes));
        label(point, &places);
        label(point, nullptr);
        return 0;
    }
    }
    // Turns the look just read, or the default one, into a real integral, so the option readers
    // reach drawing too and the list has an item to show. Index 0 ties it to the first function,
    // y=x^2-2.
    integrals.append(new ZrIntegralFunction(integralLook));
    integrals.item(integrals.count() - 1)->functionIndex = 0;
    scene->show(integrals);
    markedPoints.append(new ZrMarkedPoint(markedLook));
    scene->show(markedPoints);
    for (int i = 0; i < markedPoints.count(); ++i) {
        markedPoints.item(i)->labelText();
        markedPoints.moveItemBy(i, 0.5, -0.5, 0.1);
    }
    // The moves come after show has calculated the points, so the moved ones need calculating
    // again.
    markedPoints.recalculateAll(&scene->graph, &scene->constants);
    for (int i = 0; i < integrals.count(); ++i)
        integrals.formulaText(i, &scene->constants);
    for (int type = 0; type < 33; ++type) {
        ZrPointOfInterest point;
        point.type = type;
        point.point = ZrVector(1.5, -2);
        label(point, &places);
    }
    return 0;
}
