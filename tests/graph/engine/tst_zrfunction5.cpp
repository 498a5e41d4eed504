/*
 * Pins down the state of freshly built objects, what copying carries over, and the fit of a
 * parabola through three points. The state tests read public fields directly, so a changed default
 * fails here by name. In the parabola tests fitThroughPoints stores its result in a, b and c, and
 * valueAt evaluates the curve from those fields, so the fit has to run first.
 */
#include "ZrFunction5.h"
#include "ZrQuadratic.h"
#include "ZrTestApp.h"

#include <QApplication>

/// The function's constructed state, its records, and the parabola fit.
class TestZrFunction5 : public QObject
{
    Q_OBJECT

private slots:
    void constructed()
    {
        const ZrFunction5 function;
        QVERIFY(!function.valid);
        QVERIFY(!function.plane);
        QVERIFY(function.piecePrograms.isEmpty());
        QVERIFY(!function.currentProgram && !function.currentSamples && !function.implicitGrid);
        QCOMPARE(function.currentPiece, -1);
        // QCOMPARE needs the same type on both sides, hence the casts of enum values to int here
        // and of -1 to qint16 further down.
        QCOMPARE(function.relation, int(OpEquals));
        QCOMPARE(function.stepTolerance, 0.0001);
        // The default limits are finite and not symmetric, while the end kinds mark both sides as
        // unbounded. The numbers alone don't show that a side is open.
        QCOMPARE(function.domain.start, -1e8);
        QCOMPARE(function.domain.end, 1e7);
        QCOMPARE(function.domain.lowEndKind, int(DomainEndUnbounded));
        QCOMPARE(function.domain.highEndKind, int(DomainEndUnbounded));
        QVERIFY(function.domain.valid && !function.domain.hasPoint);
        QCOMPARE(function.components.kind(), int(KindNone));
        QCOMPARE(function.components.count(), 0);
        for (const ZrExecArray *program :
            {&function.program, &function.program2, &function.program3}) {
            QVERIFY(program->isEmpty());
            QVERIFY(program->lead);
            QCOMPARE(program->sampleListIndex, -1);
        }
        // The buffer has its full 1610 points from construction, so 1609 is the last valid index
        // and already holds a zero point.
        QCOMPARE(function.plotBuffer.size(), size_t(1610));
        QCOMPARE(function.plotBuffer[1609], QPointF(0, 0));
        QVERIFY(!function.usesConstants && !function.usesAngleFunctions && !function.usesSgn);
        QVERIFY(!function.branchesExpanded && !function.isBoundary && !function.modulusExpanded);
        QCOMPARE(function.options.pen.pen.color(), QColor(0, 0, 255));
        QCOMPARE(function.options.tag.value, -1);
    }

    // Assignment carries the text over but not the tag: the 7 reaches neither the assigned target
    // nor the copy-constructed object, and both end with -1. Plain member-by-member copying of the
    // value would give both 7.
    void optionsCopyLeavesTheTag()
    {
        ZrOptionFunction4 source;
        source.tag.value = 7;
        source.text = "y=x";
        ZrOptionFunction4 target;
        target = source;
        QCOMPARE(target.text, QString("y=x"));
        QCOMPARE(target.tag.value, -1);
        const ZrOptionFunction4 copy(source);
        QCOMPARE(copy.tag.value, -1);
    }

    void pointOfInterestDefaults()
    {
        ZrPointOfInterest point;
        // The type starts at 0, while the index, order and count fields start at -1, so a check
        // for an unset field has to use the matching value.
        QCOMPARE(point.type, 0);
        QCOMPARE(point.functionIndex, qint16(-1));
        QCOMPARE(point.secondFunctionIndex, qint16(-1));
        QCOMPARE(point.sampleIndex, qint16(-1));
        QCOMPARE(point.orderValue, qint16(-1));
        QCOMPARE(point.index, qint16(-1));
        QCOMPARE(point.boundaryCount, qint16(-1));
        QVERIFY(!point.exact && !point.openMark && !point.isEquation);
        QCOMPARE(point.parameter, 0.0);
        point.point = ZrVector(1, 2);
        point.index = 4;
        const ZrPointOfInterest copy = point;
        QCOMPARE(copy.point, ZrVector(1, 2));
        // Unlike the option tag above, the index travels with a copy.
        QCOMPARE(copy.index, qint16(4));
    }

    void parabola_data()
    {
        // Three points laid out flat as x1, y1, x2, y2, x3, y3; the second column holds the
        // expected a, b and c.
        QTest::addColumn<QVector<double>>("points");
        QTest::addColumn<QVector<double>>("abc");
        using V = QVector<double>;
        // The curve through (0, 1), (1, 2) and (2, 5) is x^2 + 1, so a is 1, b is 0 and c is 1.
        // The next row reorders the points and must give the same.
        QTest::newRow("parabola") << V {0, 1, 1, 2, 2, 5} << V {1, 0, 1};
        QTest::newRow("order free") << V {2, 5, 0, 1, 1, 2} << V {1, 0, 1};
        // Points on a straight line are valid input: a becomes 0, and b and c describe x + 1.
        QTest::newRow("line") << V {0, 1, 1, 2, 2, 3} << V {0, 1, 1};
        QTest::newRow("downward") << V {-1, -1, 0, 0, 1, -1} << V {-1, 0, 0};
        // No parabola in x passes through two points with equal x and different y, and the fit
        // answers with three zeros. There is a row for each pair of points, since a check that
        // forgot one pair would still pass the other two.
        QTest::newRow("first two equal x") << V {1, 1, 1, 2, 2, 5} << V {0, 0, 0};
        QTest::newRow("outer equal x") << V {1, 1, 2, 2, 1, 5} << V {0, 0, 0};
        QTest::newRow("last two equal x") << V {0, 1, 2, 2, 2, 5} << V {0, 0, 0};
    }
    void parabola()
    {
        QFETCH(QVector<double>, points);
        QFETCH(QVector<double>, abc);
        ZrQuadratic q;
        // Non-zero starting values let the rows that expect zeros prove that the fit writes them.
        q.a = q.b = q.c = 9;
        q.fitThroughPoints(points[0], points[1], points[2], points[3], points[4], points[5]);
        // The tolerance is absolute because QCOMPARE on doubles is relative and would reject a
        // tiny rounding remainder where 0 is expected.
        QVERIFY(qAbs(q.a - abc[0]) < 1e-12);
        QVERIFY(qAbs(q.b - abc[1]) < 1e-12);
        QVERIFY(qAbs(q.c - abc[2]) < 1e-12);
        // The zero result for equal x values is no curve through the points, so those rows skip
        // this check.
        if (abc != QVector<double> {0, 0, 0}) {
            for (int i = 0; i < 6; i += 2)
                QVERIFY(qAbs(q.valueAt(points[i]) - points[i + 1]) < 1e-12);
        }
    }

    void parabolaValue()
    {
        ZrQuadratic q;
        q.fitThroughPoints(0, 1, 1, 2, 2, 5);
        // 3 lies outside the fitted points: 9 + 1 = 10.
        QCOMPARE(q.valueAt(3), 10.0);
    }
};

ZR_TEST_MAIN(TestZrFunction5)
#include "tst_zrfunction5.moc"
