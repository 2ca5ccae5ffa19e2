// What the tools that serve or carry the simulator's values share (korvalis-sim,
// korvalis-fgbridge, korvalis-mqtt) besides the module itself (simlink/module_loop.h): a command
// line walked one option at a time with every value checked where it is taken, ending cleanly on
// a stop signal, the clock, and the status line once a second.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace korvalis {

// ---------------------------------------------------------------------------------------------
// The command line
// ---------------------------------------------------------------------------------------------
bool parse_number(const char* text, double* out);  // the whole text, a finite decimal number
// The whole text: decimal, or hexadecimal after "0x"; no sign, at most limit.
bool parse_unsigned(const char* text, uint64_t limit, uint64_t* out);

struct OptionWalker {
    const char* tool = "";  // starts every complaint: "korvalis-sim"
    int argc = 0;           // the command line as main() has it
    char** argv = nullptr;
    int next = 1;             // the next word to take
    const char* option = "";  // the option at hand
    std::string complaint{};  // why the option at hand is refused, where more than "bad" is known
};

bool next_option(OptionWalker& walker);        // the next word becomes the option; false at the end
const char* take_value(OptionWalker& walker);  // the word after the option, taken; null at the end
bool take_number(OptionWalker& walker, double* out);  // as parse_number takes it
bool take_unsigned(OptionWalker& walker, uint64_t limit, uint64_t* out);  // as parse_unsigned
// A namespace word of the stand-in transport; an unusable word is never silently the user's.
bool take_namespace(OptionWalker& walker, std::string& out);
// A window class that this platform's module can announce.
bool take_window_class(OptionWalker& walker, std::string& out);
// The class and the namespace word make one name of bounded length, so the pair is checked once
// both are known, after set_ipc_namespace: false after saying why, as refuse_command_line does.
bool class_fits_namespace(const char* tool, const std::string& window_class);
// "TOOL: WHY (see TOOL --help)", one line on standard error; false, to be returned.
bool refuse_command_line(const char* tool, const std::string& why);
// The option at hand, with its complaint or as "bad option or value: OPTION"; false.
bool refuse_option(const OptionWalker& walker);

// ---------------------------------------------------------------------------------------------
// Ending on a stop signal
// ---------------------------------------------------------------------------------------------
// SIGINT and SIGTERM (Windows: Ctrl+C, Ctrl+Break, a closed console) are recorded in stop_signal;
// on POSIX they also make stop_signal_fd() readable, so a poll loop wakes at once, and SIGPIPE
// is ignored. False when the handlers cannot be installed.
bool install_stop_signals();
int stop_signal_fd();                 // -1 on Windows, where nothing can be polled
extern std::atomic<int> stop_signal;  // the signal that asked to stop; 0 while none has
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

// ---------------------------------------------------------------------------------------------
// Time and the status line
// ---------------------------------------------------------------------------------------------
int64_t monotonic_us();  // a steady clock, microseconds
int64_t monotonic_ms();  // the same in milliseconds

struct StatusClock {
    int64_t last_ms = 0;      // when the last line was written, or the count began
    uint64_t last_count = 0;  // the counter then
};

// True once a second has passed since the last line; *per_second is then the counter's rate.
bool status_due(StatusClock& clock, int64_t now_ms, uint64_t count, double* per_second);
bool stderr_is_terminal();
#if defined(__MINGW_PRINTF_FORMAT)
#define KORVALIS_PRINTF_LIKE(string_at, first_at) \
    __attribute__((format(__MINGW_PRINTF_FORMAT, string_at, first_at)))
#elif defined(__GNUC__)
#define KORVALIS_PRINTF_LIKE(string_at, first_at) \
    __attribute__((format(printf, string_at, first_at)))
#else
#define KORVALIS_PRINTF_LIKE(string_at, first_at)
#endif
// One status line on standard error: on a terminal written over the last one and ended only
// when last is set, elsewhere a line of its own.
void print_status_line(bool last, const char* format, ...) KORVALIS_PRINTF_LIKE(2, 3);
void end_status_line();  // ends the line a terminal was left on

}  // namespace korvalis
