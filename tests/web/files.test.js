// The browser instrument's files, without a browser: the art it serves is the program's own, the
// MQTT bundle is the locked package's, and the edge parses what the broker hands it into bounded
// values (run here in Node's own engine from the very script the page loads).
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");
const { describe, it } = require("node:test");

const fx = require("./fixture");

const image_names = ["dial_face", "airspeed_needle", "max_speed_needle", "offline_dot",
                     "offline_halo", "light_overlay"];

describe("files", () => {
  for (const name of image_names) {
    it(`serves the program's own ${name}.png at 1x`, () => {
      const served = fs.readFileSync(path.join(fx.web_dir, "images", "1x", `${name}.png`));
      const embedded = fs.readFileSync(path.join(fx.source_dir, "assets", `${name}.png`));
      assert.ok(served.equals(embedded), `web/images/1x/${name}.png differs from assets/`);
    });
  }

  it("carries the locked mqtt package's browser bundle", () => {
    const vendored = fs.readFileSync(path.join(fx.web_dir, "vendor", "mqtt.min.js"));
    const locked = fs.readFileSync(path.join(fx.modules_dir, "mqtt", "dist", "mqtt.min.js"));
    assert.ok(vendored.equals(locked), "web/vendor/mqtt.min.js is not the locked version's");
    const lock = JSON.parse(fs.readFileSync(path.join(__dirname, "package-lock.json"), "utf8"));
    const version = lock.packages["node_modules/mqtt"].version;
    const licence = fs.readFileSync(path.join(fx.web_dir, "vendor", "mqtt.LICENSE"), "utf8");
    assert.match(licence, new RegExp(`mqtt ${version.replace(/\./g, "\\.")}`), "the licence names the version");
  });

  it("names no file outside its own origin", () => {
    for (const file of ["index.html", "page.js", "composition.js", "edge.js", "calibration.js"]) {
      const text = fs.readFileSync(path.join(fx.web_dir, file), "utf8");
      assert.doesNotMatch(text, /(src|href)\s*=\s*["']?(https?:)?\/\//i, `${file} loads from elsewhere`);
      assert.doesNotMatch(text, /type\s*=\s*["']module["']/i, `${file} uses a module script`);
    }
  });
});

describe("edge", () => {
  const context = {};
  vm.createContext(context);
  vm.runInContext(fs.readFileSync(path.join(fx.web_dir, "edge.js"), "utf8") + "\nthis.edge = korvalisEdge;",
                  context);
  const edge = context.edge;
  const bytes = (...b) => Uint8Array.from(b);
  const text = (t) => Uint8Array.from(Buffer.from(t, "latin1"));
  const p = "korvalis/sim";

  // name, topic, payload, expected { kind, why?, name?, value? }
  const cases = [
    ["online", `${p}/status`, text("online"), { kind: "online" }],
    ["offline", `${p}/status`, text("offline"), { kind: "offline" }],
    ["another status word", `${p}/status`, text("Online"), { kind: "ignored", why: "status" }],
    ["status with a trailing byte", `${p}/status`, text("online\0"), { kind: "ignored", why: "status" }],
    ["empty status", `${p}/status`, bytes(), { kind: "ignored", why: "status" }],
    ["airspeed", `${p}/offset/02BC`, bytes(0x00, 0x4b, 0, 0), { kind: "value", name: "airspeed_raw", value: 19200 }],
    ["negative airspeed", `${p}/offset/02BC`, bytes(0xff, 0xff, 0xff, 0xff),
     { kind: "value", name: "airspeed_raw", value: -1 }],
    ["largest raw", `${p}/offset/02C4`, bytes(0xff, 0xff, 0xff, 0x7f),
     { kind: "value", name: "max_speed_raw", value: 2147483647 }],
    ["smallest raw", `${p}/offset/02C4`, bytes(0, 0, 0, 0x80),
     { kind: "value", name: "max_speed_raw", value: -2147483648 }],
    ["lights", `${p}/offset/0D0C`, bytes(0x20, 0x00), { kind: "value", name: "lights", value: 0x20 }],
    ["module version", `${p}/offset/3304`, bytes(0x05, 0, 0x98, 0x19),
     { kind: "value", name: "module_version", value: 0x19980005 }],
    ["signature word", `${p}/offset/3308`, bytes(0x0e, 0, 0xde, 0xfa),
     { kind: "value", name: "sim_word", value: 0xfade000e }],
    ["a value the page does not need", `${p}/offset/0580`, bytes(1, 2, 3, 4), { kind: "unused" }],
    ["airspeed too short", `${p}/offset/02BC`, bytes(1, 2, 3), { kind: "ignored", why: "length" }],
    ["airspeed too long", `${p}/offset/02BC`, bytes(1, 2, 3, 4, 5), { kind: "ignored", why: "length" }],
    ["lights of 4 bytes", `${p}/offset/0D0C`, bytes(0x20, 0, 0, 0), { kind: "ignored", why: "length" }],
    ["empty value", `${p}/offset/02BC`, bytes(), { kind: "ignored", why: "length" }],
    ["longer than 256 bytes", `${p}/offset/0580`, new Uint8Array(257), { kind: "ignored", why: "length" }],
    ["beyond the space", `${p}/offset/FFFE`, bytes(1, 2, 3), { kind: "ignored", why: "length" }],
    ["lower-case offset", `${p}/offset/02bc`, bytes(1, 2, 3, 4), { kind: "ignored", why: "offset" }],
    ["short offset", `${p}/offset/2BC`, bytes(1, 2, 3, 4), { kind: "ignored", why: "offset" }],
    ["offset with a sign", `${p}/offset/+2BC`, bytes(1, 2, 3, 4), { kind: "ignored", why: "offset" }],
    ["offset with a tail", `${p}/offset/02BC/x`, bytes(1, 2, 3, 4), { kind: "ignored", why: "offset" }],
    ["foreign prefix", "other/sim/offset/02BC", bytes(1, 2, 3, 4), { kind: "ignored", why: "topic" }],
    ["prefix without a slash", `${p}x/status`, text("online"), { kind: "ignored", why: "topic" }],
    ["another leaf", `${p}/values`, text("online"), { kind: "ignored", why: "topic" }],
    ["the prefix alone", p, text("online"), { kind: "ignored", why: "topic" }],
  ];
  for (const [name, topic, payload, expected] of cases) {
    it(name, () => {
      const got = edge.parse(p, topic, payload);
      assert.deepEqual({ ...got }, expected);
      if (got.kind === "value") assert.ok(Number.isInteger(got.value), "a bounded integer");
    });
  }
});
