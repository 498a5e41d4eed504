#pragma once

#include "ZrFigureProperties.h"

class QCheckBox;
class QLineEdit;
class QSlider;
class ZrEditDataRuler;
class ZrFigRuler;

/// The ruler's dialog: body height, end margin, offset from the measured
/// line, the scale's unit, side, direction, start and factor, and the
/// numbers' font, with a preview ruler. "Set As Default" writes "Ruler".
class ZrRulerProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    static constexpr int heightStep = 150;
    static constexpr int marginStep = 25;

    explicit ZrRulerProperties(QWidget *parent = nullptr);

    /// Null does nothing.
    void loadFigure(ZrFigRuler *figure);
    /// `storeInto`, then the defaults when flagged. Null does nothing.
    void applyToFigure(ZrFigRuler *figure);
    /// The widgets into a record; a start or factor text that does not read
    /// keeps its field.
    void storeInto(ZrEditDataRuler &record) const;
    /// A ruler with the dialog's values across the middle of the rectangle
    /// (pixels of the painter's device), on its bottom edge or its top.
    void paintPreview(QPainter *painter, const QRect &area) const;
    /// The preview's points across the middle 80 % of the area, on its
    /// bottom edge or (scale at the top) its top edge, at s units a pixel.
    static void placePreview(ZrFigRuler &ruler, const QRect &area, double s);

    QSlider *height = nullptr;
    QSlider *margin = nullptr;
    QSlider *offset = nullptr;
    QComboBox *units = nullptr;
    QCheckBox *scaleAtTop = nullptr;
    QCheckBox *reverseScale = nullptr;
    QCheckBox *showScale = nullptr;
    QLineEdit *startScale = nullptr;
    QLineEdit *scaleFactor = nullptr;
    ZrDialogFontRow fontRow;
    QWidget *render = nullptr;
    /// The edited ruler's length in page units; 0 before a ruler is loaded.
    double rulerLength = 0;

protected:
    /// Start Scale At: a whole number from -999999 to 999999; Scale Factor:
    /// a number above 0 whose ticks the ruler can draw.
    void checkFields(ZrFieldCheck &check) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUi();
};
