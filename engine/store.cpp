/*
 * Holds typed values in a map and mirrors them to a JSON file. open() reads and repairs the file
 * into locals, then installs them under mutex_; the setters change only the map, and flush() turns
 * it into text that writeFile puts in place by a rename. Where both locks are needed, fileMutex_
 * is taken before mutex_. Each change of values_ must adjust storedBytes_ by storedSize(), because
 * the size bound is judged from that running sum.
 */
#include "engine/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <tuple>

#include "engine/event_recorder.h"
#include "engine/json_number.h"
#include "engine/log.h"
#include "engine/regular_file.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Shared by writeFile and removeStaleTemps: the cleanup finds only names built with this infix.
constexpr const char* kTempInfix = ".tmp-";

// The case numbers are positions in the Store::Value variant, and the names are what entryFromJson
// compares with: reordering the variant would mislabel the values written.
const char* typeName(const Store::Value& v) {
  switch (v.index()) {
    case 0:
      return "bool";
    case 1:
      return "int";
    case 2:
      return "float";
    default:
      return "string";
  }
}

// JSON has no non-finite numbers, so they become strings. entryFromJson turns them back only under
// type "float"; a string entry holding "nan" stays a string.
json floatToJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return jsonFloat(f);
}

json valueToJson(const Store::Value& v) {
  return std::visit(
      [](const auto& x) -> json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, float>)
          return floatToJson(x);
        else
          return x;
      },
      v);
}

json entryToJson(const Store::Value& v) { return {{"type", typeName(v)}, {"value", valueToJson(v)}}; }

std::optional<Store::Value> entryFromJson(const json& entry) {
  // Exactly these two members: an entry with an extra one is refused too. The checks also have to
  // come before the lookups below, since operator[] on a const json needs the key to exist.
  if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value"))
    return std::nullopt;
  const json& type = entry["type"];
  const json& value = entry["value"];
  if (!type.is_string()) return std::nullopt;
  const std::string& t = type.get_ref<const std::string&>();
  if (t == "bool" && value.is_boolean()) return Store::Value(value.get<bool>());
  if (t == "int") {
    // The parser stores non-negative literals as unsigned and negative ones as signed, so 5 takes
    // the second branch and -5 this one. 3000000000 is over the int32 maximum and 1.0 is no
    // integer: both are refused.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
      int64_t i = value.get<int64_t>();
      if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
        return Store::Value(static_cast<int32_t>(i));
    } else if (value.is_number_unsigned()) {
      uint64_t u = value.get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return Store::Value(static_cast<int32_t>(u));
    }
    return std::nullopt;
  }
  if (t == "float") {
    if (value.is_number()) {
      double d = value.get<double>();
      // Checked before the cast, which cannot represent such a value: 1e39 is refused. A whole
      // number such as 2 is accepted as 2.0f.
      if (std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
      return Store::Value(static_cast<float>(d));
    }
    if (value == "nan") return Store::Value(std::numeric_limits<float>::quiet_NaN());
    if (value == "inf") return Store::Value(std::numeric_limits<float>::infinity());
    if (value == "-inf") return Store::Value(-std::numeric_limits<float>::infinity());
    return std::nullopt;
  }
  if (t == "string" && value.is_string()) return Store::Value(value.get<std::string>());
  return std::nullopt;
}

// Call it before anything else that can change errno.
std::string describeErrno() { return std::strerror(errno); }

fs::path folderOf(const fs::path& file) {
  fs::path dir = file.parent_path();
  // A bare file name has an empty parent path, which cannot be opened or listed as a folder.
  return dir.empty() ? fs::path(".") : dir;
}

// Makes the rename itself durable.
void syncFolder(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Not reported: the rename has already happened, and only its durability is in question.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Temporary files of flushes that never reached their rename.
void removeStaleTemps(const fs::path& file) {
  std::error_code ec;
  const std::string prefix = file.filename().string() + kTempInfix;
  // The error_code overloads make a missing or unreadable folder end the loop instead of throwing.
  for (fs::directory_iterator it(folderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // For "save.json" this matches "save.json.tmp-a1B2c3" but not "save.json.corrupt-1".
    if (name.rfind(prefix, 0) == 0 && it->is_regular_file(ec)) fs::remove(it->path(), ec);
  }
}

// Copies a damaged file to the first free "<path>.corrupt-<n>" without ever
// replacing an existing one (link and copy both fail when the name is taken).
std::optional<std::string> copyAside(const std::string& path) {
  for (int n = 1; n < 100000; ++n) {
    std::string aside = path + ".corrupt-" + std::to_string(n);
    // A hard link is a second name for the same data, not a copy. It keeps the old contents only
    // because writeFile replaces the path by a rename; writing into the file in place would change
    // both.
    if (::link(path.c_str(), aside.c_str()) == 0) return aside;
    if (errno == EEXIST) continue;
    // No hard links on this file system: a copy.
    std::error_code ec;
    // A taken name moves on to the next number, while any other failure of the copy gives up, as
    // another number would not help.
    if (fs::exists(aside, ec)) continue;
    if (fs::copy_file(path, aside, fs::copy_options::none, ec)) return aside;
    return std::nullopt;
  }
  return std::nullopt;
}

// A key as a log line may show it: quoted, control bytes escaped.
std::string quoted(const std::string& key) { return json(key).dump(-1, ' ', false, json::error_handler_t::replace); }

std::string keyList(const std::vector<std::string>& keys) {
  constexpr size_t kShown = 20;
  std::string out;
  for (size_t i = 0; i < keys.size() && i < kShown; ++i) out += (i ? ", " : "") + quoted(keys[i]);
  // With 23 keys, 20 are listed, followed by " and 3 more".
  if (keys.size() > kShown) out += " and " + std::to_string(keys.size() - kShown) + " more";
  return out;
}

// Drops entries until the rest fit in `budget`: other keys than the own ones
// first, then (only when the own ones alone are over it) own ones, the
// largest first within each; returns the dropped keys.
std::vector<std::string> fitInto(std::map<std::string, Store::Value>& values, size_t budget,
                                 const Store::KeyFilter& isOwn) {
  size_t total = 0;
  // (own, size, key): sorted so that other keys come first, the largest first.
  std::vector<std::tuple<bool, size_t, std::string>> order;
  for (const auto& [key, v] : values) {
    // Without a filter no key counts as own, and size alone decides the order.
    order.emplace_back(isOwn && isOwn(key), storedSize(key, v), key);
    total += std::get<1>(order.back());
  }
  std::vector<std::string> dropped;
  if (total <= budget) return dropped;
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    // True when `a` is the key that is not own, which puts other keys ahead of own ones.
    if (std::get<0>(a) != std::get<0>(b)) return !std::get<0>(a);
    return std::get<1>(a) > std::get<1>(b);
  });
  for (const auto& [own, size, key] : order) {
    // With a budget of 300, other keys of 200 and 100 and an own key of 150, the total is 450:
    // dropping the 200 leaves 250, and the loop stops with the 100 kept.
    if (total <= budget) break;
    total -= size;
    values.erase(key);
    dropped.push_back(key);
  }
  return dropped;
}

}  // namespace

std::optional<StoreFileContents> parseStoreEntries(const std::string& text) {
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, text that is not JSON gives a discarded value, which is no object either,
  // so both cases leave here.
  if (!doc.is_object()) return std::nullopt;
  StoreFileContents contents;
  for (const auto& [key, entry] : doc.items()) {
    if (auto v = entryFromJson(entry))
      contents.values.emplace(key, std::move(*v));
    else
      contents.badKeys.push_back(key);
  }
  return contents;
}

std::optional<std::map<std::string, Store::Value>> parseStoreFile(const std::string& text) {
  auto contents = parseStoreEntries(text);
  // Stricter than open(): a single bad entry refuses the whole text.
  if (!contents || !contents->badKeys.empty()) return std::nullopt;
  return std::move(contents->values);
}

size_t storedSize(const std::string& key, const Store::Value& value) {
  // The JSON around an entry: indentation, quotes, "type" and "value".
  constexpr size_t kFraming = 48, kNumber = 16;
  // A string "en" under the key "lang" counts 48 + 4 + 2 = 54, and a number there 48 + 4 + 16 =
  // 68. Lengths are taken before JSON escaping.
  const auto* text = std::get_if<std::string>(&value);
  return kFraming + key.size() + (text ? text->size() : kNumber);
}

std::string formatStoreFile(const std::map<std::string, Store::Value>& values) {
  // Starts as an object so that an empty map is written as "{}"; a default json would give "null",
  // which open() takes for damage.
  json doc = json::object();
  for (const auto& [key, v] : values) doc[key] = entryToJson(v);
  // Invalid UTF-8 in a key or string is replaced rather than failing the flush.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// The result of open() is dropped here; savesToFile() still tells whether flushes will write.
Store::Store(std::string path, Mode mode) { open(std::move(path), mode); }

bool Store::open(std::string path, Mode mode) {
  std::lock_guard fileLock(fileMutex_);
  const bool writable = mode == Mode::ReadWrite;
  // Skipped when read-only: a temporary file may then belong to a flush the owning process has
  // under way.
  if (writable) removeStaleTemps(path);

  std::map<std::string, Value> loaded;
  std::vector<std::string> dropped;
  bool saves = writable, ok = true;
  std::string text, why;
  const FileRead read = readRegularFile(path, text, why, kMaxFileBytes);
  switch (read) {
    // Nothing is lost, so the result stays true, and in read-write mode the first flush creates
    // the file.
    case FileRead::Missing:
      break;
    case FileRead::Unreadable:
      // Left where it is and never replaced: it may be readable again later.
      logLine("store: cannot read " + path + " (" + why + "); playing with the defaults, nothing is saved this run");
      saves = false;
      ok = false;
      break;
    case FileRead::TooLarge:
    case FileRead::Read: {
      // A file over the bound is not read: it is damaged like one that is not JSON.
      auto contents = read == FileRead::Read ? parseStoreEntries(text) : std::nullopt;
      // Swapping with an empty string releases the buffer, which clear() need not do.
      std::string().swap(text);
      if (contents) {
        loaded = std::move(contents->values);
        dropped = std::move(contents->badKeys);
        // Entries dropped for size are treated like unreadable ones: the file is copied aside
        // before it is rewritten without them.
        for (auto& key : fitInto(loaded, kMaxStoredBytes, isOwn_)) dropped.push_back(std::move(key));
      }
      if (contents && dropped.empty()) break;
      ok = false;
      if (!writable) {
        logLine("store: " + path + " is damaged; using what reads well");
        break;
      }
      const auto aside = copyAside(path);
      if (!aside) {
        // Without a copy the original is the only one: it is never replaced.
        logLine("store: " + path + " is damaged and could not be copied aside; nothing is saved this run");
        saves = false;
      } else if (!contents) {
        ::unlink(path.c_str());
        // With the old name gone, the next open finds no file instead of setting the same damage
        // aside again.
        logLine("store: " + path +
                (read == FileRead::TooLarge ? " is too large (" + why + ")" : " is not a valid store file") +
                "; kept as " + *aside + "; starting empty");
      } else {
        // Should the write below fail, the old file is still in place and saving stays on, so a
        // later flush can replace it.
        logLine("store: " + path + ": dropped the entries that do not read well or do not fit: " + keyList(dropped) +
                "; kept the file as " + *aside);
        // The good entries are saved at once, so the damaged file is not met again.
        writeFile(path, formatStoreFile(loaded), /*crashAfterWrite=*/false);
      }
      break;
    }
  }

  // Counted afresh from the entries kept; set(), makeRoom() and remove() only adjust it
  // afterwards.
  size_t bytes = 0;
  for (const auto& [key, v] : loaded) bytes += storedSize(key, v);
  std::lock_guard lock(mutex_);
  path_ = std::move(path);
  values_ = std::move(loaded);
  dropped_ = std::move(dropped);
  saves_ = saves;
  storedBytes_ = bytes;
  fullLogged_ = false;
  return ok;
}

// set() calls the filter with mutex_ held, so it must not call the store's public methods:
// std::mutex is not recursive.
void Store::setOwnKeys(KeyFilter isOwn) {
  std::lock_guard lock(mutex_);
  isOwn_ = std::move(isOwn);
}

bool Store::savesToFile() const {
  std::lock_guard lock(mutex_);
  // saves_ starts out true, so a store that was never opened is told apart by its empty path.
  return saves_ && !path_.empty();
}

std::vector<std::string> Store::droppedKeys() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

std::string Store::path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

void Store::setRecorder(EventRecorder* recorder) {
  std::lock_guard lock(mutex_);
  // Kept but not owned: the recorder must outlive its use here, and nullptr turns recording off.
  recorder_ = recorder;
}

std::optional<Store::Value> Store::get(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  // A copy, so it stays valid when another thread changes the map.
  return it->second;
}

bool Store::contains(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.count(key) != 0;
}

bool Store::getBool(const std::string& key, bool def) const {
  auto v = get(key);
  return v && std::holds_alternative<bool>(*v) ? std::get<bool>(*v) : def;
}

int32_t Store::getInt(const std::string& key, int32_t def) const {
  auto v = get(key);
  if (!v) return def;
  if (auto* i = std::get_if<int32_t>(&*v)) return *i;
  // The upper bound is exclusive because 2147483647 has no exact float; the next one up is
  // 2147483648, which does not fit. 3.9 gives 3 and -3.9 gives -3.
  if (auto* f = std::get_if<float>(&*v)) {
    // Only values that fit; NaN and out-of-range floats give the default.
    if (*f >= -2147483648.0f && *f < 2147483648.0f) return static_cast<int32_t>(*f);
  }
  return def;
}

float Store::getFloat(const std::string& key, float def) const {
  auto v = get(key);
  if (!v) return def;
  if (auto* f = std::get_if<float>(&*v)) return *f;
  // Beyond 2^24 not every int has an exact float: 16777217 reads as 16777216.
  if (auto* i = std::get_if<int32_t>(&*v)) return static_cast<float>(*i);
  return def;
}

std::string Store::getString(const std::string& key, const std::string& def) const {
  auto v = get(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : def;
}

void Store::setBool(const std::string& key, bool v) { set(key, v); }
void Store::setInt(const std::string& key, int32_t v) { set(key, v); }
void Store::setFloat(const std::string& key, float v) { set(key, v); }
void Store::setString(const std::string& key, const std::string& v) { set(key, v); }

void Store::set(const std::string& key, Value v) {
  // Built first, because `v` is moved into the map below.
  json event = {{"type", "store"}, {"op", "set"}, {"key", key}, {"value", valueToJson(v)}};
  {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    const size_t before = it == values_.end() ? 0 : storedSize(key, it->second);
    const size_t size = storedSize(key, v);
    // The old entry is part of storedBytes_, so the subtraction cannot wrap: 1000 stored, 54
    // replaced by 60, gives 1006.
    const size_t after = storedBytes_ - before + size;
    // makeRoom() skips own keys, so it cannot drop the entry being replaced, and `before` stays
    // right.
    if (after > kMaxStoredBytes && !(isOwn(key) && makeRoom(key, after - kMaxStoredBytes))) {
      if (!fullLogged_) {
        fullLogged_ = true;
        logLine("store: the settings are full; " + quoted(key) + " and later values that do not fit are not stored");
      }
      // A refused set is not recorded either.
      return;
    }
    // Computed again rather than taken from `after`, since makeRoom() may have lowered
    // storedBytes_.
    storedBytes_ = storedBytes_ - before + size;
    values_[key] = std::move(v);
  }
  record(std::move(event));
}

bool Store::makeRoom(const std::string& key, size_t needed) {
  std::vector<std::pair<size_t, std::string>> others;
  size_t freed = 0;
  for (const auto& [other, v] : values_) {
    if (isOwn(other)) continue;
    // The key is copied because erasing the entry below destroys the map's own.
    others.emplace_back(storedSize(other, v), other);
    freed += others.back().first;
  }
  // The first pass only adds up what could be freed, so a failure drops nothing.
  if (freed < needed) return false;
  std::sort(others.begin(), others.end(), std::greater<>());
  freed = 0;
  std::vector<std::string> dropped;
  for (const auto& [size, other] : others) {
    // To free 100 from entries of 80, 70 and 60, the 80 and the 70 go and the 60 stays.
    if (freed >= needed) break;
    freed += size;
    storedBytes_ -= size;
    values_.erase(other);
    dropped.push_back(other);
  }
  logLine("store: the settings are full; dropped " + keyList(dropped) + " to make room for " + quoted(key));
  return true;
}

void Store::remove(const std::string& key) {
  {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) {
      storedBytes_ -= storedSize(key, it->second);
      values_.erase(it);
    }
  }
  // Sent even when the key was absent, and after the block above has released mutex_, which
  // record() locks itself.
  record({{"type", "store"}, {"op", "delete"}, {"key", key}});
}

void Store::record(json event) const {
  EventRecorder* recorder;
  {
    std::lock_guard lock(mutex_);
    recorder = recorder_;
  }
  // Called without mutex_, so a recorder that reads the store does not deadlock.
  if (recorder) recorder->record(std::move(event));
}

bool Store::flush() {
  std::lock_guard fileLock(fileMutex_);
  std::string path, text;
  bool crash = false;
  bool saves;
  {
    std::lock_guard lock(mutex_);
    path = path_;
    crash = crashAfterWrite_;
    saves = saves_;
    // Only the formatting happens under mutex_; the slow disk work below does not hold up readers
    // and setters.
    if (!path.empty() && saves) text = formatStoreFile(values_);
  }
  // Recorded even when nothing is going to be written.
  record({{"type", "store"}, {"op", "flush"}});
  if (path.empty()) return true;
  if (!saves) return false;  // said once, when the store was opened
  return writeFile(path, text, crash);
}

bool Store::writeFile(const std::string& path, const std::string& text, bool crash) {
  const fs::path file(path);
  const fs::path dir = folderOf(file);
  std::error_code ec;
  // An error is ignored here because creating the temporary file then fails and is logged.
  fs::create_directories(dir, ec);

  // In the same folder as the target, since a rename cannot cross file systems. mkstemp replaces
  // the X's in place, so `temp` then holds the real name.
  std::string temp = path + kTempInfix + "XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    logLine("store: cannot create a temporary file next to " + path + ": " + describeErrno());
    return false;
  }
  // A write past a file-size limit fails with EFBIG here (when SIGXFSZ is
  // ignored); the old file stays whole either way.
  bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  // Taken now, before close() can change errno.
  std::string writeError = written ? "" : describeErrno();
  // close() can report a delayed write error; it does not overwrite an earlier one.
  if (::close(fd) != 0 && written) {
    written = false;
    writeError = describeErrno();
  }
  if (!written) {
    ::unlink(temp.c_str());
    logLine("store: cannot write " + temp + ": " + writeError + "; " + path + " is unchanged");
    return false;
  }
  if (crash) {
    // Stop as a crash would: the temporary file stays, the old file is intact.
    logLine("store: simulated crash before replacing " + path);
    return false;
  }
  // Reached only after the data is synced, so the name never points to a half-written file after a
  // crash.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    // Saved before unlink() can change errno.
    const std::string err = describeErrno();
    ::unlink(temp.c_str());
    logLine("store: cannot replace " + path + ": " + err);
    return false;
  }
  syncFolder(dir);
  return true;
}

json Store::toJson() const {
  std::lock_guard lock(mutex_);
  // An empty store gives {} rather than null.
  json doc = json::object();
  for (const auto& [key, v] : values_) doc[key] = entryToJson(v);
  return doc;
}

}  // namespace engine
