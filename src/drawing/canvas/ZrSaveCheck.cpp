#include "ZrSaveCheck.h"

#include "GADFactory.h"
#include "ZrDrawWidget.h"
#include "ZrPaintReadMemo.h"
#include "ZrSettingsGroup.h"
#include "ZrStreamChecks.h"

#include <QBuffer>
#include <QDataStream>
#include <QHash>

namespace {
// The digests kept: past this many the oldest saves' are dropped all at
// once (24 bytes and a set entry each).
constexpr qsizetype mostDigestsKept = qsizetype(1) << 20;
constexpr size_t firstSeed = 0x9e3779b97f4a7c15u;
constexpr size_t secondSeed = 0xc2b2ae3d27d4eb4fu;
} // namespace

ZrSaveCheck::PageLayout &ZrSaveCheck::addPage(const ZrDrawWidget *page)
{
    m_pages.emplace_back();
    m_pages.back().page = page;
    return m_pages.back();
}

ZrSaveCheck::Digest ZrSaveCheck::digest(
    BlockKind kind, const QByteArray &bytes, qint64 start, qint64 end)
{
    // Two hashes of independent seeds and the length: the bytes, not a
    // hostile input, so a fast hash serves; a cryptographic one would cost
    // more than the save's write.
    const char *data = bytes.constData() + start;
    const size_t length = size_t(end - start);
    Digest key;
    key.first = quint64(qHashBits(data, length, firstSeed));
    key.second = quint64(qHashBits(data, length, secondSeed));
    // A block is far shorter than 2^56 bytes.
    key.lengthAndKind = (quint64(length) << 8) | quint64(kind);
    return key;
}

bool ZrSaveCheck::readsBack(const QByteArray &bytes, int fileMajor, int fileMinor, Refusal *refusal)
{
    const bool read = readsBackLayout(bytes, fileMajor, fileMinor, refusal);
    m_pages.clear();
    return read;
}

bool ZrSaveCheck::readsBackLayout(
    const QByteArray &bytes, int fileMajor, int fileMinor, Refusal *refusal)
{
    if (m_passed.size() > mostDigestsKept)
        m_passed.clear();
    ZrReadingContext context(zrCurrentFormat, fileMajor, fileMinor);
    // As a document's read: every figure read takes its family's defaults
    // first, and most share a few pens and brushes.
    const ZrSettingsGroup::KeptValues keptDefaults;
    const ZrPaintReadMemo keptPaint;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    GADFactory registry;
    const qint64 size = bytes.size();
    // Reads the block [start, end) with read unless it passed before.
    const auto check = [&](BlockKind kind, qint64 start, qint64 end, const auto &read) {
        if (start < 0 || end < start || end > size)
            return false;
        const Digest key = digest(kind, bytes, start, end);
        if (m_passed.contains(key))
            return true;
        ++m_blocksRead;
        stream.resetStatus();
        if (!buffer.seek(start))
            return false;
        // A block read to another end than it was written to would leave
        // the blocks after it misread.
        if (!read() || !ZrStreamChecks::isOk(stream) || buffer.pos() != end) {
            ZrReadingContext::refuse(ZrReadingContext::Refusal::Damaged);
            return false;
        }
        m_passed.insert(key);
        return true;
    };
    const auto refuse = [&](const PageLayout &layout) {
        if (refusal) {
            refusal->page = context.page;
            refusal->figure = context.figure;
            refusal->pageRead = layout.page;
            refusal->figureRead
                = context.figure >= 0 ? layout.entries.at(size_t(context.figure)).figure : nullptr;
            refusal->cause = context.refusal();
        }
        return false;
    };
    for (const PageLayout &layout : m_pages) {
        ++context.page;
        context.figure = -1;
        const bool gridRead = check(GridBlock, layout.gridStart, layout.gridEnd, [&] {
            ZrGrid grid;
            grid.readV5(stream);
            return true;
        });
        if (!gridRead)
            return refuse(layout);
        for (const ZrFigureVector::EntrySpan &entry : layout.entries) {
            ++context.figure;
            const bool figureRead = check(FigureBlock, entry.start, entry.end, [&] {
                const bool read = ZrFigureVector::readEntryV5(stream, registry) != nullptr;
                // One figure at a time: the scratch registry lets it go.
                registry.clear();
                return read;
            });
            if (!figureRead)
                return refuse(layout);
        }
        context.figure = -1;
        const bool tailRead = check(TailBlock, layout.tailStart, layout.end, [&] {
            ZrConstantSet constants;
            QString lastPointName;
            std::unique_ptr<QImage> thumbnail;
            return ZrDrawWidget::readPageTail(
                stream, layout.version, constants, lastPointName, thumbnail);
        });
        if (!tailRead)
            return refuse(layout);
    }
    return true;
}
