#pragma once

#include "ZrFigureProperties.h"

#include <QIcon>

class QCheckBox;
class QLineEdit;
class QSlider;
class ZrEditDataAngle;
class ZrFigAngleMark;
class ZrPointStyleCombo;

/// The angle mark's dialog: the ten mark styles with live icons drawn by
/// the mark's own painting, the label, the arc arrows, the point mark and
/// the unit of the measured angle. "Set As Default" writes the group
/// "Angle" and "Measurement"/"Angle".
class ZrAngleMarkProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    static constexpr int styleCount = 10;

    explicit ZrAngleMarkProperties(QWidget *parent = nullptr);

    /// Remembers the mark for the icons; null does nothing.
    void loadFigure(ZrFigAngleMark *figure);
    /// The widgets into the record (a style, combo or number that no widget
    /// carries keeps its field); then the defaults when flagged.
    void applyToFigure(ZrFigAngleMark *figure);
    /// The icon of one style, from a fresh mark with the dialog's values.
    QIcon styleIcon(int style, double f1, double f2) const;
    /// Renders the ten icons when a value they show changed since the last
    /// render; answers whether it rendered.
    bool refreshIcons();

    QVector<QAbstractButton *> styleButtons;
    QCheckBox *showPerpendiculars = nullptr;
    QLineEdit *text = nullptr;
    QLineEdit *decimalPlaces = nullptr;
    ZrTextModeButtons textMode;
    QCheckBox *angled = nullptr;
    ZrDialogFontRow fontRow;
    QVector<QAbstractButton *> arrowButtons;
    ZrPointStyleCombo *pointStyle = nullptr;
    QSlider *pointSize = nullptr;
    QComboBox *angleType = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUi();
    /// The values the icons show (every field but the style and AutoPerp).
    void storeIconValues(ZrEditDataAngle &record) const;
    /// The decimal places typed; empty gives 0.
    void storeDecimalPlaces(qint16 &field) const;

    ZrFigAngleMark *figure = nullptr;
    QString iconKey;
};
