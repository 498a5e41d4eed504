#include "ZrConstantResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerConstantResources()
{
    Q_INIT_RESOURCE(ZrConstants);
}

void initConstantResources()
{
    static const bool registered = (registerConstantResources(), true);
    Q_UNUSED(registered);
}
