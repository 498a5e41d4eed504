/*
 * Checks how a series of month names, weekday names or number intervals continues from one or two
 * samples. Most tests are table-driven: a row holds the samples and the whole expected series as
 * one comma-joined string, and the matching slot sets up a fresh incrementor, calls next()
 * repeatedly and compares the joined result. An incrementor has to be given its start before
 * next() is called, and each next() moves it on, so the order of calls matters.
 */
#include "ZrLocaleScope.h"
#include "ZrStringIncrementor.h"
#include "ZrTestApp.h"

#include <QApplication>

namespace {
/// The texts a fill writes below the start: the start itself, then next().
QString series(ZrStringIncrementor &names, const QString &start, int count)
{
    // The start goes in as typed, so next() runs only count - 1 times and the first item says
    // nothing about the incrementor's own formatting.
    QStringList texts {start};
    for (int i = 1; i < count; ++i)
        texts << names.next();
    return texts.join(QLatin1Char(','));
}
} // namespace

// QtTest runs the private slots and feeds each one the rows of the slot with the same name plus
// _data. Q_OBJECT in a .cpp file needs the .moc include at the end.
class TestZrStringIncrementor : public QObject
{
    Q_OBJECT

private slots:
    void oneSample_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("expected");
        QTest::newRow("capitalised") << "Jan"
                                     << "Jan,Feb,Mar";
        QTest::newRow("upper case") << "JAN"
                                    << "JAN,FEB,MAR";
        QTest::newRow("lower case") << "jan"
                                    << "jan,feb,mar";
        QTest::newRow("year carried") << "Dec2020"
                                      << "Dec2020,Jan2021,Feb2021";
        // The year keeps its two digits when December carries into it: 99 becomes 00.
        QTest::newRow("two-digit year") << "Nov99"
                                        << "Nov99,Dec99,Jan00";
        QTest::newRow("weekday wraps") << "Sun"
                                       << "Sun,Mon,Tue";
        QTest::newRow("long month") << "March"
                                    << "March,April,May";
        QTest::newRow("long weekday") << "Monday"
                                      << "Monday,Tuesday,Wednesday";
        QTest::newRow("number before the name") << "1 Mon"
                                                << "1 Mon,1Tue,1Wed";
        QTest::newRow("word before the name") << "Week Mon"
                                              << "Week Mon,Week Mon,Week Mon";
        QTest::newRow("no name") << "apple"
                                 << "apple,apple,apple";
        QTest::newRow("empty") << ""
                               << ",,";
    }
    void oneSample()
    {
        QFETCH(QString, start);
        ZrStringIncrementor names;
        names.setStart(start);
        // The count is fixed, so each row above must list exactly three texts.
        QTEST(series(names, start, 3), "expected");
    }

    void twoSamples_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("expected");
        QTest::newRow("every other day") << "Mon"
                                         << "Wed" << 2 << "Mon,Wed,Fri,Sun,Tue";
        // The step takes the shorter way round the week: Wed to Mon is -2, not +5, and Mon - 2
        // wraps to Sat.
        QTest::newRow("backwards") << "Wed"
                                   << "Mon" << -2 << "Wed,Mon,Sat,Thu";
        // A second sample without a name leaves the step at 1.
        QTest::newRow("second no name") << "Jan"
                                        << "Apple" << 1 << "Jan,Feb,Mar";
        QTest::newRow("no name") << "apple"
                                 << "pear" << 1 << "apple,apple,apple";
        QTest::newRow("quarters") << "Jan2020"
                                  << "Apr2020" << 3 << "Jan2020,Apr2020,Jul2020,Oct2020,Jan2021";
    }
    void twoSamples()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, expected);
        ZrStringIncrementor names;
        names.setStartWithStep(first, second);
        QTEST(names.stepValue(), "step");
        // Four commas mean five texts. The first next() must return the second sample, as series()
        // supplies the first itself.
        QCOMPARE(series(names, first, int(expected.count(QLatin1Char(','))) + 1), expected);
    }

    void helpers()
    {
        QCOMPARE(letterCase(QStringLiteral("MON")), int(ZrStringIncrementor::UpperCase));
        QCOMPARE(letterCase(QStringLiteral("mon")), int(ZrStringIncrementor::LowerCase));
        QCOMPARE(letterCase(QStringLiteral("Mon")), int(ZrStringIncrementor::Capitalised));
        // Mixed case follows the first letter; upper case needs more than a capital at the front.
        QCOMPARE(letterCase(QStringLiteral("mON")), int(ZrStringIncrementor::LowerCase));
        QCOMPARE(letterCase(QStringLiteral("MoN")), int(ZrStringIncrementor::Capitalised));
        // The carry from 9 skips the letter b and raises the 2.
        QCOMPARE(incrementDigits(QStringLiteral("a2b9"), 1), QStringLiteral("a3b0"));
        // A carry out of the leading digit is dropped, so the length stays the same.
        QCOMPARE(incrementDigits(QStringLiteral("99"), 1), QStringLiteral("00"));
        QCOMPARE(incrementDigits(QStringLiteral("none"), 1), QStringLiteral("none"));
    }

    void intervals_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tens") << "10-20"
                              << "20-30,30-40";
        // The first minus is a sign and the second separates the bounds: -10 to 0 has width 10, so
        // the next interval is 0-10.
        QTest::newRow("leading minus") << "-10-0"
                                       << "0-10,10-20";
        QTest::newRow("negative bounds") << "-10--5"
                                         << "-5-0,0-5,5-10";
        QTest::newRow("halves") << "1.5-2"
                                << "2-2.5,2.5-3";
        QTest::newRow("spaces") << " 0-5 "
                                << "5-10";
    }
    void intervals()
    {
        QFETCH(QString, start);
        QFETCH(QString, expected);
        ZrIntervalIncrementor classes;
        classes.setStart(start);
        QStringList texts;
        // Unlike series(), the start is left out here, so next() supplies all the expected texts,
        // one more than there are commas.
        for (int i = 0; i <= expected.count(QLatin1Char(',')); ++i)
            texts << classes.next();
        QCOMPARE(texts.join(QLatin1Char(',')), expected);
    }
};

ZR_TEST_MAIN(TestZrStringIncrementor)
#include "tst_zrstringincrementor.moc"
