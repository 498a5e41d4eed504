/*
 * Checks the two-set and three-set Venn dialogs against a figure's record and against painted
 * pixels. Two tables pair a child widget's name and place with a function that finds its field in
 * the record, so one loop serves both dialogs: fill the record, load it, compare and alter the
 * widgets, apply, compare the record again. Further tests look at the preview's corners, its
 * shading, the size of the figure registry after repaints, and calls with a null figure.
 */
#include "GADFactory.h"
#include "ZrDialogOpeners.h"
#include "ZrDrawTool.h"
#include "ZrDrawingFigures.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigVenn.h"
#include "ZrInstrumentFigures.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"
#include "ZrVennProperties.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSettings>
#include <QTest>

#include <functional>

namespace {
/// A widget of the picture, its place and the record field it carries.
struct Carried
{
    // The widget's object name, which findChild uses to look it up.
    const char *name;
    QPoint at;
    // Set for a line edit, empty for a check box. The loops branch on whether it is empty, so an
    // entry must fill exactly one of text and flag.
    std::function<QString *(ZrVennRecord &)> text;
    std::function<bool *(ZrVennRecord &)> flag;
};

// Turns a member pointer into a function from the base record to the field's address. The downcast
// is unchecked, so a table made for one kind of record must not be used with a figure of the other
// kind.
template<typename Record> auto textOf(QString Record::*field)
{
    // The member pointer is captured by value, so the function can be stored in a table and called
    // after textOf has returned.
    return [field](ZrVennRecord &r) { return &(static_cast<Record &>(r).*field); };
}
template<typename Record> auto flagOf(bool Record::*field)
{
    return [field](ZrVennRecord &r) { return &(static_cast<Record &>(r).*field); };
}

// Seven line edits, then four check boxes, one for each region two sets make. The test derives its
// values from the index here: "texta" gets "in 0", and the first box, at index 7, starts unticked
// because 7 is odd.
QVector<Carried> twoSetWidgets()
{
    using R = ZrEditDataVenn2;
    return {{"texta", {30, 110}, textOf(&R::texta), {}},
        {"textanb", {90, 110}, textOf(&R::textanb), {}},
        {"textab", {170, 110}, textOf(&R::textab), {}},
        {"textbna", {250, 110}, textOf(&R::textbna), {}},
        {"textb", {310, 110}, textOf(&R::textb), {}},
        {"textnanb", {340, 230}, textOf(&R::textnanb), {}},
        {"textu", {340, 0}, textOf(&R::textu), {}}, {"anb", {100, 140}, {}, flagOf(&R::shadeAOnly)},
        {"ab", {180, 140}, {}, flagOf(&R::shadeAB)},
        {"bna", {260, 140}, {}, flagOf(&R::shadeBOnly)},
        {"nanb", {320, 230}, {}, flagOf(&R::shadeOutside)}};
}

// Fifteen line edits, then eight check boxes, one for each region three sets make. The boxes start
// at index 15.
QVector<Carried> threeSetWidgets()
{
    using R = ZrEditDataVenn3;
    return {{"texta", {50, 70}, textOf(&R::texta), {}}, {"textb", {290, 70}, textOf(&R::textb), {}},
        {"textc", {167, 303}, textOf(&R::textc), {}}, {"textab", {168, 71}, textOf(&R::textab), {}},
        {"textac", {92, 204}, textOf(&R::textac), {}},
        {"textbc", {245, 204}, textOf(&R::textbc), {}},
        {"textanbnc", {90, 110}, textOf(&R::textanbnc), {}},
        {"textbnanc", {240, 110}, textOf(&R::textbnanc), {}},
        {"textcnanb", {167, 240}, textOf(&R::textcnanb), {}},
        {"textabnc", {161, 101}, textOf(&R::textabnc), {}},
        {"textacnb", {121, 178}, textOf(&R::textacnb), {}},
        {"textbcna", {216, 178}, textOf(&R::textbcna), {}},
        {"textabc", {167, 151}, textOf(&R::textabc), {}},
        {"textnanbnc", {340, 350}, textOf(&R::textnanbnc), {}},
        {"textu", {340, 0}, textOf(&R::textu), {}},
        {"anbnc", {120, 110}, {}, flagOf(&R::shadeAOnly)},
        {"bnanc", {270, 110}, {}, flagOf(&R::shadeBOnly)},
        {"cnanb", {175, 259}, {}, flagOf(&R::shadeCOnly)},
        {"abnc", {191, 101}, {}, flagOf(&R::shadeABnotC)},
        {"acnb", {145, 197}, {}, flagOf(&R::shadeACnotB)},
        {"bcna", {206, 197}, {}, flagOf(&R::shadeBCnotA)},
        {"abc", {175, 170}, {}, flagOf(&R::shadeABC)},
        {"nanbnc", {320, 350}, {}, flagOf(&R::shadeOutside)}};
}

std::unique_ptr<ZrVennProperties> dialogOf(bool three)
{
    // Two returns rather than a conditional expression: the two unique_ptr types have no common
    // type, but each converts to the base pointer.
    if (three)
        return std::make_unique<ZrVenn3Properties>();
    return std::make_unique<ZrVenn2Properties>();
}

ZrFigVennBase *diagram(GADFactory &registry, bool three)
{
    return static_cast<ZrFigVennBase *>(registry.create(three ? ToolVenn3 : ToolVenn2, 0));
}

// Each dialog class takes its own figure type, so the dialog's dynamic type picks the call and the
// figure is cast to match. The figure casts are unchecked: dialog and figure must be for the same
// number of sets.
void load(ZrVennProperties &dialog, ZrFigVennBase *figure)
{
    if (auto *two = dynamic_cast<ZrVenn2Properties *>(&dialog))
        two->loadFigure(static_cast<ZrFigVenn2 *>(figure));
    else
        static_cast<ZrVenn3Properties &>(dialog).loadFigure(static_cast<ZrFigVenn3 *>(figure));
}

// The way back from load, with the same demand that dialog and figure match.
void apply(ZrVennProperties &dialog, ZrFigVennBase *figure)
{
    if (auto *two = dynamic_cast<ZrVenn2Properties *>(&dialog))
        two->applyToFigure(static_cast<ZrFigVenn2 *>(figure));
    else
        static_cast<ZrVenn3Properties &>(dialog).applyToFigure(static_cast<ZrFigVenn3 *>(figure));
}

QImage previewImage(const ZrVennProperties &dialog)
{
    // The 200 extra pixels leave 100 above and 100 below the box, since the two-set frame reaches
    // past its area: by 0.22 * 270 = 59.4 pixels for a height of 270.
    QImage image(dialog.design.box + QSize(0, 200), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    dialog.paintPreview(&painter, QRect(QPoint(0, 100), dialog.design.box));
    return image;
}
} // namespace

/// The Venn diagrams' dialogs: fields on the picture, the preview and its
/// own registry.
class TestZrVennProperties : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDrawingFigures();
        registerShapeFigures();
        registerInstrumentFigures();
        registerDialogOpeners();
    }
    void init()
    {
        ZrDrawingTestState::reset();
        // The null figure test expects no settings keys at all, so leftovers of an earlier test
        // would make it fail.
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    // Rows shared by two tests through their own data functions. Qt Test does not run a slot
    // ending in _data as a test.
    void kinds_data()
    {
        QTest::addColumn<bool>("three");
        QTest::newRow("two sets") << false;
        QTest::newRow("three sets") << true;
    }

    /// Every field and box sits at its place on the picture and carries its
    /// record field, both ways.
    void fieldsCarryTheirRecordFields_data() { kinds_data(); }
    void fieldsCarryTheirRecordFields()
    {
        QFETCH(bool, three);
        const QVector<Carried> widgets = three ? threeSetWidgets() : twoSetWidgets();
        GADFactory registry;
        ZrFigVennBase *figure = diagram(registry, three);
        // Taken once and read again after apply, so the figure must keep its record at the same
        // address.
        ZrVennRecord &record = *figure->vennData();
        for (int k = 0; k < widgets.size(); ++k) {
            if (widgets[k].text)
                *widgets[k].text(record) = QStringLiteral("in %1").arg(k);
            else
                *widgets[k].flag(record) = k % 2 == 0;
        }
        const auto dialog = dialogOf(three);
        // The loop below looks for the table's names alone, so a widget the table lacks would go
        // unnoticed without this count: 11 for two sets, 23 for three.
        QCOMPARE(dialog->texts.size() + dialog->flags.size(), widgets.size());
        load(*dialog, figure);
        for (int k = 0; k < widgets.size(); ++k) {
            const Carried &w = widgets[k];
            auto *widget = dialog->vennBox->findChild<QWidget *>(QLatin1String(w.name));
            // Leaves the test, with the name in the message, before a null widget is used.
            QVERIFY2(widget, w.name);
            QCOMPARE(widget->pos(), w.at);
            if (w.text) {
                auto *edit = static_cast<QLineEdit *>(widget);
                QCOMPARE(edit->text(), QStringLiteral("in %1").arg(k));
                edit->setText(QStringLiteral("out %1").arg(k));
            } else {
                auto *box = static_cast<QCheckBox *>(widget);
                QCOMPARE(box->isChecked(), k % 2 == 0);
                // The opposite of the loaded state, so an apply that writes nothing is caught.
                box->setChecked(k % 2 != 0);
            }
        }
        apply(*dialog, figure);
        for (int k = 0; k < widgets.size(); ++k) {
            if (widgets[k].text)
                QCOMPARE(*widgets[k].text(record), QStringLiteral("out %1").arg(k));
            else
                QCOMPARE(*widgets[k].flag(record), k % 2 != 0);
        }
    }

    /// The two-set picture's frame is widened by 0.22 of its height above
    /// and below; the three-set one is the area.
    void previewCorners()
    {
        const QRectF area(11, 11, 391, 270);
        const double grow = 0.22 * 270;
        // Clockwise from the top left. The right edge is 11 + 391 = 402 and the bottom 11 + 270 =
        // 281; the frame then runs from -48.4 to 340.4.
        QCOMPARE(ZrVennProperties::previewCorners(ZrVennProperties::twoSets(), area),
            QVector<QPointF>(
                {{11, 11 - grow}, {402, 11 - grow}, {402, 281 + grow}, {11, 281 + grow}}));
        QCOMPARE(ZrVennProperties::previewCorners(ZrVennProperties::threeSets(), area),
            QVector<QPointF>({{11, 11}, {402, 11}, {402, 281}, {11, 281}}));
    }

    /// Ticking "ab" shades the lens at once; the texts are not painted.
    void theLensIsShadedAndNoTextPainted()
    {
        ZrVenn2Properties dialog;
        for (QLineEdit *edit : dialog.texts)
            edit->setText(QStringLiteral("Label"));
        // The box's centre in the image, (195, 235): 100 pixels of margin plus half the height.
        const QPoint lens(391 / 2, 100 + 270 / 2);
        const QPoint aOnly(100, 100 + 270 / 2);
        const QImage plain = previewImage(dialog);
        // Relies on the order of the flags, which the next line confirms by name.
        dialog.flags[1]->click();
        QCOMPARE(dialog.flags[1]->objectName(), QStringLiteral("ab"));
        const QImage shaded = previewImage(dialog);
        QVERIFY(plain.pixel(lens) != shaded.pixel(lens));
        // Only the lens: the middle of A alone stays as it was.
        QCOMPARE(plain.pixel(aOnly), shaded.pixel(aOnly));

        ZrRecordingPaintDevice device(QSize(600, 600));
        {
            // The inner block ends the painter before the device's records are read.
            QPainter painter(&device);
            dialog.paintPreview(&painter, QRect(0, 0, 391, 270));
        }
        // Without this, a preview that paints nothing would pass the next check.
        QVERIFY(!device.records().isEmpty());
        QVERIFY(!device.textDrawn().contains(QLatin1String("Label")));
    }

    /// The preview's diagram lives in a registry of its own, freed after
    /// each paint.
    void repaintsLeaveTheFigureRegistry_data() { kinds_data(); }
    void repaintsLeaveTheFigureRegistry()
    {
        QFETCH(bool, three);
        const auto dialog = dialogOf(three);
        for (QCheckBox *box : dialog->flags)
            box->setChecked(true);
        const int before = gFigureRegistry.size();
        QImage image(dialog->design.size, QImage::Format_ARGB32_Premultiplied);
        // A single figure left behind by each paint would raise the count by 100.
        for (int k = 0; k < 100; ++k)
            dialog->render(&image);
        QCOMPARE(gFigureRegistry.size(), before);
    }

    void aNullFigureChangesNothing()
    {
        ZrVenn2Properties two;
        two.loadFigure(nullptr);
        // With no figure loaded there is nothing to store, so the settings must stay as empty as
        // init left them.
        two.setAsDefault();
        two.applyToFigure(nullptr);
        ZrVenn3Properties three;
        three.loadFigure(nullptr);
        three.setAsDefault();
        three.applyToFigure(nullptr);
        QVERIFY(QSettings().allKeys().isEmpty());
    }
};

ZR_TEST_MAIN(TestZrVennProperties)
#include "tst_zrvennproperties.moc"
