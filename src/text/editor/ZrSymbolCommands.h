#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

class QAction;
class QMenu;
class QObject;
class QToolButton;
class QWidget;

/// The symbol insertion commands of the rich-text editors: what each
/// command inserts, the texts the insertion wizards' fields give, and the
/// builders of the symbol menus.
namespace ZrSymbolCommands {

/// How a command inserts its text.
enum Kind {
    Plain, ///< the text as typed, replacing the selection
    Template, ///< the text's "<*>" wrapped around the selection
    Wizard, ///< a wizard asks for the parts
};

/// The insertion wizards.
enum WizardKind {
    NoWizard,
    RootWizard,
    LimitWizard,
    IntegralWizard,
    BoundsWizard,
    DerivativeWizard,
    SumWizard,
    ProductWizard,
    ScientificWizard,
    CombinationWizard,
    PermutationWizard,
    MatrixWizard,
    ColumnVectorWizard,
    PiecewiseWizard,
};

/// One menu entry: its slot name, label, icon, kind and text.
struct Command
{
    const char *slot;
    const char *label;
    const char *icon;
    Kind kind;
    const char *text;
    WizardKind wizard;
};

/// One symbol menu: its button's object name, tool tip and icon; its
/// entries; submenus (title and entries) appended after them.
struct Menu
{
    const char *button;
    const char *toolTip;
    const char *icon;
    QVector<Command> entries;
    QVector<QPair<QString, QVector<Command>>> submenus;
};

/// The menus in building order: the editor's, or the properties dialog's
/// smaller set (no minus-plus, empty set, number sets, logic, combination
/// or permutation; the set operations in the symbols menu itself).
const QVector<Menu> &menus(bool dialogMenus);
/// The command of a slot name in either set; null when none.
const Command *command(const QString &slot);

/// The degree sign of the equation syntax (the grave accent).
QString degreeSignText();

/// Empty for an empty cell, else the cell in parentheses, preceded by the
/// separator when withSeparator.
QString cell(const QString &text, QChar separator, bool withSeparator);

/// The cells of a grid wizard, column by column, each followed by two
/// spaces: every row up to the last filled one in every column up to the
/// last filled one, an empty cell as nothing between its separators; a grid
/// of one row ends each column with the separator, which adds no row
/// ("(1),  (2),  "). Empty when every cell is.
QString gridText(const QList<QStringList> &columns, QChar separator);
/// cellsRowFirst: 56 cells of 7 rows by 8 columns, row first ("c00".."c67");
/// the text lists the matrix column by column.
QString matrixText(const QStringList &cellsRowFirst, QChar separator);
QString columnVectorText(const QStringList &cells, QChar separator);
QString piecewiseText(const QStringList &functions, const QStringList &domains, QChar separator);
/// The result of the scientific-notation wizard over the starting text (the
/// selection); a decimal that is no number, or no finite one, counts as 0.
QString scientificText(
    const QString &mantissa, const QString &exponent, const QString &decimal, const QString &start);
QString rootText(const QString &root, const QString &subject);
QString limitText(const QString &variable, const QString &limit);
/// The bounds of the integral, sum and product texts are joined by the list
/// separator, so that a decimal comma stays inside its number; the bounds
/// text's by the separator that stacks rows.
QString integralText(const QString &lower, const QString &upper, QChar separator);
QString boundsText(
    const QString &subject, const QString &lower, const QString &upper, QChar separator);
QString derivativeText(const QString &function, const QString &point);
QString sumText(const QString &lower, const QString &upper, bool product, QChar separator);
QString combinationText(const QString &first, const QString &second, bool permutation);

/// Creates the menu with the owner as parent, stores it in *menu, sets it
/// on the button (instant popup) with the icon and the tool tip.
void attachSymbolMenu(
    QWidget *owner, QToolButton *button, QMenu **menu, const QString &icon, const QString &toolTip);
/// Creates the checkable action (owner as parent), stores it in *action,
/// adds it to the menu when given and connects triggered() to the owner's
/// slot (a SLOT() signature).
void addSymbolAction(QObject *owner, QAction **action, const QString &icon, const QString &label,
    QMenu *menu, const char *slot);

} // namespace ZrSymbolCommands
