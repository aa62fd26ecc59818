"""The spoken praise words and numbers.

Speech comes from festival with the HTS voice cmu_us_slt_arctic_hts, which
sounds far more human than flite's slt (16 kHz, dull) or espeak-ng (a formant
synthesiser with rigid, buzzy formants); `compare_voices` writes all three for
the same words so they can be heard side by side. sox then lifts the pitch by
200 cents, slows the delivery a little, brightens it, trims the silence and
fades the end."""
import os
import subprocess
import tempfile

from . import audio

WORDS = {
    "Fantastic!.mp3": "Fantastic!",
    "good.mp3": "Good!",
    "I like it.mp3": "I like it!",
    "nice.mp3": "Nice!",
    "nice1.mp3": "Very nice!",
    "ohwow.mp3": "Oh, wow!",
    "Perfect.mp3": "Perfect!",
}
NUMBERS = ["One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"]
for _i, _w in enumerate(NUMBERS, 1):
    WORDS["Count_%d.mp3" % _i] = _w + "!"

FESTIVAL = "(voice_cmu_us_slt_arctic_hts)"


def festival(text, out):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(text + "\n")
        src = f.name
    try:
        audio.run(["text2wave", "-eval", FESTIVAL, src, "-o", out])
    finally:
        os.unlink(src)


def flite(text, out):
    audio.run(["flite", "-voice", "slt", "-t", text, "-o", out])


def espeak(text, out):
    audio.run(["espeak-ng", "-v", "en-us+f3", "-s", "140", "-p", "60", text, "-w", out])


ENGINES = {"festival": festival, "flite": flite, "espeak-ng": espeak}


def shape(raw, out):
    """Mono 44.1 kHz, +200 cents, 14% slower, gentle high-pass and presence lift,
    leading and trailing silence trimmed."""
    audio.run(["sox", "-R", raw, "-r", str(audio.RATE), "-c", "1", "-b", "16", out,
               "highpass", "90", "lowpass", "9500", "pitch", "200", "tempo", "-s", "0.86",
               "equalizer", "3200", "1.0q", "+2.5", "equalizer", "250", "1.0q", "-1.5",
               "silence", "1", "0.004", "-48d", "reverse", "silence", "1", "0.02", "-52d", "reverse",
               "rate", str(audio.RATE), "dither", "-s"])


def speak(text, engine="festival"):
    with tempfile.TemporaryDirectory() as tmp:
        raw, shaped = os.path.join(tmp, "raw.wav"), os.path.join(tmp, "shaped.wav")
        ENGINES[engine](text, raw)
        shape(raw, shaped)
        return audio.read_wav(shaped)


def compare(out_dir, words=("Fantastic!", "Perfect!", "Seven!")):
    """Writes the same words in every engine, shaped alike, for listening side
    by side; returns the file names written."""
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for engine in ENGINES:
        for text in words:
            name = "%s_%s.wav" % (engine, text.strip("!").lower())
            s = audio.normalise(speak(text, engine), -16.0, -1.6)
            audio.write_wav(os.path.join(out_dir, name), s)
            written.append(name)
    return written
