// The platform's part of korvalis-mqtt, in one place: stop signals, an interruptible wait and
// the system's error texts.
// POSIX uses the stand-in modules' self-pipe (tools/common); Windows a console control handler.
#include "tools/mqtt/roles.h"

#include <cstring>
#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <cstdio>
#else
#include <netdb.h>
#include <poll.h>
#endif

namespace korvalis {

namespace {
std::string without_full_stop(std::string text) {
    while (!text.empty() &&
           (text.back() == '.' || text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}
}  // namespace

#ifdef _WIN32

namespace {

// Windows ends a console program 5 s after its console was closed (or the user logs off, or the
// machine shuts down) unless the handler returned earlier, in which case it ends it at once. The
// handler therefore waits, a little less than that, for the role to say "offline" and let go.
constexpr DWORD ending_grace_ms = 4500;

std::atomic<bool> stop_flag{false};
HANDLE stop_event = nullptr;   // manual reset: set on a stop, wakes every wait
HANDLE ended_event = nullptr;  // set once the role has ended cleanly

// Runs on a thread of its own, which Windows starts for each event.
BOOL WINAPI on_console_event(DWORD event) {
    stop_flag = true;
    SetEvent(stop_event);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        WaitForSingleObject(ended_event, ending_grace_ms);
    }
    return TRUE;  // handled: Ctrl+C and Ctrl+Break do not end the process by themselves
}

}  // namespace

bool install_stop_handlers() {
    stop_event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ended_event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    return stop_event != nullptr && ended_event != nullptr &&
           SetConsoleCtrlHandler(on_console_event, TRUE) != 0;
}

bool stop_requested() {
    return stop_flag;
}

std::span<const int> stop_watch_fds() {
    return {};
}

void wait_unless_stopped(int milliseconds) {
    WaitForSingleObject(stop_event, static_cast<DWORD>(milliseconds < 0 ? 0 : milliseconds));
}

void stop_completed() {
    SetEvent(ended_event);
}

std::string system_error_text(int code) {
    // Winsock's codes start at 10000; the C library's strerror knows none of them.
    if (code < 10000) return without_full_stop(std::strerror(code));
    char text[256] = {};
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       static_cast<DWORD>(code), 0, text, sizeof text, nullptr);
    if (length == 0) return "Windows socket error " + std::to_string(code);
    return without_full_stop(std::string(text, length));
}

std::string lookup_error_text(int code, int) {
    return system_error_text(code);  // getaddrinfo's codes are Winsock's there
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

void stop_completed() {}

void wait_unless_stopped(int milliseconds) {
    if (stop_signal != 0) return;
    pollfd fd{watch_fd, POLLIN, 0};
    poll(&fd, 1, milliseconds);
}

std::string system_error_text(int code) {
    return without_full_stop(std::strerror(code));
}

std::string lookup_error_text(int code, int saved_errno) {
    if (code == EAI_SYSTEM && saved_errno != 0) return system_error_text(saved_errno);
    return without_full_stop(gai_strerror(code));
}

#endif

}  // namespace korvalis
