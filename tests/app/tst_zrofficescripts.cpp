/*
 * Checks the text of the generated Office and iWork scripts without running them. Each _data
 * function fills a table, and Qt Test then runs the function of the same name once a row to
 * compare strings. The script builders are called while the table is being filled, so a row
 * already holds the finished script next to its expected text. The first pair covers whole
 * scripts, the second the two quoting functions that turn a text into a VBScript or AppleScript
 * literal.
 */
#include "ZrOfficeScripts.h"

#include <QTest>

// The generated scripts, byte for byte, with a temporary folder whose path
// holds a double quote and a backslash.
class tst_ZrOfficeScripts : public QObject
{
    Q_OBJECT

private slots:
    void scriptsAreExact_data()
    {
        // The value is /x/a"b\c/ once C++ has read the escapes. It ends in a slash because the
        // expected paths put the file name straight after it.
        const QString folder = QStringLiteral("/x/a\"b\\c/");
        // VBScript doubles the quote and leaves the backslash alone, so a"b\c becomes a""b\c. The
        // lines use filePath, which the script in front of them has to set. True lets
        // CreateTextFile replace a file left from before.
        const QString vbExchange = QStringLiteral(
            "Set zrFso = CreateObject(\"Scripting.FileSystemObject\")\n"
            "Set zrFile = zrFso.CreateTextFile(\"/x/a\"\"b\\c/zrd2011.dat\", True)\n"
            "zrFile.WriteLine filePath\n"
            "zrFile.Close\n");
        // AppleScript puts a backslash before both the quote and the backslash. Opening a file for
        // writing keeps its old content, so eof is set to 0 first; otherwise a short path written
        // over a longer one would leave the old tail behind.
        const QString appleExchange = QStringLiteral(
            "\tset zrOut to open for access (POSIX file \"/x/a\\\"b\\\\c/zrd2011.dat\") with write "
            "permission\n"
            "\tset eof of zrOut to 0\n"
            "\twrite (filePath & linefeed) to zrOut\n"
            "\tclose access zrOut\n");
        // Both %2 marks take the same word. The exchange part is joined on after arg() has run, so
        // its text is never searched for place markers.
        const auto appleConnect = [&](const char *application, const char *kind) {
            return QStringLiteral("try\n"
                                  "\ttell application \"%1\"\n"
                                  "\t\tsave first %2\n"
                                  "\t\tset zrFile to file of first %2\n"
                                  "\tend tell\n"
                                  "\tset filePath to POSIX path of (zrFile as alias)\n")
                       .arg(QLatin1String(application), QLatin1String(kind))
                + appleExchange + QStringLiteral("end try\n");
        };
        // The application is activated first because System Events sends the keystroke to
        // whichever application is in front.
        const auto paste = [](const char *application) {
            return QStringLiteral("try\n"
                                  "\ttell application \"%1\" to activate\n"
                                  "\ttell application \"System Events\" to keystroke \"v\" using "
                                  "command down\n"
                                  "end try\n")
                .arg(QLatin1String(application));
        };

        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        // The shared writer has a row of its own, so a change in it shows here as well as in the
        // two connect rows that end with the same text.
        QTest::newRow("exchange file writer") << exchangeFileWriterScript(folder) << vbExchange;
        // GetObject with its first argument left out attaches to a running Word and raises an
        // error if there is none. On Error Resume Next carries the script on past that, so the
        // exchange file is still written, with an empty line when filePath was never set.
        QTest::newRow("Word connect")
            << wordConnectScript(folder)
            << QStringLiteral("On Error Resume Next\n"
                              "Set zrApp = GetObject(, \"Word.Application\")\n"
                              "zrApp.Visible = True\n"
                              "zrApp.ActiveDocument.Save\n"
                              "filePath = zrApp.ActiveDocument.FullName\n")
                + vbExchange;
        QTest::newRow("PowerPoint connect")
            << powerpointConnectScript(folder)
            << QStringLiteral("On Error Resume Next\n"
                              "Set zrApp = GetObject(, \"Powerpoint.Application\")\n"
                              "zrApp.Visible = True\n"
                              "zrApp.ActivePresentation.Save\n"
                              "filePath = zrApp.ActivePresentation.FullName\n")
                + vbExchange;
        QTest::newRow("Pages connect")
            << pagesConnectScript(folder) << appleConnect("Pages", "document");
        QTest::newRow("Keynote connect")
            << keynoteConnectScript(folder) << appleConnect("Keynote", "slideshow");
        // In the branch for Type 8 the position, size and wrapping are read before Delete, since
        // the old shape cannot be asked afterwards, and are then given to the new picture. Type 7
        // gets an inline picture in place of the deleted selection; anything else gets a picture
        // added to Shapes with nothing deleted.
        QTest::newRow("Word insert")
            << wordInsertScript(folder)
            << QStringLiteral(
                   "On Error Resume Next\n"
                   "picturePath = \"/x/a\"\"b\\c/ZrGTemp.png\"\n"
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
                   "End If\n");
        // This builder takes no folder, so no path appears in the text. Unlike the Word insert
        // script it has no On Error Resume Next, so a failing line, such as ShapeRange(1) with no
        // shape selected, ends the script before the macro is run.
        QTest::newRow("PowerPoint insert")
            << powerpointInsertScript()
            << QStringLiteral("Set zrApp = GetObject(, \"Powerpoint.Application\")\n"
                              "zrApp.Visible = True\n"
                              "zrApp.ActiveWindow.Activate\n"
                              "Set zrShape = zrApp.ActiveWindow.Selection.ShapeRange(1)\n"
                              "shapeLeft = zrShape.Left\n"
                              "shapeTop = zrShape.Top\n"
                              "zrApp.ActiveWindow.Selection.Delete\n"
                              "zrApp.Run \"insertZrImage\"\n");
        QTest::newRow("Pages paste") << pagesPasteScript() << paste("Pages");
        QTest::newRow("Keynote paste") << keynotePasteScript() << paste("Keynote");
        // The document's name is written before any shape is activated, and the file
        // zrdExtractFinished.ini comes last, after both loops and the second wait. Its presence
        // therefore means that the script got to its end. InStr counts from 1 and gives 0 when
        // ZrDraw is not in the ProgID.
        QTest::newRow("Word extract")
            << wordExtractScript(folder)
            << QStringLiteral(
                   "On Error Resume Next\n"
                   "Set zrApp = GetObject(, \"Word.Application\")\n"
                   "Set zrDocument = zrApp.ActiveDocument\n"
                   "zrDocument.Save\n"
                   "Set zrFso = CreateObject(\"Scripting.FileSystemObject\")\n"
                   "Set zrFile = zrFso.CreateTextFile(\"/x/a\"\"b\\c/zrdExtract.ini\", True)\n"
                   "zrFile.Write zrDocument.FullName\n"
                   "zrFile.Close\n"
                   "WScript.Sleep 5000\n"
                   "For Each zrShape In zrDocument.InlineShapes\n"
                   "  If InStr(zrShape.OLEFormat.ProgID, \"ZrDraw\") > 0 Then "
                   "zrShape.OLEFormat.Activate\n"
                   "Next\n"
                   "For Each zrShape In zrDocument.Shapes\n"
                   "  If InStr(zrShape.OLEFormat.ProgID, \"ZrDraw\") > 0 Then "
                   "zrShape.OLEFormat.Activate\n"
                   "Next\n"
                   "WScript.Sleep 2000\n"
                   "Set zrFile = zrFso.CreateTextFile(\"/x/a\"\"b\\c/zrdExtractFinished.ini\", "
                   "True)\n"
                   "zrFile.Write \"Finished\"\n"
                   "zrFile.Close\n");
    }
    void scriptsAreExact()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        // The whole strings must match, tabs and the final line break included, so any deliberate
        // change to a builder needs the same change in its row.
        QCOMPARE(script, expected);
    }

    void literalsCannotEndEarly_data()
    {
        // The columns are QString although the rows pass plain C strings; Qt Test converts those
        // as they are streamed in. The values must follow the order of the columns.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("vbScript");
        QTest::addColumn<QString>("appleScript");
        QTest::newRow("plain") << "/tmp/a"
                               << "\"/tmp/a\""
                               << "\"/tmp/a\"";
        // Each quote is escaped by itself: two in the text become four in VBScript, and two pairs
        // of backslash and quote in AppleScript.
        QTest::newRow("quotes") << "a\"\"b"
                                << "\"a\"\"\"\"b\""
                                << "\"a\\\"\\\"b\"";
        // A lone backslash at the end would escape the closing quote in AppleScript, so it is
        // doubled there. In VBScript it has no special meaning and stays single.
        QTest::newRow("trailing backslash") << "a\\"
                                            << "\"a\\\""
                                            << "\"a\\\\\"";
        // A VBScript literal cannot span lines, so the text is cut at each break and joined with
        // Chr(13) and Chr(10); the empty literal is what stands between the two. Left uncut,
        // MsgBox 1 would become a statement of its own. AppleScript allows the break inside the
        // literal.
        QTest::newRow("line break") << "a\r\nMsgBox 1"
                                    << "\"a\" & Chr(13) & \"\" & Chr(10) & \"MsgBox 1\""
                                    << "\"a\r\nMsgBox 1\"";
    }
    void literalsCannotEndEarly()
    {
        QFETCH(QString, text);
        QFETCH(QString, vbScript);
        QFETCH(QString, appleScript);
        QCOMPARE(vbScriptLiteral(text), vbScript);
        QCOMPARE(appleScriptLiteral(text), appleScript);
    }
};

// No application object is created, as the tests only build and compare strings.
QTEST_APPLESS_MAIN(tst_ZrOfficeScripts)
#include "tst_zrofficescripts.moc"
