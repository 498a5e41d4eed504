/*
 * Tests the pages of the equation interview, the two functions that carry options into and out of
 * it, and the pictures on its buttons. Interview builds a wizard with the pages in order;
 * presetEquationInterview fills it from a ZrEOptions and applyEquationInterview writes the answers
 * back. Styles holds six options as a list of numbers, so that a whole set can be compared at
 * once. For the pictures, drawPicture lets the equation engine draw an entry of allPictures, and
 * the result must equal the stored resource pixel for pixel.
 */
#include "ZrEOptions.h"
#include "ZrEWizardPages.h"
#include "ZrEquationEngine.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QWizard>

#include <algorithm>
#include <iterator>

namespace {
/// What one interview picture shows: an equation in one option's style.
struct Picture
{
    // Serves as the test row's tag, as the file name without ".png" and as the name inside the
    // resources, so renaming an entry means renaming its picture.
    const char *name;
    // Side of the square picture in pixels; it equals the icon size expected in picturePages_data.
    int size;
    // The equation in the engine's typed notation.
    const char *text;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*style)(ZrEOptions &);
};

/// "r" is a vector drawn in the style.
void vectorR(ZrEOptions &o, int style)
{
    o.LowerCase = 2;
    // The index counts from 'a': 'r' - 'a' is 17.
    o.Letters['r' - 'a'] = true;
    o.DisplayVect = style;
}

// pictures_data makes one test row for each entry, so a new entry is tested without further code
// but needs a stored picture of the same name and size.
const Picture allPictures[] = {
    {"ZrEComb1", 160, "nCr", [](ZrEOptions &o) { o.PermCombStyle = PermCombSuperscriptLeft; }},
    {"ZrEComb2", 160, "nCr", [](ZrEOptions &o) { o.PermCombStyle = PermCombScriptsRight; }},
    {"ZrEComb3", 160, "nCr", [](ZrEOptions &o) { o.PermCombStyle = PermCombSubscriptLeft; }},
    {"ZrEIntegral1", 240, "int(0,1) x^2 dx",
        [](ZrEOptions &o) { o.IntegralStyle = IntegralBoundsBeside; }},
    {"ZrEIntegral2", 240, "int(0,1) x^2 dx",
        [](ZrEOptions &o) { o.IntegralStyle = IntegralBoundsBelowAbove; }},
    {"ZrEDecimal1", 240, "2.3", [](ZrEOptions &o) { o.RaiseDecimal = false; }},
    {"ZrEDecimal2", 240, "2.3", [](ZrEOptions &o) { o.RaiseDecimal = true; }},
    {"ZrEMultiply1", 160, "2*4", [](ZrEOptions &o) { o.MultiplyStyle = MultiplyCross; }},
    {"ZrEMultiply2", 160, "2*4", [](ZrEOptions &o) { o.MultiplyStyle = MultiplyDot; }},
    {"ZrEMultiply3", 160, "2*4", [](ZrEOptions &o) { o.MultiplyStyle = MultiplyAsterisk; }},
    {"ZrENegative1", 160, "-2", [](ZrEOptions &o) { o.NegativeNumberStyle = NegativeHyphen; }},
    {"ZrENegative2", 160, "-2", [](ZrEOptions &o) { o.NegativeNumberStyle = NegativeEnDash; }},
    {"ZrENegative3", 160, "-2", [](ZrEOptions &o) { o.NegativeNumberStyle = NegativeRaisedMinus; }},
    {"ZrEVector1", 90, "r", [](ZrEOptions &o) { vectorR(o, VectorBold); }},
    {"ZrEVector2", 90, "r", [](ZrEOptions &o) { vectorR(o, VectorLineBelow); }},
    {"ZrEVector3", 90, "r", [](ZrEOptions &o) { vectorR(o, VectorTildeBelow); }},
    {"ZrEVector4", 90, "r", [](ZrEOptions &o) { vectorR(o, VectorArrow); }},
};

/// The equation drawn by the engine to fill most of the picture.
QImage drawPicture(const Picture &picture)
{
    // Measures the equation at 12 points, scales the font so that it fits, then draws it centred.
    // Whatever affects the pixels and can be set here is fixed, because the result is compared
    // exactly with a stored file.
    QImage image(picture.size, picture.size, QImage::Format_ARGB32);
    // 3780 dots per metre is about 96 dots per inch, so 12 points come to 16 pixels. Without this
    // the image would take its resolution from the screen, and the text size would vary between
    // machines.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    ZrEOptions options(ProfileStandard);
    options.Font = QFont(QStringLiteral("DejaVu Serif"), 12);
    // Applied after the profile, so that the entry's style replaces the profile's own.
    picture.style(options);
    const QString text = QLatin1String(picture.text);
    ZrEquationEngine engine;
    engine.setText(text, options);
    const ZrEBox measured = engine.size(&painter, options);
    // A tenth of the side stays free at each edge: of 160 pixels, 128 are left for the equation.
    const double room = picture.size * 0.8;
    // The smaller ratio wins, so that the equation fits both ways. With 128 pixels of room, a box
    // of 64 by 32 gives ratios 2 and 4, so the factor is 2 and 12 points become 24.
    const double factor = std::min(room / measured.width, room / measured.height);
    // The limit of 60 points matters for short texts: a factor of 6 would ask for 72 points and
    // gets 60.
    options.Font.setPointSizeF(std::min(options.Font.pointSizeF() * factor, 60.0));
    // The text was set with the 12-point options, so it is set again now that the font size has
    // changed.
    engine.setText(text, options);
    // With both anchors at the centre, the point given to paint is the middle of the equation and
    // not a corner.
    engine.hAnchor = AnchorHCentre;
    engine.vAnchor = AnchorVCentre;
    engine.paint(&painter, picture.size / 2, picture.size / 2, options);
    // Ended before the return, since the image should not be handed on while a painter is still
    // active on it.
    painter.end();
    return image;
}

/// The seven pages in the interview's order.
struct Interview
{
    QWizard wizard;
    // The wizard owns the page once it is added, so nothing here deletes it, and the pointer is
    // valid as long as the Interview lives.
    ZrEWizardPageStandardFont *fontPage = new ZrEWizardPageStandardFont;
    Interview()
    {
        // The order of these calls fixes the page numbers: the font page is 0 and the vector page
        // 6, which is what the index column of picturePages_data counts on. Adding a page also
        // makes its fields readable through the wizard.
        wizard.addPage(fontPage);
        wizard.addPage(new ZrEWizardPageCombination);
        wizard.addPage(new ZrEWizardPageIntegral);
        wizard.addPage(new ZrEWizardPageDecimal);
        wizard.addPage(new ZrEWizardPageMultiply);
        wizard.addPage(new ZrEWizardPageNegative);
        wizard.addPage(new ZrEWizardPageVector);
    }
    // The names come out in page order whatever order they were checked in, so the result can be
    // compared with a fixed list. A name the wizard does not know reads as false and is left out.
    QStringList checkedPictures() const
    {
        QStringList names;
        for (const char *name : {"comb1", "comb2", "comb3", "integral1", "integral2", "decimal1",
                 "decimal2", "multiply1", "multiply2", "multiply3", "negative1", "negative2",
                 "negative3", "vector1", "vector2", "vector3", "vector4"})
            if (wizard.field(QLatin1String(name)).toBool())
                names << QLatin1String(name);
        return names;
    }
    QStringList checkedFonts() const
    {
        // Stays empty when the font in use has no button of its own.
        QStringList names;
        for (const char *name : {"cambria", "timesNewRoman", "arialHelvetica"})
            if (wizard.field(QLatin1String(name)).toBool())
                names << QLatin1String(name);
        return names;
    }
};

/// The six picture options: combinations, integral, raised decimal point,
/// multiplication, negative numbers, vectors.
using Styles = QList<int>;

// The list must hold six values in the order given above. stylesOf turns the record back into the
// same list, except that the decimal entry passes through a bool: any value but 0 returns as 1.
ZrEOptions styled(const Styles &styles)
{
    ZrEOptions o(ProfileStandard);
    o.PermCombStyle = styles[0];
    o.IntegralStyle = styles[1];
    o.RaiseDecimal = styles[2] != 0;
    o.MultiplyStyle = styles[3];
    o.NegativeNumberStyle = styles[4];
    o.DisplayVect = styles[5];
    return o;
}

Styles stylesOf(const ZrEOptions &o)
{
    return {o.PermCombStyle, o.IntegralStyle, int(o.RaiseDecimal), o.MultiplyStyle,
        o.NegativeNumberStyle, o.DisplayVect};
}
} // namespace

class TestZrEWizardPages : public QObject
{
    Q_OBJECT

private slots:
    void picturePages_data()
    {
        // Position of the page in the wizard. Page 0, the font page, has a different layout and
        // its own test.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("question");
        // The names from left to right in the grid. Each serves both as the button's object name
        // and as the wizard field.
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("iconSize");
        QTest::newRow("combinations") << 1 << "Combinations and Permutations"
                                      << "How do you want combinations and permutations rendered?"
                                      << QStringList {"comb1", "comb2", "comb3"} << 160;
        QTest::newRow("integral") << 2 << "Integral Style"
                                  << "Pick the style of integral you wish to be the default?"
                                  << QStringList {"integral1", "integral2"} << 240;
        QTest::newRow("decimal")
            << 3 << "Decimal Point Location"
            << "Do you want me to raise the decimal point? Locations that use , as a decimal "
               "point should leave this as lowered."
            << QStringList {"decimal1", "decimal2"} << 240;
        QTest::newRow("multiply") << 4 << "Multiplication Sign"
                                  << "Which multiplication sign should I use as the default?"
                                  << QStringList {"multiply1", "multiply2", "multiply3"} << 160;
        QTest::newRow("negative") << 5 << "Negative Numbers"
                                  << "How should I display negative numbers?"
                                  << QStringList {"negative1", "negative2", "negative3"} << 160;
        QTest::newRow("vector") << 6 << "Lowercase Vectors"
                                << "How should I display lowercase vectors?"
                                << QStringList {"vector1", "vector2", "vector3", "vector4"} << 90;
    }
    void picturePages()
    {
        QFETCH(int, index);
        QFETCH(QStringList, fields);
        QFETCH(int, iconSize);
        Interview interview;
        QWizardPage *page = interview.wizard.page(interview.wizard.pageIds().at(index));
        QTEST(page->title(), "title");
        QCOMPARE(page->styleSheet(),
            QStringLiteral("QRadioButton::checked {background-color:rgb(220,255,220);}"));
        auto *label = page->findChild<QLabel *>();
        QTEST(label->text(), "question");
        QVERIFY(label->wordWrap());
        const QList<QRadioButton *> buttons = page->findChildren<QRadioButton *>();
        QCOMPARE(buttons.size(), fields.size());
        auto *grid = page->findChild<QGridLayout *>();
        // The buttons stand in a single row, so the column alone gives the position in fields.
        QCOMPARE(grid->rowCount(), 1);
        for (int column = 0; column < fields.size(); ++column) {
            auto *radio = qobject_cast<QRadioButton *>(grid->itemAtPosition(0, column)->widget());
            QVERIFY(radio);
            QCOMPARE(radio->objectName(), fields[column]);
            QVERIFY(radio->text().isEmpty());
            QVERIFY(!radio->icon().isNull());
            QCOMPARE(radio->iconSize(), QSize(iconSize, iconSize));
            QVERIFY(radio->autoExclusive());
            // Only true is ever set. The buttons are auto-exclusive, so checking one clears the
            // one checked in the previous round.
            interview.wizard.setField(fields[column], true);
            QVERIFY(radio->isChecked());
            QCOMPARE(interview.wizard.field(fields[column]), QVariant(true));
        }
    }

    void theFontPageEnablesByItsBoxes()
    {
        Interview interview;
        ZrEWizardPageStandardFont *page = interview.fontPage;
        QCOMPARE(page->title(), QStringLiteral("Standard Equation Font"));
        QCOMPARE(page->findChild<QLabel *>()->text(),
            QStringLiteral("Should I use a standard font (and font size) for equations, "
                           "regardless of font / font size set on toolbar?"));
        QCOMPARE(page->styleSheet(),
            QStringLiteral("QRadioButton::checked {background-color:rgb(220,255,220);}"));
        QCOMPARE(page->arialHelvetica->text(), QStringLiteral("Arial/Helvetica"));
        // The limits 3 and 48 also decide what theStandardFontRoundTrips expects for sizes outside
        // them.
        QCOMPARE(page->fontSize->minimum(), 3);
        QCOMPARE(page->fontSize->maximum(), 48);
        // A field that was not registered would give an invalid value.
        for (const char *field : {"useStandardFont", "cambria", "timesNewRoman", "arialHelvetica",
                 "useStandardSize", "fontSize"})
            QVERIFY2(interview.wizard.field(QLatin1String(field)).isValid(), field);
        interview.wizard.setField(QStringLiteral("fontSize"), 20);
        QCOMPARE(page->fontSize->value(), 20);
        QCOMPARE(interview.wizard.field(QStringLiteral("fontSize")), QVariant(20));

        // Order of the flags: the three font buttons, the box for the standard size, the size
        // itself.
        const auto enabled = [page] {
            return QList<bool> {page->cambria->isEnabled(), page->timesNewRoman->isEnabled(),
                page->arialHelvetica->isEnabled(), page->useStandardSize->isEnabled(),
                page->fontSize->isEnabled()};
        };
        // Everything is disabled although true is passed, so the state follows the boxes and not
        // the argument.
        page->updateWidgets(true);
        QCOMPARE(enabled(), QList<bool>({false, false, false, false, false}));
        // The first box frees the font buttons and the second box, but the size stays disabled
        // until the second box is checked too.
        page->useStandardFont->click();
        QCOMPARE(enabled(), QList<bool>({true, true, true, true, false}));
        page->useStandardSize->click();
        QCOMPARE(enabled(), QList<bool>({true, true, true, true, true}));
        // Clearing the first box disables the size as well, so the size needs both boxes.
        page->useStandardFont->click();
        QCOMPARE(enabled(), QList<bool>({false, false, false, false, false}));
    }

    void presetChecksTheMatchingPictures_data()
    {
        QTest::addColumn<Styles>("styles");
        QTest::addColumn<QStringList>("checked");
        // Takes the values from the profile itself, so this row also pins which pictures stand for
        // its defaults.
        QTest::newRow("defaults") << stylesOf(ZrEOptions(ProfileStandard))
                                  << QStringList {"comb1", "integral1", "decimal1", "multiply1",
                                         "negative1", "vector4"};
        QTest::newRow("second pictures")
            << Styles {PermCombScriptsRight, IntegralBoundsBelowAbove, 1, MultiplyDot,
                   NegativeEnDash, VectorLineBelow}
            << QStringList {"comb2", "integral2", "decimal2", "multiply2", "negative2", "vector2"};
        QTest::newRow("last pictures")
            << Styles {PermCombSubscriptLeft, IntegralBoundsBeside, 0, MultiplyAsterisk,
                   NegativeRaisedMinus, VectorArrow}
            << QStringList {"comb3", "integral1", "decimal1", "multiply3", "negative3", "vector4"};
        // No button matches these numbers, so five pages show no choice. The decimal point is a
        // bool and always has a picture: 0 checks decimal1.
        QTest::newRow("values no picture carries")
            << Styles {7, 2, 0, 5, -1, 4} << QStringList {"decimal1"};
    }
    void presetChecksTheMatchingPictures()
    {
        QFETCH(Styles, styles);
        QFETCH(QStringList, checked);
        Interview interview;
        // An earlier run's answers are cleared.
        presetEquationInterview(interview.wizard,
            styled({PermCombScriptsRight, IntegralBoundsBelowAbove, 1, MultiplyDot, NegativeEnDash,
                VectorTildeBelow}));
        // The first call checked the second picture of each page but the last, where it checked
        // vector3. The hard case is a value no picture carries: the checked button of an
        // auto-exclusive group cannot simply be unchecked, and a leftover would show up in the
        // list.
        presetEquationInterview(interview.wizard, styled(styles));
        QCOMPARE(interview.checkedPictures(), checked);
    }

    void answersAreWrittenBack_data()
    {
        QTest::addColumn<QString>("answer"); // empty: none chosen
        QTest::addColumn<Styles>("expected");
        // Before: values no picture carries but a lowered decimal point.
        const Styles before {7, 2, 0, 5, -1, 4};
        // Copies the starting values and replaces one, so each row also states that the other five
        // options stay as they were.
        const auto with = [&before](int index, int value) {
            Styles styles = before;
            styles[index] = value;
            return styles;
        };
        // Unanswered pages leave even odd values alone: the 7 is still 7 afterwards. The lowered
        // decimal point is preset as decimal1 and written back as 0.
        QTest::newRow("nothing chosen") << "" << before;
        // Combinations are the one page where the picture's place does not give the value: comb1,
        // comb2 and comb3 write 2, 0 and 1. On the other pages the first picture writes 0, the
        // second 1 and so on. Plain numbers are used here, so renumbering an enum would be
        // noticed.
        QTest::newRow("comb1") << "comb1" << with(0, 2);
        QTest::newRow("comb2") << "comb2" << with(0, 0);
        QTest::newRow("comb3") << "comb3" << with(0, 1);
        QTest::newRow("integral1") << "integral1" << with(1, 0);
        QTest::newRow("integral2") << "integral2" << with(1, 1);
        QTest::newRow("decimal2") << "decimal2" << with(2, 1);
        QTest::newRow("multiply1") << "multiply1" << with(3, 0);
        QTest::newRow("multiply3") << "multiply3" << with(3, 2);
        QTest::newRow("negative2") << "negative2" << with(4, 1);
        QTest::newRow("negative3") << "negative3" << with(4, 2);
        QTest::newRow("vector3") << "vector3" << with(5, 2);
        QTest::newRow("vector4") << "vector4" << with(5, 3);
    }
    void answersAreWrittenBack()
    {
        QFETCH(QString, answer);
        QFETCH(Styles, expected);
        // Must stay the same list as before in the data function, since the expected values are
        // built from that one.
        ZrEOptions options = styled({7, 2, 0, 5, -1, 4});
        Interview interview;
        presetEquationInterview(interview.wizard, options);
        // Clicks the button as the user would; its object name is the answer's name.
        if (!answer.isEmpty())
            interview.wizard.findChild<QRadioButton *>(answer)->click();
        applyEquationInterview(interview.wizard, options);
        QCOMPARE(stylesOf(options), expected);
    }

    void theStandardFontRoundTrips_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("shownFont"); // empty: none
        QTest::addColumn<int>("shownSize");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        // Arial and Helvetica share one button, and its answer is written as Helvetica, so Arial
        // does not keep its name.
        QTest::newRow("Arial") << QFont("Arial", 14) << "arialHelvetica" << 14 << "Helvetica" << 14;
        QTest::newRow("Helvetica")
            << QFont("Helvetica", 9) << "arialHelvetica" << 9 << "Helvetica" << 9;
        QTest::newRow("Cambria") << QFont("Cambria", 12) << "cambria" << 12 << "Cambria" << 12;
        QTest::newRow("Times New Roman")
            << QFont("Times New Roman", 12) << "timesNewRoman" << 12 << "Times New Roman" << 12;
        // A family without a button checks none, and with none checked the family is left as it
        // was; the size is still written.
        QTest::newRow("Courier kept") << QFont("Courier", 16) << "" << 16 << "Courier" << 16;
        // The size box stops at 48, and applying writes that back, so 72 points are lost.
        QTest::newRow("72 pt") << QFont("Cambria", 72) << "cambria" << 48 << "Cambria" << 48;
        QFont half("Cambria");
        half.setPointSizeF(10.5);
        // The box holds whole numbers and pointSize() rounds, so 10.5 becomes 11.
        QTest::newRow("10.5 pt") << half << "cambria" << 11 << "Cambria" << 11;
        QFont pixels("Cambria");
        // A font sized in pixels reports a point size of -1, which the box raises to its minimum
        // of 3.
        pixels.setPixelSize(20);
        QTest::newRow("pixels") << pixels << "cambria" << 3 << "Cambria" << 3;
    }
    void theStandardFontRoundTrips()
    {
        QFETCH(QFont, font);
        QFETCH(QString, shownFont);
        QFETCH(int, shownSize);
        Interview interview;
        ZrEOptions options(ProfileStandard);
        // An earlier run chose another font.
        options.Font = QFont("Times New Roman", 30);
        // Leaves timesNewRoman checked and 30 in the size box, so the second call has something to
        // clear, which the Courier row needs most.
        presetEquationInterview(interview.wizard, options);
        options.Font = font;
        presetEquationInterview(interview.wizard, options);
        QCOMPARE(interview.checkedFonts(),
            shownFont.isEmpty() ? QStringList() : QStringList {shownFont});
        QCOMPARE(interview.wizard.field(QStringLiteral("fontSize")).toInt(), shownSize);
        applyEquationInterview(interview.wizard, options);
        QTEST(options.Font.family(), "family");
        QTEST(options.Font.pointSize(), "size");
    }

    /// Both boxes are written even while disabled, and so is the size.
    void theBoxesAreAlwaysWritten()
    {
        Interview interview;
        ZrEOptions options(ProfileStandard);
        options.useStandardFont = false;
        options.useStandardFontSize = true;
        presetEquationInterview(interview.wizard, options);
        // The font box is unchecked, so the size box is disabled, yet it keeps its check.
        interview.fontPage->updateWidgets(true);
        QVERIFY(!interview.fontPage->useStandardSize->isEnabled());
        QVERIFY(interview.fontPage->useStandardSize->isChecked());
        interview.wizard.setField(QStringLiteral("useStandardSize"), false);
        interview.wizard.setField(QStringLiteral("fontSize"), 30);
        // Set to true once more, so that the false found below must come from the wizard.
        options.useStandardFontSize = true;
        applyEquationInterview(interview.wizard, options);
        QVERIFY(!options.useStandardFont);
        QVERIFY(!options.useStandardFontSize);
        // The size is taken over although both boxes are off.
        QCOMPARE(options.Font.pointSize(), 30);
        interview.fontPage->useStandardFont->click();
        applyEquationInterview(interview.wizard, options);
        QVERIFY(options.useStandardFont);
    }

    void pictures_data()
    {
        // The row carries an index into allPictures, because a test column needs a type the
        // meta-type system knows.
        QTest::addColumn<int>("index");
        for (int index = 0; index < int(std::size(allPictures)); ++index)
            QTest::newRow(allPictures[index].name) << index;
    }
    void pictures()
    {
        QFETCH(int, index);
        const Picture &picture = allPictures[index];
        const QImage drawn = drawPicture(picture);
        // ZR_WRITE_WIZARD_PICTURES=<folder> draws the pictures anew into the folder.
        const QString folder = qEnvironmentVariable("ZR_WRITE_WIZARD_PICTURES");
        // Saved before the comparison, so a picture that no longer matches can still be replaced.
        // The comparison below keeps using the picture built into the program.
        if (!folder.isEmpty())
            QVERIFY(drawn.save(QDir(folder).filePath(QLatin1String(picture.name) + ".png")));
        // Has to come before the read: with the resources not registered, the image would be null
        // and its size 0 by 0.
        initEquationWizardResources();
        const QImage stored(
            QStringLiteral(":/Interview/Resources/%1.png").arg(QLatin1String(picture.name)));
        QCOMPARE(stored.size(), QSize(picture.size, picture.size));
        // Images of different pixel formats compare as unequal, and a loaded file may have another
        // format, so it is converted first. There is no tolerance: one differing pixel fails the
        // test.
        QCOMPARE(stored.convertToFormat(QImage::Format_ARGB32), drawn);
    }
};

ZR_TEST_MAIN(TestZrEWizardPages)
#include "tst_zrewizardpages.moc"
