/*
 * Tests the small dialogs that ask for the parts of an equation, and the preview some of them
 * paint. wizardKinds maps each class name to a way of creating the dialog and of reading its
 * accessors, so form and escapeAndClosingReject run the same steps on every class in the map. The
 * preview tests call ZrEWizardForm::paintPreview on a recording paint device and judge the fonts
 * and positions recorded, not pixels. The remaining tests cover what single dialogs add: number
 * checks, the product mode and the permutation mode.
 */
#include "ZrEBoundsWizard.h"
#include "ZrEColumnVectorWizard.h"
#include "ZrECombPermWizard.h"
#include "ZrEDerivativeAtPointWizard.h"
#include "ZrEIntegralWizard.h"
#include "ZrELimitWizard.h"
#include "ZrEMatrixWizard.h"
#include "ZrEPDFWizard.h"
#include "ZrERootWizard.h"
#include "ZrEScientificNotationWizard.h"
#include "ZrESummationWizard.h"
#include "ZrEWizardForm.h"
#include "ZrEquationEngine.h"
#include "ZrFakeInteraction.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {
/// A wizard of each class with its accessors read in field order.
struct WizardKind
{
    // Returns a new dialog that belongs to the caller; makeWizard puts it in a unique_ptr.
    std::function<QDialog *()> make;
    // Expects a dialog made by the same entry, since it casts to that entry's class.
    std::function<QStringList(QDialog *)> accessors;
};

// Ties the creator and the reader to one class W. The static_cast is unchecked and holds only
// because both halves of the result share that W.
template<typename W> WizardKind kind(std::function<QStringList(W &)> read)
{
    return {[] { return new W; }, [read](QDialog *d) { return read(*static_cast<W *>(d)); }};
}

const QMap<QString, WizardKind> &wizardKinds()
{
    // Built once, on the first call. A QMap lists its keys in sorted order, so the test rows made
    // from them run alphabetically and not in the order written here.
    static const QMap<QString, WizardKind> kinds = {
        {"ZrELimitWizard", kind<ZrELimitWizard>([](auto &w) {
             return QStringList {w.variable(), w.limit()};
         })},
        {"ZrEIntegralWizard", kind<ZrEIntegralWizard>([](auto &w) {
             return QStringList {w.lower(), w.upper()};
         })},
        {"ZrERootWizard", kind<ZrERootWizard>([](auto &w) {
             return QStringList {w.root(), w.subject()};
         })},
        {"ZrEBoundsWizard", kind<ZrEBoundsWizard>([](auto &w) {
             return QStringList {w.subject(), w.lower(), w.upper()};
         })},
        {"ZrEDerivativeAtPointWizard", kind<ZrEDerivativeAtPointWizard>([](auto &w) {
             return QStringList {w.function(), w.point()};
         })},
        {"ZrESummationWizard", kind<ZrESummationWizard>([](auto &w) {
             return QStringList {w.lower(), w.upper()};
         })},
        {"ZrECombPermWizard", kind<ZrECombPermWizard>([](auto &w) {
             return QStringList {w.first(), w.second()};
         })},
        {"ZrEScientificNotationWizard", kind<ZrEScientificNotationWizard>([](auto &w) {
             return QStringList {w.mantissa(), w.exponent(), w.decimal()};
         })},
        {"ZrEMatrixWizard", kind<ZrEMatrixWizard>([](auto &w) {
             // Row by row, as cellNames counts them: the first digit is the row from 0 to 6, the
             // second the column from 0 to 7. A swapped pair would show in form, where each field
             // holds its own name.
             return QStringList {w.c00(), w.c01(), w.c02(), w.c03(), w.c04(), w.c05(), w.c06(),
                 w.c07(), w.c10(), w.c11(), w.c12(), w.c13(), w.c14(), w.c15(), w.c16(), w.c17(),
                 w.c20(), w.c21(), w.c22(), w.c23(), w.c24(), w.c25(), w.c26(), w.c27(), w.c30(),
                 w.c31(), w.c32(), w.c33(), w.c34(), w.c35(), w.c36(), w.c37(), w.c40(), w.c41(),
                 w.c42(), w.c43(), w.c44(), w.c45(), w.c46(), w.c47(), w.c50(), w.c51(), w.c52(),
                 w.c53(), w.c54(), w.c55(), w.c56(), w.c57(), w.c60(), w.c61(), w.c62(), w.c63(),
                 w.c64(), w.c65(), w.c66(), w.c67()};
         })},
        {"ZrEColumnVectorWizard", kind<ZrEColumnVectorWizard>([](auto &w) {
             // Seven cells in one column, so only the first digit changes.
             return QStringList {w.c00(), w.c10(), w.c20(), w.c30(), w.c40(), w.c50(), w.c60()};
         })},
        {"ZrEPDFWizard", kind<ZrEPDFWizard>([](auto &w) {
             // Each piece gives two values, and the pairs stand in the order of pieces in
             // form_data.
             return QStringList {w.f1(), w.f1_2(), w.f2(), w.f2_2(), w.f3(), w.f3_2(), w.f4(),
                 w.f4_2(), w.f5(), w.f5_2()};
         })},
    };
    return kinds;
}

std::unique_ptr<QDialog> makeWizard(const QString &className)
{
    // The name must be a key of the map. An unknown one yields an empty function, and calling that
    // throws.
    return std::unique_ptr<QDialog>(wizardKinds().value(className).make());
}

// The format takes the row first and the column second: "c%1%2" with row 1 and column 2 gives
// "c12". With 7 rows and 1 column the names run from c00 to c60.
QStringList cellNames(const QString &format, int rows, int columns)
{
    QStringList names;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            names << format.arg(row).arg(column);
    }
    return names;
}

/// The line edits in the order Tab visits them, from the field first; the
/// OK button ends the list as "OK".
QStringList tabOrder(QDialog *wizard, const QString &first)
{
    QPushButton *ok = wizard->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                          ->button(QDialogButtonBox::Ok);
    // The named field must exist, because the walk starts there without a null check; form
    // verifies all names before it calls this.
    QWidget *start = wizard->findChild<QLineEdit *>(first);
    QStringList order;
    QWidget *widget = start;
    do {
        // Reaching OK ends the walk, so a field placed behind the button would be missing from the
        // list.
        if (widget == ok) {
            order << QStringLiteral("OK");
            break;
        }
        // The focus chain holds every widget of the window, labels and boxes included, so only
        // line edits that accept Tab are listed.
        if (qobject_cast<QLineEdit *>(widget) && (widget->focusPolicy() & Qt::TabFocus))
            order << widget->objectName();
        // The chain is a ring. If OK is not met, the walk ends back at the start and the list
        // lacks "OK"; the limit of 100 names lies well above the 56 cells of the largest form.
        widget = widget->nextInFocusChain();
    } while (widget != start && order.size() < 100);
    return order;
}

/// Largest font of the text drawn.
double largestTextSize(const ZrRecordingPaintDevice &device)
{
    // Stays 0 when no text was drawn.
    double largest = 0;
    for (const ZrPaintRecord &record : device.records()) {
        // Records of other kinds carry a font too, which says nothing about the size of the text.
        if (record.kind == ZrPaintRecord::Text)
            largest = std::max(largest, record.font.pointSizeF());
    }
    return largest;
}

/// What paintPreview draws over a box, as kind, text and font size.
QStringList previewRecords(const QRect &box, const QString &text)
{
    // Paints on a device of its own and turns each record into one string, so that
    // previewFollowsResize can look for the same strings among those of a whole dialog. The
    // position is not part of the string.
    ZrRecordingPaintDevice device;
    QPainter painter(&device);
    ZrEWizardForm::paintPreview(&painter, box, text);
    // Ends the painting before the records are read.
    painter.end();
    QStringList drawn;
    for (const ZrPaintRecord &record : device.records())
        drawn << QStringLiteral("%1 %2 %3")
                     .arg(QLatin1String(ZrPaintRecord::kindName(record.kind)), record.text)
                     .arg(record.font.pointSizeF());
    return drawn;
}
} // namespace

class TestEWizards : public QObject
{
    Q_OBJECT

private slots:
    void form_data();
    void form();
    void escapeAndClosingReject_data();
    void escapeAndClosingReject();
    void summationModes();
    void combPermText();
    void scientificFieldsAreNumbers_data();
    void scientificFieldsAreNumbers();

    void previewScale_data();
    void previewScale();
    void previewFollowsBoxSize_data();
    void previewFollowsBoxSize();
    void previewCollapsedBox_data();
    void previewCollapsedBox();
    void previewFollowsResize_data();
    void previewFollowsResize();
    void screenshot();
};

void TestEWizards::form_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("fields"); // in tab order
    // The same list as fields in each row here, but kept apart because the accessors are checked
    // against this one and the Tab order against the other.
    QTest::addColumn<QStringList>("accessorOrder"); // fields as the accessors list them
    // Only the first "=" separates: "lower=i=1" means that the field lower starts with "i=1".
    // Fields not listed must start empty.
    QTest::addColumn<QStringList>("startTexts"); // name=text
    // The field that has the focus at the start; empty leaves the focus unchecked.
    QTest::addColumn<QString>("focus");
    QTest::newRow("limit") << "ZrELimitWizard"
                           << "Limit" << QSize(244, 144) << QStringList {"variable", "limit"}
                           << QStringList {"variable", "limit"} << QStringList() << "variable";
    QTest::newRow("integral") << "ZrEIntegralWizard"
                              << "Integral" << QSize(155, 204) << QStringList {"lower", "upper"}
                              << QStringList {"lower", "upper"} << QStringList() << "lower";
    QTest::newRow("root") << "ZrERootWizard"
                          << "nth Root" << QSize(206, 225) << QStringList {"root", "subject"}
                          << QStringList {"root", "subject"} << QStringList() << "root";
    QTest::newRow("bounds") << "ZrEBoundsWizard"
                            << "ZrEBoundsWizard" << QSize(257, 148)
                            << QStringList {"subject", "lower", "upper"}
                            << QStringList {"subject", "lower", "upper"} << QStringList() << "";
    QTest::newRow("derivative") << "ZrEDerivativeAtPointWizard"
                                << "Derivative at a Point" << QSize(300, 162)
                                << QStringList {"function", "point"}
                                << QStringList {"function", "point"} << QStringList {"point=x="}
                                << "";
    QTest::newRow("summation") << "ZrESummationWizard"
                               << "Sum" << QSize(147, 202) << QStringList {"lower", "upper"}
                               << QStringList {"lower", "upper"}
                               << QStringList {"upper=10", "lower=i=1"} << "";
    QTest::newRow("combination") << "ZrECombPermWizard"
                                 << "Combination" << QSize(184, 146)
                                 << QStringList {"first", "second"}
                                 << QStringList {"first", "second"} << QStringList() << "";
    QTest::newRow("scientific notation")
        << "ZrEScientificNotationWizard"
        << "Scientific Notation" << QSize(204, 134)
        << QStringList {"mantissa", "exponent", "decimal"}
        << QStringList {"mantissa", "exponent", "decimal"} << QStringList() << "";
    // 56 cells, from c00 to c67. Tab is expected to go along a row before it moves down.
    const QStringList matrix = cellNames(QStringLiteral("c%1%2"), 7, 8);
    QTest::newRow("matrix") << "ZrEMatrixWizard"
                            << "Matrix" << QSize(632, 300) << matrix << matrix << QStringList()
                            << "";
    const QStringList vector = cellNames(QStringLiteral("c%1%2"), 7, 1);
    QTest::newRow("column vector")
        << "ZrEColumnVectorWizard"
        << "Column Vector" << QSize(238, 290) << vector << vector << QStringList() << "";
    QStringList pieces;
    // Gives f1, f1_2, f2, f2_2 and so on to f5_2, so Tab goes through both fields of a piece
    // before the next piece.
    for (int piece = 1; piece <= 5; ++piece)
        pieces << QStringLiteral("f%1").arg(piece) << QStringLiteral("f%1_2").arg(piece);
    QTest::newRow("piecewise") << "ZrEPDFWizard"
                               << "Piecewise Defined Function" << QSize(334, 198) << pieces
                               << pieces << QStringList() << "";
}

void TestEWizards::form()
{
    QFETCH(QString, className);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, accessorOrder);
    QFETCH(QStringList, startTexts);
    QFETCH(QString, focus);
    std::unique_ptr<QDialog> wizard = makeWizard(className);
    QCOMPARE(QLatin1String(wizard->metaObject()->className()), className);
    QTEST(wizard->windowTitle(), "title");
    QTEST(wizard->size(), "size");

    // Exactly the fields named, with their starting texts.
    const QList<QLineEdit *> edits = wizard->findChildren<QLineEdit *>();
    // The equal count, together with the search by name below, rules out extra fields as well as
    // missing ones.
    QCOMPARE(edits.size(), fields.size());
    for (const QString &name : fields) {
        auto *edit = wizard->findChild<QLineEdit *>(name);
        QVERIFY2(edit, qPrintable(name));
        QString start;
        for (const QString &entry : startTexts) {
            if (entry.section(QLatin1Char('='), 0, 0) == name)
                start = entry.section(QLatin1Char('='), 1);
        }
        QCOMPARE(edit->text(), start);
    }
    // Needs the checks above to have passed, since the walk starts from the first field.
    QCOMPARE(tabOrder(wizard.get(), fields.first()), fields + QStringList {QStringLiteral("OK")});
    if (!focus.isEmpty())
        QCOMPARE(wizard->focusWidget(), wizard->findChild<QLineEdit *>(focus));

    // Each accessor reads its own field.
    for (const QString &name : fields)
        wizard->findChild<QLineEdit *>(name)->setText(name + QStringLiteral("!"));
    // Each field now holds its own name and "!", so an accessor that reads the wrong field returns
    // a wrong name and not just another empty text.
    QStringList expected;
    for (const QString &name : accessorOrder)
        expected << name + QStringLiteral("!");
    QCOMPARE(wizardKinds().value(className).accessors(wizard.get()), expected);

    // OK is the only button and accepts (numbers where the wizard wants them).
    auto *buttons = wizard->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QCOMPARE(buttons->buttons().size(), 1);
    // This dialog refuses texts such as "mantissa!" that the step above left behind, so it gets
    // numbers before OK is clicked.
    if (className == QLatin1String("ZrEScientificNotationWizard"))
        for (const QString &name : fields)
            wizard->findChild<QLineEdit *>(name)->setText(QStringLiteral("2"));
    // Shown first, so that isHidden() at the end tells that OK closed the dialog.
    wizard->show();
    buttons->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(wizard->result(), int(QDialog::Accepted));
    QVERIFY(wizard->isHidden());
}

void TestEWizards::escapeAndClosingReject_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("escape");
    // Two rows for each class in the map. A class added there is covered here at once, while form
    // needs a row of its own.
    for (const QString &className : wizardKinds().keys()) {
        QTest::newRow(qPrintable(className + QStringLiteral(" Escape"))) << className << true;
        QTest::newRow(qPrintable(className + QStringLiteral(" close"))) << className << false;
    }
}

void TestEWizards::escapeAndClosingReject()
{
    QFETCH(QString, className);
    QFETCH(bool, escape);
    std::unique_ptr<QDialog> wizard = makeWizard(className);
    wizard->show();
    // A new dialog already has the result 0, which is also the value of Rejected. With -1 in its
    // place, the check below proves that the result was really set.
    wizard->setResult(-1);
    if (escape)
        QTest::keyClick(wizard.get(), Qt::Key_Escape);
    else
        wizard->close();
    QCOMPARE(wizard->result(), int(QDialog::Rejected));
    QVERIFY(wizard->isHidden());
}

void TestEWizards::scientificFieldsAreNumbers_data()
{
    QTest::addColumn<QStringList>("typed"); // mantissa, exponent, decimal
    // Only the start of the message is compared. An empty text stands for input that is accepted,
    // in which case no message may appear.
    QTest::addColumn<QString>("refusal"); // how the message begins; empty: taken
    QTest::newRow("2.3 and 3") << QStringList {"2.3", "3", ""} << "";
    // The decimal field can stand alone, and all three may be empty; the exponent is refused as
    // empty only when there is a mantissa.
    QTest::newRow("decimal") << QStringList {"", "", "12345.678"} << "";
    QTest::newRow("nothing") << QStringList {"", "", ""} << "";
    QTest::newRow("mantissa abc") << QStringList {"abc", "3", ""}
                                  << "Mantissa: \"abc\" cannot be used; type a number.";
    QTest::newRow("exponent q") << QStringList {"2", "q", ""} << "Exponent: \"q\" cannot be used";
    // The mantissa may have a fraction, as 2.3 does above, but the exponent has to be a whole
    // number.
    QTest::newRow("exponent 2.5") << QStringList {"2", "2.5", ""}
                                  << "Exponent: \"2.5\" cannot be used";
    QTest::newRow("no exponent") << QStringList {"2", "", ""} << "Exponent: \"\" cannot be used";
    QTest::newRow("decimal abc") << QStringList {"", "", "abc"}
                                 << "Decimal: \"abc\" cannot be used";
}

void TestEWizards::scientificFieldsAreNumbers()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, refusal);
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    // The fake is shared by the whole program and this class has no init, so messages of an
    // earlier row would be counted too.
    fake.reset();
    ZrEScientificNotationWizard wizard;
    const char *names[3] = {"mantissa", "exponent", "decimal"};
    for (int k = 0; k < 3; ++k)
        wizard.findChild<QLineEdit *>(QLatin1String(names[k]))->setText(typed[k]);
    // Called directly, without showing the dialog. On refusal the result keeps its starting value
    // of 0, which is Rejected.
    wizard.accept();
    QCOMPARE(wizard.result() == QDialog::Accepted, refusal.isEmpty());
    if (refusal.isEmpty()) {
        QVERIFY(fake.messages.isEmpty());
        return;
    }
    // One message for the refused field, not one for each field.
    QCOMPARE(fake.messages.size(), 1);
    QVERIFY2(
        fake.messages.first().text.startsWith(refusal), qPrintable(fake.messages.first().text));
}

void TestEWizards::summationModes()
{
    ZrESummationWizard wizard;
    auto *label = wizard.findChild<QLabel *>(QStringLiteral("label"));
    QCOMPARE(label->text(), QStringLiteral("S"));
    QCOMPARE(label->font().family(), QStringLiteral("Symbol"));
    QCOMPARE(label->font().pointSize(), 60);
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    // The Symbol-encoded substitute draws "S" as a sigma and "P" as a pi.
    const QString resolved = QFontInfo(label->font()).family();
    QVERIFY2(resolved.startsWith(QStringLiteral("Standard Symbols PS")), qPrintable(resolved));
    wizard.setProductMode();
    QCOMPARE(label->text(), QStringLiteral("P"));
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Product"));
    // Switching the mode changes the sign and the title but leaves the starting texts alone.
    QCOMPARE(wizard.upper(), QStringLiteral("10"));
    QCOMPARE(wizard.lower(), QStringLiteral("i=1"));
}

void TestEWizards::combPermText()
{
    ZrECombPermWizard wizard;
    // With both fields empty, only the letter is left.
    QCOMPARE(wizard.text(), QStringLiteral("C"));
    wizard.findChild<QLineEdit *>(QStringLiteral("first"))->setText(QStringLiteral("4"));
    wizard.findChild<QLineEdit *>(QStringLiteral("second"))->setText(QStringLiteral("2"));
    QCOMPARE(wizard.text(), QStringLiteral("4C2"));
    wizard.setPermutation();
    // The numbers typed before the switch are kept, and only the letter between them changes.
    QCOMPARE(wizard.text(), QStringLiteral("4P2"));
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Permutation"));
    QCOMPARE(wizard.findChild<QLabel *>(QStringLiteral("combPerm"))->text(), QStringLiteral("P"));
}

void TestEWizards::previewScale_data()
{
    QTest::addColumn<QRect>("box");
    // The three shapes make different sides decide the scale, and two boxes lie away from the
    // origin, so the position of the box counts as well.
    QTest::newRow("wide") << QRect(10, 20, 400, 100);
    QTest::newRow("tall") << QRect(0, 0, 60, 300);
    QTest::newRow("square") << QRect(5, 5, 150, 150);
}

void TestEWizards::previewScale()
{
    QFETCH(QRect, box);
    const QString text = QStringLiteral("lim(->)");
    ZrRecordingPaintDevice device;
    QPainter painter(&device);
    ZrEquationEngine engine;
    ZrEOptions options(ProfileStandard);
    // Measured on the same painter and with the same profile as a fresh record, so that the size
    // expected below can be worked out without a look at paintPreview's own steps.
    engine.setText(text, options);
    const ZrEBox measured = engine.size(&painter, options);
    // Both sizes are divisors below.
    QVERIFY(measured.width > 0 && measured.height > 0);
    ZrEWizardForm::paintPreview(&painter, box, text);
    painter.end();
    // The text fills nine tenths of the tighter side. If 12-point text measures 40 by 20, a box of
    // 400 by 100 allows factors of 10 and 5, so 5 counts and the font becomes 12 * 0.9 * 5 = 54
    // points.
    const double expected = options.Font.pointSizeF() * 0.9
        * std::min(double(box.width()) / measured.width, double(box.height()) / measured.height);
    QVERIFY2(qAbs(largestTextSize(device) - expected) < 0.01,
        qPrintable(QStringLiteral("%1 vs %2").arg(largestTextSize(device)).arg(expected)));
    // Centred: the text starts left of the centre and ends right of it.
    const QVector<ZrPaintRecord> texts = device.recordsOf(ZrPaintRecord::Text);
    QVERIFY(!texts.isEmpty());
    QVERIFY(texts.first().position.x() < box.center().x());
    // The text starts left of the centre but still inside the box.
    QVERIFY(texts.first().position.x() > box.left());
    QVERIFY(box.contains(texts.first().position.toPoint()));
}

void TestEWizards::previewFollowsBoxSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("limit") << "lim(->)";
    QTest::newRow("integral") << "int";
    QTest::newRow("root") << "sr( )";
}

void TestEWizards::previewFollowsBoxSize()
{
    QFETCH(QString, text);
    // Takes the largest font over all records, not just text, since the three previews need not be
    // drawn with the same kinds of record.
    auto largestFor = [&](const QRect &box) {
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        ZrEWizardForm::paintPreview(&painter, box, text);
        painter.end();
        double largest = 0;
        for (const ZrPaintRecord &record : device.records())
            largest = std::max(largest, record.font.pointSizeF());
        return largest;
    };
    const double small = largestFor(QRect(0, 0, 100, 120));
    // Three times the first box both ways, so the shape is the same and the font has to grow by 3
    // as well; 0.1 is allowed for rounding.
    const double large = largestFor(QRect(0, 0, 300, 360));
    // Keeps the ratio below meaningful, as it divides by this value.
    QVERIFY(small > 5);
    QVERIFY2(qAbs(large / small - 3) < 0.1, qPrintable(QString::number(large / small)));
}

void TestEWizards::previewCollapsedBox_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("no width") << QRect(10, 10, 0, 50) << "int";
    QTest::newRow("no height") << QRect(10, 10, 50, 0) << "sr( )";
    // From 50 to 10 the width is 10 - 50 + 1 = -39, and the height is the same. Scaling to such a
    // box would ask for a font size below zero.
    QTest::newRow("inverted") << QRect(QPoint(50, 50), QPoint(10, 10)) << "lim(->)";
    // The box is fine here, and the empty text is the reason that nothing is drawn.
    QTest::newRow("nothing to draw") << QRect(0, 0, 100, 100) << "";
}

void TestEWizards::previewCollapsedBox()
{
    QFETCH(QRect, box);
    QFETCH(QString, text);
    ZrRecordingPaintDevice device;
    QPainter painter(&device);
    ZrEWizardForm::paintPreview(&painter, box, text);
    painter.end();
    QVERIFY(device.records().isEmpty());
}

void TestEWizards::previewFollowsResize_data()
{
    QTest::addColumn<QString>("className");
    // Object name of the widget whose area the preview has to fill.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("limit") << "ZrELimitWizard"
                           << "groupBox"
                           << "lim(->)";
    QTest::newRow("integral") << "ZrEIntegralWizard"
                              << "frame"
                              << "int";
    QTest::newRow("root") << "ZrERootWizard"
                          << "groupBox"
                          << "sr( )";
}

void TestEWizards::previewFollowsResize()
{
    QFETCH(QString, className);
    QFETCH(QString, box);
    QFETCH(QString, text);
    std::unique_ptr<QDialog> wizard = makeWizard(className);
    wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
    QWidget *holder = wizard->findChild<QWidget *>(box);
    double previous = 0;
    // Both sizes are worked out before the first resize, so the second is exactly twice the
    // starting size and does not build on a changed one.
    for (const QSize &size : {wizard->size(), wizard->size() * 2}) {
        wizard->resize(size);
        // The window system may apply a new size later, so the test waits for it before painting.
        QTRY_COMPARE(wizard->size(), size);
        ZrRecordingPaintDevice device(wizard->size());
        wizard->render(&device);
        // Holds everything the dialog paints, child widgets included, so the preview is looked for
        // among these records and not compared with the whole list.
        QStringList drawn;
        for (const ZrPaintRecord &record : device.records())
            drawn << QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(ZrPaintRecord::kindName(record.kind)), record.text)
                         .arg(record.font.pointSizeF());
        // Read after the resize, so it is the holder's new place in the layout. The strings match
        // only if the dialog painted its preview for this very box size.
        const QStringList preview = previewRecords(holder->geometry(), text);
        QVERIFY(!preview.isEmpty());
        for (const QString &record : preview)
            QVERIFY2(drawn.contains(record), qPrintable(record));
        // The font size is the last part of the string. It is counted from the end because the
        // text itself can contain a space, as "sr( )" does.
        const double largest
            = previewRecords(holder->geometry(), text).last().section(' ', -1).toDouble();
        // The first round asks only for a size above 0; the second proves that the preview grew
        // with the dialog.
        QVERIFY(largest > previous);
        previous = largest;
    }
}

void TestEWizards::screenshot()
{
    const QString folder = qEnvironmentVariable("ZR_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("set ZR_SCREENSHOT_DIR to save pictures of the wizards");
    for (const QString &className : wizardKinds().keys()) {
        std::unique_ptr<QDialog> wizard = makeWizard(className);
        wizard->show();
        // Waits until the window is on screen, so that the picture shows the dialog as laid out.
        // Each one is saved under its class name.
        QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
        QVERIFY(wizard->grab().save(QDir(folder).filePath(className + QStringLiteral(".png"))));
    }
}

ZR_TEST_MAIN(TestEWizards)
#include "tst_zrewizards.moc"
