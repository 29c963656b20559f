"""Times zan against the peer translator on the King James text.

Whole processes are timed, the programs alternating, at least five runs
each.  Peak resident memory is taken in one further run of each program
under GNU time (the kernel's figure for a child started straight from this
script would include this script's own memory from before the exec).
"""
import argparse
import os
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


def run_once(argv, stdin_path, stdout_path, cwd=None, env=None):
    """Runs one process; returns (seconds, exit status)."""
    with open(stdin_path, "rb") as fin, open(stdout_path, "wb") as fout:
        start = time.perf_counter()
        proc = subprocess.run(argv, stdin=fin, stdout=fout, stderr=subprocess.DEVNULL, cwd=cwd, env=env)
        elapsed = time.perf_counter() - start
    return elapsed, proc.returncode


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


def exceptions_file(path, entries=1536):
    """A full exceptions file: invented words that never occur in the corpus
    (so the output stays the same)."""
    with open(path, "w") as f:
        for i in range(entries):
            word = "".join(chr(ord("a") + (i // 26 ** k) % 26) for k in range(4)) + "qxz"
            f.write(f"{word}={word}\n")


def summary(name, times, size, words, rss):
    med = statistics.median(times)
    print(f"  {name:<34} median {med:7.3f} s  min {min(times):7.3f}  max {max(times):7.3f}"
          f"  {size / med / 1e6:7.2f} MB/s  {words / med / 1e6:6.2f} M words/s  peak RSS {rss / 1024:6.2f} MiB",
          flush=True)
    return med


def verdict(ok):
    return "met" if ok else "NOT met"


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--runs", type=int, default=5, help="timed runs of each program (at least 5)")
    ap.add_argument("--zan", default=os.path.join(ROOT, "build", "zan"), help="the zan binary to time")
    ap.add_argument("--no-peer", action="store_true", help="skip the peer translator")
    ap.add_argument("--sizes", default="1,4,16", help="corpus sizes, in copies of the text")
    ap.add_argument("--workdir", default=os.path.join(ROOT, "build", "bench"),
                    help="where the corpus, the program copies and the outputs go")
    args = ap.parse_args()
    runs = max(5, args.runs)
    sizes = [int(s) for s in args.sizes.split(",")]

    work = args.workdir
    os.makedirs(work, exist_ok=True)
    # A copy of zan beside a full exceptions file, and one beside none; no
    # configuration file is read (none beside the copies, "ZAN" unset).
    plain_dir = os.path.join(work, "plain")
    xpt_dir = os.path.join(work, "xpt")
    for d in (plain_dir, xpt_dir):
        os.makedirs(d, exist_ok=True)
        shutil.copy2(args.zan, os.path.join(d, "zan"))
        for stale in ("zan.cfg", "zan.xpt"):
            if os.path.exists(os.path.join(d, stale)):
                os.remove(os.path.join(d, stale))
    exceptions_file(os.path.join(xpt_dir, "zan.xpt"))
    env = dict(os.environ)
    env.pop("ZAN", None)
    out = os.path.join(work, "out.brl")
    report = os.path.join(work, "rss.txt")
    # The peer writes to standard output, zan to its output file; neither
    # waits for the disk.  Both write beside each other in build/bench.
    peer_ok = not args.no_peer and shutil.which(PEER[0]) is not None

    cpu = "?"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    print(f"machine: {os.uname().machine}, {os.cpu_count()} CPUs online, {cpu}; "
          f"{runs} timed runs of each program, alternating", flush=True)

    results = {}
    for times in sizes:
        src = corpus(work, times)
        size = os.path.getsize(src)
        with open(src, "rb") as f:
            words = len(f.read().split())
        print(f"\ncorpus x{times}: {size / 1e6:.2f} MB, {words} blank-separated words", flush=True)
        zan_plain = os.path.join(plain_dir, "zan")
        zan_xpt = os.path.join(xpt_dir, "zan")
        configs = [
            ("zan /q /o", [zan_plain, src, out, "/q", "/o"], plain_dir),
            ("zan /q /o /p /np", [zan_plain, src, out, "/q", "/o", "/p", "/np"], plain_dir),
            ("zan /q /o, 1536 exceptions", [zan_xpt, src, out, "/q", "/o"], xpt_dir),
        ]
        if times == 1 and os.path.isdir(SHM):
            # The same run with its output in memory: what writing the
            # braille into the file system's cache costs.
            configs.append(("zan /q /o, output on tmpfs", [zan_plain, src, SHM_OUT, "/q", "/o"], plain_dir))
        if peer_ok and times == 1:
            configs.append(("peer " + " ".join(PEER[1:]), PEER, None))
        samples = {name: [] for name, _, _ in configs}
        for r in range(runs):
            # The programs alternate, in an order turned by one each round,
            # so that no kind of run always comes right after the same one.
            k = r % len(configs)
            for name, argv, cwd in configs[k:] + configs[:k]:
                if name.startswith("peer"):
                    t, rc = run_once(argv, src, out + ".peer")
                else:
                    t, rc = run_once(argv, "/dev/null", "/dev/null", cwd, env)
                if rc != 0:
                    print(f"  {name}: exit status {rc}", file=sys.stderr)
                samples[name].append(t)
        for name, argv, cwd in configs:
            if name.startswith("peer"):
                rss = peak_rss_kib(argv, src, out + ".peer", report)
            else:
                rss = peak_rss_kib(argv, "/dev/null", "/dev/null", report, cwd, env)
            results[(times, name)] = (summary(name, samples[name], size, words, rss), rss, size)

    print("\nratios of median times, and the goals:")
    base = results.get((1, "zan /q /o"))
    if base:
        peer = [v for k, v in results.items() if k[1].startswith("peer")]
        shm = results.get((1, "zan /q /o, output on tmpfs"))
        if peer:
            ratio = peer[0][0] / base[0]
            print(f"  peer / zan                     {ratio:8.1f}x    (goal: at least 100x: {verdict(ratio >= 100)})")
            if shm:
                print(f"  peer / zan, output on tmpfs    {peer[0][0] / shm[0]:8.1f}x")
        mbs = base[2] / base[0] / 1e6
        print(f"  zan on the text                {mbs:8.1f} MB/s (goal: over 100 MB/s: {verdict(mbs > 100)})")
        if shm:
            print(f"  zan, output on tmpfs           {shm[2] / shm[0] / 1e6:8.1f} MB/s")
        for name, label in (("zan /q /o /p /np", "paginated / plain"),
                            ("zan /q /o, 1536 exceptions", "1536 exceptions / none")):
            for times in sizes:
                r = results[(times, name)][0] / results[(times, "zan /q /o")][0]
                print(f"  {label:<24} x{times:<4} {r:8.2f}     (goal: at most 1.2: {verdict(r <= 1.2)})")
        for times in sizes:
            if times == 1:
                continue
            r = results[(times, "zan /q /o")][0] / base[0]
            rx = results[(times, "zan /q /o, 1536 exceptions")][0] / results[(1, "zan /q /o, 1536 exceptions")][0]
            goal = f"goal: at most 16.5: {verdict(r <= 16.5 and rx <= 16.5)}" if times == 16 else f"linear: {times}"
            print(f"  x{times} / x1, without and with exceptions {r:6.2f} {rx:6.2f}  ({goal})")
        peak = max(v[1] for k, v in results.items() if not k[1].startswith("peer"))
        print(f"  largest peak RSS of zan        {peak / 1024:8.2f} MiB (goal: at most 4 MiB: {verdict(peak <= 4096)})")


if __name__ == "__main__":
    try:
        main()
    finally:
        if os.path.exists(SHM_OUT):
            os.remove(SHM_OUT)
