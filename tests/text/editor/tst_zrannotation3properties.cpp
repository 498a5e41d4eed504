/*
 * Drives the annotation properties dialog through its real widgets and checks what reaches the
 * annotation, its options and the stored settings. A typical test fills an annotation, builds the
 * dialog on it, works the controls and then accepts or triggers an action. The order matters,
 * since the dialog shows the values that the annotation and settings hold when it is built. Nested
 * dialogs are answered by functions queued in the fake interaction beforehand, and an update
 * recorder bound to the dialog shows the mode and number of updates a figure would receive.
 */
#include "ZrAnnotation3Properties.h"

#include "ZrAnchorStyleCombo.h"
#include "ZrAnnotation.h"
#include "ZrColorButton.h"
#include "ZrEditorTestSupport.h"
#include "ZrFakeInteraction.h"
#include "ZrFontSizeCombo.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrLocaleScope.h"
#include "ZrTestApp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace ZrEditorTest;

class TestZrAnnotation3Properties : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. Some tests store default fonts and queue dialog
    // answers, which would otherwise carry over into the next one.
    void init()
    {
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    void emptyTextStartsWithTheDefaultFont()
    {
        {
            // The inner block ends the settings object before the dialog is built, so the defaults
            // are in place when it looks for them.
            QSettings settings;
            settings.setValue(
                QStringLiteral("Default Annotation Font/Font"), QFont(QStringLiteral("Arial"), 18));
            settings.setValue(QStringLiteral("Default Annotation Font/FontColor"), QColor(Qt::red));
        }
        // The text must stay unset here: the default font is expected to apply because there is no
        // text with formats of its own.
        ZrAnnotation annotation;
        annotation.equationMode = EquationModeText;
        ZrAnnotation3Properties dialog(&annotation);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Annotation Properties"));
        QTextEdit *edit = dialog.ui->textEdit;
        // An empty annotation shows one selected space, which gives the default format a character
        // to sit on. Typing replaces the selection, so the result further down is "x" and not "
        // x".
        QCOMPARE(edit->toPlainText(), QStringLiteral(" "));
        QCOMPARE(edit->textCursor().selectedText(), QStringLiteral(" "));
        QCOMPARE(dialog.ui->FontSize->currentText(), QStringLiteral("18"));
        QTest::keyClicks(edit, QStringLiteral("x"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("x"));
        // The typed character itself is checked, not just the size box, because the box could show
        // 18 while the text had another format.
        QCOMPARE(formatAt(edit, 0).fontPointSize(), 18.0);
        QCOMPARE(formatAt(edit, 0).foreground().color(), QColor(Qt::red));
    }

    void textAndModeShown()
    {
        ZrAnnotation annotation;
        annotation.text = QStringLiteral("<p>abc</p>");
        annotation.equationMode = EquationModeAuto;
        ZrAnnotation3Properties dialog(&annotation);
        QCOMPARE(dialog.ui->textEdit->toPlainText(), QStringLiteral("abc"));
        QVERIFY(dialog.ui->automaths->isChecked());
        // Clearing the automatic box with no other mode chosen falls back to plain text mode,
        // which accept then writes to the annotation.
        dialog.ui->automaths->setChecked(false);
        dialog.accept();
        QCOMPARE(annotation.equationMode, EquationModeText);
        // The stored text is rich text whose surrounding markup may differ from the input, so only
        // its content is looked for.
        QVERIFY(annotation.text.contains(QStringLiteral("abc")));
    }

    /// Rich text pasted into the annotation's text brings no underline (the
    /// equation mark) and no link style in.
    void pastedUnderlineAndLinksStayText()
    {
        ZrAnnotation annotation;
        annotation.equationMode = EquationModeAuto;
        ZrAnnotation3Properties dialog(&annotation);
        QTextEdit *edit = dialog.ui->textEdit;
        auto *mime = new QMimeData;
        mime->setHtml(QStringLiteral(
            "<p><u>Underlined</u> and <a href=\"http://x.org/n\">the notes</a></p>"));
        // The clipboard takes ownership of the data, so it is not deleted here.
        QApplication::clipboard()->setMimeData(mime);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // No leading space remains: the paste replaced the selected space that an empty annotation
        // starts with.
        QCOMPARE(edit->toPlainText(), QStringLiteral("Underlined and the notes"));
        // The format is checked at each character, since an underline or anchor could survive on
        // just one of the two marked stretches.
        for (int i = 0; i < edit->toPlainText().size(); ++i) {
            QVERIFY(!formatAt(edit, i).fontUnderline());
            QVERIFY(!formatAt(edit, i).isAnchor());
        }
    }

    /// The text area alone, with no window around it: a paste of data of
    /// no format at all (a desktop clipboard nothing owns), of nothing, or
    /// of a picture alone keeps the text, and so does a drop of such data;
    /// the text still types.
    void aPasteOrDropWithoutTextKeepsTheText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no format") << QStringLiteral("no format");
        QTest::newRow("nothing") << QStringLiteral("nothing");
        QTest::newRow("a picture") << QStringLiteral("a picture");
    }
    void aPasteOrDropWithoutTextKeepsTheText()
    {
        QFETCH(QString, kind);
        ZrAnnotation annotation;
        annotation.equationMode = EquationModeText;
        annotation.setPlainText(QStringLiteral("Note"));
        ZrAnnotation3Properties dialog(&annotation);
        QTextEdit *edit = dialog.ui->textEdit;
        // With the caret at the end, the "!" typed last must land after the word and give "Note!".
        edit->moveCursor(QTextCursor::End);
        // Makes a new object on each call, because the clipboard owns the one it is given and the
        // drop needs another. Only the picture row adds content; the other two rows get data
        // without a single format.
        const auto data = [&kind] {
            auto *mime = new QMimeData;
            if (kind == QLatin1String("a picture")) {
                QImage picture(4, 4, QImage::Format_ARGB32);
                picture.fill(Qt::blue);
                mime->setImageData(picture);
            }
            return mime;
        };
        // Clearing the clipboard and setting data without formats are different states, so each
        // has its own row. In the "nothing" row the drop below still carries empty data.
        if (kind == QLatin1String("nothing"))
            QApplication::clipboard()->clear();
        else
            QApplication::clipboard()->setMimeData(data());
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->toPlainText(), QStringLiteral("Note"));
        // The drop event does not own its data. Declared before the event, this pointer is
        // destroyed after it.
        const std::unique_ptr<QMimeData> dropped(data());
        QDropEvent drop(
            QPointF(5, 5), Qt::CopyAction, dropped.get(), Qt::LeftButton, Qt::NoModifier);
        // A text edit is a scroll area and takes its drops through the viewport, so the event is
        // sent there and not to the edit.
        QApplication::sendEvent(edit->viewport(), &drop);
        QCOMPARE(edit->toPlainText(), QStringLiteral("Note"));
        QTest::keyClicks(edit, QStringLiteral("!"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("Note!"));
        // The clipboard outlives the dialog and init does not clear it, so the test empties it for
        // those that follow.
        QApplication::clipboard()->clear();
    }

    void widgetsAndOptions_data()
    {
        QTest::addColumn<int>("anchorType");
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("placesIndex");
        // The index of the places list equals the number of places, so 2 places select index 2.
        // Anchor type 8 stands for no anchor, and 12 places have no entry in the list, hence index
        // -1.
        QTest::newRow("anchor 3, 2 places") << 3 << 2 << 2;
        QTest::newRow("no anchor") << 8 << 0 << 0;
        QTest::newRow("places outside 0 to 10") << 1 << 12 << -1;
    }

    // Checks both directions: first that the controls show the options, then that accept writes
    // changed controls back. Controls that are disabled or show no choice must leave their option
    // as it was.
    void widgetsAndOptions()
    {
        QFETCH(int, anchorType);
        QFETCH(int, places);
        QFETCH(int, placesIndex);
        ZrAnnotation annotation;
        annotation.text = QStringLiteral("<p>t</p>");
        ZrOptionsAnnotation &options = annotation.options;
        options.anchorType = anchorType;
        options.decimalPlaces = places;
        options.anchorPen.pen.setStyle(Qt::DotLine);
        options.anchorPen.pen.setColor(Qt::green);
        options.anchorPen.setWidthText(QStringLiteral("2pt"));
        options.rectPen.pen.setStyle(Qt::DashLine);
        // The fourth number is the alpha, which the dialog shows apart from the colour as the
        // opacity slider's value, 40.
        options.rectBrush = QBrush(QColor(1, 2, 3, 40));
        ZrAnnotation3Properties dialog(&annotation);
        const bool anchored = anchorType != 8;
        QCOMPARE(dialog.ui->anchorStyle->isEnabled(), anchored);
        QCOMPARE(dialog.ui->penColor->isEnabled(), anchored);
        // Type 8 has no entry in the style list, so the combo shows nothing selected, yet the type
        // must still be 8 after accept.
        QCOMPARE(dialog.ui->anchorStyle->currentIndex(), anchored ? anchorType : -1);
        QCOMPARE(dialog.ui->penStyle->currentData().toInt(), int(Qt::DotLine));
        QCOMPARE(dialog.ui->penWidth->currentText(), QStringLiteral("2pt"));
        QCOMPARE(dialog.ui->penStyle_2->currentData().toInt(), int(Qt::DashLine));
        QCOMPARE(dialog.ui->ShadeOpacity->value(), 40);
        QCOMPARE(dialog.ui->decimalPoints->currentIndex(), placesIndex);

        // The colour is set in every row, even where the button is disabled, to show below that
        // accept then ignores it.
        dialog.ui->penColor->setColor(Qt::blue);
        dialog.ui->ShadeColor->setColor(QColor(200, 0, 0));
        dialog.ui->ShadeOpacity->setValue(90);
        dialog.accept();
        QCOMPARE(options.decimalPlaces, places); // unchanged index, or kept
        QCOMPARE(options.anchorType, anchorType);
        // In the row without an anchor the pen keeps its green, although the button was given
        // blue.
        QCOMPARE(options.anchorPen.pen.color(), anchored ? QColor(Qt::blue) : QColor(Qt::green));
        QCOMPARE(options.rectPen.pen.style(), Qt::DashLine);
        // The brush is put together from two controls: red 200 from the colour button and alpha 90
        // from the slider.
        QCOMPARE(options.rectBrush.color(), QColor(200, 0, 0, 90));
        QCOMPARE(options.rectBrush.style(), Qt::SolidPattern);
    }

    // Follows one text through two modes to show that emptying it has different results: equation
    // mode leaves it truly empty, automatic mode leaves one space.
    void equationModeAndEmptiedEquationText()
    {
        ZrAnnotation annotation;
        annotation.text = QStringLiteral("<p>x</p>");
        annotation.equationMode = EquationModeText;
        ZrAnnotation3Properties dialog(&annotation);
        ZrUpdateRecorder figure;
        // Bound before the first click, so the recorder's mode comes from the dialog's signals and
        // not from its initial value.
        figure.bind(&dialog);
        dialog.ui->textEdit->selectAll();
        dialog.ui->Equation->click();
        QCOMPARE(figure.mode, EquationModeEquation);
        // The caret goes behind the only character, so one Backspace empties the text.
        caretAt(dialog.ui->textEdit, 1);
        QTest::keyClick(dialog.ui->textEdit, Qt::Key_Backspace);
        QCOMPARE(figure.mode, EquationModeEquation);
        QCOMPARE(dialog.ui->textEdit->toPlainText(), QString());
        // With no characters left, the underline that marks an equation can live only in the
        // current format. If it were lost, the next typed character would be plain text.
        QVERIFY(dialog.ui->textEdit->currentCharFormat().fontUnderline());

        dialog.ui->automaths->click();
        QCOMPARE(figure.mode, EquationModeAuto);
        dialog.ui->textEdit->selectAll();
        // Text has to be put in first, as the equation step left nothing to remove.
        dialog.ui->textEdit->insertPlainText(QStringLiteral("y"));
        dialog.ui->textEdit->selectAll();
        dialog.ui->textEdit->textCursor().removeSelectedText();
        QCOMPARE(dialog.ui->textEdit->toPlainText(), QStringLiteral(" "));
    }

    void setAsDefaultWritesBothGroups()
    {
        ZrAnnotation annotation;
        annotation.options.anchorType = 6;
        ZrAnnotation3Properties dialog(&annotation);
        // The settings were cleared, so this loads the built-in font; its family is the one
        // expected in the stored font below.
        dialog.loadDefaults(QStringLiteral("Default Annotation Font"));
        {
            // Blocked signals keep the combo's handlers from running on the change, so the 20
            // stored later must be read from the control itself when the defaults are saved.
            QSignalBlocker block(dialog.ui->FontSize);
            dialog.ui->FontSize->setEditText(QStringLiteral("20"));
        }
        dialog.ui->FontColor->setColor(Qt::magenta);
        dialog.setAsDefault();
        QVERIFY(dialog.defaultsSaved);
        // Saving gives exactly one beep, which the fake interaction counts.
        QCOMPARE(ZrFakeInteraction::active().beeps, 1);
        QSettings settings;
        const QFont font
            = settings.value(QStringLiteral("Default Annotation Font/Font")).value<QFont>();
        QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
        QCOMPARE(font.pointSizeF(), 20.0);
        QCOMPARE(
            settings.value(QStringLiteral("Default Annotation Font/FontColor")).value<QColor>(),
            QColor(Qt::magenta));
        // Loading into fresh options proves that the anchor type went to the settings and is not
        // just still present in the annotation.
        ZrOptionsAnnotation stored;
        stored.loadSettings(QStringLiteral("Annotation"));
        QCOMPARE(stored.anchorType, 6);
    }

    void smallerMenus()
    {
        ZrAnnotation annotation;
        ZrAnnotation3Properties dialog(&annotation);
        // These totals are exact, so adding or removing a menu action means changing them too.
        QCOMPARE(dialog.actions.size(), 97);
        QMenu *symbols = dialog.menus.value(QStringLiteral("symbols"));
        QVERIFY(symbols);
        QCOMPARE(symbols->actions().size(), 29);
        // The symbols menu is flat: each of its entries is an action of its own and opens no
        // submenu.
        for (QAction *action : symbols->actions())
            QVERIFY(!action->menu());
        QCOMPARE(dialog.menus.value(QStringLiteral("wizards"))->actions().size(), 8);
        // These names must be missing from the action table altogether, not merely hidden or
        // disabled.
        for (const char *absent :
            {"minusPlus", "es", "CC", "logicAnd", "combination", "permutation"})
            QVERIFY(!dialog.actions.contains(QString::fromLatin1(absent)));
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("columnVector")));

        dialog.ui->textEdit->setPlainText(QStringLiteral("ab"));
        // The caret sits between the two letters, so the expected text shows that the action
        // inserts its name there without replacing either.
        caretAt(dialog.ui->textEdit, 1);
        dialog.actions.value(QStringLiteral("propersubset"))->trigger();
        QCOMPARE(dialog.ui->textEdit->toPlainText(), QStringLiteral("apropersubsetb"));
    }

    void wizardsInsertWithTheListSeparator_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("slot");
        // Holds pairs of a line edit's object name and the text to enter in it.
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("expected"); // after "ab", caret at 2
        const QStringList cells {"c00", "1", "c10", "2", "c20", "3"};
        // Annotations read their equations without commas for column
        // vectors: the rows are stacked with "&" in every locale.
        QTest::newRow("column vector") << "C"
                                       << "columnVector" << cells << "ab((1)&(2)&(3)  )";
        QTest::newRow("column vector, decimal comma")
            << "de_DE"
            << "columnVector" << cells << "ab((1)&(2)&(3)  )";
        // The decimal comma in "0,5" would make a comma between the limits ambiguous, so a
        // semicolon separates them.
        QTest::newRow("integral, decimal comma")
            << "de_DE"
            << "integral" << QStringList {"lower", "0,5", "upper", "1"} << "abint(0,5;1)";
        // The semicolon comes from the locale and not from the values: neither limit contains a
        // comma here.
        QTest::newRow("sum, decimal comma")
            << "de_DE"
            << "sum" << QStringList {"lower", "i=1", "upper", "10"} << "absigma(i=1;10)";
    }

    void wizardsInsertWithTheListSeparator()
    {
        QFETCH(QString, locale);
        QFETCH(QString, slot);
        QFETCH(QStringList, fields);
        QFETCH(QString, expected);
        // In force before the dialog is built and until the test ends, so the wizard formats its
        // result under this row's locale.
        ZrLocaleScope scope(locale.toLatin1().constData());
        ZrAnnotation annotation;
        ZrAnnotation3Properties dialog(&annotation);
        // Queued before the action is triggered, because the wizard is answered while the trigger
        // is still running. The pairs are captured by value.
        ZrFakeInteraction::active().dialogAnswers << [fields](QDialog *wizard) {
            for (int i = 0; i + 1 < fields.size(); i += 2) {
                auto *edit = wizard->findChild<QLineEdit *>(fields[i]);
                // A field that is not found rejects the wizard, so a wrong name fails the text
                // comparison below instead of using a null pointer.
                if (!edit)
                    return int(QDialog::Rejected);
                edit->setText(fields[i + 1]);
            }
            return int(QDialog::Accepted);
        };
        dialog.ui->textEdit->setPlainText(QStringLiteral("ab"));
        caretAt(dialog.ui->textEdit, 2);
        dialog.actions.value(slot)->trigger();
        QCOMPARE(dialog.ui->textEdit->toPlainText(), expected);
    }

    // Accepting the options dialog unchanged must give one update and leave the refresh marker at
    // the value read before the dialog was built.
    void editOptionsKeepsTheMarker()
    {
        ZrAnnotation annotation;
        const bool marker = annotation.options.equationOptions.RefreshToggle;
        ZrAnnotation3Properties dialog(&annotation);
        ZrUpdateRecorder figure;
        // Binding after construction leaves updates sent while the dialog is being built out of
        // the count of 1.
        figure.bind(&dialog);
        ZrFakeInteraction::active().dialogAnswers
            << [](QDialog *) { return int(QDialog::Accepted); };
        dialog.editOptions();
        QCOMPARE(annotation.options.equationOptions.RefreshToggle, marker);
        QCOMPARE(figure.calls, 1);
    }
};

ZR_TEST_MAIN(TestZrAnnotation3Properties)
#include "tst_zrannotation3properties.moc"
