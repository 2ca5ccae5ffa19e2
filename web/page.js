// The browser instrument: one more reader of the broker's topics, like `korvalis-mqtt serve`. The
// stages are the native program's, in its order: the MQTT client hands each message to the edge
// (edge.js: parsed once into bounded values), the live state keeps the latest values and the
// publisher's heartbeat, the calibration (calibration.js) turns speeds into needle angles, and the
// composition (composition.js) draws the frame in WebGL, once per display frame and only when
// something changed. Start reading at start().
//
// Read-only hooks for tests, and for a reader who wants to know what the page is doing:
//
//   window.korvalisPage.status        "connecting" | "not authorised" | "waiting for the simulator" | "connected"
//   window.korvalisPage.live          true while the values are live (no not-connected marker)
//   window.korvalisPage.counters      { accepted, unused, ignored: { topic, offset, length, status, flood } }
//   window.korvalisPage.frames_drawn  frames composed since the page loaded
//   window.korvalisPage.values        { airspeed_raw, max_speed_raw, lights, module_version, signature_ok }
//   window.korvalisPage.angles        { airspeed, max_speed }  (degrees, as the native needles)
//   window.korvalisPage.scale         the art's scale in use (1, 2 or 4; 0 before the images load)
//   window.korvalisPage.webgl         false when the browser cannot draw the instrument
//   window.korvalisPage.screen_awake  a screen wake lock is held (while live, where the browser allows)
//   window.korvalisPage.timings       { airspeed_held_ms, airspeed_drawn_ms }: performance.now() when
//                                     the latest new airspeed was stored, and when the first frame
//                                     showing it was composed (0 until then)
//
// Settings are kept in the browser under the key "korvalis-asi.settings" (JSON: host, port, tls,
// prefix, user, password, light). Credentials go to the broker in the MQTT CONNECT packet, never
// into a URL.
"use strict";

(function () {
  var title = "Korvalis - 1.006";
  var settings_key = "korvalis-asi.settings";
  var heartbeat_silence_ms = 2000; // no heartbeat this long: the marker (as korvalis-mqtt serve)
  var live_check_ms = 250; // how often the heartbeat's age is looked at
  var flood_budget_per_s = 20000; // messages taken in a second; more are a flood
  var reconnect_ms = 2000;
  var lowest_module_version = 0x19980005;
  var signature = 0xfade;
  var panel_lights_bit = 0x20;
  var long_press_ms = 700;

  // The live state: one record, every field with its meaning.
  var state = {
    broker_connected: false,
    refused: false, // the broker refused the user name or password at the last try
    online: false, // the latest status word was "online"
    heartbeat_heard: false, // a live (not retained) "online" arrived since connecting
    last_heartbeat_ms: 0, // performance.now() of that heartbeat
    airspeed_raw: 0, // knots x 128
    max_speed_raw: 0, // knots x 128
    lights: 0, // the simulator's lights word
    module_version: 0, // 0x3304
    sim_word: 0, // 0x3308: signature << 16 | simulator version
    module_version_held: false,
    sim_word_held: false,
  };
  var counters = { accepted: 0, unused: 0, ignored: {} };
  korvalisEdge.ignored_reasons.forEach(function (why) {
    counters.ignored[why] = 0;
  });
  var flood = { window_start_ms: 0, taken: 0 };

  var settings = null;
  var client = null;
  var reconnect_timer = null;
  var surface = null;
  var wake_lock = null;

  // What the last frame was drawn from; a frame is composed only when this changes.
  var drawn = { key: "", frames: 0 };
  var frame_requested = false;
  var last_raws = { airspeed: NaN, max_speed: NaN };
  var angles = { airspeed: 0, max_speed: 0 };
  var layout = { size: 0, scale: 0, wanted_scale: 1 };
  // When the latest new airspeed arrived and when it was first drawn: what a reader of the
  // hooks needs to tell how long a change takes to reach the screen.
  var timings = { airspeed_held_ms: 0, airspeed_drawn_ms: 0 };

  // ---------------------------------------------------------------------------------------------
  // Settings
  // ---------------------------------------------------------------------------------------------
  function default_settings() {
    var tls = location.protocol === "https:";
    return {
      host: location.hostname || "localhost",
      port: Number(location.port) || (tls ? 443 : 80),
      tls: tls,
      prefix: "korvalis/sim",
      user: "",
      password: "",
      light: true,
    };
  }

  // Stored settings, each field checked; anything missing or malformed keeps its default.
  function load_settings() {
    var s = default_settings();
    var stored = null;
    try {
      stored = JSON.parse(localStorage.getItem(settings_key) || "null");
    } catch (e) {
      stored = null;
    }
    if (!stored || typeof stored !== "object") return s;
    if (typeof stored.host === "string" && valid_host(stored.host.trim())) s.host = stored.host.trim();
    var port = Number(stored.port);
    if (Number.isInteger(port) && port >= 1 && port <= 65535) s.port = port;
    if (typeof stored.tls === "boolean") s.tls = stored.tls;
    if (typeof stored.prefix === "string" && valid_prefix(stored.prefix)) s.prefix = stored.prefix;
    if (typeof stored.user === "string") s.user = stored.user;
    if (typeof stored.password === "string") s.password = stored.password;
    if (typeof stored.light === "boolean") s.light = stored.light;
    return s;
  }

  function save_settings(s) {
    try {
      localStorage.setItem(settings_key, JSON.stringify(s));
    } catch (e) {
      // Storage refused (a private window): the settings hold for this visit.
    }
  }

  // A host name, an IPv4 address or an IPv6 address (with or without brackets): nothing that could
  // make the broker's address say more than a host.
  function valid_host(host) {
    return /^[A-Za-z0-9._:%\[\]-]{1,253}$/.test(host);
  }

  // As the serving role: 1..200 printable characters, no blanks, no wildcards, no trailing '/'.
  function valid_prefix(prefix) {
    return /^[\x21-\x7e]{1,200}$/.test(prefix) && !/[+#]/.test(prefix) && !/\/$/.test(prefix);
  }

  // ---------------------------------------------------------------------------------------------
  // The MQTT client
  // ---------------------------------------------------------------------------------------------
  function broker_url(s) {
    var host = s.host.indexOf(":") >= 0 && s.host[0] !== "[" ? "[" + s.host + "]" : s.host;
    return (s.tls ? "wss://" : "ws://") + host + ":" + s.port + "/";
  }

  function connect() {
    disconnect();
    var options = {
      protocolVersion: 4,
      clean: true,
      keepalive: 5,
      connectTimeout: 3000,
      reconnectPeriod: 0, // retried below, also after a refusal
      // The page's own timers for the keep-alive, not a worker made from a blob: the page runs
      // nothing but its files.
      timerVariant: "native",
      clientId: "korvalis-asi-web-" + Math.random().toString(16).slice(2, 10),
    };
    if (settings.user !== "") {
      options.username = settings.user;
      options.password = settings.password;
    }
    var c = null;
    try {
      c = mqtt.connect(broker_url(settings), options);
    } catch (e) {
      // An address the browser will not open: said as "connecting", tried again.
      schedule_reconnect();
      return;
    }
    client = c;
    c.on("connect", function () {
      if (c !== client) return;
      state.refused = false;
      on_broker(true);
      c.subscribe(settings.prefix + "/#", { qos: 0 });
    });
    c.on("message", function (topic, payload, packet) {
      if (c === client) on_message(topic, payload, packet && packet.retain === true);
    });
    c.on("error", function (error) {
      // CONNACK 4 (bad user name or password) and 5 (not authorised).
      if (c === client && error && (error.code === 4 || error.code === 5)) state.refused = true;
      update_status();
    });
    c.on("close", function () {
      if (c !== client) return;
      on_broker(false);
      schedule_reconnect();
    });
  }

  function disconnect() {
    if (reconnect_timer !== null) clearTimeout(reconnect_timer);
    reconnect_timer = null;
    if (client !== null) {
      var old = client;
      client = null;
      old.end(true);
    }
    on_broker(false);
  }

  function schedule_reconnect() {
    if (reconnect_timer !== null) return;
    reconnect_timer = setTimeout(function () {
      reconnect_timer = null;
      connect();
    }, reconnect_ms);
  }

  // ---------------------------------------------------------------------------------------------
  // The edge and the live state
  // ---------------------------------------------------------------------------------------------
  function admit(now_ms) {
    if (now_ms - flood.window_start_ms >= 1000 || now_ms < flood.window_start_ms) {
      flood.window_start_ms = now_ms;
      flood.taken = 0;
    }
    if (flood.taken >= flood_budget_per_s) return false;
    flood.taken++;
    return true;
  }

  function on_message(topic, payload, retained) {
    var message = korvalisEdge.parse(settings.prefix, topic, payload);
    var now = performance.now();
    if (message.kind === "ignored") {
      counters.ignored[message.why]++;
      return;
    }
    if (!admit(now)) {
      counters.ignored.flood++;
      return;
    }
    if (message.kind === "unused") {
      counters.unused++;
      return;
    }
    counters.accepted++;
    if (message.kind === "online" || message.kind === "offline") {
      // A retained status is the broker's memory, not a sign of life.
      state.online = message.kind === "online";
      if (state.online && !retained) {
        state.heartbeat_heard = true;
        state.last_heartbeat_ms = now;
      }
      if (!state.online) state.heartbeat_heard = false;
    } else {
      if (message.name === "airspeed_raw" && message.value !== state.airspeed_raw) {
        timings.airspeed_held_ms = now;
        timings.airspeed_drawn_ms = 0;
      }
      state[message.name] = message.value;
      if (message.name === "module_version") state.module_version_held = true;
      if (message.name === "sim_word") state.sim_word_held = true;
    }
    changed();
  }

  function on_broker(connected) {
    state.broker_connected = connected;
    if (!connected) {
      // A loss forgets "online" and the handshake words; the retained ones come again.
      state.online = false;
      state.heartbeat_heard = false;
      state.module_version_held = false;
      state.sim_word_held = false;
    }
    changed();
  }

  // The handshake words as the instrument checks them.
  function signature_ok() {
    return (
      state.module_version_held &&
      state.sim_word_held &&
      state.module_version >= lowest_module_version &&
      state.sim_word >>> 16 === signature
    );
  }

  function is_live(now_ms) {
    return (
      state.broker_connected &&
      state.online &&
      state.heartbeat_heard &&
      now_ms - state.last_heartbeat_ms < heartbeat_silence_ms &&
      signature_ok()
    );
  }

  function status_word() {
    if (!state.broker_connected) return state.refused ? "not authorised" : "connecting";
    return is_live(performance.now()) ? "connected" : "waiting for the simulator";
  }

  // ---------------------------------------------------------------------------------------------
  // Drawing: the latest values, once per display frame, and only when something changed
  // ---------------------------------------------------------------------------------------------
  function changed() {
    update_status();
    if (!frame_requested && surface !== null) {
      frame_requested = true;
      requestAnimationFrame(draw_frame);
    }
  }

  function draw_frame() {
    frame_requested = false;
    // The calibration, only when a raw speed changed.
    if (state.airspeed_raw !== last_raws.airspeed || state.max_speed_raw !== last_raws.max_speed) {
      last_raws.airspeed = state.airspeed_raw;
      last_raws.max_speed = state.max_speed_raw;
      angles.airspeed = korvalisCalibration.airspeed_angle(state.airspeed_raw);
      angles.max_speed = korvalisCalibration.max_speed_angle(state.max_speed_raw);
    }
    var frame = {
      airspeed_angle: angles.airspeed,
      max_speed_angle: angles.max_speed,
      offline: !is_live(performance.now()),
      overlay: (state.lights & panel_lights_bit) !== 0 && settings.light,
      size: layout.size,
    };
    var scale = korvalisComposition.best_loaded_scale(surface, layout.wanted_scale);
    var key = [frame.airspeed_angle, frame.max_speed_angle, frame.offline, frame.overlay,
               frame.size, scale].join(" ");
    if (key === drawn.key) return;
    if (korvalisComposition.draw_instrument_frame(surface, frame, layout.wanted_scale)) {
      drawn.key = key;
      drawn.frames++;
      layout.scale = scale;
      if (timings.airspeed_drawn_ms === 0 && last_raws.airspeed === state.airspeed_raw) {
        timings.airspeed_drawn_ms = performance.now();
      }
    }
  }

  // The heartbeat's age is looked at here: silence brings the marker without any message. An idle
  // page wakes only for this look.
  function watch_heartbeat() {
    var live = is_live(performance.now());
    if (live === watch_heartbeat.was_live) return;
    watch_heartbeat.was_live = live;
    keep_screen_awake(live);
    changed();
  }
  watch_heartbeat.was_live = false;

  // ---------------------------------------------------------------------------------------------
  // Sizing: the dial square and centred in the viewport, drawn from the art for its size
  // ---------------------------------------------------------------------------------------------
  function place_canvas() {
    var canvas = document.getElementById("dial");
    var ratio = window.devicePixelRatio || 1;
    var width = document.documentElement.clientWidth;
    var height = document.documentElement.clientHeight;
    var size = Math.max(1, Math.floor(Math.min(width, height) * ratio)); // device pixels
    // Whole device pixels from the top-left, so the frame is never resampled by the placement.
    var left = Math.floor(((width * ratio - size) / 2)) / ratio;
    var top = Math.floor(((height * ratio - size) / 2)) / ratio;
    canvas.width = size;
    canvas.height = size;
    canvas.style.width = size / ratio + "px";
    canvas.style.height = size / ratio + "px";
    canvas.style.left = left + "px";
    canvas.style.top = top + "px";
    layout.size = size;
    var native = korvalisComposition.native_size;
    layout.wanted_scale = size <= native ? 1 : size <= 2 * native ? 2 : 4;
    place_status(width, height, size / ratio);
    load_art(layout.wanted_scale);
    drawn.key = ""; // a new drawing buffer: draw again
    changed();
  }

  // Art of scale k, or failing that the next smaller one, loaded once.
  var art_requested = {};
  function load_art(k) {
    if (surface === null || k < 1 || art_requested[k]) return;
    art_requested[k] = true;
    korvalisComposition.load_images(surface, k, function (loaded) {
      if (loaded) changed();
      else load_art(k / 2);
    });
  }

  // The status line and the settings button go where they do not cover the dial's square: the
  // strip below (or beside) it, when there is one wide enough; otherwise the title alone says it.
  function place_status(width, height, dial) {
    var bar = document.getElementById("bar");
    var strip = 28; // CSS pixels the line needs below the dial
    var side = (width - dial) / 2; // CSS pixels left of the dial
    var below = height - dial >= 2 * strip;
    var beside = !below && side >= 100;
    document.body.classList.toggle("status-beside", beside);
    bar.style.width = beside ? side - 16 + "px" : "";
    bar.hidden = !(below || beside);
    document.getElementById("status").hidden = bar.hidden;
    document.getElementById("settings-button").hidden = bar.hidden;
  }

  // ---------------------------------------------------------------------------------------------
  // Status line, title, full screen and keeping the screen awake
  // ---------------------------------------------------------------------------------------------
  var shown_status = "";
  function update_status() {
    var word = status_word();
    if (word === shown_status) return;
    shown_status = word;
    document.getElementById("status-text").textContent = word;
    document.title = title + " \u2014 " + word;
  }

  function keep_screen_awake(live) {
    if (!("wakeLock" in navigator)) return;
    if (live && wake_lock === null && document.visibilityState === "visible") {
      navigator.wakeLock.request("screen").then(
        function (lock) {
          wake_lock = lock;
          lock.addEventListener("release", function () {
            if (wake_lock === lock) wake_lock = null;
          });
        },
        function () {
          // Refused (not a secure context, battery saver): the screen may sleep.
        }
      );
    } else if (!live && wake_lock !== null) {
      var lock = wake_lock;
      wake_lock = null;
      lock.release();
    }
  }

  function ask_full_screen() {
    var root = document.documentElement;
    if (document.fullscreenElement || document.webkitFullscreenElement) return;
    if (root.requestFullscreen) {
      root.requestFullscreen().catch(function () {});
    } else if (root.webkitRequestFullscreen) {
      root.webkitRequestFullscreen(); // older Safari on iPad
    }
  }

  // ---------------------------------------------------------------------------------------------
  // The settings panel
  // ---------------------------------------------------------------------------------------------
  function open_panel() {
    var form = document.getElementById("settings");
    form.elements.host.value = settings.host;
    form.elements.port.value = String(settings.port);
    form.elements.tls.checked = settings.tls;
    form.elements.prefix.value = settings.prefix;
    form.elements.user.value = settings.user;
    form.elements.password.value = settings.password;
    form.elements.light.checked = settings.light;
    form.hidden = false;
  }

  function apply_panel(event) {
    event.preventDefault();
    var form = document.getElementById("settings");
    var s = {
      host: form.elements.host.value.trim(),
      port: Number(form.elements.port.value),
      tls: form.elements.tls.checked,
      prefix: form.elements.prefix.value,
      user: form.elements.user.value,
      password: form.elements.password.value,
      light: form.elements.light.checked,
    };
    var error = "";
    if (!valid_host(s.host)) error = "The host is a name or an address, without blanks or slashes.";
    else if (!Number.isInteger(s.port) || s.port < 1 || s.port > 65535) error = "The port is 1 to 65535.";
    else if (!valid_prefix(s.prefix)) error = "The prefix has no blanks, + or #, and no / at its end.";
    document.getElementById("settings-error").textContent = error;
    if (error !== "") return;
    settings = s;
    save_settings(s);
    form.hidden = true;
    drawn.key = "";
    connect();
  }

  function close_panel() {
    document.getElementById("settings").hidden = true;
  }

  // A tap on the dial asks for full screen; a long press (or the button, where there is room for
  // it) opens the settings.
  function listen_for_taps(canvas) {
    var press = null;
    canvas.addEventListener("pointerdown", function () {
      press = setTimeout(function () {
        press = null;
        open_panel();
      }, long_press_ms);
    });
    canvas.addEventListener("pointerup", function () {
      if (press === null) return; // the long press has opened the panel
      clearTimeout(press);
      press = null;
      ask_full_screen();
    });
    canvas.addEventListener("pointercancel", function () {
      if (press !== null) clearTimeout(press);
      press = null;
    });
    canvas.addEventListener("contextmenu", function (event) {
      event.preventDefault();
    });
  }

  // ---------------------------------------------------------------------------------------------
  // The hooks
  // ---------------------------------------------------------------------------------------------
  function copy(o) {
    return JSON.parse(JSON.stringify(o));
  }

  var hooks = Object.freeze({
    get status() {
      return status_word();
    },
    get live() {
      return is_live(performance.now());
    },
    get counters() {
      return copy(counters);
    },
    get frames_drawn() {
      return drawn.frames;
    },
    get values() {
      return {
        airspeed_raw: state.airspeed_raw,
        max_speed_raw: state.max_speed_raw,
        lights: state.lights,
        module_version: state.module_version,
        signature_ok: signature_ok(),
      };
    },
    get angles() {
      return { airspeed: angles.airspeed, max_speed: angles.max_speed };
    },
    get scale() {
      return layout.scale;
    },
    get webgl() {
      return surface !== null;
    },
    get screen_awake() {
      return wake_lock !== null;
    },
    get timings() {
      return { airspeed_held_ms: timings.airspeed_held_ms, airspeed_drawn_ms: timings.airspeed_drawn_ms };
    },
  });
  Object.defineProperty(window, "korvalisPage", { value: hooks, enumerable: true });

  // ---------------------------------------------------------------------------------------------
  // Start
  // ---------------------------------------------------------------------------------------------
  function start() {
    settings = load_settings();
    var canvas = document.getElementById("dial");
    surface = korvalisComposition.open(canvas, function () {
      // A lost WebGL context is back: its images are loaded again and the frame drawn anew.
      art_requested = {};
      drawn.key = "";
      load_art(layout.wanted_scale);
    });
    if (surface === null) {
      canvas.hidden = true;
      document.body.classList.add("no-webgl");
      document.getElementById("no-webgl").hidden = false;
    } else {
      listen_for_taps(canvas);
    }
    document.getElementById("settings").addEventListener("submit", apply_panel);
    document.getElementById("settings-cancel").addEventListener("click", close_panel);
    document.getElementById("settings-button").addEventListener("click", open_panel);
    window.addEventListener("resize", place_canvas);
    document.addEventListener("visibilitychange", function () {
      keep_screen_awake(is_live(performance.now()));
    });
    if (location.hash === "#settings") open_panel();
    update_status();
    if (surface !== null) place_canvas();
    setInterval(watch_heartbeat, live_check_ms);
    connect();
  }

  start();
})();
