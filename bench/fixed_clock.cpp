// Preloaded into a program under measurement: the wall clock stands still at
// one instant, so a program that seeds its random numbers from it draws the
// same first question in every run. Timers keep running on the monotonic clock.

#include <dlfcn.h>
#include <time.h>

extern "C" int clock_gettime(clockid_t clock, timespec* time) // NOLINT(readability-inconsistent-declaration-parameter-name)
{
    if (clock == CLOCK_REALTIME) {
        time->tv_sec = 1'797'120'000; // 2026-12-13 00:00 UTC
        time->tv_nsec = 0;
        return 0;
    }
    using ClockGettime = int (*)(clockid_t, timespec*);
    static const auto real = reinterpret_cast<ClockGettime>(dlsym(RTLD_NEXT, "clock_gettime"));
    return real(clock, time);
}
