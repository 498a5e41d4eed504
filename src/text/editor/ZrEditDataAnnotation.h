#pragma once

#include "ZrAnnotation.h"
#include "ZrEditData.h"

#include <QString>

/// The annotation figure's style record: the base record, the figure whose
/// values the annotation's parameters show, the annotation and a note.
class ZrEditDataAnnotation : public ZrEditData
{
public:
    static constexpr qint16 currentVersion = 4;

    ZrEditDataAnnotation();
    ZrEditDataAnnotation(const ZrEditDataAnnotation &other);
    /// assignFrom; the locked flag, targetId and legacyFlag stay.
    ZrEditDataAnnotation &operator=(const ZrEditDataAnnotation &other);

    /// Base record, version 4, targetId, the annotation block, note.
    void write(QDataStream &stream) const override;
    bool readV5(QDataStream &stream) override;
    /// Older records; the box corners of format-4 documents come in the
    /// older order (legacyCornerOrder).
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;
    /// Pen, brush, width text, annotation, note and legacyCornerOrder.
    void assignFrom(const ZrEditDataAnnotation &other);

    qint16 version = currentVersion;
    /// The next recompute swaps the corners into the current order.
    bool legacyCornerOrder = false;
    qint32 targetId = -1;
    bool legacyFlag = false;
    ZrAnnotation annotation;
    QString note;

private:
    bool readLegacy(QDataStream &stream, bool formatFour);
};
