#include "ZrGraphLessonWindow.h"

#include "ZrTestApp.h"

#include <QDataStream>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace ZrProgramTest;

namespace {
/// The window as shown, nothing selected.
QImage shownImage(ZrDraw5 &window)
{
    page(window)->clearSelection();
    page(window)->updateAll();
    QApplication::processEvents();
    return window.collection->grab().toImage();
}

/// Whether the square of side 6 around the pixel holds the first
/// function's blue.
bool blueAround(const QImage &image, QPoint at)
{
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const QColor c = image.pixelColor(at + QPoint(dx, dy));
            if (c.blue() > 150 && c.red() < 100)
                return true;
        }
    return false;
}
} // namespace

/// Function texts as a teacher types them into Quick Entry: a faulty text is
/// refused where it is typed, with its reason in the preview, and a text
/// that reads is drawn as arithmetic reads it.
class TestZrFunctionTexts : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrTestApp::clearSettings(); }

    /// The preview shows the text as it is graphed: a negative exponent as
    /// the power, 2e3 as 2e cubed, the sign after "/" as arithmetic reads
    /// it; each looks as the text written out does, and not as the
    /// misreading would.
    void previewShowsWhatIsGraphed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sameAs");
        QTest::addColumn<QString>("notAs");
        QTest::newRow("negative exponent") << "y=x^-1"
                                           << "y=x^(-1)"
                                           << "y=x-1";
        QTest::newRow("negative exponent of x squared") << "y=e^-x^2"
                                                        << "y=e^(-x^2)"
                                                        << "y=e-x^2";
        QTest::newRow("sign run after a power") << "y=x^-+2"
                                                << "y=x^(-2)"
                                                << "y=x-2";
        QTest::newRow("plus after a quotient") << "y=x/+2"
                                               << "y=x/2"
                                               << "y=x+2";
        // A lower-case e after a number is the constant with its power.
        QTest::newRow("2e3 is 2e cubed") << "y=2e3"
                                         << "y=2e^3"
                                         << "y=2*10^3";
        QTest::newRow("1e308 is e to the 308th") << "y=1e308"
                                                 << "y=1e^308"
                                                 << "y=1*10^308";
    }
    void previewShowsWhatIsGraphed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sameAs);
        QFETCH(QString, notAs);
        GraphWindow w({QStringLiteral("y=x")});
        QList<QImage> previews;
        ZrFakeInteraction::active().dialogAnswers << [&](QDialog *dialog) {
            auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
            if (!properties)
                return int(QDialog::Rejected);
            dialog->show();
            ZrGQuickEntryPage *page = properties->quickEntryPage;
            for (const QString &text : {sameAs, notAs, typed}) {
                page->functionEntry->selectAll();
                QTest::keyClicks(page->functionEntry, text);
                const QImage shown = page->grab().toImage();
                const double ratio = shown.devicePixelRatio();
                const QRect box = page->previewRect;
                previews << shown.copy(QRect(box.topLeft() * ratio, box.size() * ratio));
            }
            properties->accept();
            dialog->hide();
            return properties->result();
        };
        w.bar->editFunctions->click();
        QCOMPARE(previews.size(), 3);
        QCOMPARE(previews[2], previews[0]);
        QVERIFY(previews[2] != previews[1]);
        // The graph draws the typed text.
        ZrFunction5 &function = w.graph().functions[0];
        QCOMPARE(function.options.text, typed);
        QVERIFY(function.valid);
    }

    /// Quick Entry's axes in the real window: at OK a maximum the axis
    /// cannot draw is refused by name, the dialog stays open and the graph
    /// keeps its bytes and its undo list; a good one is drawn.
    void quickEntryAxesAreTakenOrRefused_data()
    {
        QTest::addColumn<QString>("xMax");
        QTest::addColumn<QString>("yMax");
        QTest::addColumn<QString>("refusal"); // how the message begins; empty: taken
        QTest::newRow("x Max 0, y Max abc")
            << "0"
            << "abc"
            << "x Max: \"0\" cannot be used; type a number above 0.";
        QTest::newRow("y Max abc") << "10"
                                   << "abc"
                                   << "y Max: \"abc\" cannot be used; type a number above 0.";
        QTest::newRow("x Max -5") << "-5"
                                  << "10"
                                  << "x Max: \"-5\" cannot be used; type a number above 0.";
        QTest::newRow("y Max 1e300")
            << "10"
            << "1e300"
            << "y Max: \"1e300\" cannot be used; type a number above 0 and at most ";
        QTest::newRow("x Max 2pi key") << QString::fromUtf16(u"2\u03c0") << "1e3"
                                       << "";
    }
    void quickEntryAxesAreTakenOrRefused()
    {
        QFETCH(QString, xMax);
        QFETCH(QString, yMax);
        QFETCH(QString, refusal);
        GraphWindow w({QStringLiteral("y=x")});
        const auto bytes = [&w] {
            QByteArray saved;
            QDataStream stream(&saved, QIODevice::WriteOnly);
            stream.setVersion(QDataStream::Qt_4_8);
            w.figure->save(stream);
            return saved;
        };
        const QByteArray before = bytes();
        const int groups = w.groups();
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.messages.clear();
        bool stayedOpen = false;
        QByteArray whileOpen;
        fake.dialogAnswers << [&](QDialog *dialog) {
            auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
            if (!properties)
                return int(QDialog::Rejected);
            dialog->show();
            ZrGQuickEntryPage *page = properties->quickEntryPage;
            page->xMax->setText(xMax);
            page->yMax->setText(yMax);
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            stayedOpen = dialog->result() != QDialog::Accepted;
            whileOpen = bytes();
            dialog->hide();
            // A dialog that stayed open is cancelled.
            return dialog->result();
        };
        w.bar->editFunctions->click();
        if (refusal.isEmpty()) {
            QVERIFY(!stayedOpen);
            QVERIFY(fake.messages.isEmpty());
            QCOMPARE(w.graph().options.plane.xAxis.max, xMax);
            shownImage(*w.window);
            // Each axis from -Max (written to six places) to Max, widened by
            // a sixteenth of its span for the arrow heads.
            const ZrPlane5 &plane = w.graph().plane;
            const double widening = (2 * M_PI + 6.283185) / 16;
            QVERIFY(std::fabs(plane.xAxis->rangeMax - (2 * M_PI + widening)) < 1e-12);
            QVERIFY(std::fabs(plane.xAxis->rangeMin - (-6.283185 - widening)) < 1e-12);
            QCOMPARE(plane.yAxis->rangeMax, 1125.0);
            QCOMPARE(w.groups(), groups + 1);
            return;
        }
        QVERIFY(stayedOpen);
        QCOMPARE(fake.messages.size(), 1);
        QVERIFY2(
            fake.messages.first().text.startsWith(refusal), qPrintable(fake.messages.first().text));
        QCOMPARE(fake.messages.first().icon, QMessageBox::Warning);
        QCOMPARE(whileOpen, before);
        QCOMPARE(bytes(), before);
        QCOMPARE(w.groups(), groups);
    }

    /// A domain with an infinite end typed after the function: the curve is
    /// drawn wherever the inequality it means holds, to the plane's edge.
    void infiniteDomainEndIsDrawnToTheEdge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("curve"); // 0: x^2 - 8, 1: x/2 + 1
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("side"); // -1: x below the end, 1: above it
        QTest::newRow("(-inf, 1) after a space")
            << QString::fromUtf16(u"y = x^2 - 8 (-\u221e, 1)") << 0 << 1.0 << -1;
        QTest::newRow("[-2, inf)") << QString::fromUtf16(u"y=x^2-8;[-2,\u221e)") << 0 << -2.0 << 1;
        QTest::newRow("-inf < x <= 3")
            << QString::fromUtf16(u"y=x/2+1;-\u221e<x\u22643") << 1 << 3.0 << -1;
        QTest::newRow("(-4, +inf)")
            << QString::fromUtf16(u"y=x/2+1;(-4,+\u221e)") << 1 << -4.0 << 1;
    }
    void infiniteDomainEndIsDrawnToTheEdge()
    {
        QFETCH(QString, text);
        QFETCH(int, curve);
        QFETCH(double, end);
        QFETCH(int, side);
        GraphWindow w({QStringLiteral("y=x")});
        ZrFakeInteraction::active().dialogAnswers << [&text](QDialog *dialog) {
            auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
            if (!properties)
                return int(QDialog::Rejected);
            QTextEdit *entry = properties->quickEntryPage->functionEntry;
            entry->selectAll();
            entry->insertPlainText(text);
            properties->accept();
            return properties->result();
        };
        w.bar->editFunctions->click();
        QCOMPARE(w.graph().functions[0].options.text, text);
        QVERIFY(w.graph().functions[0].valid);
        const QImage image = shownImage(*w.window);
        const ZrPlane5 &plane = w.graph().plane;
        const double xLow = plane.xAxis->rangeMin, xHigh = plane.xAxis->rangeMax;
        const double yLow = plane.yAxis->rangeMin, yHigh = plane.yAxis->rangeMax;
        const double margin = (xHigh - xLow) / 40;
        int drawn = 0;
        for (int k = 1; k < 40; ++k) {
            const double x = xLow + k * (xHigh - xLow) / 40;
            const double y = curve == 0 ? x * x - 8 : x / 2 + 1;
            if (std::fabs(x - end) < margin || y < yLow + margin || y > yHigh - margin)
                continue;
            const bool inside = side < 0 ? x < end : x > end;
            QVERIFY2(blueAround(image, w.at(x, y)) == inside, qPrintable(QString::number(x)));
            drawn += inside;
        }
        QVERIFY(drawn >= 3);
        // Out to the plane's edge on the infinite side.
        const double edge = side < 0 ? xLow + margin / 4 : xHigh - margin / 4;
        const double atEdge = curve == 0 ? edge * edge - 8 : edge / 2 + 1;
        if (atEdge > yLow && atEdge < yHigh)
            QVERIFY(blueAround(image, w.at(edge, atEdge)));
        QCOMPARE(w.graph().functions[0].domain.lowEndKind == DomainEndUnbounded, side < 0);
    }

    /// A line steeper than the samples can follow is drawn across the plane,
    /// where it was left out but for an arrow head.
    void steepLineIsDrawnAcrossThePlane_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("slope");
        QTest::addColumn<double>("zero");
        QTest::newRow("through the origin") << "y=999x" << 999.0 << 0.0;
        QTest::newRow("no sample on the plane") << "y=999x+500" << 999.0 << -500.0 / 999;
        QTest::newRow("falling") << "y=-2000(x-3)" << -2000.0 << 3.0;
    }
    void steepLineIsDrawnAcrossThePlane()
    {
        QFETCH(QString, text);
        QFETCH(double, slope);
        QFETCH(double, zero);
        GraphWindow w({text});
        const QImage image = shownImage(*w.window);
        for (const double y : {-8.0, -4.0, 0.5, 4.0, 8.0})
            QVERIFY2(blueAround(image, w.at(zero + y / slope, y)), qPrintable(QString::number(y)));
    }
    void quickEntryJudgesTheTypedText_data()
    {
        // Values at x = -2, 0.5 and 3 by exact arithmetic (python3
        // fractions).
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QList<double>>("values");
        const QList<double> none;
        const QString operand = QStringLiteral("Not drawn: an operator has no operand.");
        const QString side = QStringLiteral("Not drawn: a side of the relation is empty.");
        const QString brackets = QStringLiteral("Not drawn: the brackets do not match.");
        QTest::newRow("power at the end") << "y=x^" << operand << none;
        QTest::newRow("power of a bare sign") << "y=x^-" << operand << none;
        QTest::newRow("product after a plus") << "y=x+*2" << operand << none;
        QTest::newRow("second relation") << "y=2x+1=" << side << none;
        QTest::newRow("open bracket") << "y=(x" << brackets << none;
        QTest::newRow("close bracket first") << "y=)x" << brackets << none;
        QTest::newRow("minus then minus") << "y=3--x" << QString() << QList<double> {1, 3.5, 6};
        QTest::newRow("plus then plus") << "y=x++1" << QString() << QList<double> {-1, 1.5, 4};
        QTest::newRow("minus sign U+2212")
            << QString::fromUtf16(u"y=x\u22122") << QString() << QList<double> {-4, -1.5, 1};
        QTest::newRow("negative exponent")
            << "y=(1-x)^-2" << QString() << QList<double> {1.0 / 9, 4, 0.25};
        // A domain written downwards holds no x; its ends are not turned.
        QTest::newRow("domain downwards")
            << "y=x^2;[3,1]"
            << "Not drawn: the domain holds no x (its first end is above its last)." << none;
        // A domain end is a number or an infinity sign; a word no curve
        // reads is refused by name, as in the relation.
        for (const char *word : {"inf", "infinity", "nan"})
            QTest::newRow(word) << QStringLiteral("y=x^2;[-2,%1)").arg(QLatin1String(word))
                                << QStringLiteral("Not drawn: \"%1\" is not a function, a "
                                                  "variable or a constant here.")
                                       .arg(QLatin1String(word))
                                << none;
        QTest::newRow("empty end")
            << "y=x^2;(,3)"
            << "Not drawn: an end of the domain \"(,3)\" is not a number." << none;
        QTest::newRow("end of constants")
            << "y=x^2;(abc,3)" << QString() << QList<double> {4, 0.25, 9};
        // An infinity on the wrong side holds no t or \u03b8.
        QTest::newRow("t above infinity")
            << QString::fromUtf16(u"x=t;y=t^2;t>\u221e")
            << "Not drawn: the domain holds no t (its first end is above its last)." << none;
        QTest::newRow("theta from infinity")
            << QString::fromUtf16(u"r=2\u03b8;(\u221e,1)")
            << QString::fromUtf16(
                   u"Not drawn: the domain holds no \u03b8 (its first end is above its last).")
            << none;
        QTest::newRow("two relations run together")
            << "y=x^2/9+y^2/4=1x*y=1"
            << "Not drawn: the relation has more than one relation sign." << none;
        QTest::newRow("negative exponent of x")
            << "y=x^-1" << QString() << QList<double> {-0.5, 2, 1.0 / 3};
        // A lower-case e after a number is the constant, the digits after
        // it its power: 2e^3 and e^308 by python3 math.exp. e^308 is above
        // any plane: drawn, nothing to see.
        const double twoECubed = 40.171073846375336;
        const double e308 = 5.790291477135095e+133;
        QTest::newRow("2e3 is 2e cubed")
            << "y=2e3" << QString() << QList<double> {twoECubed, twoECubed, twoECubed};
        QTest::newRow("1e308 above the plane")
            << "y=1e308" << QString() << QList<double> {e308, e308, e308};
        QTest::newRow("domain upwards") << "y=x^2;[1,3]" << QString() << QList<double> {4, 0.25, 9};
        // A word the language does not read is refused by name.
        const QString sign = QStringLiteral(
            "Not drawn: \"sign\" is not a function, a variable or a constant here.");
        QTest::newRow("sign") << "y=sign(x)" << sign << none;
        QTest::newRow("sign in a product") << "y=2sign(x-1)" << sign << none;
        QTest::newRow("sgn") << "y=2sgn(x-1)" << QString() << QList<double> {-2, -2, 2};
        // A plus opening a bracket is the identity.
        QTest::newRow("plus in a bracket after a product")
            << "y=3*(+x)" << QString() << QList<double> {-6, 1.5, 9};
        QTest::newRow("plus in a bracket after a power")
            << "y=x^(+2)" << QString() << QList<double> {4, 0.25, 9};
        QTest::newRow("plus in a bracket after a quotient")
            << "y=1/(+2)" << QString() << QList<double> {0.5, 0.5, 0.5};
        // Literals to the double's precision (python3 fractions).
        QTest::newRow("5e-9") << "y=0.000000005x" << QString()
                              << QList<double> {-1e-8, 2.5e-9, 1.5e-8};
        QTest::newRow("nine decimals") << "y=0.123456789x" << QString()
                                       << QList<double> {-0.246913578, 0.0617283945, 0.370370367};
        QTest::newRow("1e-10") << "y=0.0000000001x" << QString()
                               << QList<double> {-2e-10, 5e-11, 3e-10};
        // A symbol after "/" is the denominator (python3 math).
        QTest::newRow("1 over theta")
            << QString::fromUtf16(u"r=1/\u03B8") << QString() << QList<double> {-0.5, 2, 1.0 / 3};
        QTest::newRow("2 over pi")
            << QString::fromUtf16(u"y=2/\u03C0") << QString()
            << QList<double> {0.6366197723675814, 0.6366197723675814, 0.6366197723675814};
    }
    void quickEntryJudgesTheTypedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QFETCH(QList<double>, values);
        GraphWindow w({QStringLiteral("y=x")});
        QString previewed = QStringLiteral("(no dialog)");
        bool painted = false;
        ZrFakeInteraction::active().dialogAnswers << [&](QDialog *dialog) {
            auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
            if (!properties)
                return int(QDialog::Rejected);
            dialog->show();
            ZrGQuickEntryPage *page = properties->quickEntryPage;
            QTextEdit *entry = page->functionEntry;
            entry->selectAll();
            // Typed; a sign no key gives is pasted.
            for (const QChar c : text) {
                if (c.unicode() < 128)
                    QTest::keyClick(entry, c.toLatin1());
                else
                    entry->insertPlainText(QString(c));
            }
            previewed = page->refusalText();
            // The preview shows something: the function or the reason.
            const QImage shown = page->grab().toImage();
            const double ratio = shown.devicePixelRatio();
            const QRect box = page->previewRect;
            const QRgb paper = shown.pixel(int(box.left() * ratio), int(box.top() * ratio));
            for (int y = box.top(); y <= box.bottom() && !painted; ++y)
                for (int x = box.left(); x <= box.right() && !painted; ++x)
                    painted = shown.pixel(int(x * ratio), int(y * ratio)) != paper;
            properties->accept();
            dialog->hide();
            return properties->result();
        };
        w.bar->editFunctions->click();
        QCOMPARE(previewed, refusal);
        QVERIFY(painted);
        // The refused text stays, marked, and draws nothing.
        QCOMPARE(w.graph().userFunctionCount(), 1);
        ZrFunction5 &function = w.graph().functions[0];
        QCOMPARE(function.options.text, text.toLower());
        QCOMPARE(function.valid, refusal.isEmpty());
        const double xs[] = {-2, 0.5, 3};
        for (int i = 0; i < values.size(); ++i) {
            const double y = function.evaluate(xs[i], zrNotGivenValue).y;
            QVERIFY2(std::fabs(y - values[i]) <= 1e-12 * std::fabs(values[i]),
                qPrintable(QStringLiteral("x=%1: %2").arg(xs[i]).arg(y, 0, 'g', 17)));
        }
    }

    /// A symbol typed after "/" is previewed under the fraction bar, as the
    /// code that names it is, and graphed as the quotient: r = 1/θ, not θ.
    void symbolAfterASlashIsTheDenominator_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sameAs");
        QTest::addColumn<QString>("notAs");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // pi/6 and its quotients by python3 math.
        QTest::newRow("1 over theta")
            << QString::fromUtf16(u"r=1/\u03B8") << "r=1/th" << QString::fromUtf16(u"r=1\u03B8")
            << M_PI / 6 << 1.909859317102744;
        QTest::newRow("2 over theta")
            << QString::fromUtf16(u"r=2/\u03B8") << "r=2/theta" << QString::fromUtf16(u"r=2\u03B8")
            << M_PI / 6 << 3.819718634205488;
        QTest::newRow("2 over pi") << QString::fromUtf16(u"y=2/\u03C0") << "y=2/pi"
                                   << QString::fromUtf16(u"y=2\u03C0") << 1.0 << 0.6366197723675814;
    }
    void symbolAfterASlashIsTheDenominator()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sameAs);
        QFETCH(QString, notAs);
        GraphWindow w({QStringLiteral("y=x")});
        QList<QImage> previews;
        ZrFakeInteraction::active().dialogAnswers << [&](QDialog *dialog) {
            auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
            if (!properties)
                return int(QDialog::Rejected);
            dialog->show();
            ZrGQuickEntryPage *page = properties->quickEntryPage;
            for (const QString &text : {sameAs, notAs, typed}) {
                QTextEdit *entry = page->functionEntry;
                entry->selectAll();
                // Typed; a symbol no key of the keyboard gives is inserted.
                for (const QChar c : text) {
                    if (c.unicode() < 128)
                        QTest::keyClick(entry, c.toLatin1());
                    else
                        entry->insertPlainText(QString(c));
                }
                const QImage shown = page->grab().toImage();
                const double ratio = shown.devicePixelRatio();
                const QRect box = page->previewRect;
                previews << shown.copy(QRect(box.topLeft() * ratio, box.size() * ratio));
            }
            properties->accept();
            dialog->hide();
            return properties->result();
        };
        w.bar->editFunctions->click();
        QCOMPARE(previews.size(), 3);
        QCOMPARE(previews[2], previews[0]);
        QVERIFY(previews[2] != previews[1]);
        ZrFunction5 &function = w.graph().functions[0];
        QCOMPARE(function.options.text, typed);
        QVERIFY(function.valid);
        QFETCH(double, x);
        QFETCH(double, y);
        QVERIFY(std::fabs(function.evaluate(x, zrNotGivenValue).y - y) <= 1e-12 * y);
    }
};

ZR_TEST_MAIN(TestZrFunctionTexts)
#include "tst_zrfunctiontexts.moc"
