// The game's files still on their way. The page downloads the game's files
// in packs, the title's first and the others in the background; until a
// pack has arrived its files are "pending". A picture asked for meanwhile
// gets its real size (the page knows the sizes of every pending picture),
// so the screen is laid out as it will be drawn, and the game then waits:
// its clock stops and nothing is drawn until every file it asked for is
// there, while the page shows its loading bar. No placeholder is ever drawn
// for a file that is only late. The page's side: Module.plumtoddleFiles
// (app/web/page.js).
#pragma once

#include <string>

namespace platform {

// True when the file at `path` is still on its way; the page then knows the
// game wants it, and `width` and `height` are its size in pixels (0 for a
// file that is not a picture).
bool wantPendingFile(const std::string& path, int& width, int& height);

// True while a file the game asked for has not arrived.
bool waitingForFiles();

}  // namespace platform
