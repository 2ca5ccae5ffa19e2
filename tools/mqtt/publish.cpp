// korvalis-mqtt publish: a client of the simulator's interface module, through the instrument's
// own IPC client (simlink.h), that publishes the handshake words and a set of values to the
// broker. Like the instrument's workers it opens the link once a second while there is none and
// polls in one exchange per pass with a 1 ms pause; unlike them it is one thread, because
// nothing else here shares the client. It subscribes to nothing: nobody on the network can make
// it read or write anything but the offsets it was started with. Start reading at run_publish().
#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "simlink/ipc_services.h"
#include "simlink/simlink.h"
#include "tools/mqtt/roles.h"

namespace korvalis {

namespace {

constexpr int64_t open_retry_us = 1'000'000;  // as the instrument's connection worker
constexpr uint32_t poll_pause_ms = 1;         // as its poll worker

// Everything the publisher is and does; one instance.
struct Publisher {
    std::string prefix;
    BrokerLink* broker = nullptr;
    std::vector<PublishSlot> slots;  // one per offset, in the order they are read
    std::vector<std::array<uint8_t, mqtt_max_payload>> readings;  // the exchange's destinations
    std::vector<std::string> topics;                              // one per offset
    std::string status;                                           // PREFIX/status
    int64_t interval_us = 0;

    bool link_open = false;
    int64_t next_open_us = 0;
    Heartbeat heartbeat;
    std::atomic<bool> broker_fresh{false};  // connected again: everything goes out again

    uint64_t passes = 0;  // exchanges that succeeded
    uint64_t values = 0;  // values published
    uint64_t held = 0;    // passes in which a change waited for its offset's rate limit
    uint64_t heartbeats = 0;
};

const char* link_result_text(SimLinkResult result) {
    switch (result) {
        case SimLinkResult::link_no_server:
            return "no interface module (no window of class UIPCMAIN or FS98MAIN)";
        case SimLinkResult::link_bad_module:
        case SimLinkResult::link_bad_module_fallback:
            return "the module's handshake values are not acceptable";
        case SimLinkResult::link_no_answer:
        case SimLinkResult::link_send_failed:
            return "the module does not answer";
        case SimLinkResult::link_refused:
            return "the module refused the exchange";
        default:
            return "the link could not be opened";
    }
}

void on_connection(void* context, bool connected) {
    if (connected) static_cast<Publisher*>(context)->broker_fresh = true;
}

void say(const std::string& text) {
    std::fprintf(stderr, "korvalis-mqtt publish: %s\n", text.c_str());
    std::fflush(stderr);
}

// Opens the link when a second has passed since the last try. Says each new reason once.
void try_open(Publisher& p, int64_t now_us, std::string& last_failure) {
    if (now_us < p.next_open_us) return;
    p.next_open_us = now_us + open_retry_us;
    SimLinkResult result = SimLinkResult::link_ok;
    p.link_open = simlink_open(0, &result);
    if (p.link_open) {
        slots_forget(p.slots);
        p.heartbeat = {};
        last_failure.clear();
        say("link open; publishing under " + p.prefix);
        return;
    }
    const std::string failure = link_result_text(result);
    if (failure != last_failure) say(failure + "; trying every second");
    last_failure = failure;
}

// One exchange of every offset; false when it failed (the link is then closed).
bool exchange(Publisher& p) {
    SimLinkResult result = SimLinkResult::link_ok;
    for (size_t i = 0; i < p.slots.size(); ++i) {
        p.readings[i].fill(0);
        simlink_read(p.slots[i].at.offset, p.slots[i].at.size, p.readings[i].data(), &result);
    }
    if (simlink_process(&result)) return true;
    simlink_close();
    p.link_open = false;
    broker_publish_text(p.broker, p.status, mqtt_status_offline, true);
    say(std::string("link lost: ") + link_result_text(result));
    return false;
}

// The heartbeat, then every value whose schedule says so. (Any message that reaches the
// publisher is ignored: it subscribes to nothing, and the status line counts what came anyway.)
void publish_pass(Publisher& p, int64_t now_us) {
    if (!broker_stats(p.broker).connected) return;
    if (p.broker_fresh.exchange(false)) {
        slots_forget(p.slots);
        p.heartbeat = {};
    }
    const int64_t now_ms = now_us / 1000;
    if (heartbeat_due(p.heartbeat, now_ms) &&
        broker_publish_text(p.broker, p.status, mqtt_status_online, true)) {
        p.heartbeat = {true, now_ms};
        ++p.heartbeats;
    }
    bool any_held = false;
    for (size_t i = 0; i < p.slots.size(); ++i) {
        const std::span<const uint8_t> bytes(p.readings[i].data(), p.slots[i].at.size);
        const PublishWhy why = publish_due(p.slots[i], bytes, now_us, p.interval_us);
        if (why == PublishWhy::held) any_held = true;
        if (why == PublishWhy::none || why == PublishWhy::held) continue;
        if (broker_publish(p.broker, p.topics[i], bytes, true)) {
            slot_published(p.slots[i], bytes, now_us);
            ++p.values;
        }
    }
    if (any_held) ++p.held;
}

void print_status(const Publisher& p, double seconds, uint64_t passes, uint64_t values) {
    const BrokerStats broker = broker_stats(p.broker);
    print_status_line(false,
                      "korvalis-mqtt publish: link %s  broker %s  %5.0f passes/s  %5.0f values/s  "
                      "held %" PRIu64 "  heartbeats %" PRIu64 "  unsent %" PRIu64
                      "  ignored %" PRIu64,
                      p.link_open ? "open" : "none", broker.connected ? "connected" : "away",
                      static_cast<double>(passes) / seconds, static_cast<double>(values) / seconds,
                      p.held, p.heartbeats, broker.unsent, broker.received);
}

}  // namespace

int run_publish(const MqttCommon& common, const PublishOptions& options) {
    set_ipc_namespace(common.ipc_namespace.c_str());
    static Publisher p;  // one per process, like the client it drives
    p.prefix = common.prefix;
    p.status = status_topic(common.prefix);
    p.interval_us = min_interval_us(options.max_rate);
    for (const MqttOffset& at : options.offsets) {
        p.slots.push_back(PublishSlot{at, {}, false, 0});
        p.topics.push_back(offset_topic(common.prefix, at.offset));
    }
    p.readings.resize(p.slots.size());

    const BrokerHandlers handlers{&p, nullptr, on_connection};
    p.broker = broker_start(common.broker, "korvalis-mqtt publish", {p.status, mqtt_status_offline},
                            "", handlers);
    if (p.broker == nullptr) return 1;

    std::string last_failure;
    int64_t status_us = monotonic_us();
    uint64_t status_passes = 0, status_values = 0;
    while (!stop_requested()) {
        int64_t now_us = monotonic_us();
        if (!p.link_open) try_open(p, now_us, last_failure);
        if (p.link_open && exchange(p)) {
            ++p.passes;
            now_us = monotonic_us();
            publish_pass(p, now_us);
            delay_ms(poll_pause_ms);
        } else if (!p.link_open) {
            const int64_t wait_us = std::clamp<int64_t>(p.next_open_us - now_us, 1000, 100'000);
            wait_unless_stopped(static_cast<int>(wait_us / 1000));
        }
        now_us = monotonic_us();
        if (now_us - status_us >= 1'000'000) {
            if (!common.quiet) {
                print_status(p, static_cast<double>(now_us - status_us) / 1e6,
                             p.passes - status_passes, p.values - status_values);
            }
            status_us = now_us;
            status_passes = p.passes;
            status_values = p.values;
        }
    }
    if (!common.quiet) end_status_line();
    if (p.link_open) simlink_close();
    broker_stop(p.broker, p.status, mqtt_status_offline);
    say("stopped");
    return 0;
}

}  // namespace korvalis
