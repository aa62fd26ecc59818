"""Builds every asset named in manifest.tsv into the asset folder."""
import argparse
import concurrent.futures
import os
import sys
import time

from . import manifest, phrases, render
from .manifest import HERE

REPO = os.path.dirname(os.path.dirname(HERE))
PICTURE_KINDS = ("png", "jpeg")
# Every picture is also drawn at twice its size into this subfolder, for
# screens that show more than one pixel per unit (the engine's lookup takes
# it there; the size in units is the same).
SHARP_DIR = "2x"
SHARP_SCALE = 2
# The desktop icons (desktop_icons.py), installed beside the desktop entry
# (not game assets).
ICON_DIR = os.path.join(REPO, "app", "desktop", "icons")
# The web page's home-screen icons (web_icons.py, its manifest's), beside the page.
WEB_ICON_DIR = os.path.join(REPO, "app", "web", "icons")


def write_if_changed(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def build_picture(entry, make, scale=1):
    img = render.to_image(make(), scale)
    if img.size != (entry.width * scale, entry.height * scale):
        raise RuntimeError("%s: drawn at %dx%d at %dx, manifest says %dx%d"
                           % (entry.name, img.size[0], img.size[1], scale, entry.width, entry.height))
    data = render.png_bytes(img) if entry.kind == "png" else render.jpeg_bytes(img)
    return img, data


def check_speech(table, write_table, others, festival):
    import dataclasses

    from . import phonemes, voices
    unknown = set(others) - set(voices.VOICES)
    if unknown:
        raise SystemExit("--voice: no language %s" % ", ".join(sorted(unknown)))

    def voice_for(lang):
        mine = voices.VOICES[lang]
        if lang not in others:
            return mine
        return dataclasses.replace(mine, engine="espeak-ng", name=others[lang],
                                   options=mine.options if mine.engine == "espeak-ng" else ())
    rows = phonemes.check(phrases.clips(table), voice_for, festival and phonemes.festival_available())
    bad = [(c, ipa, f) for c, ipa, f in rows if f]
    for c, ipa, f in bad:
        print("%s: %s -> %s\n    %s" % (c.path, c.text, ipa, "\n    ".join(f)))
    if write_table:
        phonemes.write_table(os.path.join(HERE, "README.md"), rows)
    print("spoken text: %d clips read, %d with faults" % (len(rows), len(bad)))
    return 1 if bad else 0


def main(argv=None):
    ap = argparse.ArgumentParser(prog="tools/assets/generate", description=__doc__)
    ap.add_argument("--out", default=os.path.join(REPO, "assets"), help="asset folder (default: assets/)")
    ap.add_argument("--build", default=os.path.join(REPO, "build"), help="folder for the contact sheet")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--only", choices=("pictures", "particles", "sounds", "font", "icons"), action="append",
                    help="build only these groups (default: all)")
    ap.add_argument("--compare-voices", action="store_true",
                    help="write the same words in every candidate voice of every language to build/voice-compare/")
    ap.add_argument("--check-speech", action="store_true",
                    help="phonemise every clip's spoken text with its voice and fail on what a child would "
                         "not understand (see assetgen/phonemes.py)")
    ap.add_argument("--write-table", action="store_true",
                    help="with --check-speech: write the phoneme table into tools/assets/README.md")
    ap.add_argument("--table", default=phrases.TABLE, help="the translation table (default: assets/translations.json)")
    ap.add_argument("--espeak-only", action="store_true",
                    help="with --check-speech: read festival's voices by espeak-ng only, not by festival too "
                         "(the test suite does not need festival)")
    ap.add_argument("--voice", action="append", default=[], metavar="LANG=VOICE",
                    help="with --check-speech: read a language with this espeak-ng voice instead of its own "
                         "(to check clips made with an earlier voice)")
    ap.add_argument("names", nargs="*",
                    help="build only these asset names (a voice in every language, or LANG/NAME for one)")
    args = ap.parse_args(argv)
    if args.compare_voices:
        from . import voices
        out = os.path.join(args.build, "voice-compare")
        for name in voices.compare(out, phrases.samples_for_comparison()):
            print(os.path.join(out, name))
        return 0
    if args.check_speech:
        try:
            others = dict(v.split("=", 1) for v in args.voice)
        except ValueError:
            ap.error("--voice takes LANG=VOICE")
        return check_speech(args.table, args.write_table, others, not args.espeak_only)
    groups = set(args.only or ("pictures", "particles", "sounds", "font", "icons"))
    entries = manifest.load()
    clips = phrases.clips()
    wanted = set(args.names)
    unknown = wanted - {e.name for e in entries} - {c.file for c in clips} - {c.path for c in clips}
    if unknown:
        ap.error("not in the manifest nor the spoken clips: %s" % ", ".join(sorted(unknown)))
    pick = [e for e in entries if not wanted or e.name in wanted]
    pick_clips = [c for c in clips if not wanted or c.file in wanted or c.path in wanted]
    os.makedirs(args.out, exist_ok=True)
    started = time.time()
    outputs = {}

    from . import particles, pictures
    pics = pictures.registry()
    pics.update(particles.TEXTURES)
    if "pictures" in groups:
        todo = [e for e in pick if e.kind in PICTURE_KINDS]
        missing = [e.name for e in todo if e.name not in pics]
        if missing:
            raise SystemExit("no drawing for: %s" % ", ".join(missing))
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            futures = {pool.submit(build_picture, e, pics[e.name], scale): (e, scale)
                       for e in todo for scale in (1, SHARP_SCALE)}
            for fut in concurrent.futures.as_completed(futures):
                e, scale = futures[fut]
                img, data = fut.result()
                outputs[e.name if scale == 1 else os.path.join(SHARP_DIR, e.name)] = data
        sharp = sum(len(d) for n, d in outputs.items() if n.startswith(SHARP_DIR + os.sep))
        print("pictures: %d drawn, each also at %dx in %s/ (%.1f MB)" % (len(todo), SHARP_SCALE, SHARP_DIR, sharp / 1e6))
    if "particles" in groups:
        for e in pick:
            if e.kind == "plist":
                outputs[e.name] = particles.plist_bytes(e.name)
        print("particles: %d files" % sum(1 for e in pick if e.kind == "plist"))
    if "font" in groups:
        from . import font
        for e in pick:
            if e.kind == "font":
                language = font.language_of(e.name)
                outputs[e.name] = font.script_font_bytes(language) if language else font.font_bytes()
            elif e.kind == "text":
                outputs[e.name] = font.script_licence_bytes() if e.name == font.NOTO_LICENCE_NAME else font.licence_bytes()
    if "sounds" in groups:
        from . import figures, phonemes, sounds
        # no clip is made of a text its voice would say wrong
        bad = [(c, f) for c, _, f in phonemes.check(pick_clips, festival=True) if f]
        if bad:
            raise SystemExit("spoken text a child would not understand (see --check-speech):\n" +
                             "\n".join("%s: %s" % (c.path, "; ".join(f)) for c, f in bad))
        data, measured = sounds.build_all([e for e in pick if e.kind in ("mp3", "wav")], pick_clips, args.jobs)
        outputs.update(data)
        keep = {e.name for e in entries if e.kind in ("mp3", "wav")} | {c.path for c in clips}
        figures.write(measured, {c.path: c.text for c in clips}, keep)
        sounds.summary(measured, clips)

    changed = sum(write_if_changed(os.path.join(args.out, n), data) for n, data in outputs.items())
    print("wrote %d files (%d changed) in %.1f s" % (len(outputs), changed, time.time() - started))
    if "icons" in groups and not wanted:
        from . import desktop_icons
        sizes = desktop_icons.write_all(ICON_DIR, write_if_changed)
        print("icons: %s and SVG in %s" % (", ".join(str(s) for s in sizes), os.path.relpath(ICON_DIR, REPO)))
        from . import web_icons
        names = web_icons.write(WEB_ICON_DIR, write_if_changed)
        print("web icons: %s in %s" % (", ".join(names), os.path.relpath(WEB_ICON_DIR, REPO)))

    if not wanted and not args.only:
        known = ({e.name for e in entries} | {e.name.split("/")[0] for e in entries} | {c.path for c in clips}
                 | {"README.md", SHARP_DIR})
        sharp_known = {e.name for e in entries if e.kind in PICTURE_KINDS}
        for folder in [""] + [lang for lang in phrases.LANGUAGES if lang != phrases.DEFAULT]:
            here = os.path.join(args.out, folder)
            for f in sorted(os.listdir(here)) if os.path.isdir(here) else ():
                path = os.path.join(folder, f) if folder else f
                if path not in known and not (not folder and f in phrases.LANGUAGES):
                    print("warning: %s is in the asset folder but not in the manifest" % path, file=sys.stderr)
        for f in sorted(os.listdir(os.path.join(args.out, SHARP_DIR))):
            if f not in sharp_known:
                print("warning: %s/%s is not a picture of the manifest" % (SHARP_DIR, f), file=sys.stderr)
    if "pictures" in groups:
        from . import contact_sheet
        os.makedirs(args.build, exist_ok=True)
        sheet = os.path.join(args.build, "assets-contact-sheet.png")
        contact_sheet.write(sheet, [e for e in entries if e.kind in PICTURE_KINDS], args.out)
        print("contact sheet: %s" % sheet)
    return 0
