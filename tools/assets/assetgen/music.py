"""The background tune "Humdrift": a music-box melody and soft mallet
arpeggios over a gentle bass in C major at 100 bpm, 32 bars of 4/4.

The piece is rendered as a loop: note tails and echoes that run past the last
bar line are folded back onto the start, so the end flows into the beginning
without a seam. The last bar thins out to one low note, so the end is quiet,
and both ends touch zero at the loop point."""
import numpy as np

from .audio import RATE
from .effects import bell, midi

BPM = 100
BEAT = 60.0 / BPM
BARS = 32

CHORDS = {  # root, chord tones (midi, octave 4)
    "C": (48, (60, 64, 67)), "G": (43, (59, 62, 67)), "Am": (45, (60, 64, 69)), "F": (41, (60, 65, 69)),
    "Em": (40, (59, 64, 67)),
}

# (start beat, length in beats, midi note); 0 is a rest
A = [
    ("C", [(0, 1, 76), (1, 1, 79), (2, 2, 84)]),
    ("G", [(0, 1, 83), (1, 1, 79), (2, 2, 74)]),
    ("Am", [(0, 1, 76), (1, 1, 81), (2, 1.5, 84), (3.5, 0.5, 83)]),
    ("F", [(0, 2, 81), (2, 1, 77), (3, 1, 76)]),
    ("C", [(0, 1, 76), (1, 1, 79), (2, 1, 84), (3, 1, 86)]),
    ("G", [(0, 2, 83), (2, 1, 79), (3, 1, 77)]),
    ("F", [(0, 1, 76), (1, 1, 77), (2, 1, 81), (3, 1, 79)]),
    ("C", [(0, 3, 72)]),
]
B = [
    ("F", [(0, 1, 81), (1, 1, 84), (2, 2, 81)]),
    ("G", [(0, 1, 79), (1, 1, 83), (2, 2, 86)]),
    ("Em", [(0, 1, 83), (1, 1, 79), (2, 2, 76)]),
    ("Am", [(0, 1, 81), (1, 1, 84), (2, 2, 88)]),
    ("F", [(0, 1.5, 89), (1.5, 0.5, 88), (2, 1, 86), (3, 1, 84)]),
    ("G", [(0, 2, 83), (2, 1, 86), (3, 1, 83)]),
    ("C", [(0, 1, 84), (1, 1, 79), (2, 1, 76), (3, 1, 79)]),
    ("C", [(0, 3, 84)]),
]
# the last bar of the loop: one low note, then quiet up to the loop point
ENDING = ("C", [(0, 2, 72)])
FORM = [(A, False), (A, True), (B, True), (A[:-1] + [ENDING], False)]


def _place(buf, start_s, tone, pan):
    """Adds a mono tone to the stereo buffer (pan -1 left .. 1 right)."""
    i = int(round(start_s * RATE))
    n = min(len(tone), len(buf) - i)
    left, right = np.cos((pan + 1) * np.pi / 4), np.sin((pan + 1) * np.pi / 4)
    buf[i:i + n, 0] += tone[:n] * left
    buf[i:i + n, 1] += tone[:n] * right


def bass_tone(freq, seconds):
    t = np.arange(int(RATE * (seconds + 0.3))) / RATE
    env = np.minimum(1.0, t / 0.02) * np.exp(-t * 1.2)
    env *= np.clip((seconds + 0.3 - t) / 0.3, 0, 1)
    return (np.sin(2 * np.pi * freq * t) + 0.25 * np.sin(4 * np.pi * freq * t)) * env


def render():
    bar_s = 4 * BEAT
    length = int(round(BARS * bar_s * RATE))
    tail = int(3.0 * RATE)
    buf = np.zeros((length + tail, 2))
    bar = 0
    for section, with_arpeggio in FORM:
        for chord, notes in section:
            t0 = bar * bar_s
            root, tones = CHORDS[chord]
            for beat, dur, n in notes:
                if n:
                    _place(buf, t0 + beat * BEAT, bell(midi(n), dur * BEAT + 1.2, 2.6) * 0.55, 0.25)
            if (chord, notes) is not ENDING:
                for k in range(8 if with_arpeggio else 4):
                    step = 0.5 if with_arpeggio else 1.0
                    n = tones[k % 3] + (12 if with_arpeggio and k % 4 == 3 else 0)
                    tone = bell(midi(n), 0.8, 5.5, partials=((1.0, 1.0), (4.0, 0.12))) * 0.2
                    _place(buf, t0 + k * step * BEAT, tone, -0.35 if k % 2 else -0.1)
                _place(buf, t0, bass_tone(midi(root), 2 * BEAT) * 0.42, 0.0)
                _place(buf, t0 + 2 * BEAT, bass_tone(midi(root + 7), 2 * BEAT) * 0.36, 0.0)
            else:
                _place(buf, t0, bass_tone(midi(root), 3 * BEAT) * 0.42, 0.0)
            bar += 1
    # fold everything past the loop point back onto the start
    loop = buf[:length].copy()
    loop[:tail] += buf[length:]
    # a soft stereo echo, computed around the loop so it wraps as well
    echo = np.zeros_like(loop)
    d = int(round(BEAT * 0.75 * RATE))
    for k, g in ((1, 0.22), (2, 0.1), (3, 0.045)):
        echo[:, 0] += g * np.roll(loop[:, 1], d * k)
        echo[:, 1] += g * np.roll(loop[:, 0], d * k)
    out = loop + echo
    # the folded signal is continuous across the loop point; a 4 ms dip to
    # zero on both sides also keeps it click-free where the player restarts
    # the file with a gap
    n = int(0.004 * RATE)
    ramp = np.sin(np.linspace(0, np.pi / 2, n)) ** 2
    out[:n] *= ramp[:, None]
    out[-n:] *= ramp[::-1][:, None]
    return out
