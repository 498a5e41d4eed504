#pragma once

#include <QtGlobal>

/// How a label, text box or annotation decides what of its text is an
/// equation. Stored in style records and annotations as a 32-bit integer.
enum ZrEquationMode : qint32 {
    /// The text is shown as plain text.
    EquationModeText = 0,
    /// The whole text goes to the equation engine unchanged.
    EquationModeEquation = 1,
    /// Automatic detection: the text is converted by ZrAutoMaths::convert
    /// (in rich text its maths words are underlined) before it is set.
    EquationModeAuto = 2,
};
