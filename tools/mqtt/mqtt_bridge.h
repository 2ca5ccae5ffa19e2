// korvalis-mqtt: the simulator's values carried across machines over MQTT. This header is the
// part without a broker, a link or a clock of its own: the topics and payloads, the edge where
// whatever arrives from the network is parsed into bounded values, the publisher's schedule and
// the serving side's view of its source. Every time is passed in, so the tests drive the clock.
// The programs around it: publish.cpp (a client of the interface module), serve.cpp (an
// interface module), broker.h (the connection to the broker), main.cpp (options and signals).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "simlink/module.h"

namespace korvalis {

// ---------------------------------------------------------------------------------------------
// Topics and payloads (docs/network.md)
//
//     PREFIX/status        "online" or "offline", retained
//     PREFIX/offset/OOOO   the raw bytes at offset 0xOOOO (four upper-case hex digits),
//                          little-endian as in the module's space, 1..256 bytes, retained, QoS 0
// ---------------------------------------------------------------------------------------------
inline constexpr const char* mqtt_default_prefix = "korvalis/sim";
inline constexpr size_t mqtt_max_prefix_length = 200;
inline constexpr size_t mqtt_max_payload = 256;  // bytes of one value
// The largest MQTT packet either role takes from the broker, asked for when connecting (MQTT 5's
// Maximum Packet Size): the broker drops anything larger for this client instead of sending it,
// so nobody who may publish under the prefix can make a role hold a large message in memory.
// Our own messages stay far below it: a PUBLISH of the longest offset topic with a full payload
// and a few bytes of properties.
inline constexpr uint32_t mqtt_max_packet = 2048;
static_assert(1 + 4 + 2 + mqtt_max_prefix_length + sizeof("/offset/0000") + 2 + 64 +
                  mqtt_max_payload <
              mqtt_max_packet);
inline constexpr const char* mqtt_status_online = "online";
inline constexpr const char* mqtt_status_offline = "offline";

inline constexpr int64_t mqtt_heartbeat_ms = 500;           // "online" while the link is open
inline constexpr int64_t mqtt_heartbeat_silence_ms = 2000;  // no heartbeat this long: withdraw
inline constexpr int64_t mqtt_refresh_us = 1'000'000;       // every value at least this often
inline constexpr uint32_t mqtt_default_max_rate = 250;      // publications per second per offset
inline constexpr uint32_t mqtt_max_max_rate = 1000;         // one per poll pass at most
// What one serving role takes in a second before it counts the rest as a flood: far above what
// one publisher sends (a few values at up to 250 a second each, two heartbeats).
inline constexpr uint32_t mqtt_flood_budget_per_s = 20000;

// A value the publisher reads and publishes: offset + size never reaches beyond the 64 KiB space.
struct MqttOffset {
    uint32_t offset = 0;  // 0x0000..0xFFFF
    uint32_t size = 0;    // 1..mqtt_max_payload
};

// The handshake words and the instrument's three values, in the order they are read.
inline constexpr MqttOffset mqtt_handshake_offsets[] = {{handshake_module_version_offset, 4},
                                                        {handshake_sim_word_offset, 4}};
inline constexpr MqttOffset mqtt_default_offsets[] = {
    {airspeed_offset, 4}, {max_speed_offset, 4}, {lights_offset, 2}};

// "HEX:SIZE" as --offset takes it ("0x0580:4" or "0580:4"; SIZE decimal 1..256), within the
// space; nothing for anything else.
std::optional<MqttOffset> parse_offset_option(std::string_view text);
// The bytes every read of one exchange takes in the request block (16 + size each).
uint32_t queue_bytes(std::span<const MqttOffset> offsets);
// Whether the reads of these offsets fit one exchange within the client's queue limit.
bool fits_one_exchange(std::span<const MqttOffset> offsets);

// A prefix is 1..200 bytes of printable ASCII without blanks, without the wildcards '+' and '#'
// and without a trailing '/'.
bool valid_prefix(std::string_view prefix);
std::string status_topic(std::string_view prefix);
std::string offset_topic(std::string_view prefix, uint32_t offset);  // "PREFIX/offset/02BC"
std::string subscription_filter(std::string_view prefix);            // "PREFIX/#"

// ---------------------------------------------------------------------------------------------
// The edge: one message from the broker, parsed once into bounded values. Nothing behind this
// sees a topic or a payload.
// ---------------------------------------------------------------------------------------------
enum class InboundKind { online, offline, value, ignored };

enum class IgnoredWhy : uint8_t {
    none,
    foreign_topic,  // not PREFIX/status nor PREFIX/offset/...
    bad_offset,     // PREFIX/offset/ but not four upper-case hex digits
    empty_payload,
    long_payload,  // more than 256 bytes
    beyond_space,  // offset + length reaches beyond 64 KiB
    bad_status,    // a status other than the two words
    flood,         // more than the budget in one second (counted by the caller, FloodGate)
    count,
};
const char* ignored_why_name(IgnoredWhy why);

struct InboundMessage {
    InboundKind kind = InboundKind::ignored;
    IgnoredWhy why = IgnoredWhy::none;              // set when kind is ignored
    uint32_t offset = 0;                            // value: 0..0xFFFF
    uint32_t length = 0;                            // value: 1..256, offset + length <= 0x10000
    std::array<uint8_t, mqtt_max_payload> bytes{};  // value: the first length bytes
};

InboundMessage parse_inbound(std::string_view prefix, std::string_view topic,
                             std::span<const uint8_t> payload);

// Counts what is taken in per one-second window and refuses the rest of that window.
struct FloodGate {
    uint32_t budget_per_s = mqtt_flood_budget_per_s;
    int64_t window_start_ms = 0;
    uint32_t taken = 0;  // in the current window
};
bool flood_admit(FloodGate& gate, int64_t now_ms);  // false: a flood, drop the message

// ---------------------------------------------------------------------------------------------
// The serving side's source: serve only while the publisher says "online", its heartbeat is
// fresh, the broker connection is up and both handshake words have arrived.
// ---------------------------------------------------------------------------------------------
struct MqttSource {
    bool broker_connected = false;
    bool online = false;               // the latest status word was "online"
    bool heartbeat_heard = false;      // a live (not retained) "online" arrived since connecting
    int64_t last_heartbeat_ms = 0;     // monotonic time of that heartbeat
    bool module_version_held = false;  // 0x3304..0x3307 arrived
    bool sim_word_held = false;        // 0x3308..0x330B arrived
};

// A retained status is the broker's memory, not a sign of life: it sets the word but is no
// heartbeat.
void source_on_status(MqttSource& source, bool online, bool retained, int64_t now_ms);
void source_on_value(MqttSource& source, uint32_t offset, uint32_t length);
void source_on_broker(MqttSource& source, bool connected);  // a loss forgets "online"
bool source_alive(const MqttSource& source, int64_t now_ms);
// Milliseconds until source_alive turns false (0 when it is already false).
int64_t source_ms_left(const MqttSource& source, int64_t now_ms);
// Why the source is not alive, for the withdrawal message; "" while it is.
const char* source_missing(const MqttSource& source, int64_t now_ms);

// Stores a value into the space: every byte lies within it (parse_inbound saw to that).
void space_apply(ModuleSpace& space, const InboundMessage& message);

// ---------------------------------------------------------------------------------------------
// The publisher's schedule, per offset: a changed value goes out at once unless the offset was
// published less than 1/max-rate s ago, and then as soon as that interval has passed; every value
// goes out at least once a second. Times in microseconds.
// ---------------------------------------------------------------------------------------------
enum class PublishWhy { none, first, changed, refresh, held };  // held: changed, not yet allowed

struct PublishSlot {
    MqttOffset at;
    std::array<uint8_t, mqtt_max_payload> sent{};  // what was published last
    bool ever_sent = false;
    int64_t sent_at_us = 0;
};

int64_t min_interval_us(uint32_t max_rate);  // 1,000,000 / max_rate, rounded up
PublishWhy publish_due(const PublishSlot& slot, std::span<const uint8_t> now_bytes, int64_t now_us,
                       int64_t interval_us);
void slot_published(PublishSlot& slot, std::span<const uint8_t> bytes, int64_t now_us);
// A new link or a new broker connection: every value goes out again at the next pass.
void slots_forget(std::span<PublishSlot> slots);

// "online" at once when due for the first time, then every mqtt_heartbeat_ms.
struct Heartbeat {
    bool sent = false;
    int64_t sent_at_ms = 0;
};
bool heartbeat_due(const Heartbeat& heartbeat, int64_t now_ms);

}  // namespace korvalis
