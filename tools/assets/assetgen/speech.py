"""The steps that turn a synthesiser's raw speech into a clip for children:
warm, slow, lift, (for praise) liven, trim. Each step is a function of float
samples at 44.1 kHz mono; `shape` runs them in order. tools/assets/README.md
says what each one does and what it measured."""
import os
import tempfile
from dataclasses import dataclass

import numpy as np

from . import audio, pitch, praat
from .audio import RATE


@dataclass(frozen=True)
class Style:
    """How a kind of clip is spoken: tempo factor (below 1 is slower), the
    widening of the pitch movement around its median (1 keeps it), and the
    rise over the last voiced part in cents."""
    tempo: float
    widen: float
    rise_cents: float


@dataclass(frozen=True)
class Colour:
    """What one voice needs beyond the style: `liven` multiplies the pitch
    movement of every style (prompts too) for a voice that speaks flat;
    `draw_out_s` is how much of the last voiced sound is drawn out and let
    fade, for a voice whose words stop dead; `bright` lifts presence and air
    for a dull voice; `hush` takes a recording's noise out where no one
    speaks. `rise` multiplies the style's rise, for a voice whose words
    fall hard at their end. `widen`, when set, is the widening of every
    style in place of the style's own, for a voice that already moves as
    much in a word on its own as in a sentence; `psola` livens through
    praat's tracker and PSOLA instead of sox's bend (see praat.py)."""
    liven: float = 1.0
    widen: float = 0.0
    psola: bool = False
    rise: float = 1.0
    draw_out_s: float = 0.0
    bright: bool = False
    hush: bool = False
    denoise: bool = False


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


def warm(s, bright=False):
    """Rumble off, a little body at 300 Hz, presence at 3 kHz, the hiss and
    buzz above 7 kHz softened: close and friendly rather than bright. A
    `bright` voice (a full-band one that sounds dull) gets more presence
    where consonants are heard and air above 8 kHz instead of the softening."""
    if bright:
        return _sox(s, "highpass", RUMBLE_HZ, "equalizer", 300, "1.0q", "+1", "equalizer", 3000, "0.7q", "+6",
                    "treble", "+4", 7000)
    return _sox(s, "highpass", RUMBLE_HZ, "equalizer", 300, "1.0q", "+2", "equalizer", 3000, "1.2q", "+1.5",
                "treble", -3, 7000)


def slow(s, tempo):
    """Slower without a pitch change (WSOLA tuned for speech)."""
    return s if tempo == 1.0 else _sox(s, "tempo", "-s", tempo)


def lift(s, cents):
    """Pitch (and formants) up, the voice a little younger and brighter."""
    return s if cents == 0 else _sox(s, "pitch", cents)


def draw_out(s, seconds):
    """The last `seconds` of the last voiced sound drawn out to twice their
    length (WSOLA) and let fade by 30 dB: a word that ends on a vowel then
    ends as a person says it to a child, not cut off. Whatever follows the
    voiced part (a final consonant) follows it unchanged."""
    if seconds <= 0:
        return s
    t, _ = pitch.track(s)
    if len(t) < 5:
        return s
    s = np.asarray(s, dtype=np.float64)
    end = min(len(s), int((t[-1] + pitch.FRAME_S / 2) * RATE))
    start = max(0, end - int(seconds * RATE))
    seg = s[start:end]
    # padded, so the stretch's own start-up and tail stay outside the part kept
    pad = np.zeros(int(0.05 * RATE))
    long = _sox(np.concatenate([pad, seg, pad]), "tempo", "-s", 0.5)[2 * len(pad):2 * len(pad) + 2 * len(seg)]
    n = len(long)
    hold = n // 3
    env = np.ones(n)
    env[hold:] = 10 ** (-30 * np.linspace(0, 1, n - hold) ** 1.5 / 20)
    long = long * env
    x = min(n, int(0.010 * RATE))
    ramp = np.linspace(0, 1, x)
    long[:x] = s[start:start + x] * (1 - ramp) + long[:x] * ramp
    tail = s[end:].copy()
    # the following sound joins the faded vowel at its level, not at full
    tail[:x] = tail[:x] * ramp
    return np.concatenate([s[:start], long, tail])


DENOISE_AMOUNT = 0.25


def denoise(raw):
    """The recording's own noise (room tone, hiss) taken out of every
    sound, by sox's spectral noise reduction with the noise profile of the
    synthesis' lead-in: what the recorded voice carries before its first
    word, without any tick in it. A synthesis with too short a lead-in is
    left as it is."""
    raw = np.asarray(raw, dtype=np.float64)
    first, _ = speech_span(rumble_off(raw))
    w = int(RATE * 0.010)
    lead = raw[w:max(w, first - 2 * w)]
    if len(lead) < 6 * w:
        return raw
    windows = lead[:len(lead) // w * w].reshape(-1, w)
    level = np.mean(windows ** 2, axis=1)
    quiet = windows[level <= np.percentile(level, 60)].ravel()
    with tempfile.TemporaryDirectory() as tmp:
        a, b, n, prof = (os.path.join(tmp, x) for x in ("a.wav", "b.wav", "n.wav", "noise.prof"))
        audio.write_wav(a, raw * 0.5)
        audio.write_wav(n, quiet * 0.5)
        audio.run(["sox", "-R", n, "-n", "noiseprof", prof])
        audio.run(["sox", "-R", a, b, "noisered", prof, str(DENOISE_AMOUNT)])
        return audio.read_wav(b)[:, 0] * 2.0


HUSH_BELOW_DB = 30.0    # a soft "f" or "th" is 20-35 dB under the loudest sound, but hisses
HUSH_KNEE_DB = 8.0
HUSH_BY_DB = 25.0
HISS_HZ = 2500.0        # a fricative or a burst has most of its energy above this
HISS_SHARE = 0.3


def hush(s):
    """The room tone and breath a recorded voice carries between and after
    its words lowered by up to 25 dB: every 5 ms that is more than 30 dB
    under the loudest (fully from 38 dB) and not a hiss (less than 30% of
    its energy above 2.5 kHz: a soft "f", "s", "h" or a stop's burst keeps
    it all); 5 ms to open, 40 ms to close. What is lowered then falls under
    the trim's gate."""
    s = np.asarray(s, dtype=np.float64)
    spec = np.fft.rfft(s)
    spec[np.fft.rfftfreq(len(s), 1 / RATE) < HISS_HZ] = 0
    high = np.fft.irfft(spec, len(s))
    db, high_db = levels_db(s), levels_db(high)
    hiss = high_db - db > 10 * np.log10(HISS_SHARE)
    depth = np.clip((db.max() - HUSH_BELOW_DB) - db, 0, HUSH_KNEE_DB) / HUSH_KNEE_DB * HUSH_BY_DB
    depth[hiss] = 0.0
    # open fast (the smallest depth in the next 5 ms), close slowly
    ahead = int(RATE * 0.005)
    depth = np.min(np.lib.stride_tricks.sliding_window_view(np.pad(depth, (0, ahead - 1), mode="edge"), ahead), axis=1)
    release = int(RATE * 0.040)
    depth = np.convolve(np.pad(depth, (release - 1, 0), mode="edge"), np.ones(release) / release, "valid")
    return s * 10 ** (-depth / 20)


def without_noise(raw, colour):
    """The synthesis with the recording's noise out as the voice's colour
    takes it out, and nothing else changed: what the synthesiser said, for
    measuring how long it said it (a recorded voice's room tone after a word
    would otherwise count as speech)."""
    s = denoise(raw) if colour.denoise else raw
    return hush(s) if colour.hush else s


def liven(s, style, colour=Colour()):
    """Widens the pitch movement around its median, and from 50% to 20%
    before the end of the voiced part glides from that to a pitch
    `rise_cents` above the median, held to the end: an excited exclamation
    instead of a flat, falling statement. The voice's colour multiplies the
    widening (or sets it) and the rise. The pitch track drives sox's bend,
    20 ms a step, or, for a `psola` colour, praat's resynthesis."""
    widen = colour.widen or style.widen * colour.liven
    rise_cents = style.rise_cents * colour.rise
    if widen == 1.0 and rise_cents == 0:
        return s
    t, f0 = praat.track(s) if colour.psola else pitch.track(s)
    if len(f0) < 5:
        return s
    grid = np.arange(0.0, len(s) / RATE, LIVEN_STEP_S)
    held, shift = _livened_cents(t, f0, grid, widen, rise_cents)
    if colour.psola:
        # the new contour itself, from just before the first voiced frame to
        # just after the last; unvoiced sounds keep what they had
        keep = (grid >= t[0] - LIVEN_STEP_S) & (grid <= t[-1] + LIVEN_STEP_S)
        return praat.resynthesise(s, grid[keep], np.median(f0) * 2 ** ((held + shift)[keep] / 1200))
    return _bent(s, shift)


LIVEN_STEP_S = 0.020
DECAY_QUIET = 0.01          # 40 dB under the clip's RMS


def _livened_cents(t, f0, grid, widen, rise_cents):
    """(held, shift) on the grid, in cents: the tracked contour smoothed,
    from its median, and how far each step moves to be livened (never more
    than `MAX_STEP_CENTS` from the step before)."""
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
    return held, _slew_limited((1 - x) * widen * held + x * rise_cents - held, MAX_STEP_CENTS)


def _bent(s, shift):
    """sox's bend by `shift` cents a grid step; voiced parts only."""
    step = LIVEN_STEP_S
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
    # burst; the unvoiced parts stay as they were spoken. The voiced ones
    # include what is too soft for the track, such as the quiet voiced tail
    # espeak-ng leaves after a word (30 dB under it): it takes the shift of
    # the end it follows, where unbent it sounded on far under the rise
    voiced = _voicing_mask(pitch.track(s, quiet=DECAY_QUIET)[0], len(s))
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


def shape(raw, style, lift_cents, colour=Colour()):
    """All steps in order. The speech is padded with silence first, so no
    effect's start-up or tail handling touches the first or last sound (the
    synthesisers end their files right at the final consonant)."""
    if colour.denoise:
        raw = denoise(raw)
    pad = np.zeros(int(RATE * PAD_S))
    # faded first: a file that starts or ends on its recording's noise
    # would otherwise meet the padding with a step, and the gate take it for a sound
    padded = np.concatenate([pad, fade(raw), pad])
    s = draw_out(lift(slow(warm(padded, colour.bright), style.tempo), lift_cents), colour.draw_out_s)
    s = liven(s, style, colour)
    return trim(hush(s) if colour.hush else s)


def span_s(s, noise_floor=True):
    """Length of the speech in seconds; a finished clip is measured without
    the noise floor (its speech fills it, so a percentile would be speech),
    as the asset test measures it."""
    first, last = speech_span(s, noise_floor)
    return (last - first) / RATE
