#pragma once

#include "ZrEditData.h"
#include "ZrGraphWidget.h"

/// The style record of a function graph on a page: the base record and the
/// whole graph document, written after the format word 2. The graph has no
/// constant set, undo list or annotation list of its own that matter: the
/// page hands it its constants, its undo list with each edit, and makes
/// annotation figures of its annotations. Needs the application object.
class ZrEditDataFunction : public ZrEditData
{
public:
    /// "1pt", unlocked, the current style; a graph without functions.
    ZrEditDataFunction();

    /// Base pen, brush and width text and the whole graph; `locked` stays.
    void assignFrom(const ZrEditDataFunction &other);

    /// The base record, the word 2, then the graph block.
    void write(QDataStream &stream) const override;
    /// Each reader reads its own generation; a word below 2 (below 1 in the
    /// older generations) carries no graph, and the graph stays as built.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    static constexpr qint16 formatWord = 2;

    qint16 version = formatWord;
    ZrGraphWidget graph;

private:
    /// The older generations' word, then their graph block when the word
    /// is 1 or more; a block that does not read marks the stream damaged.
    bool readOlderGraph(QDataStream &stream, bool (*readBlock)(ZrGraphWidget &, QDataStream &));
};
