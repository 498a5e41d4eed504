#include "ZrGraphLessonWindow.h"

#include "ZrTestApp.h"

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
} // namespace

/// The pointer label of a figure follows an edit of the figure at once,
/// with the pointer where it was.
class TestZrHoverLabels : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrTestApp::clearSettings(); }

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
};

ZR_TEST_MAIN(TestZrHoverLabels)
#include "tst_zrhoverlabels.moc"
