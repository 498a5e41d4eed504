/*
 * Holds the tables behind the symbol menus and turns wizard fields into equation text. Small table
 * functions give rows of commands, buildMenus groups them into menus for the editor or for the
 * dialog, and menus keeps both sets for the life of the program, so the pointers that command
 * returns stay valid. The text builders below share no state with the tables: they put their
 * arguments together, with gridText doing the work for the matrix, column vector and piecewise
 * forms. The last two functions create the Qt menus and actions from values passed in.
 */
#include "ZrSymbolCommands.h"

#include "ZrImageUtilities.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace ZrSymbolCommands {

namespace {

// The Command stores these pointers without copying the characters, so they must outlive the
// tables. String literals do; strings put together at run time need storage of their own, as in
// greek.
Command plain(const char *slot, const char *label, const char *icon, const char *text)
{
    return Command {slot, label, icon, Plain, text, NoWizard};
}

// The text must hold the marker "<*>" where the selection goes: "sr(<*>)" around a selected x
// becomes "sr(x)".
Command wrap(const char *slot, const char *label, const char *icon, const char *text)
{
    return Command {slot, label, icon, Template, text, NoWizard};
}

// A wizard entry has no fixed text, hence the empty string; the kind tells which wizard supplies
// it.
Command wizard(const char *slot, const char *label, const char *icon, WizardKind kind)
{
    return Command {slot, label, icon, Wizard, "", kind};
}

QVector<Command> numberSets()
{
    return {
        plain("CC", "Complex Numbers (CC)", ":/Symbols/CC.png", "CC"),
        plain("NN", "Natural Numbers (NN)", ":/Symbols/NN.png", "NN"),
        plain("QQ", "Rational Numbers (QQ)", ":/Symbols/QQ.png", "QQ"),
        plain("RR", "Real Numbers (RR)", ":/Symbols/RR.png", "RR"),
        plain("ZZ", "Integers (ZZ)", ":/Symbols/ZZ.png", "ZZ"),
    };
}

QVector<Command> setOperations()
{
    return {
        plain("element", "Element of (element)", ":/Symbols/element.png", "element"),
        plain(
            "notelement", "Not Element of (notelement)", ":/Symbols/notElement.png", "notelement"),
        plain("subset", "Subset of (subset)", ":/Symbols/subset.png", "subset"),
        plain("notsubset", "Not Subset of (notsubset)", ":/Symbols/notSubset.png", "notsubset"),
        plain("propersubset", "Proper Subset of (propersubset)", ":/Symbols/properSubset.png",
            "propersubset"),
    };
}

QVector<Command> logicSymbols()
{
    return {
        plain("logicAnd", "Logical And (_and)", ":/Symbols/logicAnd.png", "_and"),
        plain("logicOr", "Logical Or (_or)", ":/Symbols/logicOr.png", "_or"),
        plain("logicNot", "Logical Not (_not)", ":/Symbols/logicNot.png", "_not"),
        plain("logicImplies", "Logical Implies (_imp)", ":/Symbols/logicImplies.png", "_imp"),
        plain("logicIff", "Logical Iff (_iff)", ":/Symbols/logicIff.png", "_iff"),
        plain("logicQed", "Logical Qed (_qed)", ":/Symbols/logicQed.png", "_qed"),
        plain("logicNor", "Logical Nor (_nor)", ":/Symbols/logicNor.png", "_nor"),
    };
}

/// The symbols menu; the dialog's lacks minus-plus and the empty set and
/// holds the set operations after "or".
QVector<Command> symbols(bool dialogMenus)
{
    // The list is built in stretches because order here is menu order, and the two sets differ in
    // the middle as well as in length.
    QVector<Command> list {
        plain("lessEqual", "Less Than or Equal To (<=)", ":/Symbols/lessThanEqual.png", "<="),
        plain("greaterEqual", "Greater Than or Equal To (>=)", ":/Symbols/greaterThanEqual.png",
            ">="),
        plain("notEqual", "Not Equal (<>)", ":/Symbols/notEqual.png", "<>"),
        plain("congruence", "Congruent To (~=)", ":/Symbols/congruent.png", "~="),
        plain("approximatelyEqual", "Approximately Equal (~~)", ":/Symbols/similar.png", "~~"),
        plain("congruence2", "Congruent To (-=)", ":/Symbols/threeLine.png", "-="),
        plain("plusMinus", "Plus Minus (+-)", ":/Symbols/plusMinus.png", "+-"),
    };
    if (!dialogMenus)
        list << plain("minusPlus", "Minus Plus (-+)", ":/Symbols/minusPlus.png", "-+");
    // The space after the slash belongs to the inserted text, as the label says, so it must not be
    // trimmed.
    list << plain("divide", "Divide (/ space)", ":/Symbols/divide.png", "/ ")
         << plain("arrow", "Arrow (->)", ":/Symbols/arrow.png", "->")
         << plain("implies", "Implies (=>)", ":/Symbols/implies.png", "=>")
         << plain("inf", "Infinity (inf)", ":/Symbols/infinity.png", "inf")
         << plain("tri", "Triangle (tri)", ":/Symbols/tri.png", "tri")
         << plain("ang", "Angle (ang)", ":/Symbols/ang.png", "ang")
         << plain("perp", "Perpendicular (perp)", ":/Symbols/perp.png", "perp")
         << plain("setAnd", "And/Intersection (and)", ":/Symbols/and.png", "and")
         << plain("setOr", "Or/Union (or)", ":/Symbols/or.png", "or");
    // The dialog's symbols menu gets no submenus from buildMenus, so its set operations have to
    // stand in the list itself. Appending one vector to another adds its elements one by one.
    if (dialogMenus)
        list << setOperations();
    else
        list << plain("es", "Empty Set (es)", ":/Symbols/es.png", "es");
    list << plain("prop", "Proportion (prop)", ":/Symbols/prop.png", "prop")
         << plain("tf", "Therefore (tf)", ":/Symbols/tf.png", "tf")
         << plain("pd", "Partial Derivative (pd)", ":/Symbols/pd.png", "pd")
         << plain("te", "There Exists (te)", ":/Symbols/te.png", "te")
         << plain("fa", "For All (fa)", ":/Symbols/fa.png", "fa")
         << plain("nabla", "Nabla (nabla)", ":/Symbols/nabla.png", "nabla")
         << plain("au", "Angstrom Unit (au)", ":/Symbols/au.png", "au")
         << plain("dp", "Dot Product (dp)", ":/Symbols/dp.png", "dp");
    return list;
}

/// Greek letters: the slot is the code; labels carry the code in
/// parentheses (one without a space before it, as listed).
QVector<Command> greek(const char *const *labels, int count, const char *iconPrefix)
{
    // The list may move its QByteArray objects as it grows, but their characters stay where they
    // are on the heap, so pointers taken earlier remain good. The stored arrays must never be
    // changed or removed, since the commands point into them. Building both menu sets adds the
    // same codes twice, which does no harm.
    static QList<QByteArray> keep; // slot, text and icon strings live as long as the tables
    QVector<Command> list;
    for (int i = 0; i < count; ++i) {
        const QByteArray label(labels[i]);
        // Searching for the last parenthesis works with or without a space before it. For
        // "Lowercase Delta(de)" it is at 15 of 19 characters, so the next line takes 19 - 15 - 2 =
        // 2 characters from 16 on: "de". A label must therefore end with its code and the closing
        // parenthesis.
        const int open = label.lastIndexOf('(');
        const QByteArray code = label.mid(open + 1, label.size() - open - 2);
        keep.append(code);
        const char *codeText = keep.last().constData();
        // The prefix may carry part of the file name: ":/Greek/UC" and "SI" give
        // ":/Greek/UCSI.png", which keeps capitals apart from ":/Greek/si.png" even where file
        // names ignore case.
        keep.append(QByteArray(iconPrefix) + code + ".png");
        list << plain(codeText, labels[i], keep.last().constData(), codeText);
    }
    return list;
}

QVector<Command> lowercaseGreek()
{
    static const char *const labels[] = {"Lowercase Pi (pi)", "Lowercase Theta (th)",
        "Lowercase Alpha (al)", "Lowercase Beta (be)", "Lowercase Chi (ch)", "Lowercase Delta(de)",
        "Lowercase Epsilon (ep)", "Lowercase Phi (ph)", "Lowercase Gamma (ga)",
        "Lowercase Lambda (la)", "Lowercase Mu (mu)", "Lowercase Rho (rh)", "Lowercase Sigma (si)",
        "Lowercase Zeta (ze)", "Lowercase Omega (om)", "Lowercase Eta (et)", "Lowercase Io (io)",
        "Lowercase Kappa (ka)", "Lowercase Nu (nu)", "Lowercase Xi (xi)", "Lowercase Tau (ta)",
        "Lowercase Upsilon (up)", "Lowercase Psi (ps)"};
    return greek(labels, int(std::size(labels)), ":/Greek/");
}

QVector<Command> uppercaseGreek()
{
    // Slots differ from the lowercase ones by case alone ("SI" and "si"), so a lookup by slot has
    // to stay case-sensitive.
    static const char *const labels[] = {"Uppercase Sigma (SI)", "Uppercase Delta (DE)",
        "Uppercase Omega (OM)", "Uppercase Gamma (GA)", "Uppercase Theta (TH)", "Uppercase Pi (PI)",
        "Uppercase Lambda (LA)", "Uppercase Xi (XI)", "Uppercase Upsilon (UP)",
        "Uppercase Phi (PH)", "Uppercase Psi (PS)"};
    return greek(labels, int(std::size(labels)), ":/Greek/UC");
}

QVector<Command> equationNumbers()
{
    // The four arrays run in parallel, and the loop's fixed count of 10 must match the length of
    // each. Zero comes last, so index 9 is equation 0, not 10.
    static const char *const slotNames[]
        = {"e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9", "e0"};
    static const char *const labels[] = {"Equation 1 (1)", "Equation 2 (2)", "Equation 3 (3)",
        "Equation 4 (4)", "Equation 5 (5)", "Equation 6 (6)", "Equation 7 (7)", "Equation 8 (8)",
        "Equation 9 (9)", "Equation 0 (0)"};
    static const char *const icons[] = {":/Equations/e1.png", ":/Equations/e2.png",
        ":/Equations/e3.png", ":/Equations/e4.png", ":/Equations/e5.png", ":/Equations/e6.png",
        ":/Equations/e7.png", ":/Equations/e8.png", ":/Equations/e9.png", ":/Equations/e0.png"};
    static const char *const texts[] = {
        " (1) ", " (2) ", " (3) ", " (4) ", " (5) ", " (6) ", " (7) ", " (8) ", " (9) ", " (0) "};
    QVector<Command> list;
    for (int i = 0; i < 10; ++i)
        list << plain(slotNames[i], labels[i], icons[i], texts[i]);
    return list;
}

QVector<Command> rootsAndFormatting()
{
    // The marker's place follows the syntax: most forms take the selection after the operator,
    // while the complement puts it in front, "(<*>)_". The nth root needs an index as well as a
    // subject, so it goes through a wizard.
    return {
        wrap("squareRoot", "Square Root (sr)", ":/Tools/squareRoot.png", "sr(<*>)"),
        wizard("nRoot", "nth Root (root)", ":/Tools/root.png", RootWizard),
        wrap("power", "Power (^)", ":/Tools/power.png", "^(<*>)"),
        wrap("subscript", "subscript (\\)", ":/Tools/subscript.png", "\\(<*>)"),
        wrap("bar", "Complement (_)", ":/Tools/lineOver.png", "(<*>)_"),
        plain("hat", "Hat (^^)", ":/Tools/hatOver.png", "^^"),
        plain("dot", "Dot (:)", ":/Tools/dotOver.png", ":"),
        plain("doubleDot", "Double Dot (::)", ":/Tools/doubleDotOver.png", "::"),
        wrap("arc", "Arc (arc)", ":/Tools/arcOver.png", "arc(<*>)"),
        wrap("box", "Box (box)", ":/Tools/box.png", "box(<*>)"),
        wrap("vectorLeft", "Arrow Left (<--)", ":/Tools/vectorLeft.png", "<--(<*>)"),
        wrap("vectorRight", "Arrow Right (-->)", ":/Tools/vectorRight.png", "-->(<*>)"),
        wrap("vectorBoth", "Arrow Both (<->)", ":/Tools/vectorBoth.png", "<->(<*>)"),
    };
}

QVector<Command> calculus(bool dialogMenus)
{
    QVector<Command> list {
        wizard("limit", "Limit (lim)", ":/Wizards/limit.png", LimitWizard),
        wizard("integral", "Integral (int)", ":/Wizards/integral.png", IntegralWizard),
        wizard("bounds", "Bounds of Definite Integral", ":/Wizards/bounds.png", BoundsWizard),
        wizard("ddx", "d/dx at a Point (d/dx|)", ":/Wizards/dxAt.png", DerivativeWizard),
        wizard("sum", "Summation Notation (sigma)", ":/Wizards/summation.png", SumWizard),
        wizard("product", "Product Notation (product)", ":/Wizards/product.png", ProductWizard),
        wizard("scientific", "Scientific Notation (2.3E3)", ":/Wizards/scientificNotation.png",
            ScientificWizard),
        plain("shortDivision", "Short Division (div)", ":/Wizards/shortDivision.png", "div"),
    };
    // These two go at the end, so the dialog's list is simply the editor's without its tail.
    if (!dialogMenus)
        list << wizard(
            "combination", "Combination (4C2)", ":/Wizards/combination.png", CombinationWizard)
             << wizard("permutation", "Permutation (4P2)", ":/Wizards/permutation.png",
                    PermutationWizard);
    return list;
}

QVector<Command> grids()
{
    return {
        wizard("matrix", "Matrix", ":/Wizards/matrix.png", MatrixWizard),
        wizard("columnVector", "Column Vector", ":/Wizards/vectorColumn.png", ColumnVectorWizard),
        wizard(
            "PDF", "Piecewise Defined Function", ":/Wizards/piecewiseDefined.png", PiecewiseWizard),
    };
}

QVector<Menu> buildMenus(bool dialogMenus)
{
    // Made separately from the others because its submenus depend on the set; the remaining menus
    // have none in either set.
    Menu symbolMenu {"symbols", "Mathematical Symbols", ":/ToolButtons/toolSymbols.png",
        symbols(dialogMenus), {}};
    if (!dialogMenus)
        symbolMenu.submenus = {{QStringLiteral("Number Set Symbols"), numberSets()},
            {QStringLiteral("Set Operations"), setOperations()},
            {QStringLiteral("Logic Symbols"), logicSymbols()}};
    return {
        symbolMenu,
        {"greekLetters", "Lowercase Greek Letters", ":/ToolButtons/toolsGreek.png",
            lowercaseGreek(), {}},
        {"UCGreekLetters", "Uppercase Greek Letters", ":/ToolButtons/toolsUCGreek.png",
            uppercaseGreek(), {}},
        {"equationNumbers", "Equation Numbers", ":/ToolButtons/toolsNumber.png", equationNumbers(),
            {}},
        {"equationTools", "Roots and Other Formatting", ":/ToolButtons/toolsTools.png",
            rootsAndFormatting(), {}},
        {"wizards", "Calculus and Statistics", ":/ToolButtons/toolsWizards.png",
            calculus(dialogMenus), {}},
        {"grids", "Matrices, Vectors and Piecewise Defined Functions",
            ":/ToolButtons/toolsGrid.png", grids(), {}},
    };
}

} // namespace

const QVector<Menu> &menus(bool dialogMenus)
{
    // Both sets are built on the first call, whichever is asked for, and are never changed
    // afterwards. References and pointers into them can be kept.
    static const QVector<Menu> editorMenus = buildMenus(false);
    static const QVector<Menu> dialogSet = buildMenus(true);
    return dialogMenus ? dialogSet : editorMenus;
}

const Command *command(const QString &slot)
{
    // Searching the editor's set is enough, because the dialog's commands are all in it too, the
    // set operations as a submenu. The first match wins, so a new slot name must be unique across
    // menus and submenus. The comparison is case-sensitive.
    for (const Menu &menu : menus(false)) {
        for (const Command &entry : menu.entries)
            if (slot == QLatin1String(entry.slot))
                return &entry;
        for (const auto &sub : menu.submenus)
            for (const Command &entry : sub.second)
                if (slot == QLatin1String(entry.slot))
                    return &entry;
    }
    return nullptr;
}

QString degreeSignText()
{
    return QStringLiteral("`");
}

QString cell(const QString &text, QChar separator, bool withSeparator)
{
    // An empty cell drops the separator too, even when one was asked for. A caller that needs an
    // empty place kept must write the separator itself, as gridText does.
    if (text.isEmpty())
        return QString();
    QString out;
    if (withSeparator)
        out += separator;
    return out + QLatin1Char('(') + text + QLatin1Char(')');
}

// Finds the extent of the filled cells first, then writes that rectangle. With a comma as
// separator, the columns {"1", "", "3"} and {"", "5"} have last column 1 and last row 2 and give
// "(1),,(3)  ,(5),  ".
QString gridText(const QList<QStringList> &columns, QChar separator)
{
    // Starting at -1 means that a grid without any filled cell runs neither output loop and gives
    // an empty text.
    int lastColumn = -1;
    int lastRow = -1;
    for (int column = 0; column < columns.size(); ++column)
        for (int row = 0; row < columns[column].size(); ++row)
            if (!columns[column][row].isEmpty()) {
                // The two limits are tracked independently: the last filled row may lie in another
                // column than the last filled one.
                lastColumn = std::max(lastColumn, column);
                lastRow = std::max(lastRow, row);
            }
    QString out;
    for (int column = 0; column <= lastColumn; ++column) {
        for (int row = 0; row <= lastRow; ++row) {
            // Written here and not by cell, so that an empty cell still holds its row and the
            // cells below it do not move up.
            if (row > 0)
                out += separator;
            // Columns may differ in length; value() gives an empty string past the end, where
            // indexing would be out of range.
            out += cell(columns[column].value(row), separator, false);
        }
        if (lastRow == 0)
            out += separator;
        out += QStringLiteral("  ");
    }
    return out;
}

QString matrixText(const QStringList &cellsRowFirst, QChar separator)
{
    // The grid is fixed at the size of the wizard; gridText trims the unused rows and columns at
    // the end.
    constexpr int rows = 7;
    constexpr int columns = 8;
    QList<QStringList> grid;
    for (int column = 0; column < columns; ++column) {
        QStringList group;
        for (int row = 0; row < rows; ++row)
            group << cellsRowFirst.value(row * columns + column);
        grid << group;
    }
    return QLatin1Char('[') + gridText(grid, separator) + QLatin1Char(']');
}

QString columnVectorText(const QStringList &cells, QChar separator)
{
    // A single filled cell "4" with a comma gives "((4),  )", the separator coming from the
    // one-row case of gridText.
    return QLatin1Char('(') + gridText({cells}, separator) + QLatin1Char(')');
}

QString piecewiseText(const QStringList &functions, const QStringList &domains, QChar separator)
{
    // The functions form the first column and the domains the second, so equal indexes share a
    // row. Functions x and 2x with domains x<0 and x>0 give "{  (x),(2x)  (x<0),(x>0)  #" with a
    // comma.
    return QStringLiteral("{  ") + gridText({functions, domains}, separator) + QLatin1Char('#');
}

namespace {
/// A plain decimal ("12345.678", "-0,0042") in scientific notation with
/// every digit typed kept ("1.2345678E4"), the point the locale's; empty for
/// zero. False for any other text.
bool shiftedDecimal(const QString &typed, QString &shifted)
{
    // Takes a point or a comma as the decimal mark, whatever the locale, but just one of them:
    // "1,234.5" does not match and is left to the caller's numeric path.
    static const QRegularExpression plain(QStringLiteral("^([-+]?)(\\d*)(?:[.,](\\d*))?$"));
    const QRegularExpressionMatch match = plain.match(typed.trimmed());
    // Every part of the pattern is optional, so "", "-" and "." match as well; at least one digit
    // is required here.
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return false;
    const QString whole = match.captured(2);
    const QString digits = whole + match.captured(3);
    // Position of the first significant digit in the digits without their point. "-0,0042" has the
    // digits "00042", so it is 3.
    const qsizetype first = digits.indexOf(QRegularExpression(QStringLiteral("[1-9]")));
    // True with an empty result means zero, which has no leading digit to scale by; the caller
    // must tell this apart from false.
    if (first < 0) {
        shifted.clear();
        return true;
    }
    QString rest = digits.mid(first + 1);
    stripTrailingChar(rest, QLatin1Char('0'));
    // A typed plus sign is dropped.
    shifted = match.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
    shifted += digits.at(first);
    // Nothing may follow the leading digit: "0.5" becomes "5E-1", without a dangling point.
    if (!rest.isEmpty())
        shifted += ZrLocaleSeparators().decimalPoint + rest;
    // The power of ten comes from the position and not from arithmetic: "12345.678" has 5 whole
    // digits and first at 0, giving 5 - 0 - 1 = 4, and "-0,0042" gives 1 - 3 - 1 = -3.
    shifted += QLatin1Char('E') + QString::number(whole.size() - first - 1);
    return true;
}
} // namespace

QString scientificText(
    const QString &mantissa, const QString &exponent, const QString &decimal, const QString &start)
{
    // Mantissa and exponent take precedence over the decimal. One of them is enough, and the other
    // side of the E then stays blank.
    if (!mantissa.isEmpty() || !exponent.isEmpty())
        return mantissa + QLatin1Char('E') + exponent;
    if (!decimal.isEmpty()) {
        QString shifted;
        // Tried first because it works on the typed characters, so long numbers lose no digits to
        // rounding in a double. Zero gives back the starting text.
        if (shiftedDecimal(decimal, shifted))
            return shifted.isEmpty() ? start : shifted;
        double v = parseFractionText(decimal, true);
        // The logarithm below needs a finite value other than zero, so unusable results are folded
        // into 0 and leave through the same return.
        if (!std::isfinite(v) || v == zrMissingValue)
            v = 0;
        if (v == 0)
            return start;
        // floor, not truncation, keeps the mantissa at 1 or above for small values: 0.05 has a
        // logarithm of about -1.3, so n is -2 and m is 5. The absolute value allows negative
        // input; the sign stays in m.
        const double n = std::floor(std::log10(std::fabs(v)));
        const double m = v / std::pow(10.0, n);
        return formatPlainNumber(m) + QLatin1Char('E') + formatPlainNumber(n);
    }
    // With all three fields empty a sample number is added after the starting text.
    return start + QStringLiteral("1.2E5");
}

QString rootText(const QString &root, const QString &subject)
{
    // The index comes before the operator: root 3 of x is "(3)root(x)".
    return QLatin1Char('(') + root + QStringLiteral(")root(") + subject + QLatin1Char(')');
}

QString limitText(const QString &variable, const QString &limit)
{
    return QStringLiteral("lim(") + variable + QStringLiteral("->") + limit + QLatin1Char(')');
}

QString integralText(const QString &lower, const QString &upper, QChar separator)
{
    return QStringLiteral("int(") + lower + separator + upper + QLatin1Char(')');
}

QString boundsText(
    const QString &subject, const QString &lower, const QString &upper, QChar separator)
{
    // The bounds stand outside the brackets, right after them: "[x]0,1" for subject x from 0 to 1
    // with a comma.
    return QLatin1Char('[') + subject + QLatin1Char(']') + lower + separator + upper;
}

QString derivativeText(const QString &function, const QString &point)
{
    // The function goes in without parentheses of its own, while the point gets them: "d/dx x^2
    // @(3)".
    return QStringLiteral("d/dx ") + function + QStringLiteral(" @(") + point + QLatin1Char(')');
}

QString sumText(const QString &lower, const QString &upper, bool product, QChar separator)
{
    // Sum and product differ in the leading word alone, so one flag serves both.
    return (product ? QStringLiteral("product(") : QStringLiteral("sigma(")) + lower + separator
        + upper + QLatin1Char(')');
}

QString combinationText(const QString &first, const QString &second, bool permutation)
{
    // Operands are joined as given, "4C2" or "4P2", with no parentheses around a longer
    // expression.
    return first + (permutation ? QLatin1Char('P') : QLatin1Char('C')) + second;
}

void attachSymbolMenu(
    QWidget *owner, QToolButton *button, QMenu **menu, const QString &icon, const QString &toolTip)
{
    *menu = new QMenu(owner);
    // The button does not take ownership of the menu; the owner given as parent deletes it.
    button->setMenu(*menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setIcon(resourceIcon(icon));
    button->setToolTip(toolTip);
}

void addSymbolAction(QObject *owner, QAction **action, const QString &icon, const QString &label,
    QMenu *menu, const char *slot)
{
    *action = new QAction(resourceIcon(icon), label, owner);
    (*action)->setCheckable(true);
    // Adding the action does not hand it over to the menu either, so it lives as long as the
    // owner. Without a menu the action is still created and connected.
    if (menu)
        menu->addAction(*action);
    // The string form of connect is resolved at run time: a signature the owner does not declare
    // as a slot compiles, then fails with a warning and leaves the action without effect. A bare
    // name such as Command::slot will not do; it needs the form that SLOT() produces.
    QObject::connect(*action, SIGNAL(triggered()), owner, slot);
}

} // namespace ZrSymbolCommands
