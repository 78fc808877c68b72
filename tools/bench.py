#!/usr/bin/env python3
"""Measures the game against the blank SDL program, side by side, and prints a table.

Every figure is a ratio (or a difference) to the blank program run in the same session:
absolute times on shared machines are noisy, the gap to the floor is not. Each pair of
runs alternates which program goes first, and each figure is the median over the pairs;
the spread column gives the middle half of the pairs, to show how noisy the run was.

    python3 tools/bench.py [--build DIR] [--runs N] [--idle-runs N] [--idle-seconds S]
                           [--rate-runs N] [--rate-seconds S]
                           [--only start|frame|idle|rate|save] [--data-root DIR]
                           [--no-window] [--check]

Headless runs use SDL's dummy video and audio drivers and draw every frame into a
1280 x 720 software renderer (VELMORA_BENCH_DRAW). Start-up is the wall time from starting
the program to its end right after the first drawn menu frame (the blank: its first
present). Frame cost is the CPU time of a run with the 600 frames less that of the same
run without them, measured once for each vector path this processor has (VELMORA_VECTOR
names the path for the run). The idle figure runs both programs in a window on a private
Xvfb server, 10 s after 2 s of settling; the blank's idle loop wakes 60 times a second and
draws nothing. On the same server velmora_window_rate counts the steps the logic runs in a
window over some seconds. The saves are the main thread's share of confirming a name and
of a score save (velmora_bench, BM_ConfirmName and BM_SaveScore). With --check the exit
status is 1 when a target is missed.
"""

import argparse
import json
import re
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

FRAMES = 600

# From the menu to the wheel screen of a one-player game, past the new round's advert.
TO_WHEEL = """click BtnJogar
answer Ana
click Btn1Jogador
until jogo
frames 80
"""
# 600 frames on the wheel screen, nearly all of them spinning: a throw of 500 turns for 220
# frames and loses the turn (a 31-frame pause); a throw of 800 made in the pause turns for
# 352 more.
WHEEL_SPINNING = """swipe 1000 500
frames 222
swipe 1000 200
frames 374
"""
# The board of a first round: three words, the whole keyboard, the hint line.
TO_BOARD = TO_WHEEL + """swipe 1000 600
until responder
frames 10
"""
BOARD_IDLE = "frames %d\n" % FRAMES

TARGETS = {
    "start": 1.3,  # times the blank
    "frame": 1.3,  # times the blank
    "memory": 20.0,  # MiB above the blank
    "window_all": 1.3,  # times the blank: the window without a GPU, with the X server
    "window_main": 1.3,  # times the blank: the main thread of a window with a GPU
    "window_memory": 10.0,  # MiB above the blank, in a window
    "idle": 1.0,  # percentage points above the blank
    "rate": 0.5,  # percent off 60 steps a second
    "save": 1000.0 / 60,  # ms on the main thread: one frame
}
# The window's ways of drawing, each against the blank that does the least that way needs
# (bench/blank/Blank.cpp): (what, the game's environment, the blank's flags, the blank's
# environment, the figure). "all": CPU a frame of the program and the X server together;
# "main": the main thread's CPU a frame (a GPU's driver works on threads of its own, here
# the software rasteriser's).
WINDOW_WAYS = (
    ("no GPU, as SDL picks (OpenGL on a software rasteriser), into the window's surface",
     {}, ["--surface"], {}, "all"),
    ("SDL's software renderer, present through the X server's shared memory",
     {"SDL_RENDER_DRIVER": "software"}, ["--surface"], {}, "all"),
    ("SDL's software renderer, present through a GL texture",
     {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "1"}, ["--surface"],
     {"SDL_FRAMEBUFFER_ACCELERATION": "1"}, "all"),
    ("OpenGL renderer (a GPU's path), main thread",
     {"SDL_RENDER_DRIVER": "opengl", "VELMORA_WINDOW_DRAW": "renderer"}, ["--turned"],
     {"SDL_RENDER_DRIVER": "opengl"}, "main"),
    ("OpenGL ES renderer (a GPU's path), main thread",
     {"SDL_RENDER_DRIVER": "opengles2", "VELMORA_WINDOW_DRAW": "renderer"}, ["--turned"],
     {"SDL_RENDER_DRIVER": "opengles2"}, "main"),
)
WINDOW_FRAMES = 600

# The vector paths the game may take, as VELMORA_VECTOR names them.
VECTOR_PATHS = ("plain", "avx2", "avx512")
# The instructions each path needs, as a processor's makers name them.
PATH_INSTRUCTIONS = {"plain": "x86-64", "avx2": "AVX2", "avx512": "AVX-512"}


class Run:
    def __init__(self, wall, cpu, rss_kib):
        self.wall = wall
        self.cpu = cpu
        self.rss_kib = rss_kib


def run_program(argv, env, out_path=None):
    """Runs a program to its end; wall time, CPU time (user + system) and peak RSS.

    Standard output goes to out_path when given, else nowhere."""
    out = open(out_path, "wb") if out_path else subprocess.DEVNULL
    try:
        start = time.perf_counter()
        proc = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=out,
                                stderr=subprocess.PIPE)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
        proc.returncode = os.waitstatus_to_exitcode(status)
        err = proc.stderr.read().decode(errors="replace")
        proc.stderr.close()
    finally:
        if out_path:
            out.close()
    if proc.returncode != 0:
        raise RuntimeError("%s exited with %d: %s" % (" ".join(argv), proc.returncode, err))
    return Run(wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss)


class Bench:
    def __init__(self, args):
        self.args = args
        self.game = os.path.join(args.build, "velmora")
        self.blank = os.path.join(args.build, "bench", "velmora_blank")
        self.rate_tool = os.path.join(args.build, "bench", "velmora_window_rate")
        self.frame_tool = os.path.join(args.build, "bench", "velmora_window_frame")
        self.micro = os.path.join(args.build, "bench", "velmora_bench")
        for program in (self.game, self.blank, self.rate_tool, self.frame_tool, self.micro):
            if not os.access(program, os.X_OK):
                sys.exit("bench: %s is missing; build with -DVELMORA_BENCH=ON" % program)
        self.tmp = tempfile.mkdtemp(prefix="velmora-bench-", dir=args.data_root)
        self.headless_env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
                                 VELMORA_BENCH_DRAW="1")
        self.scripts = {}
        self.dirs = 0
        self.seeded = self.fresh_dir()
        self.game_run("frames 1\n", self.seeded)

    def close(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def fresh_dir(self):
        self.dirs += 1
        path = os.path.join(self.tmp, "data%d" % self.dirs)
        os.makedirs(path)
        return path

    def script(self, text):
        if text not in self.scripts:
            path = os.path.join(self.tmp, "script%d.vscript" % len(self.scripts))
            with open(path, "w") as f:
                f.write(text)
            self.scripts[text] = path
        return self.scripts[text]

    def game_run(self, script, data_dir, on_screen=None, spinning=False, path=None):
        """One headless run, drawn with the given vector path (or the fastest); with
        on_screen, fails unless the play ends on that screen (and, with spinning, with the
        wheel still turning), so a change of the game's flow cannot make a figure measure
        some other screen."""
        env = self.headless_env if path is None else dict(self.headless_env, VELMORA_VECTOR=path)
        if on_screen is None:
            argv = [self.game, "--headless", self.script(script), "--data-dir", data_dir]
            return run_program(argv, env)
        argv = [self.game, "--headless", self.script(script + "dump\n"), "--data-dir", data_dir]
        out = os.path.join(self.tmp, "out.jsonl")
        run = run_program(argv, env, out)
        with open(out, encoding="utf-8") as f:
            dumps = [json.loads(line) for line in f if '"event":"dump"' in line]
        shown = dumps[-1].get("screen") if dumps else None
        if shown != on_screen:
            raise RuntimeError("the scripted play ended on %s, not on %s" % (shown, on_screen))
        if spinning:
            wheels = [o for o in dumps[-1].get("objects", []) if o.get("name") == "Roda"]
            if not wheels or not wheels[0].get("fields", {}).get("spinning"):
                raise RuntimeError("the wheel had stopped before the measured frames ended")
        return run

    def blank_run(self, *flags):
        return run_program([self.blank] + list(flags), self.headless_env)

    def pairs(self, game, blank, runs=None):
        """Runs the two measures alternately; lists of (game, blank) results."""
        out = []
        for i in range(runs or self.args.runs):
            if i % 2 == 0:
                g = game()
                b = blank()
            else:
                b = blank()
                g = game()
            out.append((g, b))
        return out

    def start_first(self):
        return self.pairs(lambda: self.game_run("frames 1\n", self.fresh_dir()).wall,
                          lambda: self.blank_run().wall)

    def start_second(self):
        return self.pairs(lambda: self.game_run("frames 1\n", self.seeded).wall,
                          lambda: self.blank_run().wall)

    def vector_paths(self):
        """The vector paths this processor runs: the game refuses (status 2) to be told to
        draw with one it cannot run."""
        paths = []
        for path in VECTOR_PATHS:
            argv = [self.game, "--headless", self.script("frames 1\n"), "--data-dir",
                    self.seeded]
            env = dict(self.headless_env, VELMORA_VECTOR=path)
            if subprocess.run(argv, env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                paths.append(path)
        return paths

    def frame_cost(self, prefix, measured, screen, rss, spinning=False, path=None):
        """CPU per frame of the measured part: a run with it less a run without it."""

        def game():
            short = self.game_run(prefix, self.seeded, screen, path=path)
            long = self.game_run(prefix + measured, self.seeded, screen, spinning, path)
            rss.append(("game", long.rss_kib))
            return (long.cpu - short.cpu) / FRAMES

        def blank():
            short = self.blank_run("--texture", "--frames", "0")
            long = self.blank_run("--texture", "--frames", str(FRAMES))
            rss.append(("blank", long.rss_kib))
            return (long.cpu - short.cpu) / FRAMES

        return self.pairs(game, blank)

    def on_xvfb(self, measure, with_server=False):
        """measure(env) with the environment of a private Xvfb server (and the server's
        process, with_server); None without Xvfb."""
        xvfb = shutil.which("Xvfb")
        if not xvfb:
            return None
        read_end, write_end = os.pipe()
        server = subprocess.Popen([xvfb, "-displayfd", str(write_end), "-screen", "0",
                                   "1280x720x24", "-nolisten", "tcp"],
                                  pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        os.close(write_end)
        display = os.read(read_end, 64).decode().strip()
        os.close(read_end)
        env = dict(os.environ, DISPLAY=":" + display, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        try:
            return measure(env, server) if with_server else measure(env)
        finally:
            server.terminate()
            server.wait()

    def idle(self):
        return self.on_xvfb(lambda env: self.pairs(
            lambda: self.idle_cpu([self.game, "--data-dir", self.seeded], env),
            lambda: self.idle_cpu([self.blank, "--window", "--idle", "100000"], env),
            self.args.idle_runs))

    def rate(self):
        """Steps a second of the game's logic in a window, one figure per run."""

        def runs(env):
            rates = []
            for _ in range(self.args.rate_runs):
                out = subprocess.run([self.rate_tool, "--seconds", str(self.args.rate_seconds),
                                      "--data-dir", self.seeded], env=env, check=True,
                                     capture_output=True, text=True).stdout
                rates.append(float(re.search(r"rate ([0-9.]+)", out).group(1)))
            return rates

        return self.on_xvfb(runs)

    def window_frames(self, game_env, blank_flags, blank_env, figure):
        """CPU a frame of a spinning wheel in a window, one (game, blank) pair a run, and
        the pairs of peak resident memory; None without Xvfb."""

        def measure(env, server):
            def one(argv, extra, frames):
                out = os.path.join(self.tmp, "window.out")
                before = cpu_seconds(server.pid)
                run = run_program(argv + ["--frames", str(frames)], dict(env, **extra), out)
                server_cpu = cpu_seconds(server.pid) - before
                with open(out) as f:
                    text = f.read()
                main = float(re.search(r"main_cpu ([0-9.]+)", text).group(1))
                return run, server_cpu, main, text

            def cost(argv, extra, who, rss):
                if figure == "main":
                    run, _, main, text = one(argv, extra, WINDOW_FRAMES)
                    rss.append((who, run.rss_kib))
                    self.check_turning(text)
                    return main / WINDOW_FRAMES
                short, short_server, _, _ = one(argv, extra, 0)
                run, server_cpu, _, text = one(argv, extra, WINDOW_FRAMES)
                rss.append((who, run.rss_kib))
                self.check_turning(text)
                return (run.cpu + server_cpu - short.cpu - short_server) / WINDOW_FRAMES

            rss = []
            pairs = self.pairs(
                lambda: cost([self.frame_tool, "--data-dir", self.seeded], game_env, "game", rss),
                lambda: cost([self.blank, "--window", "--unpaced"] + blank_flags, blank_env,
                             "blank", rss), self.args.window_runs)
            game_rss = [kib for who, kib in rss if who == "game"]
            blank_rss = [kib for who, kib in rss if who == "blank"]
            return pairs, list(zip(game_rss, blank_rss))

        return self.on_xvfb(measure, with_server=True)

    @staticmethod
    def check_turning(text):
        """A run of the game must have measured the wheel turning, nearly throughout."""
        found = re.search(r"turning (\d+) of (\d+)", text)
        if found and int(found.group(1)) < 0.9 * int(found.group(2)):
            raise RuntimeError("the wheel turned in only %s of %s frames" % found.groups())

    def saves(self):
        """Main-thread ms of each save, one figure per repetition, and the disk's ms."""
        out = subprocess.run([self.micro, "--benchmark_filter=BM_ConfirmName|BM_SaveScore",
                              "--benchmark_repetitions=%d" % self.args.save_runs,
                              "--benchmark_format=json"], check=True, capture_output=True,
                             text=True).stdout
        figures = {}
        for b in json.loads(out)["benchmarks"]:
            if b.get("run_type") != "iteration":
                continue
            name = b["name"].split("/")[0]
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]
            main, disk = figures.setdefault(name, ([], []))
            main.append(b["real_time"] * scale)
            disk.append(b["disk_ms"])
        return figures

    def idle_cpu(self, argv, env):
        """Percent of one core used over the idle span, after the program has settled."""
        proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        try:
            time.sleep(2.0)
            if proc.poll() is not None:
                raise RuntimeError("%s ended early with %d" % (argv[0], proc.returncode))
            t0, c0 = time.perf_counter(), cpu_seconds(proc.pid)
            time.sleep(self.args.idle_seconds)
            t1, c1 = time.perf_counter(), cpu_seconds(proc.pid)
        finally:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        return 100.0 * (c1 - c0) / (t1 - t0)


def cpu_seconds(pid):
    """User and system time of a running process and all its threads."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks


def median_pair(pairs):
    return statistics.median(g for g, _ in pairs), statistics.median(b for _, b in pairs)


def median_ratio(pairs):
    return statistics.median(g / b for g, b in pairs if b > 0)


def median_difference(pairs):
    return statistics.median(g - b for g, b in pairs)


def middle_half(values):
    """The first and third quartiles: where the middle half of the values lie."""
    values = sorted(values)
    if len(values) < 4:
        return values[0], values[-1]
    q = statistics.quantiles(values, n=4)
    return q[0], q[2]


def processor():
    """The processor's name and the vector instructions it has, from lscpu."""
    try:
        out = subprocess.run(["lscpu"], capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return "unknown processor"
    fields = dict(line.split(":", 1) for line in out.splitlines() if ":" in line)
    get = lambda key: fields.get(key, "?").strip()
    flags = get("Flags").split()
    has = lambda flag: "yes" if flag in flags else "no"
    return "%s (family %s, model %s), %s CPUs; AVX2 %s, AVX-512 %s" % (
        get("Model name"), get("CPU family"), get("Model"), get("CPU(s)"), has("avx2"),
        has("avx512f"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build-bench")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle-runs", type=int, default=3)
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    parser.add_argument("--rate-runs", type=int, default=3)
    parser.add_argument("--rate-seconds", type=float, default=15.0)
    parser.add_argument("--save-runs", type=int, default=3)
    parser.add_argument("--window-runs", type=int, default=5)
    parser.add_argument("--data-root", default=None,
                        help="folder for the runs' data folders (default: the system's temp)")
    parser.add_argument("--no-window", action="store_true")
    parser.add_argument("--only",
                        choices=["start", "frame", "window", "idle", "rate", "save"],
                        action="append",
                        help="measure only these figures (may be given more than once)")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    bench = Bench(args)
    rows = []
    missed = []
    load_before = os.getloadavg()[0]

    def add(name, game, blank, shown, spread, goal, ok):
        if not ok:
            missed.append(name)
        rows.append((name, game, blank, shown, spread, goal, "yes" if ok else "no"))

    def row(name, pairs, unit, scale, target_key, difference=False):
        game, blank = median_pair(pairs)
        target = TARGETS[target_key]
        if difference:
            value = median_difference(pairs) * scale
            low, high = middle_half([(g - b) * scale for g, b in pairs])
            # A difference of percentages is in percentage points.
            diff_unit = "pp" if unit == "%" else unit
            shown = "%+.1f %s" % (value, diff_unit)
            spread = "%+.1f to %+.1f" % (low, high)
            goal = "<= +%g %s" % (target, diff_unit)
        else:
            value = median_ratio(pairs)
            low, high = middle_half([g / b for g, b in pairs if b > 0])
            shown = "%.2fx" % value
            spread = "%.2fx to %.2fx" % (low, high)
            goal = "<= %gx" % target
        fmt = "%.1f %s" if difference else "%.2f %s"
        add(name, fmt % (game * scale, unit), fmt % (blank * scale, unit), shown, spread, goal,
            value <= target)

    wanted = lambda figure: not args.only or figure in args.only
    window = not args.no_window
    paths = []
    try:
        rss = []
        if wanted("start"):
            row("start to first drawn menu frame, first start (seeding)", bench.start_first(),
                "ms", 1000, "start")
            row("start to first drawn menu frame, second start", bench.start_second(), "ms",
                1000, "start")
        if wanted("frame"):
            paths = bench.vector_paths()
            figures = (
                ("CPU per frame, wheel screen spinning (%d frames), %s path",
                 lambda path: bench.frame_cost(TO_WHEEL, WHEEL_SPINNING, "jogo", rss,
                                               spinning=True, path=path)),
                ("CPU per frame, board screen with a full board (%d frames), %s path",
                 lambda path: bench.frame_cost(TO_BOARD, BOARD_IDLE, "responder", rss,
                                               path=path)),
            )
            for title, measure in figures:
                for path in VECTOR_PATHS:
                    name = title % (FRAMES, path)
                    if path in paths:
                        row(name, measure(path), "ms", 1000, "frame")
                        continue
                    # A path this processor lacks is said to be unmeasured, never left out:
                    # the table then shows which paths its figures hold for.
                    rows.append((name, "not measured: this processor has no %s"
                                 % PATH_INSTRUCTIONS[path], "", "", "",
                                 "<= %gx" % TARGETS["frame"], "unknown"))
            game_rss = [kib for who, kib in rss if who == "game"]
            blank_rss = [kib for who, kib in rss if who == "blank"]
            memory = list(zip(game_rss, blank_rss))
            row("peak resident memory", memory, "MiB", 1 / 1024, "memory", difference=True)
        if wanted("window") and window:
            for what, game_env, blank_flags, blank_env, figure in WINDOW_WAYS:
                name = "window, wheel spinning (%d frames): %s" % (WINDOW_FRAMES, what)
                measured = bench.window_frames(game_env, blank_flags, blank_env, figure)
                if measured is None:
                    rows.append((name, "-", "-", "no Xvfb", "", "", "skipped"))
                    continue
                pairs, memory = measured
                row("CPU per frame, " + name, pairs, "ms", 1000, "window_" + figure)
                row("peak resident memory, " + name, memory, "MiB", 1 / 1024, "window_memory",
                    difference=True)
        if wanted("idle") and window:
            name = "idle CPU in a window, menu (%g s)" % args.idle_seconds
            idle = bench.idle()
            if idle is None:
                rows.append((name, "-", "-", "no Xvfb", "", "", "skipped"))
            else:
                row(name, idle, "%", 1, "idle", difference=True)
        if wanted("rate") and window:
            name = "logic steps a second in a window, menu (%g s)" % args.rate_seconds
            rates = bench.rate()
            if rates is None:
                rows.append((name, "-", "-", "no Xvfb", "", "", "skipped"))
            else:
                rate = statistics.median(rates)
                off = 100 * (rate / 60 - 1)
                add(name, "%.2f Hz" % rate, "-", "%+.2f %% off 60 Hz" % off,
                    "%.2f to %.2f Hz" % (min(rates), max(rates)),
                    "60 Hz +- %g %%" % TARGETS["rate"], abs(off) <= TARGETS["rate"])
        if wanted("save"):
            what = {"BM_ConfirmName": "confirming a name on the players screen",
                    "BM_SaveScore": "a score save on the game over screen"}
            for key, (main_ms, disk_ms) in sorted(bench.saves().items()):
                value = statistics.median(main_ms)
                add("main thread, %s (disk: %.1f ms on its own thread)"
                    % (what.get(key, key), statistics.median(disk_ms)),
                    "%.3f ms" % value, "-", "-",
                    "%.3f to %.3f ms" % (min(main_ms), max(main_ms)),
                    "<= %.1f ms (a frame)" % TARGETS["save"], value <= TARGETS["save"])
    finally:
        bench.close()

    print_table(rows, args, paths, (load_before, os.getloadavg()[0]))
    if args.check and missed:
        print("missed: " + ", ".join(missed))
        return 1
    return 0


def print_table(rows, args, paths, load):
    header = ("figure", "game", "blank", "game vs blank", "spread", "target", "met")
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |"
    print()
    print("Processor: %s." % processor())
    if paths:
        print("Vector paths measured: %s (every path this processor has)." % ", ".join(paths))
    print("Load average %.1f at the start, %.1f at the end, on %d CPUs." % (load[0], load[1],
                                                                         os.cpu_count()))
    print("Medians of %d pairs (window: %d; idle: %d; rate: %d runs; saves: %d repetitions), "
          "each pair alternating the game and the blank;" % (
              args.runs, args.window_runs, args.idle_runs, args.rate_runs, args.save_runs))
    print("the spread is the middle half of the pairs (rate and saves: lowest to highest).")
    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))


if __name__ == "__main__":
    sys.exit(main())
