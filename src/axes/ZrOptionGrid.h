#pragma once

#include "ZrPen.h"

#include <QColor>
#include <QString>

class QDataStream;

/// The grid options of a coordinate plane: lines or dots, rectangular or
/// polar. A plain value record copied by assignment.
class ZrOptionGrid
{
public:
    ZrOptionGrid() = default;

    void setDefaults();
    void saveSettings(const QString &group) const;
    /// Missing keys take the fixed defaults of an empty group (which differ
    /// from setDefaults in the dot colour and size); integers are clamped.
    void loadSettings(const QString &group);
    /// Reads the grid part of the older plane record; always true.
    bool readLegacy(QDataStream &stream);

    bool showGrid = false;
    /// Dots at the grid points instead of lines.
    bool showGridDots = false;
    /// Circles and rays instead of a rectangular grid.
    bool usePolarGrid = false;
    qint32 polarRays = 0;
    /// Lines across the x axis (major and minor), then across the y axis.
    ZrPen xGridMajorPen;
    ZrPen xGridMinorPen;
    ZrPen yGridMajorPen;
    ZrPen yGridMinorPen;
    /// Point styles 0..10 of the dots at minor and major grid points.
    qint32 minorDot = 0;
    qint32 majorDot = 0;
    QColor minorDotColor;
    QColor majorDotColor;
    qint32 minorDotSize = 0;
    qint32 majorDotSize = 0;
};

/// The grid block (version 3).
QDataStream &operator<<(QDataStream &stream, const ZrOptionGrid &grid);
/// Versions 2 (plain pens) and 3; any other version marks the stream corrupt.
/// A damaged block leaves the record unchanged.
QDataStream &operator>>(QDataStream &stream, ZrOptionGrid &grid);
