// delay_ms: the one sleep of the program. A pause should last what it says: the poll worker's
// 1 ms pause paces the exchanges with the simulator, a thousand a second. On Windows the system
// timer resolution is raised to 1 ms for the length of each sleep only, so that the 1 ms pause is
// close to 1 ms without costing the whole system power between sleeps.
//
// Linux lets a sleep end up to the thread's timer slack (50 µs by default) late, so that the
// kernel can group wake-ups, and the wake-up itself comes some microseconds after the timer
// fires. The analogue of the raised resolution: the thread's slack is cut to the least for the
// length of the sleep, and what the previous sleep of the thread overshot comes off the next one,
// so that the pauses last the asked time on average.
#include "app/app.h"

#ifdef _WIN32
// windows.h first, in a block of its own so that sorting keeps it there: timeapi.h needs its types.
#include <windows.h>

#include <timeapi.h>
#else
#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#endif

namespace korvalis {

#ifndef _WIN32
namespace {

constexpr int64_t nanoseconds_per_second = 1'000'000'000;

int64_t monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * nanoseconds_per_second + now.tv_nsec;
}

// Per thread: the slack it runs with outside its sleeps, and how late its last sleep ended.
thread_local long outside_slack_ns = -1;
thread_local int64_t overshoot_ns = 0;

}  // namespace
#endif

void delay_ms(uint32_t milliseconds) {
#ifdef _WIN32
    timeBeginPeriod(1);
    Sleep(milliseconds);
    timeEndPeriod(1);
#else
    const int64_t length = static_cast<int64_t>(milliseconds) * 1'000'000;
    // A thread held up for long (a loaded machine) does not make up for it: at most a quarter of
    // the pause is taken off.
    const int64_t deadline_ns = monotonic_ns() + length - std::min(overshoot_ns, length / 4);
    const timespec deadline{static_cast<time_t>(deadline_ns / nanoseconds_per_second),
                            static_cast<long>(deadline_ns % nanoseconds_per_second)};
    if (outside_slack_ns < 0) outside_slack_ns = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);  // 1 ns, the least: 0 would mean the default
    // To a deadline, so that a signal can neither cut the pause short nor stretch it.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
    if (outside_slack_ns > 0) {
        prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(outside_slack_ns), 0, 0, 0);
    }
    overshoot_ns = std::max<int64_t>(monotonic_ns() - deadline_ns, 0);
#endif
}

}  // namespace korvalis
