#pragma once

#include <QtGlobal>

/// The office program the window is connected to; stored as a byte in the
/// document header, so the numbers keep their values.
enum ZrConnectTarget : quint8 {
    ConnectNone = 0,
    ConnectWord = 1,
    ConnectPowerPoint = 2,
    ConnectPages = 3,
    ConnectKeynote = 4,
    /// Another file chosen by the user.
    ConnectOtherFile = 5,
    ConnectOneNote = 6,
    ConnectLibreOffice = 7,
    ConnectMathML = 8,
    ConnectLatex = 9,
};
