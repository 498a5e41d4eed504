// Feeds arbitrary clipboard texts to the data table's paste splitting and
// arbitrary cell texts to the two fill incrementors. The first two bytes
// choose the start cell (any row and column, inside the grid or not); the
// rest is the text. No field may land outside the 10000 x 26 grid, and the
// incrementors must give a text for every filled row.
#include "ZrStatPasteText.h"
#include "ZrStatValue.h"
#include "ZrStringIncrementor.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int startRow = (data[0] * 53) - 300;
    const int startColumn = int(data[1] % 32) - 3;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), int(size - 2));

    const ZrStatPasteText::Placement placement
        = ZrStatPasteText::place(text, startRow, startColumn);
    for (const ZrStatPasteText::Field &field : placement.fields) {
        if (field.row < 0 || field.row >= zrStatRowCount || field.column < 0
            || field.column >= zrStatLetterColumns)
            __builtin_trap();
    }
    if (placement.rows < 0 || placement.columns < 0
        || (placement.rows > 0 && startRow + placement.rows > zrStatRowCount)
        || (placement.columns > 0 && startColumn + placement.columns > zrStatLetterColumns))
        __builtin_trap();

    constexpr int filledRows = 40;
    const qsizetype cut = text.indexOf(QLatin1Char('\n'));
    const QString first = cut < 0 ? text : text.left(cut);
    const QString second = cut < 0 ? QString() : text.mid(cut + 1);
    ZrStringIncrementor names;
    if (data[0] & 1)
        names.setStartWithStep(first, second);
    else
        names.setStart(first);
    ZrIntervalIncrementor classes;
    classes.setStart(first);
    for (int i = 0; i < filledRows; ++i) {
        names.next();
        classes.next();
    }
    return 0;
}
