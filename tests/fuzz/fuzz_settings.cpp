// Starts the figure families from a damaged settings file: the input is the
// text of the settings store (INI, as the program writes it, every family's
// group of defaults), written to a file of its own for each input. A figure
// of every family the mouse draws is then made from those defaults as the
// page places one, click by click, painted, and written and read again as a
// page of its own (a record read back once is not read again): what the
// program writes from its defaults, it must read.
// The heap may grow by a small multiple of the input only, so a default
// that makes a figure allocate without bound fails here. A graph gets a
// function in every slot, so that the functions' defaults are drawn and
// written too.
#include "GADAttractedPoint.h"
#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGraph.h"
#include "ZrFigure.h"
#include "ZrFigureVector.h"
#include "ZrFuzzSettings.h"
#include "ZrGlobals.h"
#include "ZrGraphFigures.h"
#include "ZrInputMemoryLimit.h"
#include "ZrInstrumentFigures.h"
#include "ZrLength.h"
#include "ZrSettingsGroup.h"
#include "ZrStatFigures.h"
#include "ZrTextFigures.h"
#include "ZrTreeFigures.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
ZrFakeInteraction *silent = nullptr;
constexpr size_t fixedHeapBytes = 64u << 20;
constexpr size_t heapBytesPerInputByte = 64;
/// The function graph's frame, as a part of the other figures'.
constexpr double graphSize = 0.25;

/// The families the mouse draws: not the selection, the eraser, the
/// gallery tools, nor regions, groups and annotations, which other figures
/// and commands make.
bool drawnByMouse(int code)
{
    return code != ToolSelect && code != ToolEraser && code != ToolGallerySelect
        && code != ToolGalleryUse && code < FigureRegion && GADFactory::hasType(code);
}

/// A figure of the code placed click by click (page units) until it says
/// it is complete, as the page makes one; null when the family makes none.
ZrFigure *makeFigure(GADFactory &registry, int code)
{
    ZrFigure *figure = registry.create(code, 0);
    if (!figure)
        return nullptr;
    const ZrVector steps[] = {ZrVector(100, 100), ZrVector(2900, 100), ZrVector(2900, 2100),
        ZrVector(100, 2100), ZrVector(1000, 1000), ZrVector(2000, 700), ZrVector(700, 1600)};
    // A function graph samples and crosses its ten functions by its size:
    // a smaller one reaches the same defaults at a fraction of the cost.
    const double size = code == ToolFunctionGraph ? graphSize : 1;
    bool complete = false;
    for (int i = 0; i < 7 && !complete; ++i) {
        GADAttractedPoint at(ZrVector(steps[i].x * size, steps[i].y * size));
        figure->placeControlPoint(&at);
        complete = figure->nextCreationStep();
    }
    if (!complete && figure->pointCount > 1) {
        --figure->pointCount;
        --figure->creationStep;
    }
    if (auto *figureGraph = dynamic_cast<ZrFigGraph *>(figure)) {
        // A function in every slot, each with its slot's look, as typed.
        ZrGraphWidget &graph = figureGraph->graph();
        graph.removeBoundaryFunctions();
        for (size_t slot = 0; slot < graph.options.functions.size(); ++slot) {
            ZrFunction5 function(&graph.plane);
            function.options = graph.options.functions[slot];
            function.options.text = QStringLiteral("y=x^2-%1").arg(slot);
            graph.functions.push_back(function);
        }
        graph.SetAllChange();
    }
    figure->recompute();
    return figure;
}

/// Qt's own decoder of a stored value ("@Variant(" and the value's data
/// stream) reserves a list's or a pen's dash count as the bytes say, before
/// reading them: a damaged count there takes gigabytes inside Qt. Only
/// fonts and colours, which hold no count, are left as stored values; any
/// other becomes a plain text ("_Variant(", see `reviveCheckedPaintValues`).
QByteArray withDecodableValues(QByteArray text)
{
    static const QByteArray marker("@Variant(");
    static const QByteArray font("\\0\\0\\0@");
    static const QByteArray colour("\\0\\0\\0\\x43");
    for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + 1)) {
        const QByteArray kind = text.mid(at + marker.size(), colour.size());
        if (!kind.startsWith(font) && kind != colour)
            text[at] = '_';
    }
    return text;
}

/// A pen's or brush's stored bytes (the settings' stream form: the type,
/// then a pen's style byte, width, brush, miter limit and dash count; a
/// brush's style byte and colour) hold no count that Qt would reserve past
/// the bytes: no gradient or texture, whose stops and images hold counts,
/// and a dash count that fits.
bool paintValueFits(const QByteArray &bytes)
{
    constexpr int typeBytes = 4;
    constexpr int colourBytes = 11;
    const auto plainBrush = [&bytes](int at) {
        if (bytes.size() < at + 1 + colourBytes)
            return false;
        const int style = quint8(bytes.at(at));
        return style != Qt::LinearGradientPattern && style != Qt::RadialGradientPattern
            && style != Qt::ConicalGradientPattern && style != Qt::TexturePattern;
    };
    if (bytes.size() < typeBytes)
        return false;
    const quint32 type = qFromBigEndian<quint32>(bytes.constData());
    if (type == QMetaType::QBrush)
        return plainBrush(typeBytes);
    if (type != QMetaType::QPen)
        return false;
    constexpr int brushAt = typeBytes + 1 + 8;
    constexpr int countAt = brushAt + 1 + colourBytes + 8;
    if (bytes.size() < countAt + 4 || !plainBrush(brushAt))
        return false;
    const quint32 dashes = qFromBigEndian<quint32>(bytes.constData() + countAt);
    return dashes <= quint32(bytes.size() - countAt - 4) / 8;
}

/// The pens and brushes that `withDecodableValues` made texts: each whose
/// bytes `paintValueFits` is decoded as the settings' reader decodes it and
/// stored again as the value it names, so that the families meet damaged
/// pens and brushes too (the store's reader undid the text's escapes).
void reviveCheckedPaintValues()
{
    static const QString prefix = QStringLiteral("_Variant(");
    QSettings settings;
    for (const QString &key : settings.allKeys()) {
        const QVariant stored = settings.value(key);
        if (stored.typeId() != QMetaType::QString)
            continue;
        const QString text = stored.toString();
        if (!text.startsWith(prefix) || !text.endsWith(QLatin1Char(')')))
            continue;
        QByteArray bytes;
        bool inBytes = true;
        for (const QChar c :
            QStringView(text).mid(prefix.size(), text.size() - prefix.size() - 1)) {
            inBytes = inBytes && c.unicode() <= 0xff;
            bytes.append(char(c.unicode()));
        }
        if (!inBytes || !paintValueFits(bytes))
            continue;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_0);
        QVariant value;
        in >> value;
        if (value.isValid())
            settings.setValue(key, value);
    }
}

/// The digests of the figure records read back already. The reader takes
/// its bytes alone, so a record written again byte for byte (most families'
/// records do not change with one input's changes to the store) reads as it
/// did and is not read again: the statistics figure's record, with its
/// 10,000 row numbers, costs more to read than most families cost in all.
/// A table of fixed size, so remembering a record allocates nothing while
/// an input runs (an input that ends with more allocations than frees is
/// run a second time to look for leaks).
class ReadBackMemo
{
public:
    ReadBackMemo() : table(slotCount, 0) { }

    static quint64 digest(const QByteArray &bytes)
    {
        constexpr size_t firstSeed = 0x9e3779b97f4a7c15u;
        constexpr size_t secondSeed = 0xc2b2ae3d27d4eb4fu;
        const quint64 first = qHashBits(bytes.constData(), size_t(bytes.size()), firstSeed);
        const quint64 second = qHashBits(bytes.constData(), size_t(bytes.size()), secondSeed);
        // 0 marks an empty slot.
        return (first ^ (second << 1) ^ quint64(bytes.size())) | 1u;
    }
    bool contains(quint64 key) const
    {
        for (size_t at = key % slotCount; table[at] != 0; at = (at + 1) % slotCount)
            if (table[at] == key)
                return true;
        return false;
    }
    void insert(quint64 key)
    {
        // Half full: forgotten at once, in place.
        if (used >= slotCount / 2) {
            std::fill(table.begin(), table.end(), 0);
            used = 0;
        }
        size_t at = key % slotCount;
        while (table[at] != 0 && table[at] != key)
            at = (at + 1) % slotCount;
        if (table[at] == 0)
            ++used;
        table[at] = key;
    }

private:
    static constexpr size_t slotCount = size_t(1) << 16;
    std::vector<quint64> table;
    size_t used = 0;
};

ReadBackMemo *readBack = nullptr;

/// The settings file of the store the application's names open now.
QString storeFile()
{
    return QSettings().fileName();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    keepSettingsApart("fuzz_settings");
    // Never destroyed: destroying it in the exit handlers, after parts of
    // Qt's own state are gone, crashes.
    new QApplication(*argc, *argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZrFuzz"));
    silent = new ZrFakeInteraction;
    readBack = new ReadBackMemo;
    ZrInteraction::setInstance(silent);
    registerTreeFigures();
    registerInstrumentFigures();
    registerTextFigures();
    registerGraphFigures();
    registerStatisticsFigures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 262144)
        return 0;
    // Inputs alternate between two stores: a new name makes the families'
    // kept settings object open its store again, and Qt parses a file it
    // keeps again only when its size or time changed.
    static unsigned long run = 0;
    QCoreApplication::setApplicationName(QStringLiteral("settings-%1").arg(++run % 2));
    const QString path = storeFile();
    QDir().mkpath(QFileInfo(path).path());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(
            withDecodableValues(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    }
    QSettings().sync();
    reviveCheckedPaintValues();
    ZrSettingsGroup::shared().sync();
    ZrLength::reloadMeasurementUnit();

    const ZrInputMemoryLimit heapLimit(size, fixedHeapBytes, heapBytesPerInputByte);
    GADFactory registry;
    QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.1, 0.1);
    for (int code = 0; code < GADFactory::typeCodeCount; ++code) {
        if (!drawnByMouse(code))
            continue;
        ZrFigure *figure = makeFigure(registry, code);
        if (!figure)
            continue;
        figure->paint(&painter, false, nullptr);
        // Each figure as a page of its own, so that a failure names the
        // family.
        ZrFigureVector page;
        page.append(figure);
        QByteArray written;
        QDataStream out(&written, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_8);
        page.write(out);
        page.clear();
        const quint64 key = ReadBackMemo::digest(written);
        if (readBack->contains(key))
            continue;
        QDataStream in(written);
        in.setVersion(QDataStream::Qt_4_8);
        documentFormatVersion = 5;
        GADFactory readRegistry;
        ZrFigureVector read;
        if (!read.readV5(in, readRegistry) || in.status() != QDataStream::Ok) {
            std::fprintf(
                stderr, "a figure of code %d made from these defaults does not read back\n", code);
            std::abort();
        }
        read.clear();
        // Not for the empty input libFuzzer runs first, whose coverage it
        // does not count: the first seed then reads every default record.
        if (size > 0)
            readBack->insert(key);
    }
    painter.end();
    silent->reset();
    return 0;
}
