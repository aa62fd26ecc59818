"""The spoken-text check finds what a child would not understand, and
nothing in texts a child does understand. Each case is phonemised by
espeak-ng, as the check does for the real clips."""
import unittest

from assetgen import phonemes
from assetgen import voices
from assetgen.voices import Voice

CMN_AS_ENGLISH = Voice("espeak-ng", "cmn+f3", lift_cents=0, options=("-p", "62"))

# (language, text, voice or None for the generator's own, the fault expected or None)
CASES = [
    ("zh", "点一点蓝色的玫瑰！", CMN_AS_ENGLISH, "switches language"),
    ("zh", "点一点英文名字是B开头的玩具！", None, "Latin letters read aloud"),
    ("zh", "十！", None, None),
    # the voice's dictionary reads this pair with a syllable too many
    ("zh", "点一点蓝色的玫瑰！", None, "9 syllables read for 8 characters"),
    ("zh", "点一点蓝色的玫\u200b瑰！", None, None),
    ("ar", "خمسة!", None, "word without a vowel"),
    ("ar", "أين الوردة الزرقاء؟", None, "not vowelled"),
    ("ar", "خَمْسَهْ!", None, None),
    ("ar", "أَيْنَ الْوَرْدَةُ الز\u0651َرْقَاءْ؟", None, None),   # shadda before its vowel
    # the same word with its vowel mark before the shadda: the voice drops the vowel
    ("ar", "سِتَ\u0651هْ!", None, "shadda after its vowel"),
    # a doubled ya, or a ya with a vowel after a kasra, is read as a long
    # vowel, the glide lost; written out it is kept
    ("ar", "هَي\u0651َا!", None, "glide lost"),
    ("ar", "هَيْيَا!", None, None),
    ("ar", "ثَمَانِيَهْ!", None, "glide lost"),
    ("ar", "ثَمَانِيْيَهْ!", None, None),
    ("ja", "「ぼ」で はじまる おもちゃは どれかな？", None, "particle"),
    ("ja", "「ぼ」で はじまる おもちゃわ どれかな？", None, None),
    ("ja", "はっかくけいを さわってね！", None, None),
    ("en", "Count 3!", None, "digit read aloud"),
    ("en", "I like it!", None, None),
    ("ru", "Нажми на игрушку на B!", None, "Latin letters read aloud"),
    ("de", "Tipp auf das Spielzeug, das mit A anfängt!", None, "Latin letter read aloud"),
    ("de", "Tipp auf das Spielzeug, das mit Ah anfängt!", None, None),
    # espeak-ng's phoneme input is said, not spelled
    ("de", "Tipp auf die [[o'rA~:Z@]] Rose!", None, None),
    ("fr", "J'adore !", None, None),
    ("it", "Tocca l'ovale!", None, None),
    ("es", "¡Oh, guau!", None, None),
]


def assert_found(test, found, expected, reading):
    """`expected` None: no fault at all; else a fault starting with it."""
    if expected is None:
        test.assertEqual(found, [], reading)
    else:
        test.assertTrue(any(f.startswith(expected) for f in found), (reading, found))


class SpokenTextCheck(unittest.TestCase):
    def test_cases(self):
        for lang, text, voice, expected in CASES:
            with self.subTest(lang=lang, text=text):
                ipa, found = phonemes.read(text, lang, voice)
                assert_found(self, found, expected, ipa)


if __name__ == "__main__":
    unittest.main()


# (language, text, the fault festival's own reading shows, or None)
FESTIVAL_CASES = [
    ("ru", "Покажи восьмиугольник!", "festival stresses no syllable"),
    ("ru", "Покажи восьмиуг+ольник!", None),
    ("en", "Let's count the toys!", None),    # the clitic 's is part of its word
    ("it", "Tocca l'ottagono!", None),
]


@unittest.skipUnless(phonemes.festival_available(), "festival is not installed (scripts/setup --assets)")
class FestivalReading(unittest.TestCase):
    def test_cases(self):
        for lang, text, expected in FESTIVAL_CASES:
            with self.subTest(lang=lang, text=text):
                words = phonemes.festival_words(text, voices.VOICES[lang])
                assert_found(self, phonemes.festival_faults(words), expected, words)
