#pragma once

#include "ZrStreamBytes.h"
#include "ZrVector.h"

#include <QVector>

/// An older generation's figure record, hand-made: free points, depth 1,
/// id 17, a dash-line style record of colours (1, 2, 3) and (5, 6, 7, 4)
/// and, with testFamily, the test figures' family version 1 and (version 4
/// only) the label "old".
inline QByteArray legacyFigureRecord(
    int version, qint32 typeField, const QVector<ZrVector> &points, bool testFamily = true)
{
    QByteArray bytes = le16(1);
    const qint32 count = qint32(points.size());
    bytes += version == 4 ? le32(count) : QByteArray(1, char(count));
    bytes += le32(count);
    for (const ZrVector &p : points)
        bytes += leDouble(p.x) + leDouble(p.y) + char(1) + char(1);
    bytes += leDouble(0);
    bytes += le32(0) + le32(typeField) + char(1) + le32(17);
    bytes += QByteArray("\x01\x02\x03\x00", 4) + QByteArray("\x04\x05\x06\x07", 4) + le32(2)
        + le32(0) + legacyString("1pt") + char(0);
    if (testFamily) {
        bytes += le16(1);
        if (version == 4)
            bytes += legacyString("old");
    }
    return bytes;
}
