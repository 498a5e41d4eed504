#include "ZrEOptions.h"
#include "ZrEToken.h"
#include "ZrETokenKind.h"
#include "ZrEquationEngine.h"
#include "ZrSymbolCommands.h"
#include "ZrTestApp.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <functional>

// What a wizard inserts is drawn with the cells its fields hold, whatever the
// equation options: each field's part of the parsed text has the structure
// of the field's text parsed alone, and a grid wizard's matrix holds every
// row and column of the fields, each cell where its field is.

namespace {

/// The structure of a list: each token's kind and text with its child lists,
/// invisible pairs (text ",") left out, levels and sizes ignored.
QString signature(const ZrETokenList &list);

QString signature(const ZrEToken *token)
{
    if (token->kind == TK_GROUP && token->text == QLatin1String(","))
        return signature(token->children[0]);
    // Automatic vectors judge the letters of the whole text together, so a
    // letter may be a vector in one text and not in another: a letter either way.
    const int kind = token->kind == TK_VECTOR ? TK_LETTER : token->kind;
    QString out = QString::number(kind) + QLatin1Char('"') + token->text + QLatin1Char('"');
    int last = 2;
    while (last >= 0 && token->children[last].isEmpty())
        --last;
    for (int l = 0; l <= last; ++l)
        out += QLatin1Char('{') + signature(token->children[l]) + QLatin1Char('}');
    return out;
}

QString signature(const ZrETokenList &list)
{
    QStringList parts;
    for (const ZrEToken *token : list.tokens) {
        const QString part = signature(token);
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

bool isSpace(const ZrEToken *token)
{
    return token->kind == TK_SPACE || token->kind == TK_JOIN;
}

/// An empty cell: nothing, an invisible pair round a space, or the empty
/// group a matrix pads its shorter columns with.
bool isEmptyCell(const ZrEToken *cell)
{
    if (cell->kind == TK_GROUP && cell->text.isEmpty() && cell->children[0].isEmpty())
        return true;
    const QString s = signature(cell);
    return s.isEmpty() || s == QString::number(TK_SPACE) + QStringLiteral("\" \"");
}

/// Where a bracket group was drawn (its last paint place is its baseline's
/// start); for a cell, its paint place alone: its baseline and width.
QRect drawnBox(const ZrEToken *token)
{
    return token->kind == TK_GROUP && !token->text.startsWith(QLatin1Char(','))
        ? QRect(token->rect.x(), token->rect.y() + token->descent - token->height, token->width,
            token->height)
        : token->rect;
}

/// The options a teacher can switch that change how a text is read.
struct OptionCase
{
    bool convertNumbers;
    bool commas;
    bool automaticVectors;
    int units; ///< 0 the standard list, 1 with h and s added, 2 none
};

QList<OptionCase> optionCases()
{
    QList<OptionCase> cases;
    for (int convert = 0; convert < 2; ++convert)
        for (int commas = 0; commas < 2; ++commas)
            for (int vectors = 0; vectors < 2; ++vectors)
                for (int units = 0; units < 3; ++units)
                    cases.append({convert == 1, commas == 1, vectors == 1, units});
    return cases;
}

ZrEOptions optionsOf(const OptionCase &c)
{
    ZrEOptions o(ProfileStandard);
    o.UseWingdings = c.convertNumbers;
    o.DetectColumnVectors = c.commas;
    o.UseAutomaticVectors = c.automaticVectors;
    if (c.units == 1)
        o.UnitsList += QStringLiteral(",h,s");
    else if (c.units == 2)
        o.UnitsList.clear();
    return o;
}

QString describe(const OptionCase &c)
{
    return QStringLiteral("convert %1, commas %2, vectors %3, units %4")
        .arg(c.convertNumbers)
        .arg(c.commas)
        .arg(c.automaticVectors)
        .arg(c.units);
}

/// The separator the editor writes between rows under the options (the C
/// locale's list separator when it stacks rows).
QChar rowSeparatorOf(const ZrEOptions &o)
{
    return o.DetectColumnVectors ? QLatin1Char(',') : QLatin1Char('&');
}

/// What a teacher types into a field.
const QStringList &fieldValues()
{
    static const QStringList values = {QStringLiteral("1"), QStringLiteral("2"),
        QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("-4"), QStringLiteral("2.5"),
        QStringLiteral("a"), QStringLiteral("b+c"), QStringLiteral("x^2"), QStringLiteral("1/2"),
        QStringLiteral("km"), QStringLiteral("h"), QStringLiteral("5 km/h"), QStringLiteral("n")};
    return values;
}

QString aloneSignature(const QString &field, const ZrEOptions &o)
{
    ZrEquationEngine engine;
    engine.setText(field, o);
    return signature(engine.root);
}

/// A grid of fields, column by column.
using Grid = QList<QStringList>;

struct GridShape
{
    QString open; ///< the bracket group's text
    int rows;
    int columns;
};

/// The cells of a matrix, column by column, as the layout places them.
Grid matrixCells(const ZrEToken *matrix, QList<const ZrEToken *> *tokens = nullptr)
{
    Grid cells;
    bool afterSpace = true;
    for (const ZrEToken *cell : matrix->children[0].tokens) {
        if (isSpace(cell)) {
            afterSpace = true;
            continue;
        }
        if (afterSpace)
            cells.append(QStringList());
        afterSpace = false;
        cells.last().append(isEmptyCell(cell) ? QString() : signature(cell));
        if (tokens)
            tokens->append(cell);
    }
    return cells;
}

/// Checks that the text draws the grid: one bracket group holding one
/// matrix whose cells are the fields (trimmed to the last filled row and
/// column), each drawn in its row and column inside the brackets.
void checkGridDrawn(const QString &text, const Grid &fields, const QString &bracket,
    const ZrEOptions &o, const QString &what)
{
    int lastRow = -1;
    int lastColumn = -1;
    for (int c = 0; c < fields.size(); ++c)
        for (int r = 0; r < fields[c].size(); ++r)
            if (!fields[c][r].isEmpty()) {
                lastRow = std::max(lastRow, r);
                lastColumn = std::max(lastColumn, c);
            }
    ZrEquationEngine engine;
    engine.setText(text, o);
    const QString context = what + QStringLiteral(": ") + text;
    QVERIFY2(engine.root.size() == 1, qPrintable(context));
    const ZrEToken *group = engine.root.tokenAt(0);
    QVERIFY2(group->kind == TK_GROUP && group->text == bracket, qPrintable(context));
    QList<const ZrEToken *> content;
    for (const ZrEToken *token : group->children[0].tokens)
        if (!isSpace(token))
            content << token;
    if (lastRow < 0) {
        QVERIFY2(content.isEmpty(), qPrintable(context));
        return;
    }
    QVERIFY2(content.size() == 1 && content[0]->kind == TK_MATRIX, qPrintable(context));
    Grid expected;
    for (int c = 0; c <= lastColumn; ++c) {
        QStringList column;
        for (int r = 0; r <= lastRow; ++r) {
            const QString field = fields[c].value(r);
            column << (field.isEmpty() ? QString() : aloneSignature(field, o));
        }
        expected << column;
    }
    QList<const ZrEToken *> tokens;
    const Grid drawn = matrixCells(content[0], &tokens);
    const auto shown = [](const Grid &grid) {
        QStringList columns;
        for (const QStringList &column : grid)
            columns << column.join(QStringLiteral(" | "));
        return columns.join(QStringLiteral(" || "));
    };
    QVERIFY2(drawn == expected,
        qPrintable(context + QStringLiteral("\n drawn    ") + shown(drawn)
            + QStringLiteral("\n expected ") + shown(expected)));

    // Painted: every row below the one before it, every column right of
    // the one before it, every cell inside the brackets.
    QImage image(2000, 2000, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    engine.size(&painter, o);
    engine.paint(&painter, 20, 1000, o);
    painter.end();
    const QRect outer = drawnBox(group);
    int index = 0;
    QList<QList<QRect>> rects;
    for (const QStringList &column : drawn) {
        QList<QRect> painted;
        for (int r = 0; r < column.size(); ++r)
            painted << drawnBox(tokens[index++]);
        rects << painted;
    }
    for (int c = 0; c < rects.size(); ++c) {
        for (int r = 0; r < rects[c].size(); ++r) {
            if (drawn[c][r].isEmpty())
                continue;
            const QRect cell = rects[c][r];
            // A cell's baseline (its paint place) lies inside the brackets.
            QVERIFY2(cell.y() > outer.top() && cell.y() < outer.bottom(),
                qPrintable(context
                    + QStringLiteral(" cell %1,%2 at %3 outside the brackets at %4..%5")
                          .arg(r)
                          .arg(c)
                          .arg(cell.y())
                          .arg(outer.top())
                          .arg(outer.bottom())));
            for (int c2 = 0; c2 < rects.size(); ++c2)
                for (int r2 = 0; r2 < rects[c2].size(); ++r2) {
                    if (drawn[c2][r2].isEmpty())
                        continue;
                    const QRect other = rects[c2][r2];
                    if (r2 > r)
                        QVERIFY2(other.y() > cell.y(),
                            qPrintable(
                                context + QStringLiteral(" row %1 not below %2").arg(r2).arg(r)));
                    if (c2 > c)
                        QVERIFY2(other.left() >= cell.left() + cell.width(),
                            qPrintable(context
                                + QStringLiteral(" column %1 not right of %2").arg(c2).arg(c)));
                }
        }
    }
}

/// A generated grid of the shape, about a quarter of its cells empty.
Grid generatedGrid(QRandomGenerator &random, int rows, int columns)
{
    Grid grid;
    for (int c = 0; c < columns; ++c) {
        QStringList column;
        for (int r = 0; r < rows; ++r)
            column << (random.bounded(4) == 0
                    ? QString()
                    : fieldValues().at(int(random.bounded(fieldValues().size()))));
        grid << column;
    }
    return grid;
}

/// The matrix wizard's 56 fields, row first, from a grid of up to 7 by 8.
QStringList matrixFields(const Grid &grid)
{
    QStringList fields;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 8; ++c)
            fields << grid.value(c).value(r);
    return fields;
}

QStringList padded(const QStringList &column, int size)
{
    QStringList out = column;
    while (out.size() < size)
        out << QString();
    return out;
}

/// The structure of each part of a parsed text that holds a field of a
/// wizard, or an empty list when the tree is not of the wizard's form.
using Parts = std::function<QStringList(const ZrETokenList &root)>;

/// The structure of the tokens from first to end (exclusive) of a list.
QString rangeSignature(const ZrETokenList &list, int first, int end)
{
    ZrETokenList part;
    part.tokens = list.tokens.mid(first, end - first);
    return signature(part);
}

const ZrEToken *only(const ZrETokenList &root, int kind)
{
    QList<const ZrEToken *> found;
    for (const ZrEToken *token : root.tokens)
        if (!isSpace(token))
            found << token;
    if (found.size() != 1)
        return nullptr;
    const ZrEToken *token = found[0];
    // An invisible pair round the whole.
    if (token->kind == TK_GROUP && token->text == QLatin1String(",")
        && token->children[0].size() == 1)
        token = token->children[0].tokenAt(0);
    return token->kind == kind ? token : nullptr;
}

} // namespace

class TestZrWizardCells : public QObject
{
    Q_OBJECT

private slots:
    // The property: every grid the wizards' fields can hold, under every
    // option, is drawn with its fields' cells in their rows and columns.
    void gridWizardsDrawTheirFields()
    {
        QRandomGenerator random(2029);
        struct Shape
        {
            int rows;
            int columns;
        };
        QList<Shape> shapes = {{1, 1}, {1, 3}, {1, 8}, {2, 3}, {3, 1}, {7, 8}};
        for (int i = 0; i < 10; ++i)
            shapes.append({int(random.bounded(1, 8)), int(random.bounded(1, 9))});
        for (const OptionCase &c : optionCases()) {
            const ZrEOptions o = optionsOf(c);
            const QChar separator = rowSeparatorOf(o);
            for (const Shape &shape : shapes) {
                const Grid grid = generatedGrid(random, shape.rows, shape.columns);
                checkGridDrawn(ZrSymbolCommands::matrixText(matrixFields(grid), separator), grid,
                    QStringLiteral("[,]"), o, QStringLiteral("matrix, ") + describe(c));
                if (QTest::currentTestFailed())
                    return;
                const Grid vector = {padded(grid[0], 7)};
                checkGridDrawn(ZrSymbolCommands::columnVectorText(vector[0], separator), vector,
                    QStringLiteral("(,)"), o, QStringLiteral("column vector, ") + describe(c));
                if (QTest::currentTestFailed())
                    return;
                const QStringList functions = padded(grid[0].mid(0, 5), 5);
                const QStringList domains = padded(grid.value(1).mid(0, 5), 5);
                checkGridDrawn(ZrSymbolCommands::piecewiseText(functions, domains, separator),
                    {functions, domains}, QStringLiteral("{,#"), o,
                    QStringLiteral("piecewise, ") + describe(c));
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // The same property for the wizards of one or two fields: each field's
    // part of the drawing is the field as typed alone.
    void fieldWizardsDrawTheirFields()
    {
        using namespace ZrSymbolCommands;
        struct Wizard
        {
            const char *name;
            int fields;
            std::function<QString(const QStringList &, QChar)> text;
            Parts parts;
        };
        const auto children = [](int kind, QList<int> lists) -> Parts {
            return [kind, lists](const ZrETokenList &root) {
                QStringList out;
                if (const ZrEToken *token = only(root, kind))
                    for (int l : lists)
                        out << signature(token->children[l]);
                return out;
            };
        };
        // lim(x->0): the variable and the limit either side of the arrow.
        const Parts limitParts = [](const ZrETokenList &root) {
            QStringList out;
            const ZrEToken *limit = only(root, TK_BIGOP);
            if (!limit)
                return out;
            const ZrETokenList &below = limit->children[0];
            for (int i = 0; i < below.size(); ++i)
                if (below.kindAt(i) == TK_COMPARISON)
                    return QStringList {
                        rangeSignature(below, 0, i), rangeSignature(below, i + 1, below.size())};
            return out;
        };
        // d/dx f @(p): the function between the operator and the point.
        const Parts derivativeParts = [](const ZrETokenList &root) {
            QStringList out;
            const int n = root.size();
            if (n < 5 || root.kindAt(1) != TK_SPACE || root.kindAt(n - 2) != TK_SPACE
                || root.kindAt(n - 1) != TK_BIGOP)
                return out;
            return QStringList {
                rangeSignature(root, 2, n - 2), signature(root.tokenAt(n - 1)->children[0])};
        };
        // m E e: the mantissa before the times sign, the exponent of ten.
        const Parts scientificParts = [](const ZrETokenList &root) {
            QStringList out;
            const int n = root.size();
            if (n < 4 || root.kindAt(n - 3) != TK_TIMES || root.kindAt(n - 1) != TK_POWER)
                return out;
            return QStringList {
                rangeSignature(root, 0, n - 3), signature(root.tokenAt(n - 1)->children[0])};
        };
        const QList<Wizard> wizards = {
            {"root", 2, [](const QStringList &f, QChar) { return rootText(f[0], f[1]); },
                children(TK_ROOT, {1, 0})},
            {"integral", 2,
                [](const QStringList &f, QChar s) { return integralText(f[0], f[1], s); },
                children(TK_BIGOP, {0, 1})},
            {"sum", 2, [](const QStringList &f, QChar s) { return sumText(f[0], f[1], false, s); },
                children(TK_BIGOP, {0, 1})},
            {"product", 2,
                [](const QStringList &f, QChar s) { return sumText(f[0], f[1], true, s); },
                children(TK_BIGOP, {0, 1})},
            {"combination", 2,
                [](const QStringList &f, QChar) { return combinationText(f[0], f[1], false); },
                children(TK_COMB, {1, 0})},
            {"limit", 2, [](const QStringList &f, QChar) { return limitText(f[0], f[1]); },
                limitParts},
            {"derivative", 2,
                [](const QStringList &f, QChar) { return derivativeText(f[0], f[1]); },
                derivativeParts},
            {"scientific", 2,
                [](const QStringList &f, QChar) {
                    return scientificText(f[0], f[1], QString(), QString());
                },
                scientificParts},
        };
        QRandomGenerator random(2030);
        // Bounds of a sum and a combination's numbers are what they are
        // typed as; every value a field may hold for the others.
        const QStringList simple
            = {QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("12"), QStringLiteral("n")};
        // A function or limit that starts with a minus reads as a
        // subtraction after the operator or arrow, as any typed "d/dx -4" or
        // "a>-2" does.
        QStringList withoutSign = fieldValues();
        withoutSign.removeAll(QStringLiteral("-4"));
        const QStringList numbers = {QStringLiteral("2.3"), QStringLiteral("7"),
            QStringLiteral("-1.5"), QStringLiteral("12"), QStringLiteral("-4")};
        for (const OptionCase &c : optionCases()) {
            const ZrEOptions o = optionsOf(c);
            for (const Wizard &wizard : wizards) {
                const QLatin1String name(wizard.name);
                const QStringList &values = name == QLatin1String("combination") ? simple
                    : name == QLatin1String("scientific")                        ? numbers
                    : name == QLatin1String("derivative") || name == QLatin1String("limit")
                    ? withoutSign
                    : fieldValues();
                for (int n = 0; n < 12; ++n) {
                    QStringList fields;
                    for (int f = 0; f < wizard.fields; ++f)
                        fields << values.at(int(random.bounded(values.size())));
                    const QString text = wizard.text(fields, QLatin1Char(','));
                    ZrEquationEngine engine;
                    engine.setText(text, o);
                    const QStringList parts = wizard.parts(engine.root);
                    const QString context = QLatin1String(wizard.name) + QStringLiteral(", ")
                        + describe(c) + QStringLiteral(": ") + text;
                    QVERIFY2(parts.size() == fields.size(), qPrintable(context));
                    for (int f = 0; f < fields.size(); ++f)
                        QVERIFY2(parts[f] == aloneSignature(fields[f], o),
                            qPrintable(context + QStringLiteral(" field ") + fields[f]));
                }
            }
            // The bounds wizard: the subject in the brackets, the bounds
            // stacked after them, upper above lower.
            for (int n = 0; n < 12; ++n) {
                const QString subject = fieldValues().at(int(random.bounded(fieldValues().size())));
                const QString lower = simple.at(int(random.bounded(simple.size())));
                const QString upper = simple.at(int(random.bounded(simple.size())));
                const QString text = boundsText(subject, lower, upper, rowSeparatorOf(o));
                ZrEquationEngine engine;
                engine.setText(text, o);
                const QString context
                    = QStringLiteral("bounds, ") + describe(c) + QStringLiteral(": ") + text;
                const ZrEToken *group = only(engine.root, TK_GROUP);
                QVERIFY2(group && group->children[1].size() == 2, qPrintable(context));
                QCOMPARE(signature(group->children[0]), aloneSignature(subject, o));
                QCOMPARE(signature(group->children[1].tokenAt(0)), aloneSignature(upper, o));
                QCOMPARE(signature(group->children[1].tokenAt(1)), aloneSignature(lower, o));
            }
        }
    }
};

ZR_TEST_MAIN(TestZrWizardCells)
#include "tst_zrwizardcells.moc"
