#pragma once

#include "ZrArrowHeadGroup.h"
#include "ZrFigureProperties.h"

class QLineEdit;
class ZrFigArcBase;
class ZrPointStyleCombo;

/// The property dialog of arcs and the compass: arrow heads, closure,
/// centre mark, and the arc's rotation and central angle in degrees.
class ZrArcProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    explicit ZrArcProperties(QWidget *parent = nullptr);

    /// A null arc does nothing.
    void loadFigure(ZrFigArcBase *arc);
    /// The values through `ZrFigArcBase::applyDialog` (which moves the arc
    /// only when an angle was changed) and, after "Set As Default", the
    /// group "Arc". A null arc does nothing.
    void applyToFigure(ZrFigArcBase *arc);

    ZrArrowHeadGroup arrows;
    QLineEdit *rotation = nullptr;
    QLineEdit *centralAngle = nullptr;
    /// "arc", "sector", "segment": `closeType` 0, 1, 2.
    QVector<QAbstractButton *> closeButtons;
    ZrPointStyleCombo *pointStyle = nullptr;

private:
    void setupUi();
};
