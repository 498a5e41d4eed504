#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

/// Continues month and weekday names down a filled column ("Mar2020",
/// "Apr2020"; "Mon", "Wed", "Fri"), keeping the letter case and the text
/// around the name and carrying the number beside it on at each wrap.
/// Started once, then next() gives the following texts; the first filled row
/// takes the start text itself.
class ZrStringIncrementor : public QObject
{
    Q_OBJECT

public:
    /// Letter case of a matched name as it is written back.
    enum LetterCase { LowerCase = 0, UpperCase = 1, Capitalised = 2 };

    /// One list of names (upper case) and where the series stands in it.
    class NameList
    {
    public:
        /// Empties the list; every part between separators, upper-cased, is a name.
        void setNames(const QString &text, const QString &separator);
        /// Position of the first name that matches the text (stored); -1 when none.
        int find(const QString &text);
        /// Whether the name occurs in the text with a numeric rest around it;
        /// the letter case, prefix and suffix are taken even when it does not.
        bool matches(const QString &name, const QString &text);
        /// Advances by step names (wrapping) and gives the text.
        QString next(int step);

        QStringList names;
        int wrap = 1;
        int position = -1;
        QString prefix;
        QString suffix;
        int wrapped = 0;
        int letterCase = LowerCase;
    };

    static constexpr int listCount = 4;

    ZrStringIncrementor();

    void setStart(const QString &text);
    /// Two consecutive samples: the step is the distance between their names.
    void setStartWithStep(const QString &first, const QString &second);
    QString next();

    int matchedList() const { return matched; }
    int stepValue() const { return step; }

private:
    void loadLists();

    NameList lists[listCount];
    int matched = -1;
    QString start;
    int step = 1;
};

/// ZrStringIncrementor::LetterCase of a word.
int letterCase(const QString &word);
/// Adds n to the number formed by the text's digits, written back into the
/// digit positions from the end; a text without digits is unchanged.
QString incrementDigits(const QString &text, int n);

/// Continues a class interval: "10-20" gives "20-30", "30-40".
class ZrIntervalIncrementor
{
public:
    void setStart(const QString &text);
    QString next();

    QString lower;
    QString upper;
    double step = 0;
};
