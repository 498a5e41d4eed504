// The figure base: state, copying, style operations and the measurement
// variables. Streams are in ZrFigureStream.cpp.

#include "ZrFigure.h"

#include "ZrLength.h"
#include "ZrNumeric.h"
#include "ZrPlainShape.h"
#include "ZrUndoFigEdit.h"

#include <algorithm>

namespace {
// Room each candidate vector gets on its first use, not a limit: a vector may still grow past it.
constexpr size_t candidateCapacity = 10;
constexpr int floodFillRenderMode = 3;
constexpr double onFigureTolerance = 1e-8;
// The unit variables every figure offers after its own.
constexpr const char *unitVariables[] = {"$u", "$su", "$cu"};
} // namespace

// The candidate vectors take their room when first filled
// (`emptyCandidates`): a figure that is never snapped to holds none.
ZrFigure::ZrFigure() = default;

void ZrFigure::emptyCandidates(std::vector<GADAttractedPoint> &candidates)
{
    // clear() leaves the capacity alone, so the reserve below runs only while the vector has room
    // for fewer than ten. One that has grown larger keeps its buffer.
    candidates.clear();
    if (candidates.capacity() < candidateCapacity)
        candidates.reserve(candidateCapacity);
}

ZrFigure::~ZrFigure() = default;

ZrFigure &ZrFigure::operator=(const ZrFigure &other)
{
    // copyFrom is virtual, so assigning through a base reference still runs the copy of the
    // object's own class.
    if (this != &other)
        copyFrom(&other);
    return *this;
}

void ZrFigure::setCompassLink(int)
{ }

void ZrFigure::applyAttachmentTarget(const ZrAttachmentTarget &)
{ }

void ZrFigure::updateTransform(bool flag)
{
    transformFlag = flag;
}

void ZrFigure::drawFill(QPainter *, const ZrPen &, const QBrush &)
{ }

void ZrFigure::draw(QPainter *, const ZrPen &, const QBrush &, void *)
{ }

void ZrFigure::setRenderImage(QImage *image)
{
    fillImage = image;
}

bool ZrFigure::isClickRegion() const
{
    return typeCode == 53;
}

void ZrFigure::setStyle(const ZrFigureStyle &value)
{
    // Each value goes through its virtual setter, so a class that overrides one also sees changes
    // made here. Without a style record these base setters drop the value.
    setLineStyle(Qt::PenStyle(value.penStyle));
    setLineColor(value.penColor);
    setFillStyle(Qt::BrushStyle(value.brushStyle));
    setFillColor(value.brushColor);
    setLineThickness(value.widthText);
}

ZrFigureStyle ZrFigure::getStyle() const
{
    ZrFigureStyle value;
    // A bare figure answers with a default-constructed style.
    if (!style)
        return value;
    value.penColor = style->pen.pen.color();
    value.brushColor = style->brush.color();
    value.penStyle = int(style->pen.pen.style());
    value.brushStyle = int(style->brush.style());
    value.widthText = style->widthText;
    return value;
}

// Copies state into the existing figure: id, factory, dependents and the shape pointer are left as
// they are, so the target keeps its place in the registry. The shape is not rebuilt here. Style
// contents go into the record the target already owns; if either side has none, that step does
// nothing.
void ZrFigure::copyFrom(const ZrFigure *source)
{
    if (!source || source == this)
        return;
    pointCount = source->pointCount;
    auxPointCount = source->auxPointCount;
    creationStep = source->creationStep;
    typeCode = source->typeCode;
    groupDepth = source->groupDepth;
    isGroup = source->isGroup;
    points = source->points;
    assignStyleRecord(style.get(), source->style.get());
}

std::unique_ptr<ZrUndoRec> ZrFigure::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigure>>(this);
}

// Calls assign directly instead of going through assignStyleRecord, so a family's override of that
// method takes no part here, unlike in copyFrom.
void ZrFigure::copyStyleFrom(const ZrFigure *other)
{
    if (other && style && other->style)
        style->assign(*other->style);
}

ZrVector ZrFigure::pointForTarget(const ZrAttachmentTarget &target)
{
    return shape ? shape->pointAt(target) : ZrVector(0.0, 0.0);
}

void ZrFigure::settleLayout()
{ }

// The hit pointer is set even when there is no shape or pos is far away, so a caller must judge by
// the returned distance, not by hit. A null hit is accepted.
double ZrFigure::hitTestShape(ZrVector pos, ZrFigure **hit)
{
    if (hit)
        *hit = this;
    return shape ? shape->boundedDistance(pos) : zrMissingValue;
}

void ZrFigure::shrinkFont()
{ }

void ZrFigure::samplePoint(QPoint *, double, double, bool, int, int *, int)
{ }

bool ZrFigure::handlesGraphTool(int) const
{
    return false;
}

bool ZrFigure::isGraphLike() const
{
    return false;
}

bool ZrFigure::isGraph() const
{
    return false;
}

bool ZrFigure::hasOwnGrid() const
{
    return false;
}

bool ZrFigure::isRotatable() const
{
    return true;
}

bool ZrFigure::dragEditsRecord(int) const
{
    return false;
}

bool ZrFigure::graphPress(QMouseEvent *, ZrUndoList *, int, ZrAnnotation *, bool *, double)
{
    return false;
}

bool ZrFigure::graphDrag(QMouseEvent *, ZrUndoList *, int, ZrAnnotation *, bool *, double)
{
    return false;
}

bool ZrFigure::graphRelease(QMouseEvent *, ZrUndoList *, int, ZrAnnotation *, bool *, double)
{
    return false;
}

bool ZrFigure::graphHover(QMouseEvent *, ZrUndoList *, int, ZrAnnotation *, double)
{
    return false;
}

bool ZrFigure::graphDoubleClick(QMouseEvent *, ZrUndoList *, int, ZrAnnotation *, double)
{
    return false;
}

bool ZrFigure::graphKeyEvent(QKeyEvent *, ZrUndoList *, ZrAnnotation *)
{
    return false;
}

QString ZrFigure::variableValue(const QString &name)
{
    return unitSuffix(name);
}

int ZrFigure::figureCategory() const
{
    return 0;
}

void ZrFigure::evaluateVariables(ZrAnnotation *annotation)
{
    if (!annotation)
        return;
    QVector<ZrAnnotationParameter> &parameters = annotation->parameters;
    for (int i = 0; i < parameters.size(); ++i) {
        // A copy, not a reference: the list is written to below while the name is still being
        // compared.
        const QString name = parameters.at(i).name;
        // The annotation escapes the value and sets the first parameter of
        // the name; the later ones of that name take the same text.
        annotation->setParameter(name, variableValue(name));
        // The search cannot fail, because entry i itself has the name. With names a, b, a the pass
        // for i = 0 sets entry 0 and copies its value to entry 2; the pass for i = 2 finds entry 0
        // again and repeats this.
        const int first = int(std::find_if(parameters.cbegin(), parameters.cend(),
                                  [&](const ZrAnnotationParameter &p) { return p.name == name; })
            - parameters.cbegin());
        for (int j = first + 1; j < parameters.size(); ++j) {
            if (parameters.at(j).name == name)
                parameters[j].value = parameters.at(first).value;
        }
    }
}

void ZrFigure::expandVariableList(ZrAnnotation *annotation)
{
    if (!annotation)
        return;
    // Splitting an empty labelVariables still yields one empty name, so one parameter without a
    // name is added in that case.
    for (const QString &name : labelVariables.split(QLatin1Char(',')))
        annotation->addParameter(name, QString());
    for (const char *unit : unitVariables)
        annotation->addParameter(QLatin1String(unit), QString());
    // Comes last because it walks the whole list, including parameters the annotation held before
    // this call. A name that variableValue does not know ends up with empty text.
    evaluateVariables(annotation);
}

bool ZrFigure::setGraphContext(ZrConstantSet *)
{
    return false;
}

unsigned ZrFigure::constantsInUse()
{
    return 0;
}

bool ZrFigure::isCircle() const
{
    return false;
}

void ZrFigure::setRenderMode(int mode)
{
    renderMode = mode;
}

bool ZrFigure::contains(const ZrFigure *figure) const
{
    return figure == this;
}

ZrFigure *ZrFigure::findById(int figureId)
{
    return figureId == id ? this : nullptr;
}

bool ZrFigure::isValid() const
{
    return true;
}

void ZrFigure::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    if (to && from)
        to->assign(*from);
}

std::unique_ptr<ZrEditData> ZrFigure::newEditData()
{
    auto record = std::make_unique<ZrEditData>();
    if (style)
        record->assign(*style);
    return record;
}

bool ZrFigure::initialize()
{
    return true;
}

void ZrFigure::legacyFixup()
{ }

bool ZrFigure::postAddDialog(QPoint)
{
    return true;
}

void ZrFigure::deselected()
{ }

std::unique_ptr<GADBase> ZrFigure::newGadShape()
{
    if (!shape)
        return nullptr;
    // Only the kind is handed over, so the new shape receives no geometry from this figure.
    return std::make_unique<ZrPlainShape>(shape->kind);
}

void ZrFigure::setScale(double scale)
{
    points.scale = scale;
    points.changed = true;
    points.updatePositions();
    // Must be set before recompute, since overrides rebuild the shape only when it is set. The
    // positions are refreshed first so that the rebuild sees the new scale.
    needsUpdate = true;
    recompute();
}

QRect ZrFigure::partRect(int)
{
    return QRect(0, 0, 0, 0);
}

bool ZrFigure::distanceTest(ZrVector, double)
{
    return false;
}

bool ZrFigure::isOnFigure(ZrVector pos)
{
    return distanceTest(pos, onFigureTolerance);
}

void ZrFigure::dragControlPoint(int, const GADAttractedPoint &, ZrVector, bool, bool)
{ }

QString ZrFigure::emptyText()
{
    return QString();
}

bool ZrFigure::nextCreationStep()
{
    return true;
}

void ZrFigure::recompute()
{ }

// Changes the style record only; the pen used for painting picks the colour up at the next
// drawingPen call.
void ZrFigure::setLineColor(const QColor &colour)
{
    if (style)
        style->pen.pen.setColor(colour);
}

void ZrFigure::setLineStyle(Qt::PenStyle penStyle)
{
    if (style)
        style->pen.pen.setStyle(penStyle);
}

// The width is kept as text and the record's pen is not touched; drawingPen applies the text to
// its copy.
void ZrFigure::setLineThickness(const QString &widthText)
{
    if (style)
        style->widthText = widthText;
}

void ZrFigure::setFillColor(const QColor &colour)
{
    if (style)
        style->brush.setColor(colour);
}

void ZrFigure::setFillTransparency(int alpha)
{
    if (!style)
        return;
    // Works on a copy of the colour so that only alpha changes. Despite the method's name, 0 is
    // fully transparent and 255 opaque.
    QColor colour = style->brush.color();
    colour.setAlpha(alpha);
    style->brush.setColor(colour);
}

void ZrFigure::setFillStyle(Qt::BrushStyle brushStyle)
{
    if (style)
        style->brush.setStyle(brushStyle);
}

void ZrFigure::setConstantSet(ZrConstantSet *constants)
{
    constantSet = constants;
}

void ZrFigure::refresh()
{ }

void ZrFigure::setGraphOption(int)
{ }

ZrVector ZrFigure::pagePoint(int index)
{
    return points.mappedPoint(index);
}

int ZrFigure::oppositeControlPoint(int index)
{
    return index == 0 ? 1 : 0;
}

bool ZrFigure::canTransform()
{
    return !style || !style->locked;
}

int ZrFigure::shapeCount()
{
    return 1;
}

int ZrFigure::snapShapeCount()
{
    // Follows any override of shapeCount, so a class needs its own version only when the two
    // counts differ.
    return shapeCount();
}

void ZrFigure::fitToRect(const QRect &)
{
    points.updatePositions();
}

QString ZrFigure::statusTemplate()
{
    return QString();
}

QString ZrFigure::labelTemplate()
{
    return QString();
}

QString ZrFigure::substituteTemplate()
{
    QString text = statusTemplate();
    const QStringList names = labelVariables.split(QLatin1Char(','));
    for (const QString &name : names) {
        // Replacing an empty string would insert the value between all characters. Names are
        // replaced in list order as plain text, so a name that begins another must come after it:
        // with "$a" before "$ab", the text "$ab" becomes the value of "$a" followed by "b".
        if (!name.isEmpty())
            text.replace(name, variableValue(name));
    }
    for (const char *unit : unitVariables) {
        const QString name = QLatin1String(unit);
        text.replace(name, unitSuffix(name));
    }
    return text;
}

ZrPen ZrFigure::defaultPen()
{
    return ZrPen();
}

QBrush ZrFigure::defaultBrush()
{
    return QBrush();
}

void ZrFigure::afterPaste()
{ }

void ZrFigure::setText(const QString &, const QString &, ZrEquationMode, bool)
{ }

// Returns the member itself, so the next call overwrites what an earlier caller still refers to.
// The flood-fill settings come after the copy from the style and so win over it, while the style
// record stays unchanged.
ZrPen &ZrFigure::drawingPen()
{
    if (style) {
        pen = style->pen;
        pen.setWidthText(style->widthText);
    }
    if (renderMode == floodFillRenderMode) {
        pen.setWidthPt(0.5);
        pen.pen.setColor(QColor(QStringLiteral("snow")));
    }
    return pen;
}

QString ZrFigure::unitSuffix(const QString &variable)
{
    const bool square = variable == QLatin1String("$su");
    const bool cube = variable == QLatin1String("$cu");
    if (variable != QLatin1String("$u") && !square && !cube)
        return QString();
    // Only the unit matters here; no length value is set. If the suffix is "cm", "$u" gives "cm"
    // and "$su" gives "cm²".
    ZrLength length;
    length.unit = ZrLength::measurementUnit();
    QString text = length.unitSuffix();
    if (square)
        text += QChar(0x00B2);
    else if (cube)
        text += QChar(0x00B3);
    return text;
}

void ZrFigure::setNeedUpdate()
{
    needsUpdate = true;
}

void ZrFigure::updateData(QString html, QString plainText, ZrEquationMode mode, bool flag)
{
    setText(html, plainText, mode, flag);
}
