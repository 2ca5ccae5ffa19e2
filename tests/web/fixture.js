// The browser instrument's test fixture: a real mosquitto serving web/ over its WebSocket listener
// (http_dir) beside a plain listener for the roles, Debian's chromium (headless, software WebGL)
// driven by playwright-core, and the project's own programs (korvalis-sim, korvalis-mqtt,
// korvalis-render). Every test file runs inside a network namespace of its own
// (tests/support/own-network-namespace, see CMakeLists.txt), so 127.0.0.1 and the stand-in
// transport's sockets are the test's alone.
//
//   const fx = require("./fixture");
//   const broker = await fx.start_broker({ password: true });   // .restart(), .stop(), .publish()
//   broker.publish(topic, "online");                         // mosquitto_pub over the plain listener
//   broker.publish(topic, null, ["-r", "-s"], buffer);       // retained, binary from standard input
//   const publisher = fx.start_publisher(broker);            // korvalis-mqtt publish
//   const sim = fx.start_sim(150, 259, 0);  sim.write("ias=200 fault=silent");
//   const browser = await fx.launch_browser();
//   const page = await fx.open_page(browser, broker, { width: 266, height: 266 });
//   const child = fx.start_process([fx.program("korvalis-sim"), ...]);  // .stop(signal), .write(line)
//   const state = await fx.page_state(page);  // window.korvalisPage's fields and document.title
//   fx.largest_difference(await fx.screenshot(page), fx.render_native(args, file));
//   await fx.wait_for(() => ..., 10000, "what is awaited");
//   const png = fx.decode_png(buffer);  // { width, height, rgba }
"use strict";

const assert = require("node:assert/strict");
const child_process = require("node:child_process");
const fs = require("node:fs");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");

const source_dir = path.resolve(__dirname, "..", "..");
const web_dir = path.join(source_dir, "web");
const build_dir = process.env.KORVALIS_BUILD_DIR || path.join(source_dir, "build", "normal");
// node_modules from `npm ci` in the build tree (CMakeLists.txt), or beside this file.
const modules_dir = process.env.KORVALIS_WEB_MODULES || path.join(build_dir, "tests", "web", "node_modules");

const mqtt_port = 1883; // plain listener: the publisher, mosquitto_pub
const web_port = 8080; // WebSocket listener: the page's files and its MQTT
const user = "cockpit";
const password = "cockpit-secret";
const prefix = "korvalis/sim";

function wait_ms(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Polls condition() (sync or async) until it is truthy; fails with what was awaited.
async function wait_for(condition, timeout_ms, what) {
  const deadline = Date.now() + timeout_ms;
  let last_error = null;
  for (;;) {
    try {
      const value = await condition();
      if (value) return value;
    } catch (error) {
      last_error = error;
    }
    if (Date.now() > deadline) {
      throw new Error(`timed out after ${timeout_ms} ms waiting for ${what}` +
                      (last_error ? ` (last error: ${last_error.message})` : ""));
    }
    await wait_ms(50);
  }
}

function program(name) {
  for (const sub of ["", "tools/sim", "tools/mqtt", "tools/render", "tests/web"]) {
    const candidate = path.join(build_dir, sub, name);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      if (fs.statSync(candidate).isFile()) return candidate;
    } catch (e) {
      // not there
    }
  }
  throw new Error(`${name} is not built in ${build_dir}`);
}

function scratch_dir(tag) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `korvalis-web-${tag}-`));
}

// A child process whose output is kept for the failure message.
function start_process(args, options = {}) {
  const child = child_process.spawn(args[0], args.slice(1), {
    stdio: ["pipe", "pipe", "pipe"],
    env: options.env || process.env,
    cwd: options.cwd,
  });
  const handle = { child, output: "", exited: false };
  child.stdout.on("data", (d) => (handle.output += d));
  child.stderr.on("data", (d) => (handle.output += d));
  child.stdin.on("error", () => {});
  child.on("exit", () => (handle.exited = true));
  handle.write = (line) => child.stdin.write(line + "\n");
  handle.stop = async (signal = "SIGTERM") => {
    if (handle.exited) return;
    const gone = new Promise((resolve) => child.once("exit", resolve));
    child.kill(signal);
    await Promise.race([gone, wait_ms(5000)]);
    if (!handle.exited) child.kill("SIGKILL");
    await gone;
  };
  return handle;
}

function port_open(port) {
  return new Promise((resolve) => {
    const socket = net.connect({ host: "127.0.0.1", port }, () => {
      socket.destroy();
      resolve(true);
    });
    socket.on("error", () => resolve(false));
  });
}

// mosquitto with a configuration of its own: a plain listener on 127.0.0.1 and a WebSocket
// listener serving web/ (http_dir). With password: true both need a user and password.
async function start_broker(options = {}) {
  const directory = scratch_dir("broker");
  const lines = ["per_listener_settings false", "persistence false", "log_dest stderr",
                 "log_type error", "log_type warning", `max_packet_size 4096`];
  if (options.password) {
    const passwords = path.join(directory, "passwd");
    child_process.execFileSync("mosquitto_passwd", ["-b", "-c", passwords, user, password]);
    lines.push("allow_anonymous false", `password_file ${passwords}`);
  } else {
    lines.push("allow_anonymous true");
  }
  lines.push(`listener ${mqtt_port} 127.0.0.1`,
             `listener ${web_port}`, "protocol websockets", `http_dir ${options.http_dir || web_dir}`);
  if (process.getuid && process.getuid() === 0) lines.push("user root");
  const config = path.join(directory, "mosquitto.conf");
  fs.writeFileSync(config, lines.join("\n") + "\n");

  const broker = { directory, config, process: null, options };
  broker.start = async () => {
    broker.process = start_process(["mosquitto", "-c", config]);
    await wait_for(async () => (await port_open(mqtt_port)) && (await port_open(web_port)), 10000,
                   "the broker's listeners\n" + broker.process.output);
  };
  broker.stop = async (signal) => broker.process && broker.process.stop(signal);
  broker.restart = async () => {
    await broker.stop();
    await wait_for(async () => !(await port_open(web_port)), 5000, "the broker to go");
    await broker.start();
  };
  broker.auth_args = () => (options.password ? ["-u", user, "-P", password] : []);
  // mosquitto_pub over the plain listener; extra: e.g. ["-r"], ["-n"], ["-l"] with input.
  broker.publish = (topic, message, extra = [], input = undefined) => {
    const args = ["-h", "127.0.0.1", "-p", String(mqtt_port), ...broker.auth_args(), "-t", topic,
                  ...extra];
    if (message !== null && message !== undefined) args.push("-m", message);
    child_process.execFileSync("mosquitto_pub", args, { input, timeout: 20000 });
  };
  broker.page_url = (host = "127.0.0.1") => `http://${host}:${web_port}/index.html`;
  broker.cleanup = async () => {
    await broker.stop();
    fs.rmSync(directory, { recursive: true, force: true });
  };
  await broker.start();
  return broker;
}

// korvalis-mqtt publish against the fixture's broker (over the plain listener).
function start_publisher(broker, extra = []) {
  const env = { ...process.env };
  const args = [program("korvalis-mqtt"), "publish", "-h", "127.0.0.1", "-p", String(mqtt_port),
                "--quiet", ...extra];
  if (broker.options.password) {
    args.push("-u", user);
    env.KORVALIS_MQTT_PASSWORD = password;
  }
  return start_process(args, { env });
}

// A korvalis-sim whose values come from standard input ("ias=150 max=259 lights=0").
function start_sim(ias = 0, max = 0, lights = 0) {
  return start_process([program("korvalis-sim"), "--quiet", "--stdin", "--ias", String(ias),
                        "--max", String(max), "--lights", String(lights)]);
}

// Debian's chromium, headless, WebGL on a software rasteriser, nothing reached but what the
// test serves.
const chromium_path = process.env.KORVALIS_CHROMIUM || "/usr/bin/chromium";
async function launch_browser() {
  const { chromium } = require(path.join(modules_dir, "playwright-core"));
  const profile = scratch_dir("profile");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromium_path,
    headless: true,
    args: ["--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--ignore-gpu-blocklist", "--disable-background-networking", "--disable-component-update",
           "--disable-sync", "--no-first-run", "--disable-quic", "--disable-features=Translate,MediaRouter",
           "--force-color-profile=srgb"],
    viewport: null,
    timeout: 60000,
  });
  const browser = { context, profile };
  browser.close = async () => {
    await context.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page of the instrument at a viewport of width x height CSS pixels and the given device pixel
// ratio; settings, when given, are stored before the page starts. Collects the page's errors.
async function open_page(browser, broker, options = {}) {
  const width = options.width || 266;
  const height = options.height || 266;
  const page = await browser.context.newPage();
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(String(e)));
  // A missing file is said by its address; only art of a larger scale may be missing (the page
  // falls back to the next smaller).
  page.on("console", (m) => {
    if (m.type() === "error" && !m.text().startsWith("Failed to load resource")) page.errors.push(m.text());
  });
  page.on("response", (r) => {
    if (r.status() >= 400 && !/\/images\/[24]x\/[a-z_]+\.png$/.test(r.url())) {
      page.errors.push(`HTTP ${r.status()} ${r.url()}`);
    }
  });
  page.on("requestfailed", (r) => {
    if (!/\/images\/[24]x\//.test(r.url())) page.errors.push(`failed ${r.url()}`);
  });
  const session = await browser.context.newCDPSession(page);
  await session.send("Emulation.setDeviceMetricsOverride", {
    width, height, deviceScaleFactor: options.device_pixel_ratio || 1, mobile: false,
  });
  page.cdp = session;
  // The browser's profile is shared by the test's pages: each starts from its own settings (none:
  // the defaults), stored once; a reload keeps what the page itself stored since.
  await page.addInitScript((s) => {
    if (sessionStorage.getItem("korvalis-test-stored")) return;
    if (s) localStorage.setItem("korvalis-asi.settings", JSON.stringify(s));
    else localStorage.removeItem("korvalis-asi.settings");
    sessionStorage.setItem("korvalis-test-stored", "1");
  }, options.settings || null);
  await page.goto(options.url || broker.page_url(), { waitUntil: "load", timeout: 30000 });
  await wait_for(() => page.evaluate(() => window.korvalisPage && window.korvalisPage.frames_drawn > 0),
                 20000, "the page's first frame");
  return page;
}

function page_state(page) {
  return page.evaluate(() => {
    const p = window.korvalisPage;
    return { status: p.status, live: p.live, counters: p.counters, frames_drawn: p.frames_drawn,
             values: p.values, angles: p.angles, scale: p.scale, title: document.title };
  });
}

// The page's pixels as the screen shows them: a screenshot of the viewport, decoded.
async function screenshot(page, file) {
  const buffer = await page.screenshot({ type: "png", animations: "disabled", caret: "initial" });
  if (file) fs.writeFileSync(file, buffer);
  return decode_png(buffer);
}

// The native frame for a state, from korvalis-render.
function render_native(args, file) {
  child_process.execFileSync(program("korvalis-render"), [...args, "-o", file], { timeout: 60000 });
  return decode_png(fs.readFileSync(file));
}

// A PNG decoder for what chromium and korvalis-render write: 8-bit RGB or RGBA, not interlaced.
function decode_png(buffer) {
  assert.equal(buffer.subarray(0, 8).toString("hex"), "89504e470d0a1a0a", "a PNG signature");
  let offset = 8;
  let header = null;
  const data = [];
  while (offset + 8 <= buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString("latin1", offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8],
                 colour: body[9], interlace: body[12] };
    } else if (type === "IDAT") {
      data.push(body);
    } else if (type === "IEND") {
      break;
    }
    offset += 12 + length;
  }
  assert.ok(header && header.depth === 8 && (header.colour === 2 || header.colour === 6) &&
            header.interlace === 0, "an 8-bit RGB(A) PNG, not interlaced");
  const channels = header.colour === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = header.width * channels;
  const rows = Buffer.alloc(stride * header.height);
  for (let y = 0; y < header.height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = v & 0xff;
    }
  }
  const rgba = Buffer.alloc(header.width * header.height * 4);
  for (let i = 0; i < header.width * header.height; i++) {
    rgba[i * 4] = rows[i * channels];
    rgba[i * 4 + 1] = rows[i * channels + 1];
    rgba[i * 4 + 2] = rows[i * channels + 2];
    rgba[i * 4 + 3] = channels === 4 ? rows[i * channels + 3] : 255;
  }
  return { width: header.width, height: header.height, rgba };
}

// The largest difference of any colour channel between two pictures of the same size, and where.
function largest_difference(a, b) {
  assert.equal(a.width, b.width, "widths");
  assert.equal(a.height, b.height, "heights");
  let worst = { difference: 0, x: 0, y: 0, over: 0 };
  for (let i = 0; i < a.width * a.height; i++) {
    let d = 0;
    for (let c = 0; c < 3; c++) d = Math.max(d, Math.abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]));
    if (d > 4) worst.over++;
    if (d > worst.difference) worst = { ...worst, difference: d, x: i % a.width, y: Math.floor(i / a.width) };
  }
  return worst;
}

module.exports = {
  source_dir, web_dir, build_dir, modules_dir, mqtt_port, web_port, user, password, prefix,
  wait_ms, wait_for, program, scratch_dir, start_process, start_broker, start_publisher, start_sim,
  launch_browser, open_page, page_state, screenshot, render_native, decode_png, largest_difference,
};
