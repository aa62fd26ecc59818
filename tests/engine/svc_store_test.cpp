// The persistent store against real files in a temporary folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/director.h"
#include "engine/event_recorder.h"
#include "engine/store.h"
#include "svc_test_support.h"
#include "tests/engine/store_crash_seam.h"

using engine::Store;
using svc_test::LogCapture;
using svc_test::readFile;
using svc_test::TempDir;
using svc_test::writeFile;

namespace {

// Saves settings through a Store to real files and mostly reads them back through a second Store
// on the same path, so the checks concern the file and not the writer's memory. A set changes
// memory and flush brings it to the file, while opening is where damage is found, the original
// kept aside and leftover temporary files removed. The fixture gives a test its own folder and log
// capture; path is built from dir and must stay declared after it. The log count shows that a
// fault is reported once and a normal run is silent.
struct StoreTest : ::testing::Test {
  TempDir dir;
  LogCapture log;
  std::string path = dir.file("settings.json");
};

TEST_F(StoreTest, EveryTypeSurvivesAFlushAndReopen) {
  {
    // The inner scope ends the writer's life before the file is opened again.
    Store s(path);
    s.setBool("is_music_on", false);
    s.setInt("temp", 1);
    s.setInt("min", std::numeric_limits<int32_t>::min());
    s.setInt("max", std::numeric_limits<int32_t>::max());
    s.setFloat("toy_onBoard_X[1]", 123.456f);
    // 1e-38 lies below the smallest normal float, so the exact comparison after reopening fails if
    // the text form drops digits.
    s.setFloat("tiny", 1e-38f);
    s.setString("image_toy_no[1]", "Toy_7.png");
    // Two-byte UTF-8 letters have to come back unchanged, and the quotes and the line break need
    // escaping in JSON.
    s.setString("unicode", "\xc3\xa9t\xc3\xa9 \"quoted\"\n");
    ASSERT_TRUE(s.flush());
  }
  Store r(path);
  EXPECT_EQ(r.getBool("is_music_on", true), false);
  EXPECT_EQ(r.getInt("temp"), 1);
  EXPECT_EQ(r.getInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(r.getInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(r.getFloat("toy_onBoard_X[1]"), 123.456f);
  EXPECT_EQ(r.getFloat("tiny"), 1e-38f);
  EXPECT_EQ(r.getString("image_toy_no[1]"), "Toy_7.png");
  EXPECT_EQ(r.getString("unicode"), "\xc3\xa9t\xc3\xa9 \"quoted\"\n");
  EXPECT_EQ(log.count(), 0u);
}

TEST_F(StoreTest, FileHasTheDocumentedShape) {
  Store s(path);
  s.setInt("temp", 1);
  s.setBool("is_music_on", true);
  // Widened to a double, 0.1f is about 0.100000001. The document below expects plain 0.1, so the
  // store has to write the short decimal that reads back as the same float.
  s.setFloat("x", 0.1f);
  s.setString("name", "a");
  ASSERT_TRUE(s.flush());
  auto doc = nlohmann::json::parse(readFile(path));
  EXPECT_EQ(doc, nlohmann::json::parse(R"({"temp": {"type": "int", "value": 1},
      "is_music_on": {"type": "bool", "value": true}, "x": {"type": "float", "value": 0.1},
      "name": {"type": "string", "value": "a"}})"));
  EXPECT_EQ(doc, s.toJson());
}

TEST_F(StoreTest, AbsentOrMismatchedKeysGiveTheReadersDefault) {
  Store s;  // in memory
  EXPECT_EQ(s.getInt("temp", 7), 7);
  EXPECT_EQ(s.getBool("is_music_on", true), true);
  EXPECT_EQ(s.getString("x", "dflt"), "dflt");
  s.setString("str", "12");
  // A string of digits is not turned into a number; the reader gets its default.
  EXPECT_EQ(s.getInt("str", -1), -1);
  s.setInt("n", 3);
  EXPECT_EQ(s.getBool("n", true), true);
  // Int and float convert into each other where the value allows it: 3 reads as 3.0, and 2.75
  // reads as 2 because the fraction is cut off. A NaN has no int value and gives the default, and
  // an int is not taken for a bool.
  EXPECT_EQ(s.getFloat("n"), 3.0f);
  s.setFloat("f", 2.75f);
  EXPECT_EQ(s.getInt("f"), 2);
  s.setFloat("nan", std::nanf(""));
  EXPECT_EQ(s.getInt("nan", 9), 9);
  // A later set of another type replaces the value.
  s.setBool("n", false);
  EXPECT_EQ(s.getInt("n", 5), 5);
  EXPECT_EQ(s.getBool("n", true), false);
}

TEST_F(StoreTest, DeleteRemovesTheKeyAndTheFileFollowsOnFlush) {
  Store s(path);
  s.setInt("a", 1);
  s.setInt("b", 2);
  ASSERT_TRUE(s.flush());
  s.remove("a");
  // Removing an absent key is allowed and must not disturb the flush that follows.
  s.remove("never-there");
  EXPECT_FALSE(s.contains("a"));
  EXPECT_EQ(s.getInt("a", -1), -1);
  // Not flushed yet: the file still holds it.
  EXPECT_TRUE(Store(path).contains("a"));
  ASSERT_TRUE(s.flush());
  Store r(path);
  EXPECT_FALSE(r.contains("a"));
  EXPECT_EQ(r.getInt("b"), 2);
}

// JSON has no number for NaN or infinity, so the store needs another form for them that its own
// reader accepts. The plain int beside them shows that the file as a whole stays readable.
TEST_F(StoreTest, NonFiniteFloatsDoNotCorruptTheFile) {
  {
    Store s(path);
    s.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    s.setFloat("inf", std::numeric_limits<float>::infinity());
    s.setFloat("ninf", -std::numeric_limits<float>::infinity());
    s.setInt("keep", 4);
    ASSERT_TRUE(s.flush());
  }
  Store r(path);
  // NaN is unequal to itself, so it cannot be checked with EXPECT_EQ.
  EXPECT_TRUE(std::isnan(r.getFloat("nan")));
  EXPECT_EQ(r.getFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(r.getFloat("ninf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(r.getInt("keep"), 4);
  EXPECT_EQ(log.count(), 0u);
}

TEST_F(StoreTest, InvalidUtf8IsReplacedNotLost) {
  {
    Store s(path);
    // The byte 0xff cannot occur in UTF-8. The literal is split because a hex escape takes as many
    // digits as follow, and the b would become part of it.
    s.setString("bad", std::string("a\xff"
                                   "b"));
    s.setInt("other", 1);
    ASSERT_TRUE(s.flush());
  }
  Store r(path);
  EXPECT_EQ(r.getString("bad"),
            "a\xef\xbf\xbd"
            "b");  // U+FFFD
  EXPECT_EQ(r.getInt("other"), 1);
}

TEST_F(StoreTest, CrashBetweenWriteAndRenameKeepsTheOldFile) {
  {
    Store s(path);
    s.setInt("temp", 1);
    ASSERT_TRUE(s.flush());
    s.setInt("temp", 2);
    // Makes the flush stop once the temporary file is written and before it is renamed over the
    // old one. That is the moment at which a crash could cost the most.
    engine::StoreCrashSeam::crashAfterWrite(s);
    EXPECT_FALSE(s.flush());
  }
  // The complete temporary file is next to the old one.
  auto names = dir.names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "settings.json");
  EXPECT_EQ(names[1].rfind("settings.json.tmp-", 0), 0u);

  // The old value wins: the leftover temporary file is deleted on opening and not recovered,
  // although it holds the newer 2.
  Store r(path);
  EXPECT_EQ(r.getInt("temp"), 1);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.json"});  // stale temp cleaned
  r.setInt("temp", 3);
  ASSERT_TRUE(r.flush());
  EXPECT_EQ(Store(path).getInt("temp"), 3);
}

TEST_F(StoreTest, CrashOnTheFirstFlushLeavesNoFile) {
  Store s(path);
  s.setInt("temp", 1);
  engine::StoreCrashSeam::crashAfterWrite(s);
  EXPECT_FALSE(s.flush());
  Store r(path);
  EXPECT_FALSE(r.contains("temp"));
  // Opening cleans up the leftover but creates no file by itself; the settings file appears with a
  // successful flush.
  EXPECT_TRUE(dir.names().empty());
}

TEST_F(StoreTest, AFileThatIsNoJsonObjectIsKeptAsideAndTheStoreStartsEmpty) {
  // Five characters off the end remove the value and both closing braces, so the truncated case
  // stops right after the "value" key.
  const std::string good = R"({"temp": {"type": "int", "value": 1}})";
  const std::pair<const char*, std::string> cases[] = {
      {"not JSON", "this is not json"},
      {"truncated", good.substr(0, good.size() - 5)},
      {"empty file", ""},
      {"array at the top", "[1, 2]"},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    // A new folder for a case makes its kept copy number 1, whatever the cases before it left
    // behind.
    TempDir d;
    const std::string p = d.file("s.json");
    writeFile(p, text);
    log.clear();
    Store s;
    EXPECT_FALSE(s.open(p));
    EXPECT_TRUE(s.toJson().empty());
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(readFile(p + ".corrupt-1"), text);
    // The broken file is moved aside, not copied, so the path is free for the flush below.
    EXPECT_FALSE(std::filesystem::exists(p));
    // The store is usable and writes a fresh file.
    s.setInt("temp", 5);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(Store(p).getInt("temp"), 5);
  }
}

// One bad entry costs that entry only: the rest is kept, written back at
// once, and the original is kept aside.
TEST_F(StoreTest, ABadEntryIsDroppedAndEveryGoodOneKept) {
  const std::string goodEntries =
      R"("is_music_on": {"type": "bool", "value": false}, "set_language": {"type": "int", "value": 4},
         "image_toy_onBoard[1]": {"type": "string", "value": "Board_view_Toy_3.png"})";
  // An entry has to match its type exactly. 4294967296 is 2 to the 32nd and would turn into 0 if
  // cut to 32 bits, 1e300 is beyond a float, and a field too many spoils an entry that is
  // otherwise right.
  const std::pair<const char*, std::string> bad[] = {
      {"entry not an object", R"("temp": 1)"},
      {"missing value", R"("temp": {"type": "int"})"},
      {"unknown type", R"("temp": {"type": "double", "value": 1})"},
      {"int holding a string", R"("temp": {"type": "int", "value": "1"})"},
      {"int holding a fraction", R"("temp": {"type": "int", "value": 1.5})"},
      {"int out of range", R"("temp": {"type": "int", "value": 4294967296})"},
      {"bool holding a number", R"("temp": {"type": "bool", "value": 1})"},
      {"float out of range", R"("temp": {"type": "float", "value": 1e300})"},
      {"string holding null", R"("temp": {"type": "string", "value": null})"},
      {"extra field", R"("temp": {"type": "int", "value": 1, "more": 2})"},
  };
  for (const auto& [what, entry] : bad) {
    SCOPED_TRACE(what);
    TempDir d;
    const std::string p = d.file("s.json");
    const std::string text = "{" + entry + ", " + goodEntries + "}";
    writeFile(p, text);
    log.clear();
    Store s;
    // False reports that something was wrong with the file. The store is still open and holds the
    // good entries.
    EXPECT_FALSE(s.open(p));
    EXPECT_EQ(s.droppedKeys(), std::vector<std::string>{"temp"});
    EXPECT_FALSE(s.contains("temp"));
    EXPECT_FALSE(s.getBool("is_music_on", true));
    EXPECT_EQ(s.getInt("set_language"), 4);
    EXPECT_EQ(s.getString("image_toy_onBoard[1]"), "Board_view_Toy_3.png");
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("\"temp\""), std::string::npos) << log.lines()[0];
    EXPECT_EQ(readFile(p + ".corrupt-1"), text);
    // Already written back: the next start finds a sound file.
    log.clear();
    // No flush was called on the first store, so a second one that drops nothing proves that open
    // itself wrote the repaired file.
    Store again(p);
    EXPECT_TRUE(again.droppedKeys().empty());
    EXPECT_EQ(again.toJson(), s.toJson());
    EXPECT_EQ(log.count(), 0u);
  }
}

// A file that is there but cannot be read: the game plays with its defaults
// in memory, says so once, and never replaces the file.
TEST_F(StoreTest, AnUnreadableFileIsNeverOverwritten) {
  namespace fs = std::filesystem;
  const std::string text = R"({"is_music_on": {"type": "bool", "value": false}})";
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    std::function<void(const std::string&)> undo;
  };
  // The link points to its own name, so following it never reaches a file and the open fails even
  // for root.
  std::vector<Case> cases = {
      {"a link that loops", [](const std::string& p) { fs::create_symlink(fs::path(p).filename(), p); }, nullptr},
  };
  if (::geteuid() != 0)  // root reads every file
    cases.push_back({"no read permission",
                     [&](const std::string& p) {
                       writeFile(p, text);
                       fs::permissions(p, fs::perms::none);
                     },
                     [](const std::string& p) { fs::permissions(p, fs::perms::owner_read); }});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    const std::string p = d.file("settings.json");
    c.make(p);
    // Remembers where the link points, to show later that the link itself was not replaced. An
    // ordinary file leaves this empty and is compared by its text.
    const std::string before = fs::is_symlink(p) ? fs::read_symlink(p).string() : "";
    log.clear();
    Store s;
    EXPECT_FALSE(s.open(p));
    EXPECT_FALSE(s.savesToFile());
    EXPECT_EQ(log.count(), 1u);
    s.setBool("is_music_on", true);
    EXPECT_TRUE(s.getBool("is_music_on"));
    // After a failed read the store works in memory alone. Flushing reports failure and adds no
    // line, however often it is called, because the one line came from open.
    EXPECT_FALSE(s.flush());
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(d.names(), std::vector<std::string>{"settings.json"});
    // Read permission has to be given back before the text can be compared.
    if (c.undo) {
      c.undo(p);
      EXPECT_EQ(readFile(p), text);
    } else {
      EXPECT_EQ(fs::read_symlink(p).string(), before);
    }
  }
}

TEST_F(StoreTest, TheStoredSizeIsBounded) {
  const std::string big(200 * 1024, 'x');
  nlohmann::json doc = {{"temp", {{"type", "int"}, {"value", 1}}}, {"set_language", {{"type", "int"}, {"value", 4}}}};
  for (int i = 0; i < 8; ++i) doc["junk" + std::to_string(i)] = {{"type", "string"}, {"value", big + char('a' + i)}};
  writeFile(path, doc.dump());
  Store s;
  EXPECT_FALSE(s.open(path));
  // The largest entries go first, until the rest fit; the small ones stay.
  EXPECT_EQ(s.getInt("temp"), 1);
  EXPECT_EQ(s.getInt("set_language"), 4);
  // 8 x 200 KiB: three must go for the rest to fit in 1 MiB.
  ASSERT_EQ(s.droppedKeys().size(), 3u);
  for (const auto& key : s.droppedKeys()) EXPECT_EQ(key.rfind("junk", 0), 0u) << key;
  EXPECT_LE(readFile(path).size(), Store::kMaxStoredBytes);
  EXPECT_EQ(readFile(path + ".corrupt-1"), doc.dump());

  // A set that would go over the bound is refused, logged once; small ones go on.
  log.clear();
  s.setString("huge", std::string(Store::kMaxStoredBytes, 'y'));
  s.setString("huge2", std::string(Store::kMaxStoredBytes, 'y'));
  EXPECT_FALSE(s.contains("huge"));
  EXPECT_EQ(log.count(), 1u);
  s.setInt("temp", 2);
  EXPECT_EQ(s.getInt("temp"), 2);
  EXPECT_TRUE(s.flush());
}

// The program's own keys are counted first: many small unknown keys go
// before them at open, and a set of an own key makes room by dropping
// unknown ones, so the own keys always fit.
TEST_F(StoreTest, OwnKeysAreKeptFirstAndMakeRoomForThemselves) {
  auto own = [](const std::string& key) { return key.rfind("own", 0) == 0; };
  nlohmann::json doc = nlohmann::json::object();
  // The own entries are the longest, so "largest first" alone would drop them.
  for (int i = 0; i < 20; ++i) doc["own" + std::to_string(i)] = {{"type", "string"}, {"value", std::string(400, 'o')}};
  for (int i = 0; i < 20000; ++i) doc["j" + std::to_string(i)] = {{"type", "int"}, {"value", i}};
  writeFile(path, doc.dump());
  {
    Store s;
    s.setOwnKeys(own);
    EXPECT_FALSE(s.open(path));
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(s.contains("own" + std::to_string(i))) << i;
    ASSERT_FALSE(s.droppedKeys().empty());
    for (const auto& key : s.droppedKeys()) EXPECT_EQ(key[0], 'j') << key;

    // Filled up to the bound with unknown keys, a set of an unknown key is
    // refused and one of an own key goes through, dropping unknown ones.
    for (int i = 0; i < 1000; ++i) {
      s.setString("filler" + std::to_string(i), std::string(4000, 'f'));
      if (!s.contains("filler" + std::to_string(i))) break;
    }
    s.setString("other", std::string(8000, 'x'));
    EXPECT_FALSE(s.contains("other"));
    log.clear();
    s.setString("own-new", std::string(8000, 'n'));
    EXPECT_EQ(s.getString("own-new").size(), 8000u);
    EXPECT_EQ(log.count(), 1u);  // the dropped keys, named once
    ASSERT_TRUE(s.flush());
  }
  Store again;
  again.setOwnKeys(own);
  EXPECT_TRUE(again.open(path));
  EXPECT_TRUE(again.contains("own-new"));
  EXPECT_TRUE(again.contains("own19"));
}

// A file over the size bound is never read whole: it is kept aside like a
// damaged one and the store starts empty, saving again.
TEST_F(StoreTest, AnOverSizeFileIsKeptAsideUnread) {
  {
    std::ofstream out(path, std::ios::binary);
    out << R"({"temp": {"type": "int", "value": 1}, "pad": {"type": "string", "value": ")";
    out << std::string(Store::kMaxFileBytes, 'p') << "\"}}";
  }
  const auto size = std::filesystem::file_size(path);
  Store s;
  EXPECT_FALSE(s.open(path));
  EXPECT_FALSE(s.contains("temp"));
  EXPECT_TRUE(s.savesToFile());
  EXPECT_EQ(std::filesystem::file_size(path + ".corrupt-1"), size);
  ASSERT_EQ(log.count(), 1u);
  EXPECT_NE(log.lines()[0].find("too large"), std::string::npos) << log.lines()[0];
  s.setInt("temp", 1);
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(Store(path).getInt("temp"), 1);
}

TEST_F(StoreTest, AReadOnlyStoreReadsButNeverWritesOrCleansUp) {
  // In the normal mode the bad entry would lead to a kept copy and a rewrite, and the temporary
  // file would be removed. Here the folder has to look the same afterwards.
  writeFile(path, R"({"temp": {"type": "int", "value": 1}, "bad": 3})");
  writeFile(path + ".tmp-abcdef", "another copy's save in progress");
  Store s(path, Store::Mode::ReadOnly);
  EXPECT_EQ(s.getInt("temp"), 1);
  EXPECT_FALSE(s.savesToFile());
  // The set may change this store's memory, but the file must still say 1 when it is read again
  // below.
  s.setInt("temp", 2);
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"settings.json", "settings.json.tmp-abcdef"}));
  EXPECT_EQ(Store(path, Store::Mode::ReadOnly).getInt("temp"), 1);
}

TEST_F(StoreTest, AnEarlierCorruptCopyIsNeverOverwritten) {
  writeFile(path, "first bad");
  // Opening alone does the work here, so the temporary object can go at once. The braces matter:
  // Store(path); would declare a new variable called path.
  Store{path};
  writeFile(path, "second bad");
  Store{path};
  EXPECT_EQ(readFile(path + ".corrupt-1"), "first bad");
  EXPECT_EQ(readFile(path + ".corrupt-2"), "second bad");
}

TEST_F(StoreTest, MissingFileIsAnEmptyStoreAndFlushCreatesTheFolder) {
  const std::string nested = dir.file("a/b/settings.json");
  Store s;
  // A missing file counts as a normal first start: open succeeds and logs nothing, even though the
  // folders a and b do not exist until the flush.
  EXPECT_TRUE(s.open(nested));
  EXPECT_TRUE(s.toJson().empty());
  s.setBool("is_music_on", true);
  EXPECT_TRUE(s.flush());
  EXPECT_TRUE(Store(nested).getBool("is_music_on"));
  EXPECT_EQ(log.count(), 0u);
}

TEST_F(StoreTest, AFolderOrPipeInPlaceOfTheFileIsLeftAloneAndFlushFails) {
  TempDir other;
  const std::string pipe = other.file("settings.json");
  // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  Store fromPipe;
  EXPECT_FALSE(fromPipe.open(pipe));  // at once: a pipe is never waited on
  EXPECT_FALSE(fromPipe.flush());
  log.clear();

  std::filesystem::create_directory(path);
  Store s;
  EXPECT_FALSE(s.open(path));
  EXPECT_EQ(log.count(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.json"});  // nothing moved aside
  s.setInt("a", 1);
  // The directory is still in the way of the file, so the flush must fail and take its own
  // temporary file with it.
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.json"});  // no temp file left
}

TEST_F(StoreTest, FlushIntoAnUnwritableFolderFailsWithALogLine) {
  // A plain file in place of the folder makes creating the folder fail for root too, which missing
  // permissions would not.
  writeFile(dir.file("blocker"), "x");  // a file where the folder should be
  Store s(dir.file("blocker/settings.json"));
  s.setInt("a", 1);
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(log.count(), 1u);
}

TEST_F(StoreTest, RecordsSetDeleteAndFlush) {
  // Declared before the store, which is given a pointer to it, so the recorder outlives the store.
  engine::EventRecorder events;
  Store s(path);
  s.setRecorder(&events);
  s.setInt("temp", 1);
  // 0.5 is exact as a float and as a double, so the recorded value can be compared directly.
  s.setFloat("vol", 0.5f);
  s.remove("temp");
  s.flush();
  auto e = events.all();
  ASSERT_EQ(e.size(), 4u);
  // The t field is taken out so that the rest of an event can be compared whole.
  for (auto& x : e) x.erase("t");
  EXPECT_EQ(e[0], nlohmann::json({{"type", "store"}, {"op", "set"}, {"key", "temp"}, {"value", 1}}));
  EXPECT_EQ(e[1], nlohmann::json({{"type", "store"}, {"op", "set"}, {"key", "vol"}, {"value", 0.5}}));
  EXPECT_EQ(e[2], nlohmann::json({{"type", "store"}, {"op", "delete"}, {"key", "temp"}}));
  EXPECT_EQ(e[3], nlohmann::json({{"type", "store"}, {"op", "flush"}}));
}

// A store the director lets go of records nothing more into the director's
// events, which a later reset destroys while the store lives on.
TEST_F(StoreTest, AStoreLetGoOfNoLongerRecordsIntoTheDirector) {
  Store first(path), second(dir.file("other.json"));
  auto& director = engine::Director::get();
  director.setStore(&first);
  director.setStore(&second);
  director.events().clear();
  first.setInt("temp", 1);
  first.flush();
  EXPECT_TRUE(director.events().all().empty());
  director.setStore(nullptr);
  engine::Director::reset();
  second.setInt("temp", 1);  // its recorder went with the old director
  EXPECT_TRUE(engine::Director::get().events().all().empty());
}

// Two writers, as the main thread and the host's rated callback: every
// value set before the last flush is in the file, and the file always parses.
TEST_F(StoreTest, ConcurrentWritersLoseNothing) {
  Store s(path);
  constexpr int kPerThread = 200;
  // The two prefixes keep the threads on separate keys, so reading back a value just set must give
  // that value. The flush at every tenth step makes saves by one thread overlap with sets and
  // saves by the other.
  auto writer = [&](const std::string& prefix) {
    for (int i = 0; i < kPerThread; ++i) {
      s.setInt(prefix + std::to_string(i), i);
      if (i % 10 == 0) {
        EXPECT_TRUE(s.flush());
      }
      EXPECT_EQ(s.getInt(prefix + std::to_string(i), -1), i);
    }
  };
  std::thread a(writer, "main_"), b(writer, "host_");
  a.join();
  b.join();
  // This flush is needed: the last one inside the loop comes at 190, which leaves 191 to 199
  // possibly unsaved.
  ASSERT_TRUE(s.flush());
  Store r(path);
  for (int i = 0; i < kPerThread; ++i) {
    EXPECT_EQ(r.getInt("main_" + std::to_string(i), -1), i);
    EXPECT_EQ(r.getInt("host_" + std::to_string(i), -1), i);
  }
  EXPECT_EQ(log.count(), 0u);
  // Overlapping saves must not leave a temporary file behind.
  EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.json"});
}

TEST(StoreFileFormat, ParseAcceptsUnsignedAndIntegralFloats) {
  auto v = engine::parseStoreFile(R"({"a": {"type": "int", "value": 2147483647},
      "b": {"type": "float", "value": 3}, "c": {"type": "int", "value": -2147483648}})");
  ASSERT_TRUE(v);
  EXPECT_EQ(std::get<int32_t>(v->at("a")), 2147483647);
  // JSON writes this float as the integer 3, and the reader has to accept it for the float type.
  EXPECT_EQ(std::get<float>(v->at("b")), 3.0f);
  EXPECT_EQ(std::get<int32_t>(v->at("c")), std::numeric_limits<int32_t>::min());
  // One past the largest int32 is refused, not wrapped round to a negative number.
  EXPECT_FALSE(engine::parseStoreFile(R"({"a": {"type": "int", "value": 2147483648}})"));
}

}  // namespace
