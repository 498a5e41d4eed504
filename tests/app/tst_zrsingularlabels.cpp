#include "ZrGraphLessonWindow.h"

#include "ZrAScalesPage.h"
#include "ZrTestApp.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextDocument>

using namespace ZrProgramTest;

namespace {
/// The text an annotation shows, its parameters filled in.
QString shownText(const ZrAnnotation &annotation)
{
    QString html = annotation.text;
    annotation.substituteParameters(html);
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().simplified();
}

/// Radians, decimals, and x and y from -range to range, through the
/// graph's properties.
void setPlane(GraphWindow &w, const QString &range)
{
    ZrFakeInteraction::active().dialogAnswers << [range](QDialog *dialog) {
        auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
        if (!properties)
            return int(QDialog::Rejected);
        QWidget *entry = properties->quickEntryPage;
        QTest::mouseClick(
            entry->findChild<QRadioButton *>(QStringLiteral("Radians")), Qt::LeftButton);
        for (QCheckBox *box : entry->findChildren<QCheckBox *>())
            if (box->text() == QLatin1String("Find Exact Values") && box->isChecked())
                box->click();
        properties->setCurrentPage(properties->scalesPage);
        for (const char *name : {"xMin", "xMax", "yMin", "yMax"}) {
            auto *field = properties->scalesPage->findChild<QLineEdit *>(QLatin1String(name));
            field->selectAll();
            QTest::keyClicks(field,
                QLatin1String(name).endsWith(QLatin1String("Min")) ? QLatin1Char('-') + range
                                                                   : range);
        }
        properties->accept();
        return properties->result();
    };
    w.bar->editFunctions->click();
    w.window->collection->repaint();
}

/// The label shown with the pointer on the plane point.
QString labelAt(GraphWindow &w, double x, double y)
{
    const QPoint at = w.at(x, y);
    w.g.hover(at + QPoint(1, 1));
    w.g.hover(at);
    const ZrAnnotation &hover = page(*w.window)->hoverAnnotation;
    return hover.shown ? shownText(hover) : QString();
}
} // namespace

/// The pointer labels of asymptotes, holes and open ends in the window: at
/// the exact place, with the limit, and with no zero or extreme where the
/// function has no value.
class TestZrSingularLabels : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrTestApp::clearSettings(); }

    // Places and limits by hand: sin(x)/x -> 1 and (1-cos x)/x^2 -> 1/2 at
    // 0, 3 pi/2 = 4.71238898, x^2 ln x -> 0 and 1/ln x -> 0 at 0+.
    void labelsAtSingularPlaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("range");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("label");
        QTest::newRow("a hole, no maximum")
            << "y=sin(x)/x+1"
            << "10" << 0.0 << 2.0 << "Point Discontinuity ( 0 , 2 )";
        QTest::newRow("a hole with its limit")
            << "y=(1-cos(x))/x^2"
            << "5" << 0.0 << 0.5 << "Point Discontinuity ( 0 , 0.5 )";
        QTest::newRow("a hole, no minimum")
            << "y=(x^3-3x)(x-1)/(x-1)"
            << "10" << 1.0 << -2.0 << "Point Discontinuity ( 1 , -2 )";
        for (const char *range : {"3", "20"})
            QTest::addRow("e^(1/x) on %s", range)
                << "y=e^(1/x)" << range << 0.0 << 1.0 << "Vertical Asymptote x = 0";
        QTest::newRow("tan x/(x^2+1) at 3pi/2")
            << "y=tan(x)/(x^2+1)"
            << "10" << 4.71238898 << -5.0 << "Vertical Asymptote x = 4.7124";
        QTest::newRow("ln(1+sin x) at -pi/2")
            << "y=ln(1+sin(x))"
            << "10" << -1.57079633 << -5.0 << "Vertical Asymptote x = -1.5708";
        QTest::newRow("x^2 ln x, no x intercept") << "y=x^2*ln(x)"
                                                  << "10" << 0.0 << 0.0 << "( 0 , 0 )";
        QTest::newRow("1/ln x, the limit") << "y=1/ln(x)"
                                           << "10" << 0.0 << 0.0 << "( 0 , 0 )";
    }
    void labelsAtSingularPlaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, range);
        QFETCH(double, x);
        QFETCH(double, y);
        GraphWindow w({text});
        setPlane(w, range);
        QTEST(labelAt(w, x, y), "label");
        w.window->close();
    }
};

ZR_TEST_MAIN(TestZrSingularLabels)
#include "tst_zrsingularlabels.moc"
