// The persistent typed key-value store (bool, 32-bit int, float, string).
// Kept as a JSON file; a flush writes atomically (temporary file, sync,
// rename). A damaged file is kept aside and every entry that still reads
// well is kept. Safe to use from a second thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class EventRecorder;

class Store {
 public:
  using Value = std::variant<bool, int32_t, float, std::string>;

  // ReadOnly: the file is read but never written, moved or cleaned up
  // (another live process owns it).
  enum class Mode { ReadWrite, ReadOnly };
  // What the stored values may add up to (bytes of the file, roughly): the
  // game's own keys stay far below it, and a save stays quick.
  static constexpr size_t kMaxStoredBytes = 1 << 20;
  // Tells the program's own keys from any others a file may hold.
  using KeyFilter = std::function<bool(const std::string& key)>;

  // An in-memory store until open() is called.
  Store() = default;
  // Loads `path` (a missing file is an empty store). A file that is not a
  // JSON object, or has entries that do not read well (or more than
  // kMaxStoredBytes of them: other keys than the own ones dropped first, the
  // largest first; a file over kMaxFileBytes is not read at all), is copied to
  // "<path>.corrupt-<n>" (n = 1, 2, ...; an earlier one is never
  // overwritten); every good entry is kept and written back at once, and the
  // dropped keys are logged. A file that exists but cannot be read is never
  // overwritten: the store then lives in memory only (said once in the log).
  // Temporary files left by an interrupted flush are removed. Returns false
  // when anything was dropped or the file could not be read.
  explicit Store(std::string path, Mode mode = Mode::ReadWrite);
  bool open(std::string path, Mode mode = Mode::ReadWrite);
  // The program's own keys (set before open()): they are counted first within
  // kMaxStoredBytes and never give way to other keys; a set of one that would
  // go over the bound makes room by dropping other keys, the largest first.
  void setOwnKeys(KeyFilter isOwn);
  // A file larger than this is damaged (kept aside, the store starts empty):
  // a store file within kMaxStoredBytes is far smaller.
  static constexpr size_t kMaxFileBytes = 8 * kMaxStoredBytes;
  std::string path() const;
  // False when flush() never writes (in memory only, read-only, or the file
  // could not be read).
  bool savesToFile() const;
  // The keys the last open() dropped because their entries did not read well.
  std::vector<std::string> droppedKeys() const;

  // Readers give `def` for an absent key or one of another type; int and
  // float keys read as each other (a float read as int is truncated).
  bool getBool(const std::string& key, bool def = false) const;
  int32_t getInt(const std::string& key, int32_t def = 0) const;
  float getFloat(const std::string& key, float def = 0.0f) const;
  std::string getString(const std::string& key, const std::string& def = {}) const;
  std::optional<Value> get(const std::string& key) const;
  bool contains(const std::string& key) const;

  void setBool(const std::string& key, bool v);
  void setInt(const std::string& key, int32_t v);
  void setFloat(const std::string& key, float v);
  void setString(const std::string& key, const std::string& v);
  // A set that would take the values over kMaxStoredBytes is refused (logged
  // once): the earlier value stays. An own key first drops other keys.
  void remove(const std::string& key);
  // Writes the file atomically; false (and a log line) when it could not,
  // the old file then kept whole. An in-memory store has nothing to write and
  // succeeds; a store that does not save (see savesToFile) fails quietly.
  bool flush();

  // Every key with {"type": ..., "value": ...}, as the driver shows it and
  // as the file holds it. Non-finite floats are spelled "nan", "inf", "-inf".
  nlohmann::json toJson() const;
  void setRecorder(EventRecorder* recorder);

 private:
  // The tests' seam (tests/engine/store_crash_seam.h): stop a flush as a
  // crash would, after the temporary file is written and before it replaces
  // the old one.
  friend struct StoreCrashSeam;

  void set(const std::string& key, Value v);
  // Drops other keys than the own ones, the largest first, until `needed`
  // more bytes fit for `key`; mutex_ is held. False (nothing dropped) when they cannot.
  bool makeRoom(const std::string& key, size_t needed);
  bool isOwn(const std::string& key) const { return isOwn_ && isOwn_(key); }
  void record(nlohmann::json event) const;
  // Writes `text` to path_ atomically; fileMutex_ is held.
  bool writeFile(const std::string& path, const std::string& text, bool crashAfterWrite);
  // Held for a whole flush or open, so that files are written in the order
  // of their snapshots; mutex_ guards the values and is held only briefly.
  std::mutex fileMutex_;
  mutable std::mutex mutex_;
  std::map<std::string, Value> values_;
  std::string path_;
  bool saves_ = true;
  std::vector<std::string> dropped_;
  size_t storedBytes_ = 0;
  bool fullLogged_ = false;
  EventRecorder* recorder_ = nullptr;
  KeyFilter isOwn_;
  bool crashAfterWrite_ = false;
};

// Parses the store file's text; nullopt when it is not a valid store file
// (not JSON, not an object of {"type", "value"} entries, or a value that
// does not fit its type).
std::optional<std::map<std::string, Store::Value>> parseStoreFile(const std::string& text);
// Parses what can be read of a store file: the entries that read well, and
// the keys of those that do not. nullopt when the text is not a JSON object.
struct StoreFileContents {
  std::map<std::string, Store::Value> values;
  std::vector<std::string> badKeys;
};
std::optional<StoreFileContents> parseStoreEntries(const std::string& text);
// What one entry adds to the file, roughly (key, value and the JSON around them).
size_t storedSize(const std::string& key, const Store::Value& value);
// The file text of a set of values (what flush writes).
std::string formatStoreFile(const std::map<std::string, Store::Value>& values);

}  // namespace engine
