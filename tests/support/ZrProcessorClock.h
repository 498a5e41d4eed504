#pragma once
#include <QtGlobal>

#include <ctime>

/// The processor time the process has used since the clock started, in
/// milliseconds: a bound on work that a busy machine does not stretch, for
/// tests that guard against runaway loops.
class ZrProcessorClock
{
public:
    ZrProcessorClock() : started(now()) { }
    qint64 elapsed() const { return now() - started; }
    void restart() { started = now(); }

private:
    static qint64 now()
    {
        timespec time {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
    }
    qint64 started;
};
