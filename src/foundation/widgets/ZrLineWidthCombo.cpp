/*
 * Lists line widths as point texts from 0.25pt to 6pt, with an optional zero entry added on
 * request.
 */
#include "ZrLineWidthCombo.h"

ZrLineWidthCombo::ZrLineWidthCombo(QWidget *parent) : QComboBox(parent)
{
    static const char *const widths[] = {"0.25pt", "0.5pt", "0.75pt", "1pt", "1.25pt", "1.5pt",
        "1.75pt", "2pt", "2.25pt", "2.5pt", "2.75pt", "3pt", "3.25pt", "3.5pt", "3.75pt", "4pt"};
    for (const char *width : widths)
        addItem(QLatin1String(width), QString(QLatin1String(width)));
    // The two widest carry no data.
    addItem(QStringLiteral("5pt"));
    addItem(QStringLiteral("6pt"));
    setToolTip(tr("Line Width"));
}

void ZrLineWidthCombo::addZeroWidthItem()
{
    // Every other row moves down by one, so "1pt" goes from index 3 to 4. A second call would add
    // a second "0pt".
    insertItem(0, QStringLiteral("0pt"));
}
