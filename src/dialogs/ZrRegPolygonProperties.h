#pragma once

#include "ZrEdgeProperties.h"
#include "ZrFigureProperties.h"

class QLineEdit;
class ZrEditDataRegPoly;

/// The regular polygon's dialog: the arrow head of the clicked side and
/// the number of sides. "Set As Default" writes "RegPoly"/"Sides".
class ZrRegPolygonProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    explicit ZrRegPolygonProperties(QWidget *parent = nullptr);

    /// Either may be null: its part is skipped.
    void loadFigure(const ZrEdgeData *edge, const QString *sides);
    /// The side's record and the sides as typed. After "Set As Default" the
    /// count the polygon's record would keep for that text (2 to 1000; the
    /// record's own when refused) is written.
    void applyToFigure(ZrEdgeData *edge, QString *sides, const ZrEditDataRegPoly *record);

    ZrEdgeStyleGroup edgeStyle;
    QLineEdit *sides = nullptr;

private:
    void setupUi();
};
