"""The sound effects, synthesised: a soft click, a cheerful start jingle, a
short sparkle and the kind "try again" of a wrong touch."""
import numpy as np

from .audio import RATE


def _t(seconds):
    return np.arange(int(RATE * seconds)) / RATE


def bell(freq, seconds, decay, partials=((1.0, 1.0), (2.0, 0.35), (3.0, 0.12), (5.4, 0.06))):
    """A struck tone: a few partials, higher ones dying faster, a 2 ms attack."""
    t = _t(seconds)
    out = np.zeros_like(t)
    for ratio, amp in partials:
        out += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-t * decay * (0.6 + 0.4 * ratio))
    attack = np.minimum(1.0, t / 0.002)
    return out * attack


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def tap():
    """A soft wooden 'tock': a short falling tone, no harsh transient."""
    t = _t(0.09)
    f = 900 * np.exp(-t * 18) + 500
    phase = 2 * np.pi * np.cumsum(f) / RATE
    s = np.sin(phase) * np.exp(-t * 55) * np.minimum(1.0, t / 0.0015)
    s += 0.25 * np.sin(2 * phase) * np.exp(-t * 90)
    return s


def play_jingle():
    """A rising major arpeggio on music-box bells: C5 E5 G5 C6."""
    out = np.zeros(int(RATE * 0.95))
    for i, n in enumerate((72, 76, 79, 84)):
        start = int(RATE * 0.085 * i)
        tone = bell(midi(n), 0.95 - 0.085 * i, 5.0 if i < 3 else 3.5) * (0.8 if i < 3 else 1.0)
        out[start:start + len(tone)] += tone[:len(out) - start]
    return out


GLITTER_FLOOR_HZ = 6500.0


def glitter():
    """A shower of tiny high bells rising in pitch (fixed seed), all above
    6.5 kHz: the praise word it plays with has its consonants in 2-6 kHz,
    and the glitter leaves that band to them (what the attacks spread below
    is filtered out)."""
    rnd = np.random.default_rng(20240611)
    out = np.zeros(int(RATE * 0.9))
    scale = [116, 118, 120, 123, 125, 127]    # G#8 (6.6 kHz) to G9 (12.5 kHz)
    for i in range(16):
        start = int(RATE * (0.012 + i * 0.036 + rnd.uniform(0, 0.012)))
        n = scale[min(len(scale) - 1, int(i / 16 * len(scale) + rnd.integers(0, 2)))]
        tone = bell(midi(n), 0.45, 9.0, partials=((1.0, 1.0),)) * rnd.uniform(0.5, 0.9)
        end = min(len(out), start + len(tone))
        out[start:end] += tone[:end - start]
    spec = np.fft.rfft(out)
    freqs = np.fft.rfftfreq(len(out), 1 / RATE)
    spec *= np.clip((freqs - (GLITTER_FLOOR_HZ - 1000)) / 1000, 0, 1) ** 2
    return np.fft.irfft(spec, len(out))


def try_again():
    """Two soft, round marimba notes stepping down a third (E5 then C5), with
    no high partials and slow attacks: a gentle "hm-mm", never a buzzer."""
    out = np.zeros(int(RATE * 0.55))
    for i, n in enumerate((76, 72)):
        start = int(RATE * 0.16 * i)
        t = _t(0.55 - 0.16 * i)
        tone = (np.sin(2 * np.pi * midi(n) * t) + 0.18 * np.sin(2 * np.pi * midi(n) * 4 * t) * np.exp(-t * 30))
        tone *= np.exp(-t * 9.0) * np.minimum(1.0, t / 0.012)
        out[start:start + len(tone)] += tone[:len(out) - start] * (1.0 if i == 0 else 0.9)
    return out


EFFECTS = {"Tap.mp3": tap, "PLay_button.wav": play_jingle, "spa_glitter.mp3": glitter, "Try_again.mp3": try_again}
