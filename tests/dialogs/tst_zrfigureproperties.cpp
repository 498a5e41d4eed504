/*
 * Runs the property dialogs of many figure families through one shared set of tests, then checks a
 * few dialogs and input fields on their own. Each family is described by a table of callables that
 * edit the dialog, recognise the edit in the figure's record and list the settings it should
 * write. A test builds a figure by simulated clicks, queues a scripted answer in the shared fake
 * interaction, calls showProperties, and then compares the record and the settings file with the
 * table. Settings, fake and drawing state are shared by the tests, so init() resets them before
 * each run. The figure and dialog registrations in initTestCase() must come before any figure is
 * made.
 */
#include "GADFactory.h"
#include "ZrArcProperties.h"
#include "ZrCircleProperties.h"
#include "ZrDialogOpeners.h"
#include "ZrDrawTool.h"
#include "ZrDrawingFigures.h"
#include "ZrDrawingTestState.h"
#include "ZrEditDataAngle.h"
#include "ZrEditDataAnnotatedPoint.h"
#include "ZrEditDataBearing.h"
#include "ZrEditDataClock.h"
#include "ZrEditDataLine.h"
#include "ZrEditDataNumberLine.h"
#include "ZrEditDataProtractor360.h"
#include "ZrEditDataRegPoly.h"
#include "ZrEditDataRoundRect.h"
#include "ZrEditDataRuler.h"
#include "ZrEditDataSmoothLine.h"
#include "ZrEditDataUnitCircle.h"
#include "ZrEditDataVenn.h"
#include "ZrFakeInteraction.h"
#include "ZrFigArcBase.h"
#include "ZrFigCircleBase.h"
#include "ZrFigLine.h"
#include "ZrFigSmoothLine.h"
#include "ZrFigureProperties.h"
#include "ZrFontSizeCombo.h"
#include "ZrInstrumentFigures.h"
#include "ZrLineProperties.h"
#include "ZrLocaleScope.h"
#include "ZrPointStyleCombo.h"
#include "ZrShapeFigures.h"
#include "ZrSmoothLineProperties.h"
#include "ZrTestApp.h"
#include "ZrTextFigures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <functional>

namespace {
/// One family's run of the protocol: the figure, an edit made in its
/// dialog, what that edit changes, and the keys its group gets.
struct Family
{
    // Given to the registry by made(), and compared with ToolLine where the line family leaves out
    // a check.
    int typeCode = 0;
    /// Where the property command is given (page units).
    QPoint press;
    // Name of the INI section, matched exactly by rawGroup() and by the childGroups() comparison.
    QString group;
    /// A second group written after the first, and its keys.
    QString secondGroup;
    // Left empty by a family that writes one group. The tests check this callable before calling
    // it, and secondGroup before adding its name, so the two must be set together.
    std::function<ZrSettingsValues(ZrFigure *)> secondWritten;
    /// The edit made in the open dialog.
    std::function<void(QDialog *)> edit;
    /// Whether the figure shows the edit.
    std::function<bool(ZrFigure *)> edited;
    /// The keys written, in order, with the figure's values and types.
    std::function<ZrSettingsValues(ZrFigure *)> written;
    /// A stored combo value no item carries, and where it is kept (null for
    /// a family without a combo).
    std::function<void(ZrFigure *)> setUnlisted;
    // Called only when setUnlisted is set, so a family fills in both or neither.
    std::function<bool(ZrFigure *)> keptUnlisted;
};

// Looks a widget up by type and object name anywhere below the dialog. The result is null when no
// widget matches both, and callers use it without a check, so renaming a widget or changing its
// class in a dialog means changing the name or type here too.
template<typename Widget> Widget *child(QDialog *dialog, const char *name)
{
    return dialog->findChild<Widget *>(QLatin1String(name));
}

// The cast is unchecked, so the figure must come from a line type code. The same holds for arcOf()
// and curveOf() with their own figure classes.
ZrEditDataLine *lineOf(ZrFigure *f)
{
    return static_cast<ZrFigLine *>(f)->lineData();
}

ZrEditDataArc *arcOf(ZrFigure *f)
{
    return static_cast<ZrFigArcBase *>(f)->arcData();
}

ZrEditDataSmoothLine *curveOf(ZrFigure *f)
{
    return static_cast<ZrFigSmoothLine *>(f)->curveData();
}

// Casts the figure's style record with a run-time check, giving null when the record is of another
// type. Asking for a base record also works: both Venn families go through ZrVennRecord.
template<typename Record> Record *recordOf(ZrFigure *f)
{
    return dynamic_cast<Record *>(f->style.get());
}

ZrEditDataAngle *angleOf(ZrFigure *f)
{
    return recordOf<ZrEditDataAngle>(f);
}

ZrEditDataRegPoly *regPolyOf(ZrFigure *f)
{
    return recordOf<ZrEditDataRegPoly>(f);
}

// Shared by the smooth curve and Bezier families, which write the same keys under different group
// names. lineSpacing is changed by their edit but is not listed, so compareGroup() fails if it
// turns up in the group.
ZrSettingsValues curveKeys(ZrFigure *f)
{
    const ZrEditDataSmoothLine &r = *curveOf(f);
    return {{"Mid_Size", int(r.midSize)}, {"Start_Size", int(r.startSize)},
        {"Stop_Size", int(r.stopSize)}, {"Mid_Pos", r.midPos}, {"Mid", int(r.midArrow)},
        {"Start", int(r.startArrow)}, {"Stop", int(r.stopArrow)}, {"LineType", int(r.lineType)},
        {"Closed", r.closed}};
}

// Builds the table entry for a name. A new figure must not already satisfy edited, because one
// test checks that an untouched figure does not show the edit. Names that match no earlier branch,
// such as "smooth curve", end in the last one, so a new family needs its branch before that.
Family family(const QString &name)
{
    Family f;
    if (name == QLatin1String("line")) {
        f.typeCode = ToolLine;
        f.group = QStringLiteral("Line");
        f.edit = [](QDialog *d) {
            // The combo position and the stored value agree here: index 4 is expected back as
            // stopArrow 4.
            child<QComboBox>(d, "endArrow")->setCurrentIndex(4);
            child<QLineEdit>(d, "text")->setText(QStringLiteral("AB"));
        };
        f.edited = [](ZrFigure *fig) {
            return lineOf(fig)->stopArrow == 4 && lineOf(fig)->labelText == QLatin1String("AB");
        };
        f.written = [](ZrFigure *fig) -> ZrSettingsValues {
            // The casts settle the QVariant type, and that type picks the comparison in
            // compareGroup(). An int(...) value is compared as raw text, while a font goes through
            // the branch that also expects the variant form.
            const ZrEditDataLine &r = *lineOf(fig);
            return {{"Mid_Size", int(r.midSize)}, {"Start_Size", int(r.startSize)},
                {"Stop_Size", int(r.stopSize)}, {"Mid_Pos", r.midPos},
                {"TextHorizontal", r.textHorizontal}, {"Font", r.font}, {"FontColor", r.fontColor},
                {"TextVertical", r.textVertical}, {"ClearBackground", r.clearBackground},
                {"DecimalPlaces", int(r.decimalPlaces)}, {"Mid", int(r.midArrow)},
                {"Start", int(r.startArrow)}, {"Stop", int(r.stopArrow)}, {"Info", r.labelText},
                {"ShowMeasurement", r.showMeasurement}, {"WithUnits", r.withUnits},
                {"Angled", r.angled}};
        };
        // 40 stands for an arrow that the combo does not offer, so the dialog has no item to
        // select for it.
        f.setUnlisted = [](ZrFigure *fig) { lineOf(fig)->midArrow = 40; };
        f.keptUnlisted = [](ZrFigure *fig) { return lineOf(fig)->midArrow == 40; };
    } else if (name == QLatin1String("arc")) {
        f.typeCode = ToolArcCentre;
        f.group = QStringLiteral("Arc");
        f.edit = [](QDialog *d) {
            child<QRadioButton>(d, "sector")->setChecked(true);
            child<QSlider>(d, "startSize")->setValue(20);
        };
        f.edited = [](ZrFigure *fig) {
            return arcOf(fig)->closeType == 1 && arcOf(fig)->startSize == 20;
        };
        f.written = [](ZrFigure *fig) -> ZrSettingsValues {
            // The arrows are given as uint here and as int for lines and curves. compareGroup()
            // treats both alike, but the comparison of two written lists also sees the type, so
            // keep it the same on both sides.
            const ZrEditDataArc &r = *arcOf(fig);
            return {{"Centre", int(r.centreStyle)}, {"Size", int(r.centreSize)},
                {"Mid_Size", int(r.midSize)}, {"Start_Size", int(r.startSize)},
                {"Stop_Size", int(r.stopSize)}, {"Mid_Pos", r.midPos}, {"Mid", uint(r.midArrow)},
                {"Start", uint(r.startArrow)}, {"Stop", uint(r.stopArrow)},
                {"Close_Type", int(r.closeType)}};
        };
        f.setUnlisted = [](ZrFigure *fig) { arcOf(fig)->centreStyle = 7; };
        f.keptUnlisted = [](ZrFigure *fig) { return arcOf(fig)->centreStyle == 7; };
    } else if (name == QLatin1String("angle mark")) {
        f.typeCode = ToolAngleOneClick;
        f.group = QStringLiteral("Angle");
        f.edit = [](QDialog *d) {
            // Each of the three edits reaches a different field: the second radio button gives
            // markStyle 2, the slider value 20 is stored unchanged, and combo index 1 gives
            // angleUnit 1.
            child<QRadioButton>(d, "angleMark_2")->setChecked(true);
            child<QSlider>(d, "pointSize")->setValue(20);
            child<QComboBox>(d, "angleType")->setCurrentIndex(1);
        };
        f.edited = [](ZrFigure *fig) {
            const ZrEditDataAngle &r = *angleOf(fig);
            return r.markStyle == 2 && r.markSize == 20 && r.angleUnit == 1;
        };
        f.written = [](ZrFigure *fig) -> ZrSettingsValues {
            const ZrEditDataAngle &r = *angleOf(fig);
            return {{"Style", int(r.markStyle)}, {"PointType", int(r.pointType)},
                {"TextType", int(r.textMode)}, {"AutoPerp", r.autoPerp}, {"Angled", r.angled},
                {"Font", r.font}, {"FontColor", r.fontColor}, {"ArcArrows", int(r.arcArrows)},
                {"MarkSize", int(r.markSize)}, {"DecimalPlaces", int(r.decimalPlaces)}};
        };
        // The angle unit goes to a group of its own, so this family expects two sections in the
        // file after one OK.
        f.secondGroup = QStringLiteral("Measurement");
        f.secondWritten = [](ZrFigure *fig) -> ZrSettingsValues {
            return {{"Angle", int(angleOf(fig)->angleUnit)}};
        };
        // Grads: drawn, but not offered.
        f.setUnlisted = [](ZrFigure *fig) { angleOf(fig)->angleUnit = 2; };
        f.keptUnlisted = [](ZrFigure *fig) { return angleOf(fig)->angleUnit == 2; };
    } else if (name == QLatin1String("marked point")) {
        f.typeCode = ToolMarkedPoint;
        f.group = QStringLiteral("Point");
        f.edit = [](QDialog *d) {
            // Zero is a real size here and must be stored as 0, not taken as "no value".
            child<QSlider>(d, "pointSize")->setValue(0);
            child<QLineEdit>(d, "text")->setText(QStringLiteral("P"));
        };
        f.edited = [](ZrFigure *fig) {
            const ZrEditDataAnnotatedPoint &r = *recordOf<ZrEditDataAnnotatedPoint>(fig);
            return r.size == 0 && r.labelText == QLatin1String("P");
        };
        f.written = [](ZrFigure *fig) -> ZrSettingsValues {
            // The label text is part of the edit but not of this list. An extra key for it in the
            // group would fail the size check in compareGroup().
            const ZrEditDataAnnotatedPoint &r = *recordOf<ZrEditDataAnnotatedPoint>(fig);
            return {{"Size", int(r.size)}, {"Font", r.font}, {"FontColor", r.fontColor},
                {"Mode", int(r.mode)}, {"CentreMark", int(r.centreMark)}};
        };
        f.setUnlisted
            = [](ZrFigure *fig) { recordOf<ZrEditDataAnnotatedPoint>(fig)->centreMark = 77; };
        f.keptUnlisted = [](ZrFigure *fig) {
            return recordOf<ZrEditDataAnnotatedPoint>(fig)->centreMark == 77;
        };
    } else if (name == QLatin1String("regular polygon")) {
        f.typeCode = ToolPolygonRegularCentre;
        // This is the second click that made() uses, so the command is given on a point the figure
        // was built from. Families that leave press alone use the point (0, 0). If the clicks in
        // made() move, move this point with them.
        f.press = QPoint(7000, 5000);
        f.group = QStringLiteral("RegPoly");
        f.edit = [](QDialog *d) { child<QLineEdit>(d, "sides")->setText(QStringLiteral("7")); };
        f.edited = [](ZrFigure *fig) { return regPolyOf(fig)->sides == 7; };
        f.written = [](ZrFigure *fig) -> ZrSettingsValues {
            return {{"Sides", int(regPolyOf(fig)->sides)}};
        };
        // The edges are resized first because the loop marks the edges that exist at that moment.
        // Every edge gets the unlisted arrow, and the check below fails if a single one has
        // changed after OK.
        f.setUnlisted = [](ZrFigure *fig) {
            regPolyOf(fig)->resizeEdges(5);
            for (ZrEdgeData &edge : regPolyOf(fig)->edges)
                edge.midArrow = 40;
        };
        f.keptUnlisted = [](ZrFigure *fig) {
            for (const ZrEdgeData &edge : regPolyOf(fig)->edges)
                if (edge.midArrow != 40)
                    return false;
            return true;
        };
    } else if (name == QLatin1String("rounded rectangle")) {
        f.typeCode = ToolRectangleRounded;
        f.group = QStringLiteral("RoundRect");
        // The length is typed with a unit and stored in hundredths of a millimetre: 9 mm becomes 9
        // * 100 = 900.
        f.edit = [](QDialog *d) { child<QLineEdit>(d, "radius")->setText(QStringLiteral("9mm")); };
        f.edited = [](ZrFigure *fig) { return recordOf<ZrEditDataRoundRect>(fig)->radius == 900; };
        f.written = [](ZrFigure *fig) -> ZrSettingsValues {
            return {{"Radius", int(recordOf<ZrEditDataRoundRect>(fig)->radius)}};
        };
    } else if (name == QLatin1String("protractor")) {
        f.typeCode = ToolProtractor360;
        f.group = QStringLiteral("Protractor360");
        f.edit = [](QDialog *d) { child<QRadioButton>(d, "clockwise")->setChecked(true); };
        // Choosing clockwise must clear the field to 0, so a new protractor has to start with a
        // non-zero value for this edit to be visible.
        f.edited = [](ZrFigure *fig) {
            return recordOf<ZrEditDataProtractor360>(fig)->antiClockwise == 0;
        };
        f.written = [](ZrFigure *fig) -> ZrSettingsValues {
            // The field is compared with 0 so that the value is a bool. It is then expected in the
            // file as "true" or "false", not as a number.
            return {{"AntiClockWise", recordOf<ZrEditDataProtractor360>(fig)->antiClockwise != 0}};
        };
    } else if (name == QLatin1String("ruler")) {
        f.typeCode = ToolRuler;
        f.group = QStringLiteral("Ruler");
        f.edit = [](QDialog *d) {
            // The slider position is not the stored width: position 4 is expected back as a
            // rulerWidth of 600.
            child<QSlider>(d, "height")->setValue(4);
            child<QLineEdit>(d, "scaleFactor")->setText(QStringLiteral("2"));
        };
        f.edited = [](ZrFigure *fig) {
            const ZrEditDataRuler &r = *recordOf<ZrEditDataRuler>(fig);
            return r.rulerWidth == 600 && r.scaleFactor == 2;
        };
        f.written = [](ZrFigure *fig) -> ZrSettingsValues {
            const ZrEditDataRuler &r = *recordOf<ZrEditDataRuler>(fig);
            return {{"ScaleType", int(r.scaleType)}, {"Margin", int(r.margin)},
                {"ShowScale", r.showScale}, {"RulerWidth", r.rulerWidth},
                {"ReverseScale", r.reverseScale}, {"Font", r.font}, {"FontColor", r.fontColor},
                {"StartAt", int(r.startAt)}, {"ScaleAtTop", r.scaleAtTop}, {"Offset", r.offset}};
        };
        f.setUnlisted = [](ZrFigure *fig) { recordOf<ZrEditDataRuler>(fig)->scaleType = 7; };
        f.keptUnlisted
            = [](ZrFigure *fig) { return recordOf<ZrEditDataRuler>(fig)->scaleType == 7; };
    } else if (name == QLatin1String("clock")) {
        f.typeCode = ToolClock;
        f.group = QStringLiteral("Clock");
        f.edit = [](QDialog *d) { child<QSlider>(d, "numberPosition")->setValue(70); };
        // The comparison with 0.7 is exact. Dividing 70 by 100.0 gives the same double as the
        // literal, while multiplying 70 by 0.01 gives the next double up and would fail.
        f.edited
            = [](ZrFigure *fig) { return recordOf<ZrEditDataClock>(fig)->numbersRatio == 0.7; };
        f.written = [](ZrFigure *fig) -> ZrSettingsValues {
            const ZrEditDataClock &r = *recordOf<ZrEditDataClock>(fig);
            return {{"ShowMinutes", r.showMinutes}, {"ShowHours", r.showHours},
                {"ShowCardinalHours", r.showCardinalHours},
                {"ShowCardinalNumbers", r.showCardinalNumbers},
                {"ShowOtherNumbers", r.showOtherNumbers}, {"NumbersRatio", r.numbersRatio},
                {"ExternalCardinal", r.externalCardinal}, {"InternalCardinal", r.internalCardinal},
                {"ExternalHours", r.externalHours}, {"InternalHours", r.internalHours},
                {"ExternalMinutes", r.externalMinutes}, {"InternalMinutes", r.internalMinutes},
                {"CardinalTickWidth", r.cardinalTickWidth}, {"HourTickWidth", r.hourTickWidth},
                {"MinuteTickWidth", r.minuteTickWidth}, {"ShowSecondHand", r.showSecondHand},
                {"ShowHands", r.showHands}, {"HourHandRatio", r.hourHandRatio},
                {"MinuteHandRatio", r.minuteHandRatio}, {"SecondHandRatio", r.secondHandRatio},
                {"HourWidthRatio", r.hourWidthRatio}, {"MinuteWidthRatio", r.minuteWidthRatio},
                {"SecondWidthRatio", r.secondWidthRatio}, {"Font", r.font},
                {"FontColor", r.fontColor}};
        };
    } else if (name == QLatin1String("bearing")) {
        f.typeCode = ToolBearings;
        f.group = QStringLiteral("Bearing");
        f.edit = [](QDialog *d) {
            // The cross is switched off, so showCross must be on in a new figure for the edit to
            // count as a change.
            child<QCheckBox>(d, "showCross")->setChecked(false);
            child<QSlider>(d, "axesArrowSize")->setValue(24);
            // A repaint of the preview between the press and the answer.
            d->repaint();
        };
        f.edited = [](ZrFigure *fig) {
            const ZrEditDataBearing &r = *recordOf<ZrEditDataBearing>(fig);
            return !r.showCross && r.arrowSize == 24;
        };
        f.written = [](ZrFigure *fig) -> ZrSettingsValues {
            const ZrEditDataBearing &r = *recordOf<ZrEditDataBearing>(fig);
            return {{"ArrowSize", int(r.arrowSize)}, {"ShowCross", r.showCross},
                {"ShowLine", r.showLine}, {"ArcArrowSize", int(r.arcArrowSize)},
                {"ShowArc", r.showArc}, {"Font", r.font}, {"FontColor", r.fontColor},
                {"ShowNorth", r.showNorth}, {"ShowESW", r.showEsw},
                {"BearingStyle", int(r.bearingStyle)}, {"ArrowType", int(r.arrowType)},
                {"ArcArrowType", int(r.arcArrowType)}};
        };
        f.setUnlisted = [](ZrFigure *fig) { recordOf<ZrEditDataBearing>(fig)->arrowType = 40; };
        f.keptUnlisted
            = [](ZrFigure *fig) { return recordOf<ZrEditDataBearing>(fig)->arrowType == 40; };
    } else if (name == QLatin1String("number line")) {
        f.typeCode = ToolNumberLine;
        f.group = QStringLiteral("NumberLine");
        f.edit = [](QDialog *d) {
            child<QCheckBox>(d, "showTicks")->setChecked(false);
            child<QCheckBox>(d, "allowBroken")->setChecked(true);
            // Widget names count from 1 and the array from 0, so function_2 is the field for
            // intervalTexts[1].
            child<QLineEdit>(d, "function_2")->setText(QStringLiteral("x>1"));
        };
        f.edited = [](ZrFigure *fig) {
            const ZrEditDataNumberLine &r = *recordOf<ZrEditDataNumberLine>(fig);
            return !r.showTicks && r.allowBrokenScale && r.intervalTexts[1] == "x>1";
        };
        // Neither the broken-scale choice nor the intervals are written.
        f.written = [](ZrFigure *fig) -> ZrSettingsValues {
            // The keys count the pens from 1: Pen1 is pens[0] and Pen3 is pens[2]. Pens have no
            // branch of their own in compareGroup() and are compared there as decoded variants.
            const ZrEditDataNumberLine &r = *recordOf<ZrEditDataNumberLine>(fig);
            return {{"Max", r.max}, {"Min", r.min}, {"Minor", r.minor}, {"Major", r.major},
                {"ShowScale", r.showScale}, {"ShowTicks", r.showTicks}, {"ShowAxis", r.showAxis},
                {"OffsetLines", r.offsetLines}, {"Font", r.font}, {"FontColor", r.fontColor},
                {"Fixed", r.fixed}, {"Scale", r.scale}, {"Pen1", r.pens[0].pen},
                {"Pen2", r.pens[1].pen}, {"Pen3", r.pens[2].pen}, {"useCircles", r.useCircles},
                {"showNegativeArrow", r.showNegativeArrow},
                {"showPositiveArrow", r.showPositiveArrow}};
        };
        f.setUnlisted = [](ZrFigure *fig) {
            ZrEditDataNumberLine &r = *recordOf<ZrEditDataNumberLine>(fig);
            // Setting a dash pattern also switches the pen to Qt::CustomDashLine, a style that no
            // item stands for. The check below looks at both the style and the pattern, because a
            // pen rebuilt from its style alone would lose the pattern.
            r.pens[2].pen.setDashPattern({4, 2, 1, 2});
            // breakType is not among the written keys, so this test is where its survival is
            // checked.
            r.breakType = 40;
        };
        f.keptUnlisted = [](ZrFigure *fig) {
            const ZrEditDataNumberLine &r = *recordOf<ZrEditDataNumberLine>(fig);
            return r.pens[2].pen.style() == Qt::CustomDashLine
                && r.pens[2].pen.dashPattern() == QVector<qreal>({4, 2, 1, 2}) && r.breakType == 40;
        };
    } else if (name == QLatin1String("unit circle")) {
        f.typeCode = ToolUnitCircle;
        f.group = QStringLiteral("UnitCircle");
        f.edit = [](QDialog *d) {
            child<QCheckBox>(d, "cotShow")->setChecked(true);
            child<QRadioButton>(d, "sector")->setChecked(true);
        };
        f.edited = [](ZrFigure *fig) {
            const ZrEditDataUnitCircle &r = *recordOf<ZrEditDataUnitCircle>(fig);
            // Both halves of the edit are needed: the check box sets showCot and the radio button
            // sets arcType.
            return r.showCot && r.arcType == ZrEditDataUnitCircle::AngleSector;
        };
        f.written = [](ZrFigure *fig) -> ZrSettingsValues {
            const ZrEditDataUnitCircle &r = *recordOf<ZrEditDataUnitCircle>(fig);
            return {{"ShowScale", r.showScale}, {"ShowAxes", r.showAxes}, {"arcArrow", r.arcArrow},
                {"ShowSin", r.showSin}, {"ShowCos", r.showCos}, {"ShowTan", r.showTan},
                {"ShowCot", r.showCot}, {"ArcType", int(r.arcType)}, {"LinePen", r.linePen.pen},
                {"SinPen", r.sinPen.pen}, {"arcPen", r.arcPen.pen}, {"CosPen", r.cosPen.pen},
                {"TanPen", r.tanPen.pen}, {"CotPen", r.cotPen.pen}};
        };
        f.setUnlisted = [](ZrFigure *fig) {
            ZrEditDataUnitCircle &r = *recordOf<ZrEditDataUnitCircle>(fig);
            r.sinPen.pen.setDashPattern({4, 2, 1, 2});
            // 7 is a value of arcType that must survive OK just like the custom dash of the pen,
            // although this choice is made with radio buttons.
            r.arcType = 7;
        };
        f.keptUnlisted = [](ZrFigure *fig) {
            const ZrEditDataUnitCircle &r = *recordOf<ZrEditDataUnitCircle>(fig);
            return r.sinPen.pen.style() == Qt::CustomDashLine && r.arcType == 7;
        };
    } else if (name.startsWith(QLatin1String("venn"))) {
        // Captured by value in the lambdas below, because they are called after this function has
        // returned.
        const bool three = name == QLatin1String("venn3");
        f.typeCode = three ? ToolVenn3 : ToolVenn2;
        f.group = QStringLiteral("Venn");
        f.edit = [three](QDialog *d) {
            child<QCheckBox>(d, three ? "abc" : "ab")->setChecked(true);
            child<ZrFontSizeCombo>(d, "FontSize")->setEditText(QStringLiteral("5mm"));
        };
        f.edited = [three](ZrFigure *fig) {
            const ZrVennRecord &r = *recordOf<ZrVennRecord>(fig);
            const int flag = three ? int(ZrEditDataVenn3::FlagABC) : int(ZrEditDataVenn2::FlagAB);
            // The size typed as 5mm is 500 hundredths of a millimetre, and 500 / 35.2778 is about
            // 14.173 points. The tolerance of 0.01 covers the rounded 14.17. flagAt() gives a
            // pointer to the flag, so the value is read through it.
            return *r.flagAt(flag) && std::fabs(r.labelFont.pointSizeF() - 14.17) < 0.01;
        };
        f.written = [](ZrFigure *fig) -> ZrSettingsValues {
            // The region flag set by the edit is not in the list. A new diagram therefore takes
            // over the font and colour, and the flag is not expected in the group.
            const ZrVennRecord &r = *recordOf<ZrVennRecord>(fig);
            return {{"Font", r.labelFont}, {"FontColor", r.labelColor}};
        };
    } else {
        // The two curve kinds differ in type code and group name, and share the edit, the checks
        // and the keys.
        const bool bezier = name == QLatin1String("bezier");
        f.typeCode = bezier ? ToolBezierCurve : ToolSmoothedCurve;
        f.group = bezier ? QStringLiteral("Bezier") : QStringLiteral("Smoothline");
        f.edit = [](QDialog *d) {
            child<QRadioButton>(d, "triple")->setChecked(true);
            child<QLineEdit>(d, "width")->setText(QStringLiteral("25"));
        };
        f.edited = [](ZrFigure *fig) {
            // The "triple" button is expected as lineType 2, and the typed 25 goes to lineSpacing
            // unchanged.
            return curveOf(fig)->lineType == 2 && curveOf(fig)->lineSpacing == 25;
        };
        f.written = curveKeys;
        f.setUnlisted = [](ZrFigure *fig) { curveOf(fig)->startArrow = 30; };
        f.keptUnlisted = [](ZrFigure *fig) { return curveOf(fig)->startArrow == 30; };
    }
    return f;
}

/// The INI lines of a group as written, key to raw text.
QMap<QString, QString> rawGroup(const QString &group)
{
    // Reads the settings file as text instead of through QSettings, so that the tests see how a
    // value is spelled, for instance "true". Values still held in memory by a live QSettings
    // object do not show up here. A file that cannot be opened gives an empty map, which then
    // fails the size check in compareGroup().
    QFile file(QSettings().fileName());
    QMap<QString, QString> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    bool inGroup = false;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Every section header switches the flag, so the next header ends the group. Keys are
        // split at the first equals sign and the rest is kept whole: Info=a=b gives key Info and
        // text a=b.
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
        else if (inGroup && line.contains(QLatin1Char('=')))
            lines.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return lines;
}

/// The group holds exactly the values, each in its type's written form.
void compareGroup(const QString &group, const ZrSettingsValues &values)
{
    // The size check catches keys that should not be there and the loop catches missing ones. A
    // failed check here returns from this function alone: the calling test is marked as failed but
    // goes on with its next statement.
    const QMap<QString, QString> raw = rawGroup(group);
    QCOMPARE(raw.size(), values.size());
    QSettings settings;
    for (const auto &[key, value] : values) {
        QVERIFY2(raw.contains(key), qPrintable(key));
        // The writer quotes a value whose bytes hold a separator.
        QString text = raw.value(key);
        // A single quote character both starts and ends with a quote, so the size test leaves it
        // alone. Otherwise the outer pair goes: "a,b" has five characters, and mid(1, 3) gives
        // a,b.
        if (text.size() > 1 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
            text = text.mid(1, text.size() - 2);
        const QVariant read = settings.value(group + QLatin1Char('/') + key);
        // The type of the expected value picks the check. Booleans and integers are compared as
        // raw text, because after conversion a 1 and a true could look the same. Doubles are
        // compared after reading, since one number can be spelled in several ways.
        switch (value.typeId()) {
        case QMetaType::Bool:
            QCOMPARE(text, value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
            QCOMPARE(text, value.toString());
            break;
        case QMetaType::Double:
            QCOMPARE(read.toDouble(), value.toDouble());
            break;
        // Fonts and colours need two checks: the stored text must be in the variant form, and the
        // decoded value must equal the expected one.
        case QMetaType::QFont:
            QVERIFY(text.startsWith(QLatin1String("@Variant(")));
            QCOMPARE(read.value<QFont>(), value.value<QFont>());
            break;
        case QMetaType::QColor:
            QVERIFY(text.startsWith(QLatin1String("@Variant(")));
            QCOMPARE(read.value<QColor>(), value.value<QColor>());
            break;
        // Strings and pens end up here and are compared as QSettings decodes them.
        default:
            QCOMPARE(read, value);
        }
    }
}

/// A family figure made by its clicks in a registry.
ZrFigure *made(GADFactory &registry, int code)
{
    ZrFigure *figure = registry.create(code, 0);
    // Corners of a square with sides of 2000 page units. The loop stops as soon as the figure
    // reports that its creation is done, so a figure that needs two points uses the first two. A
    // figure that needs more than four would leave the loop unfinished.
    const ZrVector clicks[] = {{5000, 5000}, {7000, 5000}, {7000, 7000}, {5000, 7000}};
    for (const ZrVector &at : clicks) {
        GADAttractedPoint candidate;
        candidate.position = at;
        // The point must be placed before nextCreationStep() is asked, since the answer decides
        // whether another click follows.
        figure->placeControlPoint(&candidate);
        if (figure->nextCreationStep())
            break;
    }
    // Runs after the last click, so that what the figure derives from its points matches them
    // before a dialog opens.
    figure->recompute();
    return figure;
}

// The names double as test row names and as keys for family(), so a spelling changed here must be
// changed there as well.
const QStringList writeOnOkFamilies {QStringLiteral("line"), QStringLiteral("arc"),
    QStringLiteral("smooth curve"), QStringLiteral("bezier"), QStringLiteral("angle mark"),
    QStringLiteral("marked point"), QStringLiteral("regular polygon"),
    QStringLiteral("rounded rectangle"), QStringLiteral("protractor"), QStringLiteral("ruler"),
    QStringLiteral("clock"), QStringLiteral("bearing"), QStringLiteral("number line"),
    QStringLiteral("unit circle"), QStringLiteral("venn2"), QStringLiteral("venn3")};
} // namespace

/// The protocol every figure property dialog shares, family by family, and
/// the shared fields.
class TestZrFigureProperties : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test. made() needs the figure types registered and
    // showProperties() needs the dialog openers.
    void initTestCase()
    {
        registerDrawingFigures();
        registerShapeFigures();
        registerInstrumentFigures();
        registerTextFigures();
        registerDialogOpeners();
    }
    // Called before each test and before each data row. Several tests expect an empty settings
    // file or an exact number of beeps, so anything left by the previous row would make them fail.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    void okAloneChangesTheRecordOnly_data() { families(); }
    // Presses OK without touching "set as default". The record must change, while the settings
    // stay empty and no beep is heard.
    void okAloneChangesTheRecordOnly()
    {
        QFETCH(QString, name);
        const Family f = family(name);
        GADFactory registry;
        ZrFigure *figure = made(registry, f.typeCode);
        auto &fake = ZrFakeInteraction::active();
        // The answer runs while showProperties() is executing and its return value becomes the
        // dialog's result. Capturing the family by reference works because it lives until the test
        // ends.
        fake.dialogAnswers << [&f](QDialog *dialog) {
            f.edit(dialog);
            return int(QDialog::Accepted);
        };
        QCOMPARE(figure->showProperties(nullptr, f.press, QPoint()), 0);
        QCOMPARE(fake.dialogRequests.size(), 1);
        QVERIFY(f.edited(figure));
        QVERIFY(QSettings().allKeys().isEmpty());
        QCOMPARE(fake.beeps, 0);
        // A new figure still starts from the old defaults.
        QVERIFY(!f.edited(made(registry, f.typeCode)));
    }

    void setAsDefaultTwiceThenOkWritesTheGroupOnce_data() { families(); }
    // Checks that pressing the button marks the values for saving and that OK does the writing.
    // Two presses give two beeps but still one group per name.
    void setAsDefaultTwiceThenOkWritesTheGroupOnce()
    {
        QFETCH(QString, name);
        const Family f = family(name);
        GADFactory registry;
        ZrFigure *figure = made(registry, f.typeCode);
        auto &fake = ZrFakeInteraction::active();
        // QVERIFY cannot be used in a lambda that returns int, so a write that comes too early is
        // reported as -1, which is neither Accepted (1) nor Rejected (0).
        fake.dialogAnswers << [&f](QDialog *dialog) {
            f.edit(dialog);
            child<QPushButton>(dialog, "setAsDefault")->click();
            child<QPushButton>(dialog, "setAsDefault")->click();
            // Nothing is written before the apply.
            return QSettings().allKeys().isEmpty() ? int(QDialog::Accepted) : -1;
        };
        figure->showProperties(nullptr, f.press, QPoint());
        QCOMPARE(fake.beeps, 2);
        QVERIFY(f.edited(figure));
        QStringList groups {f.group};
        if (!f.secondGroup.isEmpty())
            groups << f.secondGroup;
        // The complete list of groups is compared, so an unexpected extra section fails too.
        // Sorting puts the names in the order in which childGroups() is expected to give them.
        groups.sort();
        QCOMPARE(QSettings().childGroups(), groups);
        // The expected values come from the figure after OK, which ties the file to the record:
        // both must hold the same edit.
        compareGroup(f.group, f.written(figure));
        if (f.secondWritten) {
            compareGroup(f.secondGroup, f.secondWritten(figure));
            QVERIFY(f.secondWritten(made(registry, f.typeCode)) == f.secondWritten(figure));
        }
        // New figures of the family start from the group (a new line's
        // defaults are loaded by the page, tested in the window).
        if (f.typeCode != ToolLine)
            QVERIFY(f.written(made(registry, f.typeCode)) == f.written(figure));
    }

    void setAsDefaultThenCancelChangesNothing_data() { families(); }
    void setAsDefaultThenCancelChangesNothing()
    {
        QFETCH(QString, name);
        const Family f = family(name);
        GADFactory registry;
        ZrFigure *figure = made(registry, f.typeCode);
        // Taken before the dialog opens. The list covers the keys that would be written, while
        // edited also covers fields outside it, such as the intervals of a number line, so both
        // checks are made after the cancel.
        const ZrSettingsValues before = f.written(figure);
        ZrFakeInteraction::active().dialogAnswers << [&f](QDialog *dialog) {
            f.edit(dialog);
            child<QPushButton>(dialog, "setAsDefault")->click();
            return int(QDialog::Rejected);
        };
        figure->showProperties(nullptr, f.press, QPoint());
        // The beep belongs to the press itself and is heard even though the cancel then drops the
        // request to save.
        QCOMPARE(ZrFakeInteraction::active().beeps, 1);
        QVERIFY(!f.edited(figure));
        QVERIFY(f.written(figure) == before);
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    void anUnlistedComboValueIsKept_data() { families(); }
    void anUnlistedComboValueIsKept()
    {
        QFETCH(QString, name);
        const Family f = family(name);
        // Rounded rectangle, protractor, clock and both Venn families have no such value. QSKIP
        // ends the test for that row alone.
        if (!f.setUnlisted)
            QSKIP("no combo");
        GADFactory registry;
        ZrFigure *figure = made(registry, f.typeCode);
        // The value is put straight into the record, since the dialog offers no way to choose it.
        // OK is then pressed with nothing touched, and the dialog must not replace the value with
        // whatever its combo shows.
        f.setUnlisted(figure);
        ZrFakeInteraction::active().dialogAnswers
            << [](QDialog *) { return int(QDialog::Accepted); };
        figure->showProperties(nullptr, f.press, QPoint());
        QVERIFY(f.keptUnlisted(figure));
    }

    // Loading and applying a null record must neither crash nor write settings, even when "set as
    // default" was pressed in between.
    void aNullFigureChangesNothing()
    {
        ZrLineProperties line;
        line.loadFigure(nullptr);
        line.setAsDefault();
        line.applyToFigure(nullptr);
        ZrArcProperties arc;
        arc.loadFigure(nullptr);
        arc.setAsDefault();
        arc.applyToFigure(nullptr);
        ZrSmoothLineProperties curve;
        // For this dialog the default is requested before anything has been loaded, which must
        // work as well.
        curve.setAsDefault();
        curve.loadFigure(nullptr);
        curve.applyToFigure(nullptr);
        curve.loadBezier(nullptr);
        curve.applyToBezier(nullptr);
        // The Bezier title is expected even though the record was null, so the title has to be set
        // before or apart from the null check.
        QCOMPARE(curve.windowTitle(), QStringLiteral("Bezier Curve Properties"));
        ZrCircleProperties circle;
        // setAsDefault is not called here: for the centre mark it writes at the press, and the
        // settings must still be empty below.
        circle.loadFigure(nullptr);
        circle.applyToFigure(nullptr);
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    /// The centre mark writes its group at the press, with the values shown.
    void centreMarkWritesAtThePress_data()
    {
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<QString>("group");
        QTest::newRow("circle") << int(ToolCircleCentreRadius) << QStringLiteral("Circle");
        QTest::newRow("ellipse") << int(ToolEllipseAxis) << QStringLiteral("Ellipse");
    }
    // The centre mark departs from the shared protocol: its press writes at once, and neither OK
    // nor Cancel alters what was written. The record still follows the usual rule and changes with
    // OK alone.
    void centreMarkWritesAtThePress()
    {
        QFETCH(int, typeCode);
        QFETCH(QString, group);
        GADFactory registry;
        ZrFigure *figure = made(registry, typeCode);
        ZrEditDataCircle *record = static_cast<ZrEditDataCircle *>(figure->style.get());
        // The starting values differ from both the pressed and the final ones, so each later check
        // can tell which set it is looking at.
        record->centreStyle = 3;
        record->centreSize = 100;
        auto &fake = ZrFakeInteraction::active();
        // Pressed with "None" and 20 shown, then another style; cancelled.
        const auto script = [](int result) {
            // Returns a new answer for each result code, so the same steps can be played once with
            // Cancel and once with OK.
            return [result](QDialog *dialog) {
                auto *style = child<QComboBox>(dialog, "pointStyle");
                // Picks the item by its stored style value, which need not be its position in the
                // list.
                style->setCurrentIndex(style->findData(0));
                // The slider counts in tens, so position 2 stands for a size of 20.
                child<QSlider>(dialog, "pointSize")->setValue(2);
                child<QPushButton>(dialog, "setAsDefault")->click();
                // Changed after the press on purpose: style 0 must be in the file, while 5 is what
                // OK stores in the record.
                style->setCurrentIndex(style->findData(5));
                return result;
            };
        };
        fake.dialogAnswers << script(QDialog::Rejected);
        figure->showProperties(nullptr, QPoint(), QPoint());
        QCOMPARE(fake.beeps, 1);
        QCOMPARE(record->centreStyle, 3);
        QCOMPARE(record->centreSize, 100);
        compareGroup(group, {{"Centre", 0}, {"Size", 20}});
        QCOMPARE(QSettings().childGroups(), QStringList {group});

        // Without clearing, the values from the cancelled round would still be there and would
        // satisfy the last comparison.
        ZrTestApp::clearSettings();
        fake.dialogAnswers << script(QDialog::Accepted);
        figure->showProperties(nullptr, QPoint(), QPoint());
        QCOMPARE(record->centreStyle, 5);
        QCOMPARE(record->centreSize, 20);
        compareGroup(group, {{"Centre", 0}, {"Size", 20}});
    }

    void centreMarkSizeAndStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("styleAfter");
        QTest::addColumn<int>("sizeAfter");
        QTest::newRow("100 round trip") << 3 << 100 << 3 << 100;
        // Sizes pass through a slider that counts in tens: 155 becomes position 15 and comes back
        // as 150. In the next row 1000 is over the limit and comes back as 300.
        QTest::newRow("155 to 150") << 3 << 155 << 3 << 150;
        QTest::newRow("clamped") << 9 << 1000 << 9 << 300;
        // Style 0 is the "None" entry, and the size must survive even though no mark is drawn.
        QTest::newRow("none") << 0 << 100 << 0 << 100;
        QTest::newRow("an unlisted style kept") << 77 << 100 << 77 << 100;
    }
    void centreMarkSizeAndStyle()
    {
        QFETCH(int, style);
        QFETCH(int, size);
        ZrEditDataCircle record;
        record.centreStyle = style;
        record.centreSize = size;
        ZrCircleProperties dialog;
        dialog.loadFigure(&record);
        // Checks both directions at once: index -1, meaning nothing selected, is expected for
        // style 77 and for no other style in the table.
        QCOMPARE(dialog.pointStyle->currentIndex() == -1, style == 77);
        dialog.applyToFigure(&record);
        QTEST(record.centreStyle, "styleAfter");
        QTEST(record.centreSize, "sizeAfter");
    }

    /// The font row reads a size as a length in points under either
    /// locale; what does not read keeps the size.
    void fontRowSizes_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("points");
        // Every text is tried under both locales with the same expected result, so a comma must
        // read as a decimal point under "C" too.
        for (const char *locale : {"C", "de_DE"}) {
            const auto row = [locale](const char *typed, double points) {
                QTest::addRow("%s %s", locale, typed)
                    << QString::fromLatin1(locale) << QString::fromLatin1(typed) << points;
            };
            row("12", 12);
            row("12pt", 12);
            // 4.2 mm is 420 hundredths of a millimetre, and one point is about 35.278 of them,
            // which gives roughly 11.906 points.
            row("4.2mm", 4.2 * 100 / 35.2777777777);
            row("10,5", 10.5);
            // From here on the text is not a usable size. An empty text, a word, zero and a
            // negative number all keep 9.5, the size loaded by the test.
            row("", 9.5);
            row("abc", 9.5);
            row("0", 9.5);
            row("-3", 9.5);
        }
    }
    void fontRowSizes()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, points);
        // Created before the row, so the locale is already in place when the row is built and when
        // it reads the text.
        ZrLocaleScope scope(locale.toLatin1().constData());
        QWidget host;
        ZrDialogFontRow row;
        row.build(&host);
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSizeF(9.5);
        row.load(font, Qt::red);
        // Set after load(), which fills the row from the font and would otherwise replace the
        // typed text.
        row.font.size->setEditText(typed);
        // The target starts as a copy of the font, so a size that cannot be read leaves 9.5 in
        // place. The colour starts out invalid, so finding red in it later shows that store()
        // wrote it.
        QFont stored = font;
        QColor colour;
        row.store(stored, colour);
        QVERIFY(std::fabs(stored.pointSizeF() - points) < 0.01);
        QCOMPARE(stored.family(), QStringLiteral("Times New Roman"));
        QCOMPARE(colour, QColor(Qt::red));
    }

    void fontRowShowsTheWholeSize()
    {
        QWidget host;
        ZrDialogFontRow row;
        row.build(&host);
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSizeF(9.6);
        row.load(font, Qt::black);
        // The size is shown without decimals: 9.6 appears as 10. Storing reads that text back, so
        // the font ends up at 10.0 points even though nobody typed anything.
        QCOMPARE(row.font.size->currentText(), QStringLiteral("10"));
        QColor colour;
        row.store(font, colour);
        QCOMPARE(font.pointSizeF(), 10.0);
        // Other code finds these fields by object name, as the Venn edit above does with FontSize,
        // so the names must stay as they are.
        for (const char *name : {"FontName", "FontSize", "Bold", "Italic", "FontColor"})
            QVERIFY(host.findChild<QWidget *>(QLatin1String(name)));
    }

    void numberFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<int>("value");
        QTest::newRow("whole") << QStringLiteral("25") << true << 25;
        // Expressions are accepted and the result is cut towards zero: 7/2 is 3.5 and gives 3, and
        // -2.9 in the next row gives -2, not -3.
        QTest::newRow("truncated") << QStringLiteral("7/2") << true << 3;
        QTest::newRow("negative truncated") << QStringLiteral("-2.9") << true << -2;
        // 11 is the value the variable holds before the call, so in the failing rows it means that
        // the target was left untouched.
        QTest::newRow("empty") << QString() << false << 11;
        QTest::newRow("words") << QStringLiteral("abc") << false << 11;
        // The number is well formed but larger than 2147483647, the highest value of a 32-bit int.
        // It must be refused, not wrapped around.
        QTest::newRow("too large") << QStringLiteral("3000000000") << false << 11;
    }
    void numberFields()
    {
        QFETCH(QString, text);
        int value = 11;
        QTEST(ZrFigureProperties::readInt(text, &value), "reads");
        QTEST(value, "value");
    }

private:
    // Kept out of the slots section so that Qt Test does not run it as a test. The _data functions
    // call it to get one row per family, and the row name lets a single family be run from the
    // command line.
    void families()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : writeOnOkFamilies)
            QTest::newRow(qPrintable(name)) << name;
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
ZR_TEST_MAIN(TestZrFigureProperties)
#include "tst_zrfigureproperties.moc"
