/*
 * Tests four shape dialogs: angle mark, triangle, regular polygon and rounded rectangle. Most
 * tests load a figure or record, work the widgets and apply; the others queue an answer and call
 * showProperties(), so that the figure's handling of the result is covered too. Lengths pass
 * through a measurement unit that ZrLength holds apart from the settings, so a test changes it by
 * setUnit() and init() reloads it after clearing. Whole records are compared as serialised bytes
 * where nothing may change. The triangle tests follow entries through the solver and back to the
 * vertices.
 */
#include "GADFactory.h"
#include "ZrAngleMarkProperties.h"
#include "ZrDialogOpeners.h"
#include "ZrDrawTool.h"
#include "ZrDrawingFigures.h"
#include "ZrDrawingTestState.h"
#include "ZrEditDataAngle.h"
#include "ZrEditDataRoundRect.h"
#include "ZrFakeInteraction.h"
#include "ZrFigAngleMark.h"
#include "ZrFigRegPoly.h"
#include "ZrFigRoundRect.h"
#include "ZrFigTriangle.h"
#include "ZrLength.h"
#include "ZrLineMidCombo.h"
#include "ZrRegPolygonProperties.h"
#include "ZrRoundRectProperties.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"
#include "ZrTriangleProperties.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTest>

#include <cmath>

namespace {
template<typename Widget> Widget *child(QDialog *dialog, const char *name)
{
    // Looks up a widget by object name and type; it gives null if there is none, and the callers
    // use the result unchecked.
    return dialog->findChild<Widget *>(QLatin1String(name));
}

// Serialises a record so that one comparison covers each field that write() puts out, with no list
// of fields to keep up to date.
QByteArray recordBytes(const ZrEditData *record)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    record->write(stream);
    return bytes;
}

QImage iconImage(const QIcon &icon)
{
    // Icons have no comparison of their own, so they are drawn at one fixed size and compared by
    // pixels.
    return icon.pixmap(QSize(50, 50)).toImage();
}

// True if each pixel is fully transparent, which is also the answer for an image without pixels.
bool blank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

void setUnit(int unit)
{
    QSettings().setValue(QStringLiteral("Measurement/Length"), unit);
    // ZrLength keeps the unit it has read, so writing the setting alone would not reach the
    // dialogs.
    ZrLength::reloadMeasurementUnit();
}

/// A free triangle with its vertices at the page positions.
ZrFigTriangle *triangleAt(GADFactory &registry, ZrVector p0, ZrVector p1, ZrVector p2)
{
    auto *figure = static_cast<ZrFigTriangle *>(registry.create(ToolTriangleScalene, 0));
    const ZrVector vertices[3] = {p0, p1, p2};
    for (int k = 0; k < 3; ++k)
        figure->points.editPoint(k)->position = vertices[k];
    figure->points.updatePositions();
    // Raised after the vertices are in place and before recompute(), so that the sides and angles
    // follow the new positions.
    figure->triangle.remeasure = true;
    figure->recompute();
    return figure;
}

QStringList texts(const ZrTriangleProperties &dialog)
{
    QStringList shown;
    for (const QLineEdit *field : dialog.fields)
        shown << field->text();
    return shown;
}

QList<bool> enabled(const ZrTriangleProperties &dialog)
{
    QList<bool> states;
    for (const QLineEdit *field : dialog.fields)
        states << field->isEnabled();
    return states;
}

void type(ZrTriangleProperties &dialog, int field, const QString &text)
{
    // setText() alone does not count as an edit being finished. The Return key sends that signal,
    // which makes the dialog take the entry and solve again.
    dialog.fields[field]->setFocus();
    dialog.fields[field]->setText(text);
    QTest::keyClick(dialog.fields[field], Qt::Key_Return);
}
} // namespace

/// The dialogs of angle marks, triangles, regular polygons and rounded
/// rectangles.
class TestZrShapeProperties : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDrawingFigures();
        registerShapeFigures();
        registerDialogOpeners();
    }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        // Clearing the settings leaves ZrLength with the unit of the test before, so it has to
        // read them again.
        ZrLength::reloadMeasurementUnit();
        ZrFakeInteraction::active().reset();
    }

    /// An untouched OK keeps every field, also values no widget offers.
    void angleMarkRoundTrip_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("arrows");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("pointType");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("label");
        QTest::newRow("arc, degrees") << 1 << 0 << 0 << 3 << 2 << QStringLiteral("x`");
        QTest::newRow("measure, radians") << 6 << 3 << 1 << 9 << 0 << QStringLiteral("A");
        QTest::newRow("grads") << 7 << 2 << 2 << 5 << 9 << QStringLiteral("g");
        // There are ten style buttons, so 12 checks none of them, just as point type 77 in the
        // next row has no item. The dialog must then write back the loaded value and not a first
        // or empty choice.
        QTest::newRow("no style checked") << 12 << 1 << 0 << 3 << 1 << QString("");
        QTest::newRow("unlisted point") << 0 << 1 << 0 << 77 << 1 << QStringLiteral("p");
    }
    void angleMarkRoundTrip()
    {
        QFETCH(int, style);
        QFETCH(int, arrows);
        QFETCH(int, unit);
        QFETCH(int, pointType);
        QFETCH(int, places);
        QFETCH(QString, label);
        ZrFigAngleMark mark;
        ZrEditDataAngle *record = mark.angleData();
        record->markStyle = style;
        record->arcArrows = arrows;
        record->angleUnit = unit;
        record->pointType = pointType;
        record->decimalPlaces = qint16(places);
        record->labelText = label;
        record->markSize = 12;
        record->textMode = EquationModeEquation;
        // Taken before the dialog exists, and compared after an apply in which no widget was
        // touched.
        const QByteArray before = recordBytes(record);
        ZrAngleMarkProperties dialog;
        dialog.loadFigure(&mark);
        dialog.applyToFigure(&mark);
        QCOMPARE(recordBytes(record), before);
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    void angleMarkAppliesTheWidgets()
    {
        ZrFigAngleMark mark;
        ZrAngleMarkProperties dialog;
        dialog.loadFigure(&mark);
        dialog.styleButtons[3]->setChecked(true);
        dialog.arrowButtons[3]->setChecked(true);
        dialog.text->clear();
        // An empty field gives 0 places here.
        dialog.decimalPlaces->clear();
        dialog.pointSize->setValue(30);
        dialog.angleType->setCurrentIndex(1);
        dialog.showPerpendiculars->setChecked(false);
        // Called before the apply, which is checked below both for the record and for the
        // defaults; the flag it leaves must be down again afterwards.
        dialog.setAsDefault();
        dialog.applyToFigure(&mark);
        const ZrEditDataAngle *record = mark.angleData();
        QCOMPARE(record->markStyle, 3);
        QCOMPARE(record->arcArrows, 3);
        QVERIFY(record->labelText.isEmpty());
        QCOMPARE(record->decimalPlaces, qint16(0));
        QCOMPARE(record->markSize, 30);
        QCOMPARE(record->angleUnit, 1);
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("Measurement/Angle")).toInt(), 1);
        // The length unit and the label text are not among the defaults this dialog stores, while
        // the angle unit and the perpendicular option are.
        QVERIFY(!settings.contains(QStringLiteral("Measurement/Length")));
        QVERIFY(!settings.contains(QStringLiteral("Angle/Text")));
        QCOMPARE(settings.value(QStringLiteral("Angle/AutoPerp")).toBool(), false);
        QVERIFY(!dialog.setAsDefaultPressed);
        // A new mark starts in radians.
        ZrFigAngleMark next;
        QCOMPARE(next.angleData()->angleUnit, 1);
    }

    /// The ten icons are drawn, differ, and an empty label shows as "x`".
    void angleMarkIcons()
    {
        ZrFigAngleMark mark;
        mark.angleData()->labelText = QStringLiteral("AB");
        ZrAngleMarkProperties dialog;
        dialog.loadFigure(&mark);
        // refreshIcons() answers true if it drew the icons anew and false if they were still
        // current; the tests below rely on both answers.
        QVERIFY(dialog.refreshIcons());
        QList<QImage> named;
        for (QAbstractButton *button : dialog.styleButtons)
            named << iconImage(button->icon());
        dialog.text->setText(QStringLiteral("x`"));
        QVERIFY(dialog.refreshIcons());
        QList<QImage> images;
        for (QAbstractButton *button : dialog.styleButtons) {
            const QImage image = iconImage(button->icon());
            QVERIFY(!button->icon().isNull());
            images << image;
        }
        // Compares each pair once, 45 for the ten icons, and names the two indices if they look
        // alike.
        for (int a = 0; a < images.size(); ++a)
            for (int b = a + 1; b < images.size(); ++b)
                QVERIFY2(images[a] != images[b], qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
        for (const QImage &image : images)
            QVERIFY(!blank(image));

        // The text label styles show the label.
        QVERIFY(named[3] != images[3]);
        // Emptied, the label shows as "x`": the icons stand.
        dialog.text->clear();
        QVERIFY(!dialog.refreshIcons());
        dialog.applyToFigure(&mark);
        QVERIFY(mark.angleData()->labelText.isEmpty());
    }

    void angleMarkIconsRenderOnlyOnAChange()
    {
        ZrFigAngleMark mark;
        ZrAngleMarkProperties dialog;
        dialog.loadFigure(&mark);
        // The record and a point are noted here, because drawing the icons and changing the
        // widgets must leave the edited mark as it is until an apply.
        const QByteArray before = recordBytes(mark.angleData());
        const ZrVector p1 = mark.points.mappedPoint(1);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Showing the dialog has already drawn the icons, so nothing is left to do.
        QVERIFY(!dialog.refreshIcons());
        dialog.showPerpendiculars->click();
        dialog.styleButtons[2]->click();
        // Neither the perpendicular option nor the checked style alters how the icons look, so no
        // new drawing follows.
        QVERIFY(!dialog.refreshIcons());
        const QImage degrees = iconImage(dialog.styleButtons[6]->icon());
        dialog.angleType->setCurrentIndex(1);
        QVERIFY(dialog.refreshIcons());
        // Style 6 shows the measured angle, so its icon has to change with the unit.
        QVERIFY(iconImage(dialog.styleButtons[6]->icon()) != degrees);
        dialog.repaint();
        QCOMPARE(recordBytes(mark.angleData()), before);
        QCOMPARE(mark.points.mappedPoint(1), p1);
        // The mark was never placed, and drawing its icons must not make it so.
        QVERIFY(!mark.placed);
    }

    /// Sides P0P1 40 mm, P0P2 30 mm, P1P2 50 mm.
    void triangleShowsAndSolves()
    {
        setUnit(1);
        GADFactory registry;
        ZrFigTriangle *figure = triangleAt(registry, {0, 0}, {4000, 0}, {0, 3000});
        ZrTriangleProperties dialog;
        // Set before loading, so that the style widgets are filled from edge 1.
        dialog.edgeIndex = 1;
        dialog.loadFigure(figure);
        // The order is A, B, C, a, b, c. The right angle is at P0, B is atan(30 / 40) = 36.87
        // degrees, and a = 50 is the side opposite P0. The sides are the given values and stay
        // editable; the angles are derived and disabled.
        QCOMPARE(texts(dialog), QStringList({"90", "36.87", "53.13", "50", "30", "40"}));
        QCOMPARE(enabled(dialog), QList<bool>({false, false, false, true, true, true}));

        // Emptying a leaves just b and c, too few to solve: the derived fields fall back to 0 and
        // all six open up again.
        type(dialog, 3, QString());
        QCOMPARE(enabled(dialog), QList<bool>(6, true));
        QCOMPARE(texts(dialog), QStringList({"0", "0", "0", "0", "30", "40"}));
        // Two sides and the angle between them: a * a = 900 + 1600 - 2 * 30 * 40 * cos 60 = 1300,
        // so a = 36.06, then B = 46.1 and C = 180 - 60 - 46.1 = 73.9.
        type(dialog, 0, QStringLiteral("60"));
        QCOMPARE(texts(dialog), QStringList({"60", "46.1", "73.9", "36.06", "30", "40"}));
        QCOMPARE(enabled(dialog), QList<bool>({true, false, false, false, true, true}));

        dialog.edgeStyle.midArrow->setCurrentIndex(dialog.edgeStyle.midArrow->findData(4));
        dialog.applyToFigure(figure);
        QCOMPARE(figure->points.mappedPoint(0), ZrVector(0, 0));
        const ZrVector p1 = figure->points.mappedPoint(1);
        const ZrVector p2 = figure->points.mappedPoint(2);
        // P0 and the direction of side b are kept, and b is still 30 mm, so P2 does not move. P1
        // turns to 60 degrees from that side at 40 mm: x = 4000 * sin 60 = 3464.10, y = 4000 * cos
        // 60 = 2000.
        QVERIFY(std::fabs(p2.x) < 1e-6 && std::fabs(p2.y - 3000) < 1e-6);
        QVERIFY(std::fabs(p1.x - 3464.10) < 0.01 && std::fabs(p1.y - 2000.00) < 0.01);
        QCOMPARE(figure->triangleData()->edges[1].midArrow, 4);
        QCOMPARE(figure->triangleData()->edges[0].midArrow, 0);
    }

    void triangleEntries_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("solved");
        // After Reset, in field order A, B, C, a, b, c (empty: not typed).
        QTest::newRow("two angles") << QStringList({"60", "50", "", "", "", ""})
                                    << QStringList({"60", "50", "0", "0", "0", "0"}) << false;
        // C is 180 - 60 - 50 = 70, and the sine rule gives b = 5 * sin 50 / sin 60 = 4.42 and c =
        // 5 * sin 70 / sin 60 = 5.43.
        QTest::newRow("two angles and a")
            << QStringList({"60", "50", "", "5", "", ""})
            << QStringList({"60", "50", "70", "5", "4.42", "5.43"}) << true;
        // Three angles fix the shape but not the size, so the triangle stays unsolved and the
        // sides show 0.
        QTest::newRow("three angles") << QStringList({"60", "60", "60", "", "", ""})
                                      << QStringList({"60", "60", "60", "0", "0", "0"}) << false;
        // The unreadable text stays in its field but does not count as an entry, so one angle and
        // one side are left, which is not enough.
        QTest::newRow("unreadable") << QStringList({"60", "abc", "", "5", "", ""})
                                    << QStringList({"60", "abc", "0", "5", "0", "0"}) << false;
    }
    void triangleEntries()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        QFETCH(bool, solved);
        GADFactory registry;
        ZrFigTriangle *figure = triangleAt(registry, {1000, 1000}, {4000, 1000}, {1000, 5000});
        ZrTriangleProperties dialog;
        dialog.loadFigure(figure);
        dialog.resetButton->click();
        QCOMPARE(enabled(dialog), QList<bool>(6, true));
        for (int k = 0; k < 6; ++k)
            if (!typed[k].isEmpty())
                type(dialog, k, typed[k]);
        QCOMPARE(texts(dialog), shown);
        QCOMPARE(dialog.solver.isSolved, solved);
        // Solved, a field is editable only if it was typed, so derived values cannot be
        // overwritten; unsolved, all stay open.
        for (int k = 0; k < 6; ++k)
            QCOMPARE(dialog.fields[k]->isEnabled(), !solved || !typed[k].isEmpty());
        dialog.applyToFigure(figure);
        if (!solved) {
            // Without a solution the apply must leave the vertices where they were, so the
            // geometry below has nothing to check.
            QCOMPARE(figure->points.mappedPoint(1), ZrVector(4000, 1000));
            return;
        }
        // Reset cleared the stored vertices: V2 along +x, V1 at (c cos A, -c sin A).
        const ZrVector p1 = figure->points.mappedPoint(1) - ZrVector(1000, 1000);
        const ZrVector p2 = figure->points.mappedPoint(2) - ZrVector(1000, 1000);
        // The solver's sides are in drawing units, 1000 to a centimetre, whatever the fields show,
        // so they compare directly with the points.
        const double b = dialog.solver.solved[ZrGRTriangle::SideB];
        const double c = dialog.solver.solved[ZrGRTriangle::SideC];
        const double a = 60 / ZrGRTriangle::degreesPerRadian;
        QVERIFY(std::fabs(p2.x - b) < 1e-6 && std::fabs(p2.y) < 1e-6);
        QVERIFY(std::fabs(p1.x - c * std::cos(a)) < 1e-6);
        QVERIFY(std::fabs(p1.y + c * std::sin(a)) < 1e-6);
    }

    void triangleUnitsSpinAndEdges()
    {
        GADFactory registry;
        // a 3000 (V1V2), b 4000 (V0V2), c 5000 (V0V1), in cm.
        ZrFigTriangle *figure = triangleAt(registry, {0, 0}, {5000, 0}, {3200, 2400});
        ZrTriangleProperties dialog;
        dialog.loadFigure(figure);
        QCOMPARE(texts(dialog).mid(3), QStringList({"3", "4", "5"}));
        // The sides are 3, 4 and 5, so A = asin(3 / 5) = 36.87 and the right angle C lies at V2.
        QCOMPARE(texts(dialog).mid(0, 3), QStringList({"36.87", "53.13", "90"}));
        dialog.spinButton->click();
        // Spin hands each field the value of the next one in its group: A, B, C become the old B,
        // C, A, and the sides move in step, so 3, 4, 5 becomes 4, 5, 3.
        QCOMPARE(texts(dialog), QStringList({"53.13", "90", "36.87", "4", "5", "3"}));

        // Unit 7 reads as cm; an edge of -1 applies no marking.
        setUnit(7);
        dialog.edgeIndex = -1;
        // The unit was changed with the dialog open, so the fields are filled again by hand.
        dialog.showValues();
        QCOMPARE(texts(dialog).mid(3), QStringList({"4", "5", "3"}));
        QCOMPARE(dialog.edgeStyle.midArrow->currentIndex(), 0);
        QCOMPARE(dialog.edgeStyle.midSize->value(), 2);
        // The bytes are taken before the arrow is picked; with no edge chosen, the pick has no
        // place to go and the record must not change.
        const QByteArray edges = recordBytes(figure->triangleData());
        dialog.edgeStyle.midArrow->setCurrentIndex(5);
        dialog.applyToFigure(figure);
        QCOMPARE(recordBytes(figure->triangleData()), edges);
    }

    /// Through the figure: the clicked edge; Cancel keeps the points.
    void triangleOpener()
    {
        GADFactory registry;
        ZrFigTriangle *figure = triangleAt(registry, {1000, 1000}, {5000, 1000}, {1000, 4000});
        auto &fake = ZrFakeInteraction::active();
        fake.dialogAnswers << [](QDialog *dialog) {
            auto *d = static_cast<ZrTriangleProperties *>(dialog);
            // Clearing a and typing A solves a different triangle inside the dialog, so Cancel has
            // something to drop: the vertices, the marking and the figure's own solver must all be
            // as before.
            type(*d, 3, QString());
            type(*d, 0, QStringLiteral("45"));
            d->edgeStyle.midArrow->setCurrentIndex(3);
            return int(QDialog::Rejected);
        };
        // The point is the middle of V0V1, which runs from (1000, 1000) to (5000, 1000), so the
        // dialog opens for edge 0.
        figure->showProperties(nullptr, QPoint(3000, 1000), QPoint());
        QCOMPARE(fake.dialogRequests, QStringList {QStringLiteral("Triangle Properties")});
        QCOMPARE(figure->points.mappedPoint(1), ZrVector(5000, 1000));
        QCOMPARE(figure->triangleData()->edges[0].midArrow, 0);
        // The solver still has the old c of 4000, so the dialog worked on a copy of the figure's
        // triangle and not on the original.
        QVERIFY(std::fabs(figure->triangle.given[ZrGRTriangle::SideC] - 4000) < 1e-6);

        fake.dialogAnswers << [](QDialog *dialog) {
            static_cast<ZrTriangleProperties *>(dialog)->edgeStyle.midArrow->setCurrentIndex(3);
            return int(QDialog::Accepted);
        };
        // On edge 0 (V0V1).
        figure->showProperties(nullptr, QPoint(3000, 1000), QPoint());
        QCOMPARE(figure->triangleData()->edges[0].midArrow, 3);
        // Accepting a change of the marking alone must not move the vertices.
        QCOMPARE(figure->points.mappedPoint(1), ZrVector(5000, 1000));
    }

    void regularPolygonSides_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("sides");
        QTest::newRow("7") << QStringLiteral("7") << 7;
        QTest::newRow("4") << QStringLiteral("4") << 4;
        // 2 and 1000 are the smallest and largest numbers taken; 1, 1001 and what does not read
        // leave the polygon at 5.
        QTest::newRow("2") << QStringLiteral("2") << 2;
        QTest::newRow("1000") << QStringLiteral("1000") << 1000;
        QTest::newRow("1") << QStringLiteral("1") << 5;
        QTest::newRow("1001") << QStringLiteral("1001") << 5;
        QTest::newRow("abc") << QStringLiteral("abc") << 5;
        QTest::newRow("empty") << QString() << 5;
    }
    void regularPolygonSides()
    {
        QFETCH(QString, typed);
        QFETCH(int, sides);
        GADFactory registry;
        auto *polygon = static_cast<ZrFigRegPolyCR *>(registry.create(ToolPolygonRegularCentre, 0));
        polygon->points.editPoint(0)->position = ZrVector(5000, 5000);
        polygon->points.editPoint(1)->position = ZrVector(7000, 5000);
        polygon->points.updatePositions();
        polygon->recompute();
        ZrEditDataRegPoly *record = polygon->regPolyData();
        QCOMPARE(record->sides, 5);
        record->resizeEdges(5);
        // Numbers the edges 1 to 5 by their arrows, so that it shows afterwards which of them
        // survived the resize.
        for (int k = 0; k < 5; ++k)
            record->edges[k].midArrow = k + 1;
        auto &fake = ZrFakeInteraction::active();
        fake.dialogAnswers << [typed](QDialog *dialog) {
            // QCOMPARE returns without a value and so cannot be used in a function that returns
            // int. Instead the answer stops here with -1, and the checks on the result below fail.
            if (child<QLineEdit>(dialog, "sides")->text() != QLatin1String("5"))
                return -1;
            child<QLineEdit>(dialog, "sides")->setText(typed);
            child<QPushButton>(dialog, "setAsDefault")->click();
            return int(QDialog::Accepted);
        };
        polygon->showProperties(nullptr, QPoint(7000, 5000), QPoint());
        QCOMPARE(fake.dialogRequests.size(), 1);
        QCOMPARE(record->sides, sides);
        QCOMPARE(record->edges.size(), sides);
        // Edges up to the smaller count keep their markings: with 2 sides these are arrows 1 and
        // 2, with 7 all five.
        for (int k = 0; k < qMin(sides, 5); ++k)
            QCOMPARE(record->edges[k].midArrow, k + 1);
        // Added edges start without an arrow, at size 10 and not reversed. With 5 sides or fewer
        // the loop does not run.
        for (int k = 5; k < sides; ++k) {
            QCOMPARE(record->edges[k].midArrow, 0);
            QCOMPARE(record->edges[k].midSize, 10);
            QVERIFY(!record->edges[k].reverseDirection);
        }
        QSettings settings;
        QCOMPARE(settings.allKeys(), QStringList {QStringLiteral("RegPoly/Sides")});
        // The default is the number that was accepted and not the text: typing 1001 stores 5.
        QCOMPARE(settings.value(QStringLiteral("RegPoly/Sides")).toInt(), sides);
    }

    void roundedRectangleRadius_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("radius");
        // The unit is centimetres, 1000 drawing units each. A unit in the text goes before it, so
        // 12mm is 1.2 cm or 1200, while a bare 1.5 is 1500.
        QTest::newRow("12mm") << QStringLiteral("12mm") << 1200;
        QTest::newRow("1.5") << QStringLiteral("1.5") << 1500;
        QTest::newRow("negative") << QStringLiteral("-0.2") << -200;
        QTest::newRow("abc") << QStringLiteral("abc") << 500;
        // 3000000 cm would be 3000000000 drawing units, more than an int holds (2147483647), so
        // the old radius of 500 stays.
        QTest::newRow("beyond int") << QStringLiteral("3000000") << 500;
    }
    void roundedRectangleRadius()
    {
        QFETCH(QString, typed);
        QFETCH(int, radius);
        setUnit(2);
        ZrEditDataRoundRect record;
        record.radius = 500;
        ZrRoundRectProperties dialog;
        dialog.loadFigure(&record);
        QCOMPARE(dialog.radius->text(), QStringLiteral("0.5cm"));
        dialog.radius->setText(typed);
        dialog.applyToFigure(&record);
        QCOMPARE(record.radius, radius);
        // That one key comes from setUnit(); the dialog itself has stored nothing.
        QCOMPARE(QSettings().allKeys(), QStringList {QStringLiteral("Measurement/Length")});
    }

    /// The handle goes to the radius along corner 0 to 1, or onto point 0.
    void roundedRectangleHandle_data()
    {
        QTest::addColumn<ZrVector>("corner1");
        QTest::addColumn<ZrVector>("handle");
        // The radius typed is 8 mm, or 800, and the side runs along x, so the handle lies at 1000
        // + 800 = 1800. If the corners coincide the side has no direction, and the handle falls on
        // point 0.
        QTest::newRow("along side") << ZrVector(9000, 1000) << ZrVector(1800, 1000);
        QTest::newRow("corners coincide") << ZrVector(1000, 1000) << ZrVector(1000, 1000);
    }
    void roundedRectangleHandle()
    {
        QFETCH(ZrVector, corner1);
        QFETCH(ZrVector, handle);
        GADFactory registry;
        auto *rect = static_cast<ZrFigRoundRect *>(registry.create(ToolRectangleRounded, 0));
        const ZrVector corners[4] = {{1000, 1000}, corner1, {9000, 6000}, {1000, 6000}};
        for (int k = 0; k < 4; ++k)
            rect->points.editPoint(k)->position = corners[k];
        rect->points.updatePositions();
        setUnit(1);
        auto &fake = ZrFakeInteraction::active();
        fake.dialogAnswers << [](QDialog *dialog) {
            child<QLineEdit>(dialog, "radius")->setText(QStringLiteral("8"));
            child<QPushButton>(dialog, "setAsDefault")->click();
            return int(QDialog::Accepted);
        };
        rect->showProperties(nullptr, QPoint(), QPoint());
        QCOMPARE(fake.dialogRequests, QStringList {QStringLiteral("Rounded Rectangle Properties")});
        QCOMPARE(rect->roundData()->radius, 800);
        // Points 0 to 3 are the corners, and point 4 is the handle that the accepted radius has to
        // move.
        const ZrVector at = rect->points.mappedPoint(4);
        QVERIFY2(std::fabs(at.x - handle.x) < 1e-6 && std::fabs(at.y - handle.y) < 1e-6,
            qPrintable(QStringLiteral("%1 %2").arg(at.x).arg(at.y)));
        QCOMPARE(QSettings().value(QStringLiteral("RoundRect/Radius")).toInt(), 800);
        QCOMPARE(fake.beeps, 1);
    }
};

// The moc output is included last because it needs the complete class above.
ZR_TEST_MAIN(TestZrShapeProperties)
#include "tst_zrshapeproperties.moc"
