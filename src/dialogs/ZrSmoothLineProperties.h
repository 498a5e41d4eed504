#pragma once

#include "ZrArrowHeadGroup.h"
#include "ZrFigureProperties.h"

class QCheckBox;
class QLineEdit;
class ZrEditDataSmoothLine;
class ZrFigBezier;
class ZrFigSmoothLine;

/// The property dialog of smooth curves and Bezier curves: arrow heads,
/// line type and width, closure, and for the smooth curve the button that
/// adds or deletes a control point.
class ZrSmoothLineProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    explicit ZrSmoothLineProperties(QWidget *parent = nullptr);

    /// The smooth curve's pair; group "Smoothline". Null does nothing.
    void loadFigure(ZrFigSmoothLine *curve);
    void applyToFigure(ZrFigSmoothLine *curve);
    /// The Bezier curve's pair; group "Bezier". Loading hides the point
    /// button and "Close Curve" and sets the Bezier title, also for null.
    void loadBezier(ZrFigBezier *curve);
    void applyToBezier(ZrFigBezier *curve);

    /// The control point under the click that opened the dialog, -1 none.
    int hitIndex = -1;

    ZrArrowHeadGroup arrows;
    /// "single", "double_2", "triple": `lineType` 0, 1, 2.
    QVector<QAbstractButton *> lineTypeButtons;
    QLineEdit *width = nullptr;
    QCheckBox *closeCurve = nullptr;
    QPushButton *controlPointButton = nullptr;

signals:
    void addPoint();
    void deletePoint();

public slots:
    /// Asks the curve to delete the clicked point (or to add one at the
    /// click), then accepts the dialog.
    void controlPoint();

private:
    void setupUi();
    void load(const ZrEditDataSmoothLine &record);
    void apply(ZrEditDataSmoothLine &record, const QString &group);
};
