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
  // parse is renamed to "<path>.corrupt-<n>" and one log line is written.
  explicit Store(std::string path);
  bool open(std::string path);
  const std::string& path() const { return path_; }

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
  bool flush();

  // Every key with {"type": ..., "value": ...}, as the driver shows it.
  nlohmann::json toJson() const;
  void setRecorder(EventRecorder* recorder) { recorder_ = recorder; }

  // Test hook: the step of a flush after which to stop, simulating a crash
  // ("written": temporary file complete but not renamed).
  enum class CrashPoint { None, AfterWrite };
  void simulateCrashAt(CrashPoint p) { crashPoint_ = p; }

 private:
  void set(const std::string& key, Value v);
  mutable std::mutex mutex_;
  std::map<std::string, Value> values_;
  std::string path_;
  EventRecorder* recorder_ = nullptr;
  CrashPoint crashPoint_ = CrashPoint::None;
};

// Parses the store file's text; nullopt when it is not a valid store file.
std::optional<std::map<std::string, Store::Value>> parseStoreFile(const std::string& text);

}  // namespace engine
