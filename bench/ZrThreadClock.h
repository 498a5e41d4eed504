#pragma once

#include <ctime>

/// The processor time this thread has run, in seconds: on a loaded
/// machine wall time counts the other processes too. Its reading costs a
/// system call, so time blocks of work of at least some microseconds.
struct ZrThreadClock
{
    static double now()
    {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
    }
};
