// The broker-free part of korvalis-mqtt: topics, the edge parser, the serving side's source and
// the publisher's schedule (see mqtt_bridge.h).
#include "tools/mqtt/mqtt_bridge.h"

#include <algorithm>
#include <cstring>

namespace korvalis {

namespace {

// The leaves carry their leading slash, so prefix + leaf builds a full topic, and parse_inbound
// compares what follows the prefix against them directly.
constexpr std::string_view status_leaf = "/status";
constexpr std::string_view offset_leaf = "/offset/";

// With upper_only, lowercase a–f gives -1. Topics thus accept only the uppercase form that
// offset_topic writes, while the command line takes either case.
int hex_digit(char c, bool upper_only) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (!upper_only && c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool starts_with(std::string_view text, std::string_view head) {
    return text.size() >= head.size() && text.substr(0, head.size()) == head;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Offsets and topics
// ---------------------------------------------------------------------------------------------

std::optional<MqttOffset> parse_offset_option(std::string_view text) {
    // For example, "0x0580:4" gives hex "0580", so offset 0x580 and size 4. At most 4 hex digits
    // keeps offset ≤ 0xFFFF, and at most 3 size digits keeps size ≤ 999, so neither accumulation
    // nor offset + size can overflow.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view hex = text.substr(0, colon);
    const std::string_view size_text = text.substr(colon + 1);
    if (starts_with(hex, "0x") || starts_with(hex, "0X")) hex.remove_prefix(2);
    if (hex.empty() || hex.size() > 4 || size_text.empty() || size_text.size() > 3) {
        return std::nullopt;
    }
    uint32_t offset = 0;
    for (const char c : hex) {
        const int digit = hex_digit(c, false);
        if (digit < 0) return std::nullopt;
        offset = offset << 4 | static_cast<uint32_t>(digit);
    }
    uint32_t size = 0;
    for (const char c : size_text) {
        if (c < '0' || c > '9') return std::nullopt;
        size = size * 10 + static_cast<uint32_t>(c - '0');
    }
    if (size == 0 || size > mqtt_max_payload || offset + size > module_space_size) {
        return std::nullopt;
    }
    return MqttOffset{offset, size};
}

// Each read costs a header plus its data. The five defaults sized 4, 4, 4, 4 and 2 cost 5 × 16 +
// 18 = 98 bytes.
uint32_t queue_bytes(std::span<const MqttOffset> offsets) {
    uint32_t total = 0;
    for (const MqttOffset& o : offsets)
        total += read_header_size + o.size;
    return total;
}

bool fits_one_exchange(std::span<const MqttOffset> offsets) {
    // The client refuses a read whose start + size + 16 passes 32,512 bytes: with every read
    // before it taking 16 + size, that is the running total.
    constexpr uint32_t queue_limit = 0x7F00;
    // Every offset costs at least read_header_size + 1 bytes, so a longer list can never fit.
    // Checking the count first also keeps the uint32 sum from wrapping on a huge list.
    return offsets.size() <= queue_limit / (read_header_size + 1) &&
           queue_bytes(offsets) <= queue_limit;
}

// A trailing '/' would give "PREFIX//status". '+' and '#' are MQTT wildcards and would corrupt the
// subscription filter. Spaces, control characters and bytes of 0x7F or more are refused whether
// char is signed or not.
bool valid_prefix(std::string_view prefix) {
    if (prefix.empty() || prefix.size() > mqtt_max_prefix_length || prefix.back() == '/') {
        return false;
    }
    return std::all_of(prefix.begin(), prefix.end(),
                       [](char c) { return c > ' ' && c < 0x7F && c != '+' && c != '#'; });
}

std::string status_topic(std::string_view prefix) {
    return std::string(prefix) + std::string(status_leaf);
}

std::string offset_topic(std::string_view prefix, uint32_t offset) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // The placeholder "0000" is overwritten from the right, so 0x2BC becomes "PREFIX/offset/02BC":
    // always four uppercase digits, the only form parse_inbound accepts.
    std::string topic = std::string(prefix) + std::string(offset_leaf) + "0000";
    for (size_t i = 0; i < 4; ++i)
        topic[topic.size() - 1 - i] = digits[(offset >> (4 * i)) & 0xF];
    return topic;
}

std::string subscription_filter(std::string_view prefix) {
    return std::string(prefix) + "/#";
}

// ---------------------------------------------------------------------------------------------
// The edge
// ---------------------------------------------------------------------------------------------

const char* ignored_why_name(IgnoredWhy why) {
    // The static_assert catches only a count mismatch. The order of names must still follow
    // IgnoredWhy by hand.
    static constexpr const char* names[] = {"none", "topic", "offset", "empty",
                                            "long", "space", "status", "flood"};
    static_assert(std::size(names) == static_cast<size_t>(IgnoredWhy::count));
    const auto index = static_cast<size_t>(why);
    // An out-of-range value gives "?" instead of reading past the table.
    return index < std::size(names) ? names[index] : "?";
}

InboundMessage parse_inbound(std::string_view prefix, std::string_view topic,
                             std::span<const uint8_t> payload) {
    // Starts as a default message. ignore sets kind and why on it and returns a copy.
    InboundMessage message;
    auto ignore = [&](IgnoredWhy why) {
        message.kind = InboundKind::ignored;
        message.why = why;
        return message;
    };
    // Only the prefix is matched here. "PREFIXX/status" leaves "X/status", which matches neither
    // leaf and is ignored as foreign_topic below.
    if (!starts_with(topic, prefix)) return ignore(IgnoredWhy::foreign_topic);
    const std::string_view leaf = topic.substr(prefix.size());

    // The status payload must equal the word exactly, with no terminator and no trailing
    // whitespace, in the same case.
    if (leaf == status_leaf) {
        const auto is = [&](const char* word) {
            return payload.size() == std::strlen(word) &&
                   std::memcmp(payload.data(), word, payload.size()) == 0;
        };
        if (is(mqtt_status_online)) {
            message.kind = InboundKind::online;
        } else if (is(mqtt_status_offline)) {
            message.kind = InboundKind::offline;
        } else {
            return ignore(IgnoredWhy::bad_status);
        }
        return message;
    }

    if (!starts_with(leaf, offset_leaf)) return ignore(IgnoredWhy::foreign_topic);
    const std::string_view hex = leaf.substr(offset_leaf.size());
    // Exactly four digits, so "PREFIX/offset/2BC" is refused even though its value is valid.
    if (hex.size() != 4) return ignore(IgnoredWhy::bad_offset);
    uint32_t offset = 0;
    for (const char c : hex) {
        const int digit = hex_digit(c, true);
        if (digit < 0) return ignore(IgnoredWhy::bad_offset);
        offset = offset << 4 | static_cast<uint32_t>(digit);
    }
    // The order sets the reported reason: an empty payload counts as empty, never as beyond_space.
    if (payload.empty()) return ignore(IgnoredWhy::empty_payload);
    if (payload.size() > mqtt_max_payload) return ignore(IgnoredWhy::long_payload);
    if (offset + payload.size() > module_space_size) return ignore(IgnoredWhy::beyond_space);

    message.kind = InboundKind::value;
    message.offset = offset;
    message.length = static_cast<uint32_t>(payload.size());
    // The bytes are copied because the broker's buffer lives only for the callback. The checks
    // above keep length within mqtt_max_payload.
    std::copy(payload.begin(), payload.end(), message.bytes.begin());
    return message;
}

bool flood_admit(FloodGate& gate, int64_t now_ms) {
    // A fixed one-second window. It restarts when a second has passed or when the clock ran
    // backwards. With a budget of 3, messages at 0, 10, 20 and 30 ms admit three and refuse the
    // fourth, and the one at 1000 ms opens a new window. A budget of 0 refuses everything.
    if (now_ms - gate.window_start_ms >= 1000 || now_ms < gate.window_start_ms) {
        gate.window_start_ms = now_ms;
        gate.taken = 0;
    }
    if (gate.taken >= gate.budget_per_s) return false;
    ++gate.taken;
    return true;
}

// ---------------------------------------------------------------------------------------------
// The serving side's source
// ---------------------------------------------------------------------------------------------

void source_on_status(MqttSource& source, bool online, bool retained, int64_t now_ms) {
    source.online = online;
    // A retained "online" may be arbitrarily old, so only a live one counts as a heartbeat. Any
    // "offline" clears the heartbeat.
    if (online && !retained) {
        source.heartbeat_heard = true;
        source.last_heartbeat_ms = now_ms;
    }
    if (!online) source.heartbeat_heard = false;
}

void source_on_value(MqttSource& source, uint32_t offset, uint32_t length) {
    const auto covers = [&](uint32_t word) {
        // The whole 4-byte word must lie inside the value. For word 0x100, offset 0x0FE with
        // length 4 ends at 0x102 < 0x104, so it does not count.
        return offset <= word && offset + length >= word + 4;
    };
    if (covers(handshake_module_version_offset)) source.module_version_held = true;
    if (covers(handshake_sim_word_offset)) source.sim_word_held = true;
}

void source_on_broker(MqttSource& source, bool connected) {
    source.broker_connected = connected;
    // Losing the broker clears online and the heartbeat but keeps the handshake words marked as
    // held.
    if (!connected) {
        source.online = false;
        source.heartbeat_heard = false;
    }
}

// The checks run in order and report only the first missing thing. The empty string means nothing
// is missing.
const char* source_missing(const MqttSource& source, int64_t now_ms) {
    if (!source.broker_connected) return "no broker connection";
    if (!source.online) return "the publisher is offline";
    if (!source.heartbeat_heard || now_ms - source.last_heartbeat_ms >= mqtt_heartbeat_silence_ms) {
        return "no heartbeat from the publisher";
    }
    if (!source.module_version_held || !source.sim_word_held) return "no handshake words yet";
    return "";
}

bool source_alive(const MqttSource& source, int64_t now_ms) {
    return *source_missing(source, now_ms) == '\0';
}

int64_t source_ms_left(const MqttSource& source, int64_t now_ms) {
    if (!source_alive(source, now_ms)) return 0;
    // The time until the last heartbeat reaches mqtt_heartbeat_silence_ms; 0 whenever the source
    // is not alive.
    return source.last_heartbeat_ms + mqtt_heartbeat_silence_ms - now_ms;
}

void space_apply(ModuleSpace& space, const InboundMessage& message) {
    // The bounds are rechecked against this space's own size, and non-value messages are ignored.
    if (message.kind != InboundKind::value || message.length == 0 ||
        message.length > mqtt_max_payload || message.offset + message.length > space.size()) {
        return;
    }
    std::copy_n(message.bytes.begin(), message.length, space.begin() + message.offset);
}

// ---------------------------------------------------------------------------------------------
// The publisher's schedule
// ---------------------------------------------------------------------------------------------

int64_t min_interval_us(uint32_t max_rate) {
    if (max_rate == 0) return mqtt_refresh_us;
    // Rounded up so the rate is never exceeded. For max_rate 3, (1,000,000 + 2) / 3 = 333,334 µs.
    // A rate of 0 falls back to the refresh interval.
    return (1'000'000 + static_cast<int64_t>(max_rate) - 1) / max_rate;
}

PublishWhy publish_due(const PublishSlot& slot, std::span<const uint8_t> now_bytes, int64_t now_us,
                       int64_t interval_us) {
    if (!slot.ever_sent) return PublishWhy::first;
    const int64_t since = now_us - slot.sent_at_us;
    // If the current bytes are shorter than the slot's size, size differs from at.size and the
    // value counts as changed. A change inside the interval yields held, not changed.
    const size_t size = std::min<size_t>(now_bytes.size(), slot.sent.size());
    const bool changed =
        size != slot.at.size ||
        !std::equal(now_bytes.begin(), now_bytes.begin() + size, slot.sent.begin());
    if (changed) return since >= interval_us ? PublishWhy::changed : PublishWhy::held;
    if (since >= mqtt_refresh_us) return PublishWhy::refresh;
    return PublishWhy::none;
}

void slot_published(PublishSlot& slot, std::span<const uint8_t> bytes, int64_t now_us) {
    // At most the slot's buffer capacity is copied.
    const size_t size = std::min(bytes.size(), slot.sent.size());
    std::copy_n(bytes.begin(), size, slot.sent.begin());
    slot.ever_sent = true;
    slot.sent_at_us = now_us;
}

void slots_forget(std::span<PublishSlot> slots) {
    // Every slot then reports first on its next publish_due, so each value goes out again
    // regardless of its interval.
    for (PublishSlot& slot : slots)
        slot.ever_sent = false;
}

bool heartbeat_due(const Heartbeat& heartbeat, int64_t now_ms) {
    // Due at once before the first heartbeat, then every mqtt_heartbeat_ms.
    return !heartbeat.sent || now_ms - heartbeat.sent_at_ms >= mqtt_heartbeat_ms;
}

}  // namespace korvalis
