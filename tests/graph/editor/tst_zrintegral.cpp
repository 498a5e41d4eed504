/*
 * Checks the integral overlay of a graph: its numeric results, polygons, label texts, mouse and
 * keyboard editing, painting and stored forms. Numeric tests compile typed functions on a laid-out
 * plane, let compute() bind an integral to them by index, then read its values and pixel polygons.
 * Text tests go through a list, which formats values and formulas by item index. Stream tests
 * build the expected bytes by hand and compare them with the written ones, or read them back,
 * including damaged and shortened input. compute() has to run before values, polygons or bound
 * pointers are read, unless a test sets those fields itself.
 */
#include "../engine/ZrEnginePlane.h"
#include "ZrConstant.h"
#include "ZrConstantSet.h"
#include "ZrEnvironment.h"
#include "ZrFunction5.h"
#include "ZrIntegralFunction.h"
#include "ZrLegacyBytes.h"
#include "ZrLocaleScope.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrOverlayOptions.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QDataStream>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace {
/// Functions typed as text and compiled on one laid-out plane.
struct IntegralScene
{
    // The range is unsigned text, since the constructor puts the minus sign in front itself: "4.8"
    // lays out both axes from -4.8 to 4.8. A larger range means fewer pixels per unit and so fewer
    // samples in the exact and Simpson fills.
    explicit IntegralScene(const QStringList &texts, const QString &range = QStringLiteral("10"),
        int angleSystem = AngleSystemRadians)
        : plane(QLatin1Char('-') + range, range, QLatin1Char('-') + range, range, angleSystem)
    {
        // The vector gets its full size once, before anything points into it. Integrals keep
        // pointers to these elements after compute(), and a later resize could move them and leave
        // those pointers dangling.
        functions.resize(size_t(texts.size()), ZrFunction5(&plane.plane));
        for (int i = 0; i < texts.size(); ++i) {
            // Compiling and linking go function by function, so functions[i] belongs to texts[i]
            // and the indices in an integral follow the order of the texts.
            plane.compiled(functions[size_t(i)], texts[i]);
            // The function keeps a pointer to this scene's own constants, so a scene must not be
            // copied or moved while its functions are in use. A later setValue() on a constant
            // shows up at the next compute().
            functions[size_t(i)].options.constants = &constants;
        }
    }
    // Passes the functions as a plain array with its count, so the integral can check its indices
    // against the count. It can be called repeatedly on one integral, which several tests do after
    // changing bounds, mode or constants.
    void compute(ZrIntegralFunction &integral)
    {
        integral.compute(functions.data(), int(functions.size()), &plane.plane, &constants);
    }

    // The order of these members matters. Members are destroyed in reverse, so the functions go
    // first, while the plane and the constants they point to still exist.
    ZrConstantSet constants;
    ZrEnginePlane plane;
    std::vector<ZrFunction5> functions;
};

// Returns a new integral on function 0 that the caller owns: a test either wraps it in a
// unique_ptr or appends it to a list, which then frees it. The second function index keeps its
// default, and nothing is computed yet.
ZrIntegralFunction *integralOf(int type, const QString &lower, const QString &upper,
    const QString &divisions = QStringLiteral("10"))
{
    auto *integral = new ZrIntegralFunction;
    integral->functionIndex = 0;
    integral->renderType = type;
    integral->lowerText = lower;
    integral->upperText = upper;
    integral->divisionsText = divisions;
    return integral;
}

// Builds records of the two older formats byte by byte. The base takes this type as its parameter,
// so calls such as text() return the derived type and chain straight into integral4() or
// integral3().
struct LegacyBytes : ZrLegacyBytesOf<LegacyBytes>
{
    // Writes the colour in the byte order blue, green, red, alpha. For example, argb(10, 20, 30,
    // 255) gives the bytes 30, 20, 10, 255, a 32-bit ARGB value in little-endian order.
    LegacyBytes &argb(int r, int g, int b, int a)
    {
        return raw(quint8(b)).raw(quint8(g)).raw(quint8(r)).raw(quint8(a));
    }
    /// The 16-byte GDI+ pen record: colour at 0, width at 4.
    LegacyBytes &gdiplusPen()
    {
        // Colour and width are both zero bytes here; the tests that read this record check the
        // brush and the other fields but not the pen.
        bytes.append(QByteArray(16, '\0'));
        return *this;
    }
    // Body of a format 4 integral, without its opening tag. The caller writes the tag, which lets
    // a test put a wrong one in front of an otherwise complete body. Only the function index
    // varies, so two records in one list can be told apart.
    LegacyBytes &integral4(int index)
    {
        // In order: version 1, reserved 7, one-function mode, bounds "0" and "2", the two function
        // indices, then integral 1.5 and area 2.5. The two values differ so that a swapped read is
        // noticed.
        i16(1).i32(7).flag(false).text("0").text("2").i32(index).i32(-2).real(1.5).real(2.5);
        // The two flags are the y-axis mode (off) and the differing area (on). After the pen and
        // the brush colour come the area option and the divisions "4".
        flag(false).flag(true).gdiplusPen().i32(0).argb(10, 20, 30, 255).flag(true).text("4");
        // Render type 6 is the left sum, followed by the lower and upper label and the closing
        // tag.
        return i32(6).text("L").text("U").text("/ZrIntegralFunction/");
    }
    // Body of a format 3 integral, again without the opening tag. It has no divisions and no
    // render type, so a reader has to leave those at their defaults.
    LegacyBytes &integral3(int index)
    {
        // The texts "s" and "t" are not the bound labels: after reading such a record both labels
        // are expected to be empty.
        i16(1).i32(7).flag(true).text("0").text("2").i32(index).i32(1).text("s").text("t");
        // The first two flags are the y-axis mode and the differing area, and the last one, after
        // the colour, is the area option. The colour belongs to the brush; the pen stays at its
        // default.
        real(1.5).real(2.5).flag(false).flag(true).flag(true).colour(10, 20, 30).flag(false);
        return text("/ZrIntegralFunction/");
    }
};

/// An integral with every stored field away from its default.
void fillStored(ZrIntegralFunction &integral)
{
    // No two neighbouring fields of the same type get the same value where a mix-up could hide,
    // such as 1 and 0 for the function indices or 1.25 and 2.5 for the values.
    integral.reserved = 5;
    integral.twoFunctions = true;
    integral.lowerText = QStringLiteral("-2");
    integral.upperText = QStringLiteral("pi");
    integral.functionIndex = 1;
    integral.secondFunctionIndex = 0;
    // Both values are set by hand and no compute() follows, so a stream test sees whether the
    // stored numbers themselves come through.
    integral.integralValue = 1.25;
    integral.areaValue = 2.5;
    integral.yAxisMode = true;
    integral.areaDiffers = true;
    integral.pen.pen.setColor(Qt::red);
    // 1.5 pt equals 2 pixels at 96 dpi (1.5 / 72 * 96 = 2), which matches the plain two-pixel pen
    // of the version 2 record.
    integral.pen.setWidthPt(1.5);
    integral.brush = QBrush(QColor(1, 2, 3, 40), Qt::CrossPattern);
    integral.showAreaIfDifferent = false;
    integral.divisionsText = QStringLiteral("7");
    // The midpoint type has the number 5, the same as the reserved value above, so the expected
    // bytes contain that number twice with different meanings.
    integral.renderType = IntegralMidpoint;
    integral.lowerLabel = QStringLiteral("a");
    integral.upperLabel = QStringLiteral("b");
}

// Compares the fields that the stream holds. Bound pointers, polygons and validity are left out
// because they come from compute(). A failing QCOMPARE returns from this helper only: the failure
// is recorded, but the calling test runs on.
void compareStored(const ZrIntegralFunction &a, const ZrIntegralFunction &b, bool samePen = true)
{
    QCOMPARE(a.reserved, b.reserved);
    QCOMPARE(a.twoFunctions, b.twoFunctions);
    QCOMPARE(a.lowerText, b.lowerText);
    QCOMPARE(a.upperText, b.upperText);
    QCOMPARE(a.functionIndex, b.functionIndex);
    QCOMPARE(a.secondFunctionIndex, b.secondFunctionIndex);
    QCOMPARE(a.integralValue, b.integralValue);
    QCOMPARE(a.areaValue, b.areaValue);
    QCOMPARE(a.yAxisMode, b.yAxisMode);
    QCOMPARE(a.areaDiffers, b.areaDiffers);
    // Version 2 records store a plain QPen in pixels, so the converted pen cannot equal a source
    // pen set in points. That caller passes false and checks the width and colour itself.
    if (samePen) {
        QCOMPARE(a.pen.pen, b.pen.pen);
        QCOMPARE(a.pen.widthPt, b.pen.widthPt);
    }
    QCOMPARE(a.brush, b.brush);
    QCOMPARE(a.showAreaIfDifferent, b.showAreaIfDifferent);
    QCOMPARE(a.divisionsText, b.divisionsText);
    QCOMPARE(a.renderType, b.renderType);
    QCOMPARE(a.lowerLabel, b.lowerLabel);
    QCOMPARE(a.upperLabel, b.upperLabel);
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test but fills the table for the slot of the same name, which fetches the columns by
// name and type. The class has no fields, so each test creates the scene, integral or list it
// needs.
class TestIntegral : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void bindingAndValidity();
    void sums_data();
    void sums();
    void exactTexts_data();
    void exactTexts();
    void improperIntegralsAgainstClosedForms();
    void refusedKinds_data();
    void refusedKinds();
    void refusalFollowsTheKind();
    void hostileInputsStayWithinCaps_data();
    void hostileInputsStayWithinCaps();
    void exactEdgesLieOnTheCurves_data();
    void exactEdgesLieOnTheCurves();
    void recomputedExactFillsAreFresh_data();
    void recomputedExactFillsAreFresh();
    void labelsFollowConstants();
    void dragAndKeys();
    void usesConstant_data();
    void usesConstant();
    void hitTestEvenOdd();
    void hitTestLeftSum();
    void selectInRect();
    void formulaText();
    void listTexts();
    void paintsByLook();
    void paintsPixels();
    void copiesAndReset();
    void streamBytes();
    void streamVersion2AndList1();
    void defaultsBlock();
    void legacyRecords();
    void damagedStreams_data();
    void damagedStreams();
    void truncationAtEveryByte();
    void assignKeepsObjects();
};

// Covers the default integral, one built from the user's options, and a default one that is
// computed without having been attached to a function.
void TestIntegral::defaults()
{
    ZrIntegralFunction plain;
    QCOMPARE(plain.lowerText, QStringLiteral("-1"));
    QCOMPARE(plain.upperText, QStringLiteral("1"));
    QCOMPARE(plain.divisionsText, QStringLiteral("10"));
    QCOMPARE(plain.renderType, int(IntegralExact));
    // The untouched second index is -2, whereas detach() leaves -1 there; both mean that no second
    // function is bound.
    QCOMPARE(plain.secondFunctionIndex, -2);
    QVERIFY(plain.showAreaIfDifferent);
    QCOMPARE(plain.brush.style(), Qt::NoBrush);
    QVERIFY(!plain.isAttached());

    ZrOptionIntegral look;
    look.renderType = IntegralLeft;
    look.divisions = QStringLiteral("4");
    look.showArea = false;
    // The constructor taking the options copies render type, divisions, area flag, brush and pen,
    // so a later change of the options does not need to reach this integral.
    ZrIntegralFunction styled(look);
    QCOMPARE(styled.renderType, int(IntegralLeft));
    QCOMPARE(styled.divisionsText, QStringLiteral("4"));
    QVERIFY(!styled.showAreaIfDifferent);
    QCOMPARE(styled.brush, look.brush);
    QCOMPARE(styled.pen.pen, look.pen.pen);

    // Unattached, it draws nothing even after a recalculation.
    IntegralScene scene({QStringLiteral("y=x")});
    // The scene does have a function, so the missing result comes from the integral's own unset
    // index and not from an empty function array.
    scene.compute(plain);
    QVERIFY(!plain.valid);
    QVERIFY(plain.polygons.isEmpty());
}

// One integral is reused through all steps, so each compute() also has to replace what the
// previous one left behind.
void TestIntegral::bindingAndValidity()
{
    IntegralScene scene({QStringLiteral("y=x"), QStringLiteral("y=1")});
    std::unique_ptr<ZrIntegralFunction> integral(integralOf(IntegralExact, "0", "1"));
    // The scene has the indices 0 and 1, so 2 is the first one past the end. It must leave the
    // integral invalid and the pointer null instead of reading beyond the array.
    integral->functionIndex = 2;
    scene.compute(*integral);
    QVERIFY(!integral->valid);
    QVERIFY(!integral->firstFunction);

    integral->functionIndex = 1;
    // The index is bound even though two-function mode is off; the value then shows that the bound
    // function is ignored. The integral of y=1 over 0..1 is 1.
    integral->secondFunctionIndex = 0;
    scene.compute(*integral);
    QVERIFY(integral->valid);
    // Compares addresses: the integral refers to the scene's function itself, not to a copy of it.
    QCOMPARE(integral->firstFunction, &scene.functions[1]);
    QCOMPARE(integral->secondFunction, &scene.functions[0]);
    // The second function counts only in two-function mode.
    QVERIFY(qAbs(integral->integralValue - 1.0) < 1e-9);
    // With both functions the integrand is 1 - x, and over 0..1 that gives 1 - 0.5 = 0.5.
    integral->twoFunctions = true;
    scene.compute(*integral);
    QVERIFY(qAbs(integral->integralValue - 0.5) < 1e-9);

    // A damaged render type computes nothing but is valid.
    integral->renderType = 9;
    // The previous run left 0.5 and a polygon, so this run has to clear both and not merely skip
    // writing them.
    scene.compute(*integral);
    QVERIFY(integral->valid);
    QVERIFY(integral->polygons.isEmpty());
    // QCOMPARE compares doubles with a relative tolerance, which shrinks to nothing at zero, so
    // this asks for an exact 0.
    QCOMPARE(integral->integralValue, 0.0);
}

// Each row gives the functions, mode, bounds and plane range, then the expected values and fill
// shape. The type column uses the raw numbers: 0 exact, 1 trapezium, 2 Simpson, 3 minimum, 4
// maximum, 5 midpoint, 6 left and 7 right.
void TestIntegral::sums_data()
{
    QTest::addColumn<QStringList>("functions");
    QTest::addColumn<bool>("twoFunctions");
    QTest::addColumn<bool>("yAxis");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("divisions");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("range");
    QTest::addColumn<double>("integral");
    QTest::addColumn<double>("area");
    // True when integral and area differ, which happens as soon as part of the sum counts as
    // negative.
    QTest::addColumn<bool>("differs");
    QTest::addColumn<int>("polygons");
    // The number of points in each polygon: 4 for a rectangle or trapezium, and twice the samples
    // of one edge for a curved fill.
    QTest::addColumn<int>("points");

    const QStringList square {QStringLiteral("y=x^2")};
    const QStringList pair {QStringLiteral("y=x^2"), QStringLiteral("y=x")};
    const double third = 1.0 / 3.0;
    // 0..1 is 48.8 pixels on -10..10: 16 exact samples, 32 points; 101.7
    // pixels on -4.8..4.8.
    QTest::newRow("exact x^2") << square << false << false << 0 << "10"
                               << "0"
                               << "1"
                               << "10" << third << third << false << 1 << 32;
    // Twice the width of the row before, so 32 samples and 64 points. The halves cancel to 0 while
    // their areas add up to 1.
    QTest::newRow("exact x on -1..1") << QStringList {"y=x"} << false << false << 0 << "10"
                                      << "-1"
                                      << "1"
                                      << "10" << 0.0 << 1.0 << true << 1 << 64;
    // Heights are taken at 0, 0.1 up to 0.9: the squares sum to 2.85, and times the width 0.1 that
    // is 0.285.
    QTest::newRow("left") << square << false << false << 6 << "10"
                          << "0"
                          << "1"
                          << "10" << 0.285 << 0.285 << false << 10 << 4;
    // Heights are taken at 0.1 up to 1, so the squares sum to 3.85 and the result is 0.385.
    QTest::newRow("right") << square << false << false << 7 << "10"
                           << "0"
                           << "1"
                           << "10" << 0.385 << 0.385 << false << 10 << 4;
    // Heights are taken at 0.05, 0.15 up to 0.95: the squares sum to 3.325, which gives 0.3325.
    QTest::newRow("midpoint") << square << false << false << 5 << "10"
                              << "0"
                              << "1"
                              << "10" << 0.3325 << 0.3325 << false << 10 << 4;
    // The mean of the left and right sums: (0.285 + 0.385) / 2 = 0.335.
    QTest::newRow("trapezium") << square << false << false << 1 << "10"
                               << "0"
                               << "1"
                               << "10" << 0.335 << 0.335 << false << 10 << 4;
    // One division of 101.7 pixels: 33 steps per arc, 20 extreme samples.
    QTest::newRow("simpson") << square << false << false << 2 << "1"
                             << "0"
                             << "1"
                             << "4.8" << third << third << false << 1 << 68;
    // The 20 samples start at the left end and leave out the right one: the last is at 0.95, so
    // the maximum is 0.95^2 = 0.9025 and not 1.
    QTest::newRow("maximum of 20 samples") << square << false << false << 4 << "1"
                                           << "0"
                                           << "1"
                                           << "4.8" << 0.9025 << 0.9025 << false << 1 << 4;
    // The smallest sample is the one at 0, so the rectangle has no height. It is still one polygon
    // of four points.
    QTest::newRow("minimum") << square << false << false << 3 << "1"
                             << "0"
                             << "1"
                             << "4.8" << 0.0 << 0.0 << false << 1 << 4;
    // Zero, negative and unreadable divisions all give no polygons and zero values, yet the
    // integral stays valid, as sums() checks for every row.
    QTest::newRow("divisions 0") << square << false << false << 6 << "0"
                                 << "0"
                                 << "1"
                                 << "10" << 0.0 << 0.0 << false << 0 << 0;
    QTest::newRow("divisions -3") << square << false << false << 6 << "-3"
                                  << "0"
                                  << "1"
                                  << "10" << 0.0 << 0.0 << false << 0 << 0;
    QTest::newRow("divisions x") << square << false << false << 6 << "x"
                                 << "0"
                                 << "1"
                                 << "10" << 0.0 << 0.0 << false << 0 << 0;
    // The divisions are truncated, not rounded: 2.9 becomes 2, with heights 0 and 0.25 and width
    // 0.5, so 0.125. Three divisions would give about 0.185.
    QTest::newRow("divisions 2.9") << square << false << false << 6 << "2.9"
                                   << "0"
                                   << "1"
                                   << "10" << 0.125 << 0.125 << false << 2 << 4;
    // The divisions text is evaluated as an expression: 10/4 is 2.5, and truncated to 2 it gives
    // the same sum as the row before.
    QTest::newRow("divisions 10/4") << square << false << false << 6 << "10/4"
                                    << "0"
                                    << "1"
                                    << "10" << 0.125 << 0.125 << false << 2 << 4;
    // From 1 to 0 the step is -0.1 and the left end of each division is its larger x, so the
    // heights are those of the right sum: 3.85 * -0.1 = -0.385. The area stays positive, so the
    // two differ.
    QTest::newRow("reversed bounds") << square << false << false << 6 << "10"
                                     << "1"
                                     << "0"
                                     << "10" << -0.385 << 0.385 << true << 10 << 4;
    QTest::newRow("reversed exact") << square << false << false << 0 << "10"
                                    << "1"
                                    << "0"
                                    << "10" << -third << third << true << 1 << 32;
    // The integrand is the first function less the second, x^2 - x. At 0.5 it is -0.25 and at 1 it
    // is 0, so the sum is -0.25 * 0.5 = -0.125.
    QTest::newRow("second function above, right") << pair << true << false << 7 << "2"
                                                  << "0"
                                                  << "1"
                                                  << "10" << -0.125 << 0.125 << true << 2 << 4;
    // Simpson's rule is exact for a quadratic: (0 + 4 * -0.25 + 0) / 6 = -1/6. The arc of 48.8
    // pixels takes 16 steps, hence 17 points per edge and 34 in all, two more than the exact fill
    // with its 16 samples.
    QTest::newRow("second function above, simpson")
        << pair << true << false << 2 << "1"
        << "0"
        << "1"
        << "10" << -1.0 / 6 << 1.0 / 6 << true << 1 << 34;
    QTest::newRow("second function above, exact") << pair << true << false << 0 << "10"
                                                  << "0"
                                                  << "1"
                                                  << "10" << -1.0 / 6 << 1.0 / 6 << true << 1 << 32;
    // In y-axis mode the sum is x times the change in y: 0 * 0.5 + 0.5 * 0.5 = 0.25.
    QTest::newRow("y-axis left") << QStringList {"y=x"} << false << true << 6 << "2"
                                 << "0"
                                 << "1"
                                 << "10" << 0.25 << 0.25 << false << 2 << 4;
    // The bounds remain x values and are divided in x, while the widths are differences in y. At x
    // = 0, 0.5 and 1 the y values are 0, 0.25 and 1, so the sum is 0.25 * 0.25 + 0.75 * 0.75 =
    // 0.625.
    QTest::newRow("y-axis trapezium") << square << false << true << 1 << "2"
                                      << "0"
                                      << "1"
                                      << "10" << 0.625 << 0.625 << false << 2 << 4;
    // Takes x at the right of each division: 0.5 * 0.25 + 1 * 0.75 = 0.875.
    QTest::newRow("y-axis right") << square << false << true << 7 << "2"
                                  << "0"
                                  << "1"
                                  << "10" << 0.875 << 0.875 << false << 2 << 4;
    // Minimum and maximum sums give nothing in y-axis mode: no polygon and both values zero, for
    // this row and the next.
    QTest::newRow("y-axis minimum") << square << false << true << 3 << "2"
                                    << "0"
                                    << "1"
                                    << "10" << 0.0 << 0.0 << false << 0 << 0;
    QTest::newRow("y-axis maximum") << square << false << true << 4 << "2"
                                    << "0"
                                    << "1"
                                    << "10" << 0.0 << 0.0 << false << 0 << 0;
}

// Runs one row of the table through compute() and checks the values, the difference flag and the
// shape of the fill together.
void TestIntegral::sums()
{
    QFETCH(QStringList, functions);
    QFETCH(bool, twoFunctions);
    QFETCH(bool, yAxis);
    QFETCH(int, type);
    QFETCH(QString, divisions);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QString, range);
    QFETCH(double, integral);
    QFETCH(double, area);
    QFETCH(bool, differs);
    QFETCH(int, polygons);
    QFETCH(int, points);

    IntegralScene scene(functions, range);
    std::unique_ptr<ZrIntegralFunction> item(integralOf(type, lower, upper, divisions));
    item->twoFunctions = twoFunctions;
    // Outside two-function mode the second index is set to -1, so a row with one function cannot
    // bind a second one by accident.
    item->secondFunctionIndex = twoFunctions ? 1 : -1;
    item->yAxisMode = yAxis;
    scene.compute(*item);
    QVERIFY(item->valid);
    // The exact integral is right to its shown digits, kinks included.
    const double tolerance = type == IntegralExact ? 1e-9 : 1e-6;
    // On a failure the message shows the computed value with 12 digits, enough to see by how much
    // the tolerance was missed.
    QVERIFY2(qAbs(item->integralValue - integral) < tolerance,
        qPrintable(QString::number(item->integralValue, 'g', 12)));
    QVERIFY2(qAbs(item->areaValue - area) < tolerance,
        qPrintable(QString::number(item->areaValue, 'g', 12)));
    QCOMPARE(item->areaDiffers, differs);
    // The count is checked first; for rows without polygons the loop below then has nothing to run
    // on.
    QCOMPARE(int(item->polygons.size()), polygons);
    for (const QVector<QPointF> &polygon : std::as_const(item->polygons))
        QCOMPARE(int(polygon.size()), points);
}

// The expected values are the texts of the labels, so these rows cover the integration together
// with its rounding. Trailing zeros are not written: 12 appears as "12", not "12.000000".
void TestIntegral::exactTexts_data()
{
    QTest::addColumn<QStringList>("functions");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("integral");
    QTest::addColumn<QString>("area");
    // Values from sympy (integrate, exact) rounded to the places shown: 6
    // for the integral, 4 for the area.
    const QStringList sine {"y=sin(x)"};
    QTest::newRow("corner of |x|") << QStringList {"y=abs(x)"} << "-1"
                                   << "1"
                                   << "1"
                                   << "1";
    QTest::newRow("sqrt from its end") << QStringList {"y=sqrt(x)"} << "0"
                                       << "4"
                                       << "5.333333"
                                       << "5.3333";
    // The slope is unbounded at 0, the lower bound, though the function itself is finite there.
    // The exact value is 3/4 * 8^(4/3) = 12.
    QTest::newRow("cube root from its end") << QStringList {"y=x^(1/3)"} << "0"
                                            << "8"
                                            << "12"
                                            << "12";
    // The halves of the sine cancel, and the label has to read plain "0" rather than a tiny
    // rounding remainder. The area counts both halves, 2 + 2.
    QTest::newRow("area of a full sine") << sine << "0"
                                         << "6.283185307179586"
                                         << "0"
                                         << "4";
    // On each side of 0 the curve encloses 1/4, once above and once below the axis, so the
    // integral is 0 and the area 0.5.
    QTest::newRow("area across three zeros") << QStringList {"y=x^3-x"} << "-1"
                                             << "1"
                                             << "0"
                                             << "0.5";
    // The integrand sin x - cos x changes sign at pi/4, so the area, 2 * sqrt(2), is larger than
    // the integral.
    QTest::newRow("between sine and cosine") << QStringList {"y=sin(x)", "y=cos(x)"} << "0"
                                             << "3.141592653589793"
                                             << "2"
                                             << "2.8284";
    QTest::newRow("logarithm from its end") << QStringList {"y=ln(x)"} << "0"
                                            << "1"
                                            << "-1"
                                            << "1";
    // Improper integrals that converge, at an end other than 0, with a
    // large value, inside the range (on a node or between them), and over
    // a single point without a value (mpmath quad split at the singular
    // points, 30 digits; 2sqrt(0.3) + 2sqrt(0.7) by hand).
    const auto row = [](const char *name, const QString &f, const char *lower, const char *upper,
                         const char *integral, const char *area) {
        // These rows use one function each; exactTexts() turns on two-function mode only when a
        // row lists two.
        QTest::newRow(name) << QStringList {f} << lower << upper << integral << area;
    };
    row("end singularity at 2", "y=1/sqrt(4-x^2)", "-2", "2", "3.141593", "3.1416");
    // The exact value is 100 * 2 * sqrt(4) = 400. The size of the result must not be taken for
    // divergence.
    row("large end singularity", "y=100/sqrt(x)", "0", "4", "400", "400");
    row("singularity on the centre", "y=1/sqrt(abs(x))", "-1", "2", "4.828427", "4.8284");
    row("singularity between samples", "y=1/sqrt(abs(x-0.3))", "0", "1", "2.768765", "2.7688");
    row("logarithm over a root", "y=ln(x)/sqrt(x)", "0", "1", "-4", "4");
    row("cosine over a root", "y=cos(x)/sqrt(x)", "0", "3", "1.406269", "2.5035");
    // There is no value at x = 0, but one missing point has no width and must not make the
    // integral undefined.
    row("hole of sin x/x", "y=sin(x)/x", "-10", "10", "3.316695", "5.1175");
    // The same curve and bounds moved right by 1, so both texts have to match the row above
    // although the hole is no longer at 0.
    row("hole off the centre", "y=sin(x-1)/(x-1)", "-9", "11", "3.316695", "5.1175");
    // A singular place inside the range, a divergent one, a bounded
    // integrand oscillating without end, a coefficient that must not decide
    // divergence and a tail no geometric series gives (mpmath: quad split at
    // the singular place, quadosc for sin(1/x) as the integral of sin(u)/u^2
    // from 1 to infinity, 30 digits; (2.7^0.2 + 2.3^0.2)/0.2 and 1/ln 2 by
    // hand).
    row("power inside the range", "y=1/abs(x-0.7)^0.8", "-2", "3", "12.005078", "12.0051");
    // The integral diverges however small the factor in front is, so a modest partial sum must not
    // be shown as the result.
    row("reciprocal inside the range", "y=0.001/abs(x-0.7)", "-2", "3", "Undefined", "Undefined");
    // Each side contributes 1 / (1 - 0.8) = 5, which makes 10.
    row("power on the centre", "y=1/abs(x)^0.8", "-1", "1", "10", "10");
    // Its area, of |sin(1/x)|, is held to one place only.
    row("sine of the reciprocal", "y=sin(1/x)", "1", "0", "-0.504067", "0.8");
    // With this factor the partial sums stay tiny for a long way towards 0, yet the integral still
    // diverges.
    row("small reciprocal", "y=1/(1000000000x)", "0", "1", "Undefined", "Undefined");
    // The antiderivative is -1 / ln x. It goes to 0 at the lower bound, which leaves 1 / ln 2 =
    // 1.442695.
    row("reciprocal of x ln^2 x", "y=1/(x*(ln(x))^2)", "0", "0.5", "1.442695", "1.4427");
    // Controls: smooth integrands away from any pole.
    QTest::newRow("parabola") << QStringList {"y=x^2"} << "0"
                              << "1"
                              << "0.333333"
                              << "0.3333";
    // The pole at 0 lies outside the range, so this is an ordinary integral with the value ln 2.
    QTest::newRow("reciprocal beside its pole") << QStringList {"y=1/x"} << "1"
                                                << "2"
                                                << "0.693147"
                                                << "0.6931";
    QTest::newRow("reversed") << QStringList {"y=x^2"} << "1"
                              << "0"
                              << "-0.333333"
                              << "0.3333";
    // A pole, on a sample or between samples, and a range without values.
    QTest::newRow("pole at 0") << QStringList {"y=1/x"} << "-1"
                               << "1"
                               << "Undefined"
                               << "Undefined";
    // Cancelling both sides of the pole would give the finite number ln(0.7 / 0.3), about 0.847,
    // but the integral itself does not exist, so the text is "Undefined".
    QTest::newRow("pole between samples") << QStringList {"y=1/(x-0.3)"} << "0"
                                          << "1"
                                          << "Undefined"
                                          << "Undefined";
    QTest::newRow("square pole") << QStringList {"y=1/x^2-4"} << "-1"
                                 << "2"
                                 << "Undefined"
                                 << "Undefined";
    // The root has no values on the whole left half. Missing values over an interval make the
    // result undefined, unlike the typed domains below, which narrow the range instead.
    QTest::newRow("partly undefined") << QStringList {"y=sqrt(x)"} << "-1"
                                      << "1"
                                      << "Undefined"
                                      << "Undefined";
    // A typed domain bounds the integral; open ends count as points of
    // measure 0.
    QTest::newRow("typed domain") << QStringList {"y=x;[0,1]"} << "-1"
                                  << "1"
                                  << "0.5"
                                  << "0.5";
    // Only 2..4 counts although the bounds are 0 and 10: (64 - 8) / 3 = 18.666667.
    QTest::newRow("open typed domain") << QStringList {"y=x^2;(2,4)"} << "0"
                                       << "10"
                                       << "18.666667"
                                       << "18.6667";
    // The bounds and the domain have nothing in common. The result is "Undefined" and not 0.
    QTest::newRow("outside the typed domain") << QStringList {"y=x^2;[2,4]"} << "5"
                                              << "6"
                                              << "Undefined"
                                              << "Undefined";
    // A text the graph does not draw has no values anywhere.
    for (const char *text : {"y=x^", "y=sin(", "y=x^2;[3,1]", "y=2x+"})
        QTest::newRow(text) << QStringList {text} << "0"
                            << "1"
                            << "Undefined"
                            << "Undefined";
}

// Runs each row through a list because the label texts come from the list, by item index, and not
// from the integral.
void TestIntegral::exactTexts()
{
    QFETCH(QStringList, functions);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QString, integral);
    QFETCH(QString, area);
    IntegralScene scene(functions);
    ZrIntegralList list;
    // The list takes over the new integral; the reference below stays usable as long as the list
    // lives.
    list.append(integralOf(IntegralExact, lower, upper));
    ZrIntegralFunction &item = *list.item(0);
    item.twoFunctions = functions.size() > 1;
    item.secondFunctionIndex = item.twoFunctions ? 1 : -1;
    scene.compute(item);
    // An integral that reads "Undefined" is still a valid one: it is bound to its function and was
    // computed.
    QVERIFY(item.valid);
    // The word is quoted for the label's equation syntax.
    const auto shown = [](const QString &text) {
        // The table holds the bare word and this adds the quotes, so the rows stay readable.
        return text == QLatin1String("Undefined") ? QLatin1Char('"') + text + '"' : text;
    };
    QCOMPARE(list.integralText(0), shown(integral));
    QCOMPARE(list.areaText(0), shown(area));
}

/// Improper integrals of generated families against their closed forms:
/// c/|x-p|^q and c ln|x-p| with the singular place p at an end, inside and
/// at the range's centre (where a piece splits), q across (0, 2) and c from
/// 1e-9 to 1e3. A convergent one shows at least four places, each of them
/// right (or six digits, where the doubles near p hold no more); a
/// divergent one reads "Undefined".
void TestIntegral::improperIntegralsAgainstClosedForms()
{
    // The antiderivatives from p, F(t) with t = x - p: for c/|t|^q (q < 1)
    // sign(t) |t|^(1-q) / (1-q); for ln|t|, t ln|t| - t.
    const auto power = [](double t, double q) {
        // Carrying the sign of t makes the function odd, so F(upper) - F(lower) is right on both
        // sides of p. For q = 0.5 and t from -1 to 1 that is 2 - (-2) = 4. It is only called for q
        // below 1, where t = 0 gives 0; at q = 1 it would divide by zero.
        return std::copysign(std::pow(std::abs(t), 1 - q) / (1 - q), t);
    };
    // At t = 0 the limit is 0, but computing it directly would multiply 0 by minus infinity and
    // give NaN.
    const auto logarithm = [](double t) { return t == 0 ? 0.0 : t * std::log(std::abs(t)) - t; };
    // Holds each bound twice, as the text typed into the integral and as the number used for the
    // closed form. The two have to stay equal.
    struct Range
    {
        const char *lower, *upper, *inside;
        double l, u;
    };
    // Each range supplies four singular places: its two ends, the inside place and its centre.
    const Range ranges[] = {{"-2", "3", "0.7", -2, 3}, {"0.25", "1.5", "1.1", 0.25, 1.5}};
    // The texts go into the formulas and the numbers below into the true values. They are paired
    // by position, and the loop further down runs over five of them.
    const char *coefficients[] = {"0.000000001", "0.001", "1", "37", "1000"};
    const double coefficientValues[] = {1e-9, 1e-3, 1, 37, 1e3};
    // The integral converges for powers below 1, which are the first eight. From "1" on it
    // diverges and has to read "Undefined".
    const char *powers[]
        = {"0.1", "0.25", "0.5", "0.6", "0.75", "0.8", "0.9", "0.95", "1", "1.25", "1.5", "1.9"};
    // Failures are counted rather than stopping the test, so one run shows all of them. There are
    // 2 ranges, 4 places, 5 coefficients and 13 formulas, or 520 cases.
    int checked = 0, wrong = 0;
    QStringList faults;
    for (const Range &range : ranges) {
        // Seventeen significant digits let the double be read back unchanged. The centres are 0.5
        // and 0.875.
        const QString centre = QString::number((range.l + range.u) / 2, 'g', 17);
        const QString places[] = {QString::fromLatin1(range.lower),
            QString::fromLatin1(range.upper), QString::fromLatin1(range.inside), centre};
        for (const QString &place : places) {
            // Read back from the text that goes into the formula, so the curve and its closed form
            // share one singular place.
            const double p = place.toDouble();
            for (int ci = 0; ci < 5; ++ci) {
                QStringList texts;
                std::vector<double> truths;
                // x less p as typed: x+2 for p = -2.
                const QString shift = place.startsWith(QLatin1Char('-'))
                    ? QStringLiteral("x+") + place.mid(1)
                    : QStringLiteral("x-") + place;
                for (const char *q : powers) {
                    // For example "y=37/abs(x-0.7)^0.25".
                    texts << QStringLiteral("y=%1/abs(%2)^%3")
                                 .arg(QLatin1String(coefficients[ci]), shift, QLatin1String(q));
                    const double qv = QByteArray(q).toDouble();
                    // NaN marks a divergent case. The closed form is not evaluated for it, since
                    // power() holds only below 1.
                    truths.push_back(qv >= 1 ? std::numeric_limits<double>::quiet_NaN()
                                             : coefficientValues[ci]
                                * (power(range.u - p, qv) - power(range.l - p, qv)));
                }
                // The thirteenth formula of each group, such as "y=37ln(abs(x-0.7))". It converges
                // at every place, so it always has a finite true value.
                texts << QStringLiteral("y=%1ln(abs(%2))")
                             .arg(QLatin1String(coefficients[ci]), shift);
                truths.push_back(
                    coefficientValues[ci] * (logarithm(range.u - p) - logarithm(range.l - p)));
                for (int i = 0; i < texts.size(); ++i) {
                    // A scene of its own for every formula, so no earlier compilation or result
                    // can influence the next case.
                    IntegralScene scene({texts[i]});
                    ZrIntegralList list;
                    list.append(integralOf(IntegralExact, QString::fromLatin1(range.lower),
                        QString::fromLatin1(range.upper)));
                    scene.compute(*list.item(0));
                    const QString shown = list.integralText(0);
                    const double truth = truths[size_t(i)];
                    ++checked;
                    bool right;
                    // A divergent case accepts the quoted word alone; any number, however large,
                    // is wrong.
                    if (std::isnan(truth)) {
                        right = shown == QLatin1String("\"Undefined\"");
                    } else {
                        const qsizetype point = shown.indexOf(QLatin1Char('.'));
                        // A text without a decimal point has 0 places, not a negative count.
                        const int shownPlaces = point < 0 ? 0 : int(shown.size() - point - 1);
                        bool read = false;
                        // If a convergent case reads "Undefined", the conversion fails, read stays
                        // false and the case counts as wrong.
                        const double value = shown.toDouble(&read);
                        // Every one of six places right (trailing zeros are
                        // not written), or fewer places each right where
                        // they still hold four places or six digits.
                        const double off = std::abs(value - truth) - 1e-12 * std::abs(truth);
                        // Counts all digits before and after the point, so a large value can
                        // qualify by its six digits even with few decimal places.
                        const int digits
                            = int(shown.count(QRegularExpression(QStringLiteral("[0-9]"))));
                        // Take a true value of 12.005078: "12.0051" passes, being off by 0.000022
                        // with four places, where half a unit of the last place is 0.00005.
                        // "12.01" fails because it has only two places and four digits.
                        right = read
                            && (off <= 0.5e-6
                                || ((shownPlaces >= 4 || digits >= 6)
                                    && off <= 0.5 * std::pow(10.0, -shownPlaces)));
                    }
                    if (!right) {
                        ++wrong;
                        // Only the first 20 failures are described, while the counter goes on, so
                        // the message stays readable when a whole family fails.
                        if (faults.size() < 20)
                            faults << QStringLiteral("%1 on %2..%3: %4, true %5")
                                          .arg(texts[i], QLatin1String(range.lower),
                                              QLatin1String(range.upper), shown)
                                          .arg(truth, 0, 'g', 12);
                    }
                }
            }
        }
    }
    // Printed before the check below, because a failing QCOMPARE leaves the function at once.
    if (wrong > 0)
        qWarning("%d of %d wrong:\n%s", wrong, checked, qPrintable(faults.join(QLatin1Char('\n'))));
    QCOMPARE(wrong, 0);
}

/// An integral is taken on y = f(x) only: on a parametric or polar curve,
/// x = f(y) or an implicit relation it is refused with its reason for every
/// render type and mode, and nothing is drawn; never a number from one
/// component of the curve.
void TestIntegral::refusedKinds_data()
{
    // An empty reason marks a control row, for which the integral column holds a number. In the
    // other rows it holds the quoted reason.
    QTest::addColumn<QStringList>("functions");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("integral");
    const QString parametric = QStringLiteral("No integral: a parametric curve is not y = f(x).");
    const QString polar = QStringLiteral("No integral: a polar curve is not y = f(x).");
    const QString relation = QStringLiteral("No integral: the relation is not y = f(x).");
    const auto quoted = [](const QString &word) { return QLatin1Char('"') + word + '"'; };
    // Once read as the integral of x(t) = 3cos t from 0 to 3.
    QTest::newRow("parametric ellipse")
        << QStringList {"x=3cos(t);y=2sin(t)"} << parametric << quoted(parametric);
    QTest::newRow("polar circle") << QStringList {"r=2"} << polar << quoted(polar);
    QTest::newRow("polar curve") << QStringList {"r=3sin(2theta)"} << polar << quoted(polar);
    QTest::newRow("x = f(y)") << QStringList {"x=y^2"} << relation << quoted(relation);
    // Solved for no variable: drawn from a grid.
    QTest::newRow("implicit relation")
        << QStringList {"y^y+y=x^x+x"} << relation << quoted(relation);
    // The first function alone would be fine. One unsuitable function of the two is enough to
    // refuse, and the reason names that function's kind.
    QTest::newRow("parametric second function")
        << QStringList {"y=x^2", "x=3cos(t);y=2sin(t)"} << parametric << quoted(parametric);
    // Controls: y = f(x), alone, as an inequality and between two curves
    // (integral of x^2 and of x^2 - x over [0, 3], exact: 9 and 4.5).
    QTest::newRow("y = f(x)") << QStringList {"y=x^2"} << QString() << "9";
    QTest::newRow("inequality") << QStringList {"y<x^2"} << QString() << "9";
    QTest::newRow("between two") << QStringList {"y=x^2", "y=x"} << QString() << "4.5";
}

// Checks the exact integral first, then, for refused rows only, every render type in both axis
// modes.
void TestIntegral::refusedKinds()
{
    QFETCH(QStringList, functions);
    QFETCH(QString, reason);
    QFETCH(QString, integral);
    IntegralScene scene(functions);
    ZrIntegralList list;
    list.append(integralOf(IntegralExact, "0", "3", "6"));
    ZrIntegralFunction &item = *list.item(0);
    item.twoFunctions = functions.size() > 1;
    item.secondFunctionIndex = item.twoFunctions ? 1 : -1;
    scene.compute(item);
    QVERIFY(item.valid);
    QCOMPARE(item.refusal, reason);
    QCOMPARE(list.integralText(0), integral);
    // The static rule has to agree with the result of compute(). The last function is the one to
    // ask: in the row with an unsuitable second function it is the cause of the refusal.
    QCOMPARE(ZrIntegralFunction::carriesIntegral(scene.functions.back()), reason.isEmpty());
    // Control rows end here, since the rest applies to refused integrals only.
    if (reason.isEmpty())
        return;
    QCOMPARE(list.areaText(0), integral);
    // The formula is the one asked for; the value is the reason.
    QVERIFY(list.formulaText(0, &scene.constants).startsWith(QStringLiteral("int(0,3)")));
    // Two modes with eight render types make 16 runs on the same item. The inner loop relies on
    // the render types being numbered without gaps from the exact one to the right sum.
    for (const bool yAxis : {false, true}) {
        for (int type = IntegralExact; type <= IntegralRight; ++type) {
            item.yAxisMode = yAxis;
            item.renderType = type;
            scene.compute(item);
            QVERIFY(item.valid);
            QCOMPARE(item.refusal, reason);
            QVERIFY(item.polygons.isEmpty());
            QCOMPARE(item.integralValue, 0.0);
            QCOMPARE(item.areaValue, 0.0);
            // There is no value to compare with, so no separate area label may appear.
            QVERIFY(!list.showsArea(0));
        }
    }
    // The reason goes with a copy, as the undo records exchange it.
    ZrIntegralFunction copy;
    // Assignment has to bring the reason along, as the copy is not computed again here.
    copy = item;
    QCOMPARE(copy.refusal, reason);
}

/// The rule over families of curves in both angle units and for several
/// bounds: every parametric ellipse and every polar rose is refused with its
/// reason, while every y = a cos x + b carries its integral, against the
/// antiderivative a (sin U - sin L) + b (U - L) (times 180/pi for the sine of
/// degrees).
void TestIntegral::refusalFollowsTheKind()
{
    const QString parametric = QStringLiteral("No integral: a parametric curve is not y = f(x).");
    const QString polar = QStringLiteral("No integral: a polar curve is not y = f(x).");
    // An ordinary range, one across 0 with a fractional bound, and a reversed one whose integral
    // changes sign.
    const QList<QPair<double, double>> bounds = {{0, 3}, {-2, 1.7}, {1, -1}};
    for (const int unit : {int(AngleSystemRadians), int(AngleSystemDegrees)}) {
        // The factor that turns an x in the plane's unit into radians, because std::sin below
        // takes radians whatever the plane uses.
        const double toRadians = unit == AngleSystemDegrees ? M_PI / 180 : 1.0;
        QStringList curves;
        QStringList reasons;
        // Two sizes give four ellipses, centred and shifted by 1, and two roses for each angle
        // unit. A reason is added with every curve, so the two lists stay in step.
        for (const char *a : {"3", "0.5"}) {
            for (const char *c : {"", "+1"}) {
                curves << QStringLiteral("x=%1cos(t)%2;y=2sin(t)").arg(a, c);
                reasons << parametric;
            }
            curves << QStringLiteral("r=%1sin(3theta)").arg(a);
            reasons << polar;
        }
        for (int i = 0; i < curves.size(); ++i) {
            // The angle unit belongs to the plane, so every unit needs a new scene.
            IntegralScene scene({curves[i]}, QStringLiteral("10"), unit);
            for (const auto &[lower, upper] : bounds) {
                ZrIntegralList list;
                list.append(
                    integralOf(IntegralExact, QString::number(lower), QString::number(upper)));
                scene.compute(*list.item(0));
                QVERIFY2(list.item(0)->refusal == reasons[i], qPrintable(curves[i]));
                QVERIFY(list.item(0)->polygons.isEmpty());
                QCOMPARE(list.integralText(0), QLatin1Char('"') + reasons[i] + '"');
            }
        }
        for (const double a : {1.0, 2.5, -3.0}) {
            for (const double b : {0.0, 1.5}) {
                // For example "y=2.5cos(x)+1.5".
                const QString text = QStringLiteral("y=%1cos(x)+%2").arg(a).arg(b);
                IntegralScene scene({text}, QStringLiteral("10"), unit);
                for (const auto &[lower, upper] : bounds) {
                    ZrIntegralList list;
                    list.append(
                        integralOf(IntegralExact, QString::number(lower), QString::number(upper)));
                    scene.compute(*list.item(0));
                    QVERIFY2(list.item(0)->refusal.isEmpty(), qPrintable(text));
                    // Dividing by the factor undoes the inner derivative. In degrees, with a = 1,
                    // b = 0 and bounds 0 and 3, this is sin(3°) * 180 / pi, about 2.9986, against
                    // 0.1411 in radians.
                    const double exact = a
                            * (std::sin(upper * toRadians) - std::sin(lower * toRadians))
                            / toRadians
                        + b * (upper - lower);
                    const QString shown = list.integralText(0);
                    // Either the label equals the formatted exact value, or it reads as a number
                    // within 1e-9 of it, so a mere difference in spelling does not fail.
                    QVERIFY2(shown == formatPlainNumber(exact, -1)
                            || std::abs(shown.toDouble() - exact) < 1e-9,
                        qPrintable(text + QLatin1Char(' ') + shown));
                }
            }
        }
    }
}

// Extreme bounds and divisions, which without limits would ask for huge numbers of samples. The
// polygon count is exact; maxPoints is only an upper limit.
void TestIntegral::hostileInputsStayWithinCaps_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("divisions");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<int>("polygons");
    QTest::addColumn<int>("maxPoints");
    QTest::newRow("exact, far bounds") << 0 << "10"
                                       << "-1e9"
                                       << "1e9" << 1 << 40000;
    // A thousand million divisions are cut to 10000 rectangles.
    QTest::newRow("left, 1e9 divisions") << 6 << "1000000000"
                                         << "0"
                                         << "1" << 10000 << 4;
    QTest::newRow("maximum, far bounds") << 4 << "10"
                                         << "-1e9"
                                         << "1e9" << 10 << 4;
    // With 10000 polygons each arc is held to few points: 42 allows 20 steps, or 21 points, on
    // each of the two edges.
    QTest::newRow("simpson, far bounds, many divisions") << 2 << "1000000000"
                                                         << "-1e9"
                                                         << "1e9" << 10000 << 42;
    // With only 10 divisions an arc may be much finer: 40002 points allow 20000 steps per edge.
    QTest::newRow("simpson, far bounds") << 2 << "10"
                                         << "-1e9"
                                         << "1e9" << 10 << 40002;
    // Under the sampling step: the least sampling.
    QTest::newRow("exact, 2 pixels") << 0 << "10"
                                     << "0"
                                     << "0.04" << 1 << 4;
    // The width 0.04 is just under 2 pixels at 48.8 pixels per unit. Two points per edge are the
    // fewest that make a fill, hence 4.
    QTest::newRow("simpson, 2 pixels") << 2 << "1"
                                       << "0"
                                       << "0.04" << 1 << 4;
    QTest::newRow("minimum, 2 pixels") << 3 << "1"
                                       << "0"
                                       << "0.04" << 1 << 4;
}

void TestIntegral::hostileInputsStayWithinCaps()
{
    QFETCH(int, type);
    QFETCH(QString, divisions);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(int, polygons);
    QFETCH(int, maxPoints);
    IntegralScene scene({QStringLiteral("y=x^3-x")});
    std::unique_ptr<ZrIntegralFunction> item(integralOf(type, lower, upper, divisions));
    scene.compute(*item);
    QVERIFY(item->valid);
    QCOMPARE(int(item->polygons.size()), polygons);
    // Every row expects at least one polygon, which the count above has confirmed before first()
    // is called.
    QVERIFY(item->polygons.first().size() >= 4);
    QVERIFY(item->polygons.first().size() <= maxPoints);
    // With far bounds a finite value or NaN may come out, but never an infinity.
    QVERIFY(std::isfinite(item->integralValue) || std::isnan(item->integralValue));
}

void TestIntegral::exactEdgesLieOnTheCurves_data()
{
    QTest::addColumn<bool>("twoFunctions");
    QTest::addColumn<bool>("logX");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::newRow("one function") << false << false << "-3"
                                  << "2";
    QTest::newRow("two functions") << true << false << "-3"
                                   << "2";
    // The plane shows -10..10, so these bounds check that the fill is not clipped to the visible
    // part.
    QTest::newRow("bounds beyond the plane") << false << false << "-40"
                                             << "25";
    // Both bounds are positive, as a logarithmic axis has no place for 0 or below.
    QTest::newRow("logarithmic x") << false << true << "0.5"
                                   << "8";
    QTest::newRow("logarithmic x, two functions") << true << true << "0.5"
                                                  << "8";
}

void TestIntegral::exactEdgesLieOnTheCurves()
{
    // Each edge point is the plane's pixel of its sample, on every scale.
    QFETCH(bool, twoFunctions);
    QFETCH(bool, logX);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    IntegralScene scene({QStringLiteral("y=x^3/4-x"), QStringLiteral("y=2sin(x)-1")});
    if (logX) {
        // The default minimum of -10 cannot be shown on a logarithmic axis, so it is raised above
        // 0 before the scale is switched.
        scene.plane.options.xAxis.min = QStringLiteral("0.1");
        scene.plane.options.xAxis.logScale = true;
        // The options alone are just settings; the layout has to run again so that valueToPixel()
        // works with the new axis.
        scene.plane.layout();
    }
    std::unique_ptr<ZrIntegralFunction> item(integralOf(IntegralExact, lower, upper));
    item->twoFunctions = twoFunctions;
    // Set in all rows, but it only takes part when two-function mode is on.
    item->secondFunctionIndex = 1;
    scene.compute(*item);
    QVERIFY(item->valid);
    QCOMPARE(item->polygons.size(), qsizetype(1));
    const QVector<QPointF> &polygon = item->polygons.first();
    // The polygon runs along the upper edge from the lower to the upper bound and comes back along
    // the other edge. The first m points are therefore the first function and the last m the
    // second one or the axis.
    const int m = int(polygon.size()) / 2;
    // Guards the checks below: a fill with too few points would prove little, and a single sample
    // would divide by zero in the step.
    QVERIFY(m > 10);
    const double L = item->lowerValue;
    // Both bounds are samples, so m samples have m - 1 steps between them: 16 samples over 0..1
    // are 1/15 apart.
    const double h = (item->upperValue - L) / (m - 1);
    const ZrPlane5 &plane = scene.plane.plane;
    double x = L;
    for (int k = 0; k < m; ++k) {
        const double y = scene.functions[0].evaluate(x, zrNotGivenValue).y;
        // With one function the other edge lies on the x-axis, at y = 0.
        const double g = twoFunctions ? scene.functions[1].evaluate(x, zrNotGivenValue).y : 0.0;
        const ZrVector onUpper = plane.valueToPixel(x, y);
        const ZrVector onLower = plane.valueToPixel(x, g);
        QVERIFY2(qAbs(polygon[k].x() - onUpper.x) < 1e-9 && qAbs(polygon[k].y() - onUpper.y) < 1e-9,
            qPrintable(QString::number(k)));
        // The way back is reversed, so sample k is found at 2m - 1 - k: for m = 16, sample 0 is
        // opposite point 31.
        const QPointF &atLower = polygon[2 * m - 1 - k];
        QVERIFY2(qAbs(atLower.x() - onLower.x) < 1e-9 && qAbs(atLower.y() - onLower.y) < 1e-9,
            qPrintable(QString::number(k)));
        // The samples are evenly spaced in x, not in pixels, on a logarithmic axis too.
        x += h;
    }
}

void TestIntegral::recomputedExactFillsAreFresh_data()
{
    QTest::addColumn<bool>("yAxis");
    QTest::newRow("x-axis") << false;
    QTest::newRow("y-axis") << true;
}

void TestIntegral::recomputedExactFillsAreFresh()
{
    // A recomputation writes its polygon over the last one's storage: a
    // copy sharing it keeps its points, and a shorter fill keeps no stale
    // point.
    QFETCH(bool, yAxis);
    // The curve has points above and below the axis within both ranges used here.
    IntegralScene scene({QStringLiteral("y=x^3-x")});
    ZrIntegralFunction item;
    item.renderType = IntegralExact;
    item.functionIndex = 0;
    item.yAxisMode = yAxis;
    item.lowerText = QStringLiteral("-2");
    item.upperText = QStringLiteral("2");
    scene.compute(item);
    ZrIntegralFunction copy;
    // QVector shares its storage between copies until one of them is changed through its own
    // interface. The copy and the list below therefore show whether a recomputation writes into
    // storage that others still use.
    copy = item;
    const QVector<QVector<QPointF>> wide = item.polygons;
    QCOMPARE(copy.polygons, wide);

    // The range shrinks from 4 units to 2.5, so the new fill needs fewer points than the storage
    // already holds.
    item.upperText = QStringLiteral("0.5");
    scene.compute(item);
    QCOMPARE(copy.polygons, wide);
    // An integral that never had a wider fill gives the reference. Any point left over in the
    // reused one would make the polygons differ.
    ZrIntegralFunction fresh;
    fresh.renderType = IntegralExact;
    fresh.functionIndex = 0;
    fresh.yAxisMode = yAxis;
    fresh.lowerText = item.lowerText;
    fresh.upperText = item.upperText;
    scene.compute(fresh);
    QCOMPARE(item.polygons.size(), qsizetype(1));
    // Makes sure the second fill really is shorter; otherwise leftover points could not show up.
    QVERIFY(item.polygons.first().size() < wide.first().size());
    QCOMPARE(item.polygons, fresh.polygons);
    QCOMPARE(item.integralValue, fresh.integralValue);
}

// Recomputing has to pick up a changed constant in the bound, its label, the value and the
// polygon.
void TestIntegral::labelsFollowConstants()
{
    IntegralScene scene({QStringLiteral("y=x^2")});
    // Constant 0 is a, so the upper bound "2a" becomes 3 and the integral of x^2 is 27 / 3 = 9.
    scene.constants.constant(0)->setValue(1.5);
    std::unique_ptr<ZrIntegralFunction> item(integralOf(IntegralExact, "0", "2a"));
    scene.compute(*item);
    QCOMPARE(item->upperValue, 3.0);
    QCOMPARE(item->upperLabel, QStringLiteral("3"));
    QCOMPARE(item->lowerLabel, QStringLiteral("0"));
    QVERIFY(qAbs(item->integralValue - 9.0) < 1e-6);
    // Index size / 2 - 1 is the last point of the upper edge, which lies on the curve at the upper
    // bound.
    const QPointF end = item->polygons.first()[item->polygons.first().size() / 2 - 1];

    scene.constants.constant(0)->setValue(1.0);
    // Now 2a is 2, so the integral is 8 / 3 and the end of the edge must have moved.
    scene.compute(*item);
    QCOMPARE(item->upperLabel, QStringLiteral("2"));
    QVERIFY(qAbs(item->integralValue - 8.0 / 3) < 1e-6);
    QVERIFY(item->polygons.first()[item->polygons.first().size() / 2 - 1] != end);

    // Without a constant the labels are the texts as typed.
    item->upperText = QStringLiteral("pi");
    // The name pi does not count as a constant of the set, so its label stays the typed text
    // instead of 3.141593.
    scene.compute(*item);
    QCOMPARE(item->upperLabel, QStringLiteral("pi"));
}

// Dragging moves the bound nearer to the pointer, while the arrow keys choose the bound by the
// modifier. Both write the new bound back as text.
void TestIntegral::dragAndKeys()
{
    IntegralScene scene({QStringLiteral("y=x")});
    std::unique_ptr<ZrIntegralFunction> item(integralOf(IntegralExact, "-1", "pi"));
    scene.compute(*item);
    ZrMouseRec press;
    ZrMouseRec current;
    // Halfway between the bounds the upper one moves.
    current.value = ZrVector((-1 + 3.141592653589793) / 2, 0);
    // The midpoint is (-1 + 3.141593) / 2 = 1.070796. Both bounds are equally far away and the
    // upper one wins; the text is rounded to six places.
    item->dragTo(press, current, 0);
    QCOMPARE(item->upperText, QStringLiteral("1.070796"));
    QCOMPARE(item->lowerText, QStringLiteral("-1"));
    current.value = ZrVector(-2, 0);
    // The pointer at -2 is closer to the lower bound, so this time the lower text changes and the
    // upper one stays.
    item->dragTo(press, current, 0);
    QCOMPARE(item->lowerText, QStringLiteral("-2"));

    // Brings the bound values in line with the dragged texts before the keys add their steps to
    // them.
    scene.compute(*item);
    {
        // Fixes the modifier state for this block, so the result does not depend on keys held
        // during the test run.
        ZrModifierScope none(Qt::NoModifier);
        // Without a modifier the upper bound moves: 1.070796 + 0.5 = 1.570796. Only the first
        // argument counts, and the 7 and 9 must have no effect.
        item->moveBy(0.5, 7, 9);
    }
    QCOMPARE(item->upperText, QStringLiteral("1.570796"));
    QCOMPARE(item->lowerText, QStringLiteral("-2"));
    // Either modifier moves the lower bound. There is no compute() between the two steps, so each
    // must build on the last: -2 + 0.25 + 0.25 = -1.5, where a stale start would end at -1.75.
    for (Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier}) {
        ZrModifierScope held(modifier);
        item->moveBy(0.25, 0, 0);
    }
    QCOMPARE(item->lowerText, QStringLiteral("-1.5"));
    QCOMPARE(item->upperText, QStringLiteral("1.570796"));

    // A bound typed "pi" is rewritten as a plain number.
    item->upperText = QStringLiteral("pi");
    scene.compute(*item);
    // This scope lasts to the end of the function and covers the call below.
    ZrModifierScope none(Qt::NoModifier);
    // Even a step of zero rewrites the bound, so the typed name is lost here.
    item->moveBy(0, 0, 0);
    QCOMPARE(item->upperText, QStringLiteral("3.141593"));
}

// An empty name asks whether any constant is used, a given name asks for that constant only.
void TestIntegral::usesConstant_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("divisions");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("uses");
    QTest::newRow("plain, any") << "-1"
                                << "1"
                                << "10"
                                << "" << false;
    // The name pi is a fixed number and not a constant of the set.
    QTest::newRow("pi, any") << "0"
                             << "pi"
                             << "10"
                             << "" << false;
    QTest::newRow("2a, any") << "2a"
                             << "1"
                             << "10"
                             << "" << true;
    // The divisions are searched as well as the two bounds.
    QTest::newRow("m in divisions") << "0"
                                    << "1"
                                    << "m"
                                    << "" << true;
    QTest::newRow("d upper") << "0"
                             << "d+1"
                             << "10"
                             << "" << true;
    // The text does use a constant, but not the one asked for.
    QTest::newRow("named b, text a") << "a"
                                     << "1"
                                     << "10"
                                     << "b" << false;
    // The constant is found directly behind a number, without a multiplication sign.
    QTest::newRow("named c in divisions") << "0"
                                          << "1"
                                          << "2c"
                                          << "c" << true;
}

// Works on the three texts alone, so neither a scene nor compute() is needed.
void TestIntegral::usesConstant()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QString, divisions);
    QFETCH(QString, name);
    QFETCH(bool, uses);
    std::unique_ptr<ZrIntegralFunction> item(integralOf(IntegralLeft, lower, upper, divisions));
    QCOMPARE(item->usesConstant(name), uses);
}

// The polygons are set by hand in pixels, so the expected hits can be read off the coordinates.
void TestIntegral::hitTestEvenOdd()
{
    IntegralScene scene({QStringLiteral("y=x")});
    ZrIntegralFunction item;
    ZrMouseRec pointer;
    pointer.pos = QPoint(15, 15);
    item.polygons = {{QPointF(0, 0), QPointF(20, 0), QPointF(20, 20), QPointF(0, 20)}};
    // No function bound: no hit.
    QVERIFY(!item.hitTest(&pointer, &scene.plane.plane));
    item.functionIndex = 0;
    // The hit test looks at the bound pointer, which compute() would normally set. Here it is set
    // directly so that the hand-made polygons stay in place.
    item.firstFunction = &scene.functions[0];
    QVERIFY(item.hitTest(&pointer, &scene.plane.plane));
    // The two squares overlap in 10..20. The point (15, 15) lies in both, an even number, so it no
    // longer counts as a hit.
    item.polygons.append({QPointF(10, 10), QPointF(30, 10), QPointF(30, 30), QPointF(10, 30)});
    QVERIFY(!item.hitTest(&pointer, &scene.plane.plane));
    // Inside the second square only, so the count is odd and the point is a hit.
    pointer.pos = QPoint(25, 25);
    QVERIFY(item.hitTest(&pointer, &scene.plane.plane));
    // Inside the first square only.
    pointer.pos = QPoint(5, 5);
    QVERIFY(item.hitTest(&pointer, &scene.plane.plane));
    // Outside both squares.
    pointer.pos = QPoint(35, 5);
    QVERIFY(!item.hitTest(&pointer, &scene.plane.plane));
}

void TestIntegral::hitTestLeftSum()
{
    // y = x^2 on 0..2 in 2 divisions.
    IntegralScene scene({QStringLiteral("y=x^2")});
    // The left sum has the heights 0 on 0..1 and 1 on 1..2, so only the second rectangle has an
    // inside.
    std::unique_ptr<ZrIntegralFunction> item(integralOf(IntegralLeft, "0", "2", "2"));
    scene.compute(*item);
    ZrMouseRec pointer;
    // Turns plane values into the whole pixel a mouse event would report.
    const auto at = [&](double x, double y) {
        const ZrVector pixel = scene.plane.plane.valueToPixel(x, y);
        return QPoint(truncatedToInt(pixel.x), truncatedToInt(pixel.y));
    };
    // Inside the second rectangle.
    pointer.pos = at(1.5, 0.5);
    QVERIFY(item->hitTest(&pointer, &scene.plane.plane));
    // Between its top (y 1) and the curve (y 2.25 at 1.5).
    pointer.pos = at(1.5, 1.6);
    QVERIFY(!item->hitTest(&pointer, &scene.plane.plane));
}

// The overlay is selected only when all its points lie within the rectangle, and each call sets
// the selection anew.
void TestIntegral::selectInRect()
{
    IntegralScene scene({QStringLiteral("y=x")});
    std::unique_ptr<ZrIntegralFunction> item(integralOf(IntegralRight, "0", "2", "2"));
    scene.compute(*item);
    // The rectangles span x 0..2 and y 0..2.
    const ZrVector low = scene.plane.plane.valueToPixel(0, 0);
    // Pixel y grows downwards, so the top left corner below combines the low x with the high y.
    const ZrVector high = scene.plane.plane.valueToPixel(2, 2);
    const QPoint topLeft(truncatedToInt(low.x), truncatedToInt(high.y));
    const QPoint bottomRight(truncatedToInt(high.x), truncatedToInt(low.y));
    QVERIFY(item->selectInRect(QRect(topLeft, bottomRight)));
    QVERIFY(item->selected);
    // One pixel less on the left already leaves a point outside, and the earlier selection has to
    // be cleared.
    QVERIFY(!item->selectInRect(QRect(topLeft + QPoint(1, 0), bottomRight)));
    QVERIFY(!item->selected);
    // The same at the bottom edge, where the baseline of the rectangles lies.
    QVERIFY(!item->selectInRect(QRect(topLeft, bottomRight - QPoint(0, 1))));
    ZrIntegralFunction empty;
    // With no polygon there is no point outside the rectangle, so the call returns true.
    QVERIFY(empty.selectInRect(QRect(0, 0, 1, 1)));
}

// Covers a single function, two functions, a sum, bad indices, another locale and an integral that
// was never computed.
void TestIntegral::formulaText()
{
    IntegralScene scene({QStringLiteral("y=x^2"), QStringLiteral("y=x")});
    ZrIntegralList list;
    list.append(integralOf(IntegralExact, "0", "2a"));
    list.append(integralOf(IntegralExact, "-1", "1"));
    list.append(integralOf(IntegralLeft, "0", "1"));
    // The second integral subtracts function 1, which the formula shows in brackets behind a minus
    // sign.
    list.item(1)->twoFunctions = true;
    list.item(1)->secondFunctionIndex = 1;
    // Set before compute(), which works out the bound "2a" as the label 3 that the first formula
    // shows.
    scene.constants.constant(0)->setValue(1.5);
    for (int i = 0; i < list.count(); ++i)
        scene.compute(*list.item(i));

    QCOMPARE(list.formulaText(0, &scene.constants), QStringLiteral("int(0,3)y=x^(2)  dx"));
    QCOMPARE(list.formulaText(1, &scene.constants), QStringLiteral("int(-1,1)y=x^(2) - [y=x]  dx"));
    // "dx" stays at every call.
    QCOMPARE(list.formulaText(1, &scene.constants), QStringLiteral("int(-1,1)y=x^(2) - [y=x]  dx"));
    // A word, quoted for the label's equation syntax.
    QCOMPARE(list.formulaText(2, &scene.constants), QStringLiteral("\"Sum\""));
    // The list has the indices 0 to 2, so 3 is just past the end; both this and -1 give an empty
    // text.
    QVERIFY(list.formulaText(3, &scene.constants).isEmpty());
    QVERIFY(list.formulaText(-1, &scene.constants).isEmpty());
    {
        // German writes the decimal comma, so the bounds are separated by a semicolon instead. The
        // scope confines the locale to this block.
        ZrLocaleScope german("de_DE");
        QCOMPARE(
            list.formulaText(1, &scene.constants), QStringLiteral("int(-1;1)y=x^(2) - [y=x]  dx"));
    }
    // Unbound: empty, but the empty labels are filled.
    ZrIntegralList unbound;
    // No compute() runs on this one, so its labels start empty and it has no function to write a
    // formula for.
    unbound.append(integralOf(IntegralExact, "0", "5"));
    QVERIFY(unbound.formulaText(0, &scene.constants).isEmpty());
    QCOMPARE(unbound.item(0)->upperLabel, QStringLiteral("5"));
}

// The values are put in by hand, which tests the formatting without any integration.
void TestIntegral::listTexts()
{
    ZrIntegralList list;
    list.append(integralOf(IntegralExact, "-1", "2"));
    list.item(0)->integralValue = 1.5;
    list.item(0)->areaValue = 2.123456;
    list.item(0)->areaDiffers = true;
    QCOMPARE(list.integralText(0), QStringLiteral("1.5"));
    // The area is shown with four places, so 2.123456 becomes 2.1235, while the integral has up to
    // six.
    QCOMPARE(list.areaText(0), QStringLiteral("2.1235"));
    QVERIFY(list.showsArea(0));
    // The area label needs both the differing area and the option; switching the option off is
    // enough to hide it.
    list.item(0)->showAreaIfDifferent = false;
    QVERIFY(!list.showsArea(0));
    // The list has one item, so index 1 is past its end. Bad indices give empty texts and no area
    // label.
    QVERIFY(list.areaText(1).isEmpty());
    QVERIFY(list.integralText(-1).isEmpty());
    QVERIFY(!list.showsArea(1));
}

void TestIntegral::paintsByLook()
{
    IntegralScene scene({QStringLiteral("y=x")});
    std::unique_ptr<ZrIntegralFunction> item(integralOf(IntegralLeft, "0", "2", "2"));
    item->brush = QBrush(QColor(0, 200, 100, 60));
    item->pen.pen.setColor(Qt::darkGreen);
    // Draws into a device that records the painter's calls and returns only the polygons, so pens
    // and brushes can be compared without looking at pixels. Each call uses a new device and
    // starts with no records.
    const auto drawn = [&](bool preview, bool faint) {
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        item->draw(&painter, &scene.plane.plane, &scene.constants, 1, preview, faint);
        painter.end();
        return device.recordsOf(ZrPaintRecord::Polygon);
    };
    // The item has not been computed yet, so there must be nothing to draw.
    QVERIFY(drawn(false, false).isEmpty());
    scene.compute(*item);
    const auto plain = drawn(false, false);
    // Two divisions give two polygons, drawn in the order in which the integral holds them.
    QCOMPARE(plain.size(), 2);
    QCOMPARE(plain[1].points, QPolygonF(item->polygons[1]));
    QCOMPARE(plain[0].brush.color(), QColor(0, 200, 100, 60));
    QCOMPARE(plain[0].pen.color(), QColor(Qt::darkGreen));
    item->selected = true;
    // A selected integral gets a 4 pt outline, which is 4 / 72 * 96, about 5.33 pixels.
    QCOMPARE(drawn(false, false)[0].pen.widthF(), 4.0 / 72 * 96);
    const auto preview = drawn(true, false);
    // The preview replaces the user's look by a dashed outline and a hatched fill in a fixed
    // colour. The item is still selected at this point.
    QCOMPARE(preview[0].pen.style(), Qt::DashLine);
    QCOMPARE(preview[0].brush.style(), Qt::BDiagPattern);
    QCOMPARE(preview[0].brush.color(), QColor(100, 150, 150, 150));
    const auto faint = drawn(false, true);
    // The faint look drops the fill and keeps only a pale outline.
    QCOMPARE(faint[0].brush.style(), Qt::NoBrush);
    QCOMPARE(faint[0].pen.color(), QColor(QStringLiteral("snow")));
}

// Draws a real image and probes single pixels, which shows that the polygon is filled on the
// correct side of the curve.
void TestIntegral::paintsPixels()
{
    IntegralScene scene({QStringLiteral("y=x^2")});
    std::unique_ptr<ZrIntegralFunction> item(integralOf(IntegralExact, "0", "2"));
    // Brush and pen are opaque and of the same blue, so a covered pixel has that exact colour
    // whether fill or outline painted it.
    item->brush = QBrush(QColor(0, 0, 255));
    item->pen.pen.setColor(Qt::blue);
    scene.compute(*item);
    QImage image(1000, 1000, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    item->draw(&painter, &scene.plane.plane, &scene.constants, 1, false, false);
    // Painting has to end before the image is read.
    painter.end();
    // (1.5, 1) lies under the curve, (0.5, 1) above it, (-0.5, 0.1) left of
    // the lower bound.
    const auto colourAt = [&](double x, double y) {
        const ZrVector pixel = scene.plane.plane.valueToPixel(x, y);
        return image.pixelColor(truncatedToInt(pixel.x), truncatedToInt(pixel.y));
    };
    QCOMPARE(colourAt(1.5, 1), QColor(Qt::blue));
    QCOMPARE(colourAt(0.5, 1), QColor(Qt::white));
    QCOMPARE(colourAt(-0.5, 0.1), QColor(Qt::white));
}

// Assignment takes over the settings, polygons and selection but leaves the labels of the target
// alone.
void TestIntegral::copiesAndReset()
{
    IntegralScene scene({QStringLiteral("y=x")});
    ZrIntegralFunction source;
    fillStored(source);
    source.polygons = {{QPointF(1, 2)}};
    source.selected = true;
    ZrIntegralFunction copy;
    // Given a text of its own first, so that an overwritten label could not go unnoticed.
    copy.lowerLabel = QStringLiteral("kept");
    copy = source;
    QCOMPARE(copy.lowerText, source.lowerText);
    QCOMPARE(copy.polygons, source.polygons);
    QVERIFY(copy.selected);
    QCOMPARE(copy.lowerLabel, QStringLiteral("kept"));

    // Set by hand so that detach() has something to clear: pointer, modes, validity and both
    // indices.
    copy.firstFunction = &scene.functions[0];
    copy.valid = true;
    copy.detach();
    QCOMPARE(copy.functionIndex, -1);
    QCOMPARE(copy.secondFunctionIndex, -1);
    QVERIFY(!copy.firstFunction && !copy.twoFunctions && !copy.yAxisMode && !copy.valid);
}

// Fixes the current format byte for byte: the expected stream is written field by field, then
// compared with the list's own output and read back.
void TestIntegral::streamBytes()
{
    ZrIntegralList list;
    list.append(new ZrIntegralFunction);
    fillStored(*list.item(0));

    QByteArray expected;
    {
        const ZrIntegralFunction &i = *list.item(0);
        QDataStream out(&expected, QIODevice::WriteOnly);
        // The list starts with its name, a signed version byte of 2 and the number of items.
        prepared(out) << QStringLiteral("ZrIntegralList") << qint8(2) << qint32(1);
        // Each item has its own name and an unsigned version byte of 3. The fields follow in a
        // fixed order with no marks between them, so adding or moving one would shift everything
        // behind it.
        out << QStringLiteral("ZrIntegralFunction") << quint8(3) << qint32(5) << true
            << QStringLiteral("-2") << QStringLiteral("pi") << qint32(1) << qint32(0) << 1.25 << 2.5
            << true << true << i.pen << i.brush << false << QStringLiteral("7") << qint32(5)
            << QStringLiteral("a") << QStringLiteral("b") << QStringLiteral("/ZrIntegralFunction/")
            << QStringLiteral("/ZrIntegralList/");
    }
    QCOMPARE(writtenValue(list), expected);

    ZrIntegralList read;
    QDataStream in(expected);
    prepared(in) >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    // Nothing may be left unread, as data stored behind the list would otherwise be read from the
    // wrong place.
    QVERIFY(in.atEnd());
    QCOMPARE(read.count(), 1);
    compareStored(*read.item(0), *list.item(0));
}

void TestIntegral::streamVersion2AndList1()
{
    ZrIntegralFunction source;
    fillStored(source);
    QPen plain(QColor(Qt::red), 2.0);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The layout is that of version 3 except for the pen, which is a plain QPen here.
        prepared(out) << QStringLiteral("ZrIntegralFunction") << quint8(2) << qint32(5) << true
                      << QStringLiteral("-2") << QStringLiteral("pi") << qint32(1) << qint32(0)
                      << 1.25 << 2.5 << true << true << plain << source.brush << false
                      << QStringLiteral("7") << qint32(5) << QStringLiteral("a")
                      << QStringLiteral("b") << QStringLiteral("/ZrIntegralFunction/");
    }
    ZrIntegralFunction read;
    QDataStream in(bytes);
    prepared(in) >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    // The pens are left out of this comparison and checked separately below.
    compareStored(read, source, false);
    // Two pixels at 96 dpi are 1.5 pt.
    QCOMPARE(read.pen.widthPt, 1.5);
    QCOMPARE(read.pen.pen.color(), QColor(Qt::red));

    // A version-1 list is skipped after its version byte.
    ZrIntegralList list;
    list.append(integralOf(IntegralLeft, "0", "1"));
    // The pointer is kept to show that the list still holds the same object after the failed read,
    // not an equal new one.
    ZrIntegralFunction *kept = list.item(0);
    QByteArray old;
    {
        QDataStream out(&old, QIODevice::WriteOnly);
        prepared(out) << QStringLiteral("ZrIntegralList") << qint8(1) << qint32(0);
    }
    QDataStream oldIn(old);
    prepared(oldIn) >> list;
    // The old version is reported as a stream error, and the list keeps its item.
    QVERIFY(oldIn.status() != QDataStream::Ok);
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.item(0), kept);
}

// Checks the stored user defaults: writing and reading the current block, then reading both older
// forms.
void TestIntegral::defaultsBlock()
{
    ZrOptionIntegral options;
    options.brush = QBrush(QColor(9, 8, 7, 6), Qt::Dense3Pattern);
    options.showArea = false;
    options.renderType = IntegralSimpson;
    options.divisions = QStringLiteral("12");
    QByteArray expected;
    {
        QDataStream out(&expected, QIODevice::WriteOnly);
        // The block holds brush, area flag, render type and divisions between its tags, but no
        // pen.
        prepared(out) << QStringLiteral("integral") << quint8(2) << options.brush << false
                      << qint32(2) << QStringLiteral("12") << QStringLiteral("/integral/");
    }
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        prepared(out) << options;
    }
    QCOMPARE(bytes, expected);

    ZrOptionIntegral read;
    // The pen gets unusual values before reading, which have to survive because the block does not
    // contain one.
    read.pen.pen.setColor(Qt::magenta);
    read.pen.setWidthPt(3.0);
    QDataStream in(bytes);
    prepared(in) >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read.brush, options.brush);
    QVERIFY(!read.showArea);
    QCOMPARE(read.renderType, int(IntegralSimpson));
    QCOMPARE(read.divisions, QStringLiteral("12"));
    QCOMPARE(read.pen.pen.color(), QColor(Qt::magenta));
    QCOMPARE(read.pen.widthPt, 3.0);

    // Both older records.
    LegacyBytes format4;
    // The format 4 record carries a colour, the area flag, the render type and the divisions. The
    // colour becomes a solid brush.
    format4.text("ZrOptionIntegral").i16(1).i32(0).argb(1, 2, 3, 255).flag(false).i32(4);
    format4.text("5").text("/ZrOptionIntegral/");
    ZrOptionIntegral legacy;
    QDataStream in4(format4.bytes);
    QVERIFY(legacy.readLegacy(in4));
    QCOMPARE(legacy.brush, QBrush(QColor(1, 2, 3)));
    QVERIFY(!legacy.showArea);
    QCOMPARE(legacy.renderType, 4);
    QCOMPARE(legacy.divisions, QStringLiteral("5"));

    LegacyBytes format3;
    // The format 3 record has no divisions, so the default "10" is expected after reading.
    format3.text("ZrOptionIntegral").i16(1).i32(0).i32(0).argb(4, 5, 6, 255).i32(0).flag(false);
    format3.text("/ZrOptionIntegral/");
    ZrOptionIntegral oldest;
    QDataStream in3(format3.bytes);
    // Each older format has its own method: readLegacy() for format 4 and readLegacyOld() for
    // format 3.
    QVERIFY(oldest.readLegacyOld(in3));
    QCOMPARE(oldest.brush, QBrush(QColor(4, 5, 6)));
    QVERIFY(!oldest.showArea);
    QCOMPARE(oldest.divisions, QStringLiteral("10"));
}

void TestIntegral::legacyRecords()
{
    LegacyBytes format4;
    format4.text("ZrIntegralList").i16(1).i32(2);
    // The two records differ in their function index alone, so checking index 1 on the second item
    // shows that the items were read in order.
    format4.text("ZrIntegralFunction").integral4(0);
    format4.text("ZrIntegralFunction").integral4(1);
    format4.text("/ZrIntegralList/");
    ZrIntegralList list;
    // The list is not empty beforehand. A count of 2 afterwards means that reading replaces the
    // content and does not append to it.
    list.append(new ZrIntegralFunction);
    QDataStream in4(format4.bytes);
    QVERIFY(list.readLegacy(in4));
    QCOMPARE(list.count(), 2);
    const ZrIntegralFunction &second = *list.item(1);
    QCOMPARE(second.reserved, 7);
    QCOMPARE(second.upperText, QStringLiteral("2"));
    QCOMPARE(second.functionIndex, 1);
    QCOMPARE(second.secondFunctionIndex, -2);
    QCOMPARE(second.integralValue, 1.5);
    QCOMPARE(second.areaValue, 2.5);
    QVERIFY(second.areaDiffers);
    QCOMPARE(second.brush, QBrush(QColor(10, 20, 30)));
    QCOMPARE(second.divisionsText, QStringLiteral("4"));
    QCOMPARE(second.renderType, 6);
    QCOMPARE(second.lowerLabel, QStringLiteral("L"));
    QCOMPARE(second.upperLabel, QStringLiteral("U"));

    LegacyBytes format3;
    format3.text("ZrIntegralList").i16(1).i32(1);
    format3.text("ZrIntegralFunction").integral3(2);
    format3.text("/ZrIntegralList/");
    ZrIntegralList oldList;
    QDataStream in3(format3.bytes);
    QVERIFY(oldList.readLegacyOld(in3));
    QCOMPARE(oldList.count(), 1);
    const ZrIntegralFunction &oldest = *oldList.item(0);
    // A plain integral supplies the expected pen, because the only colour in the format 3 record
    // belongs to the brush.
    const ZrIntegralFunction defaults;
    QVERIFY(oldest.twoFunctions);
    QCOMPARE(oldest.functionIndex, 2);
    QCOMPARE(oldest.secondFunctionIndex, 1);
    QCOMPARE(oldest.areaValue, 2.5);
    QVERIFY(!oldest.yAxisMode);
    QVERIFY(oldest.areaDiffers);
    QCOMPARE(oldest.brush, QBrush(QColor(10, 20, 30), Qt::SolidPattern));
    QVERIFY(!oldest.showAreaIfDifferent);
    QCOMPARE(oldest.pen.pen, defaults.pen.pen);
    QCOMPARE(oldest.divisionsText, QStringLiteral("10"));
    QCOMPARE(oldest.renderType, 0);
    QVERIFY(oldest.lowerLabel.isEmpty() && oldest.upperLabel.isEmpty());

    // A wrong tag or version reads nothing more.
    LegacyBytes wrong;
    // The tag lacks its last letter, while the body behind it is complete.
    wrong.text("ZrIntegralFunctio").integral4(0);
    ZrIntegralFunction untouched;
    QDataStream wrongIn(wrong.bytes);
    QVERIFY(!untouched.readLegacy(wrongIn));
    // The body would set this to 7, so 0 shows that reading stopped at the tag.
    QCOMPARE(untouched.reserved, 0);
}

// Each stream is wrong in one place. The flag tells which reader the bytes are meant for.
void TestIntegral::damagedStreams_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("legacy");
    QTest::newRow("wrong list tag") << writtenBy([](QDataStream &out) {
        out << QStringLiteral("ZrIntegralLis") << qint8(2) << qint32(0);
    }) << false;
    // A count of a hundred million with no items behind it has to end in an error.
    QTest::newRow("huge count") << writtenBy([](QDataStream &out) {
        out << QStringLiteral("ZrIntegralList") << qint8(2) << qint32(100000000);
    }) << false;
    QTest::newRow("negative count") << writtenBy([](QDataStream &out) {
        out << QStringLiteral("ZrIntegralList") << qint8(2) << qint32(-1);
    }) << false;
    // The item has the name of another overlay type, so the list must refuse it although the list
    // header is correct.
    QTest::newRow("wrong item tag") << writtenBy([](QDataStream &out) {
        out << QStringLiteral("ZrIntegralList") << qint8(2) << qint32(1)
            << QStringLiteral("ZrTangentLine") << quint8(3);
    }) << false;
    // Version 3 is the one written now, and a higher number must not be read as if it were the
    // same layout.
    QTest::newRow("item version 4") << writtenBy([](QDataStream &out) {
        out << QStringLiteral("ZrIntegralList") << qint8(2) << qint32(1)
            << QStringLiteral("ZrIntegralFunction") << quint8(4);
    }) << false;
    LegacyBytes huge;
    huge.text("ZrIntegralList").i16(1).i32(2000000000);
    QTest::newRow("legacy huge count") << huge.bytes << true;
}

// Whatever is wrong with the bytes, the read has to fail and leave the list as it was.
void TestIntegral::damagedStreams()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, legacy);
    ZrIntegralList list;
    list.append(integralOf(IntegralLeft, "0", "1"));
    QDataStream in(bytes);
    prepared(in);
    if (legacy)
        QVERIFY(!list.readLegacy(in));
    else
        in >> list;
    QVERIFY(in.status() != QDataStream::Ok);
    // The earlier item must still be there, so a list may only be replaced once the whole stream
    // has been read.
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.item(0)->renderType, int(IntegralLeft));
}

void TestIntegral::truncationAtEveryByte()
{
    ZrIntegralList source;
    // With two items many cuts fall behind a complete first item. This catches a reader that takes
    // over items one by one before it knows that the rest is there.
    for (int i = 0; i < 2; ++i) {
        source.append(new ZrIntegralFunction);
        fillStored(*source.item(i));
    }
    const QByteArray whole = writtenValue(source);
    // Every proper prefix is tried, from no bytes at all to all but the last one, so even a cut in
    // the closing tag has to count as an error.
    for (int cut = 0; cut < whole.size(); ++cut) {
        ZrIntegralList list;
        list.append(integralOf(IntegralLeft, "0", "1"));
        QDataStream in(whole.left(cut));
        prepared(in) >> list;
        QVERIFY2(in.status() != QDataStream::Ok, qPrintable(QString::number(cut)));
        QCOMPARE(list.count(), 1);
        // The stored items are midpoint sums, so a left sum here is the item from before the read.
        QCOMPARE(list.item(0)->renderType, int(IntegralLeft));
    }
    // The oldest legacy form as well.
    LegacyBytes format3;
    format3.text("ZrIntegralList").i16(1).i32(1);
    format3.text("ZrIntegralFunction").integral3(2);
    format3.text("/ZrIntegralList/");
    // This part starts with an empty list, which therefore has to stay empty after each failed
    // read.
    for (int cut = 0; cut < format3.bytes.size(); ++cut) {
        ZrIntegralList list;
        QDataStream in(format3.bytes.left(cut));
        QVERIFY(!list.readLegacyOld(in));
        QCOMPARE(list.count(), 0);
    }
}

// Copying one list to another reuses the target's objects, since other code may hold pointers to
// them.
void TestIntegral::assignKeepsObjects()
{
    ZrIntegralList source;
    ZrIntegralList target;
    // The items have the lower bounds 0, 1 and 2. Moving the last to the removed ones leaves two
    // live items and one removed.
    for (int i = 0; i < 3; ++i)
        source.append(integralOf(IntegralLeft, QString::number(i), "9"));
    source.moveToRemoved(source.item(2));
    for (int i = 0; i < 2; ++i)
        target.append(integralOf(IntegralRight, "5", "6"));
    // The target has one item more than the source; its bound "7" makes it recognisable
    // afterwards.
    target.append(integralOf(IntegralRight, "7", "8"));
    // The plain pointers are noted before the assignment, to be compared with what the list holds
    // after it.
    const std::array<ZrGraphOverlay *, 2> before {target.items[0], target.items[1]};
    ZrGraphOverlay *surplus = target.items[2];
    target.assign(source);
    QCOMPARE(target.count(), 2);
    QCOMPARE(target.items[0], before[0]);
    QCOMPARE(target.items[1], before[1]);
    // The object is the old one, but its content now comes from the source.
    QCOMPARE(target.item(1)->lowerText, QStringLiteral("1"));
    QCOMPARE(target.item(1)->renderType, int(IntegralLeft));
    QCOMPARE(target.removed.size(), 1);
    // The removed item is a copy of its own. If both lists held the same pointer, both would free
    // it.
    QVERIFY(target.removed[0] != source.removed[0]);
    QCOMPARE(static_cast<ZrIntegralFunction *>(target.removed[0])->lowerText, QStringLiteral("2"));
    // The surplus item stays alive for undo records that still name it
    // (freed with the list: LSan).
    QCOMPARE(static_cast<ZrIntegralFunction *>(surplus)->lowerText, QStringLiteral("7"));
}

// The class with Q_OBJECT is declared in a source file and not in a header, so the generated moc
// code has to be included here at the end, after the class. Without it the meta-object code would
// be missing and the program would not link.
ZR_TEST_MAIN(TestIntegral)
#include "tst_zrintegral.moc"
