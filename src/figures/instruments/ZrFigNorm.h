#pragma once

#include "GADFilledRect.h"
#include "ZrEditDataNorm.h"
#include "ZrFigRectBase.h"
#include "ZrPlane5.h"

#include <optional>

class ZrFigNorm;

/// The normal-distribution dialog, installed by the property dialogs'
/// library: it edits the figure's record itself; answers whether it was
/// accepted. Without one, `showProperties` beeps and answers 0.
class ZrNormDistDialogOpener
{
public:
    virtual ~ZrNormDistDialogOpener() = default;
    virtual bool editNormDist(ZrFigNorm *figure) = 0;

    /// Not owned; null removes it.
    static void install(ZrNormDistDialogOpener *opener);
    static ZrNormDistDialogOpener *installed();
};

/// The normal-distribution curves of tool 56: up to three normal curves on
/// a plane laid out in the figure's upright frame, the area between or
/// outside two bounds shaded, and two handles (points 4 and 5, without
/// squares) on the first curve's bounds.
class ZrFigNorm : public ZrFigNoRotateRectBase
{
    Q_OBJECT

public:
    static constexpr int lowHandle = 4;
    static constexpr int highHandle = 5;

    /// Six points, type code 56, every curve shaded between its bounds,
    /// the first shown; no settings are read.
    ZrFigNorm();
    ZrFigNorm &operator=(const ZrFigNorm &other);

    /// Nothing in render mode 3; otherwise the plane's underlay, the
    /// shading, the curves and the axes over them.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    bool hasOwnGrid() const override { return true; }
    /// The bound handles set the bounds.
    bool dragEditsRecord(int index) const override { return index >= lowHandle; }
    /// "$low", "$high" (3 decimals), "$below", "$between", "$above" (the
    /// standard normal probabilities of the bounds, 4 decimals); others the
    /// unit texts.
    QString variableValue(const QString &name) override;
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// The installed opener's dialog; answers 1 (0 and a beep without one).
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// A brush without fill turns solid in the record first.
    void paint(QPainter *painter, bool atUnitScale, void *context) override;
    /// Corners as the frame base; the handles along the frame's width, the
    /// low one never past the high one, each bound rounded to one decimal
    /// within the x axis's range.
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    std::unique_ptr<GADBase> newGadShape() override;
    /// The frames, then the plane laid out on a scratch image at the last
    /// paint's resolution (`layOutPlane`): the stored handles and ranges
    /// follow every edit at once, and painting finds them in place.
    void recompute() override;
    /// The style setters keep the curves' styles in step.
    void setLineColor(const QColor &colour) override;
    void setLineStyle(Qt::PenStyle penStyle) override;
    void setLineThickness(const QString &widthText) override;
    void setFillColor(const QColor &colour) override;
    void setFillTransparency(int alpha) override;
    void setFillStyle(Qt::BrushStyle brushStyle) override;
    /// Stored corner 3 - index; the missing point for the handles.
    ZrVector pagePoint(int index) override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    /// The base records; fewer control points than six mark the stream
    /// damaged.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    ZrFigNorm &assign(const ZrFigNorm &other);
    /// Every curve takes the record's brush and pen (with its width text);
    /// unless forced, curves 2 and 3 keep their own colours.
    void syncCurveStyles(bool forceColours);
    /// The automatic ranges, the plane's layout in the frame with the
    /// painter and the handles on the bounds; the layout is kept while the
    /// corners, the scale, the record and the painter's resolution stay.
    void layOutPlane(QPainter *painter);
    /// The handles' x on the first curve's bounds, their y on corner B's.
    void placeBoundHandles();
    /// The x at which the first curve's bound places the handle, at the
    /// scale; none when the plane cannot place the bound.
    std::optional<double> boundHandleX(int handle, double scale) const;
    /// The label template with every variable put in.
    QString labelText();

    ZrEditDataNorm *normData() const { return static_cast<ZrEditDataNorm *>(style.get()); }

    ZrPlane5 plane;
    GADFilledRect curveFrame;
    /// The plane's layouts so far (a move of the frame and its repaint
    /// take one).
    int layoutCount() const { return layouts; }

private:
    /// The curves follow a style setter, and the plane is laid out again.
    void restyled();

    /// What the last layout was made from (`layOutPlane`).
    QByteArray laidOutKey;
    int layouts = 0;
};
