#pragma once

#include <QString>

/// One placeholder of an annotation's text, such as "$point", and the text
/// it stands for.
struct ZrAnnotationParameter
{
    QString name;
    QString value;

    bool operator==(const ZrAnnotationParameter &other) const
    {
        return name == other.name && value == other.value;
    }
};
