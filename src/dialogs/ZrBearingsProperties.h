#pragma once

#include "ZrFigureProperties.h"

class QCheckBox;
class QLineEdit;
class QSlider;
class ZrEditDataBearing;
class ZrFigBearing;
class ZrLineEndCombo;

/// The bearing's dialog: which parts are shown, the notation of its text,
/// the axes' and the arc's arrow heads, the bearing as text and the font,
/// with a preview bearing. "Set As Default" writes "Bearing".
class ZrBearingsProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    explicit ZrBearingsProperties(QWidget *parent = nullptr);

    /// Null does nothing.
    void loadFigure(ZrFigBearing *figure);
    /// `storeInto`; the bearing text turns the figure only when it differs
    /// from the one loaded (the field shows the bearing rounded); then the
    /// defaults when flagged. Null does nothing.
    void applyToFigure(ZrFigBearing *figure);
    /// The widgets into a record (not the bearing text).
    void storeInto(ZrEditDataBearing &record) const;
    /// A bearing with the dialog's values from the rectangle's centre to its
    /// bottom-right corner, north up (pixels of the painter's device).
    void paintPreview(QPainter *painter, const QRect &area) const;
    /// The preview's points: the vertex at the centre, north at the top
    /// edge's middle, the bearing's end at the bottom-right corner, in page
    /// units at s per pixel.
    static void placePreview(ZrFigBearing &bearing, const QRect &area, double s);

    QWidget *bearing = nullptr;
    QCheckBox *showBearingLine = nullptr;
    QCheckBox *showArc = nullptr;
    QCheckBox *showN = nullptr;
    QCheckBox *showCross = nullptr;
    QCheckBox *showEsw = nullptr;
    QVector<QAbstractButton *> styleButtons;
    ZrLineEndCombo *axesArrow = nullptr;
    QSlider *axesArrowSize = nullptr;
    ZrLineEndCombo *arcArrow = nullptr;
    QSlider *arcArrowSize = nullptr;
    QLineEdit *bearingString = nullptr;
    ZrDialogFontRow fontRow;

protected:
    /// A typed bearing reads (ZrFigBearing::degreesOfText).
    void checkFields(ZrFieldCheck &check) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUi();

    /// The text `loadFigure` showed.
    QString loadedText;
};
