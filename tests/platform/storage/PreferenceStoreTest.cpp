/*
 * Checks a store of integer and text preferences that lives in an SQLite file when one can be
 * opened and in memory when not. The store is reached through static calls, so its state is shared
 * across the process: a restart is played by Close and then Open on the same path, and the fixture
 * closes it after each test. Each test has a folder of its own and a record of the lines logged,
 * by which warnings are counted. Sudden death is played in a child whose file the parent then
 * opens, and disks that refuse writes in a run without privileges.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <variant>
#include <vector>

#include "platform/device/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "support/KilledChild.h"
#include "support/Unprivileged.h"

namespace fs = std::filesystem;
using tw::PreferenceStore;

namespace {

// A file that cannot be opened reads as an empty string and not as an error, so a lost file shows
// up as a mismatch.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Finds what was set aside as damage, by the mark in the name. A companion such as a moved "-wal"
// file counts too; things kept under a ".bad" name do not, so the two ways of moving aside can be
// told apart.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(e.path());
  }
  return found;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tw::Log::SetQuiet(true);
    // mkdtemp writes the chosen name over the six X's in place, so the pattern must be a writable
    // string that is read back afterwards.
    std::string pattern = (fs::temp_directory_path() / "tw-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "prefs.db";
    // The listener holds a pointer to this fixture, so TearDown must remove it, by the number
    // returned here, before the fixture goes away.
    listener_ =
        tw::Log::AddListener([this](tw::LogLevel, const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    // Closing comes first, so the store lets go of its file before the folder is deleted and
    // anything it logs still finds the listener.
    PreferenceStore::Close();
    tw::Log::RemoveListener(listener_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  int LinesWith(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines_) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  fs::path dir_;
  fs::path file_;
  std::vector<std::string> lines_;
  int listener_ = 0;
};

using Stored = std::variant<int32_t, std::string>;
struct Entry {
  std::string key;
  Stored value;
};

void Put(const Entry& e) {
  if (std::holds_alternative<int32_t>(e.value)) {
    PreferenceStore::SetInt(e.key, std::get<int32_t>(e.value));
  } else {
    PreferenceStore::SetString(e.key, std::get<std::string>(e.value));
  }
}

// The fallbacks, -7 and "default", equal none of the values passed to this helper, so a read that
// fell back cannot pass for a stored one. A missing key ends only this helper; the caller goes on
// with its next entry.
void ExpectStored(const Entry& e) {
  SCOPED_TRACE(e.key);
  ASSERT_TRUE(PreferenceStore::HasKey(e.key));
  if (std::holds_alternative<int32_t>(e.value)) {
    EXPECT_EQ(PreferenceStore::GetInt(e.key, -7), std::get<int32_t>(e.value));
  } else {
    EXPECT_EQ(PreferenceStore::GetString(e.key, "default"), std::get<std::string>(e.value));
  }
}

// Covers the edges: both ends of the int32_t range, a zero and an empty text that must still count
// as present, text outside ASCII, and a key that would break an SQL statement built by pasting
// strings. The text with a NUL is given its length, 3, because a plain literal would end at the
// NUL and store just "a".
const std::vector<Entry>& Awkward() {
  static const std::vector<Entry> entries = {
      {"Gold", INT32_MAX},
      {"Debt", INT32_MIN},
      {"Zero", 0},
      {"Empty", std::string()},
      {"Name", std::string("\xe6\xbc\xa9\xe6\xb6\xa1 \xd8\xaf\xd9\x88\xd8\xa7\xd9\x85\xd8\xa9")},
      {"WithNul", std::string("a\0b", 3)},
      {"x'); DROP TABLE prefs; --", std::string("quote ' and \" kept")},
      {"", std::string("empty key")},
  };
  return entries;
}

TEST_F(PreferenceStoreTest, AwkwardValuesSurviveReopen) {
  ASSERT_TRUE(PreferenceStore::Open(file_));
  EXPECT_TRUE(PreferenceStore::IsPersistent());
  for (const auto& e : Awkward()) Put(e);
  PreferenceStore::SetInt("Switch", 5);
  PreferenceStore::SetString("Switch", "now text");  // a write may change the kind
  PreferenceStore::Close();

  ASSERT_TRUE(PreferenceStore::Open(file_));
  for (const auto& e : Awkward()) ExpectStored(e);
  ExpectStored({"Switch", std::string("now text")});
  EXPECT_TRUE(lines_.empty());
}

TEST_F(PreferenceStoreTest, WritesReachTheDiskBeforeTheProcessDies) {
  // The child's code never calls Close, so what the parent finds later was put on disk by the
  // writes and the deletion themselves. _exit leaves at once with its own status, without running
  // exit handlers or static destructors.
  ASSERT_TRUE(RunInKilledChild([this] {
    if (!PreferenceStore::Open(file_)) _exit(2);
    for (const auto& e : Awkward()) Put(e);
    PreferenceStore::DeleteKey("Zero");
  }));
  ASSERT_TRUE(PreferenceStore::Open(file_));
  for (const auto& e : Awkward()) {
    if (e.key != "Zero") ExpectStored(e);
  }
  EXPECT_FALSE(PreferenceStore::HasKey("Zero"));
}

TEST_F(PreferenceStoreTest, AbsentOrOtherKindReadsTheDefaultAndWarnsOncePerKey) {
  ASSERT_TRUE(PreferenceStore::Open(file_));
  PreferenceStore::SetString("Gold", "12");
  PreferenceStore::SetInt("Mode", 3);

  for (int i = 0; i < 3; ++i) {
    // The text "12" is not converted to the number 12: a value of the other kind reads as the
    // default, here 40.
    EXPECT_EQ(PreferenceStore::GetInt("Gold", 40), 40);
    EXPECT_EQ(PreferenceStore::GetString("Mode", "Classic"), "Classic");
    EXPECT_EQ(PreferenceStore::GetInt("Missing", -1), -1);
    EXPECT_EQ(PreferenceStore::GetString("Missing", "d"), "d");
  }
  // Twelve reads ran, six of them on a value of the other kind, yet each such key is named in one
  // line. The total of 2 also shows that an absent key brings no warning.
  EXPECT_EQ(LinesWith("\"Gold\""), 1);
  EXPECT_EQ(LinesWith("\"Mode\""), 1);
  EXPECT_EQ(lines_.size(), 2u);
  // The value of the other kind is still there, untouched.
  EXPECT_EQ(PreferenceStore::GetString("Gold", ""), "12");
  EXPECT_EQ(PreferenceStore::GetInt("Mode", 0), 3);
}

TEST_F(PreferenceStoreTest, DeletionsPersist) {
  ASSERT_TRUE(PreferenceStore::Open(file_));
  PreferenceStore::SetInt("A", 1);
  PreferenceStore::SetString("B", "b");
  PreferenceStore::SetInt("C", 3);
  PreferenceStore::DeleteKey("A");
  PreferenceStore::DeleteKey("NeverThere");
  PreferenceStore::Close();

  ASSERT_TRUE(PreferenceStore::Open(file_));
  EXPECT_FALSE(PreferenceStore::HasKey("A"));
  EXPECT_EQ(PreferenceStore::GetInt("A", 9), 9);
  EXPECT_TRUE(PreferenceStore::HasKey("B"));
  PreferenceStore::DeleteAll();
  PreferenceStore::Close();

  ASSERT_TRUE(PreferenceStore::Open(file_));
  // The wipe was made in the session before, so these checks show that it was saved and not merely
  // applied in memory.
  EXPECT_FALSE(PreferenceStore::HasKey("B"));
  EXPECT_FALSE(PreferenceStore::HasKey("C"));
  PreferenceStore::SetInt("C", 4);  // still writable after a wipe
  EXPECT_EQ(PreferenceStore::GetInt("C", 0), 4);
}

TEST_F(PreferenceStoreTest, WithoutAFileValuesLiveInMemoryAndThatIsSaidOnce) {
  PreferenceStore::Close();
  EXPECT_FALSE(PreferenceStore::IsPersistent());
  PreferenceStore::SetInt("Gold", 10);
  PreferenceStore::SetString("Mode", "Single");
  EXPECT_EQ(PreferenceStore::GetInt("Gold", 0), 10);
  EXPECT_EQ(PreferenceStore::GetString("Mode", ""), "Single");
  EXPECT_TRUE(PreferenceStore::HasKey("Gold"));
  EXPECT_EQ(LinesWith("memory"), 1);
  EXPECT_EQ(lines_.size(), 1u);
}

TEST_F(PreferenceStoreTest, AnUnopenablePathIsLeftAloneAndMemoryTakesOver) {
  const fs::path cases[] = {dir_ / "no-such-folder" / "prefs.db", fs::path()};
  for (const auto& path : cases) {
    SCOPED_TRACE(path.string());
    lines_.clear();
    EXPECT_FALSE(PreferenceStore::Open(path));
    EXPECT_FALSE(PreferenceStore::IsPersistent());
    EXPECT_FALSE(PreferenceStore::IsWritable());
    // The notice is due at the failed Open already; the exact count after the write below then
    // shows that writing adds no second one.
    EXPECT_GE(LinesWith("memory"), 1);
    PreferenceStore::SetInt("Gold", 3);
    EXPECT_EQ(PreferenceStore::GetInt("Gold", 0), 3);
    EXPECT_EQ(LinesWith("memory"), 1) << "said once, not at every write";
  }
  EXPECT_TRUE(AsideFiles(dir_).empty());
  EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));
}

// Whatever sits at the store's path or beside it that is not a regular file is refused before
// anything opens it (a pipe would block the start for good, a link would lead to another program's
// file), kept as "<name>.bad" (a link as a link, its target untouched), and a fresh store takes over.
TEST_F(PreferenceStoreTest, SomethingOtherThanAFileIsMovedAsideBeforeOpening) {
  // The target lies beside the test's folder and not in it, so emptying that folder between cases
  // leaves it alone. TearDown does not reach it either, hence the removal at the end.
  const fs::path theirs = dir_.parent_path() / (dir_.filename().string() + "-theirs.db");
  const std::string theirBytes = "another program's bytes, never to be written";
  auto linkToTheirs = [&](const fs::path& p) {
    WriteBytes(theirs, theirBytes);
    fs::create_symlink(theirs, p);
  };
  // symlink_status looks at the link itself and not at its target, so a copy of the target in
  // place of the link fails here. The bytes are compared too, since a write through the link would
  // change them.
  auto linkKept = [&](const fs::path& p) {
    return fs::is_symlink(fs::symlink_status(p)) && fs::read_symlink(p) == theirs &&
           ReadBytes(theirs) == theirBytes;
  };
  struct Case {
    const char* name;
    const char* suffix;  // where the thing sits: the store itself or a companion
    std::function<void(const fs::path&)> make;
    std::function<bool(const fs::path&)> kept;  // the thing, under its aside name, as it was
  };
  const Case cases[] = {
      {"a pipe", "", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       [](const fs::path& p) { return fs::is_fifo(p); }},
      {"a folder", "",
       [](const fs::path& p) {
         fs::create_directory(p);
         WriteBytes(p / "inside", "keep");
       },
       [](const fs::path& p) { return ReadBytes(p / "inside") == "keep"; }},
      {"a pipe as the log", "-wal", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       [](const fs::path& p) { return fs::is_fifo(p); }},
      {"a folder as the shared memory", "-shm", [](const fs::path& p) { fs::create_directory(p); },
       [](const fs::path& p) { return fs::is_directory(p); }},
      {"a link to another program's file", "", linkToTheirs, linkKept},
      {"a link as the log", "-wal", linkToTheirs, linkKept},
      {"a link as the shared memory", "-shm", linkToTheirs, linkKept},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    lines_.clear();
    // With the suffix "-wal" this is prefs.db-wal, to be kept as prefs.db-wal.bad. SQLite looks
    // for its companion files under such names.
    const fs::path thing = file_.string() + c.suffix;
    c.make(thing);

    ASSERT_TRUE(PreferenceStore::Open(file_));
    EXPECT_TRUE(PreferenceStore::IsWritable());
    EXPECT_EQ(LinesWith("not a store file; moved aside as " + thing.string() + ".bad"), 1);
    EXPECT_TRUE(AsideFiles(dir_).empty()) << "nothing was taken for damage";
    EXPECT_TRUE(c.kept(thing.string() + ".bad"));

    // The fresh store is written to and reopened before the second look, because a connection that
    // still led to the old thing might show itself only on writing.
    PreferenceStore::SetInt("Gold", 9);
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(file_));
    EXPECT_EQ(PreferenceStore::GetInt("Gold", 0), 9);
    PreferenceStore::Close();
    EXPECT_TRUE(c.kept(thing.string() + ".bad")) << "as it was after the store was used";
  }
  fs::remove(theirs);
}

// Builds a real store with enough rows to span several pages, then spoils its table pages.
std::string CorruptedStoreBytes(const fs::path& scratch) {
  PreferenceStore::Open(scratch);
  for (int i = 0; i < 300; ++i) PreferenceStore::SetString("key" + std::to_string(i), std::string(100, 'v'));
  // Closing comes before reading, as rows could otherwise still sit in a log beside the file and
  // be missing from the bytes.
  PreferenceStore::Close();
  std::string bytes = ReadBytes(scratch);
  // The first 4096 bytes stay intact, so the file still begins like a real SQLite database and the
  // damage is met only further in. The filler varies with the offset: byte 4096 becomes 0xA5 and
  // byte 4097 becomes 0xA4.
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
  return bytes;
}

// A database of another program that happens to use the same name for something of its own.
std::string ForeignDatabaseBytes(
    const fs::path& scratch,
    const char* sql = "CREATE TABLE prefs(a INTEGER, b TEXT); INSERT INTO prefs VALUES(1, 'theirs');") {
  sqlite3* db = nullptr;
  sqlite3_open(scratch.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadBytes(scratch);
}

TEST_F(PreferenceStoreTest, DamagedFileIsKeptAsideAndAFreshStoreTakesOver) {
  struct Case {
    const char* name;
    // Called while its case runs and not when the table is built, because some makers write a
    // scratch database into the folder, which is emptied just before.
    std::function<std::string()> bytes;
    bool withWal;
  };
  const Case cases[] = {
      {"garbage", [] { return std::string(5000, '\x7f') + "not a database"; }, false},
      {"garbage with a log beside it", [] { return std::string("SQLite format 2 but not really"); }, true},
      {"spoiled pages", [this] { return CorruptedStoreBytes(dir_ / "scratch.db"); }, false},
      {"another program's table", [this] { return ForeignDatabaseBytes(dir_ / "scratch.db"); }, false},
      {"a view named like the table",
       [this] { return ForeignDatabaseBytes(dir_ / "scratch.db", "CREATE VIEW prefs AS SELECT 1 AS key;"); },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    lines_.clear();
    std::string original = c.bytes();
    // Clears away the scratch database and anything made beside it, so the store meets only the
    // files written next.
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    WriteBytes(file_, original);
    if (c.withWal) WriteBytes(file_.string() + "-wal", "old log");

    ASSERT_TRUE(PreferenceStore::Open(file_));
    EXPECT_GE(LinesWith("damaged"), 1);
    // key1 is a row of the spoiled store; finding it would mean that old contents had leaked into
    // the fresh one.
    EXPECT_FALSE(PreferenceStore::HasKey("key1"));

    // The main file, plus the log and the shared-memory file SQLite may have made beside it.
    fs::path kept;
    for (const auto& p : AsideFiles(dir_)) {
      std::string n = p.string();
      if (n.ends_with("-wal") || n.ends_with("-shm")) continue;
      EXPECT_TRUE(kept.empty()) << n;
      kept = p;
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(ReadBytes(kept), original);
    if (c.withWal) {
      // The log is kept under the main file's new name plus "-wal", so the two still belong
      // together.
      EXPECT_EQ(ReadBytes(kept.string() + "-wal"), "old log");
    }

    PreferenceStore::SetInt("Gold", 77);
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(file_));
    EXPECT_EQ(PreferenceStore::GetInt("Gold", 0), 77);
    PreferenceStore::Close();
  }
}

// A disk or folder that refuses writes: the saved values still show, the run's changes wait in
// memory, and the first write after the disk mends takes all of them to the file. Said once each way.
TEST_F(PreferenceStoreTest, AStoreThatCannotBeWrittenShowsWhatIsSavedAndCatchesUpLater) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&dir, const fs::path&file)> spoil, mend;
    const char* seen;  // at open | after two writes | after the mend and a write | after a restart
  };
  // In four parts: the saved 500 shows at once; 620 shows from memory after one notice; the write
  // after the mend makes the store writable and brings the second line; the reopened file holds
  // 620, the deletion and the new skin.
  const char* kCatchesUp =
      "opened=1 gold=500 writable=0 | gold=620 writable=0 lines=1 | writable=1 lines=2 | "
      "gold=620 name=0 skin=skin_red writable=1";
  auto setFileLimit = [](rlim_t bytes) {
    // Only the soft limit moves. The hard one stays, so a process without privileges can raise the
    // soft limit again, and asking for RLIM_INFINITY gives whatever the hard limit allows.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
  };
  const Case cases[] = {
      {"read-only folder", [](const fs::path& d, const fs::path&) { chmod(d.c_str(), 0555); },
       [](const fs::path& d, const fs::path&) { chmod(d.c_str(), 0755); }, kCatchesUp},
      // The log and shared-memory files SQLite makes take the store's read-only mode too.
      {"read-only store file", [](const fs::path&, const fs::path& f) { chmod(f.c_str(), 0444); },
       [](const fs::path& d, const fs::path&) {
         for (const auto& e : fs::directory_iterator(d)) chmod(e.path().c_str(), 0644);
       },
       kCatchesUp},
      {"full disk",
       [setFileLimit](const fs::path&, const fs::path&) {
         signal(SIGXFSZ, SIG_IGN);  // the write then fails with an error instead of ending the app
         setFileLimit(1);
       },
       [setFileLimit](const fs::path&, const fs::path&) { setFileLimit(RLIM_INFINITY); }, kCatchesUp},
      {"shared-memory file that cannot be set up",
       [](const fs::path&, const fs::path& f) {
         // An empty file that its owner may only read, under the name SQLite uses for shared
         // memory; the store file and its folder stay writable.
         WriteBytes(f.string() + "-shm", "");
         chmod((f.string() + "-shm").c_str(), 0400);
       },
       [](const fs::path&, const fs::path& f) { fs::remove(f.string() + "-shm"); },
       // The failed writer takes the stale file away as it closes, so the first write gets through.
       "opened=1 gold=500 writable=0 | gold=620 writable=1 lines=2 | writable=1 lines=2 | "
       "gold=620 name=0 skin=skin_red writable=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    ASSERT_TRUE(PreferenceStore::Open(file_));
    PreferenceStore::SetInt("Gold", 500);
    PreferenceStore::SetString("UserName", "Saved");
    PreferenceStore::Close();

    // Permission bits do not hold back root, so the chmod cases need a run without privileges. The
    // body checks nothing itself: it returns its findings as text, the figures on the first line
    // and the log lines after it.
    std::string seen = RunUnprivileged(dir_, [&] {
      std::vector<std::string> lines;
      int id = tw::Log::AddListener([&](tw::LogLevel, const std::string& l) { lines.push_back(l); });
      std::ostringstream o;
      c.spoil(dir_, file_);
      bool opened = PreferenceStore::Open(file_);
      o << "opened=" << opened << " gold=" << PreferenceStore::GetInt("Gold", 0)
        << " writable=" << PreferenceStore::IsWritable();
      PreferenceStore::SetInt("Gold", 620);
      PreferenceStore::DeleteKey("UserName");
      o << " | gold=" << PreferenceStore::GetInt("Gold", 0) << " writable=" << PreferenceStore::IsWritable()
        << " lines=" << lines.size();
      c.mend(dir_, file_);
      // Where the store is still not writable, this is the first write after the mend, and it must
      // carry the waiting 620 and the deletion to the file as well.
      PreferenceStore::SetString("Skin", "skin_red");
      o << " | writable=" << PreferenceStore::IsWritable() << " lines=" << lines.size();
      PreferenceStore::Close();
      PreferenceStore::Open(file_);
      o << " | gold=" << PreferenceStore::GetInt("Gold", 0) << " name=" << PreferenceStore::HasKey("UserName")
        << " skin=" << PreferenceStore::GetString("Skin", "")
        << " writable=" << PreferenceStore::IsWritable();
      PreferenceStore::Close();
      tw::Log::RemoveListener(id);
      for (const auto& l : lines) o << "\n" << l;
      return o.str();
    });
    // The figures are compared exactly, while the log lines after them are just searched for two
    // notices: the file lost and the file regained.
    std::string figures = seen.substr(0, seen.find('\n'));
    EXPECT_EQ(figures, c.seen) << seen;
    EXPECT_NE(seen.find("progress is kept in memory"), std::string::npos) << seen;
    EXPECT_NE(seen.find("saving works again"), std::string::npos) << seen;
    EXPECT_TRUE(AsideFiles(dir_).empty()) << "nothing was taken for damage";
  }
}

}  // namespace

namespace {

// A purchase: gold spent and the item granted together, or neither. The child dies either right
// after the transaction or halfway through it.
TEST_F(PreferenceStoreTest, ATransactionReachesTheDiskWholeOrNotAtAll) {
  ASSERT_TRUE(PreferenceStore::Open(file_));
  PreferenceStore::SetInt("Gold", 500);
  PreferenceStore::Close();

  ASSERT_TRUE(RunInKilledChild([this] {
    if (!PreferenceStore::Open(file_)) _exit(2);
    PreferenceStore::Transaction([] {
      // SIGKILL cannot be caught, so neither the rest of the body nor any cleanup runs after it,
      // and this 0 must not outlive the child.
      PreferenceStore::SetInt("Gold", 0);
      raise(SIGKILL);  // between the two writes
      PreferenceStore::SetString("skin_red", "yes");
    });
  }));
  ASSERT_TRUE(PreferenceStore::Open(file_));
  EXPECT_EQ(PreferenceStore::GetInt("Gold", -1), 500) << "an unfinished purchase takes no gold";
  EXPECT_FALSE(PreferenceStore::HasKey("skin_red"));
  PreferenceStore::Close();

  ASSERT_TRUE(RunInKilledChild([this] {
    if (!PreferenceStore::Open(file_)) _exit(2);
    // The inner call becomes part of the outer transaction, so both writes reach the disk
    // together. Status 3 marks a transaction that reported failure, apart from 2 for a failed
    // Open.
    bool ok = PreferenceStore::Transaction([] {
      PreferenceStore::SetInt("Gold", 0);
      PreferenceStore::Transaction([] { PreferenceStore::SetString("skin_red", "yes"); });  // joins
    });
    if (!ok) _exit(3);
  }));
  ASSERT_TRUE(PreferenceStore::Open(file_));
  EXPECT_EQ(PreferenceStore::GetInt("Gold", -1), 0);
  EXPECT_EQ(PreferenceStore::GetString("skin_red", "no"), "yes");
}

TEST_F(PreferenceStoreTest, ATransactionWithoutAFileStillWritesToMemory) {
  PreferenceStore::Close();
  // The result is false without a file behind the store, but the body has run all the same and its
  // write can be read back.
  EXPECT_FALSE(PreferenceStore::Transaction([] { PreferenceStore::SetInt("Gold", 9); }));
  EXPECT_EQ(PreferenceStore::GetInt("Gold", 0), 9);
}

}  // namespace
