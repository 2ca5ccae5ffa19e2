// What the tools share besides the module: the command line, stop signals, time and the status
// line. See tool_support.h.
//
// Required for: the console handler (windows.h), the self-pipe and isatty (fcntl.h, unistd.h,
// csignal).
#include "tools/common/tool_support.h"

#ifdef _WIN32
#include <windows.h>

#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "simlink/ipc_services.h"
#include "simlink/module.h"

namespace korvalis {

bool parse_number(const char* text, double* out) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(value)) return false;
    *out = value;
    return true;
}

bool parse_unsigned(const char* text, uint64_t limit, uint64_t* out) {
    if (*text == '-' || *text == '+' || *text == '\0') return false;
    // Leading zeros stay decimal: only an explicit 0x means hexadecimal.
    const bool hexadecimal = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, hexadecimal ? 16 : 10);
    if (end == text || *end != '\0' || errno != 0 || value > limit) return false;
    *out = value;
    return true;
}

bool next_option(OptionWalker& walker) {
    walker.complaint.clear();
    if (walker.next >= walker.argc) return false;
    walker.option = walker.argv[walker.next++];
    return true;
}

const char* take_value(OptionWalker& walker) {
    if (walker.next >= walker.argc) return nullptr;
    return walker.argv[walker.next++];
}

bool take_number(OptionWalker& walker, double* out) {
    const char* value = take_value(walker);
    return value != nullptr && parse_number(value, out);
}

bool take_unsigned(OptionWalker& walker, uint64_t limit, uint64_t* out) {
    const char* value = take_value(walker);
    return value != nullptr && parse_unsigned(value, limit, out);
}

// The value is never repeated in a complaint: a control character in it would break the one
// line.
bool take_namespace(OptionWalker& walker, std::string& out) {
    const char* value = take_value(walker);
    if (value == nullptr) return false;
    // An empty word is the user's own namespace: a tool told to keep apart must not land there.
    if (*value == '\0' || !usable_ipc_namespace(value)) {
        walker.complaint =
            std::string(walker.option) + ": a word of 1 to 32 characters of A-Z a-z 0-9 - _ .";
        return false;
    }
    out = value;
    return true;
}

bool take_window_class(OptionWalker& walker, std::string& out) {
    const char* value = take_value(walker);
    if (value == nullptr) return false;
    if (!usable_window_class(value)) {
        walker.complaint = std::string(walker.option) + ": " + window_class_rule();
        return false;
    }
    out = value;
    return true;
}

bool class_fits_namespace(const char* tool, const std::string& window_class) {
    if (usable_window_class(window_class.c_str())) return true;
    return refuse_command_line(tool, std::string("--class: ") + window_class_rule());
}

bool refuse_command_line(const char* tool, const std::string& why) {
    std::fprintf(stderr, "%s: %s (see %s --help)\n", tool, why.c_str(), tool);
    return false;
}

bool refuse_option(const OptionWalker& walker) {
    return refuse_command_line(
        walker.tool, walker.complaint.empty() ? std::string("bad option or value: ") + walker.option
                                              : walker.complaint);
}

std::atomic<int> stop_signal{0};

#ifdef _WIN32

namespace {

// Runs on a thread of its own, which Windows starts for each event.
BOOL WINAPI on_console_event(DWORD) {
    stop_signal.store(SIGTERM);
    return TRUE;  // handled: the loop ends the program cleanly
}

}  // namespace

bool install_stop_signals() {
    return SetConsoleCtrlHandler(on_console_event, TRUE) != 0;
}

int stop_signal_fd() {
    return -1;
}

bool stderr_is_terminal() {
    return _isatty(_fileno(stderr)) != 0;
}

#else

namespace {

int signal_pipe[2] = {-1, -1};

// Async-signal-safe: an atomic store and a write. The write may fail (a full pipe already wakes
// the loop), and whatever errno it leaves must not reach the code the signal interrupted.
void on_signal(int number) {
    const int saved_errno = errno;
    stop_signal.store(number);
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(signal_pipe[1], &byte, 1);
    errno = saved_errno;
}

}  // namespace

bool install_stop_signals() {
    if (pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0 &&
           signal(SIGPIPE, SIG_IGN) != SIG_ERR;
}

int stop_signal_fd() {
    return signal_pipe[0];
}

bool stderr_is_terminal() {
    return isatty(STDERR_FILENO) != 0;
}

#endif

int64_t monotonic_us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t monotonic_ms() {
    return monotonic_us() / 1000;
}

bool status_due(StatusClock& clock, int64_t now_ms, uint64_t count, double* per_second) {
    const int64_t since = now_ms - clock.last_ms;
    if (since < 1000) return false;
    *per_second =
        static_cast<double>(count - clock.last_count) * 1000.0 / static_cast<double>(since);
    clock.last_ms = now_ms;
    clock.last_count = count;
    return true;
}

void print_status_line(bool last, const char* format, ...) {
    const bool terminal = stderr_is_terminal();
    if (terminal) std::fputc('\r', stderr);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    if (!terminal || last) std::fputc('\n', stderr);
    std::fflush(stderr);
}

void end_status_line() {
    if (stderr_is_terminal()) std::fputc('\n', stderr);
}

}  // namespace korvalis
