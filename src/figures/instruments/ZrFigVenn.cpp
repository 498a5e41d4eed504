/*
 * Draws two-circle and three-circle Venn diagrams as groups of ordinary child figures, described
 * by constant tables in per-mille coordinates. The constructors only set the type code and a
 * default record; initialize() later has the factory make one child for each table entry, then
 * places and styles it. When painting, draw() pairs each child with the table entry of the same
 * index, so the order of children and table must agree. The record's flags decide which regions
 * are filled, and its texts decide which arcs, boxes and labels appear. The two concrete classes
 * share all of this and supply their own record type, table, dialog call and status text.
 */
#include "ZrFigVenn.h"

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrEFonts.h"
#include "ZrEditDataCircle.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrUndoFigEdit.h"
#include "ZrVennOutlines.h"

#include <QCoreApplication>
#include <QPainter>

#include <iterator>
#include <vector>

namespace {
using Role = ZrVennLayout::Role;
using Child = ZrVennLayout::Child;
using Label = ZrVennLayout::Label;
// Corner points come first in a child's point list; an arc has its start, stop and middle after
// them, at indices 4 to 6, which makes 7 points.
constexpr int cornerCount = 4;
constexpr int arcPointCount = 7;
constexpr int left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int right = Qt::AlignRight | Qt::AlignVCenter;
constexpr int centre = Qt::AlignHCenter | Qt::AlignVCenter;

// Not owned: it is stored and handed out but not deleted here. While it is null, showProperties()
// falls back to the plain figure's version.
ZrVennDialogOpener *gVennDialogOpener = nullptr;

// The outline function fills a buffer given by the caller and returns the number of points
// written; the flag is the index draw() passes to flagAt().
Child region(int (*outline)(QPoint *), int flag)
{
    Child child;
    child.role = Role::Region;
    child.outline = outline;
    child.flag = flag;
    return child;
}

// The corners run round the box and are copied to points 0 to 3 in the order given. A text of -1
// is for circles and the universe, for which draw() looks up no text.
Child framed(Role role, QPoint a, QPoint b, QPoint c, QPoint d, int text = -1)
{
    Child child;
    child.role = role;
    child.corners = {a, b, c, d};
    child.text = text;
    return child;
}

Child arc(
    int text, QPoint a, QPoint b, QPoint c, QPoint d, QPoint start, QPoint stop, QPoint middle)
{
    Child child = framed(Role::Arc, a, b, c, d, text);
    child.arc = {start, stop, middle};
    return child;
}

// Universe and Box both become rectangles; they differ in draw(), where a Box needs a non-empty
// text to be shown.
int typeOf(Role role)
{
    switch (role) {
    case Role::Region:
        return FigureRegion;
    case Role::Circle:
        return ToolEllipseBoundingRect;
    case Role::Arc:
        return ToolArcElliptical;
    case Role::Universe:
    case Role::Box:
    default:
        return ToolRectangle;
    }
}

/// Sets the per-mille points of a child made by the factory; false when it
/// has fewer points than its role needs.
bool placeChild(ZrFigure *figure, const Child &child)
{
    // A region is built as a user would click it, each outline point being placed and then
    // confirmed by a creation step. The outline must fit the buffer's capacity. One that gives no
    // points still returns true, so the child keeps its position beside its table entry.
    if (child.role == Role::Region) {
        QPoint outline[ZrVennOutlines::vennOutlineCapacity];
        const int count = child.outline ? child.outline(outline) : 0;
        for (int i = 0; i < count; ++i) {
            GADAttractedPoint candidate {outline[i]};
            figure->placeControlPoint(&candidate);
            figure->nextCreationStep();
        }
        return true;
    }
    // The count is checked before any point is edited, because the pointers from editPoint() are
    // used unchecked below. An arc with only the 4 corners, for example, is refused since it needs
    // 7.
    const int needed = child.role == Role::Arc ? arcPointCount : cornerCount;
    if (figure->points.count() < needed)
        return false;
    for (int i = 0; i < cornerCount; ++i)
        figure->points.editPoint(i)->position = ZrVector(child.corners[size_t(i)]);
    if (child.role == Role::Arc) {
        for (int i = 0; i < 3; ++i)
            figure->points.editPoint(cornerCount + i)->position = ZrVector(child.arc[size_t(i)]);
        // The positions were written straight into the points, not through placeControlPoint(), so
        // the arc has to be marked as changed.
        figure->needsUpdate = true;
    }
    return true;
}

void styleChild(ZrFigure *figure, Role role)
{
    ZrEditData *record = figure->style.get();
    if (!record)
        return;
    // Outline shapes get no brush, as a fill would hide the regions painted before them. The
    // centre style exists only in a circle's record, hence the cast.
    if (role != Role::Region) {
        record->brush.setStyle(Qt::NoBrush);
        if (role == Role::Circle) {
            if (auto *circle = dynamic_cast<ZrEditDataCircle *>(record))
                circle->centreStyle = 0;
        }
        return;
    }
    // A region must have a visible fill: no brush becomes a solid one and exact black becomes
    // gray, while any other colour or pattern from the factory is kept.
    if (record->brush.style() == Qt::NoBrush)
        record->brush.setStyle(Qt::SolidPattern);
    if (record->brush.color() == QColor(Qt::black))
        record->brush.setColor(Qt::gray);
    // The region's border is left to the circles and the universe rectangle, which are drawn over
    // it.
    record->pen.pen.setStyle(Qt::NoPen);
}

// Table order is paint order, so the regions come first and the outlines land on top of their
// fills. The circles span x 100 to 600 and 400 to 900, which leaves the overlap between 400 and
// 600. The outside consists of two regions sharing one flag, so they are shown or hidden together.
const Child venn2Children[] = {
    region(ZrVennOutlines::venn2OutlineA, ZrEditDataVenn2::FlagAOnly),
    region(ZrVennOutlines::venn2OutlineAB, ZrEditDataVenn2::FlagAB),
    region(ZrVennOutlines::venn2OutlineB, ZrEditDataVenn2::FlagBOnly),
    region(ZrVennOutlines::venn2OutlineOutsideBottom, ZrEditDataVenn2::FlagOutside),
    region(ZrVennOutlines::venn2OutlineOutsideTop, ZrEditDataVenn2::FlagOutside),
    framed(Role::Circle, {100, 250}, {600, 250}, {600, 750}, {100, 750}),
    framed(Role::Circle, {400, 250}, {900, 250}, {900, 750}, {400, 750}),
    framed(Role::Universe, {0, 150}, {1000, 150}, {1000, 850}, {0, 850}),
    arc(ZrEditDataVenn2::TextA, {-50, 375}, {200, 375}, {200, 625}, {-50, 625}, {145, 650},
        {127, 386}, {150, 600}),
    arc(ZrEditDataVenn2::TextB, {1050, 375}, {800, 375}, {800, 625}, {1050, 625}, {873, 386},
        {855, 650}, {850, 645}),
    framed(
        Role::Box, {850, 150}, {1000, 150}, {1000, 260}, {850, 260}, ZrEditDataVenn2::TextUniverse),
};

// Positions follow the circles above: the text for A is left-aligned at 105, just inside the
// circle's left edge at 100, B mirrors it at 895, and AB sits at 500, the middle of the 400 to 600
// overlap.
const Label venn2Labels[] = {
    {ZrEditDataVenn2::TextA, 105, 500, left},
    {ZrEditDataVenn2::TextB, 895, 500, right},
    {ZrEditDataVenn2::TextAB, 500, 500, centre},
    {ZrEditDataVenn2::TextAnotB, 300, 500, centre},
    {ZrEditDataVenn2::TextBnotA, 700, 500, centre},
    {ZrEditDataVenn2::TextOutside, 980, 800, right},
    {ZrEditDataVenn2::TextUniverse, 980, 210, right},
};

// The boxes give circles of radius 250 centred on (350, 370), (650, 370) and (500, 630). Moving
// one means changing its outlines, arcs and labels as well, since nothing here derives them from
// the circles. Regions again precede the outlines, and the outside is again two regions with one
// flag.
const Child venn3Children[] = {
    region(ZrVennOutlines::venn3OutlineA, ZrEditDataVenn3::FlagAOnly),
    region(ZrVennOutlines::venn3OutlineB, ZrEditDataVenn3::FlagBOnly),
    region(ZrVennOutlines::venn3OutlineC, ZrEditDataVenn3::FlagCOnly),
    region(ZrVennOutlines::venn3OutlineAB, ZrEditDataVenn3::FlagABnotC),
    region(ZrVennOutlines::venn3OutlineBC, ZrEditDataVenn3::FlagBCnotA),
    region(ZrVennOutlines::venn3OutlineAC, ZrEditDataVenn3::FlagACnotB),
    region(ZrVennOutlines::venn3OutlineABC, ZrEditDataVenn3::FlagABC),
    region(ZrVennOutlines::venn3OutlineOutsideTop, ZrEditDataVenn3::FlagOutside),
    region(ZrVennOutlines::venn3OutlineOutsideBottom, ZrEditDataVenn3::FlagOutside),
    framed(Role::Circle, {100, 120}, {600, 120}, {600, 620}, {100, 620}),
    framed(Role::Circle, {400, 120}, {900, 120}, {900, 620}, {400, 620}),
    framed(Role::Circle, {250, 380}, {750, 380}, {750, 880}, {250, 880}),
    framed(Role::Universe, {0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}),
    arc(ZrEditDataVenn3::TextA, {30, 76}, {280, 76}, {280, 326}, {30, 326}, {106, 316}, {260, 137},
        {110, 326}),
    arc(ZrEditDataVenn3::TextB, {720, 76}, {970, 76}, {970, 326}, {720, 326}, {740, 137},
        {894, 316}, {750, 150}),
    arc(ZrEditDataVenn3::TextC, {375, 780}, {625, 780}, {625, 1030}, {375, 1030}, {612, 851},
        {386, 853}, {396, 853}),
    arc(ZrEditDataVenn3::TextAB, {380, 30}, {620, 30}, {620, 270}, {380, 270}, {430, 250},
        {570, 250}, {440, 250}),
    arc(ZrEditDataVenn3::TextAC, {117, 486}, {357, 486}, {357, 726}, {117, 726}, {353, 616},
        {289, 495}, {299, 500}),
    arc(ZrEditDataVenn3::TextBC, {883, 486}, {643, 486}, {643, 726}, {883, 726}, {711, 495},
        {645, 620}, {650, 610}),
    framed(Role::Box, {850, 0}, {1000, 0}, {1000, 110}, {850, 110}, ZrEditDataVenn3::TextUniverse),
};

// A whole intersection and its part without the third circle have separate texts and places: AB is
// at y 225, ABnotC at y 320, both above circle C, whose top is at 380. The triple overlap's label
// at (500, 450) lies within all three circles.
const Label venn3Labels[] = {
    {ZrEditDataVenn3::TextA, 215, 240, centre},
    {ZrEditDataVenn3::TextB, 785, 240, centre},
    {ZrEditDataVenn3::TextC, 500, 845, centre},
    {ZrEditDataVenn3::TextAB, 500, 225, centre},
    {ZrEditDataVenn3::TextAC, 300, 570, centre},
    {ZrEditDataVenn3::TextBC, 700, 570, centre},
    {ZrEditDataVenn3::TextAOnly, 350, 370, right},
    {ZrEditDataVenn3::TextBOnly, 650, 370, left},
    {ZrEditDataVenn3::TextCOnly, 500, 700, centre},
    {ZrEditDataVenn3::TextABnotC, 500, 320, centre},
    {ZrEditDataVenn3::TextACnotB, 375, 500, centre},
    {ZrEditDataVenn3::TextBCnotA, 625, 500, centre},
    {ZrEditDataVenn3::TextABC, 500, 450, centre},
    {ZrEditDataVenn3::TextOutside, 980, 920, right},
    {ZrEditDataVenn3::TextUniverse, 980, 60, right},
};

// The counts are taken from the arrays, so an added entry is picked up without a second edit.
const ZrVennLayout venn2Layout {
    venn2Children, int(std::size(venn2Children)), venn2Labels, int(std::size(venn2Labels))};
const ZrVennLayout venn3Layout {
    venn3Children, int(std::size(venn3Children)), venn3Labels, int(std::size(venn3Labels))};

/// The record of a snapshot or copy: the whole record from one of the
/// class, the base part from any other.
template<typename Record> void assignVennRecord(ZrEditData *to, const ZrEditData *from)
{
    auto *target = dynamic_cast<Record *>(to);
    const auto *source = dynamic_cast<const Record *>(from);
    // The full copy needs both sides to be of the class. With a two-circle and a three-circle
    // record, just the base part is copied; if either pointer is null, nothing happens.
    if (target && source)
        target->assignFrom(*source);
    else if (to && from)
        to->assign(*from);
}

template<typename Record> std::unique_ptr<ZrEditData> copiedRecord(const ZrEditData *style)
{
    // If the style is not of this record class, the new record is returned as its constructor left
    // it; loadDefaults() is not called here.
    auto record = std::make_unique<Record>();
    if (const auto *own = dynamic_cast<const Record *>(style))
        record->assignFrom(*own);
    return record;
}
} // namespace

void ZrVennDialogOpener::install(ZrVennDialogOpener *opener)
{
    // Replaces any earlier opener without deleting it. The object must stay alive while installed;
    // passing null brings back the fallback in showProperties().
    gVennDialogOpener = opener;
}

ZrVennDialogOpener *ZrVennDialogOpener::installed()
{
    return gVennDialogOpener;
}

// The record must not be null, as it is used before being moved into the style, which owns it from
// then on.
void ZrFigVennBase::setUp(int code, std::unique_ptr<ZrVennRecord> record)
{
    typeCode = code;
    record->loadDefaults();
    style = std::move(record);
}

bool ZrFigVennBase::initialize()
{
    GADFactory *registry = factory;
    // Without a factory the group stays without children yet still reports success; draw() then
    // writes only the labels.
    if (!registry)
        return true;
    const ZrVennLayout &diagram = layout();
    for (int i = 0; i < diagram.childCount; ++i) {
        const Child &childLayout = diagram.children[i];
        ZrFigure *child = registry->create(typeOf(childLayout.role), 0);
        if (!child || !placeChild(child, childLayout))
            continue;
        // The child now sits one group level deeper than the factory made it.
        ++child->groupDepth;
        styleChild(child, childLayout.role);
        children.append(child);
    }
    // Runs once all children are in the group, so that the transform and the recomputation cover
    // the complete set.
    updateTransform(false);
    recompute();
    return true;
}

// The pen and brush passed in are ignored: the children paint with their own styles, and the
// labels use the record's font and colour.
void ZrFigVennBase::draw(QPainter *painter, const ZrPen &, const QBrush &, void *context)
{
    const ZrVennRecord *record = vennData();
    if (!painter || !record)
        return;
    const ZrVennLayout &diagram = layout();
    // An index without a text reads as an empty string, so a missing text hides its arc, box or
    // label just as an empty one does.
    auto textOf = [&](int index) {
        const QString *text = record->textAt(index);
        return text ? *text : QString();
    };
    for (int i = 0; i < children.size(); ++i) {
        ZrFigure *child = children[i];
        if (!child)
            continue;
        child->setScale(normalizedScale());
        // A child beyond the table has no role to go by; it receives the scale but is not painted.
        if (i >= diagram.childCount)
            continue;
        const Child &childLayout = diagram.children[i];
        bool shown = true;
        switch (childLayout.role) {
        case Role::Region: {
            // Repeated at every paint, so a pen or an empty brush given to the child after
            // styleChild() does not show. A fill colour or pattern set since then is kept.
            child->setLineStyle(Qt::NoPen);
            if (child->style && child->style->brush.style() == Qt::NoBrush)
                child->setFillStyle(Qt::SolidPattern);
            const bool *flag = record->flagAt(childLayout.flag);
            // Both a missing flag and a cleared one leave the region unpainted.
            shown = flag && *flag;
            break;
        }
        case Role::Circle:
        case Role::Universe:
            child->setFillStyle(Qt::NoBrush);
            break;
        case Role::Arc:
            child->setFillStyle(Qt::NoBrush);
            child->needsUpdate = true;
            // The arc belongs to its text and disappears when the text is empty.
            shown = !textOf(childLayout.text).isEmpty();
            break;
        case Role::Box:
            child->setFillStyle(Qt::NoBrush);
            shown = !textOf(childLayout.text).isEmpty();
            break;
        }
        if (shown)
            child->paint(painter, false, context);
    }
    // Labels come after all children so that no fill covers them. They depend on their texts
    // alone: a label is written even when its region's flag is off.
    painter->setFont(ZrEFonts::deviceFont(record->labelFont));
    painter->setPen(QPen(record->labelColor));
    for (int i = 0; i < diagram.labelCount; ++i) {
        const Label &label = diagram.labels[i];
        const QString text = textOf(label.text);
        if (text.isEmpty())
            continue;
        // The label positions are stored in per mille and turned into whole pixels only here, so
        // they follow the figure's current placement.
        drawRotatedText(painter, truncatedToInt(permilleToPixelX(label.x)),
            truncatedToInt(permilleToPixelY(label.y)), label.alignment, text, 0);
    }
}

// No dialog is opened; the geometry is brought up to date and the figure is accepted.
bool ZrFigVennBase::postAddDialog(QPoint)
{
    updateTransform(false);
    recompute();
    return true;
}

void ZrFigVennBase::placeControlPoint(GADAttractedPoint *candidate)
{
    // The group has to take the new point first, since the transform and the recomputed geometry
    // depend on it.
    ZrFigGroup::placeControlPoint(candidate);
    updateTransform(false);
    recompute();
}

ZrFigVenn2::ZrFigVenn2()
{
    setUp(ToolVenn2, std::make_unique<ZrEditDataVenn2>());
}

ZrFigVenn2 &ZrFigVenn2::operator=(const ZrFigVenn2 &other)
{
    ZrFigGroup::operator=(other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigVenn2::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigVenn2>>(this);
}

void ZrFigVenn2::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    assignVennRecord<ZrEditDataVenn2>(to, from);
}

std::unique_ptr<ZrEditData> ZrFigVenn2::newEditData()
{
    return copiedRecord<ZrEditDataVenn2>(style.get());
}

int ZrFigVenn2::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    // With an opener installed the result is 0 whatever the dialog does, and the press positions
    // are not passed on.
    ZrVennDialogOpener *opener = ZrVennDialogOpener::installed();
    if (!opener)
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    opener->editVenn2(this);
    return 0;
}

QString ZrFigVenn2::statusTemplate()
{
    // The English text is also the lookup key for translations, so rewording it loses the existing
    // ones.
    return QCoreApplication::translate("ZrFigVenn2", "Two Circle Venn Diagram");
}

const ZrVennLayout &ZrFigVenn2::layout() const
{
    // Refers to a constant with static lifetime, so callers may hold the reference.
    return venn2Layout;
}

ZrFigVenn3::ZrFigVenn3()
{
    // The type code and the record class must match, because the casts in assignStyleRecord() and
    // newEditData() look for this record type.
    setUp(ToolVenn3, std::make_unique<ZrEditDataVenn3>());
}

ZrFigVenn3 &ZrFigVenn3::operator=(const ZrFigVenn3 &other)
{
    ZrFigGroup::operator=(other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigVenn3::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigVenn3>>(this);
}

void ZrFigVenn3::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    assignVennRecord<ZrEditDataVenn3>(to, from);
}

std::unique_ptr<ZrEditData> ZrFigVenn3::newEditData()
{
    // The copy is independent of the figure's own style, and the caller owns it.
    return copiedRecord<ZrEditDataVenn3>(style.get());
}

int ZrFigVenn3::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    // Same pattern as the two-circle figure, but with its own opener method, since the dialog
    // edits a different record.
    ZrVennDialogOpener *opener = ZrVennDialogOpener::installed();
    if (!opener)
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    opener->editVenn3(this);
    return 0;
}

QString ZrFigVenn3::statusTemplate()
{
    return QCoreApplication::translate("ZrFigVenn3", "Three Circle Venn Diagram");
}

const ZrVennLayout &ZrFigVenn3::layout() const
{
    // This choice of table is what makes the shared base code build and paint three circles.
    return venn3Layout;
}
