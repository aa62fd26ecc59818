// Asset names and the texture cache. Every name the game reads is a plain
// file name inside the asset folder; empty names and names with a path
// separator, "..", or a NUL are refused (logged once each), so a stored value
// can never open a file outside the assets.
//
// Languages: the version of a file in a language lives in a folder named by
// the language's code beside the default files (<root>/fr/Count_3.mp3).
// resolve() takes it when the current language has one, else the default
// file. Only names declared localised are looked for in a language folder; a
// localised name missing there is logged once per language and name.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/services.h"

namespace engine {

// A picture file found for a name, and how many of its pixels make one unit
// (2 for a picture drawn at twice its size).
struct PictureFile {
  std::string path;
  int density = 1;
};

class AssetPaths {
 public:
  void setRoot(std::string dir) { root_ = std::move(dir); }
  const std::string& root() const { return root_; }
  // True for a plain file name: not empty, not ".", and without '/', '\\',
  // NUL or "..".
  static bool isPlainName(const std::string& name);
  // The full path of a plain name, or nullopt (logged once) for a refused one.
  // With a current language: the language's version when it exists.
  std::optional<std::string> resolve(const std::string& name) const;

  // The current language's code ("fr"); empty or "en" means the default files.
  void setLanguage(std::string code) { language_ = std::move(code); }
  const std::string& language() const { return language_; }
  // The names that may have language versions (the rest never have one).
  void setLocalizedNames(std::set<std::string> names) { localized_ = std::move(names); }
  const std::set<std::string>& localizedNames() const { return localized_; }
  // True when the current language has its own version of `name`.
  bool hasLanguageVersion(const std::string& name) const;
  // Forgets what hasLanguageVersion found for the language `code`, so that
  // files added to its folder later (a language fetched while the game
  // runs) are found on the next lookup.
  void forgetLanguageVersions(const std::string& code);
  // Pictures drawn at twice their size live in "2x/" under the root, under
  // the same names. With a density of 2 (the screen shows more than one pixel
  // per unit) a picture is taken from there when it exists, else from the
  // root; its size in units is the same either way.
  static constexpr const char* kDoubleDensityDir = "2x";
  void setPictureDensity(int density) { density_ = density >= 2 ? 2 : 1; }
  int pictureDensity() const { return density_; }
  std::optional<PictureFile> resolvePicture(const std::string& name) const;

 private:
  std::string join(const std::string& folder, const std::string& name) const;
  std::string root_;
  std::string language_;
  std::set<std::string> localized_;
  mutable std::map<std::pair<std::string, std::string>, bool> versionFound_;
  int density_ = 1;
  mutable std::set<std::string> refusedLogged_;
};

class TextureCache {
 public:
  void setSource(TextureSource* source) { source_ = source; }
  void setAssets(const AssetPaths* assets) { assets_ = assets; }
  // Decoded once and shared. A missing, refused or broken picture gives the
  // source's placeholder and one log line.
  std::shared_ptr<Texture> get(const std::string& name);
  // Registers a texture made elsewhere (embedded particle pictures, text).
  void put(const std::string& name, std::shared_ptr<Texture> texture);
  // The cached texture of a name, or nullptr; never loads.
  std::shared_ptr<Texture> find(const std::string& name) const;
  TextureSource* source() const { return source_; }
  // Keeps a texture through releaseUnused (until clear): for pictures that
  // are costly to make again and come back often.
  void pin(const std::string& name) { pinned_.insert(name); }
  // Drops every picture no node uses any more (only the cache holds it;
  // called when a scene ends), pinned ones excepted, and returns how many
  // were dropped.
  size_t releaseUnused();
  size_t size() const { return textures_.size(); }
  void clear() {
    textures_.clear();
    pinned_.clear();
  }

 private:
  TextureSource* source_ = nullptr;
  const AssetPaths* assets_ = nullptr;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::set<std::string> missingLogged_;
  std::set<std::string> pinned_;
};

}  // namespace engine
