// The browser instrument's figures: how long a change in korvalis-sim takes to be held by the
// page's message handler and to be drawn, beside a plain MQTT subscriber on the same WebSocket
// listener in the same run; then the browser's CPU while korvalis-sim flies its sweep, beside the
// same page with nothing changing and beside a bare WebGL canvas cleared every display frame.
//
// Everything is the real thing, as the tests use it (tests/web/fixture.js): mosquitto serving
// web/ on its WebSocket listener, korvalis-sim --stdin, korvalis-mqtt publish, Debian's chromium
// (headless, software WebGL) showing the page at 266 x 266. Run inside a network namespace of its
// own (tests/support/own-network-namespace): the fixture's ports are fixed.
//
// The clocks: the writer stamps performance.timeOrigin + performance.now() here just before it
// writes "ias=..." to korvalis-sim; the page stamps its own performance.now() in its handler and
// when it draws (window.korvalisPage.timings), turned into the same wall-clock milliseconds by its
// timeOrigin. The offset between the two processes' clocks is measured by round trips before the
// run and taken off.
//
// usage: node web_bench.js CHANGES SECONDS; prints one line "result {...}".
"use strict";

const path = require("node:path");
const fs = require("node:fs");
const os = require("node:os");

const fx = require(path.join(__dirname, "..", "..", "tests", "web", "fixture.js"));

const changes = Number(process.argv[2] || 1000);
const cpu_seconds = Number(process.argv[3] || 15);
const warm_up_ms = 3000;
const missed_after_ms = 3000;

function now_ms() {
  return performance.timeOrigin + performance.now();
}

function quantiles(values) {
  const v = [...values].sort((a, b) => a - b);
  const at = (p) => (v.length ? v[Math.min(v.length - 1, Math.round((p / 100) * (v.length - 1)))] : 0);
  return { p50: at(50), p99: at(99), min: at(0), max: at(100), count: v.length };
}

// The page's clock minus ours: the round trip with the least delay bounds the error.
async function clock_offset(page) {
  let best = { rtt: Infinity, offset: 0 };
  for (let i = 0; i < 50; i++) {
    const sent = now_ms();
    const there = await page.evaluate(() => performance.timeOrigin + performance.now());
    const back = now_ms();
    if (back - sent < best.rtt) best = { rtt: back - sent, offset: there - (sent + back) / 2 };
  }
  return best;
}

// Chromium's processes under this profile: the browser (the one told the profile) and every
// process below it, by --type (renderer, gpu-process, utility, zygote).
function chromium_processes(profile) {
  const all = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      // Chromium rewrites its command line as one line of words (its process title).
      const args = fs.readFileSync(`/proc/${entry}/cmdline`, "latin1").split(/[\0 ]+/);
      const parent = Number(fs.readFileSync(`/proc/${entry}/stat`, "latin1").split(")").pop().trim().split(/\s+/)[1]);
      all.set(Number(entry), { args, parent });
    } catch (e) {
      // ended meanwhile
    }
  }
  const found = [];
  const ours = new Set();
  for (const [pid, p] of all) {
    if (p.args.includes(`--user-data-dir=${profile}`) && !p.args.some((a) => a.startsWith("--type="))) {
      ours.add(pid);
      found.push({ pid, role: "browser" });
    }
  }
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, p] of all) {
      if (ours.has(pid) || !ours.has(p.parent)) continue;
      ours.add(pid);
      grown = true;
      const type = p.args.find((a) => a.startsWith("--type="));
      const sub = p.args.find((a) => a.startsWith("--utility-sub-type="));
      let role = type ? type.slice(7) : "other";
      if (role === "utility" && sub) role = `utility (${sub.slice(19)})`;
      found.push({ pid, role });
    }
  }
  return found;
}

function cpu_ticks(pid) {
  try {
    const fields = fs.readFileSync(`/proc/${pid}/stat`, "latin1").split(")").pop().trim().split(/\s+/);
    return Number(fields[11]) + Number(fields[12]);
  } catch (e) {
    return null; // ended meanwhile
  }
}

// CPU of chromium's processes, by role, over `seconds`, and the frames the page drew meanwhile.
async function sample_cpu(page, profile, seconds) {
  const tick = 100; // USER_HZ on Linux
  const processes = chromium_processes(profile);
  const before = processes.map((p) => cpu_ticks(p.pid));
  const frames_before = await page.evaluate(() => window.korvalisPage.frames_drawn);
  const messages_before = await page.evaluate(() => window.korvalisPage.counters.accepted);
  const start = performance.now();
  await fx.wait_ms(seconds * 1000);
  const elapsed = (performance.now() - start) / 1000;
  const frames = (await page.evaluate(() => window.korvalisPage.frames_drawn)) - frames_before;
  const messages = (await page.evaluate(() => window.korvalisPage.counters.accepted)) - messages_before;
  const by_role = {};
  processes.forEach((p, i) => {
    const after = cpu_ticks(p.pid);
    if (after === null || before[i] === null) return;
    by_role[p.role] = (by_role[p.role] || 0) + ((after - before[i]) / tick / elapsed) * 100;
  });
  const total = Object.values(by_role).reduce((a, b) => a + b, 0);
  return { seconds: elapsed, cpu_percent: by_role, total_percent: total, frames_per_s: frames / elapsed,
           messages_per_s: messages / elapsed };
}

// The display's frame interval as the page sees it: requestAnimationFrame over two seconds.
function frame_interval_ms(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const stamps = [];
    const step = (t) => {
      stamps.push(t);
      if (stamps.length < 120) requestAnimationFrame(step);
      else {
        const gaps = stamps.slice(1).map((s, i) => s - stamps[i]).sort((a, b) => a - b);
        resolve(gaps[Math.floor(gaps.length / 2)]);
      }
    };
    requestAnimationFrame(step);
  }));
}

async function main() {
  const broker = await fx.start_broker();
  const browser = await fx.launch_browser();
  const mqtt = require(path.join(fx.modules_dir, "mqtt"));
  let sim = null;
  let publisher = null;
  let subscriber = null;
  try {
    sim = fx.start_sim(100, 250, 0);
    publisher = fx.start_publisher(broker);
    const page = await fx.open_page(browser, broker, { width: 266, height: 266 });
    await fx.wait_for(() => page.evaluate(() => window.korvalisPage.live), 20000, "the page live");

    // The baseline in the same run: a plain MQTT client over the same WebSocket listener, here.
    const seen_by_subscriber = new Map();
    subscriber = mqtt.connect(`ws://127.0.0.1:${fx.web_port}/`, { protocolVersion: 4, clean: true });
    await new Promise((resolve, reject) => {
      subscriber.once("connect", resolve);
      subscriber.once("error", reject);
    });
    subscriber.on("message", (topic, payload) => {
      if (payload.length === 4) {
        const raw = payload.readInt32LE(0);
        if (!seen_by_subscriber.has(raw)) seen_by_subscriber.set(raw, now_ms());
      }
    });
    await new Promise((resolve) => subscriber.subscribe(`${fx.prefix}/offset/02BC`, { qos: 0 }, resolve));

    const interval = await frame_interval_ms(page);
    const clock = await clock_offset(page);
    const held = [], drawn = [], held_to_drawn = [], plain = [];
    let missed = 0;
    for (let i = 1; i <= changes; i++) {
      await fx.wait_ms(2 + Math.random() * 18); // the same pauses as mqtt_bench
      const knots = 100 + i * 0.125; // every value distinct and exact
      const raw = Math.round(knots * 128);
      const written = now_ms();
      sim.write(`ias=${knots.toFixed(3)}`);
      // Waits inside the page, once per display frame, until the new value is drawn.
      const t = await page.evaluate(({ raw, limit }) => new Promise((resolve) => {
        const give_up = performance.now() + limit;
        const look = () => {
          const p = window.korvalisPage;
          const timings = p.timings;
          if (p.values.airspeed_raw === raw && timings.airspeed_drawn_ms > 0) {
            resolve({ held: performance.timeOrigin + timings.airspeed_held_ms,
                      drawn: performance.timeOrigin + timings.airspeed_drawn_ms });
          } else if (performance.now() > give_up) resolve(null);
          else requestAnimationFrame(look);
        };
        look();
      }), { raw, limit: missed_after_ms });
      if (t === null) {
        missed++;
        continue;
      }
      held.push(t.held - clock.offset - written);
      drawn.push(t.drawn - clock.offset - written);
      held_to_drawn.push(t.drawn - t.held);
      if (seen_by_subscriber.has(raw)) plain.push(seen_by_subscriber.get(raw) - written);
    }

    // CPU: the sweep, then the same page with nothing changing.
    await sim.stop();
    const profile = browser.profile;
    sim = fx.start_process([fx.program("korvalis-sim"), "--quiet"]); // the default sweep
    await fx.wait_ms(warm_up_ms);
    const sweep = await sample_cpu(page, profile, cpu_seconds);
    await sim.stop();
    sim = fx.start_sim(100, 250, 0);
    await fx.wait_for(() => page.evaluate(() => window.korvalisPage.live), 20000, "the page live again");
    await fx.wait_ms(warm_up_ms);
    const still = await sample_cpu(page, profile, cpu_seconds);
    // The floor: a bare WebGL canvas of the same size beside it, cleared to a new colour every
    // display frame and drawing nothing else (the instrument's page idle meanwhile).
    const bare = await browser.context.newPage();
    await bare.setViewportSize({ width: 266, height: 266 });
    await bare.setContent(`<body style="margin:0"><canvas width="266" height="266"></canvas><script>
      const gl = document.querySelector("canvas").getContext("webgl", { antialias: false });
      window.frames_drawn = 0;
      const frame = () => {
        gl.clearColor((window.frames_drawn % 256) / 255, 0.06, 0.06, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        window.frames_drawn++;
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    </script></body>`);
    await bare.bringToFront();
    await fx.wait_ms(warm_up_ms);
    const bare_frames = await bare.evaluate(() => window.frames_drawn);
    const floor = await sample_cpu(page, profile, cpu_seconds);
    floor.frames_per_s = ((await bare.evaluate(() => window.frames_drawn)) - bare_frames) / floor.seconds;
    await bare.close();
    const browser_name = await page.evaluate(() => navigator.userAgent.match(/\S*Chrom\S*/)[0]);

    const result = {
      changes, missed, frame_interval_ms: interval,
      clock: { offset_ms: clock.offset, round_trip_ms: clock.rtt },
      held_ms: quantiles(held), drawn_ms: quantiles(drawn), held_to_drawn_ms: quantiles(held_to_drawn),
      plain_subscriber_ms: quantiles(plain),
      sweep, still, bare_canvas: floor, browser: browser_name, cores: os.cpus().length,
    };
    console.log("result " + JSON.stringify(result));
  } finally {
    if (subscriber) subscriber.end(true);
    if (publisher) await publisher.stop();
    if (sim) await sim.stop();
    await browser.close();
    await broker.cleanup();
  }
}

main().catch((error) => {
  console.error(`web_bench: ${error.stack || error}`);
  process.exit(1);
});
