/*
 * Accepts a format-3 record by testing the document's format version, consuming no bytes.
 */
#include "ZrEditDataQuadrilateral.h"

#include "ZrGlobals.h"

bool ZrEditDataQuadrilateral::readV3(QDataStream &)
{
    return isFormatVersion3();
}

bool ZrEditDataQuadrilateral::isFormatVersion3()
{
    return documentFormatVersion == zrFormatV3;
}
