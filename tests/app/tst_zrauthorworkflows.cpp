#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADMath.h"
#include "ZrColorButton.h"
#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigText.h"
#include "ZrFigure.h"
#include "ZrFontSizeCombo.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"
#include "ZrTextEditor.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <cmath>

using namespace ZrProgramTest;

namespace {
QTextEdit *editorText(ZrDraw5 &window)
{
    auto *editor = qobject_cast<ZrTextEditor *>(window.drawCollection()->textEditor.data());
    return editor ? editor->ui->textEdit : nullptr;
}

/// What the document widget paints, through its own paint calls.
QVector<ZrPaintRecord> paintedRecords(ZrDraw5 &window)
{
    ZrRecordingPaintDevice device(window.collection->size(), window.collection->logicalDpiY());
    QPainter painter(&device);
    window.collection->paintView(&painter);
    painter.end();
    return device.records();
}

/// A right click at the point of the document widget.
void rightClick(ZrDraw5 &window, QPoint at)
{
    QWidget *target = window.collection;
    for (const QEvent::Type kind : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(kind, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::RightButton,
            kind == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

ZrFigText *lastTextBox(ZrDrawWidget *drawPage)
{
    const auto &items = drawPage->figures.items;
    for (auto it = items.crbegin(); it != items.crend(); ++it)
        if (auto *box = dynamic_cast<ZrFigText *>(*it))
            return box;
    return nullptr;
}

/// Width and height of a box's frame, in stored units.
QSizeF frameSize(ZrFigText *box)
{
    const ZrVector p0 = box->points.at(0)->position;
    return QSizeF(GADMath::norm(box->points.at(1)->position - p0),
        GADMath::norm(box->points.at(3)->position - p0));
}
} // namespace

/// An author's work in the real window: text and equation boxes typed and
/// edited again, figure dialogs, pages, files.
class TestZrAuthorWorkflows : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    /// A box typed and ended before the page paints takes the size of its
    /// text and paints it upright, as one painted while typed does. Edited
    /// again it grows to the longer text (also from a frame collapsed to a
    /// point, as earlier versions left such boxes), and Undo takes the edit
    /// back.
    void aBoxEndedBeforeAPaintFitsItsText_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("paintedWhileTyped");
        QTest::addColumn<bool>("collapsed");
        const QString text = QStringLiteral("Text Box");
        const QString hello = QStringLiteral("Hello");
        QTest::newRow("text box") << text << hello << false << false;
        QTest::newRow("equation box")
            << QStringLiteral("Equation Box") << QStringLiteral("x^2+1") << false << false;
        QTest::newRow("automatic box") << QStringLiteral("Auto Text/Equation Box")
                                       << QStringLiteral("area a=b*h") << false << false;
        QTest::newRow("text box painted while typed") << text << hello << true << false;
        QTest::newRow("collapsed box edited again") << text << hello << true << true;
    }
    void aBoxEndedBeforeAPaintFitsItsText()
    {
        QFETCH(QString, tool);
        QFETCH(QString, typed);
        QFETCH(bool, paintedWhileTyped);
        QFETCH(bool, collapsed);
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        action(*window, tool)->trigger();
        g.click(QPoint(200, 200));
        QTextEdit *edit = editorText(*window);
        QVERIFY(edit);
        QTest::keyClicks(edit, typed);
        if (paintedWhileTyped)
            paintedRecords(*window);
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!g.page()->textEditing);
        ZrFigText *box = lastTextBox(g.page());
        QVERIFY(box);
        QCOMPARE(box->editData()->plainText, typed);
        if (collapsed) {
            for (int i = 1; i < 4; ++i)
                box->points.editPoint(i)->position = box->points.at(0)->position;
            box->recompute();
        }
        const QSizeF fitted = frameSize(box);
        QVERIFY2(collapsed || (fitted.width() > 10 && fitted.height() > 10),
            qPrintable(QStringLiteral("%1 x %2").arg(fitted.width()).arg(fitted.height())));

        // The page paints the text upright and measures the frame's size.
        const auto paintsUpright = [&window] {
            int texts = 0;
            for (const ZrPaintRecord &record : paintedRecords(*window)) {
                if (record.kind != ZrPaintRecord::Text)
                    continue;
                ++texts;
                if (record.transform.isRotating())
                    return false;
            }
            return texts > 0;
        };
        QVERIFY(paintsUpright());
        const double scale = box->points.scale;
        if (!collapsed)
            QCOMPARE(fitted, QSizeF(box->textSize.width * scale, box->textSize.height * scale));

        // Edited again (the properties command of the one figure) and ended
        // at once, the frame grows with the text.
        g.tool(ToolSelect);
        action(*window, QStringLiteral("Select All"))->trigger();
        rightClick(*window, QPoint(900, 600));
        QVERIFY(g.page()->textEditing);
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral(" and more"));
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!g.page()->textEditing);
        const QSizeF grown = frameSize(box);
        QVERIFY(grown.width() > fitted.width() + 10);
        QVERIFY(grown.height() > 10);
        const ZrVector top = box->points.at(1)->position - box->points.at(0)->position;
        QVERIFY(std::fabs(top.y) < 1e-9 && top.x > 0);
        QVERIFY(paintsUpright());
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(box->editData()->plainText, typed);
        QCOMPARE(frameSize(box), fitted);
        window->collection->setModified(false);
    }

    /// A typed box is picked by a click inside it, framed where it shows,
    /// dragged and undone, and a double click edits it again.
    void aTypedBoxIsPickedAndMoved_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("typed");
        QTest::newRow("text box") << QStringLiteral("Text Box") << QStringLiteral("Hello world");
        QTest::newRow("equation box")
            << QStringLiteral("Equation Box") << QStringLiteral("x=(-b+-sr(b^2-4ac))/(2a)");
    }
    void aTypedBoxIsPickedAndMoved()
    {
        QFETCH(QString, tool);
        QFETCH(QString, typed);
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        action(*window, tool)->trigger();
        g.click(QPoint(300, 300));
        QTest::keyClicks(editorText(*window), typed);
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        ZrFigText *box = lastTextBox(g.page());
        QVERIFY(box);
        paintedRecords(*window);
        const ZrVector p0 = box->points.mappedPoint(0);
        const QPoint middle = g.toWidget(GADMath::scaled(p0 + box->points.mappedPoint(2), 0.5));
        const QRect shown(g.toWidget(p0), g.toWidget(box->points.mappedPoint(2)));
        QVERIFY(shown.width() > 20);

        g.tool(ToolSelect);
        g.click(QPoint(900, 600));
        g.click(middle);
        QCOMPARE(g.page()->selectionCount(), 1);
        QVERIFY2(g.page()->selectionRect(0).contains(shown.adjusted(2, 2, -2, -2)),
            qPrintable(QStringLiteral("framed at %1,%2 %3x%4")
                           .arg(g.page()->selectionRect(0).x())
                           .arg(g.page()->selectionRect(0).y())
                           .arg(g.page()->selectionRect(0).width())
                           .arg(g.page()->selectionRect(0).height())));
        g.drag(middle, middle + QPoint(120, 60));
        const ZrVector moved = box->points.mappedPoint(0) - p0;
        const double step = 10 * g.unitsPerPixel();
        QVERIFY2(std::fabs(moved.x - 120 * g.unitsPerPixel()) < step
                && std::fabs(moved.y - 60 * g.unitsPerPixel()) < step,
            qPrintable(QStringLiteral("moved %1, %2").arg(moved.x).arg(moved.y)));
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(box->points.mappedPoint(0), p0);
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(box->points.mappedPoint(0), p0 + moved);

        g.click(QPoint(900, 600));
        g.doubleClick(middle + QPoint(120, 60));
        QVERIFY(g.page()->textEditing);
        QCOMPARE(box->editor.data(), window->drawCollection()->textEditor.data());
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        QCOMPARE(box->editData()->plainText, typed);
        window->collection->setModified(false);
    }

    /// A picture placed from a file is picked by a click inside it, dragged
    /// and undone.
    void aPictureIsPickedAndMoved()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("picture.png"));
        QImage pixels(40, 30, QImage::Format_RGB32);
        pixels.fill(QColor(30, 120, 200));
        QVERIFY(pixels.save(file));
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        ZrFakeInteraction::active().fileAnswers << file;
        g.tool(ToolPicture);
        g.drag(QPoint(200, 200), QPoint(400, 350));
        QCOMPARE(g.page()->figures.items.size(), 1);
        ZrFigure *picture = g.page()->figures.items.at(0);
        paintedRecords(*window);
        const ZrVector p0 = picture->points.mappedPoint(0);
        g.tool(ToolSelect);
        g.click(QPoint(900, 600));
        g.click(QPoint(300, 275));
        QCOMPARE(g.page()->selectionCount(), 1);
        g.drag(QPoint(300, 275), QPoint(400, 325));
        QVERIFY(GADMath::norm(picture->points.mappedPoint(0) - p0) > 50 * g.unitsPerPixel());
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(picture->points.mappedPoint(0), p0);
        window->collection->setModified(false);
    }

    /// Bold, a size and a colour chosen in the editor's bar reach the page,
    /// the frame fits the larger text, Undo gives the plain look back, and a
    /// save and reopen in a fresh program paints the same.
    void aBoxsLookIsKeptAndUndone()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("look.zrd"));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        QImage shown;
        QByteArray bytes;
        {
            auto window = start();
            window->resize(1000, 700);
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            ZrPageGestures g(*window);
            action(*window, QStringLiteral("Text Box"))->trigger();
            g.click(QPoint(200, 200));
            auto *editor
                = qobject_cast<ZrTextEditor *>(window->drawCollection()->textEditor.data());
            QTextEdit *edit = editor->ui->textEdit;
            QTest::keyClicks(edit, QStringLiteral("Look"));
            QTest::keyClick(edit, Qt::Key_Escape);
            ZrFigText *box = lastTextBox(g.page());
            const QSizeF plain = frameSize(box);

            g.tool(ToolSelect);
            action(*window, QStringLiteral("Select All"))->trigger();
            rightClick(*window, QPoint(900, 600));
            QVERIFY(g.page()->textEditing);
            edit->selectAll();
            editor->ui->Bold->click();
            editor->ui->FontSize->setEditText(QStringLiteral("24"));
            fake.colourAnswers << QColor(200, 0, 0);
            QTest::mouseClick(editor->ui->FontColor, Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_Escape);
            QVERIFY(!g.page()->textEditing);
            const auto lookOf = [&window]() -> ZrPaintRecord {
                for (const ZrPaintRecord &record : paintedRecords(*window))
                    if (record.kind == ZrPaintRecord::Text && record.text.contains("Look"))
                        return record;
                return ZrPaintRecord();
            };
            const ZrPaintRecord styled = lookOf();
            QVERIFY(styled.font.bold());
            QCOMPARE(styled.font.pointSizeF(), 24.0);
            QCOMPARE(styled.pen.color(), QColor(200, 0, 0));
            QVERIFY(frameSize(box).width() > plain.width() * 1.5);
            const QSizeF styledSize = frameSize(box);

            action(*window, QStringLiteral("Undo"))->trigger();
            QVERIFY(!lookOf().font.bold());
            QCOMPARE(frameSize(box), plain);
            action(*window, QStringLiteral("Redo"))->trigger();
            QVERIFY(lookOf().font.bold());
            QCOMPARE(frameSize(box), styledSize);
            g.click(QPoint(900, 600));
            shown = window->collection->grab().toImage();
            bytes = pageBytes(g.page());
            fake.fileAnswers << path;
            action(*window, QStringLiteral("Zr Draw File"))->trigger();
            QVERIFY(QFile::exists(path));
        }
        ZrProgram::finish();
        auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->collection->grab().toImage(), shown);
        QCOMPARE(pageBytes(page(*window)), bytes);
        window->collection->setModified(false);
    }

    /// With ZR_SCREENSHOT naming a picture: boxes typed and ended before a
    /// paint, an equation with a fraction, a root, powers and a subscript,
    /// grabbed from the screen.
    void screenshot()
    {
        const QString picture = qEnvironmentVariable("ZR_SCREENSHOT");
        if (picture.isEmpty())
            QSKIP("ZR_SCREENSHOT names no picture");
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->interviewWizard.hide();
        ZrPageGestures g(*window);
        const auto type = [&](const QString &tool, QPoint at, const QString &text) {
            action(*window, tool)->trigger();
            g.click(at);
            QTest::keyClicks(editorText(*window), text);
            QTest::keyClick(editorText(*window), Qt::Key_Escape);
        };
        type(QStringLiteral("Text Box"), QPoint(100, 100), QStringLiteral("Solve for x:"));
        type(QStringLiteral("Equation Box"), QPoint(100, 160),
            QStringLiteral("x=(-b+-sr(b^2-4ac))/(2a)"));
        type(QStringLiteral("Equation Box"), QPoint(100, 260), QStringLiteral("y\\1=(x+1)^2/3"));
        type(QStringLiteral("Auto Text/Equation Box"), QPoint(100, 340),
            QStringLiteral("The area is A=pi r^2 and 3 root 8=2"));
        g.tool(ToolSelect);
        action(*window, QStringLiteral("Select All"))->trigger();
        QTest::qWait(300);
        QPixmap shot = window->screen()->grabWindow(window->winId());
        if (shot.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen"))
            shot = window->grab();
        QVERIFY(shot.save(picture));
        window->collection->setModified(false);
    }
};

ZR_TEST_MAIN(TestZrAuthorWorkflows)
#include "tst_zrauthorworkflows.moc"
