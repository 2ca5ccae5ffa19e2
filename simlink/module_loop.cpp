// A module that follows its source; see module_loop.h.
//
// Required for: waiting while withdrawn on descriptors (poll.h).
#include "simlink/module_loop.h"

#ifndef _WIN32
#include <poll.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace korvalis {

namespace {

// This limit is also applied by serve_module_events, so a watch list is accepted whether the loop
// is serving or withdrawn.
constexpr size_t max_watch = 8;

void say(const ModuleLoop& loop, FILE* out, const std::string& text) {
    // Flushed after each line, so every line shows at once even when the stream goes to a pipe or
    // a file.
    std::fprintf(out, "%s: %s\n", loop.speaker.c_str(), text.c_str());
    std::fflush(out);
}

// While withdrawn there are no clients: only the watched descriptors can end the wait early.
int wait_withdrawn(int timeout_ms, std::span<const int> watch_fds) {
    if (watch_fds.size() > max_watch) return -1;
#ifdef _WIN32
    // A negative time-out sleeps 0 ms here.
    if (!watch_fds.empty()) return -1;  // nothing to poll beside a message queue
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(timeout_ms, 0)));
    return 0;
#else
    pollfd fds[max_watch];
    for (size_t i = 0; i < watch_fds.size(); ++i)
        fds[i] = pollfd{watch_fds[i], POLLIN, 0};
    // A negative time-out makes poll wait without limit.
    const int ready = poll(fds, watch_fds.size(), timeout_ms);
    // A signal counts as an empty wait rather than a failure, so the owner simply takes another
    // turn.
    if (ready < 0) return errno == EINTR ? 0 : -1;
    int mask = 0;
    for (size_t i = 0; i < watch_fds.size(); ++i) {
        // Bit i stands for watch_fds[i]: readable descriptors 0 and 2 give mask 5. A hang-up or an
        // error counts too, so a closed source ends the wait.
        if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) mask |= 1 << i;
    }
    return mask;
#endif
}

}  // namespace

ModuleStep module_loop_follow(ModuleLoop& loop, bool alive, int64_t now_ms, const char* why_gone) {
    // next_open_ms starts at 0, so the first live turn tries at once.
    if (alive && loop.server == nullptr && now_ms >= loop.next_open_ms) {
        loop.server = open_module_server(loop.window_class.c_str());
        if (loop.server != nullptr) {
            say(loop, loop.news, "serving " + loop.window_class);
            loop.refusal_said = false;
            return ModuleStep::announced;
        }
        // Set even when retry is false, where the owner ends on refused.
        loop.next_open_ms = now_ms + module_retry_ms;
        // Keeps a refusal from being repeated each second until the class is served again.
        if (!loop.refusal_said) {
            say(loop, loop.complaints,
                "cannot serve class " + loop.window_class + " (another module serves it?)" +
                    (loop.retry ? "; trying again every second" : ""));
            loop.refusal_said = true;
        }
        return ModuleStep::refused;
    }
    if (!alive && loop.server != nullptr) {
        close_module_server(loop.server);  // the clients see the module vanish
        loop.server = nullptr;
        say(loop, loop.news, std::string("withdrawn: ") + (why_gone != nullptr ? why_gone : ""));
        return ModuleStep::withdrawn;
    }
    return ModuleStep::unchanged;
}

int module_loop_wait_ms(const ModuleLoop& loop, bool alive, int64_t ms_left, int64_t now_ms,
                        int64_t longest_ms) {
    int64_t wait = longest_ms;
    if (loop.server != nullptr) {
        wait = std::min(wait, ms_left);
    } else if (alive) {
        wait = std::min(wait, loop.next_open_ms - now_ms);
    }
    // Serving with 250 ms left and longest 1000 gives 250. An overdue retry (negative difference)
    // or 0 ms left gives 1, so the wait never spins at 0.
    return static_cast<int>(std::clamp<int64_t>(wait, 1, std::max<int64_t>(longest_ms, 1)));
}

int module_loop_wait(ModuleLoop& loop, int timeout_ms, std::span<const int> watch_fds,
                     ModuleHandler handler, void* context) {
    if (loop.server != nullptr) {
        return serve_module_events(loop.server, timeout_ms, watch_fds, handler, context);
    }
    return wait_withdrawn(timeout_ms, watch_fds);
}

void module_loop_end(ModuleLoop& loop) {
    // Unlike a withdrawal, nothing is said. server is reset so the loop holds no freed pointer.
    close_module_server(loop.server);  // the class is withdrawn and every block unmapped
    loop.server = nullptr;
}

}  // namespace korvalis
