// A module that lives and dies with its source of values (a simulator, FlightGear's stream, a
// publisher across the network): it announces its class while the source is alive and
// withdraws it when the source is gone, so that the instrument sees exactly what it would see of
// a simulator that starts and quits. When another module holds the class it says so once and
// tries again every second. korvalis-sim, korvalis-fgbridge and korvalis-mqtt serve all run this
// loop, so they behave and speak alike. Start at module_loop_follow().
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "simlink/module.h"

namespace korvalis {

inline constexpr int64_t module_retry_ms = 1000;  // another module holds the class: try again

struct ModuleLoop {
    // The owner's, set before the first turn.
    std::string speaker;                              // starts every line: "korvalis-fgbridge"
    std::string window_class = primary_window_class;  // the class to announce
    FILE* news = stdout;                              // where "serving" and "withdrawn" are said
    FILE* complaints = stderr;                        // where a refusal is said
    bool retry = true;  // false: the first refusal is final, and the owner ends

    // The loop's own.
    ModuleServer* server = nullptr;  // null while withdrawn
    int64_t next_open_ms = 0;        // the next try after a refusal
    bool refusal_said = false;       // since the class was last served
};

enum class ModuleStep {
    unchanged,  // nothing to do this turn
    announced,  // the class is served now ("serving CLASS")
    refused,    // another module holds it (said the first time, then tried again each second)
    withdrawn,  // the source is gone, and so is the class ("withdrawn: WHY")
};

// One turn: announces the class when the source is alive and it is time to try, or withdraws it
// when the source is gone (why_gone finishes the line). Times are monotonic milliseconds.
ModuleStep module_loop_follow(ModuleLoop& loop, bool alive, int64_t now_ms, const char* why_gone);
// How long the next wait may last without missing a withdrawal or a retry: while serving, the
// source's ms_left (until it may be gone); while the source is alive but the class refused,
// until the next try; never more than longest_ms and never below 1.
int module_loop_wait_ms(const ModuleLoop& loop, bool alive, int64_t ms_left, int64_t now_ms,
                        int64_t longest_ms);
// Waits at most timeout_ms, serving the clients while the class is announced. watch_fds (POSIX
// only; up to 8) are polled either way. The mask of those readable, or -1 on a failed wait (on
// Windows also once the module's window was asked to close).
int module_loop_wait(ModuleLoop& loop, int timeout_ms, std::span<const int> watch_fds,
                     ModuleHandler handler, void* context);
// Withdraws the class, if it is served, without a word: the owner is ending.
void module_loop_end(ModuleLoop& loop);

}  // namespace korvalis
