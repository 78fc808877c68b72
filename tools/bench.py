#!/usr/bin/env python3
"""Measures the game against the blank SDL program, side by side, and prints a table.

Every figure is a ratio (or a difference) to the blank program run in the same session:
absolute times on shared machines are noisy, the gap to the floor is not. Each pair of
runs alternates which program goes first, and each figure is the median over the pairs.

    python3 tools/bench.py [--build DIR] [--runs N] [--idle-runs N] [--idle-seconds S]
                           [--only start|frame|idle] [--data-root DIR] [--no-window]
                           [--check]

Headless runs use SDL's dummy video and audio drivers and draw every frame into a
1280 x 720 software renderer (VELMORA_BENCH_DRAW). Start-up is the wall time from starting
the program to its end right after the first drawn menu frame (the blank: its first
present). Frame cost is the CPU time of a run with the 600 frames less that of the same
run without them. The idle figure runs both programs in a window on a private Xvfb
server, 10 s after 2 s of settling; the blank's idle loop wakes 60 times a second and
draws nothing. With --check the exit status is 1 when a target is missed.
"""

import argparse
import json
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
    "frame": 2.0,  # times the blank
    "memory": 20.0,  # MiB above the blank
    "idle": 1.0,  # percentage points above the blank
}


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
        for program in (self.game, self.blank):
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

    def game_run(self, script, data_dir, on_screen=None, spinning=False):
        """One headless run; with on_screen, fails unless the play ends on that screen (and,
        with spinning, with the wheel still turning), so a change of the game's flow cannot
        make a figure measure some other screen."""
        if on_screen is None:
            argv = [self.game, "--headless", self.script(script), "--data-dir", data_dir]
            return run_program(argv, self.headless_env)
        argv = [self.game, "--headless", self.script(script + "dump\n"), "--data-dir", data_dir]
        out = os.path.join(self.tmp, "out.jsonl")
        run = run_program(argv, self.headless_env, out)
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

    def frame_cost(self, prefix, measured, screen, rss, spinning=False):
        """CPU per frame of the measured part: a run with it less a run without it."""

        def game():
            short = self.game_run(prefix, self.seeded, screen)
            long = self.game_run(prefix + measured, self.seeded, screen, spinning)
            rss.append(("game", long.rss_kib))
            return (long.cpu - short.cpu) / FRAMES

        def blank():
            short = self.blank_run("--texture", "--frames", "0")
            long = self.blank_run("--texture", "--frames", str(FRAMES))
            rss.append(("blank", long.rss_kib))
            return (long.cpu - short.cpu) / FRAMES

        return self.pairs(game, blank)

    def idle(self):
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
            return self.pairs(
                lambda: self.idle_cpu([self.game, "--data-dir", self.seeded], env),
                lambda: self.idle_cpu([self.blank, "--window", "--idle", "100000"], env),
                self.args.idle_runs)
        finally:
            server.terminate()
            server.wait()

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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build-bench")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle-runs", type=int, default=3)
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    parser.add_argument("--data-root", default=None,
                        help="folder for the runs' data folders (default: the system's temp)")
    parser.add_argument("--no-window", action="store_true")
    parser.add_argument("--only", choices=["start", "frame", "idle"], action="append",
                        help="measure only these figures (may be given more than once)")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    bench = Bench(args)
    rows = []
    missed = []

    def row(name, pairs, unit, scale, target_key, difference=False):
        game, blank = median_pair(pairs)
        target = TARGETS[target_key]
        if difference:
            value = median_difference(pairs) * scale
            # A difference of percentages is in percentage points.
            diff_unit = "pp" if unit == "%" else unit
            shown = "%+.1f %s" % (value, diff_unit)
            goal = "<= +%g %s" % (target, diff_unit)
        else:
            value = median_ratio(pairs)
            shown = "%.2fx" % value
            goal = "<= %gx" % target
        ok = value <= target
        if not ok:
            missed.append(name)
        fmt = "%.1f %s" if difference else "%.2f %s"
        rows.append((name, fmt % (game * scale, unit), fmt % (blank * scale, unit), shown, goal,
                     "yes" if ok else "NO"))

    wanted = lambda figure: not args.only or figure in args.only
    try:
        rss = []
        if wanted("start"):
            row("start to first drawn menu frame, first start (seeding)", bench.start_first(),
                "ms", 1000, "start")
            row("start to first drawn menu frame, second start", bench.start_second(), "ms",
                1000, "start")
        if wanted("frame"):
            row("CPU per frame, wheel screen spinning (%d frames)" % FRAMES,
                bench.frame_cost(TO_WHEEL, WHEEL_SPINNING, "jogo", rss, spinning=True), "ms", 1000, "frame")
            row("CPU per frame, board screen with a full board (%d frames)" % FRAMES,
                bench.frame_cost(TO_BOARD, BOARD_IDLE, "responder", rss), "ms", 1000, "frame")
            game_rss = [kib for who, kib in rss if who == "game"]
            blank_rss = [kib for who, kib in rss if who == "blank"]
            memory = list(zip(game_rss, blank_rss))
            row("peak resident memory", memory, "MiB", 1 / 1024, "memory", difference=True)
        if wanted("idle") and not args.no_window:
            idle = bench.idle()
            if idle is None:
                rows.append(("idle CPU in a window, menu (%g s)" % args.idle_seconds,
                             "-", "-", "no Xvfb", "", "skipped"))
            else:
                row("idle CPU in a window, menu (%g s)" % args.idle_seconds, idle, "%", 1,
                    "idle", difference=True)
    finally:
        bench.close()

    print_table(rows, args)
    if args.check and missed:
        print("missed: " + ", ".join(missed))
        return 1
    return 0


def print_table(rows, args):
    header = ("figure", "game", "blank", "game vs blank", "target", "met")
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |"
    print()
    print("Medians of %d runs (idle: %d), each pair alternating the game and the blank."
          % (args.runs, args.idle_runs))
    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))


if __name__ == "__main__":
    sys.exit(main())
