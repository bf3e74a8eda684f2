#!/usr/bin/env python3
"""Writes the alarm's fallback chime (ui/public/assets/alarm-chime.mp3): two soft bell notes and a
pause, played in a loop while the stream does not answer. Needs `lame`."""
import math
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
LENGTH_S = 2.5
# (start in seconds, frequency in Hz): a falling third, like a doorbell.
NOTES = [(0.0, 1318.5), (0.45, 1046.5)]


def sample(t: float) -> float:
    value = 0.0
    for start, frequency in NOTES:
        if t < start:
            continue
        age = t - start
        envelope = math.exp(-age * 3.0) * min(1.0, age / 0.005)
        # A bell: the note and a quieter, faster-fading octave.
        value += envelope * (math.sin(2 * math.pi * frequency * age)
                             + 0.3 * math.exp(-age * 4.0) * math.sin(4 * math.pi * frequency * age))
    return 0.35 * value


def main(target: str) -> None:
    frames = b''.join(struct.pack('<h', int(32767 * max(-1.0, min(1.0, sample(i / RATE)))))
                      for i in range(int(RATE * LENGTH_S)))
    with tempfile.NamedTemporaryFile(suffix='.wav') as raw:
        with wave.open(raw.name, 'wb') as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(frames)
        subprocess.run(['lame', '--quiet', '-m', 'm', '-b', '32', raw.name, target], check=True)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'ui/public/assets/alarm-chime.mp3')
