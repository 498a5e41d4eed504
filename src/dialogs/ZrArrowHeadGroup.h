#pragma once

#include "ZrFigureProperties.h"

class QGroupBox;
class QSlider;
class QWidget;
class ZrLineEndCombo;
class ZrLineMidCombo;
class ZrLineStartCombo;

/// The "Arrowheads" group of the line, arc and curve dialogs: the start,
/// middle and end pickers, their size sliders (2 to 30) and the middle
/// arrow's position slider (0 to 50 along the figure).
struct ZrArrowHeadGroup
{
    void build(QWidget *parent, const char *boxName);
    void load(
        int start, int mid, int stop, int startValue, int midValue, int stopValue, double midPos);
    /// Pickers with no current item keep their field.
    template<typename Kind, typename Size>
    void store(Kind &start, Kind &mid, Kind &stop, Size &startValue, Size &midValue,
        Size &stopValue, double &midPos) const
    {
        ZrFigureProperties::storeData(startArrowCombo(), start);
        ZrFigureProperties::storeData(midArrowCombo(), mid);
        ZrFigureProperties::storeData(endArrowCombo(), stop);
        startValue = Size(sliderValue(startSize));
        midValue = Size(sliderValue(midSize));
        stopValue = Size(sliderValue(endSize));
        midPos = positionFraction();
    }
    /// Each change of a picker or slider repaints the dialog.
    void connectRepaint(QWidget *dialog) const;

    /// The position slider / 50.
    double positionFraction() const;

    QGroupBox *box = nullptr;
    ZrLineStartCombo *startArrow = nullptr;
    ZrLineMidCombo *midArrow = nullptr;
    ZrLineEndCombo *endArrow = nullptr;
    QSlider *startSize = nullptr;
    QSlider *midSize = nullptr;
    QSlider *endSize = nullptr;
    QSlider *position = nullptr;

private:
    const QComboBox *startArrowCombo() const;
    const QComboBox *midArrowCombo() const;
    const QComboBox *endArrowCombo() const;
    static int sliderValue(const QSlider *slider);
};
