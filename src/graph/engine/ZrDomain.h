#pragma once

#include <QString>

/// End marks of a domain as the plotting draws them.
enum ZrDomainEndKind : int {
    DomainEndNone = 0,
    DomainEndUnbounded = 1,
    DomainEndClosed = 6,
    DomainEndOpen = 7,
};

/// The result of one domain parse: the range of the parameter, its texts and
/// end marks, and at most one excluded value.
struct ZrDomain
{
    bool valid = true;
    double start = -1e8;
    double end = 1e7;
    QString startText;
    QString endText;
    int lowEndKind = DomainEndUnbounded;
    int highEndKind = DomainEndUnbounded;
    /// The parse found the ends typed (bounding the values the graph
    /// derives) and open (no points of the domain).
    bool startBounded = false;
    bool endBounded = false;
    bool startOpen = false;
    bool endOpen = false;
    /// Opcode of the restricted variable (1 x, 2 y, 3 z, 5 t, 6 theta), 0 for
    /// a bare interval, 14 for a mixture.
    int variable = 0;
    /// A value the domain excludes (from a "not equal" inequality).
    bool hasPoint = false;
    double pointX = 0.0;
};
