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
#include <cinttypes>
#include <cstdio>
#include <mutex>
#include <string>

#include "simlink/ipc_services.h"
#include "simlink/module.h"
#include "simlink/module_loop.h"
#include "tools/common/tool_support.h"
#include "tools/mqtt/roles.h"

namespace korvalis {

namespace {

constexpr int64_t longest_wait_ms = 20;  // how late a change of the source is acted on

// Everything the serving role is and does; one instance.
struct Server {
    std::string prefix;

    std::mutex lock;  // guards what the network thread and this thread share, below
    ModuleSpace space{};
    MqttSource source;
    FloodGate gate;
    uint64_t ignored[static_cast<size_t>(IgnoredWhy::count)] = {};
    uint64_t values = 0;          // values stored
    uint32_t client_version = 0;  // the last one a client wrote at 0x330A

    // This thread's own: the class, served while the source lives.
    ModuleLoop loop{"korvalis-mqtt serve", primary_window_class, stderr, stderr};
};

// The edge: parsed before the lock, so nothing behind it sees the topic or the payload.
void on_message(void* context, const char* topic, std::span<const uint8_t> payload, bool retained) {
    auto& s = *static_cast<Server*>(context);
    const InboundMessage message = parse_inbound(s.prefix, topic, payload);
    const int64_t now = monotonic_ms();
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
int follow_the_source(Server& s) {
    const int64_t now = monotonic_ms();
    bool alive = false;
    int64_t left = 0;
    std::string missing;
    {
        const std::lock_guard<std::mutex> guard(s.lock);
        alive = source_alive(s.source, now);
        left = source_ms_left(s.source, now);
        missing = source_missing(s.source, now);
    }
    module_loop_follow(s.loop, alive, now, missing.c_str());
    return module_loop_wait_ms(s.loop, alive, left, now, longest_wait_ms);
}

void print_status(Server& s, double per_second) {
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
        state = s.loop.server != nullptr
                    ? "serving"
                    : std::string("waiting: ") + source_missing(s.source, monotonic_ms());
        values = s.values;
        client_version = s.client_version;
        broker_up = s.source.broker_connected;
    }
    print_status_line(false,
                      "korvalis-mqtt serve: %s  broker %s  %5.0f messages/s  values %" PRIu64
                      "  ignored %" PRIu64 "%s  clients %u  client version %u",
                      state.c_str(), broker_up ? "connected" : "away", per_second, values,
                      ignored_total, ignored_text.c_str(),
                      module_server_stats(s.loop.server).clients, client_version);
}

}  // namespace

int run_serve(const MqttCommon& common, const ServeOptions& options) {
    set_ipc_namespace(common.ipc_namespace.c_str());
    static Server s;  // one per process: the module's space is 64 KiB
    s.prefix = common.prefix;
    s.loop.window_class = options.window_class;
    s.gate.budget_per_s = options.max_messages;

    const BrokerHandlers handlers{&s, on_message, on_connection};
    BrokerLink* broker = broker_start(common.broker, "korvalis-mqtt serve", {},
                                      subscription_filter(common.prefix), handlers);
    if (broker == nullptr) return 1;

    int exit_code = 0;
    StatusClock status{monotonic_ms(), 0};
    while (!stop_requested()) {
        const int wait = follow_the_source(s);
        const int ready = module_loop_wait(s.loop, wait, stop_watch_fds(), handle_block, &s);
        if (ready < 0) {
            // Asked to close (WM_CLOSE on Windows) is a stop like SIGTERM; else the wait itself
            // failed, which leaves nothing to serve with.
            if (!stop_requested() && !module_server_asked_to_close(s.loop.server)) {
                say("the module's wait failed");
                exit_code = 1;
            }
            break;
        }
        double per_second = 0;
        if (status_due(status, monotonic_ms(), broker_stats(broker).received, &per_second) &&
            !common.quiet) {
            print_status(s, per_second);
        }
    }
    if (!common.quiet) end_status_line();
    module_loop_end(s.loop);
    broker_stop(broker, "", nullptr);
    say("stopped");
    return exit_code;
}

}  // namespace korvalis
