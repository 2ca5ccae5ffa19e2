// The edge: one message from the broker, parsed once into bounded values, as the serving role
// does it (tools/mqtt/mqtt_bridge.cpp, parse_inbound). Nothing behind this sees a topic or a
// payload. Topics under the prefix (docs/network.md):
//
//     PREFIX/status        "online" or "offline"
//     PREFIX/offset/OOOO   the raw bytes at offset 0xOOOO, little-endian, four upper-case hex digits
//
// The page takes the five values it needs, each at exactly its size; another value a publisher
// carries is passed over quietly. Everything else is ignored and counted by its reason.
//
//   korvalisEdge.parse(prefix, topic, payload)   -> { kind, why, name, value }
//   korvalisEdge.ignored_reasons                 the reasons, in the order the counters show them
"use strict";

var korvalisEdge = (function () {
  // kind: "online" | "offline" | "value" | "unused" (a value the page does not need) | "ignored"
  var ignored_reasons = ["topic", "offset", "length", "status", "flood"];

  // The values the page reads, by offset: the instrument's three and the two handshake words.
  var values_by_offset = {
    "02BC": { name: "airspeed_raw", size: 4, read: int32 },
    "02C4": { name: "max_speed_raw", size: 4, read: int32 },
    "0D0C": { name: "lights", size: 2, read: uint16 },
    "3304": { name: "module_version", size: 4, read: uint32 },
    "3308": { name: "sim_word", size: 4, read: uint32 },
  };

  function int32(b) {
    return (b[0] | (b[1] << 8) | (b[2] << 16) | (b[3] << 24)) | 0;
  }
  function uint32(b) {
    return int32(b) >>> 0;
  }
  function uint16(b) {
    return b[0] | (b[1] << 8);
  }

  function ignored(why) {
    return { kind: "ignored", why: why };
  }

  function is_word(payload, word) {
    if (payload.length !== word.length) return false;
    for (var i = 0; i < word.length; i++) if (payload[i] !== word.charCodeAt(i)) return false;
    return true;
  }

  function is_offset_digits(text) {
    return /^[0-9A-F]{4}$/.test(text);
  }

  // topic: a string; payload: a Uint8Array (the client's buffer).
  function parse(prefix, topic, payload) {
    if (typeof topic !== "string" || topic.slice(0, prefix.length) !== prefix) {
      return ignored("topic");
    }
    var leaf = topic.slice(prefix.length);
    if (leaf === "/status") {
      if (is_word(payload, "online")) return { kind: "online" };
      if (is_word(payload, "offline")) return { kind: "offline" };
      return ignored("status");
    }
    if (leaf.slice(0, 8) !== "/offset/") return ignored("topic");
    var digits = leaf.slice(8);
    if (!is_offset_digits(digits)) return ignored("offset");
    if (payload.length < 1 || payload.length > 256) return ignored("length");
    if (parseInt(digits, 16) + payload.length > 0x10000) return ignored("length");
    var wanted = values_by_offset[digits];
    if (wanted === undefined) return { kind: "unused" };
    if (payload.length !== wanted.size) return ignored("length");
    return { kind: "value", name: wanted.name, value: wanted.read(payload) };
  }

  return Object.freeze({ parse: parse, ignored_reasons: ignored_reasons });
})();
