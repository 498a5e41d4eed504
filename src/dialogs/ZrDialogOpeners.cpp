#include "ZrDialogOpeners.h"

#include "ZrFigGridDot.h"
#include "ZrGridDotProperties.h"

namespace {
class GridDotOpener : public ZrGridDotDialogOpener
{
public:
    bool editGridDot(ZrFigGridDot *figure) override
    {
        return ZrGridDotProperties::editFigure(figure);
    }
};
} // namespace

void registerDialogOpeners()
{
    static GridDotOpener gridDot;
    ZrGridDotDialogOpener::install(&gridDot);
}
