"""Makes the inputs that are slow for a word-at-a-time translator, from the
words of the King James text, the same on every run:

  runtogether.txt  lines of 8000 small letters: real words run together
                   without spaces, so that every 40-letter piece is a new
                   word
  longwords.txt    words of 25 to 40 letters (real words run together),
                   blank-separated, in lines of about 75 characters
  longlines.txt    the text in lines of 2000 to 7900 characters (its verses
                   joined by blanks)
  collide.xpt      1536 exceptions whose patterns land on one slot of an
                   exceptions index hashed with 32-bit FNV-1a over 4096
                   slots, and never occur in the text

    python3 bench/slowinputs.py <kjv.txt> <dir>
"""
import os
import random
import sys

TARGET_BYTES = 4_400_000  # about the size of the text itself


def words_of(path):
    with open(path, encoding="latin-1") as f:
        text = f.read()
    words = []
    for tok in text.split():
        w = "".join(c for c in tok.lower() if "a" <= c <= "z")
        if w:
            words.append(w)
    return text, words


def runtogether(words, rng):
    lines = []
    size = 0
    while size < TARGET_BYTES:
        line = []
        n = 0
        while n < 8000:
            w = rng.choice(words)
            line.append(w)
            n += len(w)
        s = "".join(line)[:8000]
        lines.append(s)
        size += len(s) + 1
    return "\n".join(lines) + "\n"


def longwords(words, rng):
    out = []
    line = []
    col = 0
    size = 0
    while size < TARGET_BYTES:
        goal = rng.randint(25, 40)
        w = ""
        while len(w) < goal:
            w += rng.choice(words)
        w = w[:goal]
        if col + len(w) > 75 and line:
            out.append(" ".join(line))
            size += col + 1
            line, col = [], 0
        line.append(w)
        col += len(w) + 1
    out.append(" ".join(line))
    return "\n".join(out) + "\n"


def longlines(text, rng):
    verses = [v for v in text.split("\n") if v]
    out = []
    cur = []
    n = 0
    goal = rng.randint(2000, 7900)
    for v in verses:
        if n + len(v) + 1 > goal and cur:
            out.append(" ".join(cur))
            cur, n = [], 0
            goal = rng.randint(2000, 7900)
        cur.append(v)
        n += len(v) + 1
    if cur:
        out.append(" ".join(cur))
    return "\n".join(out) + "\n"


def fnv1a(s):
    h = 2166136261
    for c in s:
        h ^= ord(c)
        h = (h * 16777619) & 0xFFFFFFFF
    return h


def collide(vocabulary, slots=4096, entries=1536):
    """Patterns of seven small letters beginning "qz" (no English word does),
    all on the slot of the first one found."""
    letters = "abcdefghijklmnopqrstuvwxyz"
    found = []
    target = None
    for a in letters:
        for b in letters:
            for c in letters:
                pre = "qz" + a + b + c
                h0 = fnv1a(pre)
                for d in letters:
                    h1 = ((h0 ^ ord(d)) * 16777619) & 0xFFFFFFFF
                    for e in letters:
                        h = ((h1 ^ ord(e)) * 16777619) & 0xFFFFFFFF
                        slot = h & (slots - 1)
                        if target is None:
                            target = slot
                        if slot == target:
                            w = pre + d + e
                            if w not in vocabulary:
                                found.append(w)
                                if len(found) == entries:
                                    return "".join(f"{w}={w}\n" for w in found)
    raise SystemExit("not enough colliding patterns")


def main():
    kjv, outdir = sys.argv[1], sys.argv[2]
    os.makedirs(outdir, exist_ok=True)
    text, words = words_of(kjv)
    rng = random.Random(17)
    made = {
        "runtogether.txt": lambda: runtogether(words, rng),
        "longwords.txt": lambda: longwords(words, rng),
        "longlines.txt": lambda: longlines(text, rng),
        "collide.xpt": lambda: collide(set(words)),
    }
    for name, make in made.items():
        path = os.path.join(outdir, name)
        if os.path.exists(path) and os.path.getsize(path) > 0:
            continue
        with open(path, "w", encoding="latin-1") as f:
            f.write(make())


if __name__ == "__main__":
    main()
