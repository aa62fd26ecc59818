"""Which synthesiser speaks each language, and the comparison behind it.

Only Debian main is reachable here, so the candidates are festival's voices
(the HTS voice for English, recorded diphone or unit-selection voices for
Italian and Russian) and espeak-ng; MBROLA, Pico and RHVoice are not in main.
`VOICES` holds the choice per language, `CANDIDATES` everything compared;
tools/assets/README.md says why each choice won."""
import os
import tempfile
from dataclasses import dataclass, field

from . import audio, speech


@dataclass(frozen=True)
class Voice:
    engine: str                 # festival, espeak-ng or flite
    name: str                   # festival voice function, espeak-ng voice, flite voice
    lift_cents: int = 200       # pitch lift after synthesis
    encoding: str = "utf-8"     # festival's older voices read Latin-1
    options: tuple = field(default_factory=tuple)
    colour: speech.Colour = speech.Colour()


def _festival(voice, text, out):
    with tempfile.NamedTemporaryFile("wb", suffix=".txt", delete=False) as f:
        f.write((text + "\n").encode(voice.encoding))
        src = f.name
    try:
        audio.run(["text2wave", "-eval", "(%s)" % voice.name, src, "-o", out])
    finally:
        os.unlink(src)


def _espeak(voice, text, out):
    # espeak-ng's own rate stays at its default; the slowing is done in speech.slow
    audio.run(["espeak-ng", "-v", voice.name, *voice.options, "-w", out, text])


def _flite(voice, text, out):
    audio.run(["flite", "-voice", voice.name, "-t", text, "-o", out])


ENGINES = {"festival": _festival, "espeak-ng": _espeak, "flite": _flite}


def _espeak_female(lang):
    return Voice("espeak-ng", lang + "+f3", lift_cents=0, options=("-p", "62"))


VOICES = {
    "en": Voice("festival", "voice_cmu_us_slt_arctic_hts", colour=speech.Colour(bright=True)),
    "it": Voice("festival", "voice_lp_diphone", lift_cents=150, encoding="latin-1",
                colour=speech.Colour(liven=1.6, rise=1.3, draw_out_s=0.12)),
    "ru": Voice("festival", "voice_msu_ru_nsh_clunits", lift_cents=450,
                colour=speech.Colour(widen=0.75, psola=True, hush=True, denoise=True)),
    "ar": _espeak_female("ar"),
    "zh": _espeak_female("cmn-latn-pinyin"),
    "fr": _espeak_female("fr"),
    "de": _espeak_female("de"),
    "hi": _espeak_female("hi"),
    "ja": _espeak_female("ja"),
    "ko": _espeak_female("ko"),
    "es": _espeak_female("es"),
}

CANDIDATES = {
    "en": {"festival-hts": VOICES["en"], "flite-slt": Voice("flite", "slt"),
           "espeak-ng": _espeak_female("en-us")},
    "it": {"festival-lp": VOICES["it"], "festival-pc": Voice("festival", "voice_pc_diphone", 450, "latin-1"),
           "espeak-ng": _espeak_female("it")},
    "ru": {"festival-nsh": VOICES["ru"], "espeak-ng": _espeak_female("ru")},
}
for _lang, _voice in VOICES.items():
    CANDIDATES.setdefault(_lang, {"espeak-ng": _voice})


def synthesise(text, lang, voice=None):
    """The engine's unprocessed speech as mono 44.1 kHz float samples."""
    voice = voice or VOICES[lang]
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        ENGINES[voice.engine](voice, text, raw)
        return speech.load_raw(raw)


def speak(text, lang, style, voice=None):
    """(shaped clip, unprocessed synthesis) for one text."""
    voice = voice or VOICES[lang]
    raw = synthesise(text, lang, voice)
    return speech.shape(raw, style, voice.lift_cents, voice.colour), raw


def compare(out_dir, phrases):
    """Writes every candidate voice of every language saying the same few
    texts, shaped alike and at one loudness, for listening side by side;
    `phrases` maps a language to its texts. Returns the files written."""
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for lang, candidates in sorted(CANDIDATES.items()):
        for label, voice in candidates.items():
            for i, text in enumerate(phrases.get(lang, ())):
                clip, _ = speak(text, lang, speech.PRAISE, voice)
                name = "%s_%s_%d.wav" % (lang, label, i + 1)
                audio.write_wav(os.path.join(out_dir, name), audio.normalise(clip, -16.0, -1.6))
                written.append(name)
    return written
