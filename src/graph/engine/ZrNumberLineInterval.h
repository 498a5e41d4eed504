#pragma once

#include "ZrDomain.h"

#include <QString>

/// The interval a number line shows, read from text such as "[-2,3)",
/// "x>=1", "x!=3" or "-1<x<=4". The number-line figure owns it and sets
/// `valid`; reading only ever clears it.
struct ZrNumberLineInterval
{
    /// Stores the text and reads it; the ends stay at +-100000 (kind 1)
    /// unless the text sets them. Text that does not read clears `valid`.
    void setText(const QString &text);

    QString text;
    bool valid = true;
    double low = -100000.0;
    double high = 100000.0;
    int lowEndKind = DomainEndUnbounded;
    int highEndKind = DomainEndUnbounded;
    /// The text names exactly one of x and y.
    bool hasVariable = false;
    /// The text is "x != v": both ends are v, open.
    bool pointExcluded = false;
};
