// The browser instrument against the native program, in Debian's chromium with a real mosquitto
// (fixture.js): its angles against needle_angle bit for bit, its frames against korvalis-render,
// its layout at the native size, and the values arriving live from korvalis-sim through
// korvalis-mqtt publish and the broker.
"use strict";

const assert = require("node:assert/strict");
const child_process = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const { describe, it, before, after } = require("node:test");

const fx = require("./fixture");

const out_dir = path.join(fx.build_dir, "tests", "web", "output");
fs.mkdirSync(out_dir, { recursive: true });

let broker = null;
let browser = null;

before(async () => {
  broker = await fx.start_broker();
  browser = await fx.launch_browser();
});

after(async () => {
  if (browser) await browser.close();
  if (broker) await broker.cleanup();
});

// Two display frames: whatever changed before is drawn and shown.
function settle(page) {
  return page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

describe("calibration", () => {
  it("gives needle_angle's angles bit for bit, every raw speed 0..40,000 and the edges", async () => {
    const lines = child_process.execFileSync(fx.program("angle_table"), { encoding: "utf8",
                                             maxBuffer: 16 << 20 }).trim().split("\n");
    const expected = lines.map((line) => {
      const [raw, bits, degrees] = line.split(" ");
      return { raw: Number(raw), bits, degrees: Number(degrees) };
    });
    assert.ok(expected.length > 40000, "the native table has every raw speed");
    const page = await fx.open_page(browser, broker);
    try {
      const got = await page.evaluate((raws) => {
        const bits = new Uint32Array(1);
        const floats = new Float32Array(bits.buffer);
        return raws.map((raw) => {
          floats[0] = korvalisCalibration.airspeed_angle(raw);
          return [bits[0].toString(16).padStart(8, "0"), korvalisCalibration.max_speed_angle(raw)];
        });
      }, expected.map((e) => e.raw));
      const wrong = [];
      expected.forEach((e, i) => {
        // raw 0: the native needles stay at their start (0), as needle_angle(0) gives.
        if (got[i][0] !== e.bits || got[i][1] !== e.degrees) {
          wrong.push(`raw ${e.raw}: expected ${e.bits} ${e.degrees}, got ${got[i][0]} ${got[i][1]}`);
        }
      });
      assert.deepEqual(wrong.slice(0, 10), [], `${wrong.length} raw speeds differ`);
    } finally {
      await page.close();
    }
  });
});

describe("composition against korvalis-render at 266 x 266", () => {
  // Each state: what korvalis-sim is told, and what korvalis-render draws for it.
  const states = [
    { name: "online-40kt", sim: "ias=40 max=120 lights=0", args: ["--ias", "40", "--max", "120"] },
    { name: "online-150kt", sim: "ias=150 max=259 lights=0", args: ["--ias", "150", "--max", "259"] },
    { name: "online-300kt", sim: "ias=300 max=300 lights=0", args: ["--ias", "300", "--max", "300"] },
    { name: "online-crossed", sim: "ias=220.5 max=90.25 lights=0",
      args: ["--ias", "220.5", "--max", "90.25"] },
    { name: "lit", sim: "ias=150 max=259 lights=0x20",
      args: ["--ias", "150", "--max", "259", "--lights", "0x20"] },
    { name: "other-lights-bits", sim: "ias=150 max=259 lights=0xFFDF",
      args: ["--ias", "150", "--max", "259", "--lights", "0xFFDF"] },
    { name: "offline", sim: "ias=80 max=200 lights=0", offline: true,
      args: ["--ias", "80", "--max", "200", "--offline"] },
    { name: "offline-lit", sim: "ias=80 max=200 lights=0x20", offline: true,
      args: ["--ias", "80", "--max", "200", "--lights", "0x20", "--offline"] },
    { name: "lighting-forbidden", sim: "ias=150 max=259 lights=0x20", light: false,
      args: ["--ias", "150", "--max", "259", "--lights", "0x20", "--light-enabled", "0"] },
  ];

  let sim = null;
  let publisher = null;
  before(() => {
    sim = fx.start_sim(0, 0, 0);
    publisher = fx.start_publisher(broker);
  });
  after(async () => {
    if (publisher) await publisher.stop();
    if (sim) await sim.stop();
  });

  for (const state of states) {
    it(`draws the native frame: ${state.name}`, async () => {
      const settings = state.light === false ? { light: false } : undefined;
      const page = await fx.open_page(browser, broker, { width: 266, height: 266, settings });
      try {
        const raw = (kt) => Math.round(kt * 128);
        const want = Object.fromEntries(state.sim.split(" ").map((t) => t.split("=")));
        sim.write(state.sim);
        await fx.wait_for(async () => {
          const s = await fx.page_state(page);
          return s.live && s.values.airspeed_raw === raw(Number(want.ias)) &&
                 s.values.max_speed_raw === raw(Number(want.max)) &&
                 s.values.lights === Number(want.lights);
        }, 20000, `the page to show ${state.sim} live`);
        if (state.offline) {
          // The publisher ends and says "offline": the page keeps the last values, with the marker.
          await publisher.stop();
          await fx.wait_for(async () => !(await fx.page_state(page)).live, 10000, "the marker");
        }
        // A screenshot counts when the page was in the state throughout it (a loaded machine may
        // hold the heartbeat back long enough to bring the marker for a moment).
        let got = null;
        for (let attempt = 0; attempt < 5 && got === null; attempt++) {
          await settle(page);
          const live_before = (await fx.page_state(page)).live;
          const shot = await fx.screenshot(page, path.join(out_dir, `page-${state.name}.png`));
          const live_after = (await fx.page_state(page)).live;
          if (live_before === !state.offline && live_after === !state.offline) got = shot;
        }
        assert.ok(got !== null, "the page held the state for a screenshot");
        const native = fx.render_native(state.args, path.join(out_dir, `native-${state.name}.png`));
        const worst = fx.largest_difference(got, native);
        assert.ok(worst.difference <= 4,
                  `largest difference ${worst.difference} at (${worst.x}, ${worst.y}), ` +
                  `${worst.over} pixels over 4`);
        assert.deepEqual(page.errors, []);
      } finally {
        if (publisher.exited) publisher = fx.start_publisher(broker);
        await page.close();
      }
    });
  }
});

describe("layout", () => {
  it("covers nothing of the dial's square at 266 x 266", async () => {
    const page = await fx.open_page(browser, broker, { width: 266, height: 266 });
    try {
      const found = await page.evaluate(() => {
        const canvas = document.getElementById("dial");
        const r = canvas.getBoundingClientRect();
        const covered = [];
        for (let y = 0; y < 266; y++) {
          for (let x = 0; x < 266; x++) {
            const e = document.elementFromPoint(x + 0.25, y + 0.25);
            if (e !== canvas) covered.push(`${x},${y}: ${e ? e.tagName + "#" + e.id : "nothing"}`);
          }
        }
        return { rect: [r.left, r.top, r.width, r.height], buffer: [canvas.width, canvas.height],
                 covered: covered.length, first: covered[0] };
      });
      assert.deepEqual(found.rect, [0, 0, 266, 266]);
      assert.deepEqual(found.buffer, [266, 266]);
      assert.equal(found.covered, 0, `first covered pixel ${found.first}`);
      // The status is said in the title alone there.
      const state = await fx.page_state(page);
      assert.match(state.title, /^Korvalis - 1\.006 \u2014 (connecting|waiting for the simulator)$/);
    } finally {
      await page.close();
    }
  });

  it("draws the same frame again after its WebGL context was lost and restored", async () => {
    const page = await fx.open_page(browser, broker, { width: 266, height: 266 });
    try {
      await settle(page);
      const before_loss = await fx.screenshot(page);
      const frames = (await fx.page_state(page)).frames_drawn;
      await page.evaluate(() => {
        const gl = document.getElementById("dial").getContext("webgl");
        const extension = gl.getExtension("WEBGL_lose_context");
        extension.loseContext();
        setTimeout(() => extension.restoreContext(), 200);
      });
      await fx.wait_for(async () => (await fx.page_state(page)).frames_drawn > frames, 10000,
                        "a frame in the restored context");
      await settle(page);
      const worst = fx.largest_difference(await fx.screenshot(page), before_loss);
      assert.equal(worst.difference, 0, `differs at (${worst.x}, ${worst.y})`);
      assert.deepEqual(page.errors, []);
    } finally {
      await page.close();
    }
  });

  it("says in one line that it cannot draw without WebGL", async () => {
    const page = await browser.context.newPage();
    try {
      await page.addInitScript(() => {
        const get_context = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return /webgl/.test(type) ? null : get_context.call(this, type, ...rest);
        };
      });
      await page.setViewportSize({ width: 266, height: 266 });
      await page.goto(broker.page_url(), { waitUntil: "load" });
      await fx.wait_for(() => page.evaluate(() => window.korvalisPage &&
                                            window.korvalisPage.status !== "connecting"), 10000,
                        "the broker");
      const shown = await page.evaluate(() => ({
        webgl: window.korvalisPage.webgl,
        canvas_hidden: document.getElementById("dial").hidden,
        line: document.getElementById("no-webgl").hidden ? null
                                                         : document.getElementById("no-webgl").textContent,
      }));
      assert.deepEqual(shown, { webgl: false, canvas_hidden: true,
                                line: "This browser cannot draw the instrument: WebGL is not available." });
    } finally {
      await page.close();
    }
  });

  // The art present for each scale: the page takes the largest at or below the one it wants.
  const present = (k) => fs.existsSync(path.join(fx.web_dir, "images", `${k}x`, "dial_face.png"));
  const cases = [
    { width: 800, height: 600, ratio: 1, dial: 600, wants: 4 },
    { width: 1080, height: 1920, ratio: 1, dial: 1080, wants: 4 },
    { width: 400, height: 300, ratio: 2, dial: 600, wants: 4 },
    { width: 500, height: 700, ratio: 1, dial: 500, wants: 2 },
    { width: 200, height: 200, ratio: 1, dial: 200, wants: 1 },
  ];
  for (const c of cases) {
    it(`fills ${c.width} x ${c.height} at ratio ${c.ratio} with a square dial, centred`, async () => {
      const page = await fx.open_page(browser, broker,
                                      { width: c.width, height: c.height, device_pixel_ratio: c.ratio });
      try {
        let scale = c.wants;
        while (scale > 1 && !present(scale)) scale /= 2;
        await fx.wait_for(async () => (await fx.page_state(page)).scale === scale, 10000,
                          `art of scale ${scale}`);
        const box = await page.evaluate(() => {
          const canvas = document.getElementById("dial");
          const r = canvas.getBoundingClientRect();
          return { rect: [r.left, r.top, r.width, r.height], buffer: [canvas.width, canvas.height] };
        });
        const side = c.dial / c.ratio;
        assert.deepEqual(box.buffer, [c.dial, c.dial], "the drawing buffer in device pixels");
        assert.equal(box.rect[2], side);
        assert.equal(box.rect[3], side);
        assert.ok(Math.abs(box.rect[0] - (c.width - side) / 2) <= 1, `centred across: ${box.rect}`);
        assert.ok(Math.abs(box.rect[1] - (c.height - side) / 2) <= 1, `centred down: ${box.rect}`);
        await fx.screenshot(page, path.join(out_dir, `page-${c.width}x${c.height}@${c.ratio}.png`));
        assert.deepEqual(page.errors, []);
      } finally {
        await page.close();
      }
    });
  }
});

describe("live from korvalis-sim", () => {
  it("shows the simulator's values through the publisher and the broker, marker gone", async () => {
    const page = await fx.open_page(browser, broker, { width: 266, height: 400 });
    const sim = fx.start_sim(120, 250, 0);
    let publisher = null;
    try {
      let s = await fx.page_state(page);
      assert.equal(s.live, false);
      assert.equal(s.status, "waiting for the simulator");
      publisher = fx.start_publisher(broker);
      s = await fx.wait_for(async () => {
        const now = await fx.page_state(page);
        return now.live && now.values.airspeed_raw === 120 * 128 ? now : null;
      }, 20000, "the live values");
      assert.equal(s.status, "connected");
      assert.equal(s.title, "Korvalis - 1.006 \u2014 connected");
      assert.equal(s.values.max_speed_raw, 250 * 128);
      assert.equal(s.values.signature_ok, true);
      const line = await page.evaluate(() => {
        const e = document.getElementById("status");
        return e.hidden ? null : e.textContent.trim();
      });
      assert.equal(line, "connected", "the status line, below the dial");

      const frames = s.frames_drawn;
      sim.write("ias=180.5 max=199");
      s = await fx.wait_for(async () => {
        const now = await fx.page_state(page);
        return now.values.airspeed_raw === 23104 ? now : null;
      }, 10000, "the new airspeed");
      await settle(page);
      s = await fx.page_state(page);
      assert.ok(s.frames_drawn > frames, "a new frame for the new value");
      const expected = await page.evaluate(() => [korvalisCalibration.airspeed_angle(23104),
                                                  korvalisCalibration.max_speed_angle(199 * 128)]);
      assert.deepEqual([s.angles.airspeed, s.angles.max_speed], expected);

      // Nothing changes: nothing is drawn.
      await fx.wait_ms(600);
      const idle = (await fx.page_state(page)).frames_drawn;
      await fx.wait_ms(1500);
      assert.equal((await fx.page_state(page)).frames_drawn, idle, "no frame while nothing changed");
      assert.equal(s.counters.ignored.topic + s.counters.ignored.offset + s.counters.ignored.length +
                   s.counters.ignored.status + s.counters.ignored.flood, 0);
      // The screen is kept awake while the values are live, and let go with the marker.
      await fx.wait_for(() => page.evaluate(() => window.korvalisPage.screen_awake), 5000,
                        "a screen wake lock");
      await publisher.stop();
      await fx.wait_for(async () => !(await fx.page_state(page)).live, 5000, "the marker");
      await fx.wait_for(() => page.evaluate(() => !window.korvalisPage.screen_awake), 5000,
                        "the wake lock let go");
      assert.deepEqual(page.errors, []);
    } finally {
      if (publisher) await publisher.stop();
      await sim.stop();
      await page.close();
    }
  });
});

describe("settings", () => {
  it("keeps the panel's settings in the browser and sends credentials only inside MQTT", async () => {
    const page = await fx.open_page(browser, broker, { width: 266, height: 400 });
    const sockets = [];
    page.on("websocket", (ws) => sockets.push(ws.url()));
    try {
      await page.click("#settings-button");
      // A bad prefix is refused in the panel and changes nothing.
      await page.fill("input[name=prefix]", "korvalis/#");
      await page.click("#settings button[type=submit]");
      assert.match(await page.textContent("#settings-error"), /prefix/);
      assert.equal(await page.evaluate(() => localStorage.getItem("korvalis-asi.settings")), null);

      await page.fill("input[name=prefix]", "other/sim");
      await page.fill("input[name=host]", "example.org/x?user=a");
      await page.click("#settings button[type=submit]");
      assert.match(await page.textContent("#settings-error"), /host/);
      await page.fill("input[name=host]", "127.0.0.1");
      await page.fill("input[name=user]", "someone");
      await page.fill("input[name=password]", "pass word:@/");
      await page.uncheck("input[name=light]");
      await page.click("#settings button[type=submit]");
      assert.equal(await page.isHidden("#settings"), true, "the panel closes");
      const stored = JSON.parse(await page.evaluate(() => localStorage.getItem("korvalis-asi.settings")));
      assert.deepEqual(stored, { host: "127.0.0.1", port: fx.web_port, tls: false, prefix: "other/sim",
                                 user: "someone", password: "pass word:@/", light: false });
      await fx.wait_for(() => sockets.length > 0, 10000, "a new connection");
      for (const url of sockets) assert.equal(url, `ws://127.0.0.1:${fx.web_port}/`);

      // Kept across a reload; values under the old prefix are now someone else's.
      await page.reload({ waitUntil: "load" });
      await fx.wait_for(async () => (await fx.page_state(page)).status === "waiting for the simulator",
                        10000, "the broker");
      broker.publish("korvalis/sim/status", "online");
      broker.publish("other/sim/status", "online");
      await fx.wait_for(async () => (await fx.page_state(page)).counters.accepted >= 1, 10000,
                        "the status under the new prefix");
      const s = await fx.page_state(page);
      assert.equal(s.counters.ignored.topic, 0, "subscribed to the new prefix only");
    } finally {
      await page.close();
    }
  });

  it("asks for full screen at a tap", async () => {
    const page = await fx.open_page(browser, broker, { width: 266, height: 266 });
    try {
      await page.mouse.click(133, 133);
      await fx.wait_for(() => page.evaluate(() => document.fullscreenElement !== null), 5000,
                        "full screen");
      assert.equal(await page.isHidden("#settings"), true, "a tap is not a long press");
    } finally {
      await page.close();
    }
  });
});

describe("live state", () => {
  // The handshake words checked as the instrument checks them: the module's version at least
  // 0x19980005, the signature 0xFADE in the high half of the word at 0x3308. Each case has a
  // prefix of its own, so the broker's retained values of one never reach another.
  const word = (value) => {
    const b = Buffer.alloc(4);
    b.writeUInt32LE(value >>> 0);
    return b;
  };
  const cases = [
    { name: "good words", version: 0x40000000, sim: 0xfade000e, live: true },
    { name: "lowest version", version: 0x19980005, sim: 0xfade0000, live: true },
    { name: "version too old", version: 0x19980004, sim: 0xfade000e, live: false },
    { name: "wrong signature", version: 0x40000000, sim: 0xfadf000e, live: false },
    { name: "no words at all", live: false },
  ];
  cases.forEach((c, i) => {
    it(`is live only with the handshake words right: ${c.name}`, async () => {
      const prefix = `case${i}/sim`;
      const page = await fx.open_page(browser, broker, { width: 266, height: 266, settings: { prefix } });
      try {
        await fx.wait_for(async () => (await fx.page_state(page)).status === "waiting for the simulator",
                          10000, "the broker");
        if (c.version !== undefined) {
          broker.publish(`${prefix}/offset/3304`, null, ["-r", "-s"], word(c.version));
          broker.publish(`${prefix}/offset/3308`, null, ["-r", "-s"], word(c.sim));
        }
        broker.publish(`${prefix}/offset/02BC`, null, ["-r", "-s"], word(150 * 128));
        await fx.wait_for(async () => (await fx.page_state(page)).values.airspeed_raw === 150 * 128,
                          10000, "the values");
        const heartbeat = () => broker.publish(`${prefix}/status`, "online");
        heartbeat();
        let seen = await fx.wait_for(async () => {
          const s = await fx.page_state(page);
          return s.counters.accepted >= (c.version !== undefined ? 4 : 2) ? s : null;
        }, 10000, "the heartbeat");
        if (c.live) {
          // Heartbeats keep coming while the test looks, however slowly a loaded machine answers.
          seen = await fx.wait_for(async () => {
            heartbeat();
            const s = await fx.page_state(page);
            return s.live ? s : null;
          }, 10000, "live values");
        }
        assert.equal(seen.live, c.live);
        assert.equal(seen.values.signature_ok, c.live);
        assert.equal(seen.status, c.live ? "connected" : "waiting for the simulator");
        // Without another heartbeat the marker comes back (the fault tests time it).
        await fx.wait_for(async () => !(await fx.page_state(page)).live, 10000, "the marker");
      } finally {
        await page.close();
      }
    });
  });

  it("takes a retained \"online\" for the broker's memory, not a heartbeat", async () => {
    const prefix = "retained/sim";
    broker.publish(`${prefix}/offset/3304`, null, ["-r", "-s"], word(0x40000000));
    broker.publish(`${prefix}/offset/3308`, null, ["-r", "-s"], word(0xfade000e));
    broker.publish(`${prefix}/status`, "online", ["-r"]);
    const page = await fx.open_page(browser, broker, { width: 266, height: 266, settings: { prefix } });
    try {
      const s = await fx.wait_for(async () => {
        const now = await fx.page_state(page);
        return now.counters.accepted >= 3 ? now : null;
      }, 10000, "the retained messages");
      assert.equal(s.values.signature_ok, true);
      assert.equal(s.live, false, "no live heartbeat yet");
      await fx.wait_for(async () => {
        broker.publish(`${prefix}/status`, "online");
        return (await fx.page_state(page)).live;
      }, 10000, "the live heartbeat");
      broker.publish(`${prefix}/status`, "offline");
      await fx.wait_for(async () => !(await fx.page_state(page)).live, 10000, "\"offline\" said");
    } finally {
      broker.publish(`${prefix}/status`, null, ["-r", "-n"]);
      await page.close();
    }
  });
});
