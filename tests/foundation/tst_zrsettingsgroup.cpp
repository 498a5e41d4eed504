#include "ZrSettingsGroup.h"
#include "ZrTestApp.h"

#include <QColor>
#include <QCoreApplication>
#include <QDataStream>
#include <QSettings>
#include <QTest>

#include <optional>

/// The kept settings object reads what any QSettings of the program
/// writes, at once, as a fresh QSettings would.
class TestZrSettingsGroup : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrTestApp::clearSettings(); }

    void readsAsAFreshQSettings()
    {
        const ZrSettingsGroup line(QStringLiteral("Line"));
        QCOMPARE(line.value(QStringLiteral("Stop"), 2).toInt(), 2);
        QVERIFY(!line.contains(QStringLiteral("Stop")));
        {
            // "Set As Default": written, not yet synced, then synced.
            QSettings writer;
            writer.setValue(QStringLiteral("Line/Stop"), 5);
            QCOMPARE(line.value(QStringLiteral("Stop"), 2).toInt(), 5);
        }
        QCOMPARE(ZrSettingsGroup(QStringLiteral("Line")).value(QStringLiteral("Stop")).toInt(), 5);
        QVERIFY(line.contains(QStringLiteral("Stop")));
        // Keys of the root and of other groups are apart.
        QCOMPARE(ZrSettingsGroup().value(QStringLiteral("Stop"), 7).toInt(), 7);
        QCOMPARE(ZrSettingsGroup().value(QStringLiteral("Line/Stop")).toInt(), 5);
        QSettings().remove(QStringLiteral("Line"));
        QCOMPARE(line.value(QStringLiteral("Stop"), 2).toInt(), 2);
        QSettings().setValue(QStringLiteral("Line/Stop"), 6);
        ZrTestApp::clearSettings();
        QCOMPARE(line.value(QStringLiteral("Stop"), 2).toInt(), 2);
    }

    void keptValuesAnswerWhatWasFirstRead()
    {
        // Inside the scopes each key is read from the store once; a key
        // the store lacks keeps answering each caller's own fallback.
        QSettings().setValue(QStringLiteral("Line/Stop"), 5);
        const ZrSettingsGroup line(QStringLiteral("Line"));
        {
            const ZrSettingsGroup::KeptValues outer;
            QCOMPARE(line.value(QStringLiteral("Stop"), 2).toInt(), 5);
            QCOMPARE(line.value(QStringLiteral("Start"), 3).toInt(), 3);
            QVERIFY(!line.contains(QStringLiteral("Start")));
            {
                const ZrSettingsGroup::KeptValues inner;
                QSettings().setValue(QStringLiteral("Line/Stop"), 8);
                QSettings().setValue(QStringLiteral("Line/Start"), 9);
            }
            QCOMPARE(line.value(QStringLiteral("Stop"), 2).toInt(), 5);
            QCOMPARE(line.value(QStringLiteral("Start"), 4).toInt(), 4);
        }
        // Once the last scope ends the store answers again.
        QCOMPARE(line.value(QStringLiteral("Stop"), 2).toInt(), 8);
        QCOMPARE(line.value(QStringLiteral("Start"), 4).toInt(), 9);
        QVERIFY(line.contains(QStringLiteral("Start")));
    }

    void keptObjectIsBuiltOncePerScope()
    {
        struct Defaults
        {
            int stop = 0;
        };
        int builds = 0;
        const auto build = [&builds] {
            ++builds;
            return Defaults {
                ZrSettingsGroup(QStringLiteral("Line")).value(QStringLiteral("Stop"), 2).toInt()};
        };
        QSettings().setValue(QStringLiteral("Line/Stop"), 6);
        QVERIFY(!ZrSettingsGroup::keptObject<Defaults>(build));
        {
            const ZrSettingsGroup::KeptValues scope;
            QCOMPARE(ZrSettingsGroup::keptObject<Defaults>(build)->stop, 6);
            QSettings().setValue(QStringLiteral("Line/Stop"), 7);
            QCOMPARE(ZrSettingsGroup::keptObject<Defaults>(build)->stop, 6);
            QCOMPARE(builds, 1);
        }
        // A new scope builds again from what the store holds now.
        const ZrSettingsGroup::KeptValues scope;
        QCOMPARE(ZrSettingsGroup::keptObject<Defaults>(build)->stop, 7);
        QCOMPARE(builds, 2);
    }

    void followsTheApplicationsStore()
    {
        QSettings().setValue(QStringLiteral("Circle/Size"), 40);
        QCOMPARE(
            ZrSettingsGroup(QStringLiteral("Circle")).value(QStringLiteral("Size")).toInt(), 40);
        QCoreApplication::setApplicationName(QStringLiteral("ZrTestOther"));
        QCOMPARE(
            ZrSettingsGroup(QStringLiteral("Circle")).value(QStringLiteral("Size"), 1).toInt(), 1);
        QSettings().setValue(QStringLiteral("Circle/Size"), 50);
        QCOMPARE(
            ZrSettingsGroup(QStringLiteral("Circle")).value(QStringLiteral("Size")).toInt(), 50);
        QSettings().clear();
        QCoreApplication::setApplicationName(QStringLiteral("ZrTest"));
        QCOMPARE(
            ZrSettingsGroup(QStringLiteral("Circle")).value(QStringLiteral("Size")).toInt(), 40);
    }

    // A text longer than any the program writes (a damaged file's 200,000
    // characters made the first figures take up to 50 s) reads as absent,
    // in and out of a kept scope; numbers out of a reader's range or
    // unreadable give its fallback.
    void unreadableValuesGiveTheFallback()
    {
        const QString longest(ZrSettingsGroup::longestText, QLatin1Char('a'));
        QSettings settings;
        settings.setValue(QStringLiteral("Line/Font"), longest + QLatin1Char('a'));
        settings.setValue(QStringLiteral("Line/Info"), longest);
        settings.setValue(QStringLiteral("Line/List"), QStringList(600, QStringLiteral("ab")));
        settings.setValue(QStringLiteral("Line/Bytes"), QByteArray(5000, 'b'));
        settings.setValue(QStringLiteral("Line/Places"), 2147483647);
        settings.setValue(QStringLiteral("Line/Three"), 3);
        settings.setValue(QStringLiteral("Line/Ratio"), QStringLiteral("nan"));
        settings.setValue(QStringLiteral("Line/Half"), 0.5);
        const ZrSettingsGroup line(QStringLiteral("Line"));
        for (const bool kept : {false, true}) {
            std::optional<ZrSettingsGroup::KeptValues> scope;
            if (kept)
                scope.emplace();
            QCOMPARE(line.value(QStringLiteral("Font"), 7).toInt(), 7);
            QVERIFY(!line.contains(QStringLiteral("Font")));
            QCOMPARE(line.value(QStringLiteral("Info")).toString(), longest);
            QVERIFY(!line.contains(QStringLiteral("List")));
            QVERIFY(!line.contains(QStringLiteral("Bytes")));
            QCOMPARE(line.intValue(QStringLiteral("Places"), 2, 0, 9), 2);
            QCOMPARE(line.intValue(QStringLiteral("Three"), 2, 0, 9), 3);
            QCOMPARE(line.intValue(QStringLiteral("Three"), 2, 4, 9), 2);
            QCOMPARE(line.intValue(QStringLiteral("Absent"), 2, 0, 9), 2);
            QCOMPARE(line.numberValue(QStringLiteral("Ratio"), 0.25, 0, 1), 0.25);
            QCOMPARE(line.numberValue(QStringLiteral("Half"), 0.25, 0, 1), 0.5);
            QCOMPARE(line.numberValue(QStringLiteral("Three"), 0.25, 0, 1), 0.25);
        }
        QVERIFY(ZrSettingsGroup::readable(QVariant(42)));
        QVERIFY(ZrSettingsGroup::readable(QVariant(QColor(Qt::red))));
        // A colour whose stored model is none of Qt's (a damaged file's).
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << qint8(47) << quint16(0xffff) << quint16(0) << quint16(0) << quint16(0)
                << quint16(0);
        }
        QColor damaged;
        QDataStream in(bytes);
        in >> damaged;
        QVERIFY(!ZrSettingsGroup::readable(QVariant(damaged)));
        // Readers of their own store take a colour only through the check.
        QCOMPARE(ZrSettingsGroup::colour(QVariant(damaged), Qt::blue), QColor(Qt::blue));
        QCOMPARE(ZrSettingsGroup::colour(QVariant(QColor(Qt::red)), Qt::blue), QColor(Qt::red));
        QCOMPARE(ZrSettingsGroup::colour(QVariant(5), Qt::blue), QColor(Qt::blue));
        QVERIFY(!ZrSettingsGroup::readable(QVariant(longest + QLatin1Char('a'))));
    }
};

ZR_TEST_MAIN(TestZrSettingsGroup)
#include "tst_zrsettingsgroup.moc"
