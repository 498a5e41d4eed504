// The picture's file choice, through the dialog seam.

#include "ZrFigBitmap.h"

#include "ZrInteraction.h"

bool ZrFigBitmap::postAddDialog(QPoint)
{
    const QString path = ZrInteraction::instance().chooseOpenFile(
        nullptr, tr("Open File"), QStringLiteral("Images (*.bmp *.gif *.jpeg *.jpg *.png)"));
    // Without a path the figure's data is not touched; past this point a failed load clears
    // hasImage even when it was set.
    if (path.isEmpty())
        return false;
    ZrEditDataBitmap *data = bitmapData();
    data->hasImage = data->image.load(path);
    return data->hasImage;
}
