#pragma once

#include <QString>

/// English words that the scores of automatic detection would take for
/// maths, for the letter pairs inside them that are Greek, unit or function
/// codes ("six", "pixel", "yet"). The table is made from the Debian word
/// lists (wamerican, wbritish, their larger lists and the names list of
/// miscfiles): every word of letters only that, in lower case or
/// capitalised, scores as maths without it, less the words that are codes
/// themselves ("pi", "sin", "cm", the Greek letters' names) and those that
/// the endings below reach.
namespace ZrEnglishWords {

/// Whether the word, in lower case or with only its first letter a
/// capital, is one of the table's words, or is one with "s", "es", "ies"
/// (for "y") or "ly" after it and three letters or more before it.
bool contains(const QString &word);

} // namespace ZrEnglishWords
