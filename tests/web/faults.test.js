// The browser instrument under faults, in Debian's chromium with a real mosquitto (fixture.js):
// the publisher killed, ending or paused, "offline" said, the broker gone, a retained "online"
// with nobody behind it; garbage and floods from mosquitto_pub; a wrong password. Each fault
// brings the not-connected marker within 3 s, in the hooks and in the pixels (the whole frame
// against korvalis-render), and the page recovers by itself: the same document throughout, never
// reloaded. Last, every request the browser made went to the page's origin or the broker.
"use strict";

const assert = require("node:assert/strict");
const child_process = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const { describe, it, before, after } = require("node:test");

const fx = require("./fixture");

const out_dir = path.join(fx.build_dir, "tests", "web", "output");
fs.mkdirSync(out_dir, { recursive: true });

const marker_within_ms = 3000;
const origin = `127.0.0.1:${fx.web_port}`;

let broker = null;
let browser = null;
// Every address the browser asked for, from its network events, across the whole file.
const requests = [];

before(async () => {
  broker = await fx.start_broker();
  browser = await fx.launch_browser();
  const watch = (page) => {
    page.on("request", (r) => requests.push(r.url()));
    page.on("websocket", (w) => requests.push(w.url()));
  };
  browser.context.pages().forEach(watch);
  browser.context.on("page", watch);
});

after(async () => {
  if (browser) await browser.close();
  if (broker) await broker.cleanup();
});

// Wall-clock milliseconds on the clock the page's own stamps use.
function now_ms() {
  return performance.timeOrigin + performance.now();
}

// Two display frames: whatever changed before is drawn and shown.
function settle(page) {
  return page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// A mark on the document: gone if the page were ever reloaded.
async function mark_document(page) {
  await page.evaluate(() => {
    window.korvalisTestDocument = "not reloaded";
  });
}

async function assert_same_document(page) {
  const seen = await page.evaluate(() => ({
    mark: window.korvalisTestDocument,
    navigations: performance.getEntriesByType("navigation").map((n) => n.type),
  }));
  assert.deepEqual(seen, { mark: "not reloaded", navigations: ["navigate"] }, "the page was reloaded");
}

// Samples the page's live flag every 10 ms inside the page; the first moment it went false.
async function watch_marker(page) {
  await page.evaluate(() => {
    clearInterval(window.korvalisTestWatch);
    window.korvalisTestMarkerAt = 0;
    window.korvalisTestWatch = setInterval(() => {
      // What the user sees: the title changes with the marker's frame request.
      if (!window.korvalisPage.live && !/ connected$/.test(document.title) && !window.korvalisTestMarkerAt) {
        window.korvalisTestMarkerAt = performance.timeOrigin + performance.now();
      }
    }, 10);
  });
}

async function marker_seen_at(page) {
  return page.evaluate(() => window.korvalisTestMarkerAt);
}

const raw = (kt) => Math.round(kt * 128);

async function wait_live_with(page, ias, max, what) {
  return fx.wait_for(async () => {
    const s = await fx.page_state(page);
    return s.live && s.values.airspeed_raw === raw(ias) && s.values.max_speed_raw === raw(max) ? s : null;
  }, 20000, what || `the page live at ${ias} kt`);
}

// The page's frame against the native one for the same state, every pixel within 4 per channel.
async function assert_native_frame(page, name, args) {
  await settle(page);
  const got = await fx.screenshot(page, path.join(out_dir, `faults-${name}.png`));
  const native = fx.render_native(args, path.join(out_dir, `faults-native-${name}.png`));
  const worst = fx.largest_difference(got, native);
  assert.ok(worst.difference <= 4, `${name}: largest difference ${worst.difference} at ` +
            `(${worst.x}, ${worst.y}), ${worst.over} pixels over 4 (korvalis-render ${args.join(" ")})`);
}

function frame_args(ias, max, offline) {
  return ["--ias", String(ias), "--max", String(max), ...(offline ? ["--offline"] : [])];
}

// mosquitto_pub with a payload of any bytes (read whole from standard input).
function publish_bytes(topic, payload, extra = []) {
  broker.publish(topic, null, payload.length === 0 ? ["-n", ...extra] : ["-s", ...extra],
                 payload.length === 0 ? undefined : payload);
}

function int32_bytes(value) {
  const b = Buffer.alloc(4);
  b.writeInt32LE(value);
  return b;
}

describe("faults, each bringing the marker within 3 s and the needles back without a reload", () => {
  let page = null;
  const chain = { sim: null, publisher: null };
  let speed = 100;

  before(async () => {
    chain.sim = fx.start_sim(speed, 250, 0);
    chain.publisher = fx.start_publisher(broker);
    page = await fx.open_page(browser, broker, { width: 266, height: 266 });
    await mark_document(page);
  });
  after(async () => {
    if (chain.publisher) {
      chain.publisher.child.kill("SIGCONT");
      await chain.publisher.stop();
    }
    if (chain.sim) await chain.sim.stop();
    if (page) await page.close();
  });

  const paused = (c) => c.publisher.child.kill("SIGSTOP");
  const resumed = (c) => c.publisher.child.kill("SIGCONT");
  const restarted = (c) => {
    c.publisher = fx.start_publisher(broker);
  };

  // name; the fault; what the status line says meanwhile; the recovery. within_ms: a tighter
  // bound where the fault itself (not the heartbeat's silence) must bring the marker.
  const cases = [
    { name: "publisher killed (its will says offline)", status: "waiting for the simulator",
      fault: (c) => c.publisher.stop("SIGKILL"), recover: restarted },
    { name: "publisher ends, saying offline", status: "waiting for the simulator",
      fault: (c) => c.publisher.stop("SIGTERM"), recover: restarted },
    { name: "offline said by another client", status: "waiting for the simulator", within_ms: 1400,
      fault: (c) => {
        paused(c); // so that no heartbeat undoes it at once
        broker.publish(`${fx.prefix}/status`, "offline");
      }, recover: resumed },
    { name: "heartbeat stopped while values still come", status: "waiting for the simulator",
      fault: async (c) => {
        paused(c);
        // A stand-in without a heartbeat: values keep arriving, and they are no sign of life.
        c.values_without_heartbeat = setInterval(() => {
          child_process.execFile("mosquitto_pub", ["-h", "127.0.0.1", "-p", String(fx.mqtt_port),
                                 "-t", `${fx.prefix}/offset/02C4`, "-s"], () => {}).stdin.end(int32_bytes(raw(250)));
        }, 200);
      }, recover: (c) => {
        clearInterval(c.values_without_heartbeat);
        resumed(c);
      } },
    { name: "broker gone", status: "connecting",
      fault: () => broker.stop(), recover: () => broker.start() },
  ];

  for (const c of cases) {
    it(c.name, async () => {
      speed += 10;
      chain.sim.write(`ias=${speed} max=250 lights=0`);
      await wait_live_with(page, speed, 250);
      await watch_marker(page);
      const fault_at = now_ms();
      let recovered = false;
      try {
        await c.fault(chain);
        const s = await fx.wait_for(async () => {
          const now = await fx.page_state(page);
          return !now.live && now.status === c.status && now.title.endsWith(c.status) ? now : null;
        }, 10000, `the marker and "${c.status}"`);
        const took = (await marker_seen_at(page)) - fault_at;
        assert.ok(took <= (c.within_ms || marker_within_ms), `the marker came after ${took.toFixed(0)} ms`);
        assert.equal(s.title, `Korvalis - 1.006 \u2014 ${c.status}`);
        assert.equal(s.values.airspeed_raw, raw(speed), "the last values are kept under the marker");
        const tag = c.name.split(" ").slice(0, 2).join("-").replace(/[^a-z-]/g, "");
        await assert_native_frame(page, `${tag}-marker`, frame_args(speed, 250, true));

        recovered = true;
        await c.recover(chain);
        speed += 5;
        chain.sim.write(`ias=${speed} max=250 lights=0`);
        const back = await wait_live_with(page, speed, 250, "the needles back, live");
        assert.equal(back.status, "connected");
        await assert_native_frame(page, `${tag}-back`, frame_args(speed, 250, false));
        await assert_same_document(page);
        assert.deepEqual(page.errors, []);
      } finally {
        // A failed case leaves the next one a working chain.
        if (!recovered) await c.recover(chain);
      }
    });
  }

  it("a retained online with nobody behind it keeps the marker", async () => {
    // The publisher is killed: its will leaves "offline" retained; then someone leaves "online"
    // retained. A page that arrives now finds the values and a retained "online", no heartbeat.
    speed += 10;
    chain.sim.write(`ias=${speed} max=250 lights=0`);
    await wait_live_with(page, speed, 250);
    await chain.publisher.stop("SIGKILL");
    broker.publish(`${fx.prefix}/status`, "online", ["-r"]);
    const fresh = await fx.open_page(browser, broker, { width: 266, height: 266 });
    try {
      await mark_document(fresh);
      await fx.wait_for(async () => (await fx.page_state(fresh)).values.airspeed_raw === raw(speed),
                        10000, "the retained values");
      await fx.wait_ms(2500); // longer than a heartbeat's silence
      const s = await fx.page_state(fresh);
      assert.equal(s.live, false, "a retained online is the broker's memory, not a sign of life");
      assert.equal(s.status, "waiting for the simulator");
      await assert_native_frame(fresh, "retained-online", frame_args(speed, 250, true));

      chain.publisher = fx.start_publisher(broker);
      await wait_live_with(fresh, speed, 250, "live once the heartbeat comes");
      await assert_native_frame(fresh, "retained-online-back", frame_args(speed, 250, false));
      await assert_same_document(fresh);
      assert.deepEqual(fresh.errors, []);
    } finally {
      await fresh.close();
    }
  });
});

describe("garbage and floods from mosquitto_pub", () => {
  let page = null;
  let sim = null;
  let publisher = null;
  const good = { ias: 150, max: 259 };

  before(async () => {
    sim = fx.start_sim(good.ias, good.max, 0);
    publisher = fx.start_publisher(broker);
    page = await fx.open_page(browser, broker, { width: 266, height: 266 });
    await mark_document(page);
    await wait_live_with(page, good.ias, good.max);
  });
  after(async () => {
    if (publisher) await publisher.stop();
    if (sim) await sim.stop();
    if (page) await page.close();
  });

  const p = fx.prefix;
  const nan_double = Buffer.alloc(8);
  nan_double.writeDoubleLE(NaN);
  const nan_float = Buffer.alloc(4);
  nan_float.writeFloatLE(NaN);
  const text = (t) => Buffer.from(t, "latin1");
  // name, topic, payload, the reason it is counted under
  const garbage = [
    ["a leaf of its own", `${p}/values`, text("online"), "topic"],
    ["a topic below the status", `${p}/status/now`, text("online"), "topic"],
    ["offset without digits", `${p}/offset`, int32_bytes(1), "topic"],
    ["lower-case offset", `${p}/offset/02bc`, int32_bytes(1), "offset"],
    ["offset of five digits", `${p}/offset/002BC`, int32_bytes(1), "offset"],
    ["offset not in hex", `${p}/offset/0X2B`, int32_bytes(1), "offset"],
    ["offset with a tail", `${p}/offset/02BC/1`, int32_bytes(1), "offset"],
    ["airspeed of 3 bytes", `${p}/offset/02BC`, text("abc"), "length"],
    ["airspeed as a double NaN", `${p}/offset/02BC`, nan_double, "length"],
    ["airspeed as the text nan", `${p}/offset/02BC`, text("nan"), "length"],
    ["maximum speed as the text Infinity", `${p}/offset/02C4`, text("Infinity"), "length"],
    ["empty airspeed", `${p}/offset/02BC`, Buffer.alloc(0), "length"],
    ["lights of 4 bytes", `${p}/offset/0D0C`, int32_bytes(0x20), "length"],
    ["beyond the offset space", `${p}/offset/FFFF`, text("ab"), "length"],
    ["a huge value", `${p}/offset/0580`, Buffer.alloc(3500, 0x7f), "length"],
    ["another status word", `${p}/status`, text("ONLINE"), "status"],
    ["status with a newline", `${p}/status`, text("online\n"), "status"],
    ["status in binary, not UTF-8", `${p}/status`, Buffer.from([0xff, 0xfe, 0x00, 0xc3, 0x28]), "status"],
    ["a huge status", `${p}/status`, Buffer.alloc(3500, 0x6f), "status"],
  ];

  async function assert_bounded(page) {
    const s = await fx.page_state(page);
    assert.ok(Number.isFinite(s.angles.airspeed) && Number.isFinite(s.angles.max_speed),
              `finite angles: ${JSON.stringify(s.angles)}`);
    // The largest the calibration can give: the largest raw speed over the high-speed ratio.
    assert.ok(Math.abs(s.angles.airspeed) <= 2 ** 31 / 128 / 0.89, `airspeed angle ${s.angles.airspeed}`);
    assert.ok(Number.isInteger(s.angles.max_speed) && Math.abs(s.angles.max_speed) <= 32768,
              `maximum-speed angle ${s.angles.max_speed}`);
    for (const v of Object.values(s.values)) assert.ok(typeof v === "boolean" || Number.isInteger(v));
    return s;
  }

  it("ignores each kind of garbage and counts it by its reason", async () => {
    const wrong = [];
    for (const [name, topic, payload, why] of garbage) {
      const before = (await fx.page_state(page)).counters.ignored;
      publish_bytes(topic, payload);
      let after = null;
      try {
        after = await fx.wait_for(async () => {
          const c = (await fx.page_state(page)).counters.ignored;
          return c[why] > before[why] ? c : null;
        }, 5000, `${name} counted`);
      } catch (e) {
        wrong.push(`${name}: expected one more "${why}", got none`);
        continue;
      }
      const expected = { ...before, [why]: before[why] + 1 };
      if (JSON.stringify(after) !== JSON.stringify(expected)) {
        wrong.push(`${name}: expected ${JSON.stringify(expected)}, got ${JSON.stringify(after)}`);
      }
    }
    assert.deepEqual(wrong, []);
    const s = await assert_bounded(page);
    assert.equal(s.live, true, "garbage takes nothing away");
    assert.equal(s.values.airspeed_raw, raw(good.ias));
    assert.equal(s.values.max_speed_raw, raw(good.max));
    await assert_native_frame(page, "garbage", frame_args(good.ias, good.max, false));
    assert.deepEqual(page.errors, []);
  });

  // Values in range for the page's parser whose bits would be a NaN or an infinity as a float,
  // and the extremes of the 32-bit range: accepted, and the needles stay finite and bounded.
  const extremes = [
    ["float NaN bits", nan_float.readInt32LE()],
    ["float -infinity bits", -8388608],
    ["the largest raw", 2147483647],
    ["the smallest raw", -2147483648],
  ];
  for (const [name, value] of extremes) {
    it(`keeps the needles finite for ${name} (${value})`, async () => {
      // The publisher refreshes its values now and then: paused, it cannot overwrite these.
      publisher.child.kill("SIGSTOP");
      try {
        const frames = (await fx.page_state(page)).frames_drawn;
        publish_bytes(`${p}/offset/02BC`, int32_bytes(value));
        publish_bytes(`${p}/offset/02C4`, int32_bytes(value));
        const expected = await page.evaluate((v) => [korvalisCalibration.airspeed_angle(v),
                                                     korvalisCalibration.max_speed_angle(v)], value);
        let seen = null;
        await fx.wait_for(async () => {
          seen = await fx.page_state(page);
          return seen.values.airspeed_raw === value && seen.values.max_speed_raw === value &&
                 seen.frames_drawn > frames && seen.angles.airspeed === expected[0] &&
                 seen.angles.max_speed === expected[1];
        }, 10000, `both needles drawn at ${expected}`).catch((e) => {
          throw new Error(`${e.message}; the page: ${JSON.stringify(seen)}`);
        });
        await assert_bounded(page);
        assert.deepEqual(page.errors, []);
      } finally {
        publisher.child.kill("SIGCONT");
      }
    });
  }

  it("stays responsive through a flood, counting what it drops", async (t) => {
    // Back to good values first: the publisher sends a value only when it changes.
    good.ias = 151;
    sim.write(`ias=${good.ias} max=${good.max} lights=0`);
    await wait_live_with(page, good.ias, good.max);
    const before = (await fx.page_state(page)).counters;
    const lines = 30000;
    // mosquitto_pub -l: one message per line, as fast as the broker takes them. Wrong lengths
    // (ignored before the budget is looked at), then values the page does not use (over the
    // budget a second: counted as a flood).
    broker.publish(`${p}/offset/02BC`, null, ["-l"], "xyz\n".repeat(5000));
    broker.publish(`${p}/offset/0580`, null, ["-l"], "abcd\n".repeat(lines));
    good.ias = 152.5;
    sim.write(`ias=${good.ias} max=${good.max} lights=0`);
    const s = await wait_live_with(page, good.ias, good.max, "the value published after the flood");
    const c = s.counters;
    assert.equal(c.ignored.length - before.ignored.length, 5000, "every wrong length counted");
    const unused = c.unused - before.unused;
    const flood = c.ignored.flood - before.ignored.flood;
    t.diagnostic(`of ${lines} unused values: ${unused} taken in, ${flood} counted as a flood`);
    assert.ok(unused + flood > 0 && unused + flood <= lines, `unused ${unused}, flood ${flood}`);
    assert.ok(unused <= 20000 * 3, `at most the budget a second taken in: ${unused}`);
    await assert_bounded(page);
    // The broker may have held back heartbeats behind the flood (the marker then, rightly); the
    // frame is judged once the flood has drained and the heartbeat is steady again.
    let last = -1;
    await fx.wait_for(async () => {
      await fx.wait_ms(450);
      const now = await fx.page_state(page);
      const drained = now.counters.unused === last && now.live;
      last = now.counters.unused;
      return drained;
    }, 20000, "the flood drained");
    await assert_native_frame(page, "flood", frame_args(good.ias, good.max, false));
    await assert_same_document(page);
    assert.deepEqual(page.errors, []);
  });
});

describe("a wrong password", () => {
  let secured = null;
  let sim = null;
  let publisher = null;

  before(async () => {
    // The same ports, now with a password: the broker without one goes first.
    await broker.stop();
    secured = await fx.start_broker({ password: true });
    sim = fx.start_sim(120, 250, 0);
    publisher = fx.start_publisher(secured);
  });
  after(async () => {
    if (publisher) await publisher.stop();
    if (sim) await sim.stop();
    if (secured) await secured.cleanup();
  });

  it("says not authorised, keeps retrying, and connects once the panel has the right one", async () => {
    const settings = { user: fx.user, password: "not-the-password" };
    // Tall enough for the status line and the settings button below the dial.
    const page = await fx.open_page(browser, secured, { width: 266, height: 400, settings });
    try {
      await mark_document(page);
      let sockets = 0;
      page.on("websocket", () => sockets++);
      await fx.wait_for(async () => (await fx.page_state(page)).status === "not authorised", 10000,
                        "not authorised");
      const s = await fx.page_state(page);
      assert.equal(s.title, "Korvalis - 1.006 \u2014 not authorised");
      assert.equal(await page.textContent("#status"), "not authorised");
      assert.equal(s.live, false);
      await fx.wait_for(() => sockets >= 2, 10000, "the page to try again");
      assert.equal((await fx.page_state(page)).status, "not authorised", "still saying so between tries");

      // As a user would: the settings button, the password field, "Save and connect".
      await page.click("#settings-button");
      await page.fill("#settings input[name=password]", fx.password);
      await page.click("#settings button[type=submit]");
      await wait_live_with(page, 120, 250, "connected with the right password");
      assert.equal(await page.textContent("#status"), "connected");
      const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("korvalis-asi.settings")));
      assert.equal(stored.password, fx.password);
      await assert_same_document(page);
      assert.deepEqual(page.errors, []);
    } finally {
      await page.close();
    }
  });
});

describe("network", () => {
  it("asked for nothing beyond the page's origin and the broker, through load, faults and retries", () => {
    assert.ok(requests.some((u) => u.startsWith(`ws://${origin}`)), "the broker's WebSocket was seen");
    assert.ok(requests.some((u) => u.startsWith(`http://${origin}/`)), "the page's files were seen");
    const elsewhere = requests.filter((u) => {
      let url = new URL(u);
      if (url.protocol === "data:") return false; // no request: the icon is in the page
      if (url.protocol === "blob:") url = new URL(url.pathname); // the page's own memory
      return !(["http:", "ws:"].includes(url.protocol) && url.host === origin);
    });
    assert.deepEqual([...new Set(elsewhere)], []);
  });
});
