// Particle-designer property lists: <plist><dict> of <key> followed by a
// <real>, <integer>, <string>, <true/> or <false/> value.
#include "engine/particle_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "engine/assets.h"
#include "engine/decimal_text.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/inflate.h"
#include "engine/log.h"
#include "engine/plist_xml.h"
#include "engine/regular_file.h"
#include "engine/services.h"

namespace engine {

namespace {

// Bound on the plist text itself, 33,554,432 bytes, handed to readRegularFile. Embedded picture
// data has a separate bound after inflating, kMaxInflatedBytes.
constexpr size_t kMaxFileBytes = 32 * 1024 * 1024;

std::string trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  // Blank text must leave here: substr with npos as its start would throw.
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

// Collects six bits per character in `acc` and emits a byte whenever eight are ready. For "TWFu",
// T=19 and W=22 make 1238 with 12 bits; shifting right by 4 gives 77, the first of three bytes.
// White space is skipped, so wrapped data decodes; other foreign characters fail the whole text.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  uint32_t acc = 0;
  int bits = 0, padding = 0;
  for (char ch : text) {
    int v;
    if (ch >= 'A' && ch <= 'Z')
      v = ch - 'A';
    else if (ch >= 'a' && ch <= 'z')
      v = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9')
      v = ch - '0' + 52;
    else if (ch == '+')
      v = 62;
    else if (ch == '/')
      v = 63;
    else if (ch == '=') {
      ++padding;
      continue;
    } else if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n')
      continue;
    else
      return std::nullopt;
    if (padding) return std::nullopt;  // data after padding
    // `acc` is never cleared: bits already emitted are cut off by the uint8_t cast below and
    // finally shift out of the unsigned value.
    acc = (acc << 6) | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(uint8_t(acc >> bits));
    }
  }
  // Left-over bits tell the length of the last group: 0 for a full one, 4 after two characters, 2
  // after three, 6 after a single one. Only the last is refused, so text without its "=" signs
  // still decodes.
  if (bits >= 6 || padding > 2) return std::nullopt;  // a lone sextet cannot be a byte
  return out;
}

// Typed access to the parsed dictionary. It owns the values but only refers to the problem list,
// which must outlive it. An absent key is not a problem here: the caller's default simply stays.
class Reader {
 public:
  Reader(std::map<std::string, PlistValue> values, std::vector<std::string>& problems)
      : values_(std::move(values)), problems_(problems) {}

  bool has(const std::string& key) const { return values_.count(key) != 0; }

  // Reads the first of `keys` that is present into `out`; a bad number keeps
  // the default and is reported.
  void number(std::initializer_list<const char*> keys, float& out) {
    for (const char* key : keys) {
      auto it = values_.find(key);
      if (it == values_.end()) continue;
      if (auto v = parse(it->second))
        out = *v;
      else
        problems_.push_back("bad number for " + std::string(key));
      // The first key present settles the matter even when its number is bad; a second spelling is
      // not tried after it.
      return;
    }
  }
  void number(const char* key, float& out) { number({key}, out); }
  void integer(const char* key, int& out) {
    // Starts from the current value, so an absent or bad key gives the default back. Going through
    // float drops fractions (2.9 becomes 2) and may round integers above 16,777,216.
    float f = float(out);
    number(key, f);
    // Tested before the cast, because converting a float outside int's range is undefined. The
    // upper bound is exclusive: 2147483648 is one more than the largest int.
    if (f >= -2147483648.0f && f < 2147483648.0f)
      out = int(f);
    else
      problems_.push_back(std::string("out of range: ") + key);
  }
  // An absent key and a value of another kind both give an empty string, which callers treat as
  // "not given".
  std::string string(const char* key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == "string" ? it->second.text : std::string();
  }

 private:
  // Only the two booleans are told apart by kind; any other value counts as a number if its
  // trimmed text is one.
  static std::optional<float> parse(const PlistValue& v) {
    if (v.kind == "true") return 1.0f;
    if (v.kind == "false") return 0.0f;
    const auto d = parseDecimal(trim(v.text));
    // The limit lies just under the largest float (about 3.4e38), so the narrowing below cannot
    // overflow.
    if (!d || std::fabs(*d) > 3.0e38) return std::nullopt;
    return float(*d);
  }

  std::map<std::string, PlistValue> values_;
  std::vector<std::string>& problems_;
};

void readColor(Reader& r, const std::string& prefix, Color4F& color, Color4F& variance) {
  struct Channel {
    const char* name;
    float Color4F::*field;
  };
  for (Channel ch : {Channel{"Red", &Color4F::r}, Channel{"Green", &Color4F::g}, Channel{"Blue", &Color4F::b},
                     Channel{"Alpha", &Color4F::a}}) {
    // For prefix "start" and channel Red this reads "startColorRed", then the variance from
    // "startColorVarianceRed" or, failing that, "startColorRedVariance".
    const std::string plain = prefix + "Color" + ch.name;
    const std::string var1 = prefix + "ColorVariance" + ch.name, var2 = plain + "Variance";
    r.number(plain.c_str(), color.*ch.field);
    r.number({var1.c_str(), var2.c_str()}, variance.*ch.field);
  }
}

// The texture: embedded data first, else the named picture via the cache.
void resolveTexture(Reader& r, ParticleConfig& c, const std::string& nameForLog, TextureCache* textures,
                    std::vector<std::string>& problems) {
  if (!textures) return;
  const std::string data = r.string("textureImageData");
  if (!data.empty()) {
    // By file and content: a file read again with other data is decoded anew.
    char digest[24];
    // At most 18 bytes with a 64-bit size_t: the dash, 16 hex digits and the closing zero.
    // std::hash values may differ between builds, so the key is good only within the run.
    std::snprintf(digest, sizeof digest, "-%016zx", std::hash<std::string>{}(data));
    const std::string key = nameForLog + "#textureImageData" + digest;
    // Decoded once for the run, kept even while no system shows it: a
    // celebration comes back to the same file again and again. A broken one
    // is remembered as broken (a placeholder) and never decoded again.
    auto cached = textures->find(key);
    if (!cached) {
      auto compressed = decodeBase64(data);
      bool overBound = false;
      auto bytes = compressed ? inflateGzipOrZlib(*compressed, &overBound) : std::nullopt;
      int w = 0, h = 0;
      // The size is checked before loadFromMemory, so an oversized picture is never handed to the
      // decoder. If no size can be read, the decoder decides.
      const bool tooLarge = bytes && readImageSize(*bytes, w, h) && !isPictureSizeAllowed(w, h);
      if (bytes && !tooLarge && textures->source()) cached = textures->source()->loadFromMemory(*bytes, key);
      if (!cached) {
        problems.push_back(!compressed ? "textureImageData is not base64"
                           : overBound ? "textureImageData inflates to more than " +
                                             std::to_string(kMaxInflatedBytes / (1024 * 1024)) + " MiB"
                           : !bytes   ? "textureImageData is not complete gzip or zlib data"
                           : tooLarge ? "textureImageData is a picture of " + std::to_string(w) + " x " +
                                            std::to_string(h) + ", over the bound of " +
                                            std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide)
                                      : "textureImageData is not a picture");
        // The 0 x 0 placeholder is stored under the same key, so later loads of this data skip
        // both the decoding and the problem message.
        cached = std::make_shared<Texture>(key, 0, 0);
        cached->markPlaceholder();
      }
      textures->put(key, cached);
      textures->pin(key);
    }
    // A placeholder falls through to the file name below, so broken embedded data can still end
    // with a named picture.
    if (!cached->isPlaceholder()) {
      c.texture = cached;
      return;
    }
  }
  // A plain asset name only; the cache refuses anything else.
  if (!c.textureFileName.empty()) c.texture = textures->get(c.textureFileName);
}

}  // namespace

// Only an unreadable dictionary gives nullopt. Every later fault is collected in `problems`, the
// affected field keeps a default or is corrected, and the config is still returned.
std::optional<ParticleConfig> parseParticlePlist(std::string_view xml, const std::string& nameForLog,
                                                 TextureCache* textures) {
  std::string error;
  auto dict = readPlistDict(xml, error);
  if (!dict) {
    logLine("particles: " + nameForLog + ": " + error + "; the system is empty");
    return std::nullopt;
  }
  std::vector<std::string> problems;
  Reader r(std::move(*dict), problems);
  ParticleConfig c;

  // Reported but not fatal: the defaults are 0 particles and a lifespan of 1 second.
  for (const char* key : {"maxParticles", "particleLifespan"})
    if (!r.has(key)) problems.push_back(std::string("missing ") + key);

  r.integer("maxParticles", c.maxParticles);
  // Brings the count into 0..kMaxParticles, so 25000 becomes 10000. The emission rate is derived
  // from this count and therefore drops with it.
  if (c.maxParticles < 0) {
    problems.push_back("negative maxParticles");
    c.maxParticles = 0;
  } else if (c.maxParticles > ParticleSystem::kMaxParticles) {
    problems.push_back("maxParticles capped at " + std::to_string(ParticleSystem::kMaxParticles));
    c.maxParticles = ParticleSystem::kMaxParticles;
  }
  r.number("duration", c.duration);
  if (c.duration < 0.0f) c.duration = -1.0f;  // any negative duration emits forever
  r.number("particleLifespan", c.lifespan);
  r.number("particleLifespanVariance", c.lifespanVariance);
  r.number("angle", c.angle);
  r.number("angleVariance", c.angleVariance);
  r.number("sourcePositionVariancex", c.sourcePositionVariance.x);
  r.number("sourcePositionVariancey", c.sourcePositionVariance.y);
  r.number("startParticleSize", c.startSize);
  r.number("startParticleSizeVariance", c.startSizeVariance);
  r.number("finishParticleSize", c.finishSize);
  r.number("finishParticleSizeVariance", c.finishSizeVariance);
  r.number("rotationStart", c.startSpin);
  r.number("rotationStartVariance", c.startSpinVariance);
  r.number("rotationEnd", c.endSpin);
  r.number("rotationEndVariance", c.endSpinVariance);
  readColor(r, "start", c.startColor, c.startColorVariance);
  readColor(r, "finish", c.finishColor, c.finishColorVariance);

  // Starting at 0 makes an absent key mean gravity, which is already the config's default mode;
  // only 1 has to change it.
  int emitterType = 0;
  r.integer("emitterType", emitterType);
  if (emitterType == 1) {
    c.mode = EmitterMode::Radius;
  } else if (emitterType != 0) {
    problems.push_back("unknown emitterType " + std::to_string(emitterType) + " (gravity used)");
  }
  // The values of both modes are read whatever the mode is; those of the unused one just stay in
  // the config.
  r.number("gravityx", c.gravity.x);
  r.number("gravityy", c.gravity.y);
  r.number("speed", c.speed);
  r.number("speedVariance", c.speedVariance);
  r.number("radialAcceleration", c.radialAcceleration);
  r.number({"radialAccelVariance", "radialAccelerationVariance"}, c.radialAccelVariance);
  r.number("tangentialAcceleration", c.tangentialAcceleration);
  r.number({"tangentialAccelVariance", "tangentialAccelerationVariance"}, c.tangentialAccelVariance);
  r.number("maxRadius", c.maxRadius);
  r.number("maxRadiusVariance", c.maxRadiusVariance);
  r.number("minRadius", c.minRadius);
  r.number("minRadiusVariance", c.minRadiusVariance);
  r.number("rotatePerSecond", c.rotatePerSecond);
  r.number("rotatePerSecondVariance", c.rotatePerSecondVariance);
  r.integer("blendFuncSource", c.blendFuncSource);
  r.integer("blendFuncDestination", c.blendFuncDestination);
  // Must be set before resolveTexture, which falls back to it. A name of white space only becomes
  // empty and is not looked up.
  c.textureFileName = trim(r.string("textureFileName"));
  resolveTexture(r, c, nameForLog, textures, problems);

  // Joins everything into one log line, such as "particles: a.plist: missing maxParticles; bad
  // number for speed".
  if (!problems.empty()) {
    std::string line = "particles: " + nameForLog + ":";
    for (size_t i = 0; i < problems.size(); ++i) line += (i ? "; " : " ") + problems[i];
    logLine(line);
  }
  return c;
}

// `file` serves as the asset name, the name in log lines and part of the cache key for embedded
// textures.
std::optional<ParticleConfig> loadParticleFile(const std::string& file) {
  Director& director = Director::get();
  auto path = director.assets().resolve(file);  // refusals are logged there
  if (!path) return std::nullopt;
  std::string text, why;
  const FileRead read = readRegularFile(*path, text, why, kMaxFileBytes);
  // An empty file counts as unreadable even when the read succeeded; `why` may then be empty, and
  // the brackets are left out.
  if (read != FileRead::Read || text.empty()) {
    logLine("particles: cannot read \"" + file + "\"" + (why.empty() ? "" : " (" + why + ")") +
            "; the system is empty");
    return std::nullopt;
  }
  return parseParticlePlist(text, file, &director.textures());
}

}  // namespace engine
