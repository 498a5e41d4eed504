// Texts typed into the figure dialogs' fields: the first byte chooses the
// field (a number, a font size, the two entry texts of a line in either
// mode, an arc's rotation and central angle, a triangle's six measurements,
// a regular polygon's sides, a rounded rectangle's radius, a ruler's start
// and scale factor, a bearing, a tree's design), the rest is the text.
// Every result is finite, or the field keeps its value; a design gives at
// most 29 counts and branch totals that do not overflow.
#include "GADFactory.h"
#include "ZrArcProperties.h"
#include "ZrDrawTool.h"
#include "ZrEditDataRegPoly.h"
#include "ZrEditDataRoundRect.h"
#include "ZrFigArcBase.h"
#include "ZrFigBearing.h"
#include "ZrFigLine.h"
#include "ZrFigRuler.h"
#include "ZrFigTriangle.h"
#include "ZrFigureProperties.h"
#include "ZrFontSizeCombo.h"
#include "ZrInstrumentFigures.h"
#include "ZrLength.h"
#include "ZrNumberText.h"
#include "ZrRoundRectProperties.h"
#include "ZrRulerProperties.h"
#include "ZrShapeFigures.h"
#include "ZrTreeDialogs.h"
#include "ZrTreeLayout.h"
#include "ZrTriangleProperties.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
// The order is part of the input format: the first byte modulo FieldCount selects the entry, so 14
// gives 14 % 12 = 2, FontSize. Inserting or moving an entry changes what stored inputs exercise,
// and FieldCount has to stay last.
enum Field : quint8 {
    Number,
    Integer,
    FontSize,
    EntryXY,
    EntryLengthAngle,
    ArcAngles,
    TriangleMeasures,
    Sides,
    Radius,
    RulerScale,
    Bearing,
    TreeDesign,
    FieldCount
};
// Counted in bytes of UTF-8, not in characters.
constexpr int maxText = 256;
// Exactly representable in binary, so comparing it with == after a refused text is reliable.
constexpr double keptMarker = -12345.5;

bool finite(ZrVector p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Aborts by itself instead of using assert, so the checks also hold in builds that define NDEBUG,
// and the fuzzer records the input as a crash.
void check(bool holds)
{
    if (!holds)
        std::abort();
}

/// The two texts of the entries: split at the first zero byte, else halved.
void split(const QString &text, QString *first, QString *second)
{
    const qsizetype at = text.indexOf(QChar(0));
    // With a zero byte the separator itself is dropped, and later zero bytes stay in the second
    // text. Without one, "123" is cut at 3 / 2 = 1 into "1" and "23".
    const qsizetype cut = at >= 0 ? at : text.size() / 2;
    *first = text.left(cut);
    *second = text.mid(at >= 0 ? cut + 1 : cut);
}

// Widgets and figure registrations shared by all inputs, so that they are set up once. Whatever
// one input leaves in the widgets is still there for the next, so each user must set the fields it
// depends on first.
struct Fixture
{
    Fixture()
    {
        fontRow.build(&host);
        registerShapeFigures();
        registerInstrumentFigures();
    }
    QWidget host;
    ZrDialogFontRow fontRow;
    ZrTreePostAdd treeDialog;
};

// Null until LLVMFuzzerInitialize has run, and never deleted afterwards.
Fixture *gFixture = nullptr;

// Builds an arc point by point, as drawing it would, then types both angles into its dialog and
// applies them. After recomputing, bad angles would show as control points or shape angles that
// are not finite.
void arcAngles(const QString &text)
{
    GADFactory registry;
    auto *arc = static_cast<ZrFigArcBase *>(registry.create(ToolArcCentre, 0));
    for (const ZrVector &at : {ZrVector(5000, 5000), ZrVector(6000, 5000), ZrVector(5000, 4000)}) {
        GADAttractedPoint candidate;
        candidate.position = at;
        arc->placeControlPoint(&candidate);
        // A true result ends the creation, so any points left in the list are not placed.
        if (arc->nextCreationStep())
            break;
    }
    arc->recompute();
    ZrArcProperties dialog;
    dialog.loadFigure(arc);
    QString rotation, central;
    split(text, &rotation, &central);
    dialog.rotation->setText(rotation);
    dialog.centralAngle->setText(central);
    arc->needsUpdate = true;
    dialog.applyToFigure(arc);
    arc->recompute();
    for (int i = 0; i < arc->points.count(); ++i)
        check(finite(arc->points.at(i)->position));
    check(std::isfinite(arc->arcShape.startAngle) && std::isfinite(arc->arcShape.stopAngle));
}
/// Up to six texts split at zero bytes, typed into the fields A, B, C, a,
/// b, c in turn (each solving); OK places a solved triangle.
void triangleMeasures(const QString &text)
{
    GADFactory registry;
    auto *triangle = static_cast<ZrFigTriangle *>(registry.create(ToolTriangleScalene, 0));
    const ZrVector corners[3] = {{1000, 1000}, {5000, 1000}, {2000, 4000}};
    for (int k = 0; k < 3; ++k)
        triangle->points.editPoint(k)->position = corners[k];
    triangle->points.updatePositions();
    ZrTriangleProperties dialog;
    dialog.edgeIndex = 1;
    dialog.loadFigure(triangle);
    const QStringList texts = text.split(QChar(0));
    // The leading R only triggers the reset; the same text is still typed into the first field
    // below.
    if (!texts.isEmpty() && texts.first().startsWith(QLatin1Char('R')))
        dialog.resetTriangle();
    // Each text is read before the next is typed, so a later measurement meets whatever the
    // earlier ones already solved. Fields without a text are left as they are.
    for (int k = 0; k < 6 && k < texts.size(); ++k) {
        dialog.fields[k]->setText(texts[k]);
        dialog.readField(ZrGRTriangle::Measure(k));
    }
    // Takes at least six zero bytes in the text; the seventh piece is only a switch and is not
    // typed anywhere.
    if (texts.size() > 6)
        dialog.spinCoordinates();
    dialog.applyToFigure(triangle);
    for (int k = 0; k < 3; ++k) {
        const ZrVector p = triangle->points.mappedPoint(k);
        check(finite(p) || p == corners[k]);
    }
    // Whatever was typed, the first corner must stay exactly where it was; only the other two may
    // move.
    check(triangle->points.mappedPoint(0) == corners[0]);
    triangle->triangle.remeasure = true;
    triangle->recompute();
}

// Tries both ways to set a bearing on one figure: parsing the text as a whole, then setting the
// number read from it. The second starts from wherever the first left the target.
void bearing(const QString &text)
{
    ZrFigBearing figure;
    figure.points.editPoint(ZrFigBearing::Origin)->position = ZrVector(5000, 5000);
    figure.points.editPoint(ZrFigBearing::NorthPoint)->position = ZrVector(5000, 4000);
    figure.points.editPoint(ZrFigBearing::Target)->position = ZrVector(6000, 6000);
    figure.points.updatePositions();
    const ZrVector before = figure.points.mappedPoint(ZrFigBearing::Target);
    // A refused text must leave the target untouched, which is stricter than the finite check that
    // follows for both outcomes.
    if (!figure.parseBearing(text))
        check(figure.points.mappedPoint(ZrFigBearing::Target) == before);
    check(finite(figure.points.mappedPoint(ZrFigBearing::Target)));
    figure.setBearing(parseFractionText(text, true));
    check(finite(figure.points.mappedPoint(ZrFigBearing::Target)));
    check(!figure.bearingText().isEmpty());
}
/// The design's scan, the figure's counts and the preview's: at most 29
/// numbers, totals in 64 bits; small designs are painted.
void treeDesign(const QString &text)
{
    // Starts outside the range accepted below, so a scan that never sets it fails the check.
    int found = -1;
    const ZrTreeLayout::Counts scanned = ZrTreeLayout::scanDescription(text, &found);
    check(found >= 0 && found <= ZrTreeLayout::maxLevels);
    // Entries from the found count onwards must be zero: with 2 found, only the first two may hold
    // a number.
    for (int k = 0; k < ZrTreeLayout::maxLevels; ++k)
        check(scanned[size_t(k)] >= 0 && (k < found || scanned[size_t(k)] == 0));
    const ZrTreeLayout::Counts figure = ZrTreeLayout::parseDescription(text);
    // Holds for an empty or unreadable text too: the figure's counts have at least one level.
    check(ZrTreeLayout::levelCount(figure) >= 1);
    const ZrTreeLayout::Counts preview = ZrTreePostAdd::previewCounts(text);
    const int levels = ZrTreeLayout::levelCount(preview);
    // Starting from 1 demands at least one node at level 0, and no level may total less than the
    // one before. A 64-bit sum that wrapped to a negative value would fail here.
    qint64 previous = 1;
    for (int k = 0; k <= levels; ++k) {
        const qint64 nodes = ZrTreeLayout::nodeCount(preview, k);
        check(nodes >= previous);
        previous = nodes;
    }
    for (const qint32 count : preview)
        check(count >= 0 && count <= ZrTreePostAdd::maxBranches);
    const qint64 lines = ZrTreeLayout::lineCount(preview);
    check(lines >= 0);
    constexpr qint64 paintedLines = 400;
    // The counts are fully checked by now, so only the painting is skipped: 400 lines are still
    // painted, 401 are not.
    if (lines > paintedLines)
        return;
    gFixture->treeDialog.description->setText(text);
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    gFixture->treeDialog.paintPreview(&painter, QRect(0, 0, 300, 200));
}
} // namespace

// The platform is chosen before the application exists, because Qt reads it while constructing
// QApplication, and the fixture comes last because widgets need the application. Neither object is
// deleted, so no widget is torn down during exit.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    gFixture = new Fixture;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One selecting byte plus up to 256 bytes of text; a size of 1 is valid and means an empty
    // text.
    if (size < 1 || size > maxText + 1)
        return 0;
    const auto field = Field(data[0] % FieldCount);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    switch (field) {
    case Number: {
        double value = keptMarker;
        const bool reads = ZrFigureProperties::readNumber(text, &value);
        // Success must give a finite number, and refusal must leave the caller's value alone; a
        // reader that fails after writing is caught.
        check(reads ? std::isfinite(value) : value == keptMarker);
        break;
    }
    case Integer: {
        int value = 77;
        if (!ZrFigureProperties::readInt(text, &value))
            check(value == 77);
        break;
    }
    case FontSize: {
        QFont font;
        font.setPointSizeF(11.5);
        // The row is shared between inputs, so it is loaded again to clear the size typed before.
        gFixture->fontRow.load(font, Qt::black);
        gFixture->fontRow.font.size->setEditText(text);
        QColor colour;
        gFixture->fontRow.store(font, colour);
        // pointSizeF() is -1 for a font sized in pixels, so the check also demands that the size
        // is still kept in points.
        check(std::isfinite(font.pointSizeF()) && font.pointSizeF() > 0);
        break;
    }
    case EntryXY:
    case EntryLengthAngle: {
        const int code = field == EntryXY ? ToolLineXY : ToolLineRTH;
        QString first, second;
        split(text, &first, &second);
        const int unit = ZrLength::Centimetre;
        // An end point is computed only from texts that readable() accepts; for those it must be
        // finite.
        if (ZrLineEntry::readable(code, first, second, unit))
            check(finite(ZrLineEntry::endPoint(code, ZrVector(1000, 1000), first, second, unit)));
        break;
    }
    case ArcAngles:
        arcAngles(text);
        break;
    case TriangleMeasures:
        triangleMeasures(text);
        break;
    case Sides: {
        ZrEditDataRegPoly record;
        // The edge list must match the number of sides before the dialog is applied, since the
        // check below wants them equal even when the text is refused.
        record.resizeEdges(record.sides);
        const bool applied = record.applyDialog(0, ZrEdgeData(), text);
        check(record.sides >= ZrEditDataRegPoly::minSides
            && record.sides <= ZrEditDataRegPoly::maxSides && record.edges.size() == record.sides);
        // A refused text leaves the default number of sides; an accepted one may give any number
        // in the range.
        check(applied || record.sides == ZrEditDataRegPoly::defaultSides);
        break;
    }
    case Radius: {
        ZrEditDataRoundRect record;
        record.radius = 77;
        ZrRoundRectProperties dialog;
        dialog.loadFigure(&record);
        dialog.radius->setText(text);
        dialog.applyToFigure(&record);
        break;
    }
    case RulerScale: {
        ZrFigRuler ruler;
        ZrRulerProperties dialog;
        dialog.loadFigure(&ruler);
        QString start, factor;
        split(text, &start, &factor);
        dialog.startScale->setText(start);
        dialog.scaleFactor->setText(factor);
        dialog.applyToFigure(&ruler);
        check(std::isfinite(ruler.rulerData()->scaleFactor));
        QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        // The preview is painted from the typed texts whether or not they were usable.
        dialog.paintPreview(&painter, QRect(0, 0, 200, 60));
        break;
    }
    case Bearing:
        bearing(text);
        break;
    case TreeDesign:
        treeDesign(text);
        break;
    // Not reachable after the modulo; listed so that the switch names every enumerator and the
    // compiler can warn about a new field without a case.
    case FieldCount:
        break;
    }
    return 0;
}
