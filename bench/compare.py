"""Times zan against the peer translator on the King James text.

Whole processes are timed, the two programs alternating, at least five runs
each; peak resident memory comes from the kernel's accounting of each child.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ZAN = os.path.join(ROOT, "build", "zan")
PEER = ["lou_translate", "--forward", "en-us-g2.ctb"]


def run_once(argv, stdin_path, stdout_path, cwd=None):
    """Runs one process; returns (seconds, peak RSS in KiB, exit status)."""
    with open(stdin_path, "rb") as fin, open(stdout_path, "wb") as fout:
        start = time.perf_counter()
        proc = subprocess.Popen(argv, stdin=fin, stdout=fout, stderr=subprocess.DEVNULL, cwd=cwd)
        _, status, usage = os.wait4(proc.pid, 0)
        elapsed = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    return elapsed, usage.ru_maxrss, proc.returncode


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
    (so the output stays the same), looked up for every word."""
    with open(path, "w") as f:
        for i in range(entries):
            word = "".join(chr(ord("a") + (i // 26 ** k) % 26) for k in range(4)) + "qxz"
            f.write(f"{word}={word}\n")


def summary(name, samples, size, words):
    times = [s[0] for s in samples]
    rss = max(s[1] for s in samples)
    med = statistics.median(times)
    print(f"  {name:<28} median {med:8.3f} s  min {min(times):8.3f}  max {max(times):8.3f}"
          f"  {size / med / 1e6:8.2f} MB/s  {words / med:12.0f} words/s  peak RSS {rss / 1024:7.2f} MiB")
    return med, rss


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--no-peer", action="store_true", help="skip the peer translator")
    args = ap.parse_args()
    runs = max(5, args.runs)

    work = os.path.join(ROOT, "build", "bench")
    os.makedirs(work, exist_ok=True)
    # A copy of zan beside a full exceptions file, and one beside none.
    plain_dir = os.path.join(work, "plain")
    xpt_dir = os.path.join(work, "xpt")
    for d in (plain_dir, xpt_dir):
        os.makedirs(d, exist_ok=True)
        shutil.copy2(ZAN, os.path.join(d, "zan"))
    if os.path.exists(os.path.join(plain_dir, "zan.xpt")):
        os.remove(os.path.join(plain_dir, "zan.xpt"))
    exceptions_file(os.path.join(xpt_dir, "zan.xpt"))
    env_clean = dict(os.environ)
    env_clean.pop("ZAN", None)

    out = os.path.join(work, "out.brl")
    print(f"machine: {os.uname().machine}, {os.cpu_count()} cores, "
          f"{open('/proc/cpuinfo').read().split('model name')[1].split(':')[1].splitlines()[0].strip()}")

    results = {}
    for times in (1, 4, 16):
        src = corpus(work, times)
        size = os.path.getsize(src)
        with open(src, "rb") as f:
            words = len(f.read().split())
        print(f"\ncorpus x{times}: {size / 1e6:.2f} MB, {words} words, {runs} runs each")
        configs = [
            ("zan /q /o", [os.path.join(plain_dir, "zan"), src, out, "/q", "/o"], plain_dir),
        ]
        if times == 1:
            configs += [
                ("zan /q /o /p /np", [os.path.join(plain_dir, "zan"), src, out, "/q", "/o", "/p", "/np"], plain_dir),
                ("zan /q /o, 1536 exceptions", [os.path.join(xpt_dir, "zan"), src, out, "/q", "/o"], xpt_dir),
            ]
            if not args.no_peer and shutil.which(PEER[0]):
                configs.append(("peer " + " ".join(PEER[1:]), PEER, None))
        samples = {name: [] for name, _, _ in configs}
        for _ in range(runs):
            for name, argv, cwd in configs:  # alternate the programs
                if name.startswith("peer"):
                    t, rss, rc = run_once(argv, src, out + ".peer")
                else:
                    t, rss, rc = run_once(argv, "/dev/null", "/dev/null", cwd)
                if rc != 0:
                    print(f"  {name}: exit status {rc}", file=sys.stderr)
                samples[name].append((t, rss))
        for name, _, _ in configs:
            results[(times, name)] = summary(name, samples[name], size, words)

    base = results[(1, "zan /q /o")][0]
    print("\nratios (median times):")
    peer = [v for k, v in results.items() if k[1].startswith("peer")]
    if peer:
        print(f"  peer / zan                     {peer[0][0] / base:8.1f}x")
    print(f"  x16 / x1                       {results[(16, 'zan /q /o')][0] / base:8.2f} (linear: 16)")
    print(f"  paginated / plain              {results[(1, 'zan /q /o /p /np')][0] / base:8.2f}")
    print(f"  1536 exceptions / none         {results[(1, 'zan /q /o, 1536 exceptions')][0] / base:8.2f}")
    print(f"  peak RSS x1 / x16              {results[(1, 'zan /q /o')][1] / 1024:.2f} MiB / "
          f"{results[(16, 'zan /q /o')][1] / 1024:.2f} MiB")


if __name__ == "__main__":
    main()
