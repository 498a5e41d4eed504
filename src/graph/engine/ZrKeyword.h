#pragma once

#include <QString>

#include <array>

/// One function name of the tokeniser: the name (upper-case) is replaced by
/// its lower-case letter, which then stands for the opcode.
struct ZrKeyword
{
    QString name;
    QString letter;
    int opcode = 0;
    /// A trigonometric, inverse trigonometric or hyperbolic function, or CIS.
    bool angle = false;
};

/// The 37 keywords, in replacement order: longer names come before the
/// names they contain (COSEC before COS, SIGN0 before SIGN). Built once.
const std::array<ZrKeyword, 37> &keywordTable();
/// The keyword a lower-case letter stands for, or null.
const ZrKeyword *keywordForLetter(QChar letter);
