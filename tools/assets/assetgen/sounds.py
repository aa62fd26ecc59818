"""Builds every sound: the effects and music named in the manifest and every
spoken clip of every language, normalised and encoded. Prints and returns
each one's figures, measured on the decoded file as the game will play it."""
import concurrent.futures
import sys

import numpy as np

from . import audio, effects, music, pitch, speech, voices

SPEECH_LUFS = -16.0
EFFECT_LUFS = {"spa_glitter.mp3": -24.0,   # under the praise word it plays with, so it never masks it
               "Try_again.mp3": -22.0}     # a wrong touch is met softly, quieter than any voice
MUSIC_LUFS = -20.0
TRUE_PEAK_DB = -1.0
# the limiter holds the sample peak; the decoded MP3's true peak lands a
# little above it, so start with some room and tighten when measured over
CEILING_DB = -1.8


def _encoded(name, samples, target, channels, kbps):
    """Normalised and encoded: loudness and true peak are measured on the
    decoded file and the gain and the limiter's ceiling corrected from it."""
    if name.endswith(".wav"):
        data = audio.wav_bytes(audio.fade_out(audio.normalise(samples, target, CEILING_DB), 10))
        return data, audio.report(name, data, channels)
    aim, ceiling = target, CEILING_DB
    for _ in range(4):
        s = audio.normalise(samples, aim, ceiling)
        data = audio.mp3_bytes(s, kbps)
        r = audio.report(name, data, channels)
        error = target - r["lufs"]
        if abs(error) < 0.1 and r["peak"] <= TRUE_PEAK_DB - 0.05:
            break
        aim += error
        if r["peak"] > TRUE_PEAK_DB - 0.05:
            ceiling -= r["peak"] - (TRUE_PEAK_DB - 0.15)
    return data, r


def _effect(entry):
    s = audio.fade_out(effects.EFFECTS[entry.name](), 20)
    return _encoded(entry.name, s, EFFECT_LUFS.get(entry.name, SPEECH_LUFS), 1, 128)


def _music(entry):
    return _encoded(entry.name, music.render(), MUSIC_LUFS, 2, 192)


def _voice(clip):
    shaped, raw = voices.speak(clip.text, clip.lang, clip.style)
    data, r = _encoded(clip.path, shaped, SPEECH_LUFS, 1, 128)
    before, after = pitch.figures(raw), pitch.figures(r["samples"])
    said = speech.without_noise(raw, voices.VOICES[clip.lang].colour)
    r.update(speech_s=speech.span_s(r["samples"], noise_floor=False), raw_speech_s=speech.span_s(speech.rumble_off(said)),
             range_raw=before["range"], range=after["range"],
             ending_raw=before["ending"], ending=after["ending"])
    return data, r


def _run(jobs, work):
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        futures = {pool.submit(fn, arg): name for name, (fn, arg) in work.items()}
        done = {}
        for f in concurrent.futures.as_completed(futures):
            done[futures[f]] = f.result()
            if len(done) % 50 == 0:
                print("sounds: %d of %d made" % (len(done), len(futures)), file=sys.stderr, flush=True)
        return done


def build_all(entries, clips, jobs):
    """entries: manifest rows of effects and music; clips: spoken clips.
    Returns ({path: bytes}, {path: figures})."""
    work = {}
    for e in entries:
        if e.name in effects.EFFECTS:
            work[e.name] = (_effect, e)
        elif e.name == "Humdrift.mp3":
            work[e.name] = (_music, e)
        elif e.name not in {c.file for c in clips}:
            raise SystemExit("no recipe for sound %s" % e.name)
    for c in clips:
        work[c.path] = (_voice, c)
    results = _run(jobs, work)
    print("%-28s %7s %8s %8s %8s %8s %8s %7s %7s" % ("sound", "LUFS", "peak dBTP", "lead ms", "length s",
                                                    "speech s", "raw s", "range", "ending"))
    for name in sorted(results):
        _, r = results[name]
        voice = "speech_s" in r
        print("%-28s %7.1f %8.2f %8.1f %8.2f %8s %8s %7s %7s" % (
            name, r["lufs"], r["peak"], r["lead"], r["length"],
            "%.2f" % r["speech_s"] if voice else "", "%.2f" % r["raw_speech_s"] if voice else "",
            "%.1f" % r["range"] if voice else "", "%+.1f" % r["ending"] if voice else ""))
    return {n: d for n, (d, _) in results.items()}, {n: r for n, (_, r) in results.items()}


def summary(figures, clips):
    """Mean loudness and true peak per group, for the closing lines."""
    groups = {"prompts": [], "praise": [], "counting": [], "glitter": []}
    by_path = {c.path: c for c in clips}
    for path, r in figures.items():
        c = by_path.get(path)
        if c is not None:
            key = {speech.PRAISE: "praise", speech.COUNT: "counting"}.get(c.style, "prompts")
        elif path == "spa_glitter.mp3":
            key = "glitter"
        else:
            continue
        groups[key].append((r["lufs"], r["peak"]))
    for key, values in groups.items():
        if values:
            v = np.array(values)
            print("%-9s %3d clips  %6.1f .. %6.1f LUFS  true peak at most %6.2f dBTP"
                  % (key, len(v), v[:, 0].min(), v[:, 0].max(), v[:, 1].max()))
