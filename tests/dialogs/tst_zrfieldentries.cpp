#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrDrawingFigures.h"
#include "ZrDrawingTestState.h"
#include "ZrEditDataLine.h"
#include "ZrEditDataRuler.h"
#include "ZrFakeInteraction.h"
#include "ZrFigLine.h"
#include "ZrFigRuler.h"
#include "ZrFigTriangle.h"
#include "ZrInstrumentFigures.h"
#include "ZrLineProperties.h"
#include "ZrRulerProperties.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTriangleProperties.h"

#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace {
/// The texts every numeric field is given, with the number each one means
/// (written out here, independently of the program's reader); none: a text
/// that is no number.
struct TypedText
{
    QString text;
    std::optional<double> meaning;
    /// Only where an end may be infinite.
    bool infinite = false;
};

QList<TypedText> typedTexts()
{
    const double pi = 3.14159265358979323846;
    const double inf = std::numeric_limits<double>::infinity();
    return {{QString(), std::nullopt}, {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral("0"), 0.0}, {QStringLiteral("-1"), -1.0}, {QStringLiteral("6"), 6.0},
        {QStringLiteral("2.5"), 2.5}, {QStringLiteral("1e300"), 1e300},
        {QStringLiteral("1e-300"), 1e-300}, {QStringLiteral("nan"), std::nullopt},
        {QStringLiteral("inf"), std::nullopt}, {QString::fromUtf16(u"\u03c0"), pi},
        {QString::fromUtf16(u"2\u03c0/3"), 2 * pi / 3},
        {QString::fromUtf16(u"-\u221e"), -inf, true}, {QStringLiteral("1,5"), 1.5}};
}

/// One numeric field of one dialog: a figure to edit, the dialog run on it
/// with the field's text, what the field allows (from its rule), and the
/// value read back from the figure.
struct FieldEntry
{
    QString field; ///< as the refusal names it
    std::function<std::unique_ptr<ZrFigure>()> make;
    /// Loads a dialog on the figure, types the text, presses OK; applies it
    /// when the dialog closed. True when it closed.
    std::function<bool(ZrFigure *, const QString &)> run;
    /// What the field takes: the value it then holds, none when refused.
    std::function<std::optional<double>(const TypedText &)> takes;
    std::function<double(ZrFigure *)> drawn;
    /// A refusal whose words need not name the field (a triangle that does
    /// not exist).
    QString otherRefusal;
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

std::optional<double> readable(const TypedText &typed)
{
    if (!typed.meaning || typed.infinite)
        return std::nullopt;
    return typed.meaning;
}

std::optional<double> wholeWithin(const TypedText &typed, double low, double high)
{
    const std::optional<double> value = readable(typed);
    if (!value || *value != std::trunc(*value) || *value < low || *value > high)
        return std::nullopt;
    return value;
}

/// A 3-4-5 triangle in centimetres: a = 5 opposite the right angle.
std::unique_ptr<ZrFigure> rightTriangle()
{
    auto figure = std::make_unique<ZrFigTriangle>();
    const ZrVector vertices[3] = {{0, 0}, {4000, 0}, {0, 3000}};
    for (int k = 0; k < 3; ++k)
        figure->points.editPoint(k)->position = vertices[k];
    figure->points.updatePositions();
    figure->triangle.remeasure = true;
    figure->recompute();
    return figure;
}

std::unique_ptr<ZrFigure> ruler()
{
    auto figure = std::make_unique<ZrFigRuler>();
    figure->points.editPoint(0)->position = ZrVector(1000, 1000);
    figure->points.editPoint(1)->position = ZrVector(21000, 1000);
    figure->points.updatePositions();
    return figure;
}

std::unique_ptr<ZrFigure> line()
{
    auto figure = std::make_unique<ZrFigLine>();
    figure->points.editPoint(0)->position = ZrVector(1000, 1000);
    figure->points.editPoint(1)->position = ZrVector(5000, 1000);
    figure->points.updatePositions();
    return figure;
}

ZrEditDataRuler *rulerRecord(ZrFigure *figure)
{
    return static_cast<ZrFigRuler *>(figure)->rulerData();
}

QList<FieldEntry> fieldEntries()
{
    QList<FieldEntry> entries;
    entries.append({QStringLiteral("Side a"), rightTriangle,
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
        [](ZrFigure *figure) {
            return GADMath::norm(figure->points.mappedPoint(1) - figure->points.mappedPoint(2))
                / 1000;
        },
        QStringLiteral("triangle")});
    entries.append({QStringLiteral("Start Scale At"), ruler,
        [](ZrFigure *figure, const QString &text) {
            return pressOk(static_cast<ZrFigRuler *>(figure), &ZrRulerProperties::startScale, text);
        },
        [](const TypedText &typed) { return wholeWithin(typed, -999999, 999999); },
        [](ZrFigure *figure) { return double(rulerRecord(figure)->startAt); }, QString()});
    entries.append({QStringLiteral("Scale Factor"), ruler,
        [](ZrFigure *figure, const QString &text) {
            return pressOk(
                static_cast<ZrFigRuler *>(figure), &ZrRulerProperties::scaleFactor, text);
        },
        // The 20 cm ruler draws at most 100000 ticks of 1 mm: a factor of
        // 0.002 or more.
        [](const TypedText &typed) -> std::optional<double> {
            const std::optional<double> value = readable(typed);
            return value && *value >= 0.002 ? value : std::nullopt;
        },
        [](ZrFigure *figure) { return rulerRecord(figure)->scaleFactor; }, QString()});
    entries.append({QStringLiteral("Decimal places"), line,
        [](ZrFigure *figure, const QString &text) {
            return pressOk(
                static_cast<ZrFigLine *>(figure), &ZrLineProperties::decimalPlaces, text);
        },
        // Empty shows 2 places.
        [](const TypedText &typed) -> std::optional<double> {
            if (typed.text.isEmpty())
                return 2.0;
            return wholeWithin(typed, 0, ZrEditDataLine::mostDecimalPlaces);
        },
        [](ZrFigure *figure) {
            return double(static_cast<ZrFigLine *>(figure)->lineData()->decimalPlaces);
        },
        QString()});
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
                std::unique_ptr<ZrFigure> figure = entry.make();
                const QByteArray before = figureBytes(figure.get());
                fake.messages.clear();
                const bool taken = entry.run(figure.get(), typed.text);
                const std::optional<double> expected = entry.takes(typed);
                if (taken) {
                    QVERIFY2(fake.messages.isEmpty(), qPrintable(row));
                    QVERIFY2(expected, qPrintable(row + QStringLiteral(" was taken")));
                    const double drawn = entry.drawn(figure.get());
                    QVERIFY2(std::fabs(drawn - *expected) <= 1e-9 * std::fabs(*expected),
                        qPrintable(row + QStringLiteral(": %1").arg(drawn, 0, 'g', 17)));
                    continue;
                }
                QVERIFY2(!expected, qPrintable(row + QStringLiteral(" was refused")));
                QCOMPARE(fake.messages.size(), 1);
                const QString words = fake.messages.first().text;
                const bool named = words.startsWith(entry.field + QStringLiteral(": \""))
                    && words.contains(u'"' + typed.text + u'"');
                QVERIFY2(named || (!entry.otherRefusal.isEmpty() && words.contains(u'.')),
                    qPrintable(row + QStringLiteral(": ") + words));
                QVERIFY2(figureBytes(figure.get()) == before, qPrintable(row));
            }
        }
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
        std::unique_ptr<ZrFigure> figure = ruler();
        QVERIFY(!pressOk(
            static_cast<ZrFigRuler *>(figure.get()), &ZrRulerProperties::startScale, text));
        QCOMPARE(ZrFakeInteraction::active().messages.size(), 1);
        QTEST(ZrFakeInteraction::active().messages.first().text, "message");
        QCOMPARE(
            ZrFakeInteraction::active().messages.first().title, QStringLiteral("Ruler Properties"));
    }

    /// Sides that make no triangle are refused in the solver's words.
    void noTriangleIsRefused()
    {
        std::unique_ptr<ZrFigure> figure = rightTriangle();
        const QByteArray before = figureBytes(figure.get());
        ZrTriangleProperties dialog;
        dialog.loadFigure(static_cast<ZrFigTriangle *>(figure.get()));
        dialog.fields[ZrGRTriangle::SideA]->setText(QStringLiteral("10"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(ZrFakeInteraction::active().messages.size(), 1);
        QVERIFY2(ZrFakeInteraction::active().messages.first().text.startsWith(
                     QStringLiteral("Not a triangle.")),
            qPrintable(ZrFakeInteraction::active().messages.first().text));
        QCOMPARE(dialog.fields[ZrGRTriangle::SideA]->text(), QStringLiteral("10"));
        QCOMPARE(figureBytes(figure.get()), before);
    }
};

ZR_TEST_MAIN(TestZrFieldEntries)
#include "tst_zrfieldentries.moc"
