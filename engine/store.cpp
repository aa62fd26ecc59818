#include "engine/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/event_recorder.h"
#include "engine/json_number.h"
#include "engine/log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kTempInfix = ".tmp-";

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
  if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value"))
    return std::nullopt;
  const json& type = entry["type"];
  const json& value = entry["value"];
  if (!type.is_string()) return std::nullopt;
  const std::string& t = type.get_ref<const std::string&>();
  if (t == "bool" && value.is_boolean()) return Store::Value(value.get<bool>());
  if (t == "int") {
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

std::string describeErrno() { return std::strerror(errno); }

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

fs::path folderOf(const fs::path& file) {
  fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// Makes the rename itself durable.
void syncFolder(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Temporary files of flushes that never reached their rename.
void removeStaleTemps(const fs::path& file) {
  std::error_code ec;
  const std::string prefix = file.filename().string() + kTempInfix;
  for (fs::directory_iterator it(folderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) == 0 && it->is_regular_file(ec)) fs::remove(it->path(), ec);
  }
}

// Moves a corrupt file to the first free "<path>.corrupt-<n>" without ever
// replacing an existing one (link fails when the name is taken).
std::optional<std::string> keepAside(const std::string& path) {
  for (int n = 1; n < 100000; ++n) {
    std::string aside = path + ".corrupt-" + std::to_string(n);
    if (::link(path.c_str(), aside.c_str()) == 0) {
      ::unlink(path.c_str());
      return aside;
    }
    if (errno == EEXIST) continue;
    // No hard links on this file system: rename, after checking the name.
    std::error_code ec;
    if (fs::exists(aside, ec)) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::map<std::string, Store::Value>> parseStoreFile(const std::string& text) {
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::nullopt;
  std::map<std::string, Store::Value> values;
  for (const auto& [key, entry] : doc.items()) {
    auto v = entryFromJson(entry);
    if (!v) return std::nullopt;
    values.emplace(key, std::move(*v));
  }
  return values;
}

std::string formatStoreFile(const std::map<std::string, Store::Value>& values) {
  json doc = json::object();
  for (const auto& [key, v] : values) doc[key] = entryToJson(v);
  // Invalid UTF-8 in a key or string is replaced rather than failing the flush.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

Store::Store(std::string path) { open(std::move(path)); }

bool Store::open(std::string path) {
  std::lock_guard fileLock(fileMutex_);
  removeStaleTemps(path);

  std::map<std::string, Value> loaded;
  bool ok = true;
  std::error_code ec;
  if (fs::exists(path, ec)) {
    std::ifstream in;
    if (fs::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    std::stringstream text;
    if (in.is_open()) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
      // Left where it is: it may be readable again later.
      logLine("store: cannot read " + path + "; starting empty");
      ok = false;
    } else if (auto parsed = parseStoreFile(text.str())) {
      loaded = std::move(*parsed);
    } else {
      auto aside = keepAside(path);
      logLine("store: " + path + " is not a valid store file; " +
              (aside ? "kept as " + *aside : "could not move it aside") + "; starting empty");
      ok = false;
    }
  }

  std::lock_guard lock(mutex_);
  path_ = std::move(path);
  values_ = std::move(loaded);
  return ok;
}

std::string Store::path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

void Store::setRecorder(EventRecorder* recorder) {
  std::lock_guard lock(mutex_);
  recorder_ = recorder;
}

std::optional<Store::Value> Store::get(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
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
  json event = {{"type", "store"}, {"op", "set"}, {"key", key}, {"value", valueToJson(v)}};
  {
    std::lock_guard lock(mutex_);
    values_[key] = std::move(v);
  }
  record(std::move(event));
}

void Store::remove(const std::string& key) {
  {
    std::lock_guard lock(mutex_);
    values_.erase(key);
  }
  record({{"type", "store"}, {"op", "delete"}, {"key", key}});
}

void Store::record(json event) const {
  EventRecorder* recorder;
  {
    std::lock_guard lock(mutex_);
    recorder = recorder_;
  }
  if (recorder) recorder->record(std::move(event));
}

bool Store::flush() {
  std::lock_guard fileLock(fileMutex_);
  std::string path, text;
  bool crash = false;
  {
    std::lock_guard lock(mutex_);
    path = path_;
    crash = crashAfterWrite_;
    if (!path.empty()) text = formatStoreFile(values_);
  }
  record({{"type", "store"}, {"op", "flush"}});
  if (path.empty()) return true;

  const fs::path file(path);
  const fs::path dir = folderOf(file);
  std::error_code ec;
  fs::create_directories(dir, ec);

  std::string temp = path + kTempInfix + "XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    logLine("store: cannot create a temporary file next to " + path + ": " + describeErrno());
    return false;
  }
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  const std::string writeError = written ? "" : describeErrno();
  ::close(fd);
  if (!written) {
    ::unlink(temp.c_str());
    logLine("store: cannot write " + temp + ": " + writeError);
    return false;
  }
  if (crash) {
    // Stop as a crash would: the temporary file stays, the old file is intact.
    logLine("store: simulated crash before replacing " + path);
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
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
  json doc = json::object();
  for (const auto& [key, v] : values_) doc[key] = entryToJson(v);
  return doc;
}

}  // namespace engine
