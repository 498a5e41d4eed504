/*
 * Gives drawing tests small figures whose geometry is easy to predict and whose calls are logged.
 * registerTestFigures fills the factory, after which makeTestLine can create a figure through the
 * registry and place it. Geometry is rebuilt only while needsUpdate is set, so code that moves
 * points directly must set that flag before calling recompute. The style record extends the base
 * record, and its readers take the base part first and stop if that fails.
 */
#include "ZrTestFigure.h"

#include "GADFactory.h"
#include "GADMath.h"
#include "ZrDrawingFigures.h"
#include "ZrLegacyArchive.h"
#include "ZrUndoEdit.h"

#include <QDataStream>
#include <QPainter>

void ZrTestEditData::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    // mode stays out of the stream; the factory's family step supplies it through setMode.
    stream << version << label;
}

bool ZrTestEditData::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    stream >> version >> label;
    return stream.status() == QDataStream::Ok;
}

bool ZrTestEditData::readV4(QDataStream &stream)
{
    if (!ZrEditData::readV4(stream))
        return false;
    readLegacyInt16(stream, version);
    readLegacyString(stream, label);
    return stream.status() == QDataStream::Ok;
}

bool ZrTestEditData::readV3(QDataStream &stream)
{
    if (!ZrEditData::readV3(stream))
        return false;
    // This generation carries no label, so label keeps the value it had, "test" in a new record.
    readLegacyInt16(stream, version);
    return stream.status() == QDataStream::Ok;
}

void ZrTestEditData::assignFrom(const ZrTestEditData &other)
{
    assign(other);
    version = other.version;
    label = other.label;
    mode = other.mode;
}

ZrTestFigure::ZrTestFigure()
{
    pointCount = 2;
    points.resize(2);
    familyName = QStringLiteral("Test");
    labelVariables = QStringLiteral("$length");
    style = std::make_unique<ZrTestEditData>();
    // shape points at the figure's own member, so recompute changes what it shows without
    // assigning it again.
    shape = &line;
}

ZrTestFigure &ZrTestFigure::operator=(const ZrTestFigure &other)
{
    ZrFigure::operator=(other);
    return *this;
}

void ZrTestFigure::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    // The family fields are copied only when both records are ZrTestEditData. A null or a record
    // of another class makes its cast null, and the base assignment takes over.
    auto *target = dynamic_cast<ZrTestEditData *>(to);
    auto *source = dynamic_cast<const ZrTestEditData *>(from);
    if (target && source)
        target->assignFrom(*source);
    else
        ZrFigure::assignStyleRecord(to, from);
}

std::unique_ptr<ZrUndoRec> ZrTestFigure::newUndoEdit()
{
    return std::make_unique<ZrUndoEdit<ZrTestFigure>>(this);
}

int ZrTestFigure::shapeCount()
{
    ++shapeCountCalls;
    return ZrFigure::shapeCount();
}

void ZrTestFigure::recompute()
{
    // Counted before the early return, so recomputeCount tells how often a rebuild was requested,
    // not how often the line changed.
    ++recomputeCount;
    if (!needsUpdate || points.count() < 2)
        return;
    line = GADLine(points.mappedPoint(0), points.mappedPoint(1));
    needsUpdate = false;
}

ZrVector ZrTestFigure::pagePoint(int index)
{
    return points.mappedPoint(oppositeControlPoint(index));
}

namespace {
ZrTestDrawCall callOf(QPainter *painter, const ZrPen &pen, const QBrush &brush, bool fill,
    ZrControlPointArray &points)
{
    ZrTestDrawCall call;
    call.fill = fill;
    call.pen = pen;
    call.brush = brush;
    // A null painter is accepted and logged as not antialiased.
    call.antialiasing = painter && painter->testRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < points.count(); ++i)
        call.points.append(points.point(i));
    return call;
}
} // namespace

void ZrTestFigure::drawFill(QPainter *painter, const ZrPen &pen, const QBrush &brush)
{
    calls.append(callOf(painter, pen, brush, true, points));
}

void ZrTestFigure::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    // Logged before the painter and point checks, so a call that draws nothing still leaves a
    // record.
    calls.append(callOf(painter, pen, brush, false, points));
    if (painter && points.count() >= 2) {
        painter->setPen(pen.pen);
        painter->drawLine(points.point(0), points.point(1));
    }
}

void ZrTestFigure::place(ZrVector a, ZrVector b)
{
    points.editPoint(0)->position = a;
    points.editPoint(1)->position = b;
    needsUpdate = true;
    recompute();
}

ZrTestCircle::ZrTestCircle()
{
    pointCount = 2;
    points.resize(2);
    familyName = QStringLiteral("Circle");
    style = std::make_unique<ZrEditData>();
    shape = &circle;
}

void ZrTestCircle::recompute()
{
    if (!needsUpdate || points.count() < 2)
        return;
    const ZrVector centre = points.mappedPoint(0);
    circle = GADCircle(centre, GADMath::norm(points.mappedPoint(1) - centre));
    needsUpdate = false;
}

void ZrTestCircle::place(ZrVector centre, double radius)
{
    points.editPoint(0)->position = centre;
    // The rim point lies level with the centre: centre (10, 20) and radius 5 put it at (15, 20).
    // recompute takes the radius back from the distance between the mapped points.
    points.editPoint(1)->position = centre + ZrVector(radius, 0);
    needsUpdate = true;
    recompute();
}

namespace {
template<typename Figure> std::unique_ptr<ZrFigure> make()
{
    return std::make_unique<Figure>();
}

void setMode(ZrFigure *figure, int mode)
{
    // The cast is unchecked, so this step may be registered only for ZrTestFigure and classes
    // derived from it.
    static_cast<ZrTestFigure *>(figure)->testData()->mode = mode;
}
} // namespace

void registerTestFigures()
{
    registerDrawingFigures();
    GADFactory::Entry circle;
    circle.construct = make<ZrTestCircle>;
    circle.storedCode = 8;
    GADFactory::registerType(8, circle);
    GADFactory::Entry line;
    line.construct = make<ZrTestFigure>;
    line.familyStep = setMode;
    line.storedCode = 1;
    line.noBrush = true;
    GADFactory::registerType(1, line);

    // Starting from a copy of line keeps its family step and noBrush; only the class and the
    // stored code differ.
    GADFactory::Entry mid = line;
    mid.construct = make<ZrTestFigureMid>;
    mid.storedCode = 2;
    GADFactory::registerType(2, mid);

    GADFactory::Entry ray = line;
    ray.construct = make<ZrTestFigureRay>;
    ray.storedCode = 3;
    GADFactory::registerType(3, ray);

    // Indexed by code - 22: code 24 takes modes[2], which is 1, and code 25 takes modes[3], which
    // is 0.
    const int modes[] = {2, 0, 1, 0, 1};
    for (int code = 22; code <= 26; ++code) {
        GADFactory::Entry text;
        text.construct = make<ZrTestFigure>;
        const int mode = modes[code - 22];
        // The mode is captured by value because the step runs after this loop pass has ended. The
        // int it is called with is ignored, whereas codes 1 to 3 store it.
        text.familyStep = [mode](ZrFigure *figure, int) { setMode(figure, mode); };
        text.storedCode = 23;
        text.noBrush = code <= 24;
        text.noPen = code <= 24;
        GADFactory::registerType(code, text);
    }
}

ZrTestFigure *makeTestLine(ZrVector a, ZrVector b)
{
    // registerTestFigures must have run first, as the unchecked cast relies on code 1 building a
    // ZrTestFigure.
    auto *figure = static_cast<ZrTestFigure *>(gFigureRegistry.create(1, 0));
    figure->place(a, b);
    return figure;
}
