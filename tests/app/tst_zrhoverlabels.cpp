#include "ZrGraphLessonWindow.h"

#include "ZrAScalesPage.h"
#include "ZrConstantController.h"
#include "ZrConstantWidget.h"
#include "ZrGFunctionsPage.h"
#include "ZrTestApp.h"

#include <QCheckBox>
#include <QClipboard>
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

/// The pointer label shows the text, or is hidden for an empty one.
void compareShown(const ZrAnnotation &hover, const QString &label)
{
    QCOMPARE(hover.shown, !label.isEmpty());
    if (hover.shown)
        QCOMPARE(shownText(hover), label);
}

/// After a move of the pointer away and back to at, the label is the text.
void compareAfterMove(GraphWindow &w, QPoint at, const ZrAnnotation &hover, const QString &label)
{
    w.g.hover(at + QPoint(1, 1));
    w.g.hover(at);
    compareShown(hover, label);
}

/// A right click on the page at the point, the menu answered with the text.
void rightClickMenu(ZrDraw5 &window, QPoint at, const QString &answer)
{
    ZrFakeInteraction::active().menuAnswers << answer;
    QWidget *target = window.collection;
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::RightButton,
            type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

/// The ways a user replaces a graph's functions through its properties.
enum class FunctionsPath {
    ToolbarQuickEntry,
    ToolbarFunctionProperties,
    ToolbarPaste,
    RightClick,
};

/// Replaces the functions through the path, the new text one line.
void replaceFunctions(GraphWindow &w, FunctionsPath path, QPoint pointer, const QString &text)
{
    ZrFakeInteraction::active().dialogAnswers << [path, text](QDialog *dialog) {
        auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
        if (!properties)
            return int(QDialog::Rejected);
        ZrGFunctionEntryPage *entryPage = properties->quickEntryPage;
        if (path == FunctionsPath::ToolbarFunctionProperties) {
            properties->setCurrentPage(properties->functionsPage);
            entryPage = properties->functionsPage;
        }
        QTextEdit *entry = entryPage->functionEntry;
        entry->selectAll();
        if (path == FunctionsPath::ToolbarPaste) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(entry, text);
        }
        properties->accept();
        return properties->result();
    };
    if (path == FunctionsPath::RightClick)
        rightClickMenu(*w.window, pointer, QStringLiteral("Edit Properties..."));
    else
        w.bar->editFunctions->click();
}
/// Sets the graph's units and its plane through the functions dialog:
/// radians, exact values shown or not, and the plane -range..range both
/// ways (the default plane when range is empty).
void setPlane(GraphWindow &w, bool exact, const QString &range)
{
    ZrFakeInteraction::active().dialogAnswers << [exact, range](QDialog *dialog) {
        auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
        if (!properties)
            return int(QDialog::Rejected);
        QWidget *entry = properties->quickEntryPage;
        QTest::mouseClick(
            entry->findChild<QRadioButton *>(QStringLiteral("Radians")), Qt::LeftButton);
        auto *exactBox = entry->findChild<QCheckBox *>();
        for (QCheckBox *box : entry->findChildren<QCheckBox *>())
            if (box->text() == QLatin1String("Find Exact Values"))
                exactBox = box;
        if (exactBox && exactBox->isChecked() != exact)
            exactBox->click();
        if (!range.isEmpty()) {
            properties->setCurrentPage(properties->scalesPage);
            for (const char *name : {"xMin", "xMax", "yMin", "yMax"}) {
                auto *field = properties->scalesPage->findChild<QLineEdit *>(QLatin1String(name));
                field->selectAll();
                QTest::keyClicks(field,
                    QLatin1String(name).endsWith(QLatin1String("Min")) ? QLatin1Char('-') + range
                                                                       : range);
            }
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

/// The pointer label of a figure follows an edit of the figure at once,
/// with the pointer where it was.
class TestZrHoverLabels : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrTestApp::clearSettings(); }

    /// The pointer's label at a point names every kind of point at that
    /// place, and none of a point beside it that the pointer also covers
    /// (x^3-3x's extremes two pixels from (0, 0) on a wide plane).
    void pointerLabelNamesEveryKindThere_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("range");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("label");
        const QString origin
            = QStringLiteral("y Intercept x Intercept Point of Inflection ( 0 , 0 )");
        QTest::newRow("tan x") << "y=tan(x)" << QString() << 0.0 << 0.0 << origin;
        QTest::newRow("sin x") << "y=sin(x)" << QString() << 0.0 << 0.0 << origin;
        QTest::newRow("x^3-3x") << "y=x^3-3x" << QString() << 0.0 << 0.0 << origin;
        QTest::newRow("x^2, a double root") << "y=x^2" << QString() << 0.0 << 0.0
                                            << "y Intercept x Intercept Local Minimum ( 0 , 0 )";
        QTest::newRow("x/(x^2+1)") << "y=x/(x^2+1)" << QString() << 0.0 << 0.0 << origin;
        // The maximum and the minimum lie within three pixels of (0, 0).
        QTest::newRow("x^3-3x on -200..200, the extremes beside") << "y=x^3-3x"
                                                                  << "200" << 0.0 << 0.0 << origin;
        // A parametric curve's points where it turns, in radians: the
        // Lissajous curve's top at t = pi/6 and the circle's left side at
        // t = pi.
        QTest::newRow("x=sin(2t);y=sin(3t) at its top")
            << "x=sin(2t);y=sin(3t)" << QString() << std::sqrt(3.0) / 2 << 1.0
            << "Local Maximum ( (sr(3))/2 , 1 )";
        QTest::newRow("the circle on its left") << "x=3cos(t);y=3sin(t)" << QString() << -3.0 << 0.0
                                                << "x Intercept Turning Point ( -3 , 0 )";
        QTest::newRow("control: x^3-3x at its maximum")
            << "y=x^3-3x" << QString() << -1.0 << 2.0 << "Local Maximum ( -1 , 2 )";
    }
    void pointerLabelNamesEveryKindThere()
    {
        QFETCH(QString, text);
        QFETCH(QString, range);
        QFETCH(double, x);
        QFETCH(double, y);
        GraphWindow w({text});
        setPlane(w, true, range);
        QTEST(labelAt(w, x, y), "label");
        w.window->close();
    }

    /// The pointer label shows a small coordinate's digits, not 0, and an
    /// exact form only where it is the point's value (sin(2x)+cos(x)'s
    /// maximum at -2.13862570, mpmath findroot, is no surd times pi).
    void pointerLabelsShowTheValues_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("label");
        QTest::newRow("small y intercept")
            << QStringList {"y=0.0001"} << 0.0 << 0.0001 << "y Intercept ( 0 , 0.0001 )";
        // The two crossings at -0.01 and 0.01 lie within the pointer's reach.
        QTest::newRow("small crossing") << QStringList {"y=0.0001", "y=x^2"} << -0.01 << 0.0001
                                        << "Point of Intersection ( -0.01 , 0.0001 )";
        QTest::newRow("a maximum beside a surd times pi")
            << QStringList {"y=sin(2x)+cos(x)"} << -2.13862569972354058 << 0.369008729828190496
            << "Local Maximum ( -2.1386 , 0.369 )";
    }
    void pointerLabelsShowTheValues()
    {
        QFETCH(QStringList, texts);
        QFETCH(double, x);
        QFETCH(double, y);
        GraphWindow w(texts);
        setPlane(w, true, QString());
        QTEST(labelAt(w, x, y), "label");
        w.window->close();
    }

    /// Over curves and plane sizes, the label at each point the curve lists
    /// names exactly the kinds listed at the place it shows (the curves'
    /// distinct points lie at least 0.25 apart, so a place within 0.001 of
    /// the shown coordinates is that place).
    void pointerLabelsAgreeWithThePointList()
    {
        // The kinds written as points that the curves list.
        const std::pair<int, const char *> kinds[]
            = {{1, "y Intercept"}, {2, "x Intercept"}, {4, "Point of Horizontal Inflection"},
                {6, "Local Maximum"}, {7, "Local Minimum"}, {12, "Point of Inflection"}};
        const auto kindName = [&kinds](int type) {
            for (const auto &[code, name] : kinds)
                if (code == type)
                    return QString::fromLatin1(name);
            return QString();
        };
        for (const char *text : {"y=x^3-3x", "y=tan(x)", "y=sin(x)", "y=x^2", "y=x/(x^2+1)"}) {
            for (const int range : {10, 100, 200, 1000}) {
                GraphWindow w({QString::fromLatin1(text)});
                setPlane(w, false, QString::number(range));
                const std::vector<ZrPointOfInterest> listed
                    = w.graph().functions[0].pointsOfInterest;
                int hovered = 0;
                for (const ZrPointOfInterest &point : listed) {
                    if (kindName(point.type).isEmpty() || std::fabs(point.point.x) > 12
                        || std::fabs(point.point.y) > 0.9 * range)
                        continue;
                    const QString label = labelAt(w, point.point.x, point.point.y);
                    const QString where = QStringLiteral("%1 on %2: %3 at (%4, %5): \"%6\"")
                                              .arg(QLatin1String(text))
                                              .arg(range)
                                              .arg(point.type)
                                              .arg(point.point.x)
                                              .arg(point.point.y)
                                              .arg(label);
                    const qsizetype open = label.lastIndexOf(QLatin1String("( "));
                    QVERIFY2(open > 0 && label.endsWith(QLatin1String(" )")), qPrintable(where));
                    const QStringList shown
                        = label.mid(open + 2, label.size() - open - 4).split(QLatin1String(" , "));
                    QVERIFY2(shown.size() == 2, qPrintable(where));
                    const double shownX = shown[0].toDouble(), shownY = shown[1].toDouble();
                    QStringList there;
                    for (const ZrPointOfInterest &other : listed)
                        if (!kindName(other.type).isEmpty()
                            && std::fabs(other.point.x - shownX) <= 0.001
                            && std::fabs(other.point.y - shownY) <= 0.001)
                            there << kindName(other.type);
                    QVERIFY2(!there.isEmpty(), qPrintable(where));
                    const QString named = label.left(open);
                    for (const auto &[code, name] : kinds)
                        QVERIFY2(named.contains(QLatin1String(name))
                                == there.contains(QLatin1String(name)),
                            qPrintable(where + QStringLiteral(" ") + QLatin1String(name)));
                    ++hovered;
                }
                QVERIFY2(hovered > 0, text);
                w.window->close();
            }
        }
    }

    void aGraphsLabelFollowsAnEdit_data()
    {
        QTest::addColumn<QString>("retyped");
        QTest::addColumn<QString>("label");
        QTest::newRow("no curve passes any more") << "y=x^2-2x-a" << QString();
        QTest::newRow("the point stays") << "y=x-3"
                                         << "y Intercept ( 0 , -3 )";
    }
    void aGraphsLabelFollowsAnEdit()
    {
        QFETCH(QString, retyped);
        QFETCH(QString, label);
        GraphWindow w({QStringLiteral("y=x^2-2x-3")});
        w.window->collection->repaint();
        const QPoint at = w.at(0, -3);
        w.g.hover(at + QPoint(1, 1));
        w.g.hover(at);
        const ZrAnnotation &hover = page(*w.window)->hoverAnnotation;
        QVERIFY(hover.shown);
        QCOMPARE(shownText(hover), QStringLiteral("y Intercept ( 0 , -3 )"));

        ZrFakeInteraction::active().dialogAnswers << [retyped](QDialog *dialog) {
            auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
            if (!properties)
                return int(QDialog::Rejected);
            QTextEdit *entry = properties->quickEntryPage->functionEntry;
            entry->selectAll();
            QTest::keyClicks(entry, retyped);
            properties->accept();
            return properties->result();
        };
        rightClickMenu(*w.window, at, QStringLiteral("Edit Properties..."));
        QCOMPARE(w.graph().functions[0].options.text, retyped);
        // Without a move of the pointer.
        w.window->collection->repaint();
        QCOMPARE(hover.shown, !label.isEmpty());
        if (hover.shown) {
            QCOMPARE(shownText(hover), label);
            QVERIFY(hover.showAnchorMark);
        }
    }

    /// Whichever dialog path replaces the functions, the label under the
    /// pointer is the new functions' at once: tan x's (0, 0) becomes the
    /// new curve's point there, or goes with its dot.
    void aReplacedFunctionTakesItsLabelAlong_data()
    {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("retyped");
        QTest::addColumn<QString>("label");
        const std::pair<FunctionsPath, const char *> paths[] = {
            {FunctionsPath::ToolbarQuickEntry, "toolbar, quick entry"},
            {FunctionsPath::ToolbarFunctionProperties, "toolbar, function properties"},
            {FunctionsPath::ToolbarPaste, "toolbar, pasted into the entry"},
            {FunctionsPath::RightClick, "right click on the label"},
        };
        for (const auto &[path, name] : paths) {
            QTest::addRow("%s, no point there now", name) << int(path) << "y=x^2-2x-3" << QString();
            QTest::addRow("%s, a point there now", name)
                << int(path) << "y=x^2"
                << "y Intercept x Intercept Local Minimum ( 0 , 0 )";
        }
    }
    void aReplacedFunctionTakesItsLabelAlong()
    {
        QFETCH(int, path);
        QFETCH(QString, retyped);
        QFETCH(QString, label);
        GraphWindow w({QStringLiteral("y=tan(x)")});
        w.window->collection->repaint();
        const QPoint at = w.at(0, 0);
        w.g.hover(at + QPoint(1, 1));
        w.g.hover(at);
        const ZrAnnotation &hover = page(*w.window)->hoverAnnotation;
        QVERIFY(hover.shown);
        // tan x bends at 0: tan'' = 2 tan x sec^2 x changes sign there.
        QCOMPARE(shownText(hover),
            QStringLiteral("y Intercept x Intercept Point of Inflection ( 0 , 0 )"));

        replaceFunctions(w, FunctionsPath(path), at, retyped);
        QCOMPARE(w.graph().functions[0].options.text, retyped);
        // Without a move of the pointer, and before any paint.
        QCOMPARE(hover.shown, !label.isEmpty());
        if (hover.shown) {
            QCOMPARE(shownText(hover), label);
            QVERIFY(hover.showAnchorMark);
        }
        w.window->collection->repaint();
        QCOMPARE(hover.shown, !label.isEmpty());
        // What a move of the pointer there gives.
        compareAfterMove(w, at, hover, label);
    }

    /// A crossing's label and dot go when the new functions no longer
    /// cross under the pointer: the label is then what a move of the
    /// pointer there gives.
    void aCrossingsLabelGoesWithTheCrossing_data()
    {
        QTest::addColumn<QStringList>("retyped");
        QTest::addColumn<QString>("label");
        // y = x^2 + 2 and y = x + 2 cross at (0, 2) and (1, 3).
        QTest::newRow("no curve there now") << QStringList {"y=x^2+2", "y=x+2"} << QString();
        // y = x^2 and y = 2x cross at (0, 0) and (2, 4).
        QTest::newRow("one curve still passes there") << QStringList {"y=x^2", "y=2x"} << "y=x^(2)";
    }
    void aCrossingsLabelGoesWithTheCrossing()
    {
        QFETCH(QStringList, retyped);
        QFETCH(QString, label);
        GraphWindow w({QStringLiteral("y=x^2"), QStringLiteral("y=x")});
        w.window->collection->repaint();
        const QPoint at = w.at(1, 1);
        w.g.hover(at + QPoint(1, 1));
        w.g.hover(at);
        const ZrAnnotation &hover = page(*w.window)->hoverAnnotation;
        QVERIFY(hover.shown);
        QVERIFY(hover.showAnchorMark);
        QCOMPARE(shownText(hover), QStringLiteral("Point of Intersection ( 1 , 1 )"));

        w.type(retyped);
        compareShown(hover, label);
        // What a move of the pointer there gives.
        compareAfterMove(w, at, hover, label);
    }

    /// A constant typed into the panel moves the curve from under the
    /// label: the label goes at once.
    void aConstantEditTakesTheLabelAlong()
    {
        GraphWindow w({QStringLiteral("y=tan(x)-a")});
        ZrDraw5 &window = *w.window;
        window.collection->repaint();
        auto *panel
            = qobject_cast<ZrConstantController *>(window.drawCollection()->constantsPanel());
        QVERIFY(panel);
        ZrConstantWidget *a = panel->row(0);
        QVERIFY(a);
        QLineEdit *value = a->findChild<QLineEdit *>(QStringLiteral("value"));
        QVERIFY(value);
        const auto typeValue = [value](const QString &text) {
            value->selectAll();
            QTest::keyClicks(value, text);
            QTest::keyClick(value, Qt::Key_Return);
        };
        typeValue(QStringLiteral("0"));
        window.collection->repaint();
        const QPoint at = w.at(0, 0);
        w.g.hover(at + QPoint(1, 1));
        w.g.hover(at);
        const ZrAnnotation &hover = page(window)->hoverAnnotation;
        QVERIFY(hover.shown);
        QCOMPARE(shownText(hover),
            QStringLiteral("y Intercept x Intercept Point of Inflection ( 0 , 0 )"));

        typeValue(QStringLiteral("1"));
        QCOMPARE(a->constant()->value(), 1.0);
        QVERIFY(!hover.shown);
        window.collection->repaint();
        QVERIFY(!hover.shown);
    }

    /// Undo and redo of a functions edit leave no label of the functions
    /// they replaced.
    void undoAndRedoLeaveNoOldLabel()
    {
        GraphWindow w({QStringLiteral("y=tan(x)")});
        w.window->collection->repaint();
        const ZrAnnotation &hover = page(*w.window)->hoverAnnotation;
        const auto hoverAt = [&w](double x, double y) {
            const QPoint at = w.at(x, y);
            w.g.hover(at + QPoint(1, 1));
            w.g.hover(at);
        };
        w.type({QStringLiteral("y=x-3")});
        w.window->collection->repaint();
        hoverAt(0, -3);
        QVERIFY(hover.shown);
        QCOMPARE(shownText(hover), QStringLiteral("y Intercept ( 0 , -3 )"));

        // tan x has no point at (0, -3).
        w.undo();
        QCOMPARE(w.graph().functions[0].options.text, QStringLiteral("y=tan(x)"));
        QVERIFY(!hover.shown);
        w.window->collection->repaint();
        QVERIFY(!hover.shown);

        hoverAt(0, 0);
        QVERIFY(hover.shown);
        QCOMPARE(shownText(hover),
            QStringLiteral("y Intercept x Intercept Point of Inflection ( 0 , 0 )"));
        // x - 3 has none at (0, 0).
        w.redo();
        QCOMPARE(w.graph().functions[0].options.text, QStringLiteral("y=x-3"));
        QVERIFY(!hover.shown);
        w.window->collection->repaint();
        QVERIFY(!hover.shown);
    }

    /// A pasted graph with other functions takes the selection: the label
    /// of the graph under the pointer goes with it.
    void aPasteLeavesNoOldLabel()
    {
        GraphWindow w({QStringLiteral("y=x-3")});
        w.window->collection->repaint();
        action(*w.window, QStringLiteral("Copy"))->trigger();
        w.type({QStringLiteral("y=tan(x)")});
        w.window->collection->repaint();
        const QPoint at = w.at(0, 0);
        w.g.hover(at + QPoint(1, 1));
        w.g.hover(at);
        const ZrAnnotation &hover = page(*w.window)->hoverAnnotation;
        QVERIFY(hover.shown);
        QCOMPARE(shownText(hover),
            QStringLiteral("y Intercept x Intercept Point of Inflection ( 0 , 0 )"));

        action(*w.window, QStringLiteral("Paste"))->trigger();
        QCOMPARE(page(*w.window)->figures.items.size(), 2);
        QVERIFY(!hover.shown);
        w.window->collection->repaint();
        QVERIFY(!hover.shown);
    }
};

ZR_TEST_MAIN(TestZrHoverLabels)
#include "tst_zrhoverlabels.moc"
