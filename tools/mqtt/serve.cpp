// korvalis-mqtt serve: an interface module (the module side korvalis-sim uses) whose space holds
// the latest values that arrived from the broker. It announces its class only while the
// publisher is alive (mqtt_bridge.h: MqttSource) and withdraws otherwise, so the instrument shows
// its not-connected marker and reconnects by itself, as with a simulator that quits and starts.
//
// Two threads: the broker's network thread (broker.cpp) parses each message at the edge and
// stores it; this thread serves the module's clients. One lock guards the space and the source
// between them. The module server is only ever touched by this thread, so the design needs no
// descriptor of the broker in the module's wait (which Windows' message loop could not take).
// What clients write stays in this space; nothing is ever sent back to the broker.
// Start reading at run_serve().
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <mutex>
#include <string>

#include "simlink/ipc_services.h"
#include "simlink/module.h"
#include "tools/mqtt/roles.h"

namespace korvalis {

namespace {

constexpr int64_t open_retry_ms = 1000;  // another module holds the class: try again
constexpr int64_t longest_wait_ms = 20;  // how late a change of the source is acted on

// Everything the serving role is and does; one instance.
struct Server {
    std::string prefix;
    std::string window_class;

    std::mutex lock;  // guards what the network thread and this thread share, below
    ModuleSpace space{};
    MqttSource source;
    FloodGate gate;
    uint64_t ignored[static_cast<size_t>(IgnoredWhy::count)] = {};
    uint64_t values = 0;          // values stored
    uint32_t client_version = 0;  // the last one a client wrote at 0x330A

    // This thread's own.
    ModuleServer* module = nullptr;  // null while withdrawn
    int64_t next_open_ms = 0;
    bool open_refused_said = false;
};

int64_t now_ms() {
    return monotonic_us() / 1000;
}

// The edge: parsed before the lock, so nothing behind it sees the topic or the payload.
void on_message(void* context, const char* topic, std::span<const uint8_t> payload, bool retained) {
    auto& s = *static_cast<Server*>(context);
    const InboundMessage message = parse_inbound(s.prefix, topic, payload);
    const int64_t now = now_ms();
    const std::lock_guard<std::mutex> guard(s.lock);
    if (message.kind == InboundKind::ignored) {
        ++s.ignored[static_cast<size_t>(message.why)];
        return;
    }
    if (!flood_admit(s.gate, now)) {
        ++s.ignored[static_cast<size_t>(IgnoredWhy::flood)];
        return;
    }
    switch (message.kind) {
        case InboundKind::online:
            source_on_status(s.source, true, retained, now);
            break;
        case InboundKind::offline:
            source_on_status(s.source, false, retained, now);
            break;
        case InboundKind::value:
            space_apply(s.space, message);
            source_on_value(s.source, message.offset, message.length);
            ++s.values;
            break;
        case InboundKind::ignored:
            break;
    }
}

void on_connection(void* context, bool connected) {
    auto& s = *static_cast<Server*>(context);
    const std::lock_guard<std::mutex> guard(s.lock);
    source_on_broker(s.source, connected);
}

std::optional<uint32_t> handle_block(void* context, std::span<uint8_t> block) {
    auto& s = *static_cast<Server*>(context);
    const std::lock_guard<std::mutex> guard(s.lock);
    const BlockOutcome outcome = serve_request_block(block, s.space);
    if (outcome.client_version != 0) s.client_version = outcome.client_version;
    return outcome.answer;
}

void say(const std::string& text) {
    std::fprintf(stderr, "korvalis-mqtt serve: %s\n", text.c_str());
    std::fflush(stderr);
}

// Announces the class while the source lives and withdraws it when it does not. Returns how
// long the next wait may last without missing a change.
int64_t follow_the_source(Server& s) {
    const int64_t now = now_ms();
    bool alive = false;
    int64_t left = 0;
    std::string missing;
    {
        const std::lock_guard<std::mutex> guard(s.lock);
        alive = source_alive(s.source, now);
        left = source_ms_left(s.source, now);
        missing = source_missing(s.source, now);
    }
    if (alive && s.module == nullptr && now >= s.next_open_ms) {
        s.module = open_module_server(s.window_class.c_str());
        if (s.module != nullptr) {
            say("serving " + s.window_class);
            s.open_refused_said = false;
        } else {
            s.next_open_ms = now + open_retry_ms;
            if (!s.open_refused_said) {
                say("cannot serve class " + s.window_class +
                    " (another module serves it?); trying again every second");
            }
            s.open_refused_said = true;
        }
    } else if (!alive && s.module != nullptr) {
        close_module_server(s.module);  // the clients see the module vanish
        s.module = nullptr;
        say("withdrawn: " + missing);
    }
    return std::clamp<int64_t>(alive ? left : longest_wait_ms, 1, longest_wait_ms);
}

void print_status(Server& s, double seconds, uint64_t received) {
    std::string ignored_text;
    uint64_t ignored_total = 0;
    std::string state;
    uint64_t values = 0;
    uint32_t client_version = 0;
    bool broker_up = false;
    {
        const std::lock_guard<std::mutex> guard(s.lock);
        for (size_t i = 1; i < static_cast<size_t>(IgnoredWhy::count); ++i) {
            if (s.ignored[i] == 0) continue;
            ignored_total += s.ignored[i];
            ignored_text += std::string(ignored_text.empty() ? " (" : ", ") +
                            ignored_why_name(static_cast<IgnoredWhy>(i)) + " " +
                            std::to_string(s.ignored[i]);
        }
        if (!ignored_text.empty()) ignored_text += ")";
        state = s.module != nullptr ? "serving"
                                    : std::string("waiting: ") + source_missing(s.source, now_ms());
        values = s.values;
        client_version = s.client_version;
        broker_up = s.source.broker_connected;
    }
    const bool terminal = stderr_is_terminal();
    std::fprintf(stderr,
                 "%skorvalis-mqtt serve: %s  broker %s  %5.0f messages/s  values %" PRIu64
                 "  ignored %" PRIu64 "%s  clients %u  client version %u%s",
                 terminal ? "\r" : "", state.c_str(), broker_up ? "connected" : "away",
                 static_cast<double>(received) / seconds, values, ignored_total,
                 ignored_text.c_str(), module_server_stats(s.module).clients, client_version,
                 terminal ? "" : "\n");
    std::fflush(stderr);
}

}  // namespace

int run_serve(const MqttCommon& common, const ServeOptions& options) {
    set_ipc_namespace(common.ipc_namespace.c_str());
    static Server s;  // one per process: the module's space is 64 KiB
    s.prefix = common.prefix;
    s.window_class = options.window_class;
    s.gate.budget_per_s = options.max_messages;

    const BrokerHandlers handlers{&s, on_message, on_connection};
    BrokerLink* broker = broker_start(common.broker, "korvalis-mqtt serve", {},
                                      subscription_filter(common.prefix), handlers);
    if (broker == nullptr) return 1;

    int exit_code = 0;
    int64_t status_ms = now_ms();
    uint64_t status_received = 0;
    while (!stop_requested()) {
        const int64_t wait = follow_the_source(s);
        if (s.module != nullptr) {
            const int ready = serve_module_events(s.module, static_cast<int>(wait),
                                                  stop_watch_fds(), handle_block, &s);
            if (ready < 0) {
                // Asked to close (WM_CLOSE on Windows) is a stop like SIGTERM; else the wait
                // itself failed, which leaves nothing to serve with.
                if (!stop_requested() && !module_server_asked_to_close(s.module)) {
                    say("the module's wait failed");
                    exit_code = 1;
                }
                break;
            }
        } else {
            wait_unless_stopped(static_cast<int>(wait));
        }
        const int64_t now = now_ms();
        if (now - status_ms >= 1000) {
            const uint64_t received = broker_stats(broker).received;
            if (!common.quiet) {
                print_status(s, static_cast<double>(now - status_ms) / 1000.0,
                             received - status_received);
            }
            status_ms = now;
            status_received = received;
        }
    }
    if (!common.quiet && stderr_is_terminal()) std::fputc('\n', stderr);
    close_module_server(s.module);  // the class is withdrawn and every block unmapped
    s.module = nullptr;
    broker_stop(broker, "", nullptr);
    say("stopped");
    return exit_code;
}

}  // namespace korvalis
