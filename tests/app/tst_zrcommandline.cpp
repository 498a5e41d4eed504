/*
 * Checks parseCommandLine against a table of argument lists and the values each list must give. Qt
 * Test fills the table by running parse_data and then calls parse once for each row, so a column
 * needs the same name and type where it is added and where it is fetched. The program name is put
 * in front by parse and is not part of the table.
 */
#include "ZrCommandLine.h"

#include "ZrTestApp.h"

#include <QTest>

/// The command line: keywords in any case, a file to open, and the exchange
/// file name, which is taken only as a bare name.
class TestZrCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The mode is a plain int here, so parse casts the parsed value before comparing.
        QTest::addColumn<int>("oleMode");
        QTest::addColumn<bool>("installWord");
        QTest::addColumn<bool>("hasArgument");
        QTest::addColumn<QString>("exchangeFile");

        QTest::newRow("none") << QStringList() << 0 << false << false << QString();
        QTest::newRow("word in lower case") << QStringList {"word"} << 0 << true << true << "";
        QTest::newRow("OleNew") << QStringList {"OleNew", "zrd2011.dat"} << 1 << false << true
                                << "zrd2011.dat";
        QTest::newRow("oleedit without a file")
            << QStringList {"oleedit"} << 2 << false << true << QString();
        QTest::newRow("OLEUPDATE")
            << QStringList {"OLEUPDATE", "obj 1.dat"} << 4 << false << true << "obj 1.dat";
        QTest::newRow("a document") << QStringList {"/home/u/a.zrd"} << 0 << false << true << "";
        QTest::newRow("a document and a name")
            << QStringList {"a.zrd", "b"} << 0 << false << true << "b";
        // A separator, a dot name or a control character drops the file name, while the keyword
        // still sets mode 2; the space in "obj 1.dat" above is accepted.
        for (const char *unsafe : {"../x", "/tmp/x", "a/b", "a\\b", ".", "..", "a\nb", "a\tb"}) {
            QTest::newRow(qPrintable(QStringLiteral("unsafe %1").arg(QLatin1String(unsafe))))
                << QStringList {"OLEEDIT", QLatin1String(unsafe)} << 2 << false << true
                << QString();
        }
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, oleMode);
        QFETCH(bool, installWord);
        QFETCH(bool, hasArgument);
        QFETCH(QString, exchangeFile);

        const ZrCommandLine line
            = parseCommandLine(QStringList {QStringLiteral("zrdraw")} + arguments);
        QCOMPARE(int(line.oleMode), oleMode);
        QCOMPARE(line.installWordTemplates, installWord);
        QCOMPARE(line.hasArgument, hasArgument);
        // value(0) gives an empty string for the row without arguments, where at(0) would be out
        // of range.
        QCOMPARE(line.firstArgument, arguments.value(0));
        QCOMPARE(line.commandLineFile, exchangeFile);
    }
};

ZR_TEST_MAIN(TestZrCommandLine)
#include "tst_zrcommandline.moc"
