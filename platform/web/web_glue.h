// The page's side of the browser backend (web_glue.js, linked with
// --js-library): what C++ cannot do without the browser's own APIs.
#pragma once

#include <cstdint>

extern "C" {
// Draws `text` (UTF-8, lines split at '\n') in the font file at `fontPath`
// laid out at `size` pixels, in colour r, g, b, with `density` pixels per
// layout pixel. Returns malloc'd RGBA pixels (straight alpha, rows from the
// top; the caller frees them) and sets *width and *height in pixels
// (multiples of `density`); nullptr (with the height of one line set) for an
// empty text or when the canvas cannot draw.
uint8_t* plumtoddle_web_render_text(const char* fontPath, float size, const char* text, int r, int g, int b,
                                    int density, int* width, int* height);

// Sound through WebAudio, decoded by the browser (MP3, WAV). Nothing is
// heard before the page's first touch or key (the browser's rule); the
// page resumes the audio context then.
void plumtoddle_web_music_play(const char* path, int loop);
void plumtoddle_web_music_stop();
void plumtoddle_web_music_pause();
void plumtoddle_web_music_resume();
void plumtoddle_web_music_volume(float volume);
int plumtoddle_web_effect_play(const char* path, int loop, float pitch, float pan, float gain);
void plumtoddle_web_effects_stop();
void plumtoddle_web_effects_volume(float volume);

// The browser's language, two letters lower case ("en" when unknown).
// Returns a malloc'd string the caller frees.
char* plumtoddle_web_language();
// Opens `url` in a new tab when the game's input handled a real touch,
// click or key in the last second and the browser agrees (its user
// activation); 0 when refused.
int plumtoddle_web_open_url(const char* url);

// Writes the stored files that changed to IndexedDB (web_storage.js; one
// write at a time, one asked for during a write follows it; nothing when
// the browser keeps no storage).
void plumtoddle_web_sync_files();
// A real touch, click or key is being handled: sound may start now.
void plumtoddle_web_user_gesture();
// Milliseconds from the page's clock (performance.now()).
double plumtoddle_web_now_ms();
// Calls `wake` whenever input, a resize, the tab shown again or a WebGL
// context given back can change what the page must show.
void plumtoddle_web_wake_on_events(void (*wake)());
}
