#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// Clipboard text of the data table, split into cell fields.
namespace ZrStatPasteText {

/// One field placed in the grid.
struct Field
{
    int row = 0;
    int column = 0;
    QString text;
};

/// Where a pasted text goes: the fields inside the grid (row-major, those
/// past row 9999 or column Z dropped) and the block to select, clipped to
/// the grid (empty when the start lies outside it).
struct Placement
{
    QList<Field> fields;
    int rows = 0;
    int columns = 0;
    /// Lines below row 10000, up to the last that holds a field with text.
    int linesLeftOut = 0;
    /// Fields with text right of column Z, on the lines placed.
    int fieldsLeftOut = 0;
};

/// CR LF and CR become LF; a text whose line ends all come doubled (runs of
/// even length, two at the end) has each pair made one; one trailing LF is
/// dropped; then lines at LF and fields at TAB, empty ones kept.
QList<QStringList> split(const QString &text);
Placement place(const QString &text, int startRow, int startColumn);
/// What a placement left out, for the user: the rows and columns kept and
/// the table's limits; empty when nothing with text was left out.
QString leftOutMessage(const Placement &placement, int startRow, int startColumn);

} // namespace ZrStatPasteText
