#pragma once

#include "ZrEditData.h"
#include "ZrStatData3.h"

/// The style record of a statistics graph on a page: the base record and
/// the whole statistics document, written after the format word 2.
class ZrEditDataStat : public ZrEditData
{
public:
    /// "1pt", unlocked, the current style; an empty document.
    ZrEditDataStat();

    /// Base pen, brush and width text and the whole document; `locked`
    /// stays.
    void assignFrom(const ZrEditDataStat &other);

    /// The base record, the word 2, then the document.
    void write(QDataStream &stream) const override;
    /// Each reader reads its own generation; a word below 1 keeps the
    /// document. A damaged document leaves the one held.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    static constexpr qint16 formatWord = 2;

    ZrStatData3 document;

private:
    template<typename ReadDocument>
    bool readDocument(QDataStream &stream, qint16 word, ReadDocument readInto);
};
