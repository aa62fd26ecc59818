"""The steps that turn a synthesiser's raw speech into a clip for children:
warm, slow, lift, (for praise) liven, trim. Each step is a function of float
samples at 44.1 kHz mono; `shape` runs them in order. tools/assets/README.md
says what each one does and what it measured."""
import os
import tempfile
from dataclasses import dataclass

import numpy as np

from . import audio, pitch
from .audio import RATE


@dataclass(frozen=True)
class Style:
    """How a kind of clip is spoken: tempo factor (below 1 is slower), the
    widening of the pitch movement around its median (1 keeps it), and the
    rise over the last voiced part in cents."""
    tempo: float
    widen: float
    rise_cents: float


PROMPT = Style(tempo=0.90, widen=1.0, rise_cents=0)
COUNT = Style(tempo=0.85, widen=1.3, rise_cents=300)
PRAISE = Style(tempo=0.80, widen=2.0, rise_cents=700)

GATE_BELOW_PEAK_DB = 45.0    # a soft "th" or "f" is 20-35 dB under the loudest vowel
GATE_ABOVE_FLOOR_DB = 6.0    # but never inside the synthesiser's own noise
KEEP_S = 0.030
FADE_S = 0.005
WINDOW_S = 0.005
ONSET_RUN_S = 0.020
MAX_STEP_CENTS = 150         # per 20 ms: a glide of an octave within 0.16 s, not a leap


def _sox(samples, *effects):
    with tempfile.TemporaryDirectory() as tmp:
        a, b = os.path.join(tmp, "a.wav"), os.path.join(tmp, "b.wav")
        # headroom: a lift or an equaliser may overshoot full scale in between
        audio.write_wav(a, np.asarray(samples) * 0.5)
        audio.run(["sox", "-R", a, "-r", str(RATE), "-c", "1", "-b", "16", b] + [str(e) for e in effects]
                  + ["rate", str(RATE)])
        return audio.read_wav(b)[:, 0] * 2.0


def load_raw(path):
    """The synthesiser's file (any rate) as mono 44.1 kHz float samples."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "r.wav")
        audio.run(["sox", "-R", path, "-r", str(RATE), "-c", "1", "-b", "16", out, "rate", "-v", str(RATE)])
        return audio.read_wav(out)[:, 0]


RUMBLE_HZ = 90


def rumble_off(s):
    """Under 90 Hz there is no speech, only the synthesisers' hum and
    rumble (festival's Italian diphones carry some before each word)."""
    return _sox(s, "highpass", RUMBLE_HZ)


def warm(s):
    """Rumble off, a little body at 300 Hz, presence at 3 kHz, the hiss and
    buzz above 7 kHz softened: close and friendly rather than bright."""
    return _sox(s, "highpass", RUMBLE_HZ, "equalizer", 300, "1.0q", "+2", "equalizer", 3000, "1.2q", "+1.5",
                "treble", -3, 7000)


def slow(s, tempo):
    """Slower without a pitch change (WSOLA tuned for speech)."""
    return s if tempo == 1.0 else _sox(s, "tempo", "-s", tempo)


def lift(s, cents):
    """Pitch (and formants) up, the voice a little younger and brighter."""
    return s if cents == 0 else _sox(s, "pitch", cents)


def liven(s, style):
    """Widens the pitch movement around its median, and from 50% to 20%
    before the end of the voiced part glides from that to a pitch
    `rise_cents` above the median, held to the end: an excited exclamation instead of a flat, falling statement. The
    pitch track drives sox's bend, 20 ms a step."""
    if style.widen == 1.0 and style.rise_cents == 0:
        return s
    t, f0 = pitch.track(s)
    if len(f0) < 5:
        return s
    step = 0.020
    grid = np.arange(0.0, len(s) / RATE, step)
    # a tracking slip must not become a jump: deviations held within 7
    # semitones, unvoiced gaps holding the nearest pitch, then smoothed
    cents = np.clip(1200 * np.log2(f0 / np.median(f0)), -700, 700)
    held = np.interp(grid, t, cents)
    held = np.median(np.lib.stride_tricks.sliding_window_view(np.pad(held, 2, mode="edge"), 5), axis=1)
    held = np.convolve(np.pad(held, 1, mode="edge"), np.ones(3) / 3, "valid")
    start, end = t[0], t[-1]
    glide_from, glide_to = end - 0.5 * (end - start), end - 0.2 * (end - start)
    x = np.clip((grid - glide_from) / (glide_to - glide_from + 1e-9), 0, 1)
    x = x * x * (3 - 2 * x)
    shift = _slew_limited((1 - x) * style.widen * held + x * style.rise_cents - held, MAX_STEP_CENTS)
    bends, previous, wait = [], 0.0, 0.0
    for value in shift:
        cents_now = round(value - previous, 1)
        if cents_now == 0:          # bend refuses a step of no change: wait it out
            wait += step
            continue
        bends.append("+%.3f,%.1f,+%.3f" % (wait, cents_now, step))
        previous += cents_now
        wait = 0.0
    if not bends:
        return s
    bent = _aligned(_sox(s, "bend", "-f", 50, "-o", 32, *bends), s)
    # bend is a phase vocoder: fine on vowels, but it smears a consonant's
    # burst; the unvoiced parts stay as they were spoken
    voiced = _voicing_mask(t, len(s))
    return voiced * bent + (1 - voiced) * np.asarray(s)


def _slew_limited(values, most):
    """Each step moves at most `most` from the one before: a glide, never a leap."""
    out = np.array(values, dtype=np.float64)
    for i in range(1, len(out)):
        out[i] = out[i - 1] + np.clip(out[i] - out[i - 1], -most, most)
    return out


def _aligned(out, s):
    """`out` moved back by its delay against `s` (bend's frame latency)."""
    n = len(s)
    spec = np.fft.rfft(out, 2 * n) * np.conj(np.fft.rfft(s, 2 * n))
    lag = int(np.argmax(np.fft.irfft(spec)[:4096]))
    return np.concatenate([np.asarray(out)[lag:], np.zeros(lag)])


def _voicing_mask(voiced_times, n):
    """1 within a frame of each voiced frame's centre, 0 elsewhere, with 10 ms ramps."""
    mask = np.zeros(n)
    half = int(RATE * pitch.FRAME_S / 2)
    for t in voiced_times:
        c = int(t * RATE)
        mask[max(0, c - half):min(n, c + half)] = 1.0
    ramp = int(RATE * 0.010)
    return np.clip(np.convolve(mask, np.ones(ramp) / ramp, "same"), 0, 1)


def levels_db(s):
    s = np.asarray(s, dtype=np.float64)
    if s.ndim == 2:
        s = s.mean(axis=1)
    w = max(1, int(RATE * WINDOW_S))
    e = np.sqrt(np.convolve(s ** 2, np.ones(w) / w, "same"))
    return 20 * np.log10(e + 1e-12)


def speech_span(s, noise_floor=True):
    """First and last sample above the gate: far below the quietest sound of
    a word and, with `noise_floor` (for a clip with silence around its
    speech), just above the noise the synthesiser leaves around it."""
    db = levels_db(s)
    gate = db.max() - GATE_BELOW_PEAK_DB
    if noise_floor:
        # the quietest tenth of what is not digital silence (padding) is the
        # synthesiser's noise, as in festival's recorded Russian
        sounding = db[db > -120.0]
        if len(sounding):
            gate = max(gate, np.percentile(sounding, 10) + GATE_ABOVE_FLOOR_DB)
    above = db > gate
    if not above.any():
        raise RuntimeError("no speech above the gate")
    # speech starts where the level stays over the gate for 20 ms (every
    # first sound does, a plosive with its release); a lone tick of the
    # recording's noise before it does not
    run = int(RATE * ONSET_RUN_S)
    held = np.convolve(above.astype(float), np.ones(run), "full")[run - 1:len(above)] >= run
    first = int(np.argmax(held)) if held.any() else int(np.argmax(above))
    return first, int(np.nonzero(above)[0][-1]) + 1


def trim(s):
    """Silence around the word cut to 30 ms each side, then 5 ms fades, so
    the clip starts at once, keeps every sound and never clicks."""
    first, last = speech_span(s)
    keep = int(RATE * KEEP_S)
    out = np.array(s[max(0, first - keep):min(len(s), last + keep)], dtype=np.float64)
    return fade(out)


def fade(s):
    n = min(len(s) // 2, int(RATE * FADE_S))
    ramp = np.sin(np.linspace(0, np.pi / 2, n)) ** 2
    s = np.array(s, dtype=np.float64)
    s[:n] *= ramp
    s[len(s) - n:] *= ramp[::-1]
    return s


PAD_S = 0.150


def shape(raw, style, lift_cents):
    """All steps in order. The speech is padded with silence first, so no
    effect's start-up or tail handling touches the first or last sound (the
    synthesisers end their files right at the final consonant)."""
    pad = np.zeros(int(RATE * PAD_S))
    # faded first: a file that starts or ends on its recording's noise
    # would otherwise meet the padding with a step, and the gate take it for a sound
    padded = np.concatenate([pad, fade(raw), pad])
    return trim(liven(lift(slow(warm(padded), style.tempo), lift_cents), style))


def span_s(s, noise_floor=True):
    """Length of the speech in seconds; a finished clip is measured without
    the noise floor (its speech fills it, so a percentile would be speech),
    as the asset test measures it."""
    first, last = speech_span(s, noise_floor)
    return (last - first) / RATE
