#pragma once

#include "ZrEditData.h"

#include <QString>

/// The style record of dot and grid paper: the base record and the lattice,
/// spacings, dot mark and the four grid pens.
class ZrEditDataGridDot : public ZrEditData
{
public:
    /// What the paper shows (`style`).
    enum Style : qint32 { Dots = 0, Grid = 1 };
    /// The lattice kind (`coord`).
    enum Coord : qint32 {
        Cartesian = 0,
        Isometric = 1,
        Polar = 2,
        Hexagonal = 3,
        IsometricAlternative = 4,
    };

    /// The built-in defaults: Cartesian grid lines, "20mm" and "2mm", angles
    /// 45 and 10, point type 2 size 3, blue 0.75pt major and 0.25pt minor
    /// pens.
    ZrEditDataGridDot();

    /// Reads the settings group "GridDot"; missing keys give the built-in
    /// defaults. The angles are read as doubles (a whole number reads as
    /// before, "7.5" keeps its fraction).
    void loadDefaults();
    /// Writes every field under the keys `loadDefaults` reads (pens as
    /// QPen values) and syncs the settings.
    void saveDefaults() const;
    /// Base pen, brush and width text and every field here except
    /// `version`; `locked` stays.
    void assignFrom(const ZrEditDataGridDot &other);

    /// The base record, then version 4 and the fields in declaration order.
    void write(QDataStream &stream) const override;
    /// Version 4 as written; version 3 with plain QPens. Another version
    /// reads nothing more and keeps the values.
    bool readV5(QDataStream &stream) override;
    /// The legacy layouts (little-endian): version 1 with sizes in
    /// millimetres and pen commands, above 1 with size texts and GDI pens;
    /// a bare number size text gets "mm" appended.
    bool readV4(QDataStream &stream) override;
    /// As version 4, the size texts kept exactly as read.
    bool readV3(QDataStream &stream) override;

    qint16 version = 4;
    qint32 style = Grid;
    qint32 coord = Cartesian;
    /// Cartesian grid lines: logarithmic spacing along x / y.
    bool xLog = false;
    bool yLog = false;
    /// Length texts (`ZrLength`) of the major and minor spacing.
    QString majorSize;
    QString minorSize;
    /// Polar: degrees between major (minor) rays and ring dots.
    double majorAngle = 45;
    double minorAngle = 10;
    /// Point-mark style and size of the dots (`ZrPointMark1`).
    qint32 pointType = 2;
    qint32 pointSize = 3;
    /// Major horizontal lines, polar major circles and every line of the
    /// isometric, hexagonal and alternative lattices.
    ZrPen xGridMajorPen;
    /// Minor horizontal lines, polar minor circles.
    ZrPen xGridMinorPen;
    /// Major vertical lines, polar major rays.
    ZrPen yGridMajorPen;
    /// Minor vertical lines, polar minor rays.
    ZrPen yGridMinorPen;

    /// The built-in grid pens.
    static ZrPen defaultMajorPen();
    static ZrPen defaultMinorPen();

private:
    bool readLegacy(QDataStream &stream, bool appendUnit);
};
