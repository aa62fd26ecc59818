/*
 * Turns file names into paths below an asset folder and keeps loaded pictures in a shared cache.
 * Only plain names are accepted; a language version or a double-density picture may take the place
 * of the default file. TextureCache::get() resolves the name, loads through its source and stores
 * the result, placeholders included, so later calls are answered from memory until the entry is
 * released.
 */
#include "engine/assets.h"

#include <cstdio>
#include <filesystem>

#include "engine/log.h"

namespace engine {

namespace {

// A name as it may be shown in a log line: control bytes escaped.
std::string printable(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    // A newline becomes \x0a and cannot break the log line, while bytes from 0x80 up pass
    // unchanged, which keeps UTF-8 names readable.
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

bool AssetPaths::isPlainName(const std::string& name) {
  if (name.empty() || name == ".") return false;
  // The length 3 makes the zero byte part of the set; without it the string would end after the
  // backslash.
  if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
  return name.find("..") == std::string::npos;
}

std::optional<std::string> AssetPaths::resolve(const std::string& name) const {
  if (!isPlainName(name)) {
    // insert() reports true only for a new name, so each refused name is logged once.
    if (refusedLogged_.insert(name).second)
      logLine("assets: refused the name \"" + printable(name) + "\" (not a plain file name)");
    return std::nullopt;
  }
  if (hasLanguageVersion(name)) return join(join(root_, language_), name);
  return join(root_, name);
}

std::string AssetPaths::join(const std::string& folder, const std::string& name) const {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool AssetPaths::hasLanguageVersion(const std::string& name) const {
  // The language code becomes a folder name, so it must pass the same check as a file name.
  if (language_.empty() || language_ == "en" || !isPlainName(language_) || !localized_.count(name)) return false;
  auto key = std::make_pair(language_, name);
  if (auto it = versionFound_.find(key); it != versionFound_.end()) return it->second;
  std::error_code ignored;
  const bool found = std::filesystem::is_regular_file(join(join(root_, language_), name), ignored);
  if (!found)
    logLine("assets: no \"" + language_ + "\" version of \"" + printable(name) + "\"; using the default file");
  // A missing version is remembered too, so a file added later is noticed only after
  // forgetLanguageVersions().
  versionFound_[key] = found;
  return found;
}

void AssetPaths::forgetLanguageVersions(const std::string& code) {
  std::erase_if(versionFound_, [&](const auto& entry) { return entry.first.first == code; });
}

std::optional<PictureFile> AssetPaths::resolvePicture(const std::string& name) const {
  std::optional<std::string> path = resolve(name);
  // A refused name stops here, before it can become part of the double-density path.
  if (!path) return std::nullopt;
  if (density_ >= 2 && !root_.empty()) {
    std::string sharp = root_;
    if (sharp.back() != '/') sharp += '/';
    sharp += std::string(kDoubleDensityDir) + "/" + name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(sharp, ec)) return PictureFile{std::move(sharp), 2};
  }
  return PictureFile{std::move(*path), 1};
}

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;

  std::shared_ptr<Texture> texture;
  std::optional<PictureFile> file =
      assets_ ? assets_->resolvePicture(name)
              : (AssetPaths::isPlainName(name) ? std::optional(PictureFile{name, 1}) : std::nullopt);
  // Tells a refused name from a picture that failed to load, as only the latter is logged here.
  const bool resolved = file.has_value();
  if (file && source_) texture = source_->load(file->path, name, file->density);
  if (!texture) {
    // Refused names were logged by resolve(); log the others once.
    if (resolved && missingLogged_.insert(name).second)
      logLine("textures: cannot load the picture \"" + printable(name) + "\"; showing a placeholder");
    texture = source_ ? source_->placeholder(name) : nullptr;
    if (!texture) texture = std::make_shared<Texture>(name, 64, 64);
    texture->markPlaceholder();
  }
  // Storing the placeholder spares a new load attempt on each call; put() can replace it later.
  textures_[name] = texture;
  return texture;
}

void TextureCache::put(const std::string& name, std::shared_ptr<Texture> texture) {
  if (texture) textures_[name] = std::move(texture);
}

std::shared_ptr<Texture> TextureCache::find(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

size_t TextureCache::releaseUnused() {
  size_t released = 0;
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 means that only the cache still holds the texture; pinned names stay
    // regardless.
    if (it->second.use_count() == 1 && !pinned_.count(it->first)) {
      it = textures_.erase(it);
      ++released;
    } else {
      ++it;
    }
  }
  return released;
}

}  // namespace engine
