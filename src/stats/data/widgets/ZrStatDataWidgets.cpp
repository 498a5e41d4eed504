// The document's two operations on widgets, apart from its model files.
#include "ZrStatData3.h"

#include "ZrImageUtilities.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QIcon>

void ZrStatData3::fillColumnCombo(QComboBox *box)
{
    if (!box)
        return;
    box->clear();
    box->addItem(tr("<Select Column>"), -1);
    for (int i = 0; i < zrStatLetterColumns; ++i) {
        // Only these three kinds are offered, and the skipped columns leave gaps, so a row in the
        // box is not a column index. The index travels as the item's data, with -1 for the prompt.
        const int kind = columns[i].kind();
        if (kind != StatKindData && kind != StatKindFrequency && kind != StatKindFormula)
            continue;
        QString text = columns[i].name;
        if (columns[i].titleText.size() > 1)
            text += QStringLiteral(" - ") + columns[i].titleText;
        box->addItem(text, i);
    }
}

void ZrStatData3::setGraphTypeIcon(QAbstractButton *button, int graphType) const
{
    // -1 asks for the type of the first complete data set; a null button or a type without an icon
    // path changes nothing.
    if (graphType == -1)
        graphType = options.firstCompleteDataSet().graphType;
    const QString path = statGraphTypeIconPath(graphType);
    if (button && !path.isEmpty())
        button->setIcon(resourceIcon(path));
}
