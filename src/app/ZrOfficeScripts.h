#pragma once

#include <QString>

// The scripts that exchange pictures with office programs. Each is a pure
// function of the temporary folder (ending in "/"), which it pastes only as
// a string literal of the script's language. VBScript texts are for the
// Windows script host, the others for the AppleScript runner.

/// A VBScript string literal: in double quotes, inner ones doubled; line
/// breaks as Chr() pieces, since a literal cannot span lines.
QString vbScriptLiteral(const QString &text);
/// An AppleScript string literal: in double quotes, backslash and double
/// quote escaped by a backslash.
QString appleScriptLiteral(const QString &text);

/// Appended to a connect script: writes the variable filePath as one line
/// into the exchange file.
QString exchangeFileWriterScript(const QString &tempFolder);
QString wordConnectScript(const QString &tempFolder);
QString powerpointConnectScript(const QString &tempFolder);
QString pagesConnectScript(const QString &tempFolder);
QString keynoteConnectScript(const QString &tempFolder);
/// Puts the returned picture in place of the selection in the word processor.
QString wordInsertScript(const QString &tempFolder);
/// Runs the presentation's macro "insertZrImage"; no error suppression.
QString powerpointInsertScript();
QString pagesPasteScript();
QString keynotePasteScript();
/// Activates every embedded object of the program in the open document, so
/// that each leaves its converted file, then writes the finished marker.
QString wordExtractScript(const QString &tempFolder);

/// File names of the exchange protocol, inside the temporary folder.
namespace ZrOfficeFiles {
inline const char *const exchangeFile = "zrd2011.dat";
inline const char *const windowsScriptFile = "temp.vbs";
inline const char *const insertedPicture = "ZrGTemp.png";
inline const char *const oleStatusFile = "zrdolestatus.txt";
inline const char *const extractFile = "zrdExtract.ini";
inline const char *const extractFinishedFile = "zrdExtractFinished.ini";
} // namespace ZrOfficeFiles
