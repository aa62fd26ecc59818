"""Pitch of a voice clip: a per-frame fundamental estimate (normalised
autocorrelation with parabolic refinement), its range in semitones and the
movement over the last voiced part, which tells a rising exclamation from a
falling statement. Used to measure the speech before and after shaping."""
import numpy as np

from .audio import RATE

FRAME_S = 0.040
HOP_S = 0.010
F0_MIN, F0_MAX = 80.0, 600.0
VOICED = 0.55            # autocorrelation peak a frame needs to count as voiced
QUIET = 0.1              # frames under this share of the clip's RMS are not tracked


def track(samples, rate=RATE, quiet=QUIET):
    """(times, f0) of the voiced frames at least `quiet` of the clip's RMS;
    f0 in Hz."""
    s = np.asarray(samples, dtype=np.float64)
    if s.ndim == 2:
        s = s.mean(axis=1)
    n, hop = int(rate * FRAME_S), int(rate * HOP_S)
    lo, hi = int(rate / F0_MAX), int(rate / F0_MIN)
    loud = np.sqrt(np.mean(s ** 2)) if len(s) else 0.0
    times, f0 = [], []
    window = np.hanning(n)
    for start in range(0, len(s) - n, hop):
        frame = s[start:start + n] * window
        if np.sqrt(np.mean(frame ** 2)) < quiet * loud:
            continue
        spec = np.fft.rfft(frame, 2 * n)
        ac = np.fft.irfft(np.abs(spec) ** 2)[:n]
        if ac[0] <= 0:
            continue
        ac = ac / ac[0]
        # the window's own decay, so long lags are not penalised
        ac /= np.maximum(1e-3, np.correlate(window, window, "full")[n - 1:] / np.sum(window ** 2))
        seg = ac[lo:hi]
        best = float(np.max(seg))
        if best < VOICED:
            continue
        # the shortest lag nearly as good as the best: a period, not a multiple of it
        peaks = np.nonzero((seg[1:-1] >= 0.9 * best) & (seg[1:-1] >= seg[:-2]) & (seg[1:-1] >= seg[2:]))[0]
        lag = lo + 1 + int(peaks[0]) if len(peaks) else lo + int(np.argmax(seg))
        if lag + 1 >= n:
            continue
        a, b, c = ac[lag - 1], ac[lag], ac[lag + 1]
        shift = 0.5 * (a - c) / (a - 2 * b + c) if (a - 2 * b + c) != 0 else 0.0
        # the peak lies between its neighbours; a lag taken at the range's
        # edge is no peak, and its parabola could put the period anywhere
        shift = min(0.5, max(-0.5, shift))
        times.append((start + n / 2) / rate)
        f0.append(rate / (lag + shift))
    return _steady(np.array(times), np.array(f0))


def _steady(times, f0):
    """Octave slips folded back towards the local median, and single-frame
    glitches smoothed by a 5-frame median."""
    if len(f0) < 5:
        return times, f0
    # a slip can last a few frames (a creaky voice with a strong second
    # harmonic): folded against the median of the frames around it, first
    # 110 ms wide, then 50 ms
    for width in (11, 5):
        if len(f0) < width:
            continue
        pad = np.pad(f0, width // 2, mode="edge")
        local = np.median(np.lib.stride_tricks.sliding_window_view(pad, width), axis=1)
        st = 12 * np.log2(f0 / local)
        f0 = np.where(st > 7, f0 / 2, np.where(st < -7, f0 * 2, f0))
    pad = np.pad(f0, 2, mode="edge")
    return times, np.median(np.lib.stride_tricks.sliding_window_view(pad, 5), axis=1)


def figures(samples, rate=RATE):
    """Median f0 (Hz), range (semitones between the 5th and 95th percentile)
    and the final movement (semitones from the median of the voiced frames'
    middle third to the mean of their last fifth: positive rises)."""
    t, f0 = track(samples, rate)
    if len(f0) < 5:
        return dict(median=0.0, range=0.0, ending=0.0)
    st = 12 * np.log2(f0 / np.median(f0))
    lo, hi = np.percentile(st, [5, 95])
    k = len(st)
    ending = float(np.mean(st[-max(1, k // 5):]) - np.median(st[k // 3: 2 * k // 3 + 1]))
    return dict(median=float(np.median(f0)), range=float(hi - lo), ending=ending)
