/*
 * Draws, measures and edits a straight segment with arrow heads and a label. recompute refreshes
 * the inherited segment from the two mapped control points; draw runs it first, then hands
 * drawSegment two pairs of ends, the page positions that place the ink and the mapped ones that
 * give the measured length. For tools 4 and 5, postAddDialog fills the entry with
 * ZrLineEntry::texts, repeats it until readable accepts the answers, and lets applyEntry store the
 * resulting end point. Line settings are reached through lineData, which stays valid after another
 * style record is installed.
 */
#include "ZrFigLine.h"

#include "GADMath.h"
#include "ZrAngle.h"
#include "ZrArrowMark1.h"
#include "ZrAutoMaths.h"
#include "ZrEFonts.h"
#include "ZrEOptions.h"
#include "ZrEquationEngine.h"
#include "ZrLength.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrShapeRecord.h"
#include "ZrStreamChecks.h"
#include "ZrUndoFigEdit.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {
constexpr double degreesPerRadian = 57.29577951;
// Qt's horizontal and vertical centring.
constexpr int centred = 0x84;
// Inclusive range of the type codes from which copyStyleFrom takes line settings. The first one is
// also the code of a new line and of one whose typed entry is finished.
constexpr int firstLineCode = 1;
constexpr int lastLineCode = 6;
constexpr int toolLineXY = 4;
constexpr int toolLineRTH = 5;
constexpr double unreadableNumber = 1e12;

// One opener serves all line figures. It is null until installed, so callers test it and have a
// fallback.
ZrLineDialogOpener *gLineDialogOpener = nullptr;

ZrVector scaled(ZrVector v, double s)
{
    return ZrVector(v.x * s, v.y * s);
}

// A zero distance gives a blank length in the unit, ready for setText or parseValue.
ZrLength lengthIn(int unit, double hundredths)
{
    ZrLength length;
    length.unit = unit;
    length.defaultUnit = unit;
    length.hundredths = hundredths;
    return length;
}

// "(x,y)" in the unit, the comma being the locale's list separator.
QString pairText(ZrVector p, double unitValue)
{
    const QString separator = ZrLocaleSeparators().listSeparator;
    return QStringLiteral("(%1%2%3)")
        .arg(formatPlainNumber(p.x / unitValue, 2), separator,
            formatPlainNumber(p.y / unitValue, 2));
}
} // namespace

void ZrLineDialogOpener::install(ZrLineDialogOpener *opener)
{
    gLineDialogOpener = opener;
}

ZrLineDialogOpener *ZrLineDialogOpener::installed()
{
    return gLineDialogOpener;
}

// Page y grows downwards but the entry counts it upwards, hence the negated d.y: from (0, 0) to
// (300, -400) the fields show the lengths 300 and 400. Each code other than 4 gets length and
// angle.
void ZrLineEntry::texts(int typeCode, ZrVector start, ZrVector end, int unit, QString *firstCaption,
    QString *secondCaption, QString *first, QString *second)
{
    const ZrVector d = end - start;
    if (typeCode == toolLineXY) {
        *firstCaption = QStringLiteral("x");
        *secondCaption = QStringLiteral("y");
        *first = lengthIn(unit, d.x).text(true);
        *second = lengthIn(unit, -d.y).text(true);
        return;
    }
    *firstCaption = QObject::tr("Length");
    *secondCaption = QObject::tr("Angle");
    *first = lengthIn(unit, GADMath::norm(d)).text(true);
    ZrAngle angle;
    angle.radians = d.angle();
    *second = angle.text(1);
}

// Inverse of texts, so it needs the same type code. A length of 500 at 90 degrees ends 500 lower
// in y, which is up the page. The texts are not checked here; readable has to accept them first.
ZrVector ZrLineEntry::endPoint(
    int typeCode, ZrVector start, const QString &first, const QString &second, int unit)
{
    ZrLength a = lengthIn(unit, 0);
    a.setText(first);
    if (typeCode == toolLineXY) {
        ZrLength b = lengthIn(unit, 0);
        b.setText(second);
        return start + ZrVector(a.value(), -b.value());
    }
    ZrAngle angle;
    angle.setText(second);
    const double l = a.value();
    return start + ZrVector(l * std::cos(angle.radians), -l * std::sin(angle.radians));
}

bool ZrLineEntry::readable(int typeCode, const QString &first, const QString &second, int unit)
{
    // A number in its own unit; the missing value lies above the bound.
    const auto reads
        = [](double value) { return std::isfinite(value) && std::fabs(value) < unreadableNumber; };
    // A length the page can hold: a point past it could not be saved.
    const auto readsLength = [&](const QString &text) {
        ZrLength length = lengthIn(unit, 0);
        length.setText(text);
        return reads(length.hundredths / ZrLength::unitFactor(length.unit))
            && std::fabs(length.hundredths) <= ZrStreamChecks::largestCoordinate;
    };
    if (!readsLength(first))
        return false;
    if (typeCode == toolLineXY)
        return readsLength(second);
    ZrAngle angle;
    angle.setText(second);
    // The angle is multiplied by its unit factor where the length above is divided by its own;
    // both steps lead back to the number in the text's own unit before it meets the bound.
    return reads(angle.radians * ZrAngle::unitFactor(angle.unit));
}

ZrFigLine::ZrFigLine()
{
    pointCount = 2;
    points.resize(2);
    typeCode = firstLineCode;
    auto record = std::make_unique<ZrEditDataLine>();
    record->setFigureDefaults();
    // Taken before the move below, which leaves record empty. The raw pointer stays valid because
    // style then owns the same object.
    lineRecord = record.get();
    style = std::move(record);
}

void ZrFigLine::installStyleRecord(std::unique_ptr<ZrEditData> record)
{
    // True only while style still owns the line record. Its ownership must move before style is
    // assigned, or that assignment would delete the record and leave lineRecord dangling. On a
    // later call style holds another record, and only that one is freed.
    if (style.get() == lineRecord) {
        separateLineRecord.reset(lineRecord);
        (void)style.release();
    }
    style = std::move(record);
}

// lineRecord is not assigned here: copying the raw pointer would make two figures refer to one
// record.
ZrFigLine &ZrFigLine::operator=(const ZrFigLine &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigLine &ZrFigLine::assign(const ZrFigLine &other)
{
    copyFrom(&other);
    return *this;
}

void ZrFigLine::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    // Done on each paint whatever needsUpdate says, so the segment matches the mapped ends at that
    // moment.
    recompute();
    drawSegment(painter, pen, brush, points.point(0), points.point(1), points.mappedPoint(0),
        points.mappedPoint(1));
}

std::unique_ptr<ZrUndoRec> ZrFigLine::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigLine>>(this);
}

void ZrFigLine::copyStyleFrom(const ZrFigure *other)
{
    ZrFigure::copyStyleFrom(other);
    if (!other || other->typeCode < firstLineCode || other->typeCode > lastLineCode)
        return;
    // The type code alone does not prove the kind of record. If the cast fails, or this figure has
    // no line record, only the base part has been copied.
    const auto *from = dynamic_cast<const ZrEditDataLine *>(other->style.get());
    ZrEditDataLine *to = lineData();
    if (!from || !to)
        return;
    // Label text, text mode, measurement settings and labelSide are not in this list: they
    // describe the single line rather than its look.
    to->startArrow = from->startArrow;
    to->startSize = from->startSize;
    to->stopArrow = from->stopArrow;
    to->stopSize = from->stopSize;
    to->midArrow = from->midArrow;
    to->midSize = from->midSize;
    to->midPos = from->midPos;
    to->textHorizontal = from->textHorizontal;
    to->textVertical = from->textVertical;
    to->font = from->font;
    to->fontColor = from->fontColor;
    to->clearBackground = from->clearBackground;
    to->angled = from->angled;
}

QString ZrFigLine::segmentVariable(
    const QString &name, ZrVector a, ZrVector b, ZrVector mid, double length)
{
    // Names match in any letter case. One that matches nothing below goes to unitSuffix as it was
    // written.
    const QString key = name.toLower();
    const int unit = ZrLength::measurementUnit();
    if (key == QLatin1String("$length")) {
        const int decimals = lineData() ? lineData()->decimalPlaces : 2;
        return lengthIn(unit, length).text(false, decimals);
    }
    if (key == QLatin1String("$angle")) {
        // The arc cosine gives the unsigned angle to the x axis, from 0 to 180 degrees: directions
        // (0, 100) and (0, -100) both yield 90.
        const double cosine = (b - a).cosAngleTo(ZrVector(1, 0));
        return formatPlainNumber(std::acos(cosine) * degreesPerRadian, 2) + QChar(0x00B0);
    }
    // The value of one unit, found by reading the text "1" as a length in that unit. pairText
    // divides the coordinates by it.
    const double unitValue = lengthIn(unit, 0).parseValue(QStringLiteral("1"));
    if (key == QLatin1String("$start"))
        return pairText(a, unitValue);
    if (key == QLatin1String("$stop"))
        return pairText(b, unitValue);
    if (key == QLatin1String("$mid"))
        return pairText(mid, unitValue);
    return unitSuffix(name);
}

QString ZrFigLine::variableValue(const QString &name)
{
    const ZrVector a = points.mappedPoint(0);
    const ZrVector b = points.mappedPoint(1);
    return segmentVariable(name, a, b, a + scaled(b - a, 0.5), GADMath::norm(b - a));
}

void ZrFigLine::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    ZrShapeRecord::assignWhole<ZrEditDataLine>(*this, to, from);
}

std::unique_ptr<ZrEditData> ZrFigLine::newEditData()
{
    return ZrShapeRecord::wholeCopy(lineData());
}

bool ZrFigLine::postAddDialog(QPoint)
{
    if (typeCode != toolLineXY && typeCode != toolLineRTH)
        return true;
    ZrLineDialogOpener *opener = ZrLineDialogOpener::installed();
    if (!opener)
        return true;
    QString firstCaption, secondCaption, first, second;
    // Uses the stored positions, not the mapped ones, because applyEntry writes its result back as
    // a stored position.
    ZrLineEntry::texts(typeCode, points.at(0)->position, points.at(1)->position,
        ZrLength::measurementUnit(), &firstCaption, &secondCaption, &first, &second);
    const int unit = ZrLength::measurementUnit();
    // Left only by cancelling or with readable texts, since endPoint would compute from whatever
    // it is given. first and second are passed by pointer and keep what was typed for the next
    // round.
    for (;;) {
        if (!opener->editEndPoint(firstCaption, secondCaption, &first, &second))
            return false;
        if (ZrLineEntry::readable(typeCode, first, second, unit))
            break;
        refuseEntry();
    }
    applyEntry(first, second);
    return true;
}

void ZrFigLine::applyEntry(const QString &first, const QString &second)
{
    points.editPoint(1)->position = ZrLineEntry::endPoint(
        typeCode, points.at(0)->position, first, second, ZrLength::measurementUnit());
    // An attachment made by the click would still tie this end to another figure, so it goes
    // before the geometry is rebuilt.
    points.detachPoint(1);
    needsUpdate = true;
    recompute();
    // Must come last: endPoint above still depends on the tool's code. With code 1, postAddDialog
    // accepts the line without asking again.
    typeCode = firstLineCode;
}

int ZrFigLine::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    if (ZrLineDialogOpener *opener = ZrLineDialogOpener::installed())
        return opener->showLineProperties(this, undoList);
    return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
}

void ZrFigLine::collectCharacteristicPoints(std::vector<GADAttractedPoint> *candidates, int level)
{
    collectSegmentPoints(candidates, level);
}

// The ends may come in either order: (300, 50) and (100, 200) give left 100, top 50, width 200,
// height 150. Position and size are truncated separately, so x from 10.9 to 20.1 gives left 10 and
// width 9.
QRect ZrFigLine::spannedRect(ZrVector a, ZrVector b) const
{
    return QRect(truncatedToInt(qMin(a.x, b.x)), truncatedToInt(qMin(a.y, b.y)),
        truncatedToInt(qAbs(a.x - b.x)), truncatedToInt(qAbs(a.y - b.y)));
}

QRect ZrFigLine::partRect(int part)
{
    if (part == 0)
        return spannedRect(points.point(0), points.point(1));
    if (part == 1)
        return spannedRect(points.at(0)->position, points.at(1)->position);
    return QRect(0, 0, 0, 0);
}

// The normal in drawSegment turns over with the line's direction, and this sign turns it back.
// Direction (100, 0) has normal (0, -100) and sign 1; direction (-100, 0) has normal (0, 100) and
// sign -1, so both point up the page. A vertical line gets 1.
void ZrFigLine::setLabelSide()
{
    if (lineData())
        lineData()->labelSide = points.at(1)->position.x < points.at(0)->position.x ? -1 : 1;
}

bool ZrFigLine::nextCreationStep()
{
    if (!ZrFigLineBase::nextCreationStep())
        return false;
    setLabelSide();
    return true;
}

void ZrFigLine::recompute()
{
    recomputeSegment();
}

// Expects index 0 or 1: 0 yields mapped point 1, and 1 yields mapped point 0.
ZrVector ZrFigLine::pagePoint(int index)
{
    return points.mappedPoint(1 - index);
}

QString ZrFigLine::statusTemplate()
{
    return tr("Line - Length = $length$u Angle = $angle");
}

QString ZrFigLine::labelTemplate()
{
    return tr("$start - $stop\nLength = $length$u\nAngle = $angle");
}

void ZrFigLine::loadDefaults(bool full)
{
    if (lineData())
        lineData()->loadDefaults(full);
}

void ZrFigLine::drawSegment(QPainter *painter, const ZrPen &pen, const QBrush &brush,
    ZrVector start, ZrVector end, ZrVector mappedStart, ZrVector mappedEnd)
{
    const ZrEditDataLine *record = lineData();
    if (!painter || !record)
        return;
    painter->setPen(pen.pen);
    painter->setBrush(brush);
    if (!std::isnan(start.x) && !std::isnan(end.x))
        painter->drawLine(QPointF(start.x, start.y), QPointF(end.x, end.y));

    ZrArrowMark1 arrows;
    arrows.setPen(pen);
    arrows.setFillColor(pen.pen.color(), 255);
    arrows.paint(painter, start, end, record->startArrow, 2 * record->startSize, false);
    arrows.paint(painter, end, start, record->stopArrow, 2 * record->stopSize, false);
    const ZrVector mid = start + scaled(end - start, record->midPos);
    arrows.paint(painter, mid, start, record->midArrow, 2 * record->midSize, true);

    QString text = record->labelText;
    // A measurement replaces the label text. It uses the mapped ends, not the drawn ones.
    if (record->showMeasurement) {
        text = lengthIn(ZrLength::measurementUnit(), GADMath::norm(mappedEnd - mappedStart))
                   .text(record->withUnits, record->decimalPlaces);
    }
    if (text.isEmpty() || renderMode != 0)
        return;
    // The casts to ZrEquationMode further down rely on this bound.
    if (record->textMode < EquationModeText || record->textMode > EquationModeAuto)
        return;

    const ZrVector d = end - start;
    const double dLength = GADMath::norm(d);
    ZrVector n(0, 0);
    // Perpendicular to the line, on the side labelSide selects: d = (30, 40) with side 1 gives
    // (1.6, -1.2). Only the direction matters, as both branches below set the length anew.
    // Coinciding ends keep the zero vector and avoid a division by zero.
    if (dLength > 0)
        n = scaled(ZrVector(d.y, -d.x), 2.0 * record->labelSide / dLength);
    painter->setBackgroundMode(record->clearBackground ? Qt::OpaqueMode : Qt::TransparentMode);
    const QFont font = ZrEFonts::deviceFont(record->font);
    painter->setFont(font);
    painter->setPen(record->fontColor);
    const ZrVector anchor = start + scaled(d, record->textHorizontal);
    const double rotation = record->angled ? d.angle() * -degreesPerRadian : 0.0;

    if (record->textMode == EquationModeText) {
        const double h = QFontMetricsF(font, painter->device()).size(0, text).height();
        // With the normal as long as the text is high, textVertical counts in label heights: a
        // height of 20 and a value of 0.5 move the centre 10 off the line.
        n.setLength(h);
        const ZrVector at = anchor + scaled(n, record->textVertical);
        drawRotatedText(
            painter, truncatedToInt(at.x), truncatedToInt(at.y), centred, text, rotation);
        return;
    }
    ZrEquationEngine &engine = labelEngine.engineFor(
        text, ZrEquationMode(record->textMode), record->font, record->fontColor);
    // Same rule as for plain text, but the height comes from the laid-out equation, so the engine
    // has to be fetched first.
    n.setLength(engine.size(painter, labelEngine.options()).height);
    const ZrVector at = anchor + scaled(n, record->textVertical);
    ZrEquationEngine::paintRotated(painter, truncatedToInt(at.x), truncatedToInt(at.y), centred,
        &engine, labelEngine.options(), rotation);
}
