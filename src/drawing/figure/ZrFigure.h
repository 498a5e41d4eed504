#pragma once

#include "GADAttractedPoint.h"
#include "GADBase.h"
#include "GADLine.h"
#include "GADSnapFigure.h"
#include "ZrAnnotation.h"
#include "ZrConstantSet.h"
#include "ZrControlPointArray.h"
#include "ZrEditData.h"
#include "ZrEquationMode.h"
#include "ZrFigureStyle.h"
#include "ZrIntersectionList.h"
#include "ZrPen.h"
#include "ZrUndoRec.h"
#include "ZrVector.h"

#include <QBrush>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class GADFactory;
class QDataStream;
class QImage;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class ZrFigureVector;
class ZrIdRemapTable;
class ZrUndoList;

/// Base of every object placed on a drawing page. A figure is defined by
/// its control points, derives a geometry shape from them and carries a
/// style record. Every figure is made by the factory and owned by the
/// registry that made it (its page's, the clipboard's or a gallery's),
/// which gives it its id; figures refer to each other by id. No operation is abstract: a bare
/// figure (an undo snapshot, the oldest-generation reader's probe) has no style record and no
/// shape, and every base operation tolerates that.
///
/// Copy assignment copies figure state through `copyFrom` (never QObject
/// state: no connections, no registration); undo snapshots rely on it.
class ZrFigure : public QObject, public GADSnapFigure
{
    Q_OBJECT

public:
    ZrFigure();
    ~ZrFigure() override;
    ZrFigure(const ZrFigure &) = delete;
    ZrFigure &operator=(const ZrFigure &other);

    // ---- Virtual operations (the base behaviour; figure classes replace
    // what their family does differently)

    /// The compass re-derives its points from point index; nothing here.
    virtual void setCompassLink(int index);
    virtual void applyAttachmentTarget(const ZrAttachmentTarget &target);
    /// Handle colour of a control point by its attachment.
    virtual QColor controlPointColor(int index);
    /// Stores the flag in `transformFlag`.
    virtual void updateTransform(bool flag);
    /// Closed shapes fill their interior; nothing here.
    virtual void drawFill(QPainter *painter, const ZrPen &pen, const QBrush &brush);
    /// Outline, marks and labels; nothing here. context is null when the
    /// page paints.
    virtual void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context);
    virtual void setRenderImage(QImage *image);
    /// The flood-fill region (type code 53).
    virtual bool isClickRegion() const;
    /// Line style, line colour, fill style, fill colour, line thickness, in
    /// that order.
    virtual void setStyle(const ZrFigureStyle &value);
    virtual ZrFigureStyle getStyle() const;
    /// Counts, type code, group state and control points (deep, with
    /// attachments), then the style record through `assignStyleRecord`.
    /// `copySource` is left: an assignment (an undo snapshot put back) makes
    /// no figure a copy of another.
    virtual void copyFrom(const ZrFigure *source);
    /// A snapshot record of this figure (of the figure's own class in each
    /// figure class).
    virtual std::unique_ptr<ZrUndoRec> newUndoEdit();
    /// The style record's base assignment from the other figure's record.
    virtual void copyStyleFrom(const ZrFigure *other);
    /// Registers the figure and records (oldId, new id) while the table has
    /// room. Answers the new id.
    virtual int addToIdMap(GADFactory *registry, ZrIdRemapTable *table, int oldId);
    /// Re-places the points of other figures that depend on this one, and
    /// recurses (depths 0 to 9).
    virtual void solveAttachments(int depth);
    /// Notes, for each point of this figure held at a crossing whose place
    /// among the crossings is not known (read, or attached since), which
    /// crossing it sits at: called while the figures are at rest, so the
    /// next change follows that crossing however far it goes.
    virtual void noteHeldCrossings();
    /// The points attached to this figure are where a settled state holds
    /// them (an undo or redo gave the page back, a page was read): a figure
    /// whose paint solves them again when its layout changed lays its
    /// current state out here and takes the layout of its next paint (at
    /// the page's scale and resolution, which a page being read does not
    /// know yet) as the one they were settled for. Nothing here.
    virtual void settleLayout();
    /// The main shape's point at the target; (0, 0) without a shape.
    virtual ZrVector pointForTarget(const ZrAttachmentTarget &target);
    /// hit = this figure; the main shape's bounded distance to pos (the
    /// missing value without a shape).
    virtual double hitTestShape(ZrVector pos, ZrFigure **hit);
    virtual void shrinkFont();
    /// Families append the point of their outline at a parameter (or an arc
    /// of them) to points[*count], *count growing while below the capacity
    /// limit; nothing here.
    virtual void samplePoint(
        QPoint *points, double start, double end, bool forward, int edge, int *count, int capacity);
    virtual bool handlesGraphTool(int tool) const;
    virtual bool isGraphLike() const;
    virtual bool isGraph() const;
    /// A page that receives such a figure switches its background grid off.
    virtual bool hasOwnGrid() const;
    virtual bool isRotatable() const;
    /// Dragging the control point also sets fields of the record that its
    /// position alone does not give back (a value rounded from it): the
    /// drag's undo then restores the whole figure. False here.
    virtual bool dragEditsRecord(int index) const;
    /// The graph tools' mouse and key handling; false (not handled) here.
    virtual bool graphPress(QMouseEvent *event, ZrUndoList *undoList, int tool,
        ZrAnnotation *annotation, bool *pressFlag, double zoom);
    virtual bool graphDrag(QMouseEvent *event, ZrUndoList *undoList, int tool,
        ZrAnnotation *annotation, bool *pressFlag, double zoom);
    virtual bool graphRelease(QMouseEvent *event, ZrUndoList *undoList, int tool,
        ZrAnnotation *annotation, bool *pressFlag, double zoom);
    virtual bool graphHover(
        QMouseEvent *event, ZrUndoList *undoList, int tool, ZrAnnotation *annotation, double zoom);
    virtual bool graphDoubleClick(
        QMouseEvent *event, ZrUndoList *undoList, int tool, ZrAnnotation *annotation, double zoom);
    virtual bool graphKeyEvent(QKeyEvent *event, ZrUndoList *undoList, ZrAnnotation *annotation);
    /// The value of a "$" variable as text; here only the unit variables.
    virtual QString variableValue(const QString &name);
    virtual int figureCategory() const;
    /// Every parameter of the annotation gets `variableValue` of its name
    /// (all parameters sharing that name alike).
    virtual void evaluateVariables(ZrAnnotation *annotation);
    /// Adds an empty parameter for each name of `labelVariables` (empty
    /// names kept), then "$u", "$su" and "$cu", and evaluates them.
    virtual void expandVariableList(ZrAnnotation *annotation);
    /// The graph marks which constants it shows; false (none) here.
    virtual bool setGraphContext(ZrConstantSet *constants);
    /// The constants of the page's set this figure uses, bit i for
    /// constant i (a, b, c, d, m); none here.
    virtual unsigned constantsInUse();
    virtual bool isCircle() const;
    /// Updates the shape and passes the update on to dependent figures, to
    /// depth 5.
    virtual void updateDependents(int depth);
    /// Rewrites the copied points' attachments to the copies' ids; what
    /// cannot be rewritten (and kinds 2, 5, 12) is detached.
    virtual void remapIds(ZrIdRemapTable *table);
    void setRenderMode(int mode) override;
    /// Groups also search their children.
    virtual bool contains(const ZrFigure *figure) const;
    /// This figure for its own id, null for any other.
    virtual ZrFigure *findById(int figureId);
    virtual bool isValid() const;
    /// The base assignment when both are non-null.
    virtual void assignStyleRecord(ZrEditData *to, const ZrEditData *from);
    /// A new base record (current style) assigned from `style`; the caller
    /// owns it.
    virtual std::unique_ptr<ZrEditData> newEditData();
    /// Called by the factory after construction; true.
    virtual bool initialize();
    /// No operation of the system calls it.
    virtual void legacyFixup();
    /// A dialog shown right after creation; false cancels it. True here.
    virtual bool postAddDialog(QPoint pressPosition);
    virtual void deselected();
    /// The handles: squares for the main points, grey circles for the
    /// auxiliary ones.
    virtual void drawControlPoints(QPainter *painter, double zoom);
    /// The family's property dialog; the base beeps and answers 0.
    virtual int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos);
    /// The dialog seam's beep, for a figure that refuses what was entered.
    static void refuseEntry();
    /// Adds the projection of pos onto the shape as a "Point on figure"
    /// candidate while the kind's limit allows count.
    virtual void attractPoint(ZrVector pos, std::vector<GADAttractedPoint> *candidates, int count);
    /// The shape's snap points, labelled with this figure and their index.
    virtual void collectCharacteristicPoints(std::vector<GADAttractedPoint> *candidates, int level);
    virtual void collectIntersections(ZrFigure *other, ZrIntersectionList *list, int level);
    virtual void collectRelatedPoints(
        ZrVector pos, std::vector<GADAttractedPoint> *candidates, ZrFigure *other, int level);
    virtual void collectConstructionPoints(
        ZrFigure *other, std::vector<GADAttractedPoint> *candidates, int level);
    virtual void collectIntersectionsWith(
        ZrVector pos, ZrIntersectionList *list, ZrFigure *other, int level);
    /// A copy of the main shape; here a plain shape of its kind, null
    /// without a shape.
    virtual std::unique_ptr<GADBase> newGadShape();
    /// Appends the figure's snap shape for the part (-1 every shape; the
    /// base has one, for any part); nothing with `noSnapShape`.
    void addShapeToList(ZrIntersectionList *list, int part) override;
    /// Turns the stored positions about centre by the angle (degrees) so
    /// that the first side lands on a multiple of step; snap pulls the turn
    /// to 0, +-90 and +-180 within 3 degrees.
    virtual void rotate(double angle, ZrVector centre, double step, bool snap);
    /// Moves every point unless a point is bound or the figure is locked;
    /// false when refused.
    virtual bool translate(ZrVector offset);
    virtual void reflect(const GADLine &mirror);
    /// Paints in the render mode (and the rotation ghost while rotating).
    virtual void paint(QPainter *painter, bool atUnitScale, void *context);
    /// The points' scale; positions refreshed, `needsUpdate` set, then
    /// `recompute`.
    virtual void setScale(double scale);
    /// The rectangle of a label or part; empty here.
    virtual QRect partRect(int part);
    /// Around the frame-mapped points; null without points.
    virtual QRect boundingRect();
    /// Whether pos lies within tolerance of the figure; false here.
    virtual bool distanceTest(ZrVector pos, double tolerance);
    /// `distanceTest` within 1e-8.
    virtual bool isOnFigure(ZrVector pos);
    /// The handle within a quarter of the squared select tolerance of pos
    /// (the highest index wins); its position is written into pos. -1 for
    /// none.
    virtual int controlPointAt(ZrVector &pos);
    /// The same scan, true only for a point attached to a feature point.
    virtual bool isNearControlPoint(ZrVector &pos);
    virtual void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver);
    /// Whether a dragged point may move: a point held by kinds 2 to 8 or 11
    /// is released only 500 units away.
    virtual bool moveControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver);
    /// Records the candidate's attachment and re-solves.
    virtual void attachControlPoint(int index, GADAttractedPoint candidate, bool store, bool skip);
    virtual QString emptyText();
    /// Stores the candidate's attachment into the point of `creationStep`
    /// (while attachable and attaching on place).
    virtual void placeControlPoint(GADAttractedPoint *candidate);
    /// Advances the creation; true when the figure is complete (the base is
    /// complete at once).
    virtual bool nextCreationStep();
    /// Rebuilds the shape from the points when `needsUpdate` is set.
    virtual void recompute();
    virtual void setLineColor(const QColor &colour);
    virtual void setLineStyle(Qt::PenStyle penStyle);
    virtual void setLineThickness(const QString &widthText);
    virtual void setFillColor(const QColor &colour);
    /// The brush colour's alpha; its other channels stay.
    virtual void setFillTransparency(int alpha);
    virtual void setFillStyle(Qt::BrushStyle brushStyle);
    virtual void setConstantSet(ZrConstantSet *constants);
    virtual void refresh();
    virtual void setGraphOption(int option);
    /// Control point index mapped through the frame.
    virtual ZrVector pagePoint(int index);
    /// 1 for 0, 0 for anything else.
    virtual int oppositeControlPoint(int index);
    /// The style record is not locked.
    virtual bool canTransform();
    virtual int shapeCount();
    virtual int snapShapeCount();
    /// Refreshes the cached page positions; the rectangle is not used here.
    virtual void fitToRect(const QRect &rect);
    /// The status-bar and label texts with "$" variables; empty here.
    virtual QString statusTemplate();
    virtual QString labelTemplate();
    /// `statusTemplate` with every variable replaced: the names of
    /// `labelVariables` in list order, then "$u", "$su", "$cu".
    virtual QString substituteTemplate();
    /// Fills the annotation from `labelTemplate` at pos; true when the
    /// template is not empty.
    virtual bool createAnnotation(ZrAnnotation *annotation, QPoint pos);
    /// Unit tangent at the target, against the reference's direction.
    virtual ZrVector tangentAt(
        const ZrAttachmentTarget &target, const ZrAttachmentTarget &reference);
    virtual ZrVector normalAt(
        const ZrAttachmentTarget &target, const ZrAttachmentTarget &reference);
    /// The long line along the outline at the target.
    virtual GADLine tangentLineAt(const ZrAttachmentTarget &target);
    /// 40 units along the outline and 4 to one side; the missing point
    /// outside the parameter range.
    virtual ZrVector sidePointAhead(const ZrAttachmentTarget &target, bool forward, bool left);
    virtual ZrVector sidePointBehind(const ZrAttachmentTarget &target, bool backward, bool left);
    virtual ZrPen defaultPen();
    virtual QBrush defaultBrush();
    virtual void afterPaste();
    /// The text editor's new text; figures without text ignore it.
    virtual void setText(
        const QString &html, const QString &plainText, ZrEquationMode mode, bool flag);
    /// The version-5 figure record. Always true.
    virtual bool save(QDataStream &stream);
    /// Read a figure record of their generation into this figure; false
    /// for another generation or a damaged record (the stream is then
    /// marked damaged).
    virtual bool readV5(QDataStream &stream);
    virtual bool readV4(QDataStream &stream);
    virtual bool readV3(QDataStream &stream);

    // ---- The kernel's side (GADSnapFigure)

    int currentRenderMode() const override { return renderMode; }
    /// `paint(painter, false, nullptr)` translated by (dx, dy).
    void paint(QPainter *painter, int dx, int dy) override;
    GADBase *mainShape() const override { return shape; }
    int figureId() const override { return id; }

    // ---- Non-virtual members

    /// The render-mode switch of `paint`.
    void paintByRenderMode(QPainter *painter, ZrPen pen, QBrush brush, void *context);
    /// Ends a rotation drag by rotating for good.
    void applyRotation();
    void refreshAfterRotation();
    /// Refills `characteristicPoints` at level 1.
    void refreshCharacteristicPoints();
    /// Empties one of the candidate vectors below; the first use gives it
    /// room for 10 candidates, which later refills keep.
    static void emptyCandidates(std::vector<GADAttractedPoint> &candidates);
    /// Re-places the opposite point of index after index was placed by an
    /// attachment of kindApplied; only on a figure whose main shape is a
    /// line.
    void resolveOppositeEnd(int index, int kindApplied);
    /// The extended intersection of two shapes nearest pos; the projection
    /// of pos on shape when they do not meet.
    static ZrVector nearestIntersection(GADBase *shape, GADBase *other, ZrVector pos);

    /// Dependents records: slot 1, 2 or 3 names this figure's id in record.
    void addDependent(ZrAttachment &record, int slot);
    /// Every point's attachment becomes a dependent of each figure the
    /// registry holds under one of its three figure ids (slots 1 to 3).
    void registerAttachments(GADFactory *registry);
    void removeDependent(int dependentFigureId, int dependentPoint);
    /// Before points are renumbered or exchanged: each figure an attached
    /// point names forgets that point (the solver finds a point only by the
    /// index its target holds).
    void unlinkAttachments();
    /// After the change: every attached point is registered again under its
    /// new index with the figures it names.
    void relinkAttachments();
    /// Frees every dependent point (angle marks excepted) and empties the list.
    void detachDependents();
    /// Whether figure id depends on this one, directly or through
    /// dependents other than skipId (10 levels).
    bool hasDependent(int dependentId, int skipId, bool start);
    /// id -1 or one of the table's old ids.
    static bool isInRemapTable(const ZrIdRemapTable *table, int figureId);
    static ZrFigure *findByCopySource(const ZrFigureVector &vector, const ZrFigure *key);
    static int indexOfId(const QVector<int> &ids, int figureId);

    /// `pen` rebuilt from the style record (width from its width text);
    /// 0.5pt "snow" in render mode 3.
    ZrPen &drawingPen();
    /// Unit text of "$u", with U+00B2 for "$su" and U+00B3 for "$cu", in
    /// the unit of the setting "Measurement"/"Length" (default 2); empty
    /// for any other text.
    static QString unitSuffix(const QString &variable);

    // ---- Fields

    /// The figure's own snap candidates (end points, midpoints, centres).
    std::vector<GADAttractedPoint> characteristicPoints;
    /// Candidates that depend on a position (perpendicular feet, tangents).
    std::vector<GADAttractedPoint> relatedPoints;
    /// Candidates that depend on another figure.
    std::vector<GADAttractedPoint> constructionPoints;
    ZrIntersectionList intersections;
    /// 0 normal, 1 under construction, 2 attracted, 3 flood-fill image.
    int renderMode = 0;
    bool rotating = false;
    /// Degrees.
    double rotationAngle = 0.0;
    ZrVector rotationCentre;
    /// 0: 1 degree steps, 1: 15 degree steps.
    quint8 rotationStep = 0;
    /// The page's flood-fill image while the page paints into it; not
    /// owned, null otherwise.
    QImage *fillImage = nullptr;
    /// The pen of the last paint.
    ZrPen pen;
    bool transformFlag = false;
    /// Comma-separated "$" variables the figure's labels offer.
    QString labelVariables;
    /// The registry that holds the figure; resolves figure ids.
    GADFactory *factory = nullptr;
    /// Index in the registry; -1 until registered. A figure just read
    /// holds its stored id until it is registered again.
    int id = -1;
    /// Trailing points drawn as auxiliary handles.
    int auxPointCount = 0;
    /// The point the next click places while the figure is created.
    int creationStep = 0;
    int pointCount = 0;
    /// Number of groups that contain the figure.
    quint8 groupDepth = 0;
    /// A `ZrDrawTool` number.
    int typeCode = 0;
    /// The figure holds children that ungrouping releases.
    bool isGroup = false;
    /// The figure a page copy was made from (`ZrFigureVector::copyFrom`);
    /// not owned, null once that figure is gone.
    QPointer<const ZrFigure> copySource;
    /// Contributes no shape to the page's intersection list.
    bool noSnapShape = false;
    QString kindName = QStringLiteral("Figure");
    QString familyName = QStringLiteral("Generic");
    /// Anchor kind of an annotation made from the figure; 8 has no pointer line.
    int annotationAnchor = 0;
    /// Points may be attached to other figures when placed or dragged.
    bool attachable = true;
    /// Snapping level while the figure is placed; 3 keeps the page's.
    int snapLevelLimit = 3;
    bool showControlPoints = true;
    /// The constants of the page (or clipboard) that holds the figure; not
    /// owned, null once they are gone.
    QPointer<ZrConstantSet> constantSet;
    ZrControlPointArray points;
    /// The family's style record; null only in a bare figure.
    std::unique_ptr<ZrEditData> style;
    /// The main shape, held by value by the figure class; never deleted
    /// through this pointer.
    GADBase *shape = nullptr;
    /// One record per control point of another figure attached to this one.
    QVector<ZrAttachment> dependents;
    /// The control points changed since the shape was last rebuilt.
    bool needsUpdate = false;
    /// Set while the figure lies in its page's removed list (deleted, or its
    /// creation undone): the registry keeps it for undo, and figures that
    /// refer to it by id treat it as gone.
    bool removedFromPage = false;

private:
    /// The version-4 and version-3 figure records.
    bool readLegacyRecord(QDataStream &stream, int formatVersion);

signals:
    /// Text-bearing figures announce a changed text.
    void needUpdate();
    void addAnnotation(ZrAnnotation annotation);

public slots:
    /// Sets `needsUpdate`.
    void setNeedUpdate();
    /// Hands the editor's text on to `setText` unchanged.
    void updateData(QString html, QString plainText, ZrEquationMode mode, bool flag);
};
