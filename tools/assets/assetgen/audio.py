"""Loudness, true peak and silence measurement, normalisation and encoding.

Loudness is measured with ffmpeg's ebur128 filter (integrated, EBU R128).
A clip shorter than 3 s is measured as the clip repeated to at least 3 s,
which keeps its mean loudness but gives the gating blocks enough audio.
Normalisation applies one gain and a look-ahead limiter that holds the peak."""
import os
import re
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100


def run(cmd):
    out = subprocess.run(cmd, capture_output=True, check=False)
    if out.returncode != 0:
        raise RuntimeError("%s failed:\n%s" % (cmd[0], out.stderr.decode(errors="replace")[-2000:]))
    return out


def read_wav(path):
    """Samples as float64 in -1..1, shape (n, channels)."""
    with wave.open(path, "rb") as w:
        ch, width, n = w.getnchannels(), w.getsampwidth(), w.getnframes()
        raw = w.readframes(n)
    assert width == 2, "16-bit PCM expected"
    return np.frombuffer(raw, dtype="<i2").reshape(-1, ch).astype(np.float64) / 32768.0


def write_wav(path, samples, rate=RATE):
    """16-bit PCM with a plain RIFF header (no extra chunks)."""
    s = np.asarray(samples, dtype=np.float64)
    if s.ndim == 1:
        s = s[:, None]
    pcm = np.clip(np.round(s * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(s.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def decode(path, channels):
    """Any audio file decoded by ffmpeg to float samples at 44.1 kHz."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "d.wav")
        run(["ffmpeg", "-v", "error", "-i", path, "-ac", str(channels), "-ar", str(RATE),
             "-c:a", "pcm_s16le", "-y", out])
        return read_wav(out)


def measure(samples):
    """(integrated loudness in LUFS, true peak in dBTP) of float samples, by
    ebur128 with its 4x oversampled peak meter; the loudness of a clip under
    3 s is that of the clip repeated to 3 s."""
    s = np.asarray(samples)
    if s.ndim == 1:
        s = s[:, None]
    if len(s) < 3 * RATE:
        s = np.tile(s, (int(np.ceil(3 * RATE / max(1, len(s)))), 1))
    with tempfile.TemporaryDirectory() as tmp:
        p = os.path.join(tmp, "m.wav")
        write_wav(p, s)
        out = run(["ffmpeg", "-nostats", "-hide_banner", "-i", p, "-filter_complex", "ebur128=peak=true",
                   "-f", "null", "-"])
    text = out.stderr.decode(errors="replace")
    summary = text[text.rfind("Summary:"):]
    lufs = float(re.search(r"I:\s+(-?[\d.]+) LUFS", summary).group(1))
    peak = re.search(r"True peak:\s+Peak:\s+(-?[\d.]+|-inf) dBFS", summary).group(1)
    return lufs, (-120.0 if peak == "-inf" else float(peak))


def loudness(samples):
    """Integrated loudness (LUFS) of float samples."""
    return measure(samples)[0]


def peak_db(samples):
    p = float(np.max(np.abs(samples)))
    return -120.0 if p == 0 else 20 * np.log10(p)


def leading_silence_ms(samples, threshold_db=-50.0):
    s = np.abs(np.asarray(samples)).max(axis=1) if np.ndim(samples) == 2 else np.abs(samples)
    idx = np.nonzero(s > 10 ** (threshold_db / 20))[0]
    return 0.0 if len(idx) == 0 else idx[0] * 1000.0 / RATE


def limit(samples, ceiling_db, gain_db):
    """One gain, then ffmpeg's look-ahead limiter holding the peak at the ceiling."""
    s = np.asarray(samples)
    ch = 1 if s.ndim == 1 else s.shape[1]
    with tempfile.TemporaryDirectory() as tmp:
        a, b = os.path.join(tmp, "a.wav"), os.path.join(tmp, "b.wav")
        # the limiter works in float; keep headroom in the 16-bit hand-over
        write_wav(a, s * 0.25)
        run(["ffmpeg", "-v", "error", "-i", a, "-af",
             "volume=%.3fdB,alimiter=limit=%.5f:level=false:latency=true:attack=2:release=40"
             % (gain_db + 12.0412, 10 ** (ceiling_db / 20)),
             "-ac", str(ch), "-ar", str(RATE), "-c:a", "pcm_s16le", "-y", b])
        return read_wav(b)


def normalise(samples, target_lufs, ceiling_db):
    """Gain to the target loudness with the peak held under the ceiling; the
    limiter takes a little loudness, so the gain is corrected once."""
    gain = target_lufs - loudness(samples)
    out = limit(samples, ceiling_db, gain)
    gain += target_lufs - loudness(out)
    return limit(samples, ceiling_db, gain)


def fade_out(samples, ms):
    s = np.array(samples, dtype=np.float64)
    n = min(len(s), int(RATE * ms / 1000))
    ramp = np.cos(np.linspace(0, np.pi / 2, n)) ** 2
    s[len(s) - n:] *= ramp[:, None] if s.ndim == 2 else ramp
    return s


def mp3_bytes(samples, kbps):
    """MP3 by lame: constant bit rate, no ReplayGain, no ID3 tag."""
    s = np.asarray(samples)
    ch = 1 if s.ndim == 1 else s.shape[1]
    with tempfile.TemporaryDirectory() as tmp:
        a, b = os.path.join(tmp, "a.wav"), os.path.join(tmp, "b.mp3")
        write_wav(a, s)
        run(["lame", "--silent", "--noreplaygain", "-q", "2", "-b", str(kbps), "--cbr",
             "-m", "m" if ch == 1 else "j", "--resample", "44.1", a, b])
        with open(b, "rb") as f:
            return f.read()


def wav_bytes(samples):
    with tempfile.TemporaryDirectory() as tmp:
        a = os.path.join(tmp, "a.wav")
        write_wav(a, samples)
        with open(a, "rb") as f:
            return f.read()


def report(name, data, channels):
    """Loudness, peak, leading silence and length of the file as it will be played."""
    with tempfile.TemporaryDirectory() as tmp:
        p = os.path.join(tmp, "clip" + os.path.splitext(name)[1])
        with open(p, "wb") as f:
            f.write(data)
        s = decode(p, channels)
    lufs, true_peak = measure(s)
    return dict(lufs=lufs, peak=true_peak, lead=leading_silence_ms(s), length=len(s) / RATE, samples=s)
