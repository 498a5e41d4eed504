/*
 * Fills a combo box with six pen styles, shown as pictures without text.
 */
#include "ZrLineStyleCombo.h"

#include "ZrImageUtilities.h"
#include "ZrPickerSupport.h"

#include <QIcon>

ZrLineStyleCombo::ZrLineStyleCombo(QWidget *parent) : QComboBox(parent)
{
    setUpIconCombo(this, 55, 19);
    static const struct
    {
        const char *picture;
        Qt::PenStyle style;
    } items[] = {{"SolidLine", Qt::SolidLine}, {"DotLine", Qt::DotLine}, {"DashLine", Qt::DashLine},
        {"DashDotLine", Qt::DashDotLine}, {"DashDotDotLine", Qt::DashDotDotLine},
        {"NoLine", Qt::NoPen}};
    // Rows do not follow the enum's order: DotLine is row 1 but its data is 3. Find a style with
    // findData() rather than by index.
    for (const auto &item : items)
        addItem(
            resourceIcon(QStringLiteral(":/ZrLineCombo/%1.png").arg(QLatin1String(item.picture))),
            QString(), int(item.style));
    setToolTip(tr("Line Style"));
}
