/*
 * Hands the caller sole ownership of a new Linux platform, whose script runners do nothing.
 */
#include "ZrOfficePlatform.h"

std::unique_ptr<ZrOfficePlatform> ZrOfficePlatform::createDefault()
{
    return std::make_unique<ZrLinuxOfficePlatform>();
}
