#pragma once

#include "ZrOleMode.h"

#include <QString>
#include <QStringList>

/// What the command line asks of start-up.
struct ZrCommandLine
{
    ZrOleMode oleMode = OleNone;
    /// "WORD": install the word-processor templates and end the process.
    bool installWordTemplates = false;
    /// Whether there is an argument after the program name.
    bool hasArgument = false;
    QString firstArgument;
    /// The second argument when it is a bare file name, else empty.
    QString commandLineFile;
};

/// Reads the arguments (the program name first). The first argument is
/// compared in upper case with "OLENEW", "OLEEDIT", "OLEUPDATE" and "WORD";
/// any other names a file to open.
ZrCommandLine parseCommandLine(const QStringList &arguments);
/// True for a plain file name that cannot leave the folder it is put in:
/// not empty, no separator, not "." or "..", no control character.
bool isBareFileName(const QString &name);
