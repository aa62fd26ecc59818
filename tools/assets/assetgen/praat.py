"""Pitch through praat: its tracker (autocorrelation with a path search
over the candidates, so a creak or a strong second harmonic does not slip
an octave) and its PSOLA resynthesis, which sets a new pitch contour period
by period and leaves every unvoiced sound as it was. Used for the recorded
Russian voice, whose creaky low periods sox's phase-vocoder bend garbles
(it loses their fundamental: a 135 Hz vowel bent to 160 Hz came out tracked
at 316 Hz by both trackers)."""
import os
import tempfile

import numpy as np

from . import audio
from .audio import RATE

FLOOR_HZ, CEILING_HZ = 75, 600
STEP_S = 0.01

_TRACK = """form track
  sentence wav
  real floor
  real ceiling
  real step
endform
Read from file: wav$
To Pitch: step, floor, ceiling
n = Get number of frames
for i to n
  f = Get value in frame: i, "Hertz"
  t = Get time from frame number: i
  if f <> undefined
    appendInfoLine: fixed$(t, 4), " ", fixed$(f, 3)
  endif
endfor
"""

_RESYNTHESISE = """form resynthesise
  sentence wav
  sentence tier
  sentence out
  real floor
  real ceiling
  real step
endform
m = Read from file: wav$
m = To Manipulation: step, floor, ceiling
t = Read from file: tier$
selectObject: m, t
Replace pitch tier
selectObject: m
Get resynthesis (overlap-add)
Save as WAV file: out$
"""


def _praat(tmp, script, *args):
    path = os.path.join(tmp, "script.praat")
    with open(path, "w") as f:
        f.write(script)
    try:
        return audio.run(["praat", "--run", path, *[str(a) for a in args]]).stdout.decode()
    except FileNotFoundError:
        raise SystemExit("praat is not installed (scripts/setup --assets installs it)")


def track(samples):
    """(times, f0) of the voiced frames, 10 ms apart; f0 in Hz."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "a.wav")
        audio.write_wav(wav, np.asarray(samples) * 0.5)
        rows = [line.split() for line in _praat(tmp, _TRACK, wav, FLOOR_HZ, CEILING_HZ, STEP_S).splitlines() if line.strip()]
    a = np.array(rows, dtype=np.float64).reshape(-1, 2)
    return a[:, 0], a[:, 1]


def resynthesise(samples, times, hz):
    """The samples with their pitch set to `hz` at `times` (linear between
    them), by PSOLA; the same length as they came."""
    s = np.asarray(samples, dtype=np.float64)
    with tempfile.TemporaryDirectory() as tmp:
        wav, tier, out = (os.path.join(tmp, x) for x in ("a.wav", "t.PitchTier", "b.wav"))
        audio.write_wav(wav, s * 0.5)
        with open(tier, "w") as f:
            f.write('File type = "ooTextFile"\nObject class = "PitchTier"\n\n0\n%.6f\n%d\n' % (len(s) / RATE, len(times)))
            f.writelines("%.4f\n%.3f\n" % (t, h) for t, h in zip(times, hz))
        _praat(tmp, _RESYNTHESISE, wav, tier, out, FLOOR_HZ, CEILING_HZ, STEP_S)
        r = audio.read_wav(out)[:, 0] * 2.0
    return r[:len(s)] if len(r) >= len(s) else np.concatenate([r, np.zeros(len(s) - len(r))])
