#pragma once

#include "ZrExec.h"

#include <QStringList>

/// A program as words: each instruction's text, "#n" for an opcode without
/// one, separated by spaces ("y = 2 * sin ( x )").
inline QString programWords(const ZrExecArray &program)
{
    QStringList words;
    for (const ZrExec &instruction : program.code) {
        const QString text = instruction.toString();
        words << (text.isEmpty() ? QStringLiteral("#%1").arg(instruction.opcode) : text);
    }
    return words.join(QLatin1Char(' '));
}

/// A program of (opcode, operand) pairs.
inline ZrExecArray makeProgram(std::initializer_list<ZrExec> instructions)
{
    ZrExecArray program;
    program.code.assign(instructions.begin(), instructions.end());
    return program;
}
