/*
 * Tests the tree design dialog at three depths: the static parsing of the design text, the preview
 * painted onto a recording device, and the whole dialog run through the installed opener. For the
 * opener and the notice, callbacks queued in the shared ZrFakeInteraction play the user and are
 * used up in order, one per dialog. Stored defaults live in QSettings, which a new dialog reads
 * when it is constructed, so settings are cleared before each test and any value a test needs is
 * stored before it creates its dialog.
 */
#include "GADFactory.h"
#include "ZrColorButton.h"
#include "ZrDialogOpeners.h"
#include "ZrDrawTool.h"
#include "ZrDrawingFigures.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigTreeDiagram.h"
#include "ZrFontSizeCombo.h"
#include "ZrGlobals.h"
#include "ZrLineEndCombo.h"
#include "ZrLineMidCombo.h"
#include "ZrLineStartCombo.h"
#include "ZrProcessorClock.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"
#include "ZrTreeDialogOpener.h"
#include "ZrTreeDialogs.h"
#include "ZrTreeFigures.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTest>

#include <cmath>

using Counts = ZrTreeLayout::Counts;
// Lets Counts travel through QVariant as a column of test data.
Q_DECLARE_METATYPE(Counts)

namespace {

// Entries past the given values stay 0, and it is this first 0 that ends the levels. The list must
// not be longer than Counts, as the index is not checked.
Counts counts(std::initializer_list<qint32> values)
{
    Counts result {};
    int k = 0;
    for (const qint32 value : values)
        result[size_t(k++)] = value;
    return result;
}

/// The branch segments the preview draws on a 600 x 300 area at 96 dpi,
/// in pixels.
QVector<QLineF> previewSegments(const ZrTreePostAdd &dialog, const QRect &area)
{
    // Large enough to hold the areas the tests pass, the widest of which ends at x 619 and y 369.
    ZrRecordingPaintDevice device(QSize(800, 400), 96);
    {
        // The inner block ends the painter before the records are read.
        QPainter painter(&device);
        dialog.paintPreview(&painter, area);
    }
    QVector<QLineF> segments;
    for (const ZrPaintRecord &record : device.records()) {
        // Other kinds of record are skipped. A polyline is reduced to its two ends, and the
        // recorded transform turns both into device pixels.
        if (record.kind == ZrPaintRecord::Line || record.kind == ZrPaintRecord::Polyline)
            segments.append(QLineF(record.transform.map(record.points.first()),
                record.transform.map(record.points.last())));
    }
    return segments;
}
} // namespace

/// The tree's design dialog, its preview and defaults, and the notice.
class TestZrTreeDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the whole class, while init runs before every test and every data row, so
    // registrations persist but settings, answers and drawing state do not.
    void initTestCase()
    {
        registerDrawingFigures();
        registerShapeFigures();
        registerTreeFigures();
        registerDialogOpeners();
    }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    /// The preview reads the design text with the tree's scan, caps the
    /// numbers at 50 and ends the levels at a first 0.
    void previewCounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Counts>("expected");
        QTest::addColumn<int>("levels");
        QTest::addColumn<qint64>("branches");
        // Each level multiplies the nodes: 2, then 2 x 3 = 6, then 6 x 3 = 18, together 26
        // branches.
        QTest::newRow("2,3,3") << "2,3,3" << counts({2, 3, 3}) << 3 << qint64(26);
        QTest::newRow("3") << "3" << counts({3}) << 1 << qint64(3);
        // Text without a number reads as a single branch, unlike an explicit 0, which gives no
        // level at all.
        QTest::newRow("empty") << "" << counts({1}) << 1 << qint64(1);
        QTest::newRow("no digits") << "abc" << counts({1}) << 1 << qint64(1);
        QTest::newRow("0") << "0" << counts({0}) << 0 << qint64(0);
        QTest::newRow("0,2") << "0,2" << counts({0, 2}) << 0 << qint64(0);
        // The 4 is still read into the counts, but the 0 before it ends the levels at 1.
        QTest::newRow("2,0,4") << "2,0,4" << counts({2, 0, 4}) << 1 << qint64(2);
        QTest::newRow("60") << "60" << counts({50}) << 1 << qint64(50);
        // Must be capped like 60; a value wrapped to 32 bits could come out as some other number.
        QTest::newRow("beyond 32 bits") << "99999999999" << counts({50}) << 1 << qint64(50);
        QTest::newRow("semicolons") << "2;3;3" << counts({2, 3, 3}) << 3 << qint64(26);
        QTest::newRow("blanks") << "2 3 3" << counts({2, 3, 3}) << 3 << qint64(26);
        // The point separates numbers like a comma does: 2 branches, then 2 x 5 = 10, together 12.
        QTest::newRow("decimal point") << "2.5" << counts({2, 5}) << 2 << qint64(12);
        QTest::newRow("minus") << "-2" << counts({2}) << 1 << qint64(2);
        QString thirty;
        for (int k = 0; k < 30; ++k)
            thirty += QStringLiteral("1,");
        Counts ones {};
        ones.fill(1);
        // With every entry 1 there is no 0 to stop at, so this row pins the upper limit of 29
        // levels, each adding one branch.
        QTest::newRow("30 numbers") << thirty << ones << 29 << qint64(29);
    }
    void previewCounts()
    {
        QFETCH(QString, text);
        QFETCH(Counts, expected);
        QFETCH(int, levels);
        const Counts read = ZrTreePostAdd::previewCounts(text);
        QCOMPARE(read, expected);
        QCOMPARE(ZrTreeLayout::levelCount(read), levels);
        qint64 branches = 0;
        // Starts at 1 because the root has no branch leading to it, while each node below it has
        // exactly one.
        for (int k = 1; k <= levels; ++k)
            branches += ZrTreeLayout::nodeCount(read, k);
        QTEST(branches, "branches");
    }

    /// "2,3,3": 26 branches from the middle of each node's band, each
    /// stopping short of the next column by the space fraction.
    void previewDrawsTheBranches_data()
    {
        QTest::addColumn<int>("space");
        QTest::newRow("0") << 0;
        QTest::newRow("3") << 3;
        QTest::newRow("9") << 9;
    }
    void previewDrawsTheBranches()
    {
        QFETCH(int, space);
        ZrTreePostAdd dialog;
        dialog.description->setText(QStringLiteral("2,3,3"));
        dialog.space->setValue(space);
        const QRect area(20, 10, 600, 360);
        const QVector<QLineF> segments = previewSegments(dialog, area);
        QCOMPARE(segments.size(), 26);
        // Three levels share the width of 600, giving columns 200 apart. QRect::right() is left +
        // width - 1, so the last column is 619, not 620.
        const double columns[] = {20, 220, 420, double(area.right())};
        // The space value counts tenths of the column left free. With 3 the fraction is 0.7, so a
        // root branch runs from 20 to 160 and a last-level one from 420 to 559.3.
        const double fraction = 1 - space / 10.0;
        const int perLevel[] = {2, 6, 18};
        // Index of the current level's first segment: 0 for the last level, 18 for the middle one,
        // 24 for the root's.
        int first = 0;
        // Drawn from the last level to the first.
        for (int level = 2; level >= 0; --level) {
            for (int k = 0; k < perLevel[level]; ++k) {
                const QLineF &segment = segments.at(first + k);
                QVERIFY(std::fabs(segment.p1().x() - columns[level]) < 0.01);
                const double end
                    = columns[level] + (columns[level + 1] - columns[level]) * fraction;
                QVERIFY2(std::fabs(segment.p2().x() - end) < 0.01,
                    qPrintable(QStringLiteral("%1 %2").arg(segment.p2().x()).arg(end)));
            }
            first += perLevel[level];
        }
        // The root in the middle of the area; its two children in the
        // middles of the halves.
        const QLineF &root = segments.at(24);
        // The area spans y 10 to 370: its middle is 190, and the middles of its halves are 100 and
        // 280.
        QVERIFY(std::fabs(root.p1().y() - 190) < 0.01);
        QVERIFY(std::fabs(root.p2().y() - 100) < 0.01);
        QVERIFY(std::fabs(segments.at(25).p2().y() - 280) < 0.01);
    }

    /// Designs past the tree's bound draw nothing, at once; no level draws
    /// nothing.
    void previewDrawsNothingBeyondTheBound_data()
    {
        QTest::addColumn<QString>("text");
        // 50 + 2500 + 125000 = 127550 branches.
        QTest::newRow("50,50,50") << "50,50,50";
        // The node count passes the 64-bit range at the twelfth level, so the bound has to hold
        // without the full product being computed.
        QTest::newRow("29 levels of 50") << QString(QStringLiteral("50,")).repeated(29);
        QTest::newRow("0") << "0";
    }
    void previewDrawsNothingBeyondTheBound()
    {
        QFETCH(QString, text);
        ZrTreePostAdd dialog;
        dialog.description->setText(text);
        // Started just before painting, so the limit covers the decision to draw nothing; visiting
        // the nodes of the 29-level design would never finish in that time.
        const ZrProcessorClock clock;
        QVERIFY(previewSegments(dialog, QRect(0, 0, 600, 300)).isEmpty());
        QVERIFY(clock.elapsed() < 500);
    }

    /// The design is what the widgets show; closing the window answers
    /// nothing.
    void theDesignIsTheWidgets()
    {
        auto &fake = ZrFakeInteraction::active();
        // The cast relies on the opener showing a ZrTreePostAdd. This answer serves the first
        // designTree call, the rejecting one below the second.
        fake.dialogAnswers << [](QDialog *dialog) {
            auto *d = static_cast<ZrTreePostAdd *>(dialog);
            d->description->setText(QStringLiteral("3,2"));
            d->space->setValue(5);
            // Arrow kinds are the items' data, not their positions, so they are looked up with
            // findData.
            d->startArrow->setCurrentIndex(d->startArrow->findData(2));
            d->midArrow->setCurrentIndex(d->midArrow->findData(1));
            d->endArrow->setCurrentIndex(d->endArrow->findData(3));
            d->startSize->setValue(6);
            d->midSize->setValue(8);
            d->endSize->setValue(20);
            d->vertices->setChecked(true);
            d->fractions->setChecked(true);
            d->fontRow.font.size->setEditText(QStringLiteral("5mm"));
            d->fontRow.font.bold->setChecked(true);
            d->fontRow.color->setColor(Qt::red);
            return int(QDialog::Accepted);
        };
        fake.dialogAnswers << [](QDialog *) { return int(QDialog::Rejected); };
        ZrTreeDialogOpener *opener = ZrTreeDialogOpener::installed();
        QVERIFY(opener);
        const std::optional<ZrTreeDesign> design = opener->designTree(nullptr);
        QVERIFY(design);
        QCOMPARE(design->description, QStringLiteral("3,2"));
        QCOMPARE(design->spaceValue, 5);
        QCOMPARE(design->startArrow, 2);
        QCOMPARE(design->midArrow, 1);
        QCOMPARE(design->endArrow, 3);
        QCOMPARE(design->startArrowSize, 6);
        QCOMPARE(design->midArrowSize, 8);
        QCOMPARE(design->endArrowSize, 20);
        // Left untouched by the callback, so this checks the dialog's own starting value.
        QVERIFY(!design->branchProbabilities);
        QVERIFY(design->vertexProbabilities);
        QVERIFY(design->fractions);
        // 5 mm are 5 x 72 / 25.4 = 14.17 points.
        QVERIFY(std::fabs(design->font.pointSizeF() - 14.17) < 0.01);
        QVERIFY(design->font.bold());
        QCOMPARE(design->color, QColor(Qt::red));
        QVERIFY(!opener->designTree(nullptr));
        QCOMPARE(fake.dialogRequests,
            QStringList(
                {QStringLiteral("Design Tree Diagram"), QStringLiteral("Design Tree Diagram")}));
    }

    void theDesignDialogHasOkOnly()
    {
        ZrTreePostAdd dialog;
        QCOMPARE(dialog.buttonBox->standardButtons(), QDialogButtonBox::Ok);
        // These starting values hold only because init has cleared the stored defaults.
        QCOMPARE(dialog.description->text(), QStringLiteral("2,3,3"));
        QCOMPARE(dialog.space->value(), 3);
        QCOMPARE(dialog.labelFont().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(dialog.labelFont().pointSizeF(), 12.0);
        // Escape closes the window without OK.
        dialog.show();
        // A fresh QDialog already has the result Rejected and counts as hidden, so it is the
        // show() before the key press that gives the checks below their meaning.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isHidden());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    /// "Set As Default" writes "Tree" at once, without a beep; the values
    /// stay when the window is then closed, and the next dialog shows them.
    void setAsDefaultWritesAtOnce()
    {
        auto &fake = ZrFakeInteraction::active();
        fake.dialogAnswers << [](QDialog *dialog) {
            auto *d = static_cast<ZrTreePostAdd *>(dialog);
            d->startArrow->setCurrentIndex(d->startArrow->findData(2));
            d->endArrow->setCurrentIndex(d->endArrow->findData(3));
            d->midSize->setValue(16);
            d->fontRow.font.size->setEditText(QStringLiteral("14"));
            d->fontRow.color->setColor(Qt::blue);
            d->setAsDefaultButton->click();
            // Rejecting shows that the defaults were stored by the button, not by accepting the
            // dialog.
            return int(QDialog::Rejected);
        };
        QVERIFY(!ZrTreeDialogOpener::installed()->designTree(nullptr));
        QCOMPARE(fake.beeps, 0);
        QSettings settings;
        settings.beginGroup(QStringLiteral("Tree"));
        // Three arrow kinds, three sizes, the font and its colour. The count also catches any
        // further key, such as one for the description or the space.
        QCOMPARE(settings.childKeys().size(), 8);
        QCOMPARE(settings.value("Start").toInt(), 2);
        // The callback did not touch this value or the two sizes of 10; the button writes all
        // eight, not just the changed ones.
        QCOMPARE(settings.value("Mid").toInt(), 0);
        QCOMPARE(settings.value("Stop").toInt(), 3);
        QCOMPARE(settings.value("Start_Size").toInt(), 10);
        QCOMPARE(settings.value("Mid_Size").toInt(), 16);
        QCOMPARE(settings.value("Stop_Size").toInt(), 10);
        QCOMPARE(settings.value("Font").value<QFont>().pointSizeF(), 14.0);
        QCOMPARE(settings.value("FontColor").value<QColor>(), QColor(Qt::blue));
        settings.endGroup();

        // Never shown: constructing it is enough to load the stored defaults into its widgets.
        ZrTreePostAdd next;
        const ZrTreeDesign shown = next.design();
        QCOMPARE(shown.startArrow, 2);
        QCOMPARE(shown.endArrow, 3);
        QCOMPARE(shown.midArrowSize, 16);
        QCOMPARE(shown.font.pointSizeF(), 14.0);
        QCOMPARE(shown.color, QColor(Qt::blue));
    }

    /// A stored arrow kind no picker item carries is kept.
    void anUnlistedArrowKindIsKept()
    {
        // Must be stored before the dialog is constructed, which is when the defaults are read.
        QSettings().setValue(QStringLiteral("Tree/Start"), 77);
        ZrTreePostAdd dialog;
        QCOMPARE(dialog.startArrow->currentIndex(), -1);
        // With no current item the picker's data converts to 0, so the design must get 77 from
        // somewhere other than the selection.
        QCOMPARE(dialog.design().startArrow, 77);
        dialog.setAsDefault();
        QCOMPARE(QSettings().value(QStringLiteral("Tree/Start")).toInt(), 77);
    }

    /// "Ungroup Now" answers the ungroup command; Cancel answers 0.
    void theNoticeAsksWhetherToUngroup_data()
    {
        QTest::addColumn<bool>("ungroup");
        QTest::newRow("Ungroup Now") << true;
        QTest::newRow("Cancel") << false;
    }
    void theNoticeAsksWhetherToUngroup()
    {
        QFETCH(bool, ungroup);
        auto &fake = ZrFakeInteraction::active();
        // Clicks the real buttons and returns the result they leave, so the test covers their
        // wiring as well as the answer showProperties derives from it.
        fake.dialogAnswers << [ungroup](QDialog *dialog) {
            auto *notice = static_cast<ZrTreeRightClick *>(dialog);
            if (ungroup)
                notice->ungroup->click();
            else
                notice->buttonBox->button(QDialogButtonBox::Cancel)->click();
            return dialog->result();
        };
        // Uses the global registry. The dynamic_cast gives null if the code builds another type,
        // which the next check catches.
        auto *tree = dynamic_cast<ZrFigTreeDiagram *>(gFigureRegistry.create(ToolTreeDiagram, 0));
        QVERIFY(tree);
        QCOMPARE(tree->showProperties(nullptr, QPoint(), QPoint()),
            ungroup ? ZrFigTreeDiagram::ungroupAnswer : 0);
        QCOMPARE(fake.dialogRequests, QStringList {QStringLiteral("Tree Diagram Properties")});
    }
};

ZR_TEST_MAIN(TestZrTreeDialogs)
#include "tst_zrtreedialogs.moc"
