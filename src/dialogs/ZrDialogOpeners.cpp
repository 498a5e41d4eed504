#include "ZrDialogOpeners.h"

#include "ZrArcProperties.h"
#include "ZrCircleProperties.h"
#include "ZrEdgeDialogOpener.h"
#include "ZrEdgeProperties.h"
#include "ZrFigArcBase.h"
#include "ZrFigBezier.h"
#include "ZrFigCircleBase.h"
#include "ZrFigGridDot.h"
#include "ZrFigLine.h"
#include "ZrFigPolygon.h"
#include "ZrFigSmoothLine.h"
#include "ZrGridDotProperties.h"
#include "ZrInteraction.h"
#include "ZrLineProperties.h"
#include "ZrLinePropertiesCartesian.h"
#include "ZrSmoothLineProperties.h"

#include <QPushButton>

namespace {
/// Builds the dialog without a parent, loads it, runs it through the seam
/// and applies it when accepted; answers whether it was.
template<typename Dialog, typename Figure> bool runPropertyDialog(Figure *figure)
{
    Dialog dialog;
    dialog.loadFigure(figure);
    if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted)
        return false;
    dialog.applyToFigure(figure);
    return true;
}

class GridDotOpener : public ZrGridDotDialogOpener
{
public:
    bool editGridDot(ZrFigGridDot *figure) override
    {
        return ZrGridDotProperties::editFigure(figure);
    }
};

class LineOpener : public ZrLineDialogOpener
{
public:
    int showLineProperties(ZrFigLine *figure, ZrUndoList *) override
    {
        runPropertyDialog<ZrLineProperties>(figure);
        return 0;
    }
    bool editEndPoint(const QString &firstCaption, const QString &secondCaption, QString *first,
        QString *second) override
    {
        return ZrLinePropertiesCartesian::editEndPoint(firstCaption, secondCaption, first, second);
    }
};

class ArcOpener : public ZrArcDialogOpener
{
public:
    void editArc(ZrFigArcBase *arc) override
    {
        ZrArcProperties dialog;
        dialog.loadFigure(arc);
        if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted || !arc)
            return;
        // The next recompute rebuilds the shape from the points and record.
        arc->needsUpdate = true;
        dialog.applyToFigure(arc);
    }
};

class SmoothLineOpener : public ZrSmoothLineDialogOpener
{
public:
    void editCurve(ZrFigSmoothLine *curve) override
    {
        if (!curve)
            return;
        ZrSmoothLineProperties dialog;
        dialog.hitIndex = curve->clickedPoint;
        if (dialog.hitIndex != -1)
            dialog.controlPointButton->setText(ZrSmoothLineProperties::tr("Delete Point"));
        auto *bezier = dynamic_cast<ZrFigBezier *>(curve);
        if (bezier) {
            dialog.loadBezier(bezier);
        } else {
            QObject::connect(&dialog, &ZrSmoothLineProperties::deletePoint, curve,
                &ZrFigSmoothLine::deletePoint);
            QObject::connect(
                &dialog, &ZrSmoothLineProperties::addPoint, curve, &ZrFigSmoothLine::addPoint);
            dialog.loadFigure(curve);
        }
        if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted)
            return;
        curve->needsUpdate = true;
        if (bezier)
            dialog.applyToBezier(bezier);
        else
            dialog.applyToFigure(curve);
    }
};

class EdgeOpener : public ZrEdgeDialogOpener
{
public:
    bool editEdge(ZrFigure *figure, int, ZrEdgeData *edge, VertexButton button) override
    {
        ZrEdgeProperties dialog;
        auto *polygon = dynamic_cast<ZrFigPolygon *>(figure);
        if (button != NoVertexButton && polygon) {
            dialog.vertex->show();
            if (button == DeleteVertexButton) {
                dialog.vertex->setText(ZrEdgeProperties::tr("Delete Vertex"));
                dialog.addMode = false;
            }
            QObject::connect(
                &dialog, &ZrEdgeProperties::addVertex, polygon, &ZrFigPolygon::addPoint);
            QObject::connect(
                &dialog, &ZrEdgeProperties::deleteVertex, polygon, &ZrFigPolygon::deleteVertex);
        }
        dialog.loadEdge(edge);
        if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted)
            return false;
        dialog.applyToEdge(edge);
        return true;
    }
};

class CircleOpener : public ZrCircleDialogOpener
{
public:
    void editCentreMark(ZrFigure *, ZrEditDataCircle *record, const QString &settingsGroup) override
    {
        ZrCircleProperties dialog;
        dialog.settingsGroup = settingsGroup;
        dialog.loadFigure(record);
        if (ZrInteraction::instance().runDialog(&dialog) == QDialog::Accepted)
            dialog.applyToFigure(record);
    }
};
} // namespace

void registerDialogOpeners()
{
    static GridDotOpener gridDot;
    static LineOpener line;
    static ArcOpener arc;
    static SmoothLineOpener curve;
    static EdgeOpener edge;
    static CircleOpener circle;
    ZrGridDotDialogOpener::install(&gridDot);
    ZrLineDialogOpener::install(&line);
    ZrArcDialogOpener::install(&arc);
    ZrSmoothLineDialogOpener::install(&curve);
    ZrEdgeDialogOpener::install(&edge);
    ZrCircleDialogOpener::install(&circle);
}
