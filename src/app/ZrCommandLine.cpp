/*
 * Sorts the program's arguments into start-up requests and tells bare file names from paths.
 */
#include "ZrCommandLine.h"

ZrCommandLine parseCommandLine(const QStringList &arguments)
{
    ZrCommandLine result;
    if (arguments.size() < 2)
        return result;
    result.hasArgument = true;
    // Kept as typed; the comparison uses an upper-cased copy, so "oleNew" selects OleNew while a
    // file path keeps its case.
    result.firstArgument = arguments.at(1);
    const QString keyword = result.firstArgument.toUpper();
    if (keyword == QLatin1String("OLENEW"))
        result.oleMode = OleNew;
    else if (keyword == QLatin1String("OLEEDIT"))
        result.oleMode = OleEdit;
    else if (keyword == QLatin1String("OLEUPDATE"))
        result.oleMode = OleUpdate;
    else if (keyword == QLatin1String("WORD"))
        result.installWordTemplates = true;
    // The exchange file's name is pasted into paths that are written and
    // deleted, so only a bare name is taken.
    if (arguments.size() >= 3 && isBareFileName(arguments.at(2)))
        result.commandLineFile = arguments.at(2);
    return result;
}

bool isBareFileName(const QString &name)
{
    // "." and ".." hold no separator, so the loop below would accept them although they name
    // folders.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
