#pragma once

// CPU seconds used so far by the process (or, with RUSAGE_THREAD, by this thread).
#include <sys/resource.h>

inline double cpuSeconds(int who = RUSAGE_SELF) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
