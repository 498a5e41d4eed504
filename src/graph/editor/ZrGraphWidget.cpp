/*
 * Keeps one graph's model and routes its input: functions, plane, options, constants and overlays
 * are set up, copied, queried and changed here. Pending work is marked by four change flags;
 * prepareFunctions compiles while one is set and leaves the flags as they are. Functions point at
 * this widget's plane and constant set, so both pointers are set again when functions are copied
 * or compiled. Boundary functions share the vector with the user's; usesConstant and
 * userFunctionCount skip them by isBoundary. Press, move, release and key events go to the
 * interface object, whose answer decides whether the widget repaints.
 */
#include "ZrGraphWidget.h"

#include "ZrAnnotationList.h"
#include "ZrConstant.h"
#include "ZrConstantSet.h"
#include "ZrEnvironment.h"
#include "ZrExec.h"
#include "ZrG5UiInterface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

#include <algorithm>

namespace {
bool isInequalityRelation(int relation)
{
    return relation == OpGreater || relation == OpGreaterEqual || relation == OpLess
        || relation == OpLessEqual;
}

/// An invalid function and an equation count as satisfied.
bool holds(ZrFunction5 &function, ZrVector point, bool asWritten)
{
    // An equation has no side to test, so it must not reject a point; the same goes for a function
    // that is not valid.
    if (!function.valid || function.relation == OpEquals)
        return true;
    return function.satisfiesInequality(point, asWritten);
}
} // namespace

ZrGraphWidget::ZrGraphWidget(ZrConstantSet *constantSet, bool createUndoList, bool ownAnnotations,
    double zoom, QWidget *parent)
    : ZrGraphicBase(parent), constantSet(constantSet), ownsAnnotations(ownAnnotations)
{
    // The parameter hides the member of the same name, hence this-> here and below.
    if (!this->constantSet) {
        ownedConstantSet = std::make_unique<ZrConstantSet>();
        this->constantSet = ownedConstantSet.get();
        ownsConstantSet = true;
    }
    setObjectName(QStringLiteral("ZrGraph5Widget"));
    resize(861, 879);
    setWindowTitle(tr("ZrGraph5Widget"));
    // Qualified because the bool parameter hides the method's name.
    if (createUndoList)
        ZrGraphicBase::createUndoList();
    if (ownAnnotations) {
        ownedAnnotations = std::make_unique<ZrAnnotationList>();
        annotations = ownedAnnotations.get();
    }
    // The interface gets the addresses of currentTool and selectedAnnotation, so it sees later
    // changes to them. The annotation list is passed as the pointer it is now, so the block above
    // has to run first; without a list of its own the widget passes null.
    ui = std::make_unique<ZrG5UiInterface>(&currentTool, &selectedAnnotation, annotations);
    connect(ui.get(), &ZrG5UiInterface::movingFocus, this, &ZrGraphicBase::movingFocus);
    ui->zoom = zoom;
    setContextMenuPolicy(Qt::PreventContextMenu);
    plane.setOptions(options.plane);
    setMouseTracking(true);
    QPalette palette = this->palette();
    palette.setBrush(QPalette::Window, QBrush(Qt::white, Qt::SolidPattern));
    setPalette(palette);
    setAutoFillBackground(true);
    annotationOptions.loadSettings(QStringLiteral("Annotation"));
    annotationOptions.equationOptions.useStandardFont = false;
    // The member already holds the set; this call adds the connection to its animation ticks.
    setConstantSet(this->constantSet);
    // SetAllChange is overloaded, so the cast picks the version without arguments.
    connect(this, &ZrGraphicBase::stateChanged, this,
        static_cast<void (ZrGraphWidget::*)()>(&ZrGraphWidget::SetAllChange));
}

// Defaulted here and not in the header, because the unique_ptr members need the complete types of
// the interface and the annotation list to delete them.
ZrGraphWidget::~ZrGraphWidget() = default;

void ZrGraphWidget::copyFrom(const ZrGraphWidget &other)
{
    if (&other == this)
        return;
    selectedTangentLine = other.selectedTangentLine;
    selectedIntegral = other.selectedIntegral;
    selectedMarkedPoint = other.selectedMarkedPoint;
    selectedTable = other.selectedTable;
    regionDotRadius = other.regionDotRadius;
    functions = other.functions;
    // The copied functions still point at the other graph's plane and constants; without this they
    // would depend on a widget that may be gone.
    for (ZrFunction5 &function : functions) {
        function.plane = &plane;
        function.options.constants = constantSet;
    }
    plotMarks = other.plotMarks;
    joinMarks = other.joinMarks;
    options = other.options;
    regions = other.regions;
    plane.copyFrom(other.plane);
    layoutTables = other.layoutTables;
    nearbyPoints = other.nearbyPoints;
    axisFlagNeeded = other.axisFlagNeeded;
    m_pageRect = other.m_pageRect;
    m_aspect = other.m_aspect;
    m_zoom = other.m_zoom;
    m_scale = other.m_scale;
    regionOutlines = other.regionOutlines;
    firstDerivativesShown = other.firstDerivativesShown;
    functionsChanged = other.functionsChanged;
    overlaysChanged = other.overlaysChanged;
    layoutChanged = other.layoutChanged;
    optionsChanged = other.optionsChanged;
    intersections = other.intersections;
    tangentLines.copyFrom(other.tangentLines);
    integrals.assign(other.integrals);
    markedPoints.assign(other.markedPoints);
    tables.assign(other.tables);
    // Has to follow the copies of both the functions and the overlay lists, since it ties the
    // overlays to this graph's functions by index.
    rebindOverlayFunctions();
    // A graph without an annotation list on either side leaves this one's annotations as they
    // were.
    if (annotations && other.annotations)
        annotations->copyFrom(*other.annotations);
}

bool ZrGraphWidget::setConstantSet(ZrConstantSet *set)
{
    if (!set)
        return false;
    // connectedSet is kept apart from constantSet because the constructor fills constantSet before
    // any connection exists. It is a QPointer, so it reads null once its set is destroyed and
    // nothing is disconnected.
    if (connectedSet && connectedSet != set)
        disconnect(connectedSet, &ZrConstantSet::animateTick, this, &ZrGraphicBase::updateAll);
    constantSet = set;
    connectedSet = set;
    // The unique connection keeps a repeated call with the same set from repainting twice at each
    // tick.
    connect(
        set, &ZrConstantSet::animateTick, this, &ZrGraphicBase::updateAll, Qt::UniqueConnection);
    return true;
}

bool ZrGraphWidget::needsRecalculation() const
{
    // optionsChanged does not count here, although prepareFunctions does compile for it.
    return functionsChanged || overlaysChanged || layoutChanged;
}

void ZrGraphWidget::prepareFunctions()
{
    if (!functionsChanged && !overlaysChanged && !layoutChanged && !optionsChanged)
        return;
    for (ZrFunction5 &function : functions) {
        function.plane = &plane;
        function.options.constants = constantSet;
        function.compile();
    }
}

bool ZrGraphWidget::usesConstant(int constantOpcode)
{
    prepareFunctions();
    // Boundary functions are left out, so only what the user typed can make a constant count as
    // used.
    return std::any_of(functions.begin(), functions.end(), [constantOpcode](const ZrFunction5 &f) {
        return !f.isBoundary && f.usesConstant(constantOpcode);
    });
}

unsigned ZrGraphWidget::constantsInUse()
{
    unsigned used = 0;
    for (int i = 0; i < ZrConstantSet::constantCount; ++i) {
        // Letter and opcode advance together: i = 2 gives "c", OpConstA + 2 and bit value 4. The
        // string has five letters, so constantCount may not grow past it without another letter.
        const QString letter(QLatin1Char("abcdm"[i]));
        if (usesConstant(OpConstA + i) || tangentLines.usesConstant(letter)
            || integrals.usesConstant(letter) || markedPoints.usesConstant(letter))
            used |= 1u << i;
    }
    return used;
}

bool ZrGraphWidget::updateConstantsInUse(ZrConstantSet *set)
{
    const unsigned used = constantsInUse();
    // A mask of 5 (binary 101) shows constants 0 and 2 and hides the others. A null set skips the
    // loop, but the result still tells whether any constant is used.
    for (int i = 0; set && i < ZrConstantSet::constantCount; ++i)
        if (set->constant(i))
            set->constant(i)->setVisible((used >> i) & 1u);
    return used != 0;
}

void ZrGraphWidget::applyPreferences(const ZrOptionGraph4 &prefs)
{
    options.frAgree = prefs.frAgree;
    options.frDivisions = prefs.frDivisions;
    options.replacePlusMinusOnDisplay = prefs.replacePlusMinusOnDisplay;
    options.rightClickOnAxes = prefs.rightClickOnAxes;
    options.findExactValues = prefs.findExactValues;
    options.joinDomainJumps = prefs.joinDomainJumps;
    auto copySizes = [](ZrOptionFunction4 &to, const ZrOptionFunction4 &from) {
        to.endCircleSize = from.endCircleSize;
        to.vectorArrowSize = from.vectorArrowSize;
        to.outOfRangeArrowSize = from.outOfRangeArrowSize;
        to.pointDiscontinuitySize = from.pointDiscontinuitySize;
    };
    // Entries are paired by index, so the preferences must have at least as many functions as
    // these options.
    for (size_t i = 0; i < options.functions.size(); ++i)
        copySizes(options.functions[i], prefs.functions[i]);
    ZrOptionPlane5 &to = options.plane;
    const ZrOptionPlane5 &from = prefs.plane;
    to.keyZoomRatio = from.keyZoomRatio;
    to.fillBackground = from.fillBackground;
    to.backgroundColor = from.backgroundColor;
    to.showOriginRadius = from.showOriginRadius;
    for (auto [axis, source] : {std::pair {&to.xAxis, &from.xAxis}, {&to.yAxis, &from.yAxis}}) {
        axis->expandScaleForArrows = source->expandScaleForArrows;
        axis->largeGrid = source->largeGrid;
        axis->breakWidth = source->breakWidth;
        axis->breakHeight = source->breakHeight;
        axis->tickStyle = source->tickStyle;
        axis->axisPipSize = source->axisPipSize;
        axis->arrowSize = source->arrowSize;
        axis->blankUnderScale = source->blankUnderScale;
    }
    // The live functions have their own copies of the options. They all take the sizes of the
    // first function in the preferences, whatever their index.
    for (ZrFunction5 &function : functions)
        copySizes(function.options, prefs.functions.front());
}

int ZrGraphWidget::addTangentLine(ZrTangentLine *line)
{
    if (!line || line->functionIndex < 0 || size_t(line->functionIndex) >= functions.size())
        return -1;
    overlaysChanged = true;
    return tangentLines.append(line);
}

int ZrGraphWidget::hitTestTangentLines(QPoint position)
{
    ZrMouseRec pointer;
    pointer.pos = position;
    // The hit test gets the pointer both as a pixel and as a plane value, worked out from the
    // plane as it is now laid out.
    pointer.value = plane.pixelToValue(QPointF(position), false);
    selectedTangentLine = tangentLines.hitTestAll(&pointer, &plane);
    return selectedTangentLine;
}

bool ZrGraphWidget::deleteSelectedOverlays()
{
    return deleteSelectedOverlays(undoList());
}

bool ZrGraphWidget::deleteSelectedOverlays(ZrUndoList *records)
{
    bool deleted = tangentLines.deleteSelected(records);
    // The call stands before the || so that it runs even when an earlier list has already deleted
    // something; the other way round, short-circuiting would leave later selections in place.
    deleted = integrals.deleteSelected(records) || deleted;
    deleted = markedPoints.deleteSelected(records) || deleted;
    deleted = tables.deleteSelected(records) || deleted;
    selectedTangentLine = selectedIntegral = selectedTable = selectedMarkedPoint = -1;
    return deleted;
}

ZrPointOfInterest ZrGraphWidget::tangentLinePointOfInterest(ZrMouseRec *pointer, double x, double y)
{
    ZrPointOfInterest result;
    const int index = tangentLines.hitTestAll(pointer, &plane);
    if (index < 0)
        return result;
    const ZrTangentLine line(*tangentLines.line(index));
    result.type = PoiTangentLine;
    // The record stores 16-bit indices, so larger values are capped instead of wrapping: 40000
    // becomes 32767. Negative function indices become -1.
    result.functionIndex = qint16(std::clamp(line.functionIndex, -1, int(INT16_MAX)));
    result.index = qint16(std::min(index, int(INT16_MAX)));
    result.point = ZrVector(x, y);
    const ZrVector pixel = plane.valueToPixel(x, y);
    result.pixel = QPointF(pixel.x, pixel.y);
    return result;
}

int ZrGraphWidget::validFunctionCount() const
{
    return int(std::count_if(
        functions.begin(), functions.end(), [](const ZrFunction5 &f) { return f.valid; }));
}

double ZrGraphWidget::defaultStepOf(int i) const
{
    if (i < 0 || size_t(i) >= functions.size())
        return 0.0;
    return functions[size_t(i)].defaultStep();
}

int ZrGraphWidget::inequalityCount() const
{
    return int(std::count_if(functions.begin(), functions.end(),
        [](const ZrFunction5 &f) { return isInequalityRelation(f.relation); }));
}

bool ZrGraphWidget::onlyBasicRelations() const
{
    return std::all_of(functions.begin(), functions.end(), [](const ZrFunction5 &f) {
        const int kind = f.components.kind();
        return (kind == KindExplicitY || kind == KindExplicitX || kind == KindVectors)
            && !f.branchesExpanded;
    });
}

bool ZrGraphWidget::satisfiesAllInequalities(double x, double y)
{
    const ZrVector point(x, y);
    // Boundary functions are tested too while they are in the vector, so a point outside them
    // fails.
    for (ZrFunction5 &function : functions) {
        if (!holds(function, point, true))
            return false;
    }
    return true;
}

bool ZrGraphWidget::satisfiesBoundedInequality(double x, double y, int i, int j, int k, bool sense)
{
    const int n = int(functions.size());
    if (i < 0 || i >= n || j < 0 || j >= n || k < 0 || k >= n)
        return false;
    auto boundary = [this](int index) { return functions[size_t(index)].isBoundary; };
    // With user functions 0 and 1 and boundaries 2 to 5, i = 0, j = 0, k = 3 passes, and so does i
    // = 0, j = 2, k = 3. i = 0, j = 1, k = 3 is refused, because 1 is neither i nor a boundary.
    if (!(i == j && boundary(k)) && !(i == k && boundary(j)) && !(boundary(j) && boundary(k)))
        return false;
    const ZrVector point(x, y);
    if (!holds(functions[size_t(i)], point, sense))
        return false;
    // sense applies to the test of function i above; here the boundaries are tested as written,
    // function i included if it is one.
    for (ZrFunction5 &function : functions) {
        if (function.isBoundary && !holds(function, point, true))
            return false;
    }
    return true;
}

void ZrGraphWidget::removeBoundaryFunctions()
{
    // remove_if keeps the order of what remains, so user functions standing before the boundaries
    // keep their indices, which the overlays refer to.
    functions.erase(std::remove_if(functions.begin(), functions.end(),
                        [](const ZrFunction5 &f) { return f.isBoundary; }),
        functions.end());
}

int ZrGraphWidget::userFunctionCount() const
{
    return int(std::count_if(
        functions.begin(), functions.end(), [](const ZrFunction5 &f) { return !f.isBoundary; }));
}

ZrGraphWidget::FunctionOrder ZrGraphWidget::functionOrderAt(double x)
{
    const int n = int(functions.size());
    struct Entry
    {
        int index;
        double value;
        bool hasValue;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const double v = functions[size_t(i)].valueAt(x);
        // Two marker values and any infinite or NaN result mean no value at x. Such entries go to
        // the end under index n + 1, which is no valid function index, so check it before using it
        // on the vector.
        if (v == zrDivisorLimit || v == zrMissingValue || !std::isfinite(v)) {
            entries.push_back({n + 1, zrDivisorLimit, false});
            continue;
        }
        // Before the first placed entry with a greater value (entries without
        // a value count as greater than every value): ties keep their order.
        auto at = std::find_if(entries.begin(), entries.end(),
            [v](const Entry &e) { return !e.hasValue || e.value > v; });
        // Values 3, none, 1, 3 for functions 0 to 3 give the order 2, 0, 3, 5: function 3 goes
        // after the equal function 0 and before the entry without a value.
        entries.insert(at, {i, v, true});
    }
    FunctionOrder result;
    result.order.reserve(size_t(n));
    for (const Entry &e : entries)
        result.order.push_back(e.index);
    // Indexed by position in the order, not by function. In the example above, positions 1 and 2
    // are tied; the extra last element stays false.
    result.tied.assign(size_t(n) + 1, false);
    for (int p = 1; p < n; ++p) {
        const Entry &a = entries[size_t(p - 1)], &b = entries[size_t(p)];
        if (a.hasValue && b.hasValue && a.value == b.value)
            result.tied[size_t(p - 1)] = result.tied[size_t(p)] = true;
    }
    return result;
}

void ZrGraphWidget::setGraphOptions(const ZrOptionGraph4 *newOptions)
{
    if (newOptions)
        options = *newOptions;
    else
        options.setDefaults();
    // The plane is handed the options separately, so changing the options member alone would not
    // reach it.
    plane.setOptions(options.plane);
    firstDerivativesShown = false;
}

QString ZrGraphWidget::description() const
{
    if (functions.empty())
        return QStringLiteral("Empty");
    return functions.front().options.text;
}

void ZrGraphWidget::setZoom(double zoom)
{
    // The base class and the interface each keep a zoom, and both must change together.
    ZrGraphicBase::setZoom(zoom);
    ui->zoom = zoom;
}

void ZrGraphWidget::selectAll()
{
    ui->selectAll(this);
}

void ZrGraphWidget::suppressBlankAnnotations()
{
    ui->noBlankAnnotation = true;
}

void ZrGraphWidget::editFunctions(int page)
{
    if (undoList())
        ui->editFunctions(this, undoList(), page);
}

void ZrGraphWidget::SetAllChange(bool changed)
{
    // One value goes to all four flags, so false drops every pending change, not just one kind.
    functionsChanged = overlaysChanged = layoutChanged = optionsChanged = changed;
}

void ZrGraphWidget::SetAllChange()
{
    SetAllChange(true);
}

void ZrGraphWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setKeyboardModifiers(event->modifiers());
    // Unlike the other handlers, a press needs no undo list.
    if (ui->mousePress(event, this, &pointerAnnotation))
        updateAll();
}

void ZrGraphWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!undoList())
        return;
    setKeyboardModifiers(event->modifiers());
    bool changed = false;
    if (event->button() == Qt::RightButton)
        changed = ui->rightRelease(event, this, undoList(), &pointerAnnotation, &annotationOptions);
    else if (event->button() == Qt::LeftButton)
        changed = ui->leftRelease(event, this, undoList(), &pointerAnnotation);
    // Of the handlers here, only the release marks the graph as modified; moves and keys just ask
    // for a repaint.
    if (changed) {
        setModified(true);
        updateAll();
    }
}

void ZrGraphWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (undoList() && event->button() == Qt::LeftButton)
        emit changeToSelectMode();
}

void ZrGraphWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!undoList())
        return;
    setKeyboardModifiers(event->modifiers());
    if (ui->mouseMove(event, this, undoList(), &pointerAnnotation, &annotationOptions))
        updateAll();
}

void ZrGraphWidget::keyPressEvent(QKeyEvent *event)
{
    // Keys the interface does not handle go on to the parent.
    event->ignore();
    if (!undoList())
        return;
    setKeyboardModifiers(event->modifiers());
    if (ui->keyPress(this, undoList(), event, &pointerAnnotation))
        updateAll();
}
