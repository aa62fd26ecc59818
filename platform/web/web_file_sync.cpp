#include "platform/web/web_file_sync.h"

#include <sys/stat.h>

#include "platform/web/web_glue.h"

namespace platform {

void WebFileSync::poll() {
  struct stat st {};
  // The store renames a new file into place: its inode changes at each write.
  const long long stamp =
      ::stat(path_.c_str(), &st) == 0 ? static_cast<long long>(st.st_ino) * 1000003LL + st.st_mtime + st.st_size : 0;
  if (lastStamp_ >= 0 && stamp != lastStamp_) plumtoddle_web_sync_files();
  lastStamp_ = stamp;
}

}  // namespace platform
