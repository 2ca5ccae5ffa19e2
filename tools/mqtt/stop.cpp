// The platform's part of korvalis-mqtt, in one place: stop signals and an interruptible wait.
// POSIX uses the stand-in modules' self-pipe (tools/common); Windows a console control handler.
#include "tools/mqtt/roles.h"

#include <chrono>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <io.h>

#include <atomic>
#include <cstdio>
#else
#include <poll.h>
#include <unistd.h>

#include "tools/common/tool_support.h"
#endif

namespace korvalis {

#ifdef _WIN32

namespace {
std::atomic<bool> stop_flag{false};

BOOL WINAPI on_console_event(DWORD) {
    stop_flag = true;
    return TRUE;
}
}  // namespace

bool install_stop_handlers() {
    return SetConsoleCtrlHandler(on_console_event, TRUE) != 0;
}

bool stop_requested() {
    return stop_flag;
}

std::span<const int> stop_watch_fds() {
    return {};
}

void wait_unless_stopped(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!stop_flag && std::chrono::steady_clock::now() < end)
        Sleep(10);
}

bool stderr_is_terminal() {
    return _isatty(_fileno(stderr)) != 0;
}

#else

namespace {
int watch_fd = -1;
}

bool install_stop_handlers() {
    if (!install_stop_signals()) return false;
    watch_fd = stop_signal_fd();
    return true;
}

bool stop_requested() {
    return stop_signal != 0;
}

std::span<const int> stop_watch_fds() {
    return {&watch_fd, 1};
}

void wait_unless_stopped(int milliseconds) {
    if (stop_signal != 0) return;
    pollfd fd{watch_fd, POLLIN, 0};
    poll(&fd, 1, milliseconds);
}

bool stderr_is_terminal() {
    return isatty(STDERR_FILENO) != 0;
}

#endif

int64_t monotonic_us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace korvalis
