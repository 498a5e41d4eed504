/*
 * Checks the step from one point label to the next, in plain letters and digits or in spelled-out
 * Greek letters. A row holds a label, the Greek switch and the expected successor, and one test
 * function compares them, so a new case needs only a row.
 */
#include "ZrAutoName.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

/// The automatic names of marked points.
class TestZrAutoName : public QObject
{
    Q_OBJECT

private slots:
    void nextName_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<bool>("greek");
        QTest::addColumn<QString>("next");
        // A carry runs leftwards, AZ to BA, but the length is kept: Z9 wraps to A0, and the
        // underscore in A_9 stops the carry. With greek set, B gives GA, while Q and GB match no
        // Greek letter name and step as plain text.
        const struct
        {
            const char *previous;
            bool greek;
            const char *next;
        } rows[] = {{"A", false, "B"}, {"Z", false, "A"}, {"AZ", false, "BA"}, {"a9", false, "b0"},
            {"P1", false, "P2"}, {"P9", false, "Q0"}, {"Z9", false, "A0"}, {"99", false, "00"},
            {"z", false, "a"}, {"A_9", false, "A_0"}, {"A'", false, "B'"}, {"(P1)", false, "(P2)"},
            {"''", false, "''"}, {"", false, ""}, {"\u00c4", false, "\u00c4"}, {"A", true, "B"},
            {"B", true, "GA"}, {"E", true, "Z"}, {"OM", true, "A"}, {"al", true, "be"},
            {"om", true, "al"}, {"PS", true, "OM"}, {"o", true, "pi"}, {"Q", true, "R"},
            {"GB", true, "GC"}, {"(TH)'", true, "(I)'"}};
        for (const auto &row : rows) {
            QTest::addRow("%s%s", row.previous, row.greek ? " greek" : "")
                << QString::fromUtf8(row.previous) << row.greek << QString::fromUtf8(row.next);
        }
    }

    void nextName()
    {
        QFETCH(QString, previous);
        QFETCH(bool, greek);
        QFETCH(QString, next);
        QCOMPARE(ZrAutoName::nextName(previous, greek), next);
    }
};

ZR_TEST_MAIN(TestZrAutoName)
#include "tst_zrautoname.moc"
