#pragma once

#include "GADLine.h"
#include "ZrEditData.h"
#include "ZrFigure.h"

/// A family style record for tests: the base record, version 1 and a
/// label text.
class ZrTestEditData : public ZrEditData
{
public:
    void write(QDataStream &stream) const override;
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;
    void assignFrom(const ZrTestEditData &other);

    qint16 version = 1;
    QString label = QStringLiteral("test");
    /// Set by the factory's family step (the text box's equation mode, say).
    int mode = -1;
};

/// A two-point figure whose shape is the line through its points.
class ZrTestFigure : public ZrFigure
{
    Q_OBJECT

public:
    ZrTestFigure();
    ZrTestFigure &operator=(const ZrTestFigure &other);

    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    void recompute() override;
    ZrTestEditData *testData() const { return static_cast<ZrTestEditData *>(style.get()); }

    GADLine line;
    int recomputeCount = 0;
};

/// Two further classes, to tell the factory's classes apart.
class ZrTestFigureMid : public ZrTestFigure
{
    Q_OBJECT
};

class ZrTestFigureRay : public ZrTestFigure
{
    Q_OBJECT
};

/// Registers the test classes: codes 1 (`ZrTestFigure`, no brush; the family
/// step stores the line option in `mode`), 2 (`ZrTestFigureMid`), 3
/// (`ZrTestFigureRay`), each stored as itself, and 22 to 26 (`ZrTestFigure`
/// stored as 23, mode 2, 0, 1, 0, 1; no pen and no brush for 22 to 24).
void registerTestFigures();
