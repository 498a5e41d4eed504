/*
 * Measures what the algebra bridge adds around its external program, as three benchmarks that each
 * set the bridge's work against a peer. Solving a circle for y is timed once with the cache
 * emptied and once with it filled, both against a hand-written dialogue with a process of its own;
 * the third compares compiling the circle with compiling its explicit form. The cases share the
 * single bridge instance, so each sets the program it needs before it measures. Only the bridge's
 * or solved relation's time is reported as iteration time; the peer's goes into the counters.
 */
#include "ZrAlgebraBridge.h"
#include "ZrFunction5.h"

#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

#include <chrono>

// Relations the compiler cannot read go to the algebra program, one fresh
// process per request; the bridge's checks and reply reading must cost
// little beside that process, its cache must make a repeated request
// nearly free, and a warm compile of a solved relation must cost about
// what the same curve typed explicitly costs. Each case times both sides
// in the same iteration; the counter "ratio" is ours over the peer's.
// Targets: uncached ratio <= 1.25, cached ratio <= 0.001, warm compile
// ratio <= 2.

namespace {
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The bridge's dialogue for solveFor("x^2+y^2=4", "y"), written straight
/// to a QProcess started with the same program, arguments and environment.
bool bareSolve(const QString &program)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    child.setProcessEnvironment(environment);
    child.start(program,
        {QStringLiteral("-t"), QStringLiteral("-q"), QStringLiteral("-s"), QStringLiteral("4:5")});
    if (!child.waitForStarted(2000))
        return false;
    QByteArray output;
    // Each command is followed by an echo of a numbered marker, and the next command is sent only
    // once that marker has come back. The newline in the marker also ends the echo command.
    int marker = 0;
    for (const char *line : {"set no display2d", "x^2+y^2=4", "solve y"}) {
        const QByteArray end = "@@bare-" + QByteArray::number(++marker) + '\n';
        child.write(QByteArray(line) + "\necho " + end);
        while (!output.contains(end)) {
            // The limit holds for each wait for more output, not for the whole request.
            if (!child.waitForReadyRead(2000))
                return false;
            output += child.readAll();
        }
    }
    // No quit command is sent; the process is killed and waited for, so its end counts in the time
    // the caller measures.
    child.kill();
    child.waitForFinished(2000);
    return output.contains("#1: y = ");
}

void solveUncached(benchmark::State &state)
{
    ZrAlgebraBridge &bridge = ZrAlgebraBridge::instance();
    const QString program = ZrAlgebraBridge::systemProgram();
    if (program.isEmpty()) {
        state.SkipWithError("the algebra program is not installed");
        return;
    }
    bridge.setProgram(program);
    double oursSeconds = 0.0, peerSeconds = 0.0;
    for (auto _ : state) {
        // Emptied before the clock starts, so that every iteration needs a new solution and the
        // clearing itself is not timed.
        bridge.clearCache();
        QString result;
        auto start = Clock::now();
        const bool solved
            = bridge.solveFor(QStringLiteral("x^2+y^2=4"), QStringLiteral("y"), result);
        const double ours = secondsSince(start);
        start = Clock::now();
        const bool bare = bareSolve(program);
        peerSeconds += secondsSince(start);
        oursSeconds += ours;
        if (!solved || !bare) {
            // SkipWithError only marks the run as failed, so the function has to return by itself.
            state.SkipWithError("the relation was not solved");
            return;
        }
        state.SetIterationTime(ours);
    }
    state.counters["ours_ms"] = oursSeconds / double(state.iterations()) * 1e3;
    state.counters["bare_ms"] = peerSeconds / double(state.iterations()) * 1e3;
    state.counters["ratio"] = oursSeconds / peerSeconds;
}

void solveCached(benchmark::State &state)
{
    ZrAlgebraBridge &bridge = ZrAlgebraBridge::instance();
    const QString program = ZrAlgebraBridge::systemProgram();
    if (program.isEmpty()) {
        state.SkipWithError("the algebra program is not installed");
        return;
    }
    bridge.setProgram(program);
    QString result;
    // Fills the cache untimed, so that the loop meets only a repeated request.
    bridge.solveFor(QStringLiteral("x^2+y^2=4"), QStringLiteral("y"), result);
    double peerSeconds = 0.0;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        bareSolve(program);
        // Adds a fifth of each run, which leaves the mean: five runs of 5 ms add 1 ms each and
        // give 5 ms.
        peerSeconds += secondsSince(start) / 5;
    }
    // Taken after the filling request, so a higher count after the loop means that a timed request
    // missed the cache.
    const int starts = bridge.processStarts();
    double oursSeconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        bridge.solveFor(QStringLiteral("x^2+y^2=4"), QStringLiteral("y"), result);
        const double ours = secondsSince(start);
        oursSeconds += ours;
        state.SetIterationTime(ours);
    }
    if (bridge.processStarts() != starts) {
        state.SkipWithError("a cached request started a process");
        return;
    }
    state.counters["ours_us"] = oursSeconds / double(state.iterations()) * 1e6;
    state.counters["bare_ms"] = peerSeconds * 1e3;
    // The peer is already a mean per request, so ours is divided by the iterations first: 2 us
    // against 5 ms gives 0.0004.
    state.counters["ratio"] = oursSeconds / double(state.iterations()) / peerSeconds;
}

void compileWarm(benchmark::State &state)
{
    ZrAlgebraBridge &bridge = ZrAlgebraBridge::instance();
    bridge.setProgram(ZrAlgebraBridge::systemProgram());
    ZrFunction5 solved, typed;
    solved.options.text = QStringLiteral("x^2+y^2=4");
    typed.options.text = QStringLiteral("y=\u00B1sqrt(4-x^2)");
    // Compiled once before timing, so that the loop measures repeated compiles; both must give two
    // branches for the comparison to be of like work.
    solved.compile();
    typed.compile();
    if (solved.piecePrograms.size() != 2 || typed.piecePrograms.size() != 2) {
        state.SkipWithError("the circle did not compile into two branches");
        return;
    }
    double oursSeconds = 0.0, peerSeconds = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        solved.compile();
        const double ours = secondsSince(start);
        start = Clock::now();
        typed.compile();
        peerSeconds += secondsSince(start);
        oursSeconds += ours;
        state.SetIterationTime(ours);
    }
    state.counters["ours_us"] = oursSeconds / double(state.iterations()) * 1e6;
    state.counters["explicit_us"] = peerSeconds / double(state.iterations()) * 1e6;
    state.counters["ratio"] = oursSeconds / peerSeconds;
}
} // namespace

// The iteration count is fixed because each iteration starts processes; the other two leave it to
// the library.
BENCHMARK(solveUncached)->UseManualTime()->Iterations(30);
BENCHMARK(solveCached)->UseManualTime();
BENCHMARK(compileWarm)->UseManualTime();

int main(int argc, char **argv)
{
    // Must be set before the application object is built, which picks its platform plugin then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
