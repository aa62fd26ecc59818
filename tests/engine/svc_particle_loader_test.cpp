// The property-list loader on small files written by the tests, well formed
// and malformed.
#include <gtest/gtest.h>

#include "engine/assets.h"
#include "engine/headless.h"
#include "engine/particle_loader.h"
#include "svc_test_support.h"

using engine::EmitterMode;
using engine::parseParticlePlist;
using engine::ParticleConfig;

namespace {

// Builds particle property lists as text, runs them through the loader and checks the
// configuration, the texture and the number of log lines. Small helpers put the XML together from
// single entries and encode embedded pictures, while the fixture supplies a temporary asset folder
// and a texture cache on a headless source. A texture comes from the embedded data if that is
// usable, else from the named file. Malformed documents give no configuration, and malformed
// values one with bounded numbers. The log count matters throughout: none for good input, one line
// for bad.
std::string plist(const std::string& body) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>)" +
         body + "</dict></plist>";
}

// The value is inserted without escaping, so a "<" or "&" in it would change the XML itself.
std::string entry(const std::string& key, const std::string& type, const std::string& value) {
  return "<key>" + key + "</key><" + type + ">" + value + "</" + type + ">";
}

// std::to_string writes six decimals, so 0.5 becomes "0.500000" and anything finer is lost.
std::string real(const std::string& key, double v) { return entry(key, "real", std::to_string(v)); }

// The two entries that let a list load without a log line. Tests append the key they are about, so
// any line logged comes from that key.
const std::string kMinimal = entry("maxParticles", "integer", "50") + real("particleLifespan", 2);

// Three bytes form 24 bits, which are written as four groups of 6 from the top. One or two bytes
// left over are padded with "=": {'h', 'i'} becomes "aGk=".
std::string base64(const std::vector<uint8_t>& in) {
  static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Adding to i instead of subtracting from the size keeps inputs shorter than two bytes from
  // wrapping round the unsigned size.
  for (; i + 2 < in.size(); i += 3) {
    uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
    for (int s = 18; s >= 0; s -= 6) out += t[(v >> s) & 63];
  }
  if (i + 1 == in.size()) {
    uint32_t v = uint32_t(in[i]) << 16;
    out += {t[(v >> 18) & 63], t[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == in.size()) {
    uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8;
    out += {t[(v >> 18) & 63], t[(v >> 12) & 63], t[(v >> 6) & 63], '='};
  }
  return out;
}

// The cache is handed pointers to source and assets. Both are declared before it and therefore
// destroyed after it.
struct LoaderTest : ::testing::Test {
  svc_test::LogCapture log;
  svc_test::TempDir dir;
  engine::HeadlessTextureSource source;
  engine::AssetPaths assets;
  engine::TextureCache cache;
  LoaderTest() {
    assets.setRoot(dir.path().string());
    cache.setSource(&source);
    cache.setAssets(&assets);
  }
  std::optional<ParticleConfig> parse(const std::string& xml, const std::string& name = "test.plist") {
    return parseParticlePlist(xml, name, &cache);
  }
};

TEST_F(LoaderTest, ReadsEveryGravityKey) {
  const std::string body =
      entry("maxParticles", "integer", "120") + real("duration", 0.5) + real("particleLifespan", 1.5) +
      real("particleLifespanVariance", 0.25) + real("angle", 45) + real("angleVariance", 10) + real("speed", 200) +
      real("speedVariance", 20) + real("gravityx", 5) + real("gravityy", -300) + real("sourcePositionVariancex", 7) +
      real("sourcePositionVariancey", 8) + real("startParticleSize", 32) + real("startParticleSizeVariance", 4) +
      real("finishParticleSize", 2) + real("finishParticleSizeVariance", 1) + real("rotationStart", 10) +
      real("rotationStartVariance", 11) + real("rotationEnd", 90) + real("rotationEndVariance", 12) +
      real("startColorRed", 1) + real("startColorGreen", 0.5) + real("startColorBlue", 0.25) +
      real("startColorAlpha", 0.75) + real("startColorVarianceRed", 0.1) + real("startColorVarianceAlpha", 0.2) +
      real("finishColorRed", 0.3) + real("finishColorAlpha", 0) + real("finishColorVarianceBlue", 0.4) +
      real("radialAcceleration", -50) + real("radialAccelVariance", 3) + real("tangentialAcceleration", 60) +
      real("tangentialAccelVariance", 6) + entry("emitterType", "real", "0") +
      entry("blendFuncSource", "integer", "770") + entry("blendFuncDestination", "integer", "771") +
      entry("textureFileName", "string", "spark.png");
  // The picture must exist before the parse, since the loader fetches the texture while it builds
  // the configuration.
  svc_test::writeFile(dir.file("spark.png"), svc_test::pngHeader(16, 24));
  auto c = parse(plist(body));
  ASSERT_TRUE(c);
  EXPECT_EQ(log.count(), 0u);
  EXPECT_EQ(c->mode, EmitterMode::Gravity);
  EXPECT_EQ(c->maxParticles, 120);
  EXPECT_FLOAT_EQ(c->duration, 0.5f);
  EXPECT_FLOAT_EQ(c->lifespan, 1.5f);
  EXPECT_FLOAT_EQ(c->lifespanVariance, 0.25f);
  // The rate is derived and not read from the file: 120 particles over a lifespan of 1.5 seconds
  // make 80 per second.
  EXPECT_FLOAT_EQ(c->emissionRate(), 80.0f);
  EXPECT_FLOAT_EQ(c->angle, 45);
  EXPECT_FLOAT_EQ(c->angleVariance, 10);
  EXPECT_FLOAT_EQ(c->speed, 200);
  EXPECT_FLOAT_EQ(c->speedVariance, 20);
  EXPECT_EQ(c->gravity, engine::Vec2(5, -300));
  EXPECT_EQ(c->sourcePositionVariance, engine::Vec2(7, 8));
  EXPECT_FLOAT_EQ(c->startSize, 32);
  EXPECT_FLOAT_EQ(c->startSizeVariance, 4);
  EXPECT_FLOAT_EQ(c->finishSize, 2);
  EXPECT_FLOAT_EQ(c->finishSizeVariance, 1);
  EXPECT_FLOAT_EQ(c->startSpin, 10);
  EXPECT_FLOAT_EQ(c->startSpinVariance, 11);
  EXPECT_FLOAT_EQ(c->endSpin, 90);
  EXPECT_FLOAT_EQ(c->endSpinVariance, 12);
  EXPECT_FLOAT_EQ(c->startColor.g, 0.5f);
  EXPECT_FLOAT_EQ(c->startColor.b, 0.25f);
  EXPECT_FLOAT_EQ(c->startColor.a, 0.75f);
  EXPECT_FLOAT_EQ(c->startColorVariance.r, 0.1f);
  EXPECT_FLOAT_EQ(c->startColorVariance.a, 0.2f);
  EXPECT_FLOAT_EQ(c->finishColor.r, 0.3f);
  EXPECT_FLOAT_EQ(c->finishColor.a, 0.0f);
  EXPECT_FLOAT_EQ(c->finishColorVariance.b, 0.4f);
  EXPECT_FLOAT_EQ(c->radialAcceleration, -50);
  EXPECT_FLOAT_EQ(c->radialAccelVariance, 3);
  EXPECT_FLOAT_EQ(c->tangentialAcceleration, 60);
  EXPECT_FLOAT_EQ(c->tangentialAccelVariance, 6);
  EXPECT_EQ(c->blendFuncSource, 770);
  EXPECT_EQ(c->blendFuncDestination, 771);
  EXPECT_EQ(c->textureFileName, "spark.png");
  ASSERT_NE(c->texture, nullptr);
  EXPECT_EQ(c->texture->size(), engine::Size(16, 24));
  // The named picture went through the cache under its plain name, so other users of the file
  // share it.
  EXPECT_EQ(cache.find("spark.png"), c->texture);
}

// Emitter type 1 selects the radius mode, where 0 in the gravity test selects the other. The
// duration is written as an integer and still read as a float.
TEST_F(LoaderTest, ReadsTheRadiusKeysAndKeepsDefaultsForMissingOnes) {
  auto c = parse(plist(kMinimal + entry("emitterType", "integer", "1") + real("maxRadius", 100) +
                       real("maxRadiusVariance", 5) + real("minRadius", 10) + real("minRadiusVariance", 2) +
                       real("rotatePerSecond", 180) + real("rotatePerSecondVariance", 30) +
                       entry("duration", "integer", "-1")));
  ASSERT_TRUE(c);
  EXPECT_EQ(log.count(), 0u);
  EXPECT_EQ(c->mode, EmitterMode::Radius);
  EXPECT_FLOAT_EQ(c->maxRadius, 100);
  EXPECT_FLOAT_EQ(c->maxRadiusVariance, 5);
  EXPECT_FLOAT_EQ(c->minRadius, 10);
  EXPECT_FLOAT_EQ(c->minRadiusVariance, 2);
  EXPECT_FLOAT_EQ(c->rotatePerSecond, 180);
  EXPECT_FLOAT_EQ(c->rotatePerSecondVariance, 30);
  EXPECT_FLOAT_EQ(c->duration, -1);
  // Missing keys are compared with a default-constructed configuration and not with fixed numbers,
  // so the test keeps holding when a default changes.
  const ParticleConfig defaults;
  EXPECT_FLOAT_EQ(c->angle, defaults.angle);
  EXPECT_FLOAT_EQ(c->startSize, defaults.startSize);
  EXPECT_EQ(c->blendFuncDestination, defaults.blendFuncDestination);
  // With neither a name nor embedded data the texture stays null; no placeholder is made.
  EXPECT_EQ(c->texture, nullptr);
}

TEST_F(LoaderTest, EmbeddedTextureDataIsDecodedOnceThroughTheCache) {
  for (bool gzip : {true, false}) {
    SCOPED_TRACE(gzip ? "gzip" : "zlib");
    const std::string name = gzip ? "gz.plist" : "z.plist";
    auto data = base64(svc_test::compress(svc_test::pngHeader(13, 17), gzip));
    // Line breaks inside the data, as designer tools write them.
    data.insert(data.size() / 2, "\n  ");
    // The file absent.png does not exist. As nothing is logged, usable embedded data is taken
    // without looking for the named file.
    const std::string xml =
        plist(kMinimal + entry("textureFileName", "string", "absent.png") + entry("textureImageData", "string", data));
    auto c = parse(xml, name);
    ASSERT_TRUE(c);
    ASSERT_NE(c->texture, nullptr);
    EXPECT_EQ(c->texture->size(), engine::Size(13, 17));
    EXPECT_FALSE(c->texture->isPlaceholder());
    EXPECT_EQ(parse(xml, name)->texture, c->texture);  // shared, not decoded again
  }
  EXPECT_EQ(log.count(), 0u);
}

// A celebration loads its file again after every scene change: the embedded
// picture is decoded once for the run, and a broken or oversized one is not
// tried again (each try of a 16000 x 16000 picture would take seconds).
TEST_F(LoaderTest, EmbeddedPicturesAreDecodedOnceForTheRunEvenWhenBroken) {
  // Counts each decode from memory and then leaves the work to the headless source, so the results
  // stay the same.
  struct CountingSource : engine::HeadlessTextureSource {
    int decodes = 0;
    std::shared_ptr<engine::Texture> loadFromMemory(const std::vector<uint8_t>& bytes,
                                                    const std::string& name) override {
      ++decodes;
      return HeadlessTextureSource::loadFromMemory(bytes, name);
    }
  } counting;
  cache.setSource(&counting);
  svc_test::writeFile(dir.file("fallback.png"), svc_test::pngHeader(5, 6));
  struct Case {
    const char* what;
    std::vector<uint8_t> picture;
    int decodes;
    engine::Size size;  // the texture used
  };
  // A picture over the size bound is expected to cost no decode at all, so its size has to be
  // judged from the header first. Broken data has to be tried once to be found out.
  const Case cases[] = {
      {"a good picture", svc_test::pngHeader(13, 17), 1, {13, 17}},
      {"not a picture", {'h', 'i'}, 1, {5, 6}},
      {"16000 x 16000", svc_test::pngHeader(16000, 16000), 0, {5, 6}},
      {"4097 wide", svc_test::pngHeader(4097, 8), 0, {5, 6}},
  };
  // All rows share one cache and one list name, yet each gets its own result. The remembered
  // answer must therefore depend on the embedded data and not on the name alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    counting.decodes = 0;
    const std::string xml = plist(kMinimal + entry("textureFileName", "string", "fallback.png") +
                                  entry("textureImageData", "string", base64(svc_test::compress(c.picture, true))));
    log.clear();
    for (int celebration = 0; celebration < 3; ++celebration) {
      auto config = parse(xml, "ring.plist");
      ASSERT_TRUE(config && config->texture);
      EXPECT_EQ(config->texture->size(), c.size);
      // The configuration holds the texture, so it is dropped before releaseUnused; otherwise the
      // cache would keep the picture merely because it is in use.
      config.reset();
      cache.releaseUnused();  // the scene ended
    }
    EXPECT_EQ(counting.decodes, c.decodes);
    // The size 5 x 6 belongs to fallback.png and so marks the rows whose embedded picture failed.
    // These log one line over all three loads, not one per load.
    EXPECT_EQ(log.count(), c.size == engine::Size(5, 6) ? 1u : 0u);
  }
}

// The bound is inclusive: a side of 4096 is still accepted, and the row with 4097 in the test
// above is the first size over it.
TEST_F(LoaderTest, PicturesOverTheBoundShowThePlaceholderWithOneLogLine) {
  svc_test::writeFile(dir.file("huge.png"), svc_test::pngHeader(16000, 16000));
  svc_test::writeFile(dir.file("largest.png"), svc_test::pngHeader(4096, 4096));
  auto huge = cache.get("huge.png");
  EXPECT_TRUE(huge->isPlaceholder());
  EXPECT_EQ(huge->size(), engine::Size(64, 64));
  ASSERT_EQ(log.count(), 1u);
  // The line has to name the dimensions, so that whoever reads the log can see why the picture was
  // not shown.
  EXPECT_NE(log.lines()[0].find("16000 x 16000"), std::string::npos) << log.lines()[0];
  EXPECT_FALSE(cache.get("largest.png")->isPlaceholder());
  EXPECT_EQ(log.count(), 1u);
}

TEST_F(LoaderTest, MalformedInputGivesAnEmptyOrDefaultSystemAndOneLogLine) {
  // Twenty megabytes of zeros compress to a small string, so the text stays short and only the
  // inflated size is too large.
  std::vector<uint8_t> bomb(20 * 1024 * 1024, 0);  // inflates beyond the bound
  const std::string truncatedGzip = [] {
    auto z = svc_test::compress(svc_test::pngHeader(8, 8), true);
    // The gzip trailer is 8 bytes, so cutting 6 leaves the compressed data whole and only the
    // checksum and length incomplete. Even then the picture must not be used.
    z.resize(z.size() - 6);
    return base64(z);
  }();
  const auto repeat = [](const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
  };
  struct Case {
    const char* what;
    std::string xml;
    // False stands for a document refused as a whole, true for one whose structure is sound but
    // which has missing or unusable values.
    bool parses;  // a (default) configuration comes back
  };
  const std::vector<Case> cases = {
      {"empty", "", false},
      {"not XML", "maxParticles = 5", false},
      {"unclosed XML", "<plist><dict><key>maxParticles</key><integer>5</integer>", false},
      {"no dict", "<plist><array/></plist>", false},
      {"closing tags swapped", "<plist><dict></plist></dict>", false},
      {"text after the document", plist(kMinimal) + "junk", false},
      // Deep enough to exhaust a recursive parser's stack: refused unparsed,
      // also where a DOCTYPE subset or an attribute value holds a fake close.
      {"nested 99,000 deep", "<plist><dict>" + repeat("<a>", 99000), false},
      {"closes inside DOCTYPE", "<plist><dict>" + repeat("<a><!DOCTYPE x [ > </a> ]>", 99000), false},
      {"closes inside attributes", "<plist><dict>" + repeat("<a b=\"</a>\" c='/>'>", 99000), false},
      {"closes inside a comment", "<plist><dict>" + repeat("<a><!--></a>-->", 99000), false},
      {"closes inside an instruction", "<plist><dict>" + repeat("<a><?></a>?>", 99000), false},
      {"too many elements", plist(kMinimal + repeat("<a/>", 100001)), false},
      {"other root", "<html><dict/></html>", false},
      {"missing keys", plist(""), true},
      {"missing lifespan", plist(entry("maxParticles", "integer", "10")), true},
      {"bad number", plist(kMinimal + entry("speed", "real", "fast")), true},
      {"number with junk", plist(kMinimal + entry("angle", "real", "12abc")), true},
      {"infinite number", plist(kMinimal + entry("angle", "real", "1e999")), true},
      {"nan", plist(kMinimal + entry("angle", "real", "nan")), true},
      {"huge count", plist(entry("maxParticles", "integer", "99999999999") + real("particleLifespan", 1)), true},
      {"negative count", plist(entry("maxParticles", "integer", "-4") + real("particleLifespan", 1)), true},
      {"unknown emitter", plist(kMinimal + entry("emitterType", "integer", "7")), true},
      {"bad base64", plist(kMinimal + entry("textureImageData", "string", "@@not*base64@@")), true},
      {"base64 of junk", plist(kMinimal + entry("textureImageData", "string", base64({1, 2, 3, 4, 5}))), true},
      {"truncated gzip", plist(kMinimal + entry("textureImageData", "string", truncatedGzip)), true},
      {"gzip of a non-picture",
       plist(kMinimal + entry("textureImageData", "string", base64(svc_test::compress({'h', 'i'}, true)))), true},
      {"decompression bomb",
       plist(kMinimal + entry("textureImageData", "string", base64(svc_test::compress(bomb, true)))), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    auto config = parse(c.xml);
    EXPECT_EQ(config.has_value(), c.parses);
    // Exactly one line is expected even where several things are wrong: the list without any keys
    // lacks both the particle count and the lifespan.
    EXPECT_EQ(log.count(), 1u);
    if (config) {
      EXPECT_GE(config->maxParticles, 0);
      // The counts of -4 and 99999999999 must both end up within 0 and kMaxParticles, whatever the
      // text said.
      EXPECT_LE(config->maxParticles, engine::ParticleSystem::kMaxParticles);
      // Guards the rows with "1e999" and "nan": a value that is not finite must not get into the
      // configuration.
      EXPECT_TRUE(std::isfinite(config->angle));
      // None of the rows names a picture file, so when the embedded data fails there is nothing to
      // fall back to and the texture stays null.
      EXPECT_EQ(config->texture, nullptr);
    }
  }
}

// The same kind of broken data as in the table above, but with a file name beside it: the picture
// is then taken from the file, and the bad data still logs its one line.
TEST_F(LoaderTest, BadEmbeddedDataFallsBackToTheNamedPicture) {
  svc_test::writeFile(dir.file("fallback.png"), svc_test::pngHeader(5, 6));
  auto c = parse(plist(kMinimal + entry("textureFileName", "string", "fallback.png") +
                       entry("textureImageData", "string", "***")));
  ASSERT_TRUE(c && c->texture);
  EXPECT_EQ(c->texture->size(), engine::Size(5, 6));
  EXPECT_EQ(log.count(), 1u);
}

TEST_F(LoaderTest, TextureNamesWithPathsAreRefused) {
  svc_test::writeFile(dir.file("inside.png"), svc_test::pngHeader(5, 6));
  // The path leaves the folder and comes straight back to a file that exists, so the refusal must
  // come from the form of the name and not from a missing file.
  auto c = parse(
      plist(kMinimal + entry("textureFileName", "string", "../" + dir.path().filename().string() + "/inside.png")));
  ASSERT_TRUE(c && c->texture);
  // A refused name gives the placeholder, unlike a list that names no picture, where the texture
  // is null.
  EXPECT_TRUE(c->texture->isPlaceholder());
  EXPECT_EQ(log.count(), 1u);
}

// Spaces around a number are ignored, a boolean true counts as 1, and "+1.5e2" reads as 150. Stray
// text and a comment between a key and its value are skipped, so gravityy still finds its -9, all
// without a log line.
TEST_F(LoaderTest, NumbersMayBeIntegersStringsOrBooleans) {
  auto c = parse(plist(entry("maxParticles", "string", " 30 ") + entry("particleLifespan", "integer", "3") +
                       entry("speed", "real", "+1.5e2") + "<key>angle</key><true/>" +
                       "<key>gravityy</key> stray text <!-- a note --><real>-9</real>"));
  ASSERT_TRUE(c);
  EXPECT_EQ(log.count(), 0u);
  EXPECT_EQ(c->maxParticles, 30);
  EXPECT_FLOAT_EQ(c->lifespan, 3);
  EXPECT_FLOAT_EQ(c->speed, 150);
  EXPECT_FLOAT_EQ(c->angle, 1);
  EXPECT_FLOAT_EQ(c->gravity.y, -9);
}

}  // namespace
