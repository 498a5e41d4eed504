#pragma once

#include <ctime>

/// The processor time of the whole process in milliseconds, Qt's raster
/// helper threads included: on a shared machine wall time counts the other
/// processes too.
inline double processMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return 1e3 * double(t.tv_sec) + 1e-6 * double(t.tv_nsec);
}
