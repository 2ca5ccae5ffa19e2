// korvalis-mqtt's broker-free part: the edge parser (topics, payloads, status words), the
// --offset option, the serving side's view of its source and the publisher's schedule. Tables of
// cases; every time is passed in, so nothing here waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/mqtt/mqtt_bridge.h"

namespace korvalis {
namespace {

// Copies the text's characters one by one with no terminator, so "online" gives six bytes; the NUL
// row below therefore spells its bytes out as a list.
std::vector<uint8_t> bytes_of(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// ---------------------------------------------------------------------------------------------
// The edge
// ---------------------------------------------------------------------------------------------

struct InboundCase {
    // Printed with every failed expectation so that the failing row of the table can be found.
    const char* name;
    const char* topic;
    std::vector<uint8_t> payload;
    InboundKind kind;
    IgnoredWhy why;
    uint32_t offset;  // for values
};

// Every row goes through parse_inbound under the prefix "korvalis/sim". Kind and reason must both
// match, and rows that parse as values also compare offset, length and bytes. A status must be
// exactly "online" or "offline": capitals, a line end, a trailing NUL or no bytes at all give
// bad_status.
TEST(ParseInbound, TopicsPayloadsAndStatusWords) {
    const std::vector<uint8_t> four = {1, 2, 3, 4};
    // 256 bytes is the largest payload a value may carry; too_long, one byte more, is refused as
    // long_payload.
    const std::vector<uint8_t> full(256, 0xAB);
    const std::vector<uint8_t> too_long(257, 0xAB);
    // Offsets are exactly four upper-case hex digits as the topic's last level, and offset plus
    // length must stay within the 0x10000-byte space. 0xFFFC plus 4 bytes ends at 0x10000 and
    // passes, while 0xFFFD plus 4 ends at 0x10001 and is beyond_space. The prefix matches only as
    // whole levels, so "korvalis/simx" is a foreign topic.
    const InboundCase cases[] = {
        {"online", "korvalis/sim/status", bytes_of("online"), InboundKind::online, IgnoredWhy::none,
         0},
        {"offline", "korvalis/sim/status", bytes_of("offline"), InboundKind::offline,
         IgnoredWhy::none, 0},
        {"status in capitals", "korvalis/sim/status", bytes_of("ONLINE"), InboundKind::ignored,
         IgnoredWhy::bad_status, 0},
        {"status with a line end", "korvalis/sim/status", bytes_of("online\n"),
         InboundKind::ignored, IgnoredWhy::bad_status, 0},
        {"status with a NUL",
         "korvalis/sim/status",
         {'o', 'n', 'l', 'i', 'n', 'e', 0},
         InboundKind::ignored,
         IgnoredWhy::bad_status,
         0},
        {"empty status",
         "korvalis/sim/status",
         {},
         InboundKind::ignored,
         IgnoredWhy::bad_status,
         0},
        {"value", "korvalis/sim/offset/02BC", four, InboundKind::value, IgnoredWhy::none, 0x02BC},
        {"value at 0000", "korvalis/sim/offset/0000", four, InboundKind::value, IgnoredWhy::none,
         0},
        {"256 bytes", "korvalis/sim/offset/1000", full, InboundKind::value, IgnoredWhy::none,
         0x1000},
        {"last byte of the space",
         "korvalis/sim/offset/FFFF",
         {7},
         InboundKind::value,
         IgnoredWhy::none,
         0xFFFF},
        {"ends at the space's end", "korvalis/sim/offset/FFFC", four, InboundKind::value,
         IgnoredWhy::none, 0xFFFC},
        {"one byte beyond the space", "korvalis/sim/offset/FFFD", four, InboundKind::ignored,
         IgnoredWhy::beyond_space, 0},
        {"257 bytes", "korvalis/sim/offset/1000", too_long, InboundKind::ignored,
         IgnoredWhy::long_payload, 0},
        {"empty value",
         "korvalis/sim/offset/02BC",
         {},
         InboundKind::ignored,
         IgnoredWhy::empty_payload,
         0},
        {"lower-case hex", "korvalis/sim/offset/02bc", four, InboundKind::ignored,
         IgnoredWhy::bad_offset, 0},
        {"three digits", "korvalis/sim/offset/2BC", four, InboundKind::ignored,
         IgnoredWhy::bad_offset, 0},
        {"five digits", "korvalis/sim/offset/102BC", four, InboundKind::ignored,
         IgnoredWhy::bad_offset, 0},
        {"not hex", "korvalis/sim/offset/02BG", four, InboundKind::ignored, IgnoredWhy::bad_offset,
         0},
        {"signed", "korvalis/sim/offset/-2BC", four, InboundKind::ignored, IgnoredWhy::bad_offset,
         0},
        {"deeper level", "korvalis/sim/offset/02BC/x", four, InboundKind::ignored,
         IgnoredWhy::bad_offset, 0},
        {"no offset", "korvalis/sim/offset/", four, InboundKind::ignored, IgnoredWhy::bad_offset,
         0},
        {"other leaf", "korvalis/sim/command", four, InboundKind::ignored,
         IgnoredWhy::foreign_topic, 0},
        {"prefix alone", "korvalis/sim", four, InboundKind::ignored, IgnoredWhy::foreign_topic, 0},
        {"longer prefix word", "korvalis/simx/offset/02BC", four, InboundKind::ignored,
         IgnoredWhy::foreign_topic, 0},
        {"other prefix", "other/sim/offset/02BC", four, InboundKind::ignored,
         IgnoredWhy::foreign_topic, 0},
        {"empty topic", "", four, InboundKind::ignored, IgnoredWhy::foreign_topic, 0},
    };
    for (const InboundCase& c : cases) {
        const InboundMessage got = parse_inbound("korvalis/sim", c.topic, c.payload);
        EXPECT_EQ(got.kind, c.kind) << c.name;
        EXPECT_EQ(got.why, c.why) << c.name << ": expected " << ignored_why_name(c.why) << ", got "
                                  << ignored_why_name(got.why);
        // Checked only when both the expected and the parsed kind are value, so a wrong kind is
        // reported once, above, and nothing reads the bytes of an ignored message.
        if (c.kind == InboundKind::value && got.kind == InboundKind::value) {
            EXPECT_EQ(got.offset, c.offset) << c.name;
            // ASSERT ends this test before std::equal walks c.payload.size() bytes of a message
            // whose length differs.
            ASSERT_EQ(got.length, c.payload.size()) << c.name;
            EXPECT_TRUE(std::equal(c.payload.begin(), c.payload.end(), got.bytes.begin()))
                << c.name;
        }
    }
}

// The four bytes 00 4B 00 00 at 0x02BC read back through space_get_u32 as 0x4B00, the first byte
// being the lowest. Only one byte of the space is non-zero, so counting the non-zero bytes proves
// nothing else was written.
TEST(ParseInbound, AValueLandsInTheSpaceAndNowhereElse) {
    ModuleSpace space{};
    const std::vector<uint8_t> value = {0x00, 0x4B, 0x00, 0x00};
    space_apply(space, parse_inbound("p", "p/offset/02BC", value));
    EXPECT_EQ(space_get_u32(space, 0x02BC), 0x4B00u);
    size_t touched = 0;
    for (const uint8_t b : space)
        touched += b != 0 ? 1 : 0;
    EXPECT_EQ(touched, 1u);

    // Whatever was ignored writes nothing, even with a forged offset and length.
    ModuleSpace untouched{};
    // 0xFFFE plus 4 bytes runs two bytes past the space, so the parser ignores it. The test then
    // forges offset, length and finally kind, to show that space_apply checks the bounds itself
    // instead of trusting the message.
    InboundMessage forged = parse_inbound("p", "p/offset/FFFE", value);
    ASSERT_EQ(forged.kind, InboundKind::ignored);
    forged.offset = 0xFFFE;
    forged.length = 4;
    space_apply(untouched, forged);
    forged.kind = InboundKind::value;
    space_apply(untouched, forged);  // beyond the space: refused here too
    // A value-initialised ModuleSpace is zero throughout, so equality means not one byte changed.
    EXPECT_EQ(untouched, ModuleSpace{});
}

// With a budget of 3, the messages at 0, 10 and 20 ms pass, while those at 30 and 999 ms are
// refused. At 1000 ms the budget is whole again: 1000 to 1002 pass and 1003 is refused. At 5000
// ms, after seconds of quiet, a message passes again.
TEST(FloodGate, TakesTheBudgetPerSecondThenRefusesUntilTheNextSecond) {
    FloodGate gate;
    gate.budget_per_s = 3;
    struct Step {
        int64_t at_ms;
        bool admitted;
    };
    const Step steps[] = {{0, true},    {10, true},   {20, true},   {30, false},   {999, false},
                          {1000, true}, {1001, true}, {1002, true}, {1003, false}, {5000, true}};
    for (const Step& s : steps) {
        EXPECT_EQ(flood_admit(gate, s.at_ms), s.admitted) << "at " << s.at_ms << " ms";
    }
}

// ---------------------------------------------------------------------------------------------
// Options and topics
// ---------------------------------------------------------------------------------------------

TEST(OffsetOption, HexAndSizeWithinTheSpace) {
    struct Case {
        const char* text;
        bool valid;
        uint32_t offset, size;
    };
    // Format is hex offset, colon, decimal size, with an optional 0x or 0X and digits of either
    // case. The size runs from 1 to 256 and must end within 0x10000. So FF00:256 and FFFF:1 end
    // exactly there and pass, while FFFF:2 and FF01:256 end one byte past and fail. Signs, missing
    // parts and trailing characters are refused.
    const Case cases[] = {
        {"0x0580:4", true, 0x0580, 4},
        {"0580:4", true, 0x0580, 4},
        {"0X2bc:2", true, 0x02BC, 2},
        {"FFFF:1", true, 0xFFFF, 1},
        {"FF00:256", true, 0xFF00, 256},
        {"0:1", true, 0, 1},
        {"FFFF:2", false, 0, 0},
        {"FF01:256", false, 0, 0},
        {"0580:0", false, 0, 0},
        {"0580:257", false, 0, 0},
        {"10000:1", false, 0, 0},
        {"0580", false, 0, 0},
        {":4", false, 0, 0},
        {"0580:", false, 0, 0},
        {"0x:4", false, 0, 0},
        {"05G0:4", false, 0, 0},
        {"0580:4x", false, 0, 0},
        {"0580:-4", false, 0, 0},
        {"0580:+4", false, 0, 0},
        {"", false, 0, 0},
    };
    // ASSERT on the validity first, so the fields are read only when an offset came back.
    for (const Case& c : cases) {
        const std::optional<MqttOffset> got = parse_offset_option(c.text);
        ASSERT_EQ(got.has_value(), c.valid) << c.text;
        if (got) {
            EXPECT_EQ(got->offset, c.offset) << c.text;
            EXPECT_EQ(got->size, c.size) << c.text;
        }
    }
}

TEST(OffsetOption, TheReadsMustFitOneExchange) {
    // The figures put each read at its size plus 16 bytes (256 gives 272, 128 gives 144) against a
    // limit of 32,512 bytes in all.
    std::vector<MqttOffset> offsets;
    // 127 reads of 256 bytes take 127 * 272 = 34,544 bytes: too many; 119 take 32,368.
    for (uint32_t i = 0; i < 119; ++i)
        offsets.push_back({i * 256, 256});
    EXPECT_TRUE(fits_one_exchange(offsets));
    offsets.push_back({0xF000, 128});  // 32,368 + 144 = 32,512: exactly the limit
    EXPECT_TRUE(fits_one_exchange(offsets));
    // The last read now costs 145 bytes, bringing the total to 32,513, one over the limit.
    offsets.back().size = 129;
    EXPECT_FALSE(fits_one_exchange(offsets));
}

// Offset topics pad to four upper-case hex digits (0 gives "0000"), and the filter is the prefix
// plus "/#". A valid prefix is non-empty, at most 200 bytes and free of a trailing slash, '+',
// '#', spaces and NUL; a leading slash is allowed. The NUL row is built with an explicit length of
// 5, because a plain literal would stop at the NUL.
TEST(Topics, PrefixesAndNames) {
    EXPECT_EQ(status_topic("korvalis/sim"), "korvalis/sim/status");
    EXPECT_EQ(offset_topic("korvalis/sim", 0x02BC), "korvalis/sim/offset/02BC");
    EXPECT_EQ(offset_topic("p", 0xFFFF), "p/offset/FFFF");
    EXPECT_EQ(offset_topic("p", 0), "p/offset/0000");
    EXPECT_EQ(subscription_filter("korvalis/sim"), "korvalis/sim/#");
    struct Case {
        std::string prefix;
        bool valid;
    };
    const Case cases[] = {{"korvalis/sim", true},
                          {"a", true},
                          {"/rooted", true},
                          {"", false},
                          {"trailing/", false},
                          {"wild/+/card", false},
                          {"hash/#", false},
                          {"sp ace", false},
                          {std::string("nul\0x", 5), false},
                          {std::string(200, 'a'), true},
                          {std::string(201, 'a'), false}};
    for (const Case& c : cases)
        EXPECT_EQ(valid_prefix(c.prefix), c.valid) << c.prefix;
}

// ---------------------------------------------------------------------------------------------
// The serving side's source
// ---------------------------------------------------------------------------------------------

TEST(Source, ServesOnlyWithBrokerStatusHeartbeatAndHandshake) {
    // Each event maps onto one source_* call in the switch below. Wait calls nothing, so only the
    // clock given to source_alive moves.
    enum Event {
        broker_up,
        broker_down,
        live_online,
        retained_online,
        offline,
        handshake_a,
        handshake_b,
        both_in_one,
        wait
    };
    struct Step {
        Event event;
        int64_t at_ms;
        bool alive;
        const char* missing;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Each step checks source_alive, and the reason when one is given. Serving needs the broker, a
    // live online and both handshake words. A retained online is no heartbeat even with the words
    // held; 2000 ms of silence withdraws at 2000, not 1999; an offline withdraws at once. A lost
    // broker also forgets the online, so after reconnecting the reason is "offline" until a new
    // one arrives.
    const Case cases[] = {
        {"the whole way in",
         {{broker_up, 0, false, "the publisher is offline"},
          {live_online, 10, false, "no handshake words yet"},
          {handshake_a, 20, false, "no handshake words yet"},
          {handshake_b, 30, true, ""}}},
        {"one message holding both words",
         {{broker_up, 0, false, ""}, {live_online, 0, false, ""}, {both_in_one, 0, true, ""}}},
        {"a retained online is no heartbeat",
         {{broker_up, 0, false, ""},
          {retained_online, 0, false, "no heartbeat from the publisher"},
          {both_in_one, 0, false, "no heartbeat from the publisher"},
          {live_online, 100, true, ""}}},
        {"heartbeat silence of 2 s withdraws",
         {{broker_up, 0, false, ""},
          {both_in_one, 0, false, ""},
          {live_online, 0, true, ""},
          {wait, 1999, true, ""},
          {wait, 2000, false, "no heartbeat from the publisher"},
          {live_online, 2100, true, ""}}},
        {"offline withdraws at once",
         {{broker_up, 0, false, ""},
          {both_in_one, 0, false, ""},
          {live_online, 0, true, ""},
          {offline, 10, false, "the publisher is offline"},
          {live_online, 20, true, ""}}},
        {"a lost broker withdraws and forgets online",
         {{broker_up, 0, false, ""},
          {both_in_one, 0, false, ""},
          {live_online, 0, true, ""},
          {broker_down, 10, false, "no broker connection"},
          {broker_up, 20, false, "the publisher is offline"},
          {live_online, 30, true, ""}}},
    };
    // A fresh MqttSource per case, so no case inherits another's broker, status or words.
    for (const Case& c : cases) {
        MqttSource source;
        for (const Step& s : c.steps) {
            switch (s.event) {
                case broker_up:
                    source_on_broker(source, true);
                    break;
                case broker_down:
                    source_on_broker(source, false);
                    break;
                case live_online:
                    source_on_status(source, true, false, s.at_ms);
                    break;
                case retained_online:
                    source_on_status(source, true, true, s.at_ms);
                    break;
                case offline:
                    source_on_status(source, false, false, s.at_ms);
                    break;
                case handshake_a:
                    source_on_value(source, 0x3304, 4);
                    break;
                case handshake_b:
                    source_on_value(source, 0x3308, 4);
                    break;
                case both_in_one:
                    // 16 bytes from 0x3300 cover both handshake words, 0x3304 and 0x3308, in one
                    // value.
                    source_on_value(source, 0x3300, 16);
                    break;
                case wait:
                    break;
            }
            EXPECT_EQ(source_alive(source, s.at_ms), s.alive) << c.name << " at " << s.at_ms;
            // An empty string means the row does not check the reason text.
            if (*s.missing != '\0') {
                EXPECT_STREQ(source_missing(source, s.at_ms), s.missing)
                    << c.name << " at " << s.at_ms;
            }
        }
    }
}

// A word counts only when one value covers all four of its bytes. Two bytes at 0x3304, two at
// 0x330A and four at 0x3305 (straddling both words) each miss part of a word, so neither is held.
TEST(Source, PartialHandshakeWordsDoNotCount) {
    MqttSource source;
    source_on_value(source, 0x3304, 2);  // half the module version
    source_on_value(source, 0x330A, 2);  // the upper half of the simulator word
    source_on_value(source, 0x3305, 4);
    EXPECT_FALSE(source.module_version_held);
    EXPECT_FALSE(source.sim_word_held);
}

// Eight bytes from 0x3304 supply both words. After the live online at 1000 ms the time left is the
// whole silence; at 2500 it is 500, which puts the silence at 2000 ms; at 3000 it has reached 0.
TEST(Source, TimeLeftIsTheHeartbeatDeadline) {
    MqttSource source;
    source_on_broker(source, true);
    source_on_value(source, 0x3304, 8);
    source_on_status(source, true, false, 1000);
    EXPECT_EQ(source_ms_left(source, 1000), mqtt_heartbeat_silence_ms);
    EXPECT_EQ(source_ms_left(source, 2500), 500);
    EXPECT_EQ(source_ms_left(source, 3000), 0);
}

// ---------------------------------------------------------------------------------------------
// The publisher's schedule (250 a second: at most one publication per 4 ms per offset)
// ---------------------------------------------------------------------------------------------

TEST(PublishSchedule, ChangesRateLimitAndRefresh) {
    // 1,000,000 µs divided by 250 a second gives 4000 µs between publications of one offset.
    const int64_t interval = min_interval_us(250);
    ASSERT_EQ(interval, 4000);
    struct Pass {
        int64_t at_us;
        uint8_t value;
        PublishWhy expected;
    };
    struct Case {
        const char* name;
        std::vector<Pass> passes;
    };
    // First publishes at once. An unchanged value waits until a second has passed since the last
    // publication, then goes as refresh. A change goes as changed once the interval has passed,
    // else it is held. A held change that returns to the published value counts as none. A refresh
    // restarts the interval: 1,001,000 is held, 1,004,000 goes.
    const Case cases[] = {
        {"first pass publishes, unchanged values wait for the second's refresh",
         {{0, 1, PublishWhy::first},
          {1000, 1, PublishWhy::none},
          {999'999, 1, PublishWhy::none},
          {1'000'000, 1, PublishWhy::refresh},
          {1'500'000, 1, PublishWhy::none},
          {2'000'000, 1, PublishWhy::refresh}}},
        {"a change after the interval goes at once",
         {{0, 1, PublishWhy::first},
          {4000, 2, PublishWhy::changed},
          {9000, 3, PublishWhy::changed}}},
        {"a change within the interval is held, then goes",
         {{0, 1, PublishWhy::first},
          {1000, 2, PublishWhy::held},
          {2000, 3, PublishWhy::held},
          {4000, 3, PublishWhy::changed},  // the latest value, once allowed
          {5000, 3, PublishWhy::none}}},
        {"a change that returns to the published value is not published",
         {{0, 1, PublishWhy::first},
          {1000, 2, PublishWhy::held},
          {2000, 1, PublishWhy::none},
          {5000, 1, PublishWhy::none}}},
        {"a refresh restarts the interval",
         {{0, 1, PublishWhy::first},
          {1'000'000, 1, PublishWhy::refresh},
          {1'001'000, 2, PublishWhy::held},
          {1'004'000, 2, PublishWhy::changed}}},
    };
    for (const Case& c : cases) {
        // A slot for one byte at 0x02BC that has published nothing yet, so its first pass reports
        // first.
        PublishSlot slot{{0x02BC, 1}, {}, false, 0};
        for (const Pass& p : c.passes) {
            const uint8_t bytes[1] = {p.value};
            const PublishWhy why = publish_due(slot, bytes, p.at_us, interval);
            EXPECT_EQ(static_cast<int>(why), static_cast<int>(p.expected))
                << c.name << " at " << p.at_us << " us";
            // publish_due only decides; the slot remembers bytes and time only when the caller
            // records a publication, so held and none passes leave it unchanged.
            if (why == PublishWhy::first || why == PublishWhy::changed ||
                why == PublishWhy::refresh) {
                slot_published(slot, bytes, p.at_us);
            }
        }
    }
}

// A value changing at every 1 ms pass for a second must be published at most rate times and at
// least 90% of that. At 1000 a second the interval is 1000 µs, so every pass may go, and at least
// 900 must.
TEST(PublishSchedule, AtMostMaxRatePerSecondUnderConstantChange) {
    for (const uint32_t rate : {1u, 7u, 250u, 1000u}) {
        PublishSlot slot{{0x02BC, 4}, {}, false, 0};
        int published = 0;
        // A value that changes at every 1 ms pass for one second.
        for (int64_t t = 0; t < 1'000'000; t += 1000) {
            // The first byte is t/1000 cut to eight bits, so it differs at every pass; the second
            // steps every 262,144 µs.
            const uint8_t bytes[4] = {static_cast<uint8_t>(t / 1000), static_cast<uint8_t>(t >> 18),
                                      0, 0};
            const PublishWhy why = publish_due(slot, bytes, t, min_interval_us(rate));
            if (why != PublishWhy::none && why != PublishWhy::held) {
                slot_published(slot, bytes, t);
                ++published;
            }
        }
        EXPECT_LE(published, static_cast<int>(rate)) << rate << " a second";
        EXPECT_GE(published, static_cast<int>(rate) * 9 / 10) << rate << " a second";
    }
}

// Both slots have published the same bytes at 0, so an unchanged pass at 10 µs is none. After
// slots_forget every slot reports first, even with unchanged bytes.
TEST(PublishSchedule, ForgettingRepublishesEverything) {
    PublishSlot slots[2] = {{{0x3304, 4}, {}, false, 0}, {{0x3308, 4}, {}, false, 0}};
    const uint8_t bytes[4] = {1, 2, 3, 4};
    for (PublishSlot& s : slots)
        slot_published(s, bytes, 0);
    EXPECT_EQ(publish_due(slots[0], bytes, 10, 4000), PublishWhy::none);
    slots_forget(slots);
    for (PublishSlot& s : slots)
        EXPECT_EQ(publish_due(s, bytes, 10, 4000), PublishWhy::first);
}

// A default Heartbeat is due at once. {true, 1000} stands for one sent at 1000 ms, so the next is
// due at 1500 ms and not at 1499.
TEST(PublishSchedule, HeartbeatEveryHalfSecond) {
    Heartbeat heartbeat;
    EXPECT_TRUE(heartbeat_due(heartbeat, 123));
    heartbeat = {true, 1000};
    EXPECT_FALSE(heartbeat_due(heartbeat, 1499));
    EXPECT_TRUE(heartbeat_due(heartbeat, 1500));
}

}  // namespace
}  // namespace korvalis
