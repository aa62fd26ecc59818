/*
 * Asks the page's script, through two small JavaScript bridges, which files are still downloading;
 * where Module.plumtoddleFiles does not exist, both questions are answered with no.
 */
#include "platform/web/web_pending_files.h"

#include <emscripten/emscripten.h>

namespace {

// 1 (and the size in size[0], size[1]) when the page has `path` on its way.
EM_JS(int, plumtoddle_web_want_pending_file, (const char* path, int* size), {
  var files = Module.plumtoddleFiles;
  var picture = files ? files.want(UTF8ToString(path)) : null;
  if (!picture) return 0;
  HEAP32[size >> 2] = picture[0];
  HEAP32[(size >> 2) + 1] = picture[1];
  return 1;
});

EM_JS(int, plumtoddle_web_waiting_for_files, (), {
  var files = Module.plumtoddleFiles;
  return files && files.waiting() ? 1 : 0;
});

}  // namespace

namespace platform {

bool wantPendingFile(const std::string& path, int& width, int& height) {
  int size[2] = {0, 0};
  if (!plumtoddle_web_want_pending_file(path.c_str(), size)) return false;
  // Written only on success, so the caller's width and height keep their earlier values when the
  // file is not pending.
  width = size[0];
  height = size[1];
  return true;
}

bool waitingForFiles() { return plumtoddle_web_waiting_for_files() != 0; }

}  // namespace platform
