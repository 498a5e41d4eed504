/*
 * Builds the text of VBScript and AppleScript programs as strings; nothing here runs a script or
 * touches a file. The connect scripts save the open document and write its path into the exchange
 * file. The insert and paste scripts bring the picture back, and the extract script activates
 * embedded objects between writing a start file and a finished file. Paths enter a script through
 * the literal function of its language, while application and property names are constants pasted
 * as they are. The Word and PowerPoint connect scripts share one template, and Pages and Keynote
 * share another.
 */
#include "ZrOfficeScripts.h"

#include "ZrGlobals.h"

#include <QDir>

namespace {
// QDir::filePath adds a separator if the folder lacks one, so a folder ending in "/" does not get
// a double slash.
QString inFolder(const QString &tempFolder, const char *name)
{
    return QDir(tempFolder).filePath(QLatin1String(name));
}

/// Writes the script's filePath into the exchange file (AppleScript).
QString appleExchangeWriter(const QString &tempFolder)
{
    // Opening for write access keeps the old content, so eof is set to 0 first; otherwise the tail
    // of a longer earlier path would remain behind the new one. The lines expect the variable
    // filePath to be set already and are indented to sit inside the caller's try block.
    return QStringLiteral("\tset zrOut to open for access (POSIX file %1) with write permission\n"
                          "\tset eof of zrOut to 0\n"
                          "\twrite (filePath & linefeed) to zrOut\n"
                          "\tclose access zrOut\n")
        .arg(appleScriptLiteral(inFolder(tempFolder, ZrOfficeFiles::exchangeFile)));
}

// documentKind is the class word that follows "first" in both the save and the file line. The
// writer is placed before "end try", so a failed save or a document without a file jumps past it
// and the exchange file is not written.
QString appleConnectScript(
    const QString &tempFolder, const char *application, const char *documentKind)
{
    return QStringLiteral("try\n"
                          "\ttell application \"%1\"\n"
                          "\t\tsave first %2\n"
                          "\t\tset zrFile to file of first %2\n"
                          "\tend tell\n"
                          "\tset filePath to POSIX path of (zrFile as alias)\n")
               .arg(QLatin1String(application), QLatin1String(documentKind))
        + appleExchangeWriter(tempFolder) + QStringLiteral("end try\n");
}

// The keystroke goes to whichever program is in front, so the target is activated first. The
// script passes no picture: it must be on the clipboard before the script runs.
QString applePasteScript(const char *application)
{
    return QStringLiteral("try\n"
                          "\ttell application \"%1\" to activate\n"
                          "\ttell application \"System Events\" to keystroke \"v\" using command "
                          "down\n"
                          "end try\n")
        .arg(QLatin1String(application));
}

// activeDocument is the property read from the application object, so "ActiveDocument" gives
// zrApp.ActiveDocument.Save. Errors are passed over here, unlike in the AppleScript version: when
// GetObject finds no running program, filePath stays empty and the writer still runs, leaving an
// empty line in the exchange file.
QString officeConnectScript(
    const QString &tempFolder, const char *application, const char *activeDocument)
{
    return QStringLiteral("On Error Resume Next\n"
                          "Set zrApp = GetObject(, \"%1\")\n"
                          "zrApp.Visible = True\n"
                          "zrApp.%2.Save\n"
                          "filePath = zrApp.%2.FullName\n")
               .arg(QLatin1String(application), QLatin1String(activeDocument))
        + exchangeFileWriterScript(tempFolder);
}

/// VBScript lines that write text (a VBScript expression) into a file.
QString vbWriteFile(const QString &path, const QString &expression)
{
    // The script must have set zrFso before these lines. Both values go in through one arg() call,
    // so a "%2" inside the path is not mistaken for the second placeholder. The expression is
    // pasted unquoted, so fixed text has to bring its own quotes.
    return QStringLiteral("Set zrFile = zrFso.CreateTextFile(%1, True)\n"
                          "zrFile.Write %2\n"
                          "zrFile.Close\n")
        .arg(vbScriptLiteral(path), expression);
}
} // namespace

// The result is an expression that may consist of several joined pieces. For example, a"b becomes
// "a""b", and a line feed between a and b gives "a" & Chr(10) & "b".
QString vbScriptLiteral(const QString &text)
{
    QString literal = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            literal += QStringLiteral("\"\"");
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            literal += QStringLiteral("\" & Chr(%1) & \"").arg(c.unicode());
        else
            literal += c;
    }
    return literal + QLatin1Char('"');
}

// The backslash has to be escaped along with the quote, or a text ending in a backslash would
// escape the closing quote. For example, a\b becomes "a\\b".
QString appleScriptLiteral(const QString &text)
{
    QString literal = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            literal += QLatin1Char('\\');
        literal += c;
    }
    return literal + QLatin1Char('"');
}

// Creates its own zrFso, so it can follow a script that has none. The True argument lets it
// replace an exchange file left from an earlier run.
QString exchangeFileWriterScript(const QString &tempFolder)
{
    return QStringLiteral("Set zrFso = CreateObject(\"Scripting.FileSystemObject\")\n"
                          "Set zrFile = zrFso.CreateTextFile(%1, True)\n"
                          "zrFile.WriteLine filePath\n"
                          "zrFile.Close\n")
        .arg(vbScriptLiteral(inFolder(tempFolder, ZrOfficeFiles::exchangeFile)));
}

QString wordConnectScript(const QString &tempFolder)
{
    return officeConnectScript(tempFolder, "Word.Application", "ActiveDocument");
}

QString powerpointConnectScript(const QString &tempFolder)
{
    return officeConnectScript(tempFolder, "Powerpoint.Application", "ActivePresentation");
}

QString pagesConnectScript(const QString &tempFolder)
{
    return appleConnectScript(tempFolder, "Pages", "document");
}

QString keynoteConnectScript(const QString &tempFolder)
{
    return appleConnectScript(tempFolder, "Keynote", "slideshow");
}

QString wordInsertScript(const QString &tempFolder)
{
    // A selection of type 8 is handled as a floating shape: its position, size and wrapping are
    // read before Delete, because the shape cannot be asked afterwards, and are then given to the
    // new picture. Type 7 is replaced by an inline picture, which takes its place in the text and
    // needs no position. With any other selection nothing is deleted and the picture is added as a
    // floating shape.
    return QStringLiteral("On Error Resume Next\n"
                          "picturePath = %1\n"
                          "Set zrApp = GetObject(, \"Word.Application\")\n"
                          "zrApp.WindowState = 6\n"
                          "zrApp.WindowState = 0\n"
                          "zrApp.Visible = True\n"
                          "zrApp.Activate\n"
                          "Set zrSelection = zrApp.Selection\n"
                          "If zrSelection.Type = 8 Then\n"
                          "  Set zrShape = zrSelection.ShapeRange(1)\n"
                          "  shapeLeft = zrShape.Left\n"
                          "  shapeTop = zrShape.Top\n"
                          "  shapeWidth = zrShape.Width\n"
                          "  shapeHeight = zrShape.Height\n"
                          "  shapeWrap = zrShape.WrapFormat.Type\n"
                          "  zrSelection.Delete\n"
                          "  Set zrShape = zrApp.ActiveDocument.Shapes.AddPicture(picturePath)\n"
                          "  zrShape.Left = shapeLeft\n"
                          "  zrShape.Top = shapeTop\n"
                          "  zrShape.Width = shapeWidth\n"
                          "  zrShape.Height = shapeHeight\n"
                          "  zrShape.WrapFormat.Type = shapeWrap\n"
                          "ElseIf zrSelection.Type = 7 Then\n"
                          "  zrSelection.Delete\n"
                          "  zrApp.ActiveDocument.InlineShapes.AddPicture picturePath\n"
                          "Else\n"
                          "  zrApp.ActiveDocument.Shapes.AddPicture picturePath\n"
                          "End If\n")
        .arg(vbScriptLiteral(inFolder(tempFolder, ZrOfficeFiles::insertedPicture)));
}

QString powerpointInsertScript()
{
    // Since errors are not suppressed, a missing selection stops the script at ShapeRange(1),
    // before anything is deleted and before the macro runs. The macro gets no arguments.
    return QStringLiteral("Set zrApp = GetObject(, \"Powerpoint.Application\")\n"
                          "zrApp.Visible = True\n"
                          "zrApp.ActiveWindow.Activate\n"
                          "Set zrShape = zrApp.ActiveWindow.Selection.ShapeRange(1)\n"
                          "shapeLeft = zrShape.Left\n"
                          "shapeTop = zrShape.Top\n"
                          "zrApp.ActiveWindow.Selection.Delete\n"
                          "zrApp.Run \"insertZrImage\"\n");
}

QString pagesPasteScript()
{
    return applePasteScript("Pages");
}

QString keynotePasteScript()
{
    return applePasteScript("Keynote");
}

QString wordExtractScript(const QString &tempFolder)
{
    // Both loops below use this line. InStr returns the position of the program's stem within the
    // ProgID, or 0 when it is absent, so objects of other programs are left alone.
    const QString activate = QStringLiteral(
        "  If InStr(zrShape.OLEFormat.ProgID, %1) > 0 Then zrShape.OLEFormat.Activate\n")
                                 .arg(vbScriptLiteral(gProgramStem));
    // The order is the protocol: the document is saved, its full name is written to the extract
    // file, and the finished file comes last, after the activations and a further pause of two
    // seconds. Inline and floating shapes are separate collections in Word, hence two loops. zrFso
    // is created up front because vbWriteFile relies on it. A failing activation stops neither the
    // loops nor the finished marker.
    return QStringLiteral("On Error Resume Next\n"
                          "Set zrApp = GetObject(, \"Word.Application\")\n"
                          "Set zrDocument = zrApp.ActiveDocument\n"
                          "zrDocument.Save\n"
                          "Set zrFso = CreateObject(\"Scripting.FileSystemObject\")\n")
        + vbWriteFile(
            inFolder(tempFolder, ZrOfficeFiles::extractFile), QStringLiteral("zrDocument.FullName"))
        + QStringLiteral("WScript.Sleep 5000\n"
                         "For Each zrShape In zrDocument.InlineShapes\n")
        + activate
        + QStringLiteral("Next\n"
                         "For Each zrShape In zrDocument.Shapes\n")
        + activate
        + QStringLiteral("Next\n"
                         "WScript.Sleep 2000\n")
        + vbWriteFile(inFolder(tempFolder, ZrOfficeFiles::extractFinishedFile),
            QStringLiteral("\"Finished\""));
}
