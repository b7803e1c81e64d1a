#!/usr/bin/env python3
"""Synthesises the game's background music loop (standard library only).

A cheerful 16-bar loop at 120 BPM in C major: marimba lead over a marimba
arpeggio, a round plucked bass, a soft pad, light percussion and, in the
second half, a bell counter-line. Every voice
is mixed into a circular buffer, so tails that ring past the last bar land on
the first one and the loop is seamless by construction.

Usage: tools/make_music.py [out.ogg|out.wav]   (default assets/Audio/MusicLoop.ogg)
An .ogg output is encoded with oggenc (Debian package vorbis-tools).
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
BPM = 120
BEAT = RATE * 60 // BPM  # 22050 samples, an exact number so bars tile the loop
BARS = 16
LENGTH = BARS * 4 * BEAT
TAU = 2.0 * math.pi

rng = random.Random(20261223)
left = [0.0] * LENGTH
right = [0.0] * LENGTH


def freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def add(start, samples, gain, pan):
    """Mixes a mono voice into the loop at sample `start`, wrapping at the end."""
    gl = gain * math.cos((pan + 1.0) * math.pi / 4.0)
    gr = gain * math.sin((pan + 1.0) * math.pi / 4.0)
    n = len(samples)
    pos = start % LENGTH
    first = min(n, LENGTH - pos)
    for i in range(first):
        s = samples[i]
        left[pos + i] += s * gl
        right[pos + i] += s * gr
    for i in range(first, n):
        s = samples[i]
        j = (pos + i) % LENGTH
        left[j] += s * gl
        right[j] += s * gr


def marimba(midi, seconds):
    f = freq(midi)
    n = int(RATE * (seconds + 0.6))
    w1, w2, w3 = TAU * f / RATE, TAU * f * 3.93 / RATE, TAU * f * 9.2 / RATE
    d1 = math.exp(-1.0 / (RATE * 0.32))
    d2 = math.exp(-1.0 / (RATE * 0.045))
    d3 = math.exp(-1.0 / (RATE * 0.012))
    out = [0.0] * n
    e1, e2, e3 = 1.0, 0.5, 0.18
    attack = int(RATE * 0.002)
    for i in range(n):
        a = i / attack if i < attack else 1.0
        out[i] = a * (e1 * math.sin(w1 * i) + e2 * math.sin(w2 * i) + e3 * math.sin(w3 * i))
        e1 *= d1
        e2 *= d2
        e3 *= d3
    return out


def pluck_bass(midi, seconds):
    f = freq(midi)
    n = int(RATE * (seconds + 0.15))
    hold = int(RATE * seconds)
    out = [0.0] * n
    w = TAU * f / RATE
    decay = math.exp(-1.0 / (RATE * 0.55))
    e = 1.0
    for i in range(n):
        a = min(1.0, i / (RATE * 0.004))
        r = 1.0 if i < hold else max(0.0, 1.0 - (i - hold) / (RATE * 0.15))
        x = w * i
        # a sine with a little second and third harmonic: round but audible on small speakers
        out[i] = a * r * e * (math.sin(x) + 0.35 * math.sin(2 * x) * e + 0.12 * math.sin(3 * x) * e * e)
        e *= decay
    return out


def pad(midis, seconds):
    n = int(RATE * (seconds + 0.8))
    out = [0.0] * n
    rise, hold = RATE * 0.5, RATE * seconds
    for m in midis:
        for det in (-0.07, 0.07):
            w = TAU * freq(m + det) / RATE
            ph = rng.random() * TAU
            for i in range(n):
                out[i] += math.sin(w * i + ph) + 0.2 * math.sin(2 * w * i + ph)
    for i in range(n):
        a = min(1.0, i / rise)
        r = 1.0 if i < hold else max(0.0, 1.0 - (i - hold) / (RATE * 0.8))
        out[i] *= a * r / (2 * len(midis))
    return out


def bell(midi, seconds):
    f = freq(midi)
    n = int(RATE * (seconds + 1.0))
    out = [0.0] * n
    partials = [(1.0, 1.0, 1.2), (2.0, 0.35, 0.6), (3.01, 0.18, 0.35), (4.1, 0.08, 0.2)]
    for i in range(n):
        t = i / RATE
        a = min(1.0, t / 0.003)
        out[i] = a * sum(g * math.sin(TAU * f * r * t) * math.exp(-t / d) for r, g, d in partials)
    return out


def kick():
    n = int(RATE * 0.22)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = 55.0 + 90.0 * math.exp(-t * 35.0)
        ph += TAU * f / RATE
        out[i] = math.sin(ph) * math.exp(-t * 16.0)
    return out


def noise_hit(seconds, decay, tone, smooth):
    """Filtered noise burst: `smooth` in 0..1 is a one-pole low-pass amount."""
    n = int(RATE * seconds)
    out = [0.0] * n
    lp = 0.0
    prev = 0.0
    for i in range(n):
        t = i / RATE
        x = rng.uniform(-1.0, 1.0)
        lp += (x - lp) * (1.0 - smooth)
        hp = lp - prev  # crude high-pass to keep it airy
        prev = lp
        body = math.sin(TAU * tone * t) * math.exp(-t * 40.0) if tone else 0.0
        out[i] = (hp * 1.5 + body * 0.5) * math.exp(-t * decay)
    return out


def at(bar, beat):
    return int(round((bar * 4 + beat) * BEAT))


# Chord roots and triads per bar (MIDI numbers, C4 = 60).
C, G, Am, F, Em = (48, [60, 64, 67]), (43, [59, 62, 67]), (45, [57, 60, 64]), (41, [57, 60, 65]), (40, [59, 64, 67])
chords = [C, G, Am, F, C, G, F, G, Am, F, C, G, Am, F, G, G]

# Lead line: (beat, length in beats, MIDI) per bar.
melody = [
    [(0, .5, 76), (.5, .5, 79), (1, .5, 76), (1.5, .5, 72), (2, 1, 74), (3, 1, 76)],
    [(0, .5, 74), (.5, .5, 71), (1, 1, 67), (2.5, .5, 74), (3, 1, 79)],
    [(0, .5, 72), (.5, .5, 76), (1, 1, 81), (2, .5, 79), (2.5, .5, 76), (3, 1, 72)],
    [(0, .5, 69), (.5, .5, 72), (1, 1.5, 77), (2.5, .5, 76), (3, 1, 74)],
    [(0, .5, 76), (.5, .5, 79), (1, 1, 84), (2, .5, 83), (2.5, .5, 79), (3, 1, 76)],
    [(0, 1, 74), (1, .5, 79), (1.5, .5, 77), (2, 1, 74), (3, 1, 71)],
    [(0, .5, 72), (.5, .5, 77), (1, 1, 81), (2, .5, 79), (2.5, .5, 77), (3, .5, 76), (3.5, .5, 74)],
    [(0, 1.5, 74), (1.5, .5, 76), (2, .5, 74), (2.5, .5, 71), (3, 1, 67)],
    [(0, 1, 81), (1, .5, 79), (1.5, .5, 76), (2, 1, 72), (3, 1, 76)],
    [(0, .5, 77), (.5, .5, 81), (1, 1, 84), (2, 1, 81), (3, 1, 77)],
    [(0, 1.5, 79), (1.5, .5, 76), (2, .5, 79), (2.5, .5, 84), (3, 1, 88)],
    [(0, 1, 86), (1, 1, 83), (2, 1, 79), (3, 1, 74)],
    [(0, .5, 72), (.5, .5, 76), (1, .5, 81), (1.5, .5, 84), (2, 1, 83), (3, 1, 81)],
    [(0, .5, 81), (.5, .5, 79), (1, 1, 77), (2, .5, 72), (2.5, .5, 77), (3, 1, 81)],
    [(0, 1, 79), (1, .5, 74), (1.5, .5, 79), (2, 1, 83), (3, 1, 86)],
    [(0, 1, 83), (1, .5, 81), (1.5, .5, 79), (2, .5, 77), (2.5, .5, 76), (3, 1, 74)],
]


# Counter-line on bells for the second half: (bar, beat, MIDI), one long note each.
bells = [(8, 0, 88), (8, 2, 84), (9, 0, 89), (9, 2, 84), (10, 0, 91), (10, 2, 88), (11, 0, 86), (11, 2, 91),
         (12, 0, 88), (12, 2, 84), (13, 0, 89), (13, 2, 93), (14, 0, 91), (14, 2, 86), (15, 0, 91), (15, 2, 89)]


def render():
    sec = 60.0 / BPM
    cache = {}

    def cached(key, make):
        if key not in cache:
            cache[key] = make()
        return cache[key]

    for bar, (root, triad) in enumerate(chords):
        # Lead, slightly right; a quiet octave-down double gives it body.
        for beat, length, m in melody[bar]:
            v = 0.30 if beat % 1 == 0 else 0.25
            add(at(bar, beat), cached(("m", m, length), lambda: marimba(m, length * sec)), v, 0.15)
            add(at(bar, beat), cached(("m", m - 12, length), lambda: marimba(m - 12, length * sec)), v * 0.18, 0.15)
        # Arpeggio in eighths: root, fifth, third, fifth, moving up on the second half.
        lo, mid, hi = triad
        pattern = [lo, hi, mid, hi, lo + 12, hi, mid, hi]
        for k, m in enumerate(pattern):
            add(at(bar, k * 0.5), cached(("a", m), lambda: marimba(m, 0.5 * sec)), 0.11 if k % 2 else 0.14, -0.35)
        # Bass.
        for beat, length, off in [(0, 1, 0), (1.5, .5, 0), (2, 1, 7), (3, .5, 0), (3.5, .5, 12)]:
            m = root + off
            add(at(bar, beat), cached(("b", m, length), lambda: pluck_bass(m, length * sec * 0.9)), 0.36, 0.0)
        # Pad over the whole bar, very soft.
        add(at(bar, 0), pad([n - 12 for n in triad], 4 * sec), 0.10, 0.0)
        # Percussion.
        for beat in (0, 2) + ((2.5,) if bar % 4 == 3 else ()):
            add(at(bar, beat), cached("k", kick), 0.42, 0.0)
        for beat in (1, 3):
            add(at(bar, beat), noise_hit(0.18, 22.0, 190.0, 0.55), 0.20, 0.1)
        for k in range(8):
            add(at(bar, k * 0.5 + 0.0), noise_hit(0.05, 90.0, 0.0, 0.05), 0.07 if k % 2 else 0.045, 0.45)
        if bar % 8 == 7:
            # a small fill of rising taps leading into the next section
            for k in range(4):
                add(at(bar, 3 + k * 0.25), noise_hit(0.09, 30.0, 220.0 + 40 * k, 0.5), 0.08 + 0.03 * k, -0.1)
    for bar, beat, m in bells:
        add(at(bar, beat), cached(("bell", m), lambda: bell(m, 2 * sec)), 0.07, -0.5)


def write(path):
    peak = max(max(abs(x) for x in left), max(abs(x) for x in right))
    scale = 0.85 / peak
    frames = bytearray()
    for l, r in zip(left, right):
        frames += struct.pack("<hh", int(round(l * scale * 32767)), int(round(r * scale * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Audio", "MusicLoop.ogg")
    render()
    if out.endswith(".ogg"):
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "music.wav")
            write(wav)
            encode_ogg(wav, out, 3)
    else:
        write(out)
    print("wrote %s: %.2f s" % (out, LENGTH / RATE))


def encode_ogg(wav_path, ogg_path, quality):
    if shutil.which("oggenc") is None:
        sys.exit("oggenc not found (apt-get install vorbis-tools), or write a .wav instead")
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "-o", ogg_path, wav_path], check=True)


if __name__ == "__main__":
    main()
