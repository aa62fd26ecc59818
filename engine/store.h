// The persistent typed key-value store (bool, 32-bit int, float, string).
// Kept as a JSON file; a flush writes atomically (temporary file, sync,
// rename). A corrupt file is kept aside and the store starts empty. Safe to
// use from a second thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

class EventRecorder;

class Store {
 public:
  using Value = std::variant<bool, int32_t, float, std::string>;

  // An in-memory store until open() is called.
  Store() = default;
  // Loads `path` (a missing file is an empty store). A file that does not
  // parse is renamed to "<path>.corrupt-<n>" (n = 1, 2, ...; an earlier one
  // is never overwritten) and one log line is written. Temporary files left
  // by an interrupted flush are removed. Returns false when the file was
  // corrupt or unreadable (the store is then empty, and still usable).
  explicit Store(std::string path);
  bool open(std::string path);
  std::string path() const;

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
  void remove(const std::string& key);
  // Writes the file atomically; false (and a log line) when it could not.
  // An in-memory store has nothing to write and succeeds.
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
  void record(nlohmann::json event) const;
  // Held for a whole flush or open, so that files are written in the order
  // of their snapshots; mutex_ guards the values and is held only briefly.
  std::mutex fileMutex_;
  mutable std::mutex mutex_;
  std::map<std::string, Value> values_;
  std::string path_;
  EventRecorder* recorder_ = nullptr;
  bool crashAfterWrite_ = false;
};

// Parses the store file's text; nullopt when it is not a valid store file
// (not JSON, not an object of {"type", "value"} entries, or a value that
// does not fit its type).
std::optional<std::map<std::string, Store::Value>> parseStoreFile(const std::string& text);
// The file text of a set of values (what flush writes).
std::string formatStoreFile(const std::map<std::string, Store::Value>& values);

}  // namespace engine
