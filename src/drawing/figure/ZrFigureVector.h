#pragma once

#include "GADFactory.h"
#include "ZrFigure.h"
#include "ZrObjectVector.h"

#include <functional>
#include <vector>

class QDataStream;
class ZrConstantSet;

/// A page's figures (also its selection and the document's clipboard):
/// pointers; the registry that made the figures owns them. Its block holds the
/// live figures, each as its type code and figure record.
class ZrFigureVector : public ZrObjectVector<ZrFigure>
{
public:
    /// Where one figure's entry (its type code and record) lies in the bytes
    /// written: the device positions of its first byte and of the byte after.
    struct EntrySpan
    {
        const ZrFigure *figure = nullptr;
        qint64 start = 0;
        qint64 end = 0;
    };

    /// Tag, block version 1, count, per figure its code and record, end tag.
    /// Only live figures are written. Always true. With spans, each entry's
    /// span is appended (the stream's device is then positioned).
    bool write(QDataStream &stream, std::vector<EntrySpan> *spans = nullptr) const;
    /// One entry of the current format, its type code and record, as
    /// `readV5` reads it into a new figure of the factory; null (the stream
    /// marked damaged when the code is unknown) when refused.
    static ZrFigure *readEntryV5(QDataStream &stream, GADFactory &factory);
    /// Each reader reads only its own document format generation (false
    /// otherwise, reading nothing) and replaces the live figures by those
    /// of the block, made by the factory. A damaged block (wrong tag or
    /// version, a count the bytes left cannot hold, an unknown type code,
    /// a damaged record) marks the stream damaged, answers false and
    /// leaves the live list as it was; the figures made so far stay in the
    /// registry, which frees them.
    bool readV5(QDataStream &stream, GADFactory &factory = gFigureRegistry);
    /// Little-endian block with old type codes.
    bool readV4(QDataStream &stream, GADFactory &factory = gFigureRegistry);
    /// The oldest generation's list of class-tagged records.
    bool readV3(QDataStream &stream, GADFactory &factory = gFigureRegistry);

    /// The object vector's moves, marking the figure's removedFromPage.
    void moveToRemoved(ZrFigure *figure);
    void restoreRemoved(ZrFigure *figure);
    void restoreRemovedAt(ZrFigure *figure, int index);

    /// New copies of the source's live and removed figures replace this
    /// vector's, in order; each copy's `copySource` is its original.
    void copyFrom(const ZrFigureVector &source, GADFactory &factory = gFigureRegistry);
    /// Every figure, live and removed, gets the constants.
    void setConstantSet(ZrConstantSet *constants);

    /// The current type code of an old generation's code; 1 (a line) for
    /// every code not listed.
    static int oldTypeCode(int old);
    /// The oldest generation's class-tagged list (a 16-bit count, then per
    /// element its class tag and record) as new figures of the translated
    /// codes, not yet recomputed. Damage (a first tag other than 0xFFFF, a
    /// count the bytes left cannot hold, an unknown code, a damaged record)
    /// marks the stream and answers false; the figures made so far stay in
    /// the registry. admit, when given, sees each figure made before it
    /// reads its record; false stops the read (admit marks the stream).
    static bool readV3Figures(QDataStream &stream, GADFactory &factory, QVector<ZrFigure *> &read,
        const std::function<bool(ZrFigure *)> &admit = {});

private:
    static void copyInto(QVector<ZrFigure *> &to, const QVector<ZrFigure *> &from,
        GADFactory &factory, bool removedList);
};
