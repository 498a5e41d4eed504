#include "ZrAutoMaths.h"
#include "ZrTestApp.h"
#include "ZrWordLists.h"

#include <QTest>

using namespace ZrWordLists;

/// Automatic maths over the Debian word lists: every word stays text but
/// for the codes that are words of the lists.
class TestZrEnglishWords : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrTestApp::clearSettings(); }

    /// Every word of the word lists that holds letters only stays text in
    /// a sentence, in lower case and capitalised, but for the codes that
    /// convert (convertingWords), which do: the base lists, the words only
    /// the larger lists hold, the names only the names list holds, the
    /// possessives of all of them ("Cauchy's", "students'": a code's
    /// possessive is the code, then text) and their plurals that no list
    /// holds ("Nickys").
    void everyDictionaryWordStaysText_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("base lists") << int(Family::Base);
        QTest::newRow("larger lists") << int(Family::Larger);
        QTest::newRow("names") << int(Family::Names);
        QTest::newRow("possessives") << int(Family::Possessives);
        QTest::newRow("plurals") << int(Family::Plurals);
    }
    void everyDictionaryWordStaysText()
    {
        QFETCH(int, family);
        const WordFamilies &families = wordFamilies();
        if (families.base.isEmpty() || families.larger.isEmpty() || families.names.isEmpty())
            QFAIL("Missing word lists: scripts/setup.sh installs wamerican, wbritish, "
                  "wamerican-large, wbritish-large and miscfiles");
        const QStringList &words = families.of(Family(family));
        QVERIFY(words.size() > 100);
        const QString sentence = words.join(QLatin1Char(' '));
        ZrAutoMaths maths;
        const QList<ZrAERange> ranges = maths.equationRanges(sentence);
        QVector<bool> covered(sentence.size(), false);
        for (const ZrAERange &range : ranges)
            for (int i = range.start; i < range.start + range.length && i < sentence.size(); ++i)
                covered[i] = true;
        QStringList wrong;
        int position = 0;
        for (const QString &word : words) {
            // The stretch of the word that is a code.
            qsizetype codeLength = convertingWords().contains(word) ? word.size() : 0;
            if (Family(family) == Family::Possessives) {
                const qsizetype apostrophe = word.lastIndexOf(QLatin1Char('\''));
                if (convertingWords().contains(word.left(apostrophe)))
                    codeLength = apostrophe;
            }
            for (qsizetype i = 0; i < word.size(); ++i)
                if (covered.at(position + int(i)) != (i < codeLength)) {
                    wrong << word;
                    break;
                }
            position += int(word.size()) + 1;
        }
        QVERIFY2(wrong.isEmpty(),
            qPrintable(QStringLiteral("%1 of %2 words: %3")
                           .arg(wrong.size())
                           .arg(words.size())
                           .arg(wrong.mid(0, 400).join(' '))));
    }
};

ZR_TEST_MAIN(TestZrEnglishWords)
#include "tst_zrenglishwords.moc"
