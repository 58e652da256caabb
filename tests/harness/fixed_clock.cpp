// Preloaded into the program where a run must be replayed (the randomised
// tests, the benchmarks): the wall clock stands still at one instant, so the
// program, which seeds its random numbers from it, draws the same questions in
// every run. The instant is DRILL_FIXED_CLOCK_SECONDS (seconds since 1970), so
// that each test seed gives a run of its own; 2026-12-13 00:00 UTC unless set.
// Timers keep running on the monotonic clock.

#include <cstdlib>
#include <dlfcn.h>
#include <time.h>

namespace {
time_t FixedSeconds()
{
    const char* given = std::getenv("DRILL_FIXED_CLOCK_SECONDS");
    return given != nullptr && *given != '\0' ? static_cast<time_t>(std::strtoll(given, nullptr, 10)) : 1'797'120'000;
}
} // namespace

extern "C" int clock_gettime(clockid_t clock, timespec* time) // NOLINT(readability-inconsistent-declaration-parameter-name)
{
    if (clock == CLOCK_REALTIME) {
        static const time_t seconds = FixedSeconds();
        time->tv_sec = seconds;
        time->tv_nsec = 0;
        return 0;
    }
    using ClockGettime = int (*)(clockid_t, timespec*);
    static const auto real = reinterpret_cast<ClockGettime>(dlsym(RTLD_NEXT, "clock_gettime"));
    return real(clock, time);
}
