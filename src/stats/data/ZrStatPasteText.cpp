/*
 * Turns pasted text into a list of table cells and words a message about what did not fit. split
 * evens out the line ends and cuts the text into lines and tab-separated fields; place gives the
 * fields rows and columns from a start cell and counts what falls outside the table;
 * leftOutMessage turns those counts into text, and needs the same start cell that place was given.
 * Nothing here writes to a document.
 */
#include "ZrStatPasteText.h"

#include "ZrStatValue.h"

#include <QCoreApplication>

#include <algorithm>

namespace ZrStatPasteText {

namespace {
/// A clipboard that doubles every line end: the text ends in two line ends
/// and every run of line ends is of even length. Text with empty lines
/// between single line ends is not such a text.
bool doublesLineEnds(const QString &text)
{
    if (!text.endsWith(QLatin1String("\n\n")))
        return false;
    qsizetype run = 0;
    for (const QChar c : text) {
        if (c == u'\n') {
            ++run;
        } else {
            // A run is judged when another character ends it; the length 0 between ordinary
            // characters is even and passes. The last run has no character after it, so it is
            // judged after the loop.
            if (run % 2 == 1)
                return false;
            run = 0;
        }
    }
    return run % 2 == 0;
}
} // namespace

QList<QStringList> split(const QString &text)
{
    QString normalised = text;
    // The two-character line ends must go first: replacing the single carriage returns before them
    // would turn each into two line ends.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Each empty line is an empty cell, so that pasted rows stay aligned.
    if (doublesLineEnds(normalised))
        normalised.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    // Only one line end is taken off, as the close of the last line; further ones stay as empty
    // lines.
    if (normalised.endsWith(QLatin1Char('\n')))
        normalised.chop(1);
    QList<QStringList> lines;
    for (const QString &line : normalised.split(QLatin1Char('\n')))
        lines.append(line.split(QLatin1Char('\t')));
    return lines;
}

Placement place(const QString &text, int startRow, int startColumn)
{
    Placement placement;
    if (startRow < 0 || startRow >= zrStatRowCount || startColumn < 0
        || startColumn >= zrStatLetterColumns)
        return placement;
    const QList<QStringList> lines = split(text);
    const int rowsLeft = zrStatRowCount - startRow;
    const int columnsLeft = zrStatLetterColumns - startColumn;
    int widest = 0;
    for (int i = 0; i < lines.size() && i < rowsLeft; ++i) {
        const QStringList &line = lines.at(i);
        const int width = int(std::min<qsizetype>(line.size(), columnsLeft));
        widest = std::max(widest, int(line.size()));
        for (int j = 0; j < width; ++j)
            placement.fields.append(Field {startRow + i, startColumn + j, line.at(j)});
        // Only fields with text count as left out, so empty fields past column Z do not lead to a
        // message.
        for (qsizetype j = width; j < line.size(); ++j)
            placement.fieldsLeftOut += line.at(j).isEmpty() ? 0 : 1;
    }
    // Searching from the bottom ignores trailing empty lines but counts those in between: with 2
    // rows left and the last text at index 4, 4 - 2 + 1 = 3 lines are left out.
    for (qsizetype i = lines.size() - 1; i >= rowsLeft; --i) {
        const QStringList &line = lines.at(i);
        if (std::any_of(
                line.cbegin(), line.cend(), [](const QString &f) { return !f.isEmpty(); })) {
            placement.linesLeftOut = int(i - rowsLeft + 1);
            break;
        }
    }
    placement.rows = int(std::min<qsizetype>(lines.size(), rowsLeft));
    placement.columns = std::min(widest, columnsLeft);
    return placement;
}

QString leftOutMessage(const Placement &placement, int startRow, int startColumn)
{
    const auto tr
        = [](const char *text) { return QCoreApplication::translate("ZrStatPasteText", text); };
    QStringList parts;
    if (placement.linesLeftOut > 0) {
        // The count replaces %3 first, and only in the plural text, so that both texts then take
        // the same two arguments.
        const QString rows = placement.linesLeftOut == 1
            ? tr("Rows %1 to %2 were pasted (the table holds %2 rows); the line below them was "
                 "left out.")
            : tr("Rows %1 to %2 were pasted (the table holds %2 rows); the %3 lines below them "
                 "were left out.")
                  .replace(QLatin1String("%3"), QString::number(placement.linesLeftOut));
        parts << rows.arg(startRow + 1).arg(zrStatRowCount);
    }
    if (placement.fieldsLeftOut > 0) {
        const QString columns = placement.fieldsLeftOut == 1
            ? tr("Columns %1 to Z were pasted (the table holds %2 columns, A to Z); the cell right "
                 "of them was left out.")
            : tr("Columns %1 to Z were pasted (the table holds %2 columns, A to Z); the %3 cells "
                 "right of them were left out.")
                  .replace(QLatin1String("%3"), QString::number(placement.fieldsLeftOut));
        parts << columns.arg(QChar(u'A' + startColumn)).arg(zrStatLetterColumns);
    }
    return parts.join(QLatin1Char('\n'));
}

} // namespace ZrStatPasteText
