// Reads tables of values: the first byte picks a reader (the table list,
// one table, the table look, or their older archive forms), which reads the
// rest on a Qt_4_8 stream. The tables read are recalculated on a laid-out
// graph of five function kinds, drawn into a 320 x 240 image in both
// orientations and faint, hit and dragged, and copied through the four
// clipboard builders.
#include "ZrAlgebraBridge.h"
#include "ZrConstantSet.h"
#include "ZrFuzzGraphScene.h"
#include "ZrGraphWidget.h"
#include "ZrTableOfValues.h"

#include <QApplication>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

namespace {
enum Reader : quint8 { List, Table, Look, LegacyList, LegacyTable, LegacyLook, ReaderCount };

/// A graph of five kinds of function laid out on a 320 x 240 image.
struct Scene
{
    Scene() : graph(&constants, false, true, 1.0), canvas(320, 240, QImage::Format_ARGB32)
    {
        addFunctions(graph, {"y=x^2-2", "x=y^2", "r=2\u03B8", "\u03B8=r", "x=2sin(t);y=t"});
        layOutOn(graph, canvas);
    }

    void show(ZrTableOfValuesList &list)
    {
        list.recalculateAll(&graph, &constants);
        QPainter painter(&canvas);
        for (int pass = 0; pass < 2; ++pass) {
            list.drawAll(&painter, &graph.plane, &constants, 1.0, pass == 1);
            for (int i = 0; i < list.count(); ++i)
                list.flipAt(i);
        }
        list.drawAll(&painter, &graph.plane, &constants, 2.0, false);
        ZrMouseRec pointer;
        pointer.pos = QPoint(160, 120);
        const int hit = list.hitTestAll(&pointer, &graph.plane);
        pointer.pos = QPoint(170, 100);
        list.dragItem(hit, pointer, pointer, 0);
        list.selectInRect(QRect(0, 0, 320, 240));
        list.containsPoint(160.5, 120.5);
        QRect area(0, 0, 320, 240);
        list.reserveMargins(area);
        for (int i = 0; i < list.count(); ++i) {
            const ZrTableOfValues &table = *list.item(i);
            QString text;
            table.verticalHtml(text);
            table.verticalText(text);
            table.horizontalHtml(text);
            table.horizontalText(text);
        }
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
    if (size < 1 || size > 65536)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_8);
    ZrTableOfValuesList list;
    auto *table = new ZrTableOfValues;
    switch (data[0] % ReaderCount) {
    case List:
        stream >> list;
        break;
    case Table:
        stream >> *table;
        break;
    case Look:
        stream >> table->options;
        break;
    case LegacyList:
        list.readLegacy(stream);
        break;
    case LegacyTable:
        table->readLegacy(stream);
        break;
    case LegacyLook:
        table->options.readLegacy(stream);
        break;
    }
    // Written and read again, a block reads back whole.
    if (stream.status() == QDataStream::Ok) {
        QByteArray again;
        QDataStream out(&again, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_8);
        out << list << *table;
        QDataStream in(again);
        in.setVersion(QDataStream::Qt_4_8);
        ZrTableOfValuesList listAgain;
        ZrTableOfValues tableAgain;
        in >> listAgain >> tableAgain;
        if (in.status() != QDataStream::Ok || listAgain.count() != list.count())
            __builtin_trap();
    }
    if (table->functionIndex < 0)
        table->functionIndex = data[0] % 6;
    list.append(table);
    scene->show(list);
    return 0;
}
