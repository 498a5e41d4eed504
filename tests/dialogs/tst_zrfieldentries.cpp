#include "GADFactory.h"
#include "GADMath.h"
#include "ZrAScalesPage.h"
#include "ZrAxesPageHost.h"
#include "ZrAxis5.h"
#include "ZrBearingsProperties.h"
#include "ZrClockProperties.h"
#include "ZrDrawTool.h"
#include "ZrDrawingFigures.h"
#include "ZrDrawingTestState.h"
#include "ZrEditDataGridDot.h"
#include "ZrEditDataLine.h"
#include "ZrEditDataNorm.h"
#include "ZrEditDataNumberLine.h"
#include "ZrEditDataRuler.h"
#include "ZrFakeInteraction.h"
#include "ZrFigBearing.h"
#include "ZrFigClock.h"
#include "ZrFigGridDot.h"
#include "ZrFigLine.h"
#include "ZrFigNorm.h"
#include "ZrFigNumberLine.h"
#include "ZrFigRuler.h"
#include "ZrFigTriangle.h"
#include "ZrFigUnitCircle.h"
#include "ZrGridDotProperties.h"
#include "ZrInstrumentFigures.h"
#include "ZrLength.h"
#include "ZrLineProperties.h"
#include "ZrNormDistProperties.h"
#include "ZrNumberLineProperties.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrOptionPlane5.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrRulerProperties.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTriangleProperties.h"
#include "ZrTypedTexts.h"
#include "ZrUnitCircleProperties.h"

#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace {
/// One numeric field of one dialog: a figure to edit, the dialog run on it
/// with the field's text, what the field allows (from its rule), and
/// whether the figure then shows the value.
struct FieldEntry
{
    QString field; ///< as the refusal names it
    int tool = 0;
    /// Loads a dialog on the figure, types the text, presses OK; applies it
    /// when the dialog closed. True when it closed.
    std::function<bool(ZrFigure *, const QString &)> run;
    /// What the field takes: the value it then holds, none when refused.
    std::function<std::optional<double>(const TypedText &)> takes;
    /// The figure shows the value.
    std::function<bool(ZrFigure *, double)> shows;
    /// Other fields a refusal may name (a rule across fields), or "*" for
    /// words of the figure's own (a triangle that does not exist).
    QStringList related;
};

template<typename Dialog, typename Figure>
bool pressOk(Figure *figure, QLineEdit *Dialog::*field, const QString &text)
{
    Dialog dialog;
    dialog.loadFigure(figure);
    (dialog.*field)->setText(text);
    dialog.accept();
    if (dialog.result() != QDialog::Accepted)
        return false;
    dialog.applyToFigure(figure);
    return true;
}

QByteArray figureBytes(ZrFigure *figure)
{
    return writtenBy([figure](QDataStream &stream) { figure->save(stream); });
}

std::optional<double> within(const TypedText &typed, double low, double high)
{
    const std::optional<double> value = readable(typed);
    return value && *value >= low && *value <= high ? value : std::nullopt;
}

std::optional<double> wholeWithin(const TypedText &typed, double low, double high)
{
    const std::optional<double> value = within(typed, low, high);
    return value && *value == std::trunc(*value) ? value : std::nullopt;
}

bool same(double shown, double expected)
{
    return std::fabs(shown - expected) <= 1e-9 * std::max(1.0, std::fabs(expected));
}

/// The figure of the tool in the registry, its points at the corners given
/// (the rest of a four-point figure's corners completed).
ZrFigure *placed(GADFactory &registry, int tool)
{
    ZrFigure *figure = registry.create(tool, 0);
    QVector<ZrVector> at;
    if (tool == ToolTriangleScalene)
        at = {{0, 0}, {4000, 0}, {0, 3000}}; // a 3-4-5 triangle in cm: a = 5
    else if (figure->points.count() >= 4)
        at = {{0, 0}, {20000, 0}, {20000, 4000}, {0, 4000}};
    else if (tool == ToolBearings)
        at = {{5000, 5000}, {5000, 4000}, {5000, 3000}};
    else
        at = {{1000, 1000}, {21000, 1000}};
    for (int k = 0; k < at.size() && k < figure->points.count(); ++k)
        figure->points.editPoint(k)->position = at[k];
    figure->points.updatePositions();
    if (auto *triangle = dynamic_cast<ZrFigTriangle *>(figure))
        triangle->triangle.remeasure = true;
    figure->recompute();
    return figure;
}

void paint(ZrFigure *figure)
{
    ZrRecordingPaintDevice device(QSize(3000, 3000), 300);
    QPainter painter(&device);
    figure->draw(&painter, figure->drawingPen(), QBrush(), nullptr);
}

/// The number line's axis runs from about the typed ends: each end within a
/// fifth of the span. Without broken scales it reaches 0.
bool axisRuns(ZrFigure *figure, double low, double high)
{
    auto *line = static_cast<ZrFigNumberLine *>(figure);
    paint(figure);
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    const ZrAxis5 *axis = line->horizontal ? line->plane.xAxis.get() : line->plane.yAxis.get();
    const double slack = (high - low) / 5;
    return axis->rangeMin <= low + 1e-9 && axis->rangeMin >= low - slack
        && axis->rangeMax >= high - 1e-9 && axis->rangeMax <= high + slack;
}

template<typename Dialog, typename Figure>
std::function<bool(ZrFigure *, const QString &)> typing(QLineEdit *Dialog::*field)
{
    return [field](ZrFigure *figure, const QString &text) {
        return pressOk(static_cast<Figure *>(figure), field, text);
    };
}

/// Types into the first normal curve's page of the dialog, the one shown.
std::function<bool(ZrFigure *, const QString &)> normalCurveTyping(const char *name)
{
    return [name](ZrFigure *figure, const QString &text) {
        ZrNormDistProperties dialog(static_cast<ZrFigNorm *>(figure)->normData());
        for (QLineEdit *edit : dialog.findChildren<QLineEdit *>(QLatin1String(name)))
            if (edit->isVisibleTo(&dialog))
                edit->setText(text);
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    };
}

ZrNormDistData &firstCurve(ZrFigure *figure)
{
    return static_cast<ZrFigNorm *>(figure)->normData()->curves[0];
}

QList<FieldEntry> fieldEntries()
{
    QList<FieldEntry> entries;
    entries.append({QStringLiteral("Side a"), ToolTriangleScalene,
        [](ZrFigure *figure, const QString &text) {
            ZrTriangleProperties dialog;
            dialog.loadFigure(static_cast<ZrFigTriangle *>(figure));
            dialog.fields[ZrGRTriangle::SideA]->setText(text);
            dialog.accept();
            if (dialog.result() != QDialog::Accepted)
                return false;
            dialog.applyToFigure(static_cast<ZrFigTriangle *>(figure));
            return true;
        },
        // With b = 3 and c = 4 a triangle exists for 1 < a < 7.
        [](const TypedText &typed) -> std::optional<double> {
            const std::optional<double> value = readable(typed);
            return value && *value > 1 && *value < 7 ? value : std::nullopt;
        },
        [](ZrFigure *figure, double a) {
            return same(
                GADMath::norm(figure->points.mappedPoint(1) - figure->points.mappedPoint(2)) / 1000,
                a);
        },
        {QStringLiteral("*")}});
    entries.append({QStringLiteral("Start Scale At"), ToolRuler,
        typing<ZrRulerProperties, ZrFigRuler>(&ZrRulerProperties::startScale),
        [](const TypedText &typed) { return wholeWithin(typed, -999999, 999999); },
        [](ZrFigure *figure, double start) {
            return static_cast<ZrFigRuler *>(figure)->rulerData()->startAt == start;
        },
        {}});
    entries.append({QStringLiteral("Scale Factor"), ToolRuler,
        typing<ZrRulerProperties, ZrFigRuler>(&ZrRulerProperties::scaleFactor),
        // The 20 cm ruler draws at most 100000 ticks of 1 mm: a factor of
        // 0.002 or more.
        [](const TypedText &typed) { return within(typed, 0.002, 1e308); },
        [](ZrFigure *figure, double factor) {
            return static_cast<ZrFigRuler *>(figure)->rulerData()->scaleFactor == factor;
        },
        {}});
    entries.append({QStringLiteral("Decimal places"), ToolLine,
        typing<ZrLineProperties, ZrFigLine>(&ZrLineProperties::decimalPlaces),
        // Empty shows 2 places.
        [](const TypedText &typed) -> std::optional<double> {
            if (typed.text.isEmpty())
                return 2.0;
            return wholeWithin(typed, 0, ZrEditDataLine::mostDecimalPlaces);
        },
        [](ZrFigure *figure, double places) {
            return static_cast<ZrFigLine *>(figure)->lineData()->decimalPlaces == places;
        },
        {}});
    // The number line runs from -5 to 5 with ticks 0.5 and 1; at most 200
    // ticks are drawn.
    entries.append({QStringLiteral("Minimum"), ToolNumberLine,
        typing<ZrNumberLineProperties, ZrFigNumberLine>(&ZrNumberLineProperties::min),
        [](const TypedText &typed) -> std::optional<double> {
            const std::optional<double> value = within(typed, -95, 5);
            return value && *value < 5 ? value : std::nullopt;
        },
        [](ZrFigure *figure, double low) { return axisRuns(figure, low, 5); },
        {QStringLiteral("Maximum"), QStringLiteral("Minor Ticks")}});
    entries.append({QStringLiteral("Maximum"), ToolNumberLine,
        typing<ZrNumberLineProperties, ZrFigNumberLine>(&ZrNumberLineProperties::max),
        [](const TypedText &typed) -> std::optional<double> {
            const std::optional<double> value = within(typed, -5, 95);
            return value && *value > -5 ? value : std::nullopt;
        },
        [](ZrFigure *figure, double high) { return axisRuns(figure, -5, high); },
        {QStringLiteral("Minor Ticks")}});
    entries.append({QStringLiteral("Minor Ticks"), ToolNumberLine,
        typing<ZrNumberLineProperties, ZrFigNumberLine>(&ZrNumberLineProperties::minor),
        [](const TypedText &typed) { return within(typed, 0.05, 1e308); },
        [](ZrFigure *figure, double step) {
            return parseFractionText(
                       static_cast<ZrFigNumberLine *>(figure)->numberLineData()->minor, true)
                == step;
        },
        {}});
    entries.append({QStringLiteral("Standard Deviation"), ToolNormalCurve,
        normalCurveTyping("standardDeviation"),
        [](const TypedText &typed) -> std::optional<double> {
            const std::optional<double> value = readable(typed);
            return value && *value > 0 ? value : std::nullopt;
        },
        [](ZrFigure *figure, double sd) { return firstCurve(figure).standardDeviation == sd; },
        {}});
    entries.append(
        {QStringLiteral("Low Bound"), ToolNormalCurve, normalCurveTyping("lowBound"), readable,
            [](ZrFigure *figure, double low) { return firstCurve(figure).lowBound == low; }, {}});
    entries.append({QStringLiteral("Major Size"), ToolGridPapers,
        typing<ZrGridDotProperties, ZrFigure>(&ZrGridDotProperties::majorSize),
        // In centimetres: from 0.05 (0.5 mm) to 30000 (what the page holds).
        [](const TypedText &typed) { return within(typed, 0.05, 30000); },
        [](ZrFigure *figure, double size) {
            const auto *record = dynamic_cast<const ZrEditDataGridDot *>(figure->style.get());
            return same(ZrFigGridDot::spacingOf(record->majorSize), size * 1000);
        },
        {}});
    entries.append({QStringLiteral("Angle"), ToolUnitCircle,
        // As the figure's property command: the angle from the text after OK.
        [](ZrFigure *figure, const QString &text) {
            auto *circle = static_cast<ZrFigUnitCircle *>(figure);
            if (!pressOk(circle, &ZrUnitCircleProperties::angle, text))
                return false;
            circle->setAngleFromText();
            circle->applyAngle();
            return true;
        },
        // Degrees, or radians where pi is typed; at most 100 turns.
        [](const TypedText &typed) -> std::optional<double> {
            const std::optional<double> value = readable(typed);
            if (!value)
                return std::nullopt;
            const double radians
                = typed.text.contains(QChar(0x03c0)) ? *value : *value * 3.14159265358979 / 180;
            return std::fabs(radians) <= 200 * 3.14159265358979 ? std::optional(radians)
                                                                : std::nullopt;
        },
        [](ZrFigure *figure, double radians) {
            return same(static_cast<ZrFigUnitCircle *>(figure)->angle, radians);
        },
        {}});
    entries.append({QStringLiteral("Bearing"), ToolBearings,
        typing<ZrBearingsProperties, ZrFigBearing>(&ZrBearingsProperties::bearingString),
        [](const TypedText &typed) { return within(typed, 0, 360); },
        [](ZrFigure *figure, double degrees) {
            auto *bearing = static_cast<ZrFigBearing *>(figure);
            const ZrVector origin = bearing->points.mappedPoint(ZrFigBearing::Origin);
            const ZrVector north = bearing->points.mappedPoint(ZrFigBearing::NorthPoint) - origin;
            const ZrVector target = bearing->points.mappedPoint(ZrFigBearing::Target) - origin;
            // North is both 0 and 360.
            const double apart = std::fmod(
                std::fabs(target.angleTo(north) * zrShortDegreesPerRadian - degrees), 360);
            return apart < 1e-6 || 360 - apart < 1e-6;
        },
        {}});
    return entries;
}
} // namespace

/// Every numeric field of the figure dialogs by one rule: at OK a text is
/// taken and the figure then holds its value, or it is refused with a
/// message naming the field and the text, and the figure is unchanged.
class TestZrFieldEntries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDrawingFigures();
        registerShapeFigures();
        registerInstrumentFigures();
    }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    void everyFieldTakesOrRefuses()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        for (const FieldEntry &entry : fieldEntries()) {
            for (const TypedText &typed : typedTexts()) {
                const QString row = entry.field + QStringLiteral(" \"") + typed.text + u'"';
                GADFactory registry;
                ZrFigure *figure = placed(registry, entry.tool);
                const QByteArray before = figureBytes(figure);
                fake.messages.clear();
                const bool taken = entry.run(figure, typed.text);
                const std::optional<double> expected = entry.takes(typed);
                if (taken) {
                    QVERIFY2(fake.messages.isEmpty(), qPrintable(row));
                    QVERIFY2(expected, qPrintable(row + QStringLiteral(" was taken")));
                    QVERIFY2(entry.shows(figure, *expected),
                        qPrintable(row + QStringLiteral(" is not shown")));
                    continue;
                }
                QVERIFY2(!expected, qPrintable(row + QStringLiteral(" was refused")));
                QCOMPARE(fake.messages.size(), 1);
                const QString words = fake.messages.first().text;
                bool named = words.startsWith(entry.field + QStringLiteral(": \""))
                    && words.contains(u'"' + typed.text + u'"');
                for (const QString &other : entry.related)
                    named = named || other == u'*' || words.startsWith(other + u':');
                QVERIFY2(named, qPrintable(row + QStringLiteral(": ") + words));
                QVERIFY2(figureBytes(figure) == before, qPrintable(row));
            }
        }
    }

    /// The Scales page of a plane from -10 to 10 (minor 1, major 2): x
    /// Maximum and x Minor take what the axis can draw, else are refused by
    /// name and the plane keeps its texts.
    void scalesPageTakesOrRefuses()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        struct ScaleField
        {
            const char *object;
            QString name;
            QString ZrOptionAxes2::*text;
            std::function<std::optional<double>(const TypedText &)> takes;
        };
        const ScaleField fields[] = {{"xMax", QStringLiteral("x Maximum"), &ZrOptionAxes2::max,
                                         [](const TypedText &typed) -> std::optional<double> {
                                             // Above -10, with at most 200 ticks of 1.
                                             const std::optional<double> v
                                                 = within(typed, -10, 190);
                                             return v && *v > -10 ? v : std::nullopt;
                                         }},
            {"xMinor", QStringLiteral("x Minor"), &ZrOptionAxes2::minor,
                [](const TypedText &typed) { return within(typed, 0.1, 1e308); }}};
        for (const ScaleField &field : fields) {
            for (const TypedText &typed : typedTexts()) {
                const QString row = field.name + QStringLiteral(" \"") + typed.text + u'"';
                ZrOptionPlane5 plane;
                for (ZrOptionAxes2 *axis : {&plane.xAxis, &plane.yAxis}) {
                    axis->min = QStringLiteral("-10");
                    axis->max = QStringLiteral("10");
                    axis->minor = QStringLiteral("1");
                    axis->major = QStringLiteral("2");
                    axis->autoMin = axis->autoMax = axis->autoMinor = axis->autoMajor = false;
                    axis->logScale = false;
                }
                plane.scaleRestriction = ZrOptionPlane5::ScaleFree;
                const ZrOptionAxes2 before = plane.xAxis;
                ZrAxesPageHost host;
                auto *page = new ZrAScalesPage(&plane);
                host.addPage(QStringLiteral("Scale"), page);
                host.setCurrentPage(page);
                pageChild<QLineEdit>(page, field.object)->setText(typed.text);
                fake.messages.clear();
                host.accept();
                const std::optional<double> expected = field.takes(typed);
                if (host.result() == QDialog::Accepted) {
                    QVERIFY2(expected, qPrintable(row + QStringLiteral(" was taken")));
                    QCOMPARE(plane.xAxis.*field.text, typed.text);
                    QVERIFY2(same(parseFractionText(plane.xAxis.*field.text, true), *expected),
                        qPrintable(row));
                    continue;
                }
                QVERIFY2(!expected, qPrintable(row + QStringLiteral(" was refused")));
                QCOMPARE(fake.messages.size(), 1);
                QVERIFY2(fake.messages.first().text.startsWith(
                             field.name + QStringLiteral(": \"") + typed.text + u'"')
                        || fake.messages.first().text.startsWith(QStringLiteral("x Minor: ")),
                    qPrintable(row + QStringLiteral(": ") + fake.messages.first().text));
                QCOMPARE(plane.xAxis.max, before.max);
                QCOMPARE(plane.xAxis.minor, before.minor);
            }
        }
    }

    /// A line's typed length is read as typed, in scientific notation too,
    /// and refused past what the page holds (30000 cm), never changed.
    void lineLengthEntry_data()
    {
        QTest::addColumn<QString>("length");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("hundredths");
        QTest::newRow("1e300") << "1e300" << false << 0.0;
        QTest::newRow("99999999999") << "99999999999" << false << 0.0;
        QTest::newRow("30000") << "30000" << true << 3e7;
        QTest::newRow("30001") << "30001" << false << 0.0;
        QTest::newRow("1e-300") << "1e-300" << true << 1e-297;
        QTest::newRow("2e1") << "2e1" << true << 20000.0;
        QTest::newRow("abc") << "abc" << false << 0.0;
    }
    void lineLengthEntry()
    {
        QFETCH(QString, length);
        QFETCH(bool, readable);
        const int cm = ZrLength::Centimetre;
        QCOMPARE(ZrLineEntry::readable(ToolLineRTH, length, QStringLiteral("0"), cm), readable);
        if (readable) {
            const ZrVector end = ZrLineEntry::endPoint(
                ToolLineRTH, ZrVector(0, 0), length, QStringLiteral("0"), cm);
            QTEST(end.x, "hundredths");
        }
    }

    /// Reversed ranges: a Minimum at or above the Maximum is refused.
    void reversedAxisIsRefused_data()
    {
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::newRow("5 and -5") << "5"
                                  << "-5";
        QTest::newRow("3 and 3") << "3"
                                 << "3";
    }
    void reversedAxisIsRefused()
    {
        QFETCH(QString, min);
        QFETCH(QString, max);
        GADFactory registry;
        auto *line = static_cast<ZrFigNumberLine *>(placed(registry, ToolNumberLine));
        const QByteArray before = figureBytes(line);
        ZrNumberLineProperties dialog;
        dialog.loadFigure(line);
        dialog.min->setText(min);
        dialog.max->setText(max);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(ZrFakeInteraction::active().messages.size(), 1);
        QCOMPARE(ZrFakeInteraction::active().messages.first().text,
            QStringLiteral("Maximum: \"%1\" cannot be used; type a number above %2 (the Minimum).")
                .arg(max, min));
        QCOMPARE(figureBytes(line), before);
    }

    /// Bounds typed in either order are read as the range between them:
    /// the probability between them is never negative.
    void normalCurveBoundsReadInOrder_data()
    {
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::newRow("1 and -1") << "1"
                                  << "-1" << -1.0 << 1.0;
        QTest::newRow("-1 and 1") << "-1"
                                  << "1" << -1.0 << 1.0;
        QTest::newRow("2 and 0.5") << "2"
                                   << "0.5" << 0.5 << 2.0;
        QTest::newRow("-1 and -3") << "-1"
                                   << "-3" << -3.0 << -1.0;
        QTest::newRow("pi key and 0") << QString::fromUtf16(u"\u03c0") << "0" << 0.0 << M_PI;
    }
    void normalCurveBoundsReadInOrder()
    {
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(double, lower);
        QFETCH(double, upper);
        GADFactory registry;
        auto *curve = static_cast<ZrFigNorm *>(placed(registry, ToolNormalCurve));
        ZrNormDistProperties dialog(curve->normData());
        for (const auto &[name, text] :
            {std::pair {"lowBound", low}, std::pair {"highBound", high}})
            for (QLineEdit *edit : dialog.findChildren<QLineEdit *>(QLatin1String(name)))
                if (edit->isVisibleTo(&dialog))
                    edit->setText(text);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The reference: the standard normal's P(lower < z < upper) from the
        // error function, rounded to the 4 decimals the label shows.
        const double between
            = (std::erf(upper / std::sqrt(2.0)) - std::erf(lower / std::sqrt(2.0))) / 2;
        QCOMPARE(curve->variableValue(QStringLiteral("$between")), formatPlainNumber(between, 4));
        QCOMPARE(curve->variableValue(QStringLiteral("$low")).toDouble(), lower);
        QVERIFY(curve->variableValue(QStringLiteral("$between")).toDouble() >= 0);
    }

    /// Clock times: a time of day is drawn, anything else refused.
    void clockTimes_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("hours"); // -1: refused
        QTest::addColumn<int>("minutes");
        QTest::newRow("10:30") << "10:30" << 10 << 30;
        QTest::newRow("15:05:20") << "15:05:20" << 3 << 5;
        QTest::newRow("1030") << "1030" << 10 << 30;
        QTest::newRow("0:00") << "0:00" << 0 << 0;
        QTest::newRow("23:59") << "23:59" << 11 << 59;
        QTest::newRow("25:61") << "25:61" << -1 << 0;
        QTest::newRow("12:60") << "12:60" << -1 << 0;
        QTest::newRow("abc") << "abc" << -1 << 0;
        QTest::newRow("empty") << "" << -1 << 0;
        QTest::newRow("7") << "7" << -1 << 0;
    }
    void clockTimes()
    {
        QFETCH(QString, time);
        QFETCH(int, hours);
        GADFactory registry;
        auto *clock = static_cast<ZrFigClock *>(placed(registry, ToolClock));
        const QByteArray before = figureBytes(clock);
        const bool taken = pressOk(clock, &ZrClockProperties::time, time);
        QCOMPARE(taken, hours >= 0);
        if (!taken) {
            QCOMPARE(ZrFakeInteraction::active().messages.size(), 1);
            QVERIFY(ZrFakeInteraction::active().messages.first().text.startsWith(
                QStringLiteral("Time: \"%1\" cannot be used; type a time of day").arg(time)));
            QCOMPARE(figureBytes(clock), before);
            return;
        }
        paint(clock);
        QCOMPARE(clock->hours, hours);
        QTEST(clock->minutes, "minutes");
    }

    /// The refusal says what is allowed.
    void refusalsSayWhatIsAllowed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("ruler start 1e300")
            << "1e300"
            << "Start Scale At: \"1e300\" cannot be used; type a whole number from -999999 to "
               "999999.";
        QTest::newRow("ruler start 2.5")
            << "2.5"
            << "Start Scale At: \"2.5\" cannot be used; type a whole number from -999999 to "
               "999999.";
    }
    void refusalsSayWhatIsAllowed()
    {
        QFETCH(QString, text);
        GADFactory registry;
        QVERIFY(!pressOk(static_cast<ZrFigRuler *>(placed(registry, ToolRuler)),
            &ZrRulerProperties::startScale, text));
        QCOMPARE(ZrFakeInteraction::active().messages.size(), 1);
        QTEST(ZrFakeInteraction::active().messages.first().text, "message");
        QCOMPARE(
            ZrFakeInteraction::active().messages.first().title, QStringLiteral("Ruler Properties"));
    }

    /// Sides that make no triangle are refused in the solver's words.
    void noTriangleIsRefused()
    {
        GADFactory registry;
        ZrFigure *figure = placed(registry, ToolTriangleScalene);
        const QByteArray before = figureBytes(figure);
        ZrTriangleProperties dialog;
        dialog.loadFigure(static_cast<ZrFigTriangle *>(figure));
        dialog.fields[ZrGRTriangle::SideA]->setText(QStringLiteral("10"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(ZrFakeInteraction::active().messages.size(), 1);
        QVERIFY2(ZrFakeInteraction::active().messages.first().text.startsWith(
                     QStringLiteral("Not a triangle.")),
            qPrintable(ZrFakeInteraction::active().messages.first().text));
        QCOMPARE(dialog.fields[ZrGRTriangle::SideA]->text(), QStringLiteral("10"));
        QCOMPARE(figureBytes(figure), before);
    }
};

ZR_TEST_MAIN(TestZrFieldEntries)
#include "tst_zrfieldentries.moc"
