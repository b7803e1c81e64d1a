#!/usr/bin/env python3
"""Synthesises the game's short sound effects (standard library only).

Writes mono 44.1 kHz sounds into a folder (default assets/Audio) as Ogg
Vorbis through oggenc (Debian package vorbis-tools), or as WAV with --wav.
Same palette as the music: marimba-like mallets, soft bells, round blips.

Usage: tools/make_sfx.py [--wav] [--only Name,Name] [out_dir]
"""
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
TAU = 2.0 * math.pi
rng = random.Random(7)


def freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def buf(seconds):
    return [0.0] * int(RATE * seconds)


def mix(dst, src, at_seconds, gain=1.0):
    o = int(at_seconds * RATE)
    for i, s in enumerate(src):
        if o + i < len(dst):
            dst[o + i] += s * gain


def mallet(f, seconds, decay=0.25, bright=0.5):
    out = buf(seconds)
    for i in range(len(out)):
        t = i / RATE
        a = min(1.0, t / 0.0015)
        out[i] = a * (math.sin(TAU * f * t) * math.exp(-t / decay)
                      + bright * math.sin(TAU * f * 3.93 * t) * math.exp(-t / (decay * 0.15)))
    return out


def bell(f, seconds, decay=0.6):
    out = buf(seconds)
    partials = [(1.0, 1.0, 1.0), (2.0, 0.45, 0.6), (2.76, 0.3, 0.4), (5.4, 0.15, 0.2)]
    for i in range(len(out)):
        t = i / RATE
        a = min(1.0, t / 0.002)
        out[i] = a * sum(g * math.sin(TAU * f * r * t) * math.exp(-t / (decay * d)) for r, g, d in partials)
    return out


def sweep(f0, f1, seconds, decay, shape=1.0):
    out = buf(seconds)
    ph = 0.0
    for i in range(len(out)):
        t = i / RATE
        k = (t / seconds) ** shape
        ph += TAU * (f0 + (f1 - f0) * k) / RATE
        a = min(1.0, t / 0.002)
        out[i] = a * math.sin(ph) * math.exp(-t / decay)
    return out


def noise(seconds, decay, smooth):
    out = buf(seconds)
    lp = 0.0
    for i in range(len(out)):
        lp += (rng.uniform(-1, 1) - lp) * (1.0 - smooth)
        out[i] = lp * math.exp(-(i / RATE) / decay)
    return out


def fade_tail(x, seconds=0.01):
    n = int(RATE * seconds)
    for i in range(min(n, len(x))):
        x[len(x) - 1 - i] *= i / n
    return x


def pick():
    x = sweep(520, 880, 0.12, 0.05, 0.6)
    mix(x, noise(0.01, 0.002, 0.3), 0, 0.3)
    return x


def drop():
    x = mallet(freq(62), 0.2, 0.06, 0.35)
    mix(x, sweep(260, 180, 0.12, 0.03), 0, 0.6)
    mix(x, noise(0.02, 0.004, 0.6), 0, 0.4)
    return x


def merge():
    x = buf(0.75)
    mix(x, sweep(300, 1100, 0.09, 0.04, 0.5), 0, 0.8)  # the pop
    for k, m in enumerate((84, 88, 91, 96)):  # C6 E6 G6 C7 chime
        mix(x, bell(freq(m), 0.6, 0.25), 0.05 + k * 0.055, 0.45)
    return x


def click():
    x = mallet(freq(79), 0.06, 0.015, 0.6)
    mix(x, noise(0.008, 0.0015, 0.2), 0, 0.25)
    return x


def star():
    x = buf(0.4)
    mix(x, bell(freq(96), 0.4, 0.15), 0, 0.6)
    mix(x, bell(freq(103), 0.35, 0.12), 0.04, 0.35)
    return x


def return_home():
    # a soft falling blip: the good slides back where it came from
    x = sweep(660, 420, 0.14, 0.05, 0.7)
    mix(x, mallet(freq(67), 0.12, 0.03, 0.2), 0.02, 0.35)
    return x


def tick():
    # a dry wood-block tick for the last seconds of the clock
    x = mallet(freq(88), 0.09, 0.012, 0.9)
    mix(x, noise(0.006, 0.0012, 0.15), 0, 0.35)
    return x


def level_complete():
    x = buf(2.2)
    # rising arpeggio then a held major chord with a sparkle on top
    notes = [(0.00, 72), (0.11, 76), (0.22, 79), (0.33, 84)]
    for t, m in notes:
        mix(x, mallet(freq(m), 0.5, 0.25, 0.5), t, 0.5)
        mix(x, mallet(freq(m - 12), 0.5, 0.25, 0.3), t, 0.25)
    for m in (72, 76, 79, 84, 88):
        mix(x, bell(freq(m), 1.7, 0.7), 0.48, 0.22)
    for m in (48, 60):
        mix(x, mallet(freq(m), 1.5, 0.6, 0.2), 0.48, 0.35)
    for k, m in enumerate((96, 100, 103, 108)):
        mix(x, bell(freq(m), 0.5, 0.18), 0.62 + k * 0.07, 0.15)
    return x


def time_up():
    # a friendly descending "wah wah wahh" with vibrato on the last note
    x = buf(1.6)
    for t, m, d in ((0.0, 67, 0.28), (0.3, 66, 0.28), (0.6, 65, 0.9)):
        n = int(RATE * (d + 0.1))
        f = freq(m)
        ph = 0.0
        for i in range(n):
            tt = i / RATE
            vib = 1.0 + (0.012 * math.sin(TAU * 6.0 * tt) if d > 0.5 and tt > 0.2 else 0.0)
            ph += TAU * f * vib / RATE
            env = min(1.0, tt / 0.02) * (1.0 if tt < d else max(0.0, 1.0 - (tt - d) / 0.1))
            env *= math.exp(-tt / (d * 1.5))
            s = math.sin(ph) + 0.4 * math.sin(2 * ph) + 0.2 * math.sin(3 * ph)
            j = int(t * RATE) + i
            if j < len(x):
                x[j] += env * s * 0.5
    return x


# name -> (maker, peak level); frequent sounds sit lower so they never tire the ear
SOUNDS = {
    "Pick": (pick, 0.55),
    "Drop": (drop, 0.65),
    "Merge": (merge, 0.8),
    "Click": (click, 0.6),
    "Star": (star, 0.6),
    "LevelComplete": (level_complete, 0.85),
    "TimeUp": (time_up, 0.6),
    "Return": (return_home, 0.5),
    "Tick": (tick, 0.55),
}


def write(path, x, peak=0.8):
    fade_tail(x)
    top = max(abs(v) for v in x) or 1.0
    data = b"".join(struct.pack("<h", int(round(v / top * peak * 32767))) for v in x)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def main():
    args = sys.argv[1:]
    as_wav = "--wav" in args
    args = [a for a in args if a != "--wav"]
    only = None
    if "--only" in args:
        i = args.index("--only")
        only = set(args[i + 1].split(","))
        del args[i:i + 2]
    out = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Audio")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, (make, peak) in SOUNDS.items():
            if only is not None and name not in only:
                continue
            x = make()
            if as_wav:
                write(os.path.join(out, name + ".wav"), x, peak)
            else:
                wav = os.path.join(tmp, name + ".wav")
                write(wav, x, peak)
                encode_ogg(wav, os.path.join(out, name + ".ogg"), 4)
            print("wrote %s: %.2f s" % (name, len(x) / RATE))


def encode_ogg(wav_path, ogg_path, quality):
    if shutil.which("oggenc") is None:
        sys.exit("oggenc not found (apt-get install vorbis-tools), or write a .wav instead")
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "-o", ogg_path, wav_path], check=True)


if __name__ == "__main__":
    main()
