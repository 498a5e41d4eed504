#pragma once

#include "ZrFigureVector.h"
#include "ZrReadingContext.h"

#include <QByteArray>
#include <QPointer>
#include <QSet>

#include <vector>

class QDataStream;
class ZrDrawWidget;

/// What a save checks before it commits: that the document's reader takes
/// back every block it wrote. The writer notes where each page's blocks lie
/// (`ZrDrawCollection::write` with a check); each block is then read back
/// from the bytes written, by its own reader, into a scratch object, one
/// block at a time: no page, no window and no second copy of the document.
/// A block passes when it reads on a healthy stream and ends where it was
/// written to end. The digests of the blocks that passed are kept, so a
/// block written again byte for byte is not read again: a save after a few
/// edits reads back only what they changed.
class ZrSaveCheck
{
public:
    /// Where one page's blocks lie in the bytes written (device positions).
    struct PageLayout
    {
        /// Null once the page is gone.
        QPointer<const ZrDrawWidget> page;
        quint8 version = 0;
        qint64 gridStart = 0;
        qint64 gridEnd = 0;
        std::vector<ZrFigureVector::EntrySpan> entries;
        /// From the constants' block to the page's closing tag.
        qint64 tailStart = 0;
        qint64 end = 0;
    };

    /// Where a check stopped and why.
    struct Refusal
    {
        /// The page (counted from 0) and its figure; figure -1 for the
        /// page's own blocks (grid, constants, thumbnail).
        int page = -1;
        int figure = -1;
        /// Null once they are gone.
        QPointer<const ZrDrawWidget> pageRead;
        QPointer<const ZrFigure> figureRead;
        ZrReadingContext::Refusal cause = ZrReadingContext::Refusal::None;
    };

    /// Forgets the layout of the last write; the digests stay.
    void startWrite() { m_pages.clear(); }
    /// A page block begins (the next layout the writer fills).
    PageLayout &addPage(const ZrDrawWidget *page);

    /// Whether the reader takes back every block of the last write from
    /// bytes (the bytes that write produced, positions as noted), read as
    /// a file of the given program version. On false, refusal (when given)
    /// says where and why. The layout of the write is forgotten after it:
    /// the check keeps no figure of a page past a save.
    bool readsBack(
        const QByteArray &bytes, int fileMajor, int fileMinor, Refusal *refusal = nullptr);

    /// The blocks read back, for tests: a block that passed once is not
    /// read again.
    int blocksRead() const { return m_blocksRead; }

private:
    enum BlockKind : quint8 { GridBlock = 'g', FigureBlock = 'f', TailBlock = 't' };
    /// A block's bytes in two hashes of independent seeds, with its length
    /// and kind: held by value, so a save looks its blocks up without
    /// allocating.
    struct Digest
    {
        quint64 first = 0;
        quint64 second = 0;
        quint64 lengthAndKind = 0;
        friend bool operator==(const Digest &a, const Digest &b)
        {
            return a.first == b.first && a.second == b.second && a.lengthAndKind == b.lengthAndKind;
        }
        /// The first hash is already a hash of the bytes.
        friend size_t qHash(const Digest &digest, size_t seed = 0) noexcept
        {
            return size_t(digest.first) ^ seed;
        }
    };
    static Digest digest(BlockKind kind, const QByteArray &bytes, qint64 start, qint64 end);
    bool readsBackLayout(const QByteArray &bytes, int fileMajor, int fileMinor, Refusal *refusal);

    std::vector<PageLayout> m_pages;
    QSet<Digest> m_passed;
    int m_blocksRead = 0;
};
