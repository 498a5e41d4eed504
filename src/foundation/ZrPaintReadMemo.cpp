#include "ZrPaintReadMemo.h"

#include "ZrMemoryStream.h"

#include <array>

namespace {
/// A document's distinct pens are few; more than this many in turn only
/// costs the reads the memo would have saved.
constexpr int entriesPerKind = 8;

struct KindEntries
{
    std::array<ZrPaintReadMemo::Entry, entriesPerKind> entries;
    int next = 0;
};

struct MemoTable
{
    int scopes = 0;
    KindEntries pens;
    KindEntries brushes;
};

MemoTable &memoTable()
{
    thread_local MemoTable table;
    return table;
}

KindEntries &entriesOf(MemoTable &table, ZrPaintReadMemo::Kind kind)
{
    return kind == ZrPaintReadMemo::Pen ? table.pens : table.brushes;
}

ZrPaintReadMemo::Entry *matching(KindEntries &kind, QByteArrayView ahead)
{
    for (ZrPaintReadMemo::Entry &entry : kind.entries)
        if (!entry.bytes.isEmpty() && ahead.startsWith(entry.bytes))
            return &entry;
    return nullptr;
}

/// Where a brush's style byte lies in the stream form: a pen's brush
/// follows its styles, cosmetic flag and width.
constexpr qsizetype penBrushStyleAt = 2 + 1 + 8;
constexpr qsizetype brushStyleAt = 0;

/// The entry for the bytes just read (a new one, or the one already kept
/// for them), or null. A texture is never kept: it is found by its style
/// byte, as a damaged style code is no value of Qt::BrushStyle.
ZrPaintReadMemo::Entry *entryFor(
    ZrPaintReadMemo::Kind kind, QByteArrayView before, const QDataStream &after)
{
    MemoTable &table = memoTable();
    if (table.scopes == 0)
        return nullptr;
    const std::optional<QByteArrayView> ahead = ZrMemoryStream::bytesAhead(after);
    if (!ahead || ahead->size() > before.size())
        return nullptr;
    const QByteArrayView bytes = before.first(before.size() - ahead->size());
    const qsizetype styleAt = kind == ZrPaintReadMemo::Pen ? penBrushStyleAt : brushStyleAt;
    if (bytes.size() <= styleAt || quint8(bytes.at(styleAt)) == quint8(Qt::TexturePattern))
        return nullptr;
    KindEntries &entries = entriesOf(table, kind);
    for (ZrPaintReadMemo::Entry &entry : entries.entries)
        if (entry.bytes == bytes)
            return &entry;
    ZrPaintReadMemo::Entry &entry = entries.entries[size_t(entries.next)];
    entries.next = (entries.next + 1) % entriesPerKind;
    entry = ZrPaintReadMemo::Entry();
    entry.bytes = bytes.toByteArray();
    return &entry;
}
} // namespace

ZrPaintReadMemo::ZrPaintReadMemo()
{
    ++memoTable().scopes;
}

ZrPaintReadMemo::~ZrPaintReadMemo()
{
    MemoTable &table = memoTable();
    if (--table.scopes == 0) {
        table.pens = KindEntries();
        table.brushes = KindEntries();
    }
}

ZrPaintReadMemo::Entry *ZrPaintReadMemo::find(const QDataStream &stream, Kind kind)
{
    MemoTable &table = memoTable();
    if (table.scopes == 0)
        return nullptr;
    const std::optional<QByteArrayView> ahead = ZrMemoryStream::bytesAhead(stream);
    return ahead ? matching(entriesOf(table, kind), *ahead) : nullptr;
}

void ZrPaintReadMemo::keep(
    QByteArrayView before, const QDataStream &after, ZrQtPaintLimits limits, const QPen &pen)
{
    if (Entry *entry = entryFor(Pen, before, after)) {
        entry->pen = pen;
        entry->notePass(limits);
    }
}

void ZrPaintReadMemo::keep(
    QByteArrayView before, const QDataStream &after, ZrQtPaintLimits limits, const QBrush &brush)
{
    if (Entry *entry = entryFor(Brush, before, after)) {
        entry->brush = brush;
        entry->notePass(limits);
    }
}
