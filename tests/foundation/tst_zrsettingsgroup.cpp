#include "ZrPen.h"
#include "ZrSettingsGroup.h"
#include "ZrTestApp.h"

#include <QColor>
#include <QCoreApplication>
#include <QDataStream>
#include <QLinearGradient>
#include <QPen>
#include <QSettings>
#include <QTest>

#include <cmath>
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
    // A free text (the equation options' macros: 40 typed on the Macros
    // page are 1,349 characters) is read whole up to a size no user types;
    // a short value of that length reads as absent.
    void freeTextsHaveTheirOwnLimit()
    {
        QStringList macros;
        for (int i = 0; i < 40; ++i)
            macros << QStringLiteral("macro%1").arg(i, 2, 10, QLatin1Char('0'))
                   << QStringLiteral("\\frac{numerator%1}{denominator%1}").arg(i);
        const QString list = macros.join(QLatin1Char(' '));
        QVERIFY(list.size() > ZrSettingsGroup::longestText);
        const QString tooLong(ZrSettingsGroup::longestFreeText + 1, QLatin1Char('m'));
        QSettings settings;
        settings.setValue(QStringLiteral("Options/MacroList"), list);
        settings.setValue(QStringLiteral("Options/Damaged"), tooLong);
        const ZrSettingsGroup options(QStringLiteral("Options"));
        for (const bool kept : {false, true}) {
            std::optional<ZrSettingsGroup::KeptValues> scope;
            if (kept)
                scope.emplace();
            QCOMPARE(options.freeText(QStringLiteral("MacroList"), QString()), list);
            QVERIFY(!options.contains(QStringLiteral("MacroList")));
            QCOMPARE(options.freeText(QStringLiteral("Damaged"), QStringLiteral("std")),
                QStringLiteral("std"));
            QCOMPARE(options.freeText(QStringLiteral("Absent"), QStringLiteral("std")),
                QStringLiteral("std"));
        }
    }

    // A pen or brush of the store is taken only when the documents'
    // readers read it back as it is: a settings file one byte short left a
    // function graph's pen with brush style 171, and no document holding a
    // graph could then be saved.
    void pensAndBrushesTheReadersRefuseGiveTheFallback()
    {
        const QPen fallback(Qt::blue);
        QPen dashed(QColor(10, 20, 30), 2.5, Qt::DashDotLine, Qt::RoundCap, Qt::MiterJoin);
        dashed.setDashPattern({3.0, 1.5, 0.5, 1.5});
        QPen damagedBrush(Qt::red);
        damagedBrush.setBrush(QBrush(Qt::red, Qt::BrushStyle(171)));
        QPen notANumber(Qt::red);
        notANumber.setWidthF(std::nan(""));
        QLinearGradient gradient(0, 0, 10, 0);
        gradient.setColorAt(0, Qt::red);
        gradient.setColorAt(1, Qt::blue);
        const QPen gradientPen(QBrush(gradient), 1.0);

        QVERIFY(ZrSettingsGroup::readable(QVariant(dashed)));
        QVERIFY(!ZrSettingsGroup::readable(QVariant(damagedBrush)));
        QVERIFY(!ZrSettingsGroup::readable(QVariant(notANumber)));
        const auto plain = ZrQtPaintLimits::PlainPenKnownCodes;
        QCOMPARE(ZrSettingsGroup::pen(QVariant(dashed), fallback, plain), dashed);
        QCOMPARE(ZrSettingsGroup::pen(QVariant(damagedBrush), fallback, plain), fallback);
        QCOMPARE(ZrSettingsGroup::pen(QVariant(gradientPen), fallback, plain), fallback);
        QCOMPARE(ZrSettingsGroup::pen(QVariant(gradientPen), fallback, ZrQtPaintLimits::QtForms),
            gradientPen);
        QCOMPARE(ZrSettingsGroup::pen(QVariant(5), fallback, plain), fallback);

        const QBrush solid(QColor(1, 2, 3), Qt::Dense4Pattern);
        QVERIFY(ZrSettingsGroup::readable(QVariant(solid)));
        QVERIFY(!ZrSettingsGroup::readable(QVariant(QBrush(Qt::red, Qt::BrushStyle(171)))));
        QCOMPARE(ZrSettingsGroup::brush(QVariant(QBrush(Qt::red, Qt::BrushStyle(171))), solid,
                     ZrQtPaintLimits::PlainPenKnownCodes),
            solid);

        // Through the store, in and out of a kept scope.
        QSettings settings;
        settings.setValue(QStringLiteral("Line/Pen"), QVariant::fromValue(damagedBrush));
        settings.setValue(QStringLiteral("Line/Dashed"), QVariant::fromValue(dashed));
        const ZrSettingsGroup line(QStringLiteral("Line"));
        for (const bool kept : {false, true}) {
            std::optional<ZrSettingsGroup::KeptValues> scope;
            if (kept)
                scope.emplace();
            QVERIFY(!line.contains(QStringLiteral("Pen")));
            QCOMPARE(line.value(QStringLiteral("Dashed")).value<QPen>(), dashed);
        }
    }
};

ZR_TEST_MAIN(TestZrSettingsGroup)
#include "tst_zrsettingsgroup.moc"
