/*
 * Defines the one global conventions object, parentless because its storage is static.
 */
#include "ZrStatCompatibility.h"

ZrStatCompatibility::ZrStatCompatibility() : QObject(nullptr)
{ }

ZrStatCompatibility gStatCompatibility;
