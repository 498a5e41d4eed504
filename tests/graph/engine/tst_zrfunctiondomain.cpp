/*
 * Checks how the domain of a function is read, from the text of its ends to the x values it admits
 * and the samples drawn. The first tests call parseDomain directly; the later ones compile a whole
 * function text on a ZrEnginePlane and compare inDomain with an inequality written out in the
 * test, so the expected answer does not come from the engine. Number line intervals go through the
 * same kinds of text but follow stricter rules of their own. The last test covers the domain and
 * step a curve gets when its text names none. Samples are read only after recalculate.
 */
#include "ZrEnginePlane.h"
#include "ZrFunction5.h"
#include "ZrNumberLineInterval.h"
#include "ZrTestApp.h"
#include "ZrTypedTexts.h"

#include <QApplication>

#include <cmath>

/// Domain texts of functions and the intervals of number lines.
class TestZrFunctionDomain : public QObject
{
    Q_OBJECT

private slots:
    // The variable column is 0 for an interval, which names no variable; the rows show 1 for x, 5
    // for t and 6 for theta. An end the text does not limit is stored as -100000 or 100000 with
    // the kind DomainEndUnbounded, so the number alone does not tell it from a typed end.
    void parseDomain_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reorder");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("variable");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<QString>("texts");
        QTest::addColumn<int>("lowEnd");
        QTest::addColumn<int>("highEnd");
        // Held as int because a test row checks the type of each value against its column, and an
        // enum value would not match an int column.
        const int none = DomainEndNone, unbounded = DomainEndUnbounded;
        const int closed = DomainEndClosed, open = DomainEndOpen;
        QTest::newRow("closed") << "[-2,3]" << true << true << 0 << -2.0 << 3.0 << "-2 3" << closed
                                << closed;
        QTest::newRow("open") << "(0,5)" << true << true << 0 << 0.0 << 5.0 << "0 5" << open
                              << open;
        QTest::newRow("half open")
            << "[1,2)" << true << true << 0 << 1.0 << 2.0 << "1 2" << closed << open;
        QTest::newRow("angle brackets")
            << "<0,pi>" << true << true << 0 << 0.0 << M_PI << "0 3.141593" << none << none;
        // A lower-case e is the constant: 2e1 is 2e (python3 2*math.e).
        QTest::newRow("e after a number") << "[0,2e1]" << true << true << 0 << 0.0
                                          << 5.43656365691809 << "0 5.436564" << closed << closed;
        // Swapping the ends swaps their kinds as well: in [3,1) the 3 is closed and the 1 open, so
        // the result is open at 1 and closed at 3. With reorder off, the next row keeps the text's
        // own direction.
        QTest::newRow("reordered")
            << "[3,1)" << true << true << 0 << 1.0 << 3.0 << "1 3" << open << closed;
        QTest::newRow("kept downwards")
            << "[3,1)" << false << true << 0 << 3.0 << 1.0 << "3 1" << closed << open;
        // A value that cannot be computed makes the domain invalid, yet the fields are still
        // filled: the end holds zrMissingValue and the closed kinds come from the brackets.
        QTest::newRow("value fails") << "[0,1/0]" << true << false << 0 << 0.0 << zrMissingValue
                                     << "0 1000000000001.199951" << closed << closed;
        // Text without brackets or a relation is no error here: it counts as valid and sets no
        // limits. ZrNumberLineInterval refuses the same "5".
        QTest::newRow("not an interval") << "5" << true << true << 0 << -100000.0 << 100000.0
                                         << "-100000 100000" << unbounded << unbounded;
        QTest::newRow("greater") << "x>1" << true << true << 1 << 1.0 << 100000.0 << "1 100000"
                                 << open << unbounded;
        QTest::newRow("at most") << "x\u22643" << true << true << 1 << -100000.0 << 3.0
                                 << "-100000 3" << unbounded << closed;
        // The variable may stand on either side; 3 at least t is turned into t at most 3, so the 3
        // becomes the high end.
        QTest::newRow("variable on the right") << "3\u2265t" << true << true << 5 << -100000.0
                                               << 3.0 << "-100000 3" << unbounded << closed;
        QTest::newRow("chain rising")
            << "-2<x\u22643" << true << true << 1 << -2.0 << 3.0 << "-2 3" << open << closed;
        // A falling chain is stored rising: 5 > x gives the open high end and x at least 1 the
        // closed low end.
        QTest::newRow("chain falling")
            << "5>x\u22651" << true << true << 1 << 1.0 << 5.0 << "1 5" << closed << open;
        QTest::newRow("chain in theta") << "0\u2264\u03B8<pi" << true << true << 6 << 0.0 << M_PI
                                        << "0 3.141593" << closed << open;
        // Reordering applies to intervals only. A chain that no x satisfies keeps its ends 3 and 1
        // and is invalid even with reorder on, because swapping them would admit the numbers
        // between 1 and 3.
        QTest::newRow("chain upside down")
            << "3<x<1" << true << false << 1 << 3.0 << 1.0 << "3 1" << open << open;
        // Both comparisons bound x from below, so they form no range. The domain is invalid and is
        // left at its unlimited defaults, as in the remaining rows.
        QTest::newRow("mixed chain") << "1<x>0" << true << false << 1 << -100000.0 << 100000.0
                                     << "-100000 100000" << unbounded << unbounded;
        QTest::newRow("variable not alone") << "2x<3" << true << false << 1 << -100000.0 << 100000.0
                                            << "-100000 100000" << unbounded << unbounded;
        QTest::newRow("two variables") << "x<y" << true << false << 14 << -100000.0 << 100000.0
                                       << "-100000 100000" << unbounded << unbounded;
        QTest::newRow("no comparison") << "x=2" << true << false << 1 << -100000.0 << 100000.0
                                       << "-100000 100000" << unbounded << unbounded;
    }
    void parseDomain()
    {
        QFETCH(QString, text);
        QFETCH(bool, reorder);
        QFETCH(double, start);
        QFETCH(double, end);
        // The end kinds in the table are those of a plain y=x function. A polar one ends up with
        // DomainEndNone, as polarDomainHasNoEndMarks checks.
        ZrFunction5 function;
        function.options.text = QStringLiteral("y=x");
        function.compile();
        ZrDomain domain;
        // QTEST compares with the column of that name in the current row. The return value and the
        // valid field are both checked, since callers may rely on either.
        QTEST(function.parseDomain(domain, text, reorder), "valid");
        QTEST(domain.valid, "valid");
        QTEST(domain.variable, "variable");
        // QCOMPARE allows doubles a relative difference of about 1e-12, which covers the rounded
        // 2e in the table. An expected 0 has to be met exactly.
        QCOMPARE(domain.start, start);
        QCOMPARE(domain.end, end);
        QTEST(domain.startText + QLatin1Char(' ') + domain.endText, "texts");
        QTEST(domain.lowEndKind, "lowEnd");
        QTEST(domain.highEndKind, "highEnd");
        // The function's own domain is the last parse.
        QCOMPARE(function.domain.start, start);
        QCOMPARE(function.domain.highEndKind, domain.highEndKind);
        QVERIFY(!domain.hasPoint);
    }

    /// Domains with an infinite end against the inequality each one means,
    /// written out here: every x of a scan is in the function's domain
    /// exactly when it satisfies the inequality, and the curve is drawn to
    /// the plane's edge on the infinite side.
    void infiniteEndsReadAsTheInequality()
    {
        struct Form
        {
            const char16_t *text; // %1: the finite end
            int low; // the oracle's test of x against the end a: -1 x > a,
            int high; // 1 x >= a (x < a, x <= a for high), 0 none
            const char16_t *plain; // the same domain without an infinite end
        };
        const Form forms[] = {{u"(-\u221e,%1)", 0, -1, u";x<%1"},
            {u"(-\u221e,%1]", 0, 1, u";x\u2264%1"}, {u"[%1,\u221e)", 1, 0, u";x\u2265%1"},
            {u"(%1,+\u221e)", -1, 0, u";x>%1"}, {u"(%1, \u221e)", -1, 0, u";x>%1"},
            {u"-\u221e<x\u2264%1", 0, 1, u";x\u2264%1"}, {u"%1<x<\u221e", -1, 0, u";x>%1"},
            {u"x<\u221e", 0, 0, u""}, {u"(-\u221e,\u221e)", 0, 0, u""}, {u"x>-\u221e", 0, 0, u""}};
        // The value beside each text has to be the very double the engine computes, because the
        // scan also tests the numbers directly next to it. For 2pi/3 it is therefore computed as 2
        // * pi, then divided by 3, and not typed as a decimal.
        const struct
        {
            const char *text;
            double value;
        } ends[] = {{"-7.5", -7.5}, {"-2", -2}, {"0", 0}, {"1", 1}, {"3.25", 3.25},
            {"2pi/3", 2 * M_PI / 3}};
        for (const Form &form : forms) {
            for (const auto &end : ends) {
                const double a = end.value;
                // QString::replace returns a reference to the temporary string. The deduced return
                // type of the lambda is a plain QString, so a copy is returned and no reference
                // outlives the temporary.
                const auto withEnd = [&end](const char16_t *text) {
                    return QString::fromUtf16(text).replace(
                        QStringLiteral("%1"), QLatin1String(end.text));
                };
                const QString domain = withEnd(form.text);
                // Takes a by value and form by reference; both live longer than the lambda. A side
                // with 0 is always satisfied, so a form with 0 on both sides holds for every x.
                const auto holds = [&form, a](double x) {
                    const bool aboveLow = form.low == 0 || (form.low > 0 ? x >= a : x > a);
                    const bool belowHigh = form.high == 0 || (form.high > 0 ? x <= a : x < a);
                    return aboveLow && belowHigh;
                };
                for (const QString &text :
                    {QStringLiteral("y=x^2-8;") + domain, QStringLiteral("y=x^2-8 ") + domain}) {
                    if (!domain.startsWith(u'(') && text.contains(u' '))
                        continue; // only a bracket follows the function by a space
                    ZrEnginePlane grid;
                    ZrFunction5 function;
                    grid.compiled(function, text)->recalculate();
                    QVERIFY2(function.valid && function.domain.valid, qPrintable(text));
                    // The end and its two neighbouring doubles come first, then 801 values from
                    // -10 to 10 in steps of 0.025. An open and a closed end differ only at the end
                    // itself, which the steps would miss for 2pi/3. Around 0 the neighbours are
                    // about 4.9e-324 away, so a comparison with any tolerance would fail.
                    QVector<double> xs = {a, std::nextafter(a, -1e9), std::nextafter(a, 1e9)};
                    for (int k = -400; k <= 400; ++k)
                        xs << k / 40.0;
                    for (double x : xs)
                        QVERIFY2(function.inDomain(x) == holds(x),
                            qPrintable(
                                QStringLiteral("%1 at x = %2").arg(text).arg(x, 0, 'g', 17)));
                    // Drawn as the plain inequality is, to the plane's edge
                    // on an infinite side.
                    ZrFunction5 plain;
                    // Compiled on the same grid, so that both curves are sampled under the same
                    // window and the points can be compared exactly, one by one.
                    grid.compiled(plain, QStringLiteral("y=x^2-8") + withEnd(form.plain))
                        ->recalculate();
                    QCOMPARE(function.sampleLists.size(), plain.sampleLists.size());
                    // Start values beyond any sample, so the first point replaces both. If no
                    // sample were drawn, they would stay and fail the edge checks below for a side
                    // without an end.
                    double first = 1e9, last = -1e9;
                    for (size_t r = 0; r < function.sampleLists.size(); ++r) {
                        const std::vector<ZrSample> &run = function.sampleLists[r].samples;
                        const std::vector<ZrSample> &ref = plain.sampleLists[r].samples;
                        QVERIFY2(run.size() == ref.size(), qPrintable(text));
                        for (size_t k = 0; k < run.size(); ++k) {
                            QVERIFY2(run[k].point == ref[k].point, qPrintable(text));
                            first = std::min(first, run[k].point.x);
                            last = std::max(last, run[k].point.x);
                        }
                    }
                    // Only a side with no end has to reach the edge; where the domain ends at a
                    // finite number, the check passes by its first half.
                    QVERIFY2(form.low != 0 || first <= -10, qPrintable(text));
                    QVERIFY2(form.high != 0 || last >= 10, qPrintable(text));
                    // No end mark at an infinite end.
                    if (form.low == 0)
                        QCOMPARE(function.domain.lowEndKind, int(DomainEndUnbounded));
                    if (form.high == 0)
                        QCOMPARE(function.domain.highEndKind, int(DomainEndUnbounded));
                }
            }
        }
    }

    /// Every text of the typed-text table as a domain end: a number is the
    /// end (a scan of x against the inequality it means, written out here),
    /// an infinity sign is no end, a domain that holds no x is refused as
    /// empty, and a word or an empty end is refused by name.
    void domainEndsOverTypedTexts()
    {
        enum Form { FromTo3, Below, Above, AtLeast };
        const struct
        {
            const char16_t *text;
            Form form;
        } forms[] = {{u"[%1,3)", FromTo3}, {u"x<%1", Below}, {u"(%1,\u221e)", Above},
            {u"x\u2265%1", AtLeast}};
        for (const TypedText &typed : typedTexts()) {
            // The comma parts a domain's ends: no decimal comma there. abc is
            // a\u00b7b\u00b7c, as in the relation: the window's test reads it.
            if (typed.text.contains(u',') || typed.text == QLatin1String("abc"))
                continue;
            // No value means that the text is not a number: either blank or a word. The two
            // replacements below apply because a function text reads e as the constant: 1e300 is e
            // * 300, about 815.48, and 1e-300 is e - 300, about -297.28.
            std::optional<double> end = typed.meaning;
            // In a function text e is the constant, never an exponent: 1e300
            // is 1\u00b7e\u00b7300 and 1e-300 is 1\u00b7e - 300 (mpmath, 30 digits),
            // computed to within a rounding: no test next to them.
            const bool exact = !typed.text.contains(u'e');
            if (typed.text == QLatin1String("1e300"))
                end = 815.484548537713570608086241406;
            else if (typed.text == QLatin1String("1e-300"))
                end = -297.281718171540954764639712529;
            for (const auto &form : forms) {
                const QString text = QStringLiteral("y=x^2-8;")
                    + QString::fromUtf16(form.text).replace(QStringLiteral("%1"), typed.text);
                ZrEnginePlane grid;
                ZrFunction5 function;
                grid.compiled(function, text)->recalculate();
                const QByteArray row = text.toUtf8();
                // A blank end may be reported in two ways, depending on whether it leaves an
                // interval without an end or an inequality without a side. A word has to be named
                // exactly as typed.
                if (!end) {
                    QVERIFY2(!function.valid, row);
                    if (typed.text.trimmed().isEmpty()) {
                        // "x<" has an empty side, as a relation would.
                        QVERIFY2(function.textFault == TextFaultDomainEnd
                                || function.textFault == TextFaultEmptySide,
                            row);
                    } else {
                        QCOMPARE(function.textFault, int(TextFaultWord));
                        QCOMPARE(function.unknownWord, typed.text);
                    }
                    continue;
                }
                const double a = *end;
                const bool empty = (form.form == FromTo3 && a > 3)
                    || (form.form == Below && std::isinf(a) && a < 0);
                if (empty) {
                    QVERIFY2(!function.valid, row);
                    QCOMPARE(function.textFault, int(TextFaultEmptyDomain));
                    continue;
                }
                QVERIFY2(function.valid && function.textFault == TextFaultNone, row);
                const auto holds = [&form, a](double x) {
                    switch (form.form) {
                    case FromTo3:
                        return x >= a && x < 3;
                    case Below:
                        return x < a;
                    case Above:
                        return x > a;
                    case AtLeast:
                        return x >= a;
                    }
                    // The switch covers each enumerator; this return only gives the compiler a
                    // value for the path after it.
                    return false;
                };
                QVector<double> xs;
                // The ends and their neighbours, where the curve is computed.
                if (exact && std::abs(a) < 1e5)
                    xs << a << std::nextafter(a, -1e9) << std::nextafter(a, 1e9);
                for (int k = -400; k <= 400; ++k)
                    xs << k / 40.0;
                for (double x : xs)
                    QVERIFY2(function.inDomain(x) == holds(x),
                        qPrintable(QStringLiteral("%1 at x = %2").arg(text).arg(x, 0, 'g', 17)));
            }
        }
    }

    /// An infinite end on the side that leaves no number: a domain that
    /// holds no x, refused as one written downwards.
    void infiniteEndOnTheWrongSide_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("start +inf") << QString::fromUtf16(u"y=x;(\u221e,1)");
        QTest::newRow("end -inf") << QString::fromUtf16(u"y=x;[1,-\u221e)");
        QTest::newRow("x > inf") << QString::fromUtf16(u"y=x;x>\u221e");
        QTest::newRow("x < -inf") << QString::fromUtf16(u"y=x;x<-\u221e");
        QTest::newRow("both -inf") << QString::fromUtf16(u"y=x;(-\u221e,-\u221e)");
        // Parametric and polar curves alike.
        QTest::newRow("t > inf") << QString::fromUtf16(u"x=t;y=t^2;t>\u221e");
        QTest::newRow("t from +inf") << QString::fromUtf16(u"x=t;y=t^2;(\u221e,1)");
        QTest::newRow("t < -inf") << QString::fromUtf16(u"x=t;y=t^2;t<-\u221e");
        QTest::newRow("theta from +inf") << QString::fromUtf16(u"r=2\u03b8;(\u221e,1)");
        QTest::newRow("theta > inf") << QString::fromUtf16(u"r=2\u03b8;\u03b8>\u221e");
    }
    void infiniteEndOnTheWrongSide()
    {
        QFETCH(QString, text);
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, text);
        QVERIFY(!function.valid);
        QCOMPARE(function.textFault, int(TextFaultEmptyDomain));
    }

    /// A parametric or polar domain written downwards is still turned round;
    /// one with an infinity on the open side keeps the default there.
    void curvesKeepTheirDomainsOtherwise_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::newRow("t downwards") << "x=t;y=t^2;(5,1)" << 1.0 << 5.0;
        QTest::newRow("theta downwards") << QString::fromUtf16(u"r=2\u03b8;(3,1)") << 1.0 << 3.0;
        QTest::newRow("t to inf") << QString::fromUtf16(u"x=t;y=t^2;(2,\u221e)") << 2.0 << 20.0;
    }
    void curvesKeepTheirDomainsOtherwise()
    {
        QFETCH(QString, text);
        QFETCH(double, start);
        QFETCH(double, end);
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, text);
        QVERIFY(function.valid);
        QCOMPARE(function.domain.start, start);
        QCOMPARE(function.domain.end, end);
    }

    // An excluded point does not limit the range: start stays at -100000 and the 2 goes to pointX,
    // with hasPoint set. Code that looks only at start and end would therefore still see 2 as
    // inside.
    void notEqualExcludesOnePoint()
    {
        ZrFunction5 function;
        function.options.text = QStringLiteral("y=1/(x-2)");
        function.compile();
        ZrDomain domain;
        QVERIFY(function.parseDomain(domain, QStringLiteral("2\u2260x"), true));
        QVERIFY(domain.hasPoint);
        QCOMPARE(domain.pointX, 2.0);
        QCOMPARE(domain.start, -100000.0);
    }

    // Polar and parametric domains never show end marks.
    void polarDomainHasNoEndMarks()
    {
        // The closed brackets of [0,pi] would give DomainEndClosed on a y=x function; here the
        // polar kind decides, while the end value pi is still read from the text.
        ZrFunction5 function;
        function.options.text = QStringLiteral("r=\u03B8;[0,pi]");
        function.compile();
        QCOMPARE(function.components.kind(), int(KindPolar));
        QCOMPARE(function.domain.end, M_PI);
        QCOMPARE(function.domain.lowEndKind, int(DomainEndNone));
        QCOMPARE(function.domain.highEndKind, int(DomainEndNone));
    }

    // The line is stricter than parseDomain: the "=" is read only with x on the left, so 3=x is
    // invalid although 3<x is fine, and y<3 is invalid while still reporting a variable. Equal and
    // not equal both give low = high = 3 and differ in the end kinds and pointExcluded.
    void numberLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("hasVariable");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<int>("lowEnd");
        QTest::addColumn<int>("highEnd");
        QTest::addColumn<bool>("pointExcluded");
        const int unbounded = DomainEndUnbounded, closed = DomainEndClosed, open = DomainEndOpen;
        QTest::newRow("equal") << "x=3" << true << true << 3.0 << 3.0 << closed << closed << false;
        QTest::newRow("not equal")
            << "x\u22603" << true << true << 3.0 << 3.0 << open << open << true;
        QTest::newRow("on the right")
            << "3<x" << true << true << 3.0 << 100000.0 << open << unbounded << false;
        QTest::newRow("equal on the right")
            << "3=x" << false << true << -100000.0 << 100000.0 << unbounded << unbounded << false;
        QTest::newRow("y is not read")
            << "y<3" << false << true << -100000.0 << 100000.0 << unbounded << unbounded << false;
        QTest::newRow("chain") << "-1<x\u22644" << true << true << -1.0 << 4.0 << open << closed
                               << false;
        QTest::newRow("bare interval")
            << "[1,2)" << true << false << 1.0 << 2.0 << closed << open << false;
        // Nothing is turned round on the line: low is 2 and high is 1, and the interval still
        // counts as valid. Code that draws it cannot take low <= high for granted.
        QTest::newRow("bare interval downwards")
            << "[2,1]" << true << false << 2.0 << 1.0 << closed << closed << false;
        // An infinite end is no end: the line runs on to its arrow.
        QTest::newRow("from minus infinity") << QString::fromUtf16(u"(-\u221e,1)") << true << false
                                             << -100000.0 << 1.0 << unbounded << open << false;
        QTest::newRow("to infinity") << QString::fromUtf16(u"[-2,+\u221e)") << true << false << -2.0
                                     << 100000.0 << closed << unbounded << false;
        QTest::newRow("below infinity") << QString::fromUtf16(u"x<\u221e") << true << true
                                        << -100000.0 << 100000.0 << unbounded << unbounded << false;
        // No number lies above infinity, so the interval is invalid and falls back to the
        // unlimited ends, as for text that is no interval at all.
        QTest::newRow("above infinity") << QString::fromUtf16(u"x>\u221e") << false << true
                                        << -100000.0 << 100000.0 << unbounded << unbounded << false;
        // Neither an inequality nor an interval: nothing is shown.
        for (const char *text : {"5", "pi", "abc"})
            QTest::newRow(text) << text << false << false << -100000.0 << 100000.0 << unbounded
                                << unbounded << false;
    }
    void numberLine()
    {
        QFETCH(QString, text);
        ZrNumberLineInterval interval;
        // Set beforehand so that setText has to clear it. Otherwise a mark left by an earlier "not
        // equal" text would stay with the next interval.
        interval.pointExcluded = true;
        interval.setText(text);
        QCOMPARE(interval.text, text);
        QTEST(interval.valid, "valid");
        QTEST(interval.hasVariable, "hasVariable");
        QTEST(interval.low, "low");
        QTEST(interval.high, "high");
        QTEST(interval.lowEndKind, "lowEnd");
        QTEST(interval.highEndKind, "highEnd");
        QTEST(interval.pointExcluded, "pointExcluded");
    }

    // setText can only take validity away. A new interval starts out valid, which is why the rows
    // above succeed; whoever reuses an object after a bad text has to set valid again before the
    // next call.
    void numberLineNeverSetsValid()
    {
        ZrNumberLineInterval interval;
        interval.valid = false;
        interval.setText(QStringLiteral("x=3"));
        QVERIFY(!interval.valid);
    }

    // A polar curve defaults to one full turn in the plane's unit. A parametric curve does so only
    // if it uses an angle function, as in 2sin(t); x=t;y=t ends at 20. The parametric steps are a
    // twentieth of the end: 360 / 20 = 18, 6.2832 / 20 = 0.31416 and 20 / 20 = 1. The polar steps
    // in degrees and radians are a twelfth.
    void defaultsFollowTheAngleUnit_data()
    {
        QTest::addColumn<int>("angleSystem");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("endText");
        QTest::addColumn<double>("end");
        QTest::addColumn<QString>("stepText");
        QTest::newRow("polar, degrees") << int(AngleSystemDegrees) << "r=2\u03B8"
                                        << "360" << 360.0 << "30";
        // The text says 2pi but the number is the rounded 6.2832. The comparison is fine enough to
        // tell it from 6.283185..., so computing the end from its text would fail this row.
        QTest::newRow("polar, radians") << int(AngleSystemRadians) << "r=2\u03B8"
                                        << "2pi" << 6.2832 << "pi/6";
        QTest::newRow("polar, grads") << int(AngleSystemGrads) << "r=2\u03B8"
                                      << "400" << 400.0 << "0";
        QTest::newRow("parametric with angles, degrees")
            << int(AngleSystemDegrees) << "x=2sin(t);y=t"
            << "360" << 360.0 << "18";
        QTest::newRow("parametric with angles, radians")
            << int(AngleSystemRadians) << "x=2sin(t);y=t"
            << "2pi" << 6.2832 << "0.31416";
        QTest::newRow("parametric, grads") << int(AngleSystemGrads) << "x=t;y=t"
                                           << "20" << 20.0 << "1";
    }
    void defaultsFollowTheAngleUnit()
    {
        QFETCH(int, angleSystem);
        QFETCH(QString, text);
        ZrEnginePlane grid(QStringLiteral("-10"), QStringLiteral("10"), QStringLiteral("-10"),
            QStringLiteral("10"), angleSystem);
        ZrFunction5 function;
        grid.compiled(function, text);
        QTEST(function.domain.endText, "endText");
        QTEST(function.domain.end, "end");
        QCOMPARE(function.domain.startText, QStringLiteral("0"));
        QTEST(function.defaultStepText(), "stepText");
        // The other curves have no radius and angle to check, so their rows end with the default
        // texts and numbers.
        if (function.components.kind() != KindPolar)
            return;
        // The samples are converted with the plane's unit: r = 2 theta.
        function.recalculate();
        // Turns a parameter in the plane's unit into radians for std::cos and std::sin. The radius
        // uses the parameter unconverted: at 90 degrees r is 180, and the point must lie at about
        // (0, 180).
        const double u = 1.0 / angleUnitFactor(angleSystem);
        for (const ZrSample &s : function.sampleLists.front().samples) {
            const double r = 2 * s.parameter;
            QVERIFY(std::fabs(s.point.x - r * std::cos(s.parameter * u)) < 1e-6);
            QVERIFY(std::fabs(s.point.y - r * std::sin(s.parameter * u)) < 1e-6);
        }
    }
};

// The moc code for the class above is included after it, because the class is defined in this
// source file and in no header.
ZR_TEST_MAIN(TestZrFunctionDomain)
#include "tst_zrfunctiondomain.moc"
