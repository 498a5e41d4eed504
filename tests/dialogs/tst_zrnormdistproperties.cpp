/*
 * Checks the normal curves' dialog at three levels: the whole dialog on a record, a single curve
 * page in a host, and the dialog as the figure opens it. A page shows its curve's values in
 * widgets and writes them back when it is left, when the host is accepted or when its update() is
 * called; rejecting writes nothing more. The tests therefore set widgets, trigger one of these
 * commits and read the curve that the page was given. The settings and the fake interaction are
 * shared, so init() clears both before each test.
 */
#include "ZrAxesPageHost.h"
#include "ZrColorButton.h"
#include "ZrDialogOpeners.h"
#include "ZrEditDataNorm.h"
#include "ZrFakeInteraction.h"
#include "ZrFigNorm.h"
#include "ZrInstrumentFigures.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrNormDistProperties.h"
#include "ZrShadeStyleCombo.h"
#include "ZrTestApp.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace {
/// The dialog's page list.
QListWidget *pageList(QDialog *dialog)
{
    // Searches by type alone and takes the first match, so it suits a dialog whose page list is
    // its one QListWidget.
    return dialog->findChild<QListWidget *>();
}

/// The field of the page shown (every curve page has one of the name).
QLineEdit *shownField(QDialog *dialog, const char *name)
{
    // isVisibleTo() asks whether the field would show if the dialog did, so it picks the current
    // page's field even when the dialog itself is not on screen; isVisible() would then be false
    // for each of them.
    for (QLineEdit *edit : dialog->findChildren<QLineEdit *>(QLatin1String(name)))
        if (edit->isVisibleTo(dialog))
            return edit;
    // Callers use the result unchecked, so the name must belong to a field on the current page.
    return nullptr;
}

/// A curve page hosted as the plane dialogs host theirs.
struct CurvePage
{
    // The page writes through the pointer it gets, so the curve must outlive this struct and shows
    // each commit directly.
    explicit CurvePage(ZrNormDistData *curve) : page(new ZrNormalDistributionPropertiesPage(curve))
    {
        host.addPage(QStringLiteral("Curve"), page);
        host.setCurrentPage(page);
    }
    ZrAxesPageHost host;
    ZrNormalDistributionPropertiesPage *page;
};
} // namespace

/// The normal curves' dialog and its curve page.
class TestZrNormDistProperties : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerInstrumentFigures(); }
    void init()
    {
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    /// The plane's three pages, then a page per curve; it opens on the first
    /// curve, without "Apply" or "Set As Default".
    void theDialogsPages()
    {
        ZrEditDataNorm record;
        ZrNormDistProperties dialog(&record);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Normal Distribution Properties"));
        QVERIFY(dialog.applyButton()->isHidden());
        QVERIFY(dialog.setAsDefaultButton()->isHidden());
        QListWidget *list = pageList(&dialog);
        QStringList rows;
        for (int k = 0; k < list->count(); ++k)
            rows << list->item(k)->text();
        QCOMPARE(rows,
            QStringList({"Axes", "Scale", "Grid", "Normal Distribution 1", "Normal Distribution 2",
                "Normal Distribution 3"}));
        // The three plane pages take rows 0 to 2, so curve k sits at 3 + k; the casts to the curve
        // page in these tests depend on that order.
        QCOMPARE(list->currentRow(), 3);
        auto *first = static_cast<ZrNormalDistributionPropertiesPage *>(dialog.allPages().at(3));
        QCOMPARE(first->mean->text(), QStringLiteral("0"));
        QCOMPARE(first->standardDeviation->text(), QStringLiteral("1"));
    }

    /// Leaving a page commits it, so Cancel keeps that change; a change on
    /// the shown page alone is lost on Cancel.
    void cancelKeepsWhatLeavingAPageCommitted()
    {
        ZrEditDataNorm record;
        {
            ZrNormDistProperties dialog(&record);
            auto *first = static_cast<ZrNormalDistributionPropertiesPage *>(dialog.allPages()[3]);
            first->mean->setText(QStringLiteral("3"));
            // Selecting the second curve leaves the first one's page, and that is what commits its
            // mean of 3.
            pageList(&dialog)->setCurrentRow(4);
            auto *second = static_cast<ZrNormalDistributionPropertiesPage *>(dialog.allPages()[4]);
            second->mean->setText(QStringLiteral("7"));
            // The second page is still the shown one, so its 7 has not been committed and goes
            // with the dialog, leaving the mean at 0.
            dialog.reject();
        }
        QCOMPARE(record.curves[0].mean, 3.0);
        QCOMPARE(record.curves[1].mean, 0.0);
    }

    /// Numbers read as fractions and show as stored; one that does not read
    /// keeps the curve's value.
    void numberFields_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1/4") << "1/4" << 0.25 << "0.25";
        QTest::newRow("negative") << "-1.5" << -1.5 << "-1.5";
        // The same 0 goes into all five fields, so a standard deviation or population of 0 is
        // stored too, without a range check.
        QTest::newRow("zero stored unchecked") << "0" << 0.0 << "0";
        QTest::newRow("words keep") << "abc" << 2.0 << "2";
        QTest::newRow("empty keeps") << "" << 2.0 << "2";
    }
    void numberFields()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        // Matched by index with the edits array below; a new field has to be added at the same
        // place in both, and to the loop's count of 5.
        double ZrNormDistData::*const fields[]
            = {&ZrNormDistData::mean, &ZrNormDistData::standardDeviation,
                &ZrNormDistData::population, &ZrNormDistData::lowBound, &ZrNormDistData::highBound};
        ZrNormDistData curve;
        // 2 is not the stored result of a readable row, so a value that was kept can be told from
        // one that was written.
        for (double ZrNormDistData::*field : fields)
            curve.*field = 2;
        CurvePage hosted(&curve);
        ZrNormalDistributionPropertiesPage *page = hosted.page;
        QLineEdit *const edits[] = {
            page->mean, page->standardDeviation, page->population, page->lowBound, page->highBound};
        for (QLineEdit *edit : edits)
            edit->setText(typed);
        // This is the page's commit, not a mere repaint: it reads the fields into the curve and
        // rewrites their text, so "1/4" becomes "0.25" and "abc" goes back to "2".
        page->update();
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(curve.*fields[k], stored);
            QCOMPARE(edits[k]->text(), shown);
        }
    }

    /// Shading, pen, brush and opacity: the floor of 50, a pen style and a
    /// brush style no item carries are kept.
    void styles()
    {
        ZrNormDistData curve;
        curve.shading = ZrNormDistData::OutsideBounds;
        // Setting a dash pattern turns the style into Qt::CustomDashLine, which the style picker
        // does not list; it therefore shows index -1, and the commit must take that as "keep the
        // pen's style".
        curve.pen.pen.setDashPattern({5, 2, 1, 2});
        curve.pen.pen.setColor(Qt::blue);
        curve.pen.setWidthText(QStringLiteral("3pt"));
        // The alpha of 30 lies under the slider's floor, so the slider shows 50 and an otherwise
        // untouched accept stores 50. Dense4Pattern has no item either and must survive the same
        // way.
        curve.brush = QBrush(QColor(10, 20, 30, 30), Qt::Dense4Pattern);
        CurvePage hosted(&curve);
        ZrNormalDistributionPropertiesPage *page = hosted.page;
        QVERIFY(page->shading[2]->isChecked());
        QCOMPARE(page->shadeOpacity->value(), 50);
        QCOMPARE(page->pen.style->currentIndex(), -1);
        QCOMPARE(page->shadeStyle->currentIndex(), -1);
        QCOMPARE(page->pen.width->currentText(), QStringLiteral("3pt"));
        hosted.host.accept();
        QCOMPARE(curve.pen.pen.style(), Qt::CustomDashLine);
        QCOMPARE(curve.pen.pen.dashPattern(), QVector<qreal>({5, 2, 1, 2}));
        QCOMPARE(curve.brush.style(), Qt::Dense4Pattern);
        QCOMPARE(curve.brush.color(), QColor(10, 20, 30, 50));
        QCOMPARE(curve.shading, int(ZrNormDistData::OutsideBounds));

        // From here on listed items are chosen, so the commit has to replace what it kept above.
        // The button's index is the shading's value: 1 is BetweenBounds, 2 is OutsideBounds.
        page->shading[1]->setChecked(true);
        page->shadeStyle->setCurrentIndex(page->shadeStyle->findData(int(Qt::CrossPattern)));
        page->shadeOpacity->setValue(200);
        page->shadeColor->setColor(Qt::red);
        page->showCurve->setChecked(!curve.showCurve);
        // Read before update(), so the curve is compared with what was set and not with what the
        // commit may show afterwards.
        const bool shown = page->showCurve->isChecked();
        page->update();
        QCOMPARE(curve.shading, int(ZrNormDistData::BetweenBounds));
        QCOMPARE(curve.brush.style(), Qt::CrossPattern);
        QCOMPARE(curve.brush.color(), QColor(255, 0, 0, 200));
        QCOMPARE(curve.showCurve, shown);
    }

    void shadingIcons()
    {
        const auto &icons = ZrNormalDistributionPropertiesPage::shadingIcons();
        QCOMPARE(
            QString::fromLatin1(icons[0]), QStringLiteral(":/Normal/Resources/normalNoShade.png"));
        QCOMPARE(
            QString::fromLatin1(icons[1]), QStringLiteral(":/Normal/Resources/normalShade.png"));
        QCOMPARE(QString::fromLatin1(icons[2]),
            QStringLiteral(":/Normal/Resources/normalInverseShade.png"));
        // A page without a curve still builds its buttons, which is enough to look at their icons.
        ZrNormalDistributionPropertiesPage page(nullptr);
        for (QAbstractButton *button : page.shading) {
            QCOMPARE(button->iconSize(), QSize(36, 20));
            QVERIFY(button->text().isEmpty());
        }
    }

    /// Through the opener: the figure answers 1, accepted or not.
    void theFigureAnswersOne_data()
    {
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << int(QDialog::Accepted);
        QTest::newRow("Cancel") << int(QDialog::Rejected);
    }
    void theFigureAnswersOne()
    {
        QFETCH(int, result);
        // Each row registers the openers anew, because the row before it ended by installing a
        // null one.
        registerDialogOpeners();
        ZrFigNorm figure;
        auto &fake = ZrFakeInteraction::active();
        fake.dialogAnswers << [result](QDialog *dialog) {
            shownField(dialog, "standardDeviation")->setText(QStringLiteral("1/2"));
            // The dialog commits in its own accept(), so returning Accepted would not be enough;
            // on Cancel the typed 1/2 stays in the field and the curve keeps 1.
            if (result == QDialog::Accepted)
                dialog->accept();
            return result;
        };
        QCOMPARE(figure.showProperties(nullptr, QPoint(), QPoint()), 1);
        QCOMPARE(figure.normData()->curves[0].standardDeviation,
            result == QDialog::Accepted ? 0.5 : 1.0);
        QCOMPARE(fake.beeps, 0);
        ZrNormDistDialogOpener::install(nullptr);
    }
};

ZR_TEST_MAIN(TestZrNormDistProperties)
#include "tst_zrnormdistproperties.moc"
