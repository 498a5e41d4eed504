#pragma once

#include "ZrNumeric.h"

#include <QList>
#include <QString>

#include <limits>

/// The value of an empty statistics cell, and the missing value of the
/// statistics code: no text reads as it, so every number typed, pasted or
/// read is a value (the program's other marks, 1000000000001.2 among them,
/// included). Stored documents hold texts, never this.
inline constexpr double zrStatEmptyValue = std::numeric_limits<double>::infinity();

/// Rows of a statistics column (the data table has this many).
inline constexpr int zrStatRowCount = 10000;
/// Columns A to Z are 0 to 25; the row-number column is 26.
inline constexpr int zrStatLetterColumns = 26;
inline constexpr int zrStatRowColumn = 26;
inline constexpr int zrStatColumnCount = 27;

/// The number a data cell's text reads as: decimal and scientific notation
/// ("1e+03", "4.5E-1"), then fractions and the factors pi and e ("3/4", "2e");
/// zrStatEmptyValue for "-", "--" and a text that reads as no number, such as
/// an exponent the decimal reader refused or a thousands separator ("1,500"
/// where the decimal point is '.', "1.500" where it is ',').
double readCellNumber(const QString &text);

/// Stored column kinds (a column's kind and the user's chosen kind).
enum ZrStatColumnKind {
    StatKindAuto = 0,
    StatKindData = 1,
    StatKindLabel = 2,
    StatKindGroup = 3,
    StatKindFormula = 4,
    StatKindFrequency = 5
};

/// Stored cell states (low seven bits of the state byte).
enum ZrStatCellState { StatStateNormal = 1, StatStateHighlighted = 2, StatStateMasked = 3 };

/// What a cell's text holds (ZrStatCell::classify).
enum ZrStatCellClass {
    StatClassEmpty = -1,
    StatClassNumber = 1,
    StatClassLabel = 2,
    StatClassInterval = 3,
    /// A number that differs from the stored value.
    StatClassChangedNumber = 5
};

/// One statistics value: a number, or a class interval value..upper, with
/// its text, frequency and state. zrStatEmptyValue in value or upper is empty.
class ZrStatValue
{
public:
    /// 7-bit state field and the flag bit beside it, as stored in one byte.
    static constexpr quint8 stateMask = 0x7f;
    static constexpr quint8 flagMask = 0x80;

    double value = zrStatEmptyValue;
    double upper = zrStatEmptyValue;
    QString text;
    double frequency = 0;
    /// State in bits 0-6, flag in bit 7.
    quint8 stateByte = StatStateNormal;

    int state() const { return stateByte & stateMask; }
    /// Sets the 7-bit state and keeps the flag bit.
    void setState(int newState)
    {
        stateByte = quint8((stateByte & flagMask) | (newState & stateMask));
    }
    bool isMasked() const { return state() == StatStateMasked; }
    bool isEmpty() const { return value == zrStatEmptyValue; }
    bool isInterval() const { return upper != zrStatEmptyValue && upper != value; }

    /// value, upper and frequency (1) from a text (readCellNumber, or an
    /// interval of two such numbers); the text is not stored.
    void setFromText(const QString &source);
    /// text from value and upper.
    void updateText();
    /// Stores the text; frequency is the number it reads as, 0 when it reads
    /// as none or the state is masked with the flag clear.
    void setFrequencyText(const QString &source);
    /// Copies everything but the own flag bit.
    void assign(const ZrStatValue &source);
};

/// A value at a row (0..9999; -1 when in no list).
class ZrStatCell : public ZrStatValue
{
public:
    ZrStatCell() = default;
    explicit ZrStatCell(const ZrStatValue &source) : ZrStatValue(source) { }
    qint32 row = -1;

    /// ZrStatCellClass of the text.
    int classify() const;
};
Q_DECLARE_TYPEINFO(ZrStatCell, Q_RELOCATABLE_TYPE);

using ZrStatCellList = QList<ZrStatCell>;
