#!/usr/bin/env python3
"""Writes the three asteroids sounds (8-bit mono WAV, 11025 Hz) into resources/sounds.

    tools/makesounds/makesounds.py [output folder]

g1.est: the ship explodes; g2.est: a rock breaks; g3.est: a missile leaves. The noise comes from
a fixed seed, so every run writes the same files.
"""
import math
import os
import random
import sys
import wave

RATE = 11025


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(max(0, min(255, int(128 + 127 * s))) for s in samples))


def noise(seconds, decay, smooth, rumble, dice):
    out, level = [], 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        level += (dice.uniform(-1, 1) - level) * smooth  # one-pole low pass: a darker noise
        body = level * 1.8 + 0.5 * math.sin(2 * math.pi * rumble * t)
        out.append(body * math.exp(-t / decay))
    return out


def chirp(seconds, start, end):
    out, phase = [], 0.0
    n = int(seconds * RATE)
    for i in range(n):
        phase += 2 * math.pi * (start + (end - start) * i / n) / RATE
        envelope = min(1.0, i / 40) * (1 - i / n)
        out.append(0.6 * envelope * (1 if math.sin(phase) > 0 else -1))
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "sounds")
    os.makedirs(folder, exist_ok=True)
    dice = random.Random(1984)
    write(os.path.join(folder, "g1.est"), noise(0.7, 0.22, 0.25, 55, dice))
    write(os.path.join(folder, "g2.est"), noise(0.16, 0.05, 0.5, 90, dice))
    write(os.path.join(folder, "g3.est"), chirp(0.12, 1400, 500))


if __name__ == "__main__":
    main()
