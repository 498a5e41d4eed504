#pragma once

#include "ZrAxesPageFields.h"
#include "ZrFigureProperties.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class ZrFigUnitCircle;

/// The unit circle's dialog: the angle text and its unit, the scale on the
/// axes, the angle mark, and the pen and visibility of the angle line, the
/// arc and the four trigonometric lines. "Set As Default" writes
/// "UnitCircle".
class ZrUnitCircleProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    /// The pen rows in their load and apply order.
    enum PenRow { AngleLine, SineLine, CosineLine, TangentLine, CotangentLine, ArcLine, PenRows };

    explicit ZrUnitCircleProperties(QWidget *parent = nullptr);

    /// Null does nothing.
    void loadFigure(ZrFigUnitCircle *figure);
    /// The record, then its defaults when flagged; the figure re-reads its
    /// angle afterwards. Null does nothing.
    void applyToFigure(ZrFigUnitCircle *figure);

    QLineEdit *angle = nullptr;
    QRadioButton *degrees = nullptr;
    QRadioButton *radians = nullptr;
    QCheckBox *showScale = nullptr;
    /// none, arc, sector.
    QVector<QAbstractButton *> arcTypes;
    QCheckBox *arcArrow = nullptr;
    /// sineShow, cosShow, tanShow, cotShow.
    std::array<QCheckBox *, 4> showLines {};
    std::array<ZrPenRow, PenRows> pens;

protected:
    /// The angle reads in the chosen unit within the figure's turns.
    void checkFields(ZrFieldCheck &check) override;

private:
    void setupUi();
};
