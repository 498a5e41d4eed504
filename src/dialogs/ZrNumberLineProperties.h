#pragma once

#include "ZrAxesPageFields.h"
#include "ZrFigureProperties.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class ZrBreakCombo;
class ZrFigNumberLine;

/// The number line's dialog: the range and tick texts, the parts shown, a
/// free or fixed unit length, broken scales, the three intervals with their
/// pens, the numbers' font and the interval ends. "Set As Default" writes
/// "NumberLine" (not the broken-scale choice, the intervals or the
/// reversal).
class ZrNumberLineProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    static constexpr int intervalCount = 3;

    explicit ZrNumberLineProperties(QWidget *parent = nullptr);

    /// Null does nothing.
    void loadFigure(ZrFigNumberLine *figure);
    /// The record, then its defaults when flagged. Null does nothing.
    void applyToFigure(ZrFigNumberLine *figure);

    QLineEdit *min = nullptr;
    QLineEdit *max = nullptr;
    QLineEdit *minor = nullptr;
    QLineEdit *major = nullptr;
    QCheckBox *showTicks = nullptr;
    QCheckBox *showScale = nullptr;
    QCheckBox *showAxis = nullptr;
    QCheckBox *showNegativeArrow = nullptr;
    QCheckBox *showPositiveArrow = nullptr;
    QRadioButton *free = nullptr;
    QRadioButton *fixed = nullptr;
    QLineEdit *scale = nullptr;
    QCheckBox *allowBroken = nullptr;
    ZrBreakCombo *breakStyle = nullptr;
    std::array<QLineEdit *, intervalCount> functions {};
    std::array<ZrPenRow, intervalCount> pens;
    ZrDialogFontRow fontRow;
    QCheckBox *offsetLines = nullptr;
    QCheckBox *useBrackets = nullptr;
    QCheckBox *reverseAxis = nullptr;

public slots:
    /// `breakStyle` follows "Allow Broken Scales", `scale` "Fixed".
    void updateEnabled();

protected:
    /// Minimum below Maximum, tick steps above 0 that the axis can draw.
    void checkFields(ZrFieldCheck &check) override;

private:
    void setupUi();
};
