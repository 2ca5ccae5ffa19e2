#!/usr/bin/env python3
"""Runs every benchmark of tools/bench against its baseline, in one run on one machine, and
writes the report (docs/performance.md). scripts/bench builds the programs and calls this under
Xvfb; the display figures need the X server.

usage: run_benchmarks.py BUILD_DIR REPORT.md [--quick]
       run_benchmarks.py --process-costs BUILD_DIR SECONDS   (inside a private network namespace)
"""

import json
import os
import platform
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

QUICK = "--quick" in sys.argv


def median_and_range(values):
    return statistics.median(values), min(values), max(values)


def fmt_time(ns):
    if ns >= 1e6:
        return f"{ns / 1e6:.2f} ms"
    if ns >= 1e3:
        return f"{ns / 1e3:.1f} µs"
    return f"{ns:.0f} ns"


def fmt_spread(values, formatter):
    med, low, high = median_and_range(values)
    return f"{formatter(med)}", f"{formatter(low)} – {formatter(high)}"


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def cpu_model():
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return platform.processor() or "unknown"


def memory_total():
    with open("/proc/meminfo") as f:
        for line in f:
            if line.startswith("MemTotal:"):
                return f"{int(line.split()[1]) / 1024 / 1024:.1f} GiB"
    return "unknown"


# --- Google Benchmark programs -------------------------------------------------------------------

def run_google_benchmark(program, extra=()):
    """Runs a benchmark program; returns (its JSON report, its standard output)."""
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    args = [program, f"--benchmark_out={path}", "--benchmark_out_format=json",
            "--benchmark_report_aggregates_only=false",
            "--benchmark_display_aggregates_only=true", *extra]
    if QUICK:
        args += ["--benchmark_repetitions=3", "--benchmark_min_time=0.05"]
    result = subprocess.run(args, capture_output=True, text=True, timeout=900)
    if result.returncode != 0:
        raise RuntimeError(f"{program} failed:\n{result.stdout}\n{result.stderr}")
    with open(path) as f:
        report = json.load(f)
    os.unlink(path)
    return report, result.stdout


def repetitions(report, name):
    """The per-repetition runs of one benchmark."""
    runs = [b for b in report["benchmarks"]
            if b["run_type"] == "iteration" and b["name"] == name]
    if not runs:
        raise RuntimeError(f"no runs of {name}")
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
    for run in runs:
        run["real_ns"] = run["real_time"] * scale[run["time_unit"]]
    return runs


def attribution(stdout):
    """'attribution SUBJECT LIBRARY N' lines: {subject: [(library, n)]}."""
    found = {}
    for line in stdout.splitlines():
        parts = line.split()
        if len(parts) == 4 and parts[0] == "attribution":
            found.setdefault(parts[1], []).append((parts[2], float(parts[3])))
    return found


# --- Whole-process costs: the instrument against the plain program ---------------------------------

WARM_UP_S = 5  # start-up, shader compilation and the first connection are not measured


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime, every thread


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def threads(pid):
    return len(os.listdir(f"/proc/{pid}/task"))


def thread_group(pid, tid, name):
    """The group a thread's time is reported under: by role where the name tells it."""
    if int(tid) == pid:
        return "main thread"
    if name.startswith("llvmpipe"):
        return "llvmpipe rasteriser threads"
    if name == "korvalis-poll":
        return "poll worker"
    if name == "korvalis-link":
        return "connection worker"
    if ":disk$" in name:
        return "Mesa's shader-cache threads"
    return f"other threads named {name}"


def thread_ticks(pid):
    """{(tid, group): utime + stime} for every thread now."""
    ticks = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                text = f.read()
        except OSError:
            continue  # ended meanwhile
        name = text[text.index("(") + 1:text.rindex(")")]
        fields = text.rsplit(")", 1)[1].split()
        ticks[(tid, thread_group(pid, tid, name))] = int(fields[11]) + int(fields[12])
    return ticks


def x_server_pid():
    """The Xvfb that serves $DISPLAY (scripts/bench starts one of its own), or None."""
    display = os.environ.get("DISPLAY", "")
    if not display.startswith(":"):
        return None
    number = display[1:].split(".")[0]
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                args = f.read().split(b"\0")
        except OSError:
            continue
        if args and os.path.basename(args[0]) == b"Xvfb" and f":{number}".encode() in args:
            return int(entry)
    return None


def sample_process(pid, seconds):
    """Over `seconds` after the warm-up: CPU use (percent of one processor), the same by thread
    group, the X server's CPU use meanwhile, and peak memory."""
    tick = os.sysconf("SC_CLK_TCK")
    time.sleep(WARM_UP_S)
    x_server = x_server_pid()
    x_before = cpu_ticks(x_server) if x_server else 0
    start, total_before, before = time.monotonic(), cpu_ticks(pid), thread_ticks(pid)
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    total_after, after = cpu_ticks(pid), thread_ticks(pid)
    x_after = cpu_ticks(x_server) if x_server else 0

    def percent(ticks):
        return ticks / tick / elapsed * 100

    by_group = {}
    for key, value in after.items():
        by_group[key[1]] = by_group.get(key[1], 0) + percent(value - before.get(key, 0))
    return {"cpu_percent": percent(total_after - total_before), "cpu_by_thread": by_group,
            "x_server_percent": percent(x_after - x_before) if x_server else None,
            "peak_kib": peak_memory_kib(pid), "threads": threads(pid)}


def stop(process, grace=10):
    """SIGTERM, then the exit code; killed if it does not end within the grace time."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
    try:
        return process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return None


def run_instrument(asi_path, sim_path, seconds):
    """korvalis-asi connected to korvalis-sim flying its sweep, so that both needles move and every
    loop iteration draws two frames; with the exchanges per second korvalis-sim counted while the
    instrument was measured."""
    scratch = tempfile.mkdtemp(prefix="korvalis-bench-")
    status = tempfile.TemporaryFile()
    sim = subprocess.Popen([sim_path], stdout=subprocess.DEVNULL, stderr=status)
    asi = subprocess.Popen([asi_path], cwd=scratch, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    try:
        sample = sample_process(asi.pid, seconds)
        sample["simulator_peak_kib"] = peak_memory_kib(sim.pid)
        sample["exit_code"] = stop(asi)
    finally:
        stop(asi)
        stop(sim)
    status.seek(0)
    lines = [line for line in status.read().decode(errors="replace").splitlines()
             if "exchanges/s" in line]
    # One status line a second: those of the measured window, after the warm-up.
    measured = lines[WARM_UP_S:WARM_UP_S + int(seconds)]
    sample["exchanges_per_second"] = [float(line.split(":", 1)[1].split()[0]) for line in measured]
    sample["connected"] = bool(measured) and all("clients 1" in line for line in measured)
    return sample


def run_alone(command, seconds):
    """A baseline program, measured the same way; its last line of output is kept."""
    program = subprocess.Popen(command + [str(int(seconds + WARM_UP_S + 15))],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        sample = sample_process(program.pid, seconds)
        sample["exit_code"] = stop(program)
        out = program.stdout.read()
        sample["output"] = out.strip().splitlines()[-1] if out.strip() else ""
    finally:
        stop(program)
    return sample


def process_costs(build, seconds, rounds, before):
    """Run inside a private network namespace: the instrument and korvalis-sim there cannot meet
    any other module or instrument on the machine. Every round measures each program once, in an
    order that turns from round to round, so that every ratio compares programs that ran side by
    side on the same machine."""
    build = os.path.abspath(build)
    sim_path = os.path.join(build, "tools", "sim", "korvalis-sim")
    programs = {
        "instrument": lambda: run_instrument(os.path.join(build, "korvalis-asi"), sim_path,
                                             seconds),
        "plain": lambda: run_alone([os.path.join(build, "tools", "bench", "plain_instrument")],
                                   seconds),
        "bare_window": lambda: run_alone([os.path.join(build, "tools", "bench", "bare_window"),
                                          "2"], seconds),
    }
    for label, path in before:
        programs[f"before {label}"] = (lambda p: lambda: run_instrument(p, sim_path, seconds))(path)
    names = list(programs)
    results = {name: [] for name in names}
    for r in range(rounds):
        order = names[r % len(names):] + names[:r % len(names)]
        for name in order:
            print(f"  round {r + 1}/{rounds}: {name}", file=sys.stderr)
            results[name].append(programs[name]())
    print(json.dumps(results))


def measure_process_costs(build, seconds, rounds, before):
    me = [sys.executable, os.path.abspath(__file__), "--process-costs", build, str(seconds),
          str(rounds), json.dumps(before)]
    failures = []
    for prefix in (["unshare", "--net"], ["unshare", "--user", "--map-root-user", "--net"]):
        try:
            result = subprocess.run(prefix + me, stdout=subprocess.PIPE, text=True,
                                    timeout=rounds * (len(before) + 3) * (seconds + 40) + 120)
        except FileNotFoundError:
            break
        if result.returncode == 0:
            return json.loads(result.stdout.strip().splitlines()[-1]), " ".join(prefix)
        failures.append(f"{' '.join(prefix)}: exit code {result.returncode}")
    raise RuntimeError("the whole-process run failed; korvalis-sim needs a private network "
                       "namespace (unshare), where it meets no other module or instrument:\n" +
                       "\n".join(failures))


# --- The whole-process section of the report -----------------------------------------------------

EXCHANGE_GOAL = 950       # exchanges a second, counted by the module, on a quiet machine
PLAIN_RATIO_GOAL = 0.7    # the instrument's CPU time against the plain program's


def medians(samples, key):
    return statistics.median(s[key] for s in samples)


def paired_ratios(costs, name, baseline, key="cpu_percent"):
    """One ratio per round: each program against the baseline that ran in the same round."""
    return [a[key] / max(b[key], 0.01) for a, b in zip(costs[name], costs[baseline])]


def group_cpu(samples, group):
    return statistics.median(s["cpu_by_thread"].get(group, 0.0) for s in samples)


def link_workers_cpu(samples):
    return group_cpu(samples, "poll worker") + group_cpu(samples, "connection worker")


def all_rates(samples):
    return [rate for s in samples for rate in s["exchanges_per_second"]] or [0.0]


def instruments(costs):
    """The instrument as built now, then every earlier build measured beside it."""
    return ["instrument"] + [name for name in costs if name.startswith("before ")]


def process_summary(costs):
    lines = []
    for name in instruments(costs) + ["plain", "bare_window"]:
        samples = costs[name]
        cpu = [s["cpu_percent"] for s in samples]
        ratio = paired_ratios(costs, name, "plain")
        line = (f"{name:>24}: CPU {statistics.median(cpu):5.1f} % ({min(cpu):.1f}-{max(cpu):.1f}),"
                f" x plain {statistics.median(ratio):.2f} ({min(ratio):.2f}-{max(ratio):.2f}),"
                f" peak {medians(samples, 'peak_kib') / 1024:.1f} MiB")
        if "exchanges_per_second" in samples[0]:
            rates = all_rates(samples)
            line += (f", {statistics.median(rates):.0f} exchanges/s (lowest {min(rates):.0f}),"
                     f" link workers {link_workers_cpu(samples):.1f} %")
        groups = sorted({g for s in samples for g in s["cpu_by_thread"]})
        line += "; " + ", ".join(f"{g} {group_cpu(samples, g):.1f}" for g in groups
                                 if group_cpu(samples, g) >= 0.05)
        lines.append(line)
    return "\n".join(lines)


def whole_process_section(costs, isolation, seconds):
    """Rows for the figures table and the text that explains them."""
    rows = []

    def row(what, measured, spread, baseline_name, baseline, ratio, goal, met):
        rows.append(f"| {what} | {measured} | {spread} | {baseline_name} | {baseline} | {ratio} "
                    f"| {goal} | {met} |")

    def percent(v):
        return f"{v:.1f} %"

    plain, bare = costs["plain"], costs["bare_window"]
    plain_cpu = [s["cpu_percent"] for s in plain]
    plain_text = f"{percent(statistics.median(plain_cpu))} ({fmt_spread(plain_cpu, percent)[1]})"
    for name in instruments(costs):
        samples = costs[name]
        cpu = [s["cpu_percent"] for s in samples]
        ratios = paired_ratios(costs, name, "plain")
        ratio = statistics.median(ratios)
        now = name == "instrument"
        what = ("whole-process CPU, korvalis-asi connected to the sweep" if now else
                f"… the same, korvalis-asi {name}")
        row(what, *fmt_spread(cpu, percent), "plain SDL program, same frames at the same pace",
            plain_text, f"{ratio:.2f}× ({min(ratios):.2f}–{max(ratios):.2f})",
            f"≤ {PLAIN_RATIO_GOAL}×" if now else "—",
            ("met" if ratio <= PLAIN_RATIO_GOAL else "**not met**") if now else "—")
    inst = costs["instrument"]
    memory = paired_ratios(costs, "instrument", "plain", "peak_kib")
    row("peak memory (VmHWM), korvalis-asi", f"{medians(inst, 'peak_kib') / 1024:.1f} MiB", "—",
        "plain SDL program", f"{medians(plain, 'peak_kib') / 1024:.1f} MiB",
        f"{statistics.median(memory):.2f}×", "—", "—")
    for name in instruments(costs):
        samples = costs[name]
        rates = all_rates(samples)
        now = name == "instrument"
        what = ("exchanges a second, counted by korvalis-sim" if now else
                f"… the same, korvalis-asi {name}")
        rate = statistics.median(rates)
        named = any(g in s_["cpu_by_thread"] for s_ in samples
                    for g in ("poll worker", "connection worker"))
        workers = percent(link_workers_cpu(samples)) if named else "not told apart, unnamed threads"
        row(what + f" (link workers' CPU: {workers})",
            f"{rate:.0f}", f"{min(rates):.0f} – {max(rates):.0f}",
            "one exchange per 1 ms pause", "1000", f"{rate / 1000:.2f}×",
            f"≥ {EXCHANGE_GOAL}" if now else "—",
            ("met" if rate >= EXCHANGE_GOAL else "**not met**") if now else "—")
    bare_cpu = [s["cpu_percent"] for s in bare]
    ratios = paired_ratios(costs, "instrument", "bare_window")
    row("whole-process CPU, korvalis-asi connected to the sweep",
        *fmt_spread([s["cpu_percent"] for s in inst], percent),
        "bare SDL window: clear and present only, same pace",
        f"{percent(statistics.median(bare_cpu))} ({fmt_spread(bare_cpu, percent)[1]})",
        f"{statistics.median(ratios):.2f}×", "—", "—")

    # CPU by thread, and the X server's CPU meanwhile (not part of any of the processes).
    columns = instruments(costs) + ["plain", "bare_window"]
    titles = {"instrument": "korvalis-asi", "plain": "plain program", "bare_window": "bare window"}
    groups = sorted({g for name in columns for s in costs[name] for g in s["cpu_by_thread"]},
                    key=lambda g: -group_cpu(inst, g))
    table = ["| threads | " + " | ".join(titles.get(n, f"korvalis-asi {n}") for n in columns) +
             " |", "|---" * (len(columns) + 1) + "|"]
    for group in groups:
        values = [group_cpu(costs[n], group) for n in columns]
        if sum(values) >= 0.05:
            shown = "other threads" if group.startswith("other threads named") else group
            table.append(f"| {shown} | " + " | ".join(percent(v) for v in values) + " |")
    table.append("| **whole process** | " + " | ".join(
        f"**{percent(medians(costs[n], 'cpu_percent'))}**" for n in columns) + " |")
    x_values = [[s["x_server_percent"] for s in costs[n] if s["x_server_percent"] is not None]
                for n in columns]
    if all(x_values):
        table.append("| X server (Xvfb), meanwhile | " + " | ".join(
            percent(statistics.median(v)) for v in x_values) + " |")

    rates = all_rates(inst)
    connected = all(s["connected"] for s in inst)
    plain_output = plain[-1].get("output", "")
    bare_output = bare[-1].get("output", "")
    text = f"""**Whole process** (`tools/bench/run_benchmarks.py`). The real `korvalis-asi` beside
korvalis-sim flying its default sweep, so that both needles move and every loop iteration draws
two frames, against `tools/bench/plain_instrument.cpp`: the same dial and needles drawn the
plainest way with SDL2 alone (a clear, `SDL_RenderCopy` of the dial, `SDL_RenderCopyEx` of each
needle as its shadow and then itself, straight into the window, two frames per 10 ms sleep, both
needles moving every pass; {plain_output}). The floor beside them is
`tools/bench/bare_window.cpp`, which clears and presents at the same pace and draws nothing
({bare_output}). Each round runs every program once, {seconds:g} s after a {WARM_UP_S} s warm-up,
in an order that turns from round to round; the ratios are medians of the ratios within a round.
CPU time is utime + stime of every thread from `/proc/PID/stat`, peak memory `VmHWM` from
`/proc/PID/status`. The instrument and korvalis-sim run in a private network namespace
(`{isolation}`), where the stand-in's abstract sockets meet no other module or instrument.

The instrument was connected {'throughout' if connected and min(rates) > 0
else '**not throughout**'}: korvalis-sim counted a median of {statistics.median(rates):.0f}
exchanges a second (lowest {min(rates):.0f}), one per pass of the poll worker: the 1 ms pause, the
exchange and the wake-ups of both processes. The two link workers spent
{percent(link_workers_cpu(inst))} of a processor on it. korvalis-asi ran {inst[-1]['threads']}
threads and ended with exit code {inst[-1]['exit_code']} on SIGTERM; korvalis-sim's own peak
memory was {medians(inst, 'simulator_peak_kib') / 1024:.1f} MiB.

Where the CPU time goes, by thread (percent of one processor, medians over the rounds):

{chr(10).join(table)}

The X server's time is not part of any of the processes: it is what Xvfb spent meanwhile,
mostly on taking each presented frame into its screen.
"""
    return rows, text


# --- What the drawing and pacing changes bought (measured once, while making them) ---------------

def changes_section():
    """The profile before and after, and what each change bought. These figures were taken while
    the changes were made (2026-12-12, the shared machine busy with other builds), each change
    measured in the same interleaved rounds as the others; they are not taken again by each run
    of this script, whose own figures above compare today's build with any earlier one given by
    scripts/bench --before."""
    return """## Where the time goes, and what each change bought

Profiled with `perf record -F 999 -g -p PID` over 10 s, the instrument connected to
korvalis-sim's sweep (percent of one processor):

| where | before | after |
|---|---|---|
| Mesa llvmpipe's generated fragment code (texture sampling, blending), its two rasteriser threads | 16.6 % | 4.5 % |
| Mesa llvmpipe itself (`swrast_dri.so`: triangle set-up, binning, scenes, the frame's copy for the X server) | 3.1 % | 1.7 % |
| kernel, poll worker (sleeping and waking twice per exchange: the 1 ms pause and the module's answer) | 3.9 % with the main thread | 3.1 % |
| kernel, main thread and rasteriser threads (hand-offs between them, the X connection) | 1.3 % (rasteriser threads) | 1.9 % |
| C library (copies), SDL, X libraries, the instrument's own code | 1.6 % | 1.4 % |
| **whole process** | **26.5 %** | **12.7 %** |

Before, nearly two thirds of the time went into shading pixels that change nothing: each
needle was drawn as its whole 246 × 246 quad, twice (shadow and needle), though only an 16 × 165
blade in it is not transparent, and every loop iteration composed the frame of the last angles
once more before the frame of the new ones. The instrument's own code was under 1 % throughout.
The X server (Xvfb) takes each presented frame into its screen; its time is not part of the
process and is the same for the same number of presents (the table above gives it per program).

The futex calls that went with a connected instrument (about 2,000 a second under strace) are
not the poll worker's: it takes `link_lock` uncontended, which stays in user space, and strace
counted none for it. They are llvmpipe's: the main thread hands each scene (each composition into
the back buffer, each copy to the window) to the two rasteriser threads and waits for them,
about 7 futex calls per scene per thread. Composing the unchanged frame again was the waste
among them; without it the count fell by about a quarter (2,340 to 1,710 a second under
strace). The rest went with the rasteriser threads themselves: a 266 × 266 frame is a few of
llvmpipe's 64 × 64 tiles, too little to share out, and each hand-off costs two thread switches
per thread, which are dear on this virtual machine (the kernel's `finish_task_switch` was the
first entry of the profile). The instrument therefore asks the software rasteriser to draw in
the thread that presents (`LP_NUM_THREADS=0`, set before the first OpenGL window unless the user
set it; display hardware ignores it), with the same pixels: under strace the connected
instrument made 19,757 futex calls in 10 s with two rasteriser threads and 6 without them. Two
runs of 4 interleaved rounds of 15 s, a quarter of an hour apart on the quiet machine, gave the
whole process 19.5 % of a processor before and 15.8 % after (0.76× and 0.69× the plain program
of the same run), and 945 and 959 exchanges a second; the figures above measure the build
before it (`--before 2584be3`) beside today's, in the same rounds.

What each change bought, each build measured in the same rounds (2 rounds of 6 s each, CPU of
the whole process, and its ratio to the plain program's in the same round):

| build | CPU | against the plain program | exchanges a second |
|---|---|---|---|
| before | 34.8 % | 1.70× | 780 |
| + no clear of the window before the back buffer's copy, which covers it all | 31.0 % | 1.51× | 784 |
| + needles drawn as the quad of their non-transparent area and a 2-texel margin, where the blend pair leaves the destination alone under transparent texels (never the overlay) | 19.0 % | 0.93× | 782 |
| + the unchanged frame presented again instead of composed again | 13.9 % | 0.68× | 846 |
| + the pause: timer slack cut for its length, an absolute deadline, the last overshoot taken off | 13.7 % | 0.67× | 908 |
| the plain program | 20.5 % | 1.00× | — |

Tried and left out: the renderer's own batching (SDL queues the draws of a frame; measured
0.77× against 0.67× without, within the noise of a busy machine, no gain), and nearest
sampling for unturned sprites at whole pixels (the same pixels, 0.71× against 0.68×, no gain).
Drawing the whole needle quad under a scissor rectangle around its visible area instead of the
smaller quad gives bit-identical frames but cost 0.77×. The smaller quad is sampled through
slightly different interpolation, which rounds differently in about 5 of the 283,000 colour
values of a frame, by 1 or 2 (1,500 frames compared with the builds before): the reference
compositor's tolerance holds and the end-to-end comparisons, instrument against
korvalis-render, stay exact.

The pause: on this virtual machine a relative `nanosleep` of 1 ms lasted 1.10 to 1.16 ms (the
thread's 50 µs timer slack plus a wake-up some 60 µs late); cutting the slack alone gave
1.04 to 1.07 ms; with the overshoot of the previous pause taken off the next one, the pause
lasts 1.00 ms at the median and 1.01 ms on average (the row of the figures above measures it in
each run). The two `prctl` calls per pause cost far less than the exchange's own two sleeps and
wake-ups, which are most of the poll worker's 3 to 4 % of a processor.
"""


# --- The report ----------------------------------------------------------------------------------

def parse_options(argv):
    """BUILD REPORT [--quick] [--before LABEL=KORVALIS_ASI]... [--process-only]"""
    options = {"build": None, "report": None, "before": [], "process_only": False}
    positional = []
    i = 0
    while i < len(argv):
        arg = argv[i]
        if arg == "--quick":
            pass
        elif arg == "--process-only":
            options["process_only"] = True
        elif arg == "--before" and i + 1 < len(argv):
            label, _, path = argv[i + 1].partition("=")
            options["before"].append((label, os.path.abspath(path)))
            i += 1
        else:
            positional.append(arg)
        i += 1
    options["build"], options["report"] = positional[0], positional[1] if len(positional) > 1 else None
    return options


def main():
    if sys.argv[1] == "--process-costs":
        process_costs(sys.argv[2], float(sys.argv[3]), int(sys.argv[4]), json.loads(sys.argv[5]))
        return
    options = parse_options(sys.argv[1:])
    build, report_path = options["build"], options["report"]
    bench = os.path.join(build, "tools", "bench")
    machine = {
        "cores": os.cpu_count(),
        "cpu": cpu_model(),
        "memory": memory_total(),
        "kernel": platform.release(),
        "load_before": load_average(),
        "date": time.strftime("%Y-%m-%d %H:%M %Z"),
    }
    seconds, rounds = (6, 2) if QUICK else (15, 4)
    if options["process_only"]:
        # The whole-process comparison alone, summed up on standard output: for trying a change.
        costs, _ = measure_process_costs(build, seconds, rounds, options["before"])
        print(process_summary(costs))
        return
    print("link_bench ...", file=sys.stderr)
    link, link_out = run_google_benchmark(os.path.join(bench, "link_bench"))
    print("frame_bench ...", file=sys.stderr)
    frame, frame_out = run_google_benchmark(os.path.join(bench, "frame_bench"))
    frame_vsync, _ = run_google_benchmark(os.path.join(bench, "frame_bench"),
                                          ["--vsync", "--benchmark_repetitions=3",
                                           "--benchmark_filter=BM_ClearPresent|state:0"])
    print("latency_bench ...", file=sys.stderr)
    changes = 200 if QUICK else 1000
    latency_run = subprocess.run([os.path.join(bench, "latency_bench"), str(changes)],
                                 capture_output=True, text=True, timeout=1800)
    lines = [l for l in latency_run.stdout.splitlines() if l.startswith("result ")]
    if latency_run.returncode != 0 or not lines:
        raise RuntimeError(f"latency_bench failed:\n{latency_run.stdout}\n{latency_run.stderr}")
    latency = json.loads(lines[-1][len("result "):])
    print(f"process costs, {rounds} rounds of {seconds} s each ...", file=sys.stderr)
    costs, isolation = measure_process_costs(build, seconds, rounds, options["before"])
    machine["load_after"] = load_average()
    machine["renderer"] = frame["context"].get("gl_renderer", "unknown")

    write_report(report_path, machine, link, link_out, frame, frame_out, frame_vsync, latency,
                 costs, isolation, seconds)
    network = append_network_section(report_path, build)
    append_browser_section(report_path, build, network)
    print(f"wrote {report_path}", file=sys.stderr)


def write_report(path, machine, link, link_out, frame, frame_out, frame_vsync, latency, costs,
                 isolation, seconds):
    rows = []
    notes = []

    def row(what, measured, spread, baseline_name, baseline, ratio, goal, met):
        rows.append(f"| {what} | {measured} | {spread} | {baseline_name} | {baseline} | {ratio} "
                    f"| {goal} | {met} |")

    # The exchange against the bare ping-pong.
    exchange = repetitions(link, "BM_LinkExchange/real_time")
    pingpong = repetitions(link, "BM_SocketPingPong/real_time")
    ex = [r["real_ns"] for r in exchange]
    pp = [r["real_ns"] for r in pingpong]
    ratio = statistics.median(ex) / statistics.median(pp)
    row("one exchange of the three values (POSIX stand-in, module in another process)",
        *fmt_spread(ex, fmt_time), "Unix-socket ping-pong, same sizes",
        f"{fmt_time(statistics.median(pp))} ({fmt_spread(pp, fmt_time)[1]})", f"{ratio:.2f}×",
        "≤ 1.5×", "met" if ratio <= 1.5 else "**not met**")

    # The poll worker's pause against the plain 1 ms sleep it was.
    pause = [r["real_ns"] for r in repetitions(link, "BM_PollPause/real_time")]
    plain_sleep = [r["real_ns"] for r in repetitions(link, "BM_PlainSleep/real_time")]
    row("the poll worker's pause, `delay_ms(1)` (mean of a run)", *fmt_spread(pause, fmt_time),
        "`nanosleep` of 1 ms, the pause before",
        f"{fmt_time(statistics.median(plain_sleep))} ({fmt_spread(plain_sleep, fmt_time)[1]})",
        f"{statistics.median(pause) / statistics.median(plain_sleep):.2f}×", "about 1 ms",
        "met" if statistics.median(pause) <= 1.02e6 else "**not met**")

    # The frame against a clear and a present.
    floor = [r["real_ns"] for r in repetitions(frame, "BM_ClearPresent/real_time")]
    states = {0: "online", 1: "offline (marker)", 2: "offline with the lighting overlay",
              3: "online, needles still (the frame drawn again)"}
    for state, name in states.items():
        draws = [r["real_ns"] for r in
                 repetitions(frame, f"BM_DrawInstrumentFrame/state:{state}/real_time")]
        row(f"`draw_instrument_frame`, {name}, present without retrace wait",
            *fmt_spread(draws, fmt_time), "clear + present alone, same surface",
            f"{fmt_time(statistics.median(floor))} ({fmt_spread(floor, fmt_time)[1]})",
            f"{statistics.median(draws) / statistics.median(floor):.2f}×", "—", "—")

    # Allocations.
    def allocs(report, name):
        runs = repetitions(report, name)
        return (statistics.median(r["allocs_own"] for r in runs),
                statistics.median(r["allocs_libraries"] for r in runs))

    own, libs = allocs(link, "BM_LinkExchange/real_time")
    pp_own, pp_libs = allocs(link, "BM_SocketPingPong/real_time")
    row("heap allocations per exchange, once running", f"{own:g} (ours) + {libs:g} (libraries)",
        "—", "ping-pong", f"{pp_own + pp_libs:g}", "—", "0",
        "met" if own + libs == 0 else "**not met**")
    f_own, f_libs = allocs(frame, "BM_DrawInstrumentFrame/state:0/real_time")
    c_own, c_libs = allocs(frame, "BM_ClearPresent/real_time")
    met = "met by our code" if f_own == 0 else "**not met**"
    if f_libs > 0:
        met += "; not by the graphics driver (see below)"
    row("heap allocations per frame, once running", f"{f_own:g} (ours) + {f_libs:g} (libraries)",
        "—", "clear + present", f"{c_own:g} (ours) + {c_libs:g} (libraries)", "—", "0", met)

    # Latency.
    lat, quiet = latency["latency_ms"], latency["quiet_iteration_ms"]
    it = latency["change_iteration_ms"]
    bound = it["p50"] + 1.0
    row(f"latency, korvalis-sim value change → recomputed needle angle, p50 / p99 over "
        f"{latency['changes']} changes", f"{lat['p50']:.1f} / {lat['p99']:.1f} ms",
        f"{lat['min']:.1f} – {lat['max']:.1f} ms",
        "one loop iteration that moves a needle (median) + the 1 ms poll pause",
        f"{bound:.1f} ms",
        f"{lat['p99'] / bound:.2f}× (p99)", "p99 ≤ iteration + 1 ms",
        "met" if lat["p99"] <= bound else "**not met** (see below)")
    link_part, loop_part = latency["link_ms"], latency["loop_ms"]
    row("… of which the link: the change written → the poll worker has stored it, p50 / p99",
        f"{link_part['p50']:.2f} / {link_part['p99']:.2f} ms",
        f"{link_part['min']:.2f} – {link_part['max']:.2f} ms",
        "the poll worker's 1 ms pause + one exchange", f"{1 + statistics.median(ex) / 1e6:.2f} ms",
        f"{link_part['p99'] / (1 + statistics.median(ex) / 1e6):.2f}× (p99)", "—", "—")
    row("… and the frame loop: stored → needle recomputed, p50 / p99",
        f"{loop_part['p50']:.1f} / {loop_part['p99']:.1f} ms",
        f"{loop_part['min']:.1f} – {loop_part['max']:.1f} ms",
        "one loop iteration that moves a needle (median)", f"{it['p50']:.1f} ms",
        f"{loop_part['p99'] / it['p50']:.2f}× (p99)", "—", "—")
    slow = latency["slowest_percent"]
    if lat["p99"] <= bound:
        latency_verdict = (f"The goal is met: the slowest hundredth of the changes took "
                           f"{slow['link_ms']:.1f} ms in the link and {slow['loop_ms']:.1f} ms "
                           f"waiting for the frame loop, that is, about one iteration.")
    else:
        latency_verdict = (
            f"**The goal was not met in this run**, by {lat['p99'] - bound:.1f} ms at p99. The "
            f"slowest hundredth of the changes took {slow['link_ms']:.1f} ms in the link (median "
            f"{link_part['p50']:.2f} ms) and {slow['loop_ms']:.1f} ms waiting for the frame "
            f"loop, whose iterations that moved a needle reached {it['p99']:.1f} ms at p99 and "
            f"{it['max']:.1f} ms at most (median {it['p50']:.1f} ms). The run shared "
            f"{machine['cores']} processors with other work: load average "
            f"{machine['load_before']} before, {machine['load_after']} after.")

    process_rows, process_text = whole_process_section(costs, isolation, seconds)
    rows.extend(process_rows)

    vsync_floor = [r["real_ns"] for r in repetitions(frame_vsync, "BM_ClearPresent/real_time")]
    vsync_draw = [r["real_ns"] for r in
                  repetitions(frame_vsync, "BM_DrawInstrumentFrame/state:0/real_time")]
    lib_lines = []
    for subject, entries in attribution(frame_out).items():
        lib_lines.append(f"- `{subject}`: " + ", ".join(f"{lib} {n:g}" for lib, n in entries))

    with open(path, "w") as out:
        out.write(f"""# Performance

Measured by `scripts/bench` on {machine['date']}: every figure beside its baseline, both taken in
the same run on the same machine. Medians over the repetitions ({len(exchange)} of each
benchmark, interleaved at random so that both sides of a ratio see the same machine); the spread
is the lowest and highest repetition. The whole-process figures are medians over
{len(costs['instrument'])} rounds of {seconds:g} s per program. Regenerate this page with `scripts/bench`.

## Machine

| | |
|---|---|
| processors | {machine['cores']} × {machine['cpu']} |
| memory | {machine['memory']} |
| kernel | Linux {machine['kernel']} |
| load average (1, 5, 15 min) | {machine['load_before']} before, {machine['load_after']} after |
| X server | Xvfb (no display hardware) |
| renderer | {machine['renderer']} (Mesa's software rasteriser) |

A load average near or above the number of processors means other work shared the machine with
the benchmarks; the ratios, taken from interleaved repetitions, suffer least from it.

## Figures

| what | median | spread | baseline | baseline median (spread) | ratio | goal | met |
|---|---|---|---|---|---|---|---|
""")
        out.write("\n".join(rows) + "\n")
        out.write(f"""
## How each figure is taken, and what it shows

**The exchange** (`tools/bench/link_bench.cpp`). The client queues the three reads and
`simlink_process` sends them over the POSIX stand-in to a module in a child process, which
carries them out with `serve_request_block` and answers; the baseline sends the same 62 bytes
over a bare `SOCK_SEQPACKET` socket pair to an echoing child and back. Both peers of both
benchmarks are pinned to one processor, so that each round trip costs two switches there
rather than wake-ups across processors. The exchange adds to the bare round trip only the
message frame, the walk over the block and the copy-back.

**The frame** (`tools/bench/frame_bench.cpp`). `draw_instrument_frame` on the real surface (an
instrument window under Xvfb), against `clear_surface` and `present_surface` alone on the same
surface. The benchmark sets SDL's retrace hint to off before the surface opens, so neither side
waits for a retrace: no seam in the display was needed. With the retrace wait the instrument
ships with, Xvfb paces every present to its emulated 60 Hz display: a frame then takes
{fmt_time(statistics.median(vsync_draw))} and a clear + present {fmt_time(statistics.median(vsync_floor))},
so at run time the instrument's frames are bounded by the retrace, not by drawing.

**Allocations** (`tools/bench/alloc_counter.cpp`). The benchmark programs replace `malloc`,
`calloc`, `realloc`, the aligned allocators and every `operator new` with counting versions,
exported so that every shared library calls them too, and charge each allocation to the code
that asked: the executable (all of the instrument's code is linked into it) or a shared library.
Once running, the instrument's own code allocates nothing per exchange and nothing per frame.
The graphics stack below SDL does, at every frame; the same count, by the library that asked
(per frame, 200 frames):

{chr(10).join(lib_lines)}

These are Mesa's software rasteriser (`swrast_dri.so`) and the X11 libraries that carry each
present to the X server. SDL itself allocates nothing per frame.
They lie outside the program and happen on any frame, the bare clear + present included; on a
machine with display hardware a different driver takes Mesa's place.

**Latency** (`tools/bench/latency_bench.cpp`). korvalis-sim runs in another process with
`--stdin`; the benchmark runs the instrument's own start-up (window, surface, images, the real
link workers) and the real `run_frame_loop_iteration`. A writer thread waits a random 0 to 50 ms
(so that changes fall on every phase of the loop), stamps the time and writes `ias=...` to the
simulator; the build wraps `draw_instrument_frame` so that the first frame drawn after the
frame loop has recomputed the needle from the new value stamps the time again, on the same
monotonic clock, and `delay_ms` so that the poll worker's pause right after the exchange that
brought the value stamps its arrival, which splits the time into the link's part and the frame
loop's. The writer sleeps until it is woken by the last stamp, taking no processor time from
what it measures. {latency['changes']} changes, {latency['missed']} missed. Under Xvfb the
present waits for the emulated 60 Hz retrace, as on a real display: a loop iteration that
takes up a change draws two frames and takes {it['p50']:.1f} ms (median; p99
{it['p99']:.1f} ms), one without a change {quiet['p50']:.1f} ms. A change waits for at most the
rest of one iteration, plus the poll worker's 1 ms pause and one exchange. {latency_verdict}

{process_text}
{changes_section()}""")


# --- Across machines (korvalis-mqtt) -------------------------------------------------------------

def append_network_section(report_path, build):
    """Runs tools/bench/mqtt_bench (the real mosquitto, korvalis-sim and both roles of
    korvalis-mqtt) and appends its section to the report. Skipped where it was not built."""
    program = os.path.join(build, "tools", "bench", "mqtt_bench")
    if not os.access(program, os.X_OK):
        return None
    changes, sweep = (200, 5) if QUICK else (1000, 20)
    print(f"mqtt_bench ({changes} changes per run, {sweep} s sweep) ...", file=sys.stderr)
    run = subprocess.run([program, str(changes), str(sweep)], capture_output=True, text=True,
                         timeout=1800)
    lines = [l for l in run.stdout.splitlines() if l.startswith("result ")]
    if run.returncode != 0 or not lines:
        raise RuntimeError(f"mqtt_bench failed:\n{run.stdout}\n{run.stderr[-4000:]}")
    result = json.loads(lines[-1][len("result "):])
    with open(report_path, "a") as out:
        out.write(network_section(result, load_average()))
    return result


def network_section(result, load):
    rows = []
    for run in result["runs"]:
        local, remote, slowest = run["local_ms"], run["remote_ms"], run["slowest_role_ms"]
        goal = local["p99"] + 5.0
        roles = "one serving role" if run["roles"] == 1 else f"{run['roles']} serving roles"
        rows.append(f"| korvalis-sim change → held by the serving role, {roles}, p50 / p99 over "
                    f"{run['changes']} changes ({run['missed']} missed) | "
                    f"{remote['p50']:.2f} / {remote['p99']:.2f} ms | "
                    f"{remote['min']:.2f} – {remote['max']:.2f} ms | "
                    f"the local link in the same run | {local['p50']:.2f} / {local['p99']:.2f} ms "
                    f"| +{remote['p99'] - local['p99']:.2f} ms (p99) | p99 ≤ local + 5 ms | "
                    f"{'met' if remote['p99'] <= goal and run['missed'] == 0 else '**not met**'} |")
        if run["roles"] > 1:
            rows.append(f"| … the slowest of the {run['roles']} roles per change, p50 / p99 | "
                        f"{slowest['p50']:.2f} / {slowest['p99']:.2f} ms | "
                        f"{slowest['min']:.2f} – {slowest['max']:.2f} ms | the local link | "
                        f"{local['p50']:.2f} / {local['p99']:.2f} ms | "
                        f"+{slowest['p99'] - local['p99']:.2f} ms (p99) | — | — |")
    sweep = result["sweep"]
    cpu = sweep["cpu_percent"]
    rows.append(f"| broker messages per second during the default sweep | "
                f"{sweep['messages_per_s']:.0f} | — | — | — | — | — | — |")
    for name, label in (("publish", "korvalis-mqtt publish"), ("serve", "korvalis-mqtt serve"),
                        ("broker", "mosquitto"), ("korvalis-sim", "korvalis-sim")):
        rows.append(f"| CPU of {label} during the sweep (percent of one processor) | "
                    f"{cpu[name]:.1f} % | — | — | — | — | — | — |")
    table = "\n".join(rows)
    return f"""
## Across machines (korvalis-mqtt)

Measured by `tools/bench/mqtt_bench.cpp` on {time.strftime("%Y-%m-%d %H:%M %Z")} (load average
{load} after it), each figure beside the local link's own, taken in the same run: the real
mosquitto on 127.0.0.1, korvalis-sim with `--stdin`, `korvalis-mqtt publish` beside it
and `korvalis-mqtt serve` on the other "machine" (a namespace word of the stand-in transport of
its own, so the two sides meet only through the broker).

| what | median | spread | baseline | baseline p50 / p99 | difference | goal | met |
|---|---|---|---|---|---|---|---|
{table}

**How.** Observers poll as the instrument's poll worker does (one exchange, then `delay_ms(1)`):
one on korvalis-sim itself, which is the local link's own figure, and one on each serving role,
which is what an instrument on the far machine sees. They are forked before anything starts (the
link client is one per process) and stamp, in shared memory on the monotonic clock, the moment
they first see each new airspeed; the writer stamps the moment before it writes `ias=...` to
korvalis-sim, waits until every observer has seen it, then waits 2 to 20 ms at random before the
next change. The way across adds the publisher's pass (its own 1 ms pause and one exchange), the
broker's round and the serving role's store; a change that follows the offset's previous
publication within 1/250 s waits for the rate limit. The sweep figures take korvalis-sim's
default profile with one serving role and both observers polling, over {sweep['seconds']:.0f} s
after a 3 s warm-up; the messages are those one more subscriber of `korvalis/sim/#` receives,
CPU is utime + stime from `/proc/PID/stat`.
"""


# --- In a browser (web/) -------------------------------------------------------------------------

def append_browser_section(report_path, build, network):
    """Runs tools/bench/web_bench.js (the real mosquitto serving web/, korvalis-sim, the publisher
    and Debian's chromium showing the page) in a network namespace of its own, and appends its
    section beside the serving role's figures that mqtt_bench took in the same run. Left out, and
    said so, where node, its modules or chromium are missing."""
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    build = os.path.abspath(build)
    modules = os.path.join(build, "tools", "bench", "web", "node_modules")
    chromium = os.environ.get("KORVALIS_CHROMIUM", "/usr/bin/chromium")
    node = shutil.which("node")
    if not node or not os.path.isdir(modules) or not os.access(chromium, os.X_OK):
        print("web_bench left out: it needs node, chromium and the web_bench_modules target",
              file=sys.stderr)
        return
    changes, seconds = (200, 6) if QUICK else (1000, 15)
    print(f"web_bench ({changes} changes, {seconds} s of CPU each) ...", file=sys.stderr)
    env = dict(os.environ, KORVALIS_BUILD_DIR=build, KORVALIS_WEB_MODULES=modules)
    run = subprocess.run([os.path.join(root, "tests", "support", "own-network-namespace"), node,
                          os.path.join(root, "tools", "bench", "web_bench.js"), str(changes),
                          str(seconds)], capture_output=True, text=True, timeout=1800, env=env)
    lines = [l for l in run.stdout.splitlines() if l.startswith("result ")]
    if run.returncode != 0 or not lines:
        raise RuntimeError(f"web_bench failed:\n{run.stdout}\n{run.stderr[-4000:]}")
    with open(report_path, "a") as out:
        out.write(browser_section(json.loads(lines[-1][len("result "):]), network, load_average()))


def browser_section(result, network, load):
    rows = []

    def ms(q):
        return f"{q['p50']:.2f} / {q['p99']:.2f} ms", f"{q['min']:.2f} – {q['max']:.2f} ms"

    held, drawn, plain = result["held_ms"], result["drawn_ms"], result["plain_subscriber_ms"]
    frame = result["frame_interval_ms"]
    counted = f"over {result['changes']} changes ({result['missed']} missed)"
    serve = next((r for r in network["runs"] if r["roles"] == 1), None) if network else None
    if serve:
        remote = serve["remote_ms"]
        met = held["p99"] <= remote["p99"] + 5.0 and result["missed"] == 0
        rows.append(f"| korvalis-sim change → held by the page's handler, p50 / p99 {counted} | "
                    f"{ms(held)[0]} | {ms(held)[1]} | held by `korvalis-mqtt serve` "
                    f"(mqtt_bench, same run) | {remote['p50']:.2f} / {remote['p99']:.2f} ms | "
                    f"{held['p99'] - remote['p99']:+.2f} ms (p99) | p99 ≤ serve + 5 ms | "
                    f"{'met' if met else '**not met**'} |")
    rows.append(f"| … the same change → held by a plain MQTT client in Node on the same WebSocket "
                f"listener, same changes | {ms(plain)[0]} | {ms(plain)[1]} | — | — | "
                f"page {held['p99'] - plain['p99']:+.2f} ms (p99) | — | — |")
    met = drawn["p99"] <= held["p99"] + frame and result["missed"] == 0
    rows.append(f"| korvalis-sim change → the frame showing it drawn, p50 / p99 {counted} | "
                f"{ms(drawn)[0]} | {ms(drawn)[1]} | held by the page's handler, plus one display "
                f"frame ({frame:.1f} ms) | {held['p99'] + frame:.2f} ms (p99) | "
                f"{drawn['p99'] - held['p99']:+.2f} ms (p99) | p99 ≤ held + one frame | "
                f"{'met' if met else '**not met**'} |")
    hd = result["held_to_drawn_ms"]
    rows.append(f"| … of which held → drawn, p50 / p99 | {ms(hd)[0]} | {ms(hd)[1]} | one display "
                f"frame | {frame:.1f} ms | {hd['p99'] / frame:.1f}× (p99) | — | — |")
    sweep, still, bare = result["sweep"], result["still"], result["bare_canvas"]
    rows.append(f"| **chromium, every process**, CPU while the sweep runs | "
                f"**{sweep['total_percent']:.1f} %** | — | the same page, nothing changing | "
                f"{still['total_percent']:.1f} % | {sweep['total_percent'] - still['total_percent']:+.1f} "
                f"points | — | — |")
    rows.append(f"| … the same, against a bare WebGL canvas of the same size cleared every display "
                f"frame | {sweep['total_percent']:.1f} % | — | bare canvas, "
                f"{bare['frames_per_s']:.0f} frames a second | {bare['total_percent']:.1f} % | "
                f"{sweep['total_percent'] / max(bare['total_percent'], 0.01):.2f}× | — | — |")
    roles = sorted(set(sweep["cpu_percent"]) | set(still["cpu_percent"]) | set(bare["cpu_percent"]),
                   key=lambda r: -sweep["cpu_percent"].get(r, 0))
    cpu_table = ["| chromium's processes | the page, sweep | the page, nothing changing | "
                 "bare WebGL canvas |", "|---|---|---|---|"]
    for role in roles:
        values = [x["cpu_percent"].get(role, 0.0) for x in (sweep, still, bare)]
        if max(values) >= 0.05:
            cpu_table.append(f"| {role} | " + " | ".join(f"{v:.1f} %" for v in values) + " |")
    cpu_table.append("| **every process** | " + " | ".join(
        f"**{x['total_percent']:.1f} %**" for x in (sweep, still, bare)) + " |")
    cpu_table.append(f"| frames drawn a second | {sweep['frames_per_s']:.1f} | "
                     f"{still['frames_per_s']:.1f} | {bare['frames_per_s']:.1f} |")
    cpu_table.append(f"| values the page took in a second | {sweep['messages_per_s']:.0f} | "
                     f"{still['messages_per_s']:.0f} | — |")
    table = "\n".join(rows)
    clock = result["clock"]
    return f"""
## In a browser (web/)

Measured by `tools/bench/web_bench.js` on {time.strftime("%Y-%m-%d %H:%M %Z")} (load average
{load} after it), {result['browser']} headless with SwiftShader's software WebGL on
{result['cores']} processors, showing the page at 266 × 266: the real mosquitto serving `web/` on
its WebSocket listener, korvalis-sim with `--stdin`, `korvalis-mqtt publish`, all in a network
namespace of the benchmark's own.

| what | median | spread | baseline | baseline | difference | goal | met |
|---|---|---|---|---|---|---|---|
{table}

CPU by chromium's process (percent of one processor):

{chr(10).join(cpu_table)}

**How.** The writer stamps the wall clock (`performance.timeOrigin + performance.now()` in Node)
just before it writes `ias=...` to korvalis-sim, with the same pauses between changes as
mqtt_bench (2 to 20 ms at random, every value distinct). The page stamps its own clock in its
message handler when a new airspeed is stored, and again when the first frame showing it has been
composed (`window.korvalisPage.timings`); the offset between the page's clock and Node's was
measured by {50} round trips before the run ({clock['offset_ms']:+.2f} ms, the best round trip
{clock['round_trip_ms']:.2f} ms, so the stamps agree to about half that) and taken off. "Drawn"
is the end of the page's drawing in its animation-frame callback: the GL commands handed over,
before chromium's compositor shows them. The plain MQTT client (the same `mqtt` package, in Node)
subscribes to the airspeed's topic on the same listener in the same run: the broker's own
delivery over WebSocket, without a browser. The serving role's figure is mqtt_bench's, above, from
the same run of this script (observed through the stand-in link, so it includes up to one 1 ms
poll pause). The display frame is the median interval between animation frames the page saw.
CPU is utime + stime from `/proc/PID/stat` of chromium's browser process and every process below
it, by `--type`, over {sweep['seconds']:.0f} s after a 3 s warm-up: first while korvalis-sim
flies its default sweep (both needles moving), then with korvalis-sim holding still (the
heartbeat alone arrives, twice a second, and the page draws nothing), then with a bare WebGL
canvas of the same size in another tab, cleared to a new colour every display frame and drawing
nothing else: the floor of a page that draws every frame. With a software WebGL the
GPU process's time is the frame's rasterising on the processor; with a real GPU it moves to the
graphics hardware.
"""


if __name__ == "__main__":
    main()
