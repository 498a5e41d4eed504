#include "../ZrEnginePlane.h"
#include "ZrAlgebraBridge.h"
#include "ZrConstantSet.h"
#include "ZrFunction5.h"
#include "ZrFunctionCorpus.h"
#include "ZrFunctionPeer.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cmath>

namespace {

/// Our function compiled as the program compiles it, with the corpus's
/// constants and no plane (radians).
struct Ours
{
    ZrConstantSet constants;
    ZrFunction5 function;

    explicit Ours(const QString &text)
    {
        for (int i = 0; i < 5; ++i)
            constants.constant(i)->setValue(ZrFunctionCorpus::constantValues[i]);
        function.options.constants = &constants;
        function.options.text = text;
        function.compile();
    }
};

std::vector<double> points()
{
    return ZrFunctionCorpus::points();
}

bool undefinedOurs(double v)
{
    return !std::isfinite(v) || v == zrMissingValue || v == zrNotGivenValue;
}

/// Empty when our value agrees with muparser's at every point (within
/// 1e-9 relative, 1e-15 absolute where terms cancel to 0; or both are
/// undefined), else the first point where it does not.
QString difference(const QString &ours, const std::string &peerText)
{
    Ours function(ours);
    if (!function.function.valid)
        return QStringLiteral("not compiled");
    ZrFunctionPeer peer;
    try {
        peer.parser.SetExpr(peerText);
        for (double x : points()) {
            peer.x = x;
            const double expected = peer.parser.Eval();
            const double value = function.function.evaluate(x, zrNotGivenValue).y;
            const bool bothUndefined = undefinedOurs(value) && !std::isfinite(expected);
            const bool close = std::isfinite(expected) && !undefinedOurs(value)
                && std::fabs(value - expected) <= 1e-9 * std::max(std::fabs(expected), 1e-6);
            if (!bothUndefined && !close)
                return QStringLiteral("at x = %1: %2, muparser %3")
                    .arg(x, 0, 'g', 17)
                    .arg(value, 0, 'g', 17)
                    .arg(expected, 0, 'g', 17);
        }
    } catch (const mu::Parser::exception_type &e) {
        return QStringLiteral("muparser: ") + QString::fromStdString(e.GetMsg());
    }
    return QString();
}

QString seedFolder()
{
    return qEnvironmentVariable("ZR_TEST_SOURCE_DIR")
        + QStringLiteral("/fuzz/corpus/functioncompile");
}

/// The fuzz seed of a corpus text: the plan byte (constant set attached,
/// C locale, no reordering), then the text.
QByteArray seedOf(const QString &text)
{
    return QByteArray(1, char(4)) + text.toUtf8();
}

} // namespace

/// The whole path the program takes for a function text (the equation
/// engine's evaluation text, the compile entry, the evaluator) against an
/// independent evaluator, muparser, on a corpus of texts.
class TestZrFunctionDifferential : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ZrAlgebraBridge::instance().setProgram(QString()); }

    /// Each row of the translation table: our function and muparser's
    /// under its translated name agree.
    void translationTable_data()
    {
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("peer");
        for (const ZrFunctionCorpus::Translation &t : ZrFunctionCorpus::translations()) {
            const bool constant = std::string(t.ours) == "pi" || std::string(t.ours) == "e";
            const QString ours = QString::fromLatin1(t.ours);
            const QString peer = QString::fromLatin1(t.peer);
            if (constant)
                QTest::newRow(t.ours) << "y=x+" + ours << "x+" + peer;
            else
                QTest::newRow(t.ours) << "y=" + ours + "(x/3)" << peer + "(x/3)";
        }
    }
    void translationTable()
    {
        QFETCH(QString, ours);
        QFETCH(QString, peer);
        QCOMPARE(difference(ours, peer.toStdString()), QString());
    }

    void corpusAgrees_data()
    {
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("peer");
        for (const ZrFunctionCorpus::Text &t : ZrFunctionCorpus::texts())
            QTest::newRow(t.ours.toUtf8().constData()) << t.ours << QString::fromStdString(t.peer);
    }
    void corpusAgrees()
    {
        QFETCH(QString, ours);
        QFETCH(QString, peer);
        QCOMPARE(difference(ours, peer.toStdString()), QString());
    }

    /// On a plane in degrees, where angles are converted and the rest is
    /// not: the texts a function next to "/" used to draw wrong.
    void degreesPlane_data()
    {
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("peer");
        QTest::newRow("sqrt(x)/2") << "y=sqrt(x)/2"
                                   << "sqrt(x)/2";
        QTest::newRow("log(x)/2") << "y=log(x)/2"
                                  << "log10(x)/2";
        QTest::newRow("exp(x)/x") << "y=exp(x)/x"
                                  << "exp(x)/x";
        QTest::newRow("1/sqrt(x)") << "y=1/sqrt(x)"
                                   << "1/sqrt(x)";
        QTest::newRow("sin(x)/2") << "y=sin(x)/2"
                                  << "sin(x*pi/180)/2";
        QTest::newRow("abs(x)/x") << "y=abs(x)/x"
                                  << "abs(x)/x";
        QTest::newRow("sin(x)/cos(x)") << "y=sin(x)/cos(x)"
                                       << "tan(x*pi/180)";
    }
    void degreesPlane()
    {
        QFETCH(QString, ours);
        QFETCH(QString, peer);
        ZrEnginePlane plane(QStringLiteral("-10"), QStringLiteral("10"), QStringLiteral("-10"),
            QStringLiteral("10"), AngleSystemDegrees);
        Ours function(ours);
        function.function.plane = &plane.plane;
        ZrFunctionPeer muparser;
        muparser.parser.SetExpr(peer.toStdString());
        for (double x : {-30.5, -2.0, 1.0, 2.0, 45.0, 60.25}) {
            muparser.x = x;
            const double expected = muparser.parser.Eval();
            const double value = function.function.evaluate(x, zrNotGivenValue).y;
            if (std::isfinite(expected))
                QVERIFY2(std::fabs(value - expected) <= 1e-9 * std::fabs(expected),
                    qPrintable(
                        QStringLiteral("x = %1: %2, muparser %3").arg(x).arg(value).arg(expected)));
            else
                QVERIFY(undefinedOurs(value));
        }
    }

    /// The prepared form the program runs gives the values of the
    /// instructions as written, bit for bit.
    void preparedMatchesAsWritten()
    {
        for (const ZrFunctionCorpus::Text &t : ZrFunctionCorpus::texts()) {
            Ours function(t.ours);
            QVERIFY(function.function.currentProgram);
            QVERIFY2(function.function.currentProgram->isPrepared(), qPrintable(t.ours));
            ZrExecArray asWritten = *function.function.currentProgram;
            asWritten.unprepare();
            for (double x : points()) {
                const double prepared = function.function.evaluate(x, zrNotGivenValue).y;
                const double written = ZrFunction5::evaluateProgram(
                    asWritten, x, zrNotGivenValue, 1.0, &function.constants);
                const bool same
                    = prepared == written || (std::isnan(prepared) && std::isnan(written));
                QVERIFY2(same,
                    qPrintable(QStringLiteral("%1 at %2: %3, as written %4")
                                   .arg(t.ours)
                                   .arg(x)
                                   .arg(prepared, 0, 'g', 17)
                                   .arg(written, 0, 'g', 17)));
            }
        }
    }

    void corpusIsLargeAndDistinct()
    {
        const std::vector<ZrFunctionCorpus::Text> texts = ZrFunctionCorpus::texts();
        QVERIFY(texts.size() >= 300);
        QStringList ours;
        for (const ZrFunctionCorpus::Text &t : texts)
            ours << t.ours;
        ours.removeDuplicates();
        QCOMPARE(size_t(ours.size()), texts.size());
    }

    /// Every corpus text is a seed of the function fuzz target; with
    /// ZR_WRITE_SEEDS set the seeds are written first.
    void corpusIsSeeded()
    {
        const QDir folder(seedFolder());
        QVERIFY(folder.exists());
        const std::vector<ZrFunctionCorpus::Text> texts = ZrFunctionCorpus::texts();
        for (size_t i = 0; i < texts.size(); ++i) {
            const QString path
                = folder.filePath(QStringLiteral("texts-%1").arg(int(i), 3, 10, QLatin1Char('0')));
            QFile file(path);
            if (qEnvironmentVariableIsSet("ZR_WRITE_SEEDS")) {
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(seedOf(texts[i].ours));
                file.close();
            }
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            QVERIFY2(file.readAll() == seedOf(texts[i].ours),
                qPrintable(path + QStringLiteral(" differs: run with ZR_WRITE_SEEDS=1")));
        }
    }
};

ZR_TEST_MAIN(TestZrFunctionDifferential)
#include "tst_zrfunctiondifferential.moc"
