#!/usr/bin/env python3
"""Writes the sample bundle's sounds: short generated tones as the WAV
effects, and MP3 music tracks encoded from generated tones with lame.
Deterministic: the same input gives the same files."""
import math
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from k5tools import gen_args, write_if_changed  # noqa: E402

# name -> (tone frequencies in Hz, seconds)
EFFECTS = {"click.wav": ([880.0], 0.08), "chat.wav": ([1318.5, 1568.0], 0.12),
           # the city's market, a march sent out, and the battle's start,
           # a crossing's clash, a troop's move and a troop's fall
           "market.wav": ([392.0, 493.9, 587.3], 0.3), "warstart.wav": ([146.8, 220.0, 293.7], 0.5),
           "attack.wav": ([110.0, 164.8], 0.15), "sec004.wav": ([329.6, 440.0], 0.2),
           "sev010.wav": ([130.8, 196.0], 0.12), "sed000b.wav": ([98.0, 123.5], 0.25)}
MUSIC = {"main.mp3": ([220.0, 277.2, 329.6], 2.0),
         "war.mp3": ([196.0, 233.1], 2.0),
         "902.mp3": ([174.6, 207.7, 261.6], 2.0),
         "shootingback.mp3": ([261.6, 392.0], 2.0)}
RATE = 22050


def wav_bytes(freqs, seconds, channels):
    frames = int(RATE * seconds)
    body = bytearray()
    for i in range(frames):
        t = i / RATE
        fade = min(1.0, i / 200.0, (frames - i) / 200.0)
        v = sum(math.sin(2 * math.pi * f * t) for f in freqs) / len(freqs)
        sample = int(v * fade * 12000)
        body += struct.pack("<h", sample) * channels
    fmt = struct.pack("<HHIIHH", 1, channels, RATE, RATE * channels * 2, channels * 2, 16)
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(body)) + bytes(body)
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def mp3_bytes(wav):
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        dst = os.path.join(tmp, "out.mp3")
        with open(src, "wb") as f:
            f.write(wav)
        subprocess.run(["lame", "--quiet", "-b", "64", "-t", src, dst], check=True)
        with open(dst, "rb") as f:
            return f.read()


def main():
    args = gen_args()
    sound_dir = os.path.join(args.out, "sound")
    for name, (freqs, seconds) in EFFECTS.items():
        write_if_changed(os.path.join(sound_dir, name), wav_bytes(freqs, seconds, 1))
    for name, (freqs, seconds) in MUSIC.items():
        path = os.path.join(sound_dir, name)
        if not os.path.exists(path):  # encoding is the slow part; the input never changes
            write_if_changed(path, mp3_bytes(wav_bytes(freqs, seconds, 2)))


if __name__ == "__main__":
    main()
