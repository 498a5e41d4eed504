/*
 * Opens the title dialog on a document with known titles, edits its widgets and checks which
 * option fields change. A part code given to the constructor selects the title, and boundText()
 * repeats that mapping so the tests can look up the same string in the document. Widget edits
 * reach the document on accept(), while reject() drops them.
 */
#include "ZrColorButton.h"
#include "ZrFontSizeCombo.h"
#include "ZrSGraphTitleDlg.h"
#include "ZrStatData3.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

namespace {
// Finds a widget by type and object name, and gives null if the dialog has no such child.
template<typename T> T *child(QDialog &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

/// Each title's fields, distinct per part.
void fillTitles(ZrStatData3 &doc)
{
    // The texts all differ, so a dialog bound to the wrong part shows up as a wrong string. The 12
    // point title font is the value that the rejected size texts have to keep.
    ZrOptionStat3 &o = doc.options;
    o.title = QStringLiteral("Graph");
    o.titleFont = QFont(QStringLiteral("DejaVu Sans"), 12);
    o.plane.xAxis.notateMid = QStringLiteral("x mid");
    o.plane.xAxis.notateEnd = QStringLiteral("x end");
    o.plane.yAxis.notateMid = QStringLiteral("y mid");
    o.plane.yAxis.notateEnd = QStringLiteral("y end");
}

// Maps a part code to the string it edits, and gives null for a code bound to none of them, such
// as 1. The pointer leads into the document, so reading through it after accept() sees the new
// text.
QString *boundText(ZrStatData3 &doc, int part)
{
    ZrOptionStat3 &o = doc.options;
    switch (part) {
    case 0:
        return &o.title;
    case 8:
        return &o.plane.xAxis.notateMid;
    case 9:
        return &o.plane.xAxis.notateEnd;
    case 13:
        return &o.plane.yAxis.notateMid;
    case 14:
        return &o.plane.yAxis.notateEnd;
    default:
        return nullptr;
    }
}

/// The dialog with the size text typed, then OK.
void acceptWithSize(ZrSGraphTitleDlg &dialog, const QString &size)
{
    // Sets the edit text directly instead of choosing a list entry, so texts that aren't sizes can
    // be tried too.
    child<ZrFontSizeCombo>(dialog, "titleFontSize")->setEditText(size);
    dialog.accept();
}
} // namespace

/// The graph title dialog: which title each part code edits, the size
/// text, and what Cancel leaves.
class TestZrSGraphTitleDlg : public QObject
{
    Q_OBJECT

private slots:
    // The "legend" row is the unbound case: it shares the window title "Edit Title" with part 0
    // but must start with an empty text and change none of the five titles.
    void partsBindTheirTitles_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("title");
        QTest::newRow("graph") << 0 << "Edit Title";
        QTest::newRow("x mid") << 8 << "x Axis Mid";
        QTest::newRow("x end") << 9 << "x Axis End";
        QTest::newRow("y mid") << 13 << "y Axis Mid";
        QTest::newRow("y end") << 14 << "y Axis End";
        QTest::newRow("legend") << 1 << "Edit Title";
    }
    void partsBindTheirTitles()
    {
        QFETCH(int, part);
        ZrStatData3 doc;
        fillTitles(doc);
        // Copies of the strings, taken before the dialog exists, because boundText() would only
        // show their current state later.
        QMap<int, QString> before;
        for (int other : {0, 8, 9, 13, 14})
            before[other] = *boundText(doc, other);
        ZrSGraphTitleDlg dialog(&doc, part);
        QTEST(dialog.windowTitle(), "title");
        QString *text = boundText(doc, part);
        QCOMPARE(child<QLineEdit>(dialog, "title")->text(), text ? *text : QString());
        child<QLineEdit>(dialog, "title")->setText(QStringLiteral("New"));
        child<QCheckBox>(dialog, "titleEqn")->setChecked(true);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Only the bound title changes.
        for (int other : {0, 8, 9, 13, 14}) {
            // For part 8 this expects "New" in the x axis mid title and the old text in the other
            // four. For part 1 no code matches, so all five must be unchanged.
            QCOMPARE(*boundText(doc, other), other == part ? QStringLiteral("New") : before[other]);
        }
        // The equation flag has to follow the same binding as the text: set for the end of the x
        // axis, untouched for its middle.
        if (part == 9)
            QVERIFY(doc.options.plane.xAxis.notateEndEqn && !doc.options.plane.xAxis.notateMidEqn);
    }

    // 11.4 points appear as "11", and accepting reads that text back, so the font ends at 11.0
    // even though nobody touched the size. Bold and colour must pass through unchanged.
    void aFractionalSizeShowsWhole()
    {
        ZrStatData3 doc;
        fillTitles(doc);
        doc.options.titleFont.setPointSizeF(11.4);
        doc.options.titleFont.setBold(true);
        doc.options.titleColor = QColor(1, 2, 3);
        ZrSGraphTitleDlg dialog(&doc, 0);
        QCOMPARE(
            child<ZrFontSizeCombo>(dialog, "titleFontSize")->currentText(), QStringLiteral("11"));
        QVERIFY(child<QPushButton>(dialog, "titleBold")->isChecked());
        QCOMPARE(child<ZrColorButton>(dialog, "titleColor")->color, QColor(1, 2, 3));
        dialog.accept();
        QCOMPARE(doc.options.titleFont.pointSizeF(), 11.0);
        QVERIFY(doc.options.titleFont.bold());
        QCOMPARE(doc.options.titleColor, QColor(1, 2, 3));
    }

    // A millimetre size is converted at 72 points to 25.4 mm: 5 × 72 / 25.4 is about 14.173. The
    // unit has to follow the number directly, so "5 mm" counts as unreadable. The rows that keep
    // expect the 12 points set by fillTitles().
    void sizeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points");
        QTest::newRow("millimetres") << "5mm" << 14.173;
        QTest::newRow("points") << "9.5" << 9.5;
        QTest::newRow("empty keeps") << "" << 12.0;
        QTest::newRow("letters keep") << "abc" << 12.0;
        QTest::newRow("spaced unit keeps") << "5 mm" << 12.0;
        QTest::newRow("zero keeps") << "0" << 12.0;
        QTest::newRow("negative keeps") << "-3" << 12.0;
        QTest::newRow("huge keeps") << "100000000000" << 12.0;
    }
    void sizeTexts()
    {
        QFETCH(QString, text);
        QFETCH(double, points);
        ZrStatData3 doc;
        fillTitles(doc);
        ZrSGraphTitleDlg dialog(&doc, 0);
        acceptWithSize(dialog, text);
        // The expected 14.173 is itself rounded, so the sizes are compared within 0.01 point. On
        // failure the message gives the size actually stored.
        QVERIFY2(std::abs(doc.options.titleFont.pointSizeF() - points) < 0.01,
            qPrintable(QString::number(doc.options.titleFont.pointSizeF())));
    }

    // Changes a text, a font style and a size, then cancels. Part 13 is the middle title of the y
    // axis, so that is where a premature write would show.
    void cancelWritesNothing()
    {
        ZrStatData3 doc;
        fillTitles(doc);
        ZrSGraphTitleDlg dialog(&doc, 13);
        child<QLineEdit>(dialog, "title")->setText(QStringLiteral("Changed"));
        child<QPushButton>(dialog, "titleItalic")->setChecked(true);
        child<ZrFontSizeCombo>(dialog, "titleFontSize")->setEditText(QStringLiteral("30"));
        dialog.reject();
        QCOMPARE(doc.options.plane.yAxis.notateMid, QStringLiteral("y mid"));
        QVERIFY(!doc.options.plane.yAxis.notateMidFont.italic());
    }
};

ZR_TEST_MAIN(TestZrSGraphTitleDlg)
#include "tst_zrsgraphtitledlg.moc"
