"""Times zan against the peer translator on the King James text, and on
the inputs that are slow for a word-at-a-time translator.

Whole processes are timed, the programs alternating, at least five runs
each: zan as it runs (with its helpers), on one processor (taskset), with
the text from a pipe, paginated and with a full exceptions file, and a
reference build on one processor when --ref names one.  Wall time and
processor time are both reported.  Peak resident memory is taken in one
further run of each program under GNU time (the kernel's figure for a child
started straight from this script would include this script's own memory
from before the exec).  Instruction counts come from callgrind, one
processor, one run each: they do not depend on what else the machine does.
With a reference build, the one-processor comparison with it is timed once
more on its own, the two alternating in pairs, with more rounds on the
smaller texts; its verdict comes from those rounds.
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PEER = ["lou_translate", "--forward", "en-us-g2.ctb"]
GNU_TIME = "/usr/bin/time"
SHM = "/dev/shm"
SHM_OUT = os.path.join(SHM, f"zan-bench-{os.getpid()}.brl")


def children_cpu():
    ru = resource.getrusage(resource.RUSAGE_CHILDREN)
    return ru.ru_utime + ru.ru_stime


def run_once(argv, stdin_path, stdout_path, cwd=None, env=None, pipe_from=None):
    """Runs one process; returns (seconds, processor seconds, exit status).
    With pipe_from, the process reads that file from a pipe fed by cat (whose
    own processor time is not counted)."""
    with open(stdin_path, "rb") as fin, open(stdout_path, "wb") as fout:
        cpu0 = children_cpu()
        start = time.perf_counter()
        if pipe_from is None:
            proc = subprocess.run(argv, stdin=fin, stdout=fout, stderr=subprocess.DEVNULL, cwd=cwd, env=env)
            rc = proc.returncode
            elapsed = time.perf_counter() - start
            cpu = children_cpu() - cpu0
        else:
            feeder = subprocess.Popen(["cat", pipe_from], stdout=subprocess.PIPE)
            proc = subprocess.Popen(argv, stdin=feeder.stdout, stdout=fout, stderr=subprocess.DEVNULL, cwd=cwd,
                                    env=env)
            feeder.stdout.close()
            # zan first: its processor time alone, then cat's, left out.
            _, status, ru = os.wait4(proc.pid, 0)
            elapsed = time.perf_counter() - start
            proc.returncode = os.waitstatus_to_exitcode(status)
            rc = proc.returncode
            feeder.wait()
            cpu = ru.ru_utime + ru.ru_stime
    return elapsed, cpu, rc


def peak_rss_kib(argv, stdin_path, stdout_path, report, cwd=None, env=None):
    """Peak resident memory of one run, in KiB, as GNU time reports it."""
    with open(stdin_path, "rb") as fin, open(stdout_path, "wb") as fout:
        subprocess.run([GNU_TIME, "-f", "%M", "-o", report] + argv, stdin=fin, stdout=fout,
                       stderr=subprocess.DEVNULL, cwd=cwd, env=env)
    with open(report) as f:
        return int(f.read().split()[-1])


def corpus(workdir, times):
    base = os.path.join(workdir, "kjv.txt")
    if not os.path.exists(base):
        text = subprocess.run(["bible", "-f", "Gen1:1-Rev22:21"], check=True,
                              capture_output=True).stdout
        with open(base, "wb") as f:
            f.write(text)
    if times == 1:
        return base
    path = os.path.join(workdir, f"kjv-x{times}.txt")
    if not os.path.exists(path):
        with open(base, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            for _ in range(times):
                f.write(data)
    return path


def utf8_corpus(workdir, base):
    """The text as it comes today: curly apostrophes and quotation marks, em
    dashes and accented names, so that most lines are decoded."""
    path = os.path.join(workdir, "kjv-utf8.txt")
    if not os.path.exists(path):
        with open(base, encoding="ascii") as f:
            lines = f.read().split("\n")
        out = []
        for i, line in enumerate(lines):
            line = line.replace("'", "\u2019").replace("Jesus", "J\u00e9sus").replace("Moses", "Mos\u00e8s")
            if i % 2 == 0:
                line = line.replace(", ", " \u2014 ", 1)
            if i % 3 == 0 and " " in line:
                at = line.index(" ") + 1
                line = line[:at] + "\u201c" + line[at:] + "\u201d"
            out.append(line)
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(out))
    return path


def exceptions_file(path, entries=1536):
    """A full exceptions file: invented words that never occur in the corpus
    (so the output stays the same)."""
    with open(path, "w") as f:
        for i in range(entries):
            word = "".join(chr(ord("a") + (i // 26 ** k) % 26) for k in range(4)) + "qxz"
            f.write(f"{word}={word}\n")


def summary(name, times, cpus, size, words, rss):
    med = statistics.median(times)
    cpu = statistics.median(cpus)
    print(f"  {name:<38} median {med:7.3f} s  min {min(times):7.3f}  max {max(times):7.3f}  cpu {cpu:7.3f} s"
          f"  {size / med / 1e6:7.2f} MB/s  {words / med / 1e6:6.2f} M words/s  peak RSS {rss / 1024:6.2f} MiB",
          flush=True)
    return med, cpu


# How far apart the medians of the same run may lie from one timing to the
# next on a quiet machine.
NOISE = 0.05
# The smallest input for which zan starts its helpers (its default, as
# zan(1) gives it).
HELPERS_FROM = 32 * 1024 * 1024


def verdict(ok):
    return "met" if ok else "NOT met"


def one_cpu():
    """The processor the one-processor runs are pinned to: the last this
    process may use."""
    return str(max(os.sched_getaffinity(0)))


def timed(configs, runs):
    """Runs each configuration `runs` times, the programs alternating in an
    order turned by one each round (so that no kind of run always comes
    right after the same one); returns {name: [(wall, cpu)]}."""
    samples = {c["name"]: [] for c in configs}
    for r in range(runs):
        k = r % len(configs)
        for c in configs[k:] + configs[:k]:
            t, cpu, rc = run_once(c["argv"], c.get("stdin", "/dev/null"), c.get("stdout", "/dev/null"),
                                  c.get("cwd"), c.get("env"), c.get("pipe_from"))
            if rc != 0:
                print(f"  {c['name']}: exit status {rc}", file=sys.stderr)
            samples[c["name"]].append((t, cpu))
    return samples


def measure(configs, runs, size, words, report, results, key):
    samples = timed(configs, runs)
    for c in configs:
        argv = c["argv"]
        stdin = c.get("stdin", "/dev/null")
        if c.get("pipe_from"):
            # The peak of the same run reading the file from standard input.
            stdin = c["pipe_from"]
        rss = peak_rss_kib(argv, stdin, c.get("stdout", "/dev/null"), report, c.get("cwd"), c.get("env"))
        med, cpu = summary(c["name"], [x[0] for x in samples[c["name"]]], [x[1] for x in samples[c["name"]]],
                           size, words, rss)
        results[(key, c["name"])] = {"wall": med, "cpu": cpu, "rss": rss, "size": size,
                                     "fastest": min(x[0] for x in samples[c["name"]])}


def paired(a, b, n):
    """n rounds of a and b run back to back, which of them goes first turning
    each round; returns their [(wall, cpu)] lists.  Two runs side by side
    share what else the machine is doing at that moment, so the ratio of a
    pair is steadier than that of two medians taken apart."""
    got = {a["name"]: [], b["name"]: []}
    for r in range(n):
        for c in ((a, b) if r % 2 == 0 else (b, a)):
            t, cpu, rc = run_once(c["argv"], c.get("stdin", "/dev/null"), c.get("stdout", "/dev/null"),
                                  c.get("cwd"), c.get("env"), c.get("pipe_from"))
            if rc != 0:
                print(f"  {c['name']}: exit status {rc}", file=sys.stderr)
            got[c["name"]].append((t, cpu))
    return got[a["name"]], got[b["name"]]


def reference_pairs(a, b, rounds):
    """paired() for zan (a) and the reference (b): the reference's medians
    over zan's, in wall and processor time, the median of the pairs' wall
    ratios, and zan's and the reference's median wall times."""
    mine, theirs = paired(a, b, rounds)
    wall, ref_wall = statistics.median(x[0] for x in mine), statistics.median(x[0] for x in theirs)
    return {
        "rounds": rounds,
        "wall": ref_wall / wall,
        "cpu": statistics.median(x[1] for x in theirs) / statistics.median(x[1] for x in mine),
        "pairs": statistics.median(t[0] / m[0] for m, t in zip(mine, theirs)),
        "zan": wall,
        "reference": ref_wall,
    }


# Rounds of the one-processor comparison with the reference on the text
# once over: a run there is short enough for many, and the machine's noise
# weighs most on a short run.  Larger texts get as many rounds in
# proportion, but never fewer than the other timed runs.
PAIRED_ROUNDS_X1 = 41


def callgrind_per_byte(pin, argv, size, cwd, env, work):
    """Instructions per input byte of one run under callgrind (pinned to one
    processor by the command pin, so that no helpers run), or None."""
    log = os.path.join(work, "callgrind.log")
    proc = subprocess.run(pin + ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                                 f"--log-file={log}"] + argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                          cwd=cwd, env=env)
    if proc.returncode != 0:
        return None
    with open(log) as f:
        for line in f:
            if "Collected :" in line:
                return int(line.split(":")[-1].strip().replace(",", "")) / size
    return None


def copy_beside(prog, d, xpt=None):
    """A copy of the program in directory d, beside the exceptions file xpt
    (or none) and no configuration file."""
    os.makedirs(d, exist_ok=True)
    shutil.copy2(prog, os.path.join(d, "zan"))
    for stale in ("zan.cfg", "zan.xpt"):
        if os.path.exists(os.path.join(d, stale)):
            os.remove(os.path.join(d, stale))
    if xpt:
        shutil.copy2(xpt, os.path.join(d, "zan.xpt"))
    return os.path.join(d, "zan")


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--runs", type=int, default=5, help="timed runs of each program (at least 5)")
    ap.add_argument("--zan", default=os.path.join(ROOT, "build", "zan"), help="the zan binary to time")
    ap.add_argument("--ref", help="a reference zan (an earlier build) to measure the one-processor figures against")
    ap.add_argument("--no-peer", action="store_true", help="skip the peer translator")
    ap.add_argument("--no-callgrind", action="store_true", help="skip the instruction counts")
    ap.add_argument("--no-slow", action="store_true", help="skip the slow inputs")
    ap.add_argument("--sizes", default="1,4,16", help="corpus sizes, in copies of the text")
    ap.add_argument("--workdir", default=os.path.join(ROOT, "build", "bench"),
                    help="where the corpus, the program copies and the outputs go")
    args = ap.parse_args()
    runs = max(5, args.runs)
    sizes = [int(s) for s in args.sizes.split(",")]

    work = args.workdir
    os.makedirs(work, exist_ok=True)
    # Copies of zan beside a full exceptions file, beside none, and beside
    # the crafted one; no configuration file is read (none beside the
    # copies, "ZAN" unset, the home and configuration directories empty).
    kjv = corpus(work, 1)
    subprocess.run([sys.executable, os.path.join(ROOT, "bench", "slowinputs.py"), kjv, work], check=True)
    full_xpt = os.path.join(work, "full.xpt")
    exceptions_file(full_xpt)
    crafted_xpt = os.path.join(work, "collide.xpt")
    plain_dir = os.path.join(work, "plain")
    zan_plain = copy_beside(args.zan, plain_dir)
    zan_xpt = copy_beside(args.zan, os.path.join(work, "xpt"), full_xpt)
    zan_crafted = copy_beside(args.zan, os.path.join(work, "crafted"), crafted_xpt)
    ref_plain = copy_beside(args.ref, os.path.join(work, "ref-plain")) if args.ref else None
    ref_crafted = copy_beside(args.ref, os.path.join(work, "ref-crafted"), crafted_xpt) if args.ref else None
    empty_home = os.path.join(work, "home")
    os.makedirs(empty_home, exist_ok=True)
    env = dict(os.environ)
    env.pop("ZAN", None)
    env["HOME"] = empty_home
    env["XDG_CONFIG_HOME"] = empty_home
    out = os.path.join(work, "out.brl")
    report = os.path.join(work, "rss.txt")
    pin = ["taskset", "-c", one_cpu()] if shutil.which("taskset") else None
    # The peer writes to standard output, zan to its output file; neither
    # waits for the disk.  Both write beside each other in build/bench.
    peer_ok = not args.no_peer and shutil.which(PEER[0]) is not None

    cpu = "?"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    with open("/proc/loadavg") as f:
        load = f.read().split()[0]
    print(f"machine: {os.uname().machine}, {os.cpu_count()} CPUs online, {cpu}, load average {load}; "
          f"{runs} timed runs of each program, alternating; one processor: taskset -c {one_cpu()}", flush=True)

    def zan_run(name, prog, src, switches=(), one=False, pipe=False, cwd=None):
        argv = [prog, "-" if pipe else src, out] + list(switches or ["/q", "/o"])
        if one and pin:
            argv = pin + argv
        c = {"name": name, "argv": argv, "cwd": cwd or os.path.dirname(prog), "env": env}
        if pipe:
            c["pipe_from"] = src
        return c

    results = {}
    pairs_of = {}  # the paired comparison with the reference, by size
    for times in sizes:
        src = corpus(work, times)
        size = os.path.getsize(src)
        with open(src, "rb") as f:
            words = len(f.read().split())
        print(f"\ncorpus x{times}: {size / 1e6:.2f} MB, {words} blank-separated words", flush=True)
        configs = [
            zan_run("zan /q /o", zan_plain, src),
            zan_run("zan /q /o, one processor", zan_plain, src, one=True),
            zan_run("zan /q /o, from a pipe", zan_plain, src, pipe=True),
            zan_run("zan /q /o /p /np", zan_plain, src, ["/q", "/o", "/p", "/np"]),
            zan_run("zan /q /o, 1536 exceptions", zan_xpt, src),
        ]
        if ref_plain:
            configs.append(zan_run("reference /q /o, one processor", ref_plain, src, one=True))
        if times == 1 and os.path.isdir(SHM):
            # The same run with its output in memory: what writing the
            # braille into the file system's cache costs.
            c = zan_run("zan /q /o, output on tmpfs", zan_plain, src)
            c["argv"][2] = SHM_OUT
            configs.append(c)
        if peer_ok and times == 1:
            configs.append({"name": "peer " + " ".join(PEER[1:]), "argv": PEER, "stdin": src,
                            "stdout": out + ".peer"})
        measure(configs, runs, size, words, report, results, times)
        if ref_plain:
            rounds = max(runs, -(-PAIRED_ROUNDS_X1 // times))
            pair = reference_pairs(zan_run("zan", zan_plain, src, one=True),
                                   zan_run("reference", ref_plain, src, one=True), rounds)
            pairs_of[times] = pair
            print(f"  one processor, {rounds} alternating pairs with the reference: zan median"
                  f" {pair['zan']:7.3f} s, reference {pair['reference']:7.3f} s", flush=True)
            if times == 1 and os.path.isdir(SHM):
                # The same with both outputs in memory: the translators
                # alone, without what the file system and the disk cost
                # each of them (zan puts a replaced file on the disk before
                # it takes its place; the reference cuts the old file short
                # and leaves the writing to the system).
                a = zan_run("zan", zan_plain, src, one=True)
                b = zan_run("reference", ref_plain, src, one=True)
                a["argv"][a["argv"].index(out)] = SHM_OUT
                b["argv"][b["argv"].index(out)] = SHM_OUT
                pairs_of["tmpfs"] = reference_pairs(a, b, rounds)
        if times == 1:
            # The same text in UTF-8, decoded line by line.
            u8 = utf8_corpus(work, src)
            u8size = os.path.getsize(u8)
            print(f"  the text in UTF-8: {u8size / 1e6:.2f} MB", flush=True)
            measure([zan_run("zan /q /o, UTF-8", zan_plain, u8),
                     zan_run("zan /q /o, UTF-8, one processor", zan_plain, u8, one=True)],
                    runs, u8size, words, report, results, times)

    slow = []
    if not args.no_slow:
        print("\ninputs slow for a word-at-a-time translator (bench/slowinputs.py):", flush=True)
        inputs = [
            ("run-together words", os.path.join(work, "runtogether.txt"), zan_plain, ref_plain, ["/q", "/o"]),
            ("words of 25-40 letters", os.path.join(work, "longwords.txt"), zan_plain, ref_plain, ["/q", "/o"]),
            ("lines of 2000-7900", os.path.join(work, "longlines.txt"), zan_plain, ref_plain, ["/q", "/o"]),
            ("text with /rtn", kjv, zan_plain, ref_plain, ["/q", "/o", "/rtn"]),
            ("text, crafted exceptions", kjv, zan_crafted, ref_crafted, ["/q", "/o"]),
            ("long words, crafted exc.", os.path.join(work, "longwords.txt"), zan_crafted, ref_crafted,
             ["/q", "/o"]),
        ]
        for label, src, prog, ref, switches in inputs:
            size = os.path.getsize(src)
            with open(src, "rb") as f:
                words = len(f.read().split())
            print(f"  {label}: {size / 1e6:.2f} MB", flush=True)
            configs = [zan_run(f"{label}", prog, src, switches),
                       zan_run(f"{label}, one processor", prog, src, switches, one=True)]
            if ref:
                configs.append(zan_run(f"{label}, reference one proc.", ref, src, switches, one=True))
            measure(configs, runs, size, words, report, results, "slow")
            slow.append((label, src, prog, ref, switches))

    counts = {}
    if not args.no_callgrind and shutil.which("valgrind"):
        print("\ninstructions per input byte (callgrind, one processor):", flush=True)
        targets = [("text", kjv, zan_plain, ref_plain, ["/q", "/o"])] + slow
        for label, src, prog, ref, switches in targets:
            size = os.path.getsize(src)
            for who, p in (("zan", prog), ("reference", ref)):
                if not p:
                    continue
                n = callgrind_per_byte(pin or [], [p, src, out] + switches, size, os.path.dirname(p), env, work)
                counts[(label, who)] = n
                shown = f"{n:8.1f}" if n is not None else "       ?"
                print(f"  {label:<28} {who:<10} {shown} instructions per byte", flush=True)

    print("\nratios of median times, and the goals:")
    res = results
    base = res.get((1, "zan /q /o"))
    if base:
        peer = [v for k, v in res.items() if k[1].startswith("peer")]
        shm = res.get((1, "zan /q /o, output on tmpfs"))
        if peer:
            ratio = peer[0]["wall"] / base["wall"]
            print(f"  peer / zan                     {ratio:8.1f}x    (goal: at least 100x: {verdict(ratio >= 100)})")
            if shm:
                print(f"  peer / zan, output on tmpfs    {peer[0]['wall'] / shm['wall']:8.1f}x")
        mbs = base["size"] / base["wall"] / 1e6
        print(f"  zan on the text                {mbs:8.1f} MB/s (goal: over 100 MB/s: {verdict(mbs > 100)})")
        if shm:
            print(f"  zan, output on tmpfs           {shm['size'] / shm['wall'] / 1e6:8.1f} MB/s")
        for name, label in (("zan /q /o, UTF-8", "UTF-8 / ASCII speed"),
                            ("zan /q /o, UTF-8, one processor", "  on one processor")):
            u8 = res.get((1, name))
            ascii_run = res.get((1, "zan /q /o" if name.endswith("UTF-8") else "zan /q /o, one processor"))
            if u8 and ascii_run:
                r = (u8["size"] / u8["wall"]) / (ascii_run["size"] / ascii_run["wall"])
                print(f"  {label:<30} {r:8.2f}     (goal: at least 0.5: {verdict(r >= 0.5)})")
        for name, label in (("zan /q /o /p /np", "paginated / plain"),
                            ("zan /q /o, 1536 exceptions", "1536 exceptions / none")):
            for times in sizes:
                r = res[(times, name)]["wall"] / res[(times, "zan /q /o")]["wall"]
                print(f"  {label:<24} x{times:<4} {r:8.2f}     (goal: at most 1.2: {verdict(r <= 1.2)})")
        for times in sizes:
            if times == 1:
                continue
            r = res[(times, "zan /q /o")]["wall"] / base["wall"]
            rx = res[(times, "zan /q /o, 1536 exceptions")]["wall"] / res[(1, "zan /q /o, 1536 exceptions")]["wall"]
            goal = f"goal: at most 16.5: {verdict(r <= 16.5 and rx <= 16.5)}" if times == 16 else f"linear: {times}"
            print(f"  x{times} / x1, without and with exceptions {r:6.2f} {rx:6.2f}  ({goal})")

    print("\none processor, slow inputs, helpers:")
    ipb = counts.get(("text", "zan"))
    if ipb is not None:
        print(f"  instructions per byte, text    {ipb:8.1f}     (goal: at most 36: {verdict(ipb <= 36)})")
        ripb = counts.get(("text", "reference"))
        if ripb:
            print(f"  reference / zan instructions   {ripb / ipb:8.2f}x")
    for times in sizes:
        pair = pairs_of.get(times)
        if pair:
            r = pair["wall"]
            print(f"  one processor x{times:<3} vs reference {r:6.2f}x wall {pair['cpu']:5.2f}x cpu"
                  f"   (goal: at least 1.8x: {verdict(r >= 1.8)}; {pair['rounds']} pairs,"
                  f" median of their ratios {pair['pairs']:5.2f}x)")
        if times == 1 and "tmpfs" in pairs_of:
            pair = pairs_of["tmpfs"]
            print(f"    both outputs on tmpfs          {pair['wall']:6.2f}x wall {pair['cpu']:5.2f}x cpu"
                  f"   ({pair['rounds']} pairs, median of their ratios {pair['pairs']:5.2f}x)")
    worst = None
    for label, *_ in slow:
        one = res[("slow", f"{label}, one processor")]
        mbs = one["size"] / one["wall"] / 1e6
        worst = mbs if worst is None else min(worst, mbs)
        print(f"  {label:<28} one processor {mbs:7.1f} MB/s")
    if worst is not None:
        print(f"  slowest input, one processor   {worst:8.1f} MB/s (goal: at least 50 MB/s: {verdict(worst >= 50)})")
    for who in ("zan", "reference"):
        plain = counts.get(("long words, crafted exc.", who))
        lw = counts.get(("words of 25-40 letters", who))
        if plain and lw:
            r = plain / lw
            print(f"  crafted exceptions, {who:<9} {r:8.2f}x instructions on long words"
                  f" (goal for zan: no long chain, at most 1.1x: {verdict(r <= 1.1)})")
    # Helpers against one processor, for every input measured both ways.
    pairs = []
    for (key, name), v in res.items():
        if name.endswith(", one processor"):
            helped = res.get((key, name[: -len(", one processor")]))
            if helped:
                pairs.append((f"{name[: -len(', one processor')]} ({key})", helped, v))
    if pairs:
        # Below the size at which helpers start, the run that may have them
        # and the one on one processor are the same run, one placed by the
        # scheduler and one pinned: they are shown, but only the inputs
        # where helpers start are judged.
        judged = [p for p in pairs if p[1]["size"] >= HELPERS_FROM]
        # Slower beyond the noise of the machine: the median more than
        # NOISE above the run on one processor, and even the fastest of the
        # runs with helpers above its median.
        slower = [p for p in judged
                  if p[1]["wall"] > (1 + NOISE) * p[2]["wall"] and p[1]["fastest"] > p[2]["wall"]]
        above = sum(1 for p in judged if p[1]["wall"] > p[2]["wall"])
        for label, helped, one in pairs:
            alone = "" if helped["size"] >= HELPERS_FROM else "  (no helpers start: the same run)"
            print(f"  helpers / one processor {label:<40} wall {helped['wall'] / one['wall']:5.2f}"
                  f"  cpu {helped['cpu'] / one['cpu']:5.2f}{alone}")
        if judged:
            cpu_ratio = max(p[1]["cpu"] / p[2]["cpu"] for p in judged)
            print(f"  inputs slower with helpers     {len(slower):8d}     (goal: none: {verdict(not slower)};"
                  f" {above} of {len(judged)} medians above, by any amount)")
            print(f"  largest processor time ratio   {cpu_ratio:8.2f}     (goal: at most 1.3: {verdict(cpu_ratio <= 1.3)})")
    peak = max(v["rss"] for k, v in res.items() if not k[1].startswith(("peer", "reference"))
               and "reference" not in k[1])
    print(f"  largest peak RSS of zan        {peak / 1024:8.2f} MiB (goal: at most 4 MiB: {verdict(peak <= 4096)})")


if __name__ == "__main__":
    try:
        main()
    finally:
        if os.path.exists(SHM_OUT):
            os.remove(SHM_OUT)
