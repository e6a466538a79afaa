#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <atomic>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/device/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PendingWrites.h"

namespace tw {
namespace {

// Stored in the kind column; never renumber, files on players' phones hold these.
enum class Kind : int { Int = 1, Text = 2 };

struct Value {
  Kind kind = Kind::Int;
  int32_t number = 0;
  std::string text;
};

// An open file: the statements exist only on a connection that may write.
struct Connection {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  bool readOnly = false;

  void Close() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_finalize(removeAll);
    upsert = remove = removeAll = nullptr;
    if (db != nullptr) sqlite3_close_v2(db);
    db = nullptr;
    readOnly = false;
  }
};

// The map always mirrors the whole store: reads never touch the disk, and when no file could be
// opened it is the store for this run. Writes the file refused stay marked in `dirty` (and `wipe`)
// and go out together with the next write that gets through.
struct Store {
  std::recursive_mutex mutex;
  Connection c;
  std::filesystem::path file;  // empty: nothing to write to
  bool retry = false;          // whether a write may (re)open the file for writing
  std::map<std::string, Value> values;
  std::set<std::string> dirty;
  bool wipe = false;
  bool unsaved = false;      // the player has been told (in the log) that changes are not on disk
  bool fromFile = false;     // the values were read from the file
  int transactionDepth = 0;  // writes inside a transaction wait for its end, then go out together
  std::set<std::string> warnedKeys;
  bool memoryNoticeGiven = false;
  // Whether writes reach the file, as of the last unlock: read every frame (the save notice) without
  // taking the lock.
  std::atomic<bool> writable{false};

  ~Store() { c.Close(); }
};

Store& TheStore() {
  static Store store;
  return store;
}

// The store's lock; the writable flag is brought up to date before it is let go, so that every change
// under the lock shows in it.
class StoreLock {
 public:
  explicit StoreLock(Store& s) : _lock(s.mutex), _s(s) {}
  ~StoreLock() {
    _s.writable.store(_s.c.db != nullptr && !_s.c.readOnly && !_s.unsaved && _s.dirty.empty() && !_s.wipe,
                      std::memory_order_release);
  }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  std::lock_guard<std::recursive_mutex> _lock;
  Store& _s;
};

enum class OpenResult { Ok, Damaged, Failed };

struct OpenError {
  OpenResult result = OpenResult::Ok;
  std::string message;
};

const char* KindName(Kind kind) {
  return kind == Kind::Int ? "an integer" : "a string";
}

// Codes that mean the bytes on disk are not a usable store, as opposed to a disk or permission
// problem (which must never cause the file to be moved).
bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenError Fail(sqlite3* db, int rc, const std::string& step, bool schemaStep) {
  OpenError e;
  bool damaged = IsDamageCode(rc) || (schemaStep && (rc & 0xff) == SQLITE_ERROR);
  e.result = damaged ? OpenResult::Damaged : OpenResult::Failed;
  e.message = step + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  return e;
}

bool BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  if (text.size() > static_cast<size_t>(INT_MAX)) return false;
  return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
         SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* p = sqlite3_column_text(stmt, column);
  int n = sqlite3_column_bytes(stmt, column);
  if (p == nullptr || n <= 0) return {};
  return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
}

// Runs a statement to its end; the first row whose first column differs from expectRow goes to
// *unexpected.
int RunStatement(sqlite3* db, const char* sql, const char* expectRow, std::string* unexpected) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (expectRow != nullptr) {
      std::string row = ColumnText(stmt, 0);
      if (row != expectRow && unexpected != nullptr && unexpected->empty()) *unexpected = row;
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Looks at the file's first bytes before SQLite does: SQLite may reset or drop a log file that sits
// beside a file it cannot read, and that log could hold the player's latest writes.
bool HasForeignHeader(const std::filesystem::path& file) {
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with the terminating zero
  std::string header;
  // Absent (a first run) or unreadable: SQLite reports the latter. Never through a link or a pipe.
  if (ReadRegularFile(file, sizeof kMagic, header, nullptr, true) != FileRead::Read) return false;
  if (header.empty()) return false;  // an empty file is a new store
  return header.size() < sizeof kMagic || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0;
}

// Names for the path of a file moved aside: "<file>.damaged-<unix time>", with a number added when
// that is taken.
std::string AsideName(const std::filesystem::path& file) {
  std::error_code ec;
  std::string base = file.string() + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string target = base;
  for (int i = 1; std::filesystem::exists(std::filesystem::symlink_status(target, ec)) ||
                  std::filesystem::exists(std::filesystem::symlink_status(target + "-wal", ec));
       ++i) {
    target = base + "-" + std::to_string(i);
  }
  return target;
}

// Only regular files are opened: a pipe would block the start for good, a folder or a device is no
// store, and a link could lead to another program's file, which would get our table written into
// it. Such a thing at the store's path or at one of its companions is moved aside (kept, never
// deleted, never followed). False when one is left that could not be moved.
bool ClearNonRegular(const std::filesystem::path& file) {
  bool clear = true;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    if (!MoveAsideUnlessRegular(file.string() + suffix, "Preference store", "a store file")) clear = false;
  return clear;
}

// Reads every row into *out; rows that cannot be read are left in the file and read as absent.
int ReadRows(sqlite3* db, std::map<std::string, Value>* out) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM prefs", -1, &select, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key = ColumnText(select, 0);
    int64_t kind = sqlite3_column_int64(select, 1);
    Value v;
    bool good = false;
    if (kind == static_cast<int>(Kind::Int) && sqlite3_column_type(select, 2) == SQLITE_INTEGER) {
      int64_t n = sqlite3_column_int64(select, 2);
      good = n >= INT32_MIN && n <= INT32_MAX;
      v.kind = Kind::Int;
      v.number = static_cast<int32_t>(n);
    } else if (kind == static_cast<int>(Kind::Text) && sqlite3_column_type(select, 3) == SQLITE_TEXT) {
      good = true;
      v.kind = Kind::Text;
      v.text = ColumnText(select, 3);
    }
    // The row stays in the file; only a later write of the same key replaces it.
    if (good) {
      (*out)[key] = std::move(v);
    } else {
      Log::Warn("Preference store: key \"" + key + "\" holds an unreadable value; it reads as absent");
    }
  }
  sqlite3_finalize(select);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// What the schema holds under the name "prefs" ("table", "view", ...), empty when nothing.
int PrefsKind(sqlite3* db, std::string* kind) {
  std::string found;
  int rc = RunStatement(db, "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE", "", &found);
  *kind = found;
  return rc;
}

// The checks made before a file's rows are trusted, either way it is opened: its pages are sound, and
// "prefs", when there, is a table. *kind is what the schema holds under that name, empty when nothing.
OpenError CheckFile(sqlite3* db, std::string* kind) {
  std::string problem;
  int rc = RunStatement(db, "PRAGMA quick_check", "ok", &problem);
  if (rc != SQLITE_OK) return Fail(db, rc, "check", false);
  if (!problem.empty()) return {OpenResult::Damaged, "check: " + problem};
  rc = PrefsKind(db, kind);
  if (rc != SQLITE_OK) return Fail(db, rc, "schema", false);
  if (!kind->empty() && *kind != "table")
    return {OpenResult::Damaged, "\"prefs\" is a " + *kind + ", not a table"};
  return {};
}

// Opens the file for writing; loads its rows into *loaded unless that is null.
OpenError OpenWritable(Connection& c, const std::filesystem::path& file,
                       std::map<std::string, Value>* loaded) {
  // SQLite reads an empty name as "a private temporary database", which would silently lose everything.
  if (file.empty()) return {OpenResult::Failed, "no file name given"};
  if (HasForeignHeader(file)) return {OpenResult::Damaged, "not a database file"};
  // NOFOLLOW: a link put at the path since it was cleared is refused, not followed.
  int rc = sqlite3_open_v2(file.c_str(), &c.db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) return Fail(c.db, rc, "open", false);
  sqlite3_extended_result_codes(c.db, 1);
  // Another copy of the game may hold a write lock for a moment.
  sqlite3_busy_timeout(c.db, 2000);
  // A write-protected file opens without a word, read-only.
  if (sqlite3_db_readonly(c.db, "main") == 1) return {OpenResult::Failed, "the file is read-only"};

  // Everything up to the table check only reads, so a file found unfit is moved aside as it was.
  std::string kind;
  if (OpenError e = CheckFile(c.db, &kind); e.result != OpenResult::Ok) return e;
  if (kind.empty()) {
    rc = sqlite3_exec(c.db,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                      "int_value INTEGER, text_value TEXT)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(c.db, rc, "create table", false);
  }

  // The upsert only prepares against a table whose key is unique, so this also checks the shape of a
  // table made by another program.
  rc = sqlite3_prepare_v2(c.db,
                          "INSERT INTO prefs(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
                          "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                          "int_value = excluded.int_value, text_value = excluded.text_value",
                          -1, &c.upsert, nullptr);
  if (rc != SQLITE_OK) return Fail(c.db, rc, "prepare write", true);
  rc = sqlite3_prepare_v2(c.db, "DELETE FROM prefs WHERE key = ?1", -1, &c.remove, nullptr);
  if (rc != SQLITE_OK) return Fail(c.db, rc, "prepare delete", true);
  rc = sqlite3_prepare_v2(c.db, "DELETE FROM prefs", -1, &c.removeAll, nullptr);
  if (rc != SQLITE_OK) return Fail(c.db, rc, "prepare delete all", true);

  std::string mode;
  rc = RunStatement(c.db, "PRAGMA journal_mode=WAL", "wal", &mode);
  if (rc != SQLITE_OK) return Fail(c.db, rc, "journal mode", false);
  if (!mode.empty()) Log::Warn("Preference store: write-ahead log unavailable, journal mode is " + mode);
  // FULL syncs the log at every commit: a write that returned is on disk.
  rc = RunStatement(c.db, "PRAGMA synchronous=FULL", nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(c.db, rc, "synchronous", false);
  // Taking the write lock touches the shared-memory file: one that cannot be written shows here
  // rather than at the player's first purchase.
  rc = sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(c.db, rc, "write lock", false);
  rc = sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(c.db, rc, "write lock", false);

  if (loaded != nullptr) {
    std::map<std::string, Value> rows;
    rc = ReadRows(c.db, &rows);
    if (rc != SQLITE_OK) return Fail(c.db, rc, "read", (rc & 0xff) == SQLITE_ERROR);
    *loaded = std::move(rows);
  }
  return {};
}

// "file:" URI of a path, every byte outside the unreserved set escaped.
std::string FileUri(const std::filesystem::path& file) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char ch : file.string()) {
    if (std::isalnum(ch) || ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
      uri += static_cast<char>(ch);
    } else {
      uri += '%';
      uri += kHex[ch >> 4];
      uri += kHex[ch & 15];
    }
  }
  return uri;
}

// Opens the file only to read it, for a disk or folder that refuses writes. `immutable` reads the
// main file alone, for a folder where SQLite cannot even make its shared-memory file.
OpenError OpenReadOnly(Connection& c, const std::filesystem::path& file, bool immutable,
                       std::map<std::string, Value>* loaded) {
  int rc = immutable
               ? sqlite3_open_v2((FileUri(file) + "?immutable=1").c_str(), &c.db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr)
               : sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
  c.readOnly = true;
  if (rc != SQLITE_OK) return Fail(c.db, rc, "open to read", false);
  sqlite3_extended_result_codes(c.db, 1);
  sqlite3_busy_timeout(c.db, 2000);
  std::string kind;
  if (OpenError e = CheckFile(c.db, &kind); e.result != OpenResult::Ok) return e;
  std::map<std::string, Value> rows;
  if (kind == "table") {
    rc = ReadRows(c.db, &rows);
    if (rc != SQLITE_OK) return Fail(c.db, rc, "read", false);
  }
  *loaded = std::move(rows);
  return {};
}

// Renames the damaged file and its companions so that a fresh store can be made; nothing is deleted.
bool MoveAside(const std::filesystem::path& file, std::string* aside) {
  std::error_code ec;
  std::string target = AsideName(file);
  std::filesystem::rename(file, target, ec);
  if (ec) {
    Log::Error("Preference store: could not move " + file.string() + " aside: " + ec.message());
    return false;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path companion = file.string() + suffix;
    if (!std::filesystem::exists(companion, ec)) continue;
    std::filesystem::rename(companion, target + suffix, ec);
    if (ec) {
      // A stale log left beside a fresh store would be mixed into it: better no file store at all.
      Log::Error("Preference store: could not move " + companion.string() + " aside: " + ec.message());
      return false;
    }
  }
  *aside = target;
  return true;
}

void NoteMemoryOnly(Store& s) {
  if (s.fromFile || s.memoryNoticeGiven) return;
  s.memoryNoticeGiven = true;
  Log::Warn("Preference store is not open; values are kept in memory for this run only");
}

bool NonEmptyFile(const std::filesystem::path& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  return !ec && size > 0;
}

// Runs a prepared write and resets it for the next use.
int StepWrite(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc;
}

int WriteRow(Connection& c, const std::string& key, const Value* value) {
  if (value == nullptr) {
    if (!BindText(c.remove, 1, key)) return SQLITE_TOOBIG;
    return StepWrite(c.remove);
  }
  bool bound =
      BindText(c.upsert, 1, key) && sqlite3_bind_int(c.upsert, 2, static_cast<int>(value->kind)) == SQLITE_OK;
  if (bound && value->kind == Kind::Int) {
    bound = sqlite3_bind_int(c.upsert, 3, value->number) == SQLITE_OK &&
            sqlite3_bind_null(c.upsert, 4) == SQLITE_OK;
  } else if (bound) {
    bound = sqlite3_bind_null(c.upsert, 3) == SQLITE_OK && BindText(c.upsert, 4, value->text);
  }
  if (!bound) {
    sqlite3_reset(c.upsert);
    sqlite3_clear_bindings(c.upsert);
    return SQLITE_TOOBIG;
  }
  return StepWrite(c.upsert);
}

// Writes every change not yet on disk in one transaction: all of them reach the file or none.
int WritePending(Store& s, std::string* why) {
  Connection& c = s.c;
  int rc = sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && s.wipe) {
    rc = StepWrite(c.removeAll);
    rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
  }
  for (auto it = s.dirty.begin(); rc == SQLITE_OK && it != s.dirty.end(); ++it) {
    auto v = s.values.find(*it);
    rc = WriteRow(c, *it, v == s.values.end() ? nullptr : &v->second);
    rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    *why = rc == SQLITE_TOOBIG ? std::string("value too long") : std::string(sqlite3_errmsg(c.db));
    if (!sqlite3_get_autocommit(c.db)) sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return rc;
}

constexpr const char* kPendingKey = "preference store";

// What waits in memory, for the line at quit: the file and the keys (the first few).
std::string DescribePending(Store& s) {
  std::string keys;
  int shown = 0;
  for (const std::string& key : s.dirty) {
    if (shown++ == 8) {
      keys += ", and " + std::to_string(s.dirty.size() - 8) + " more";
      break;
    }
    keys += (keys.empty() ? "" : ", ") + key;
  }
  if (s.wipe) keys += keys.empty() ? "the wipe of every key" : ", after a wipe of every key";
  return "the profile in " + s.file.string() + " (" + keys + ")";
}

bool SavePendingLocked(Store& s);

// Changes are waiting in memory for a file that can be written: the app tries them again when it
// loses focus and at quit, besides every later write.
void NotePending(Store& s) {
  if (s.file.empty() || (s.dirty.empty() && !s.wipe)) return;
  PendingWrites::Set(
      kPendingKey,
      [] {
        Store& st = TheStore();
        StoreLock lock(st);
        return SavePendingLocked(st);
      },
      [] {
        Store& st = TheStore();
        StoreLock lock(st);
        return DescribePending(st);
      });
}

// Brings the file up to date with the map. A disk that refuses is tried again at every later write;
// the first refusal and the recovery are each logged once.
void FlushOnce(Store& s);
void Flush(Store& s) {
  FlushOnce(s);
  if (s.transactionDepth > 0) return;
  if (s.dirty.empty() && !s.wipe) {
    PendingWrites::Clear(kPendingKey);
  } else if (s.retry) {
    NotePending(s);
  }
}

void FlushOnce(Store& s) {
  if (s.transactionDepth > 0) return;
  if (s.dirty.empty() && !s.wipe) return;
  if (s.file.empty()) return;
  std::string why;
  if (s.c.db == nullptr || s.c.readOnly) {
    if (!s.retry) return;
    // Never open a pipe, a folder or a link: one put there meanwhile is moved aside like at the start.
    if (!ClearNonRegular(s.file)) return;
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::symlink_status(s.file, ec);
    const bool missing = !std::filesystem::exists(st);
    if (!missing && !std::filesystem::is_regular_file(st)) return;
    Connection fresh;
    OpenError e = OpenWritable(fresh, s.file, nullptr);
    if (e.result != OpenResult::Ok) {
      fresh.Close();
      return;  // still refused; said when the store was opened
    }
    s.c.Close();
    s.c = fresh;
    // A file that went away meanwhile is made anew: it gets every value, not only the changes.
    if (missing)
      for (const auto& entry : s.values) s.dirty.insert(entry.first);
  }
  if (WritePending(s, &why) == SQLITE_OK) {
    if (s.unsaved) {
      Log::Info("Preference store: saving works again; " + std::to_string(s.dirty.size() + (s.wipe ? 1 : 0)) +
                " changes written to " + s.file.string());
    }
    s.dirty.clear();
    s.wipe = false;
    s.unsaved = false;
    s.fromFile = true;
    return;
  }
  if (!s.unsaved) {
    Log::Error("Preference store: cannot save to " + s.file.string() + " (" + why +
               "); progress is kept in memory and saved once writing works again");
  }
  s.unsaved = true;
  // A fresh connection at the next write: this one may keep a view of the disk that has since mended
  // (a shared-memory file mapped read-only). Every value not yet on disk is still marked.
  s.c.Close();
  s.retry = true;
}

bool SavePendingLocked(Store& s) {
  if (s.transactionDepth > 0) return false;
  Flush(s);
  return s.dirty.empty() && !s.wipe;
}

std::function<void(const std::string&)>& WriteProbe() {
  static std::function<void(const std::string&)> probe;
  return probe;
}

void Write(const std::string& key, Value value) {
  Store& s = TheStore();
  StoreLock lock(s);
  if (WriteProbe()) WriteProbe()(key);
  NoteMemoryOnly(s);
  // The in-memory value wins for this run even when the disk refuses it.
  s.values[key] = std::move(value);
  s.warnedKeys.erase(key);
  s.dirty.insert(key);
  Flush(s);
}

// Finds key holding the wanted kind; logs once per key when it holds the other kind.
const Value* Find(Store& s, const std::string& key, Kind wanted) {
  NoteMemoryOnly(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) return nullptr;
  if (it->second.kind != wanted) {
    if (s.warnedKeys.insert(key).second) {
      Log::Warn("Preference store: key \"" + key + "\" holds " + KindName(it->second.kind) + ", read as " +
                KindName(wanted) + "; using the default");
    }
    return nullptr;
  }
  return &it->second;
}

void Reset(Store& s) {
  PendingWrites::Clear(kPendingKey);
  s.c.Close();
  s.values.clear();
  s.dirty.clear();
  s.wipe = false;
  s.unsaved = false;
  s.retry = false;
  s.fromFile = false;
  s.warnedKeys.clear();
  s.memoryNoticeGiven = false;
  s.file.clear();
}

}  // namespace

bool PreferenceStore::Open(const std::filesystem::path& file) {
  Store& s = TheStore();
  StoreLock lock(s);
  Reset(s);

  std::string reason;
  if (file.empty()) {
    reason = "no file name given";
  } else if (!ClearNonRegular(file)) {
    reason = "not a regular file";
  } else {
    for (int attempt = 0; attempt < 2; ++attempt) {
      std::map<std::string, Value> loaded;
      OpenError e = OpenWritable(s.c, file, &loaded);
      if (e.result == OpenResult::Ok) {
        s.values = std::move(loaded);
        s.file = file;
        s.fromFile = true;
        return true;
      }
      s.c.Close();
      reason = e.message;
      if (e.result == OpenResult::Damaged && attempt == 0) {
        std::string aside;
        Log::Error("Preference store " + file.string() + " is damaged or not a store (" + e.message +
                   "); moving it aside and starting a fresh one");
        if (MoveAside(file, &aside)) {
          Log::Warn("Preference store: the damaged file is kept as " + aside);
          continue;
        }
        reason = "could not move the damaged file aside";
      }
      break;
    }

    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) {
      // The disk or folder refuses writes: show the saved profile, and keep this run's changes in
      // memory until a write gets through. Reading the main file alone would miss writes still in
      // its log, so that is only done when there is no log.
      std::map<std::string, Value> loaded;
      OpenError r = OpenReadOnly(s.c, file, false, &loaded);
      if (r.result != OpenResult::Ok && !NonEmptyFile(file.string() + "-wal")) {
        s.c.Close();
        r = OpenReadOnly(s.c, file, true, &loaded);
      }
      // Everything is in memory now; an open reader would only stand in the way of a writer later (its
      // read-only view of the shared memory is shared within the process).
      s.c.Close();
      if (r.result == OpenResult::Ok) {
        s.values = std::move(loaded);
        s.file = file;
        s.fromFile = true;
        s.retry = true;
        s.unsaved = true;
        Log::Error("Preference store: cannot write " + file.string() + " (" + reason +
                   "); the saved profile is read from it, and this run's progress is kept in memory "
                   "and saved once writing works again");
        return true;
      }
      s.c.Close();
      Log::Error("Preference store: cannot read " + file.string() + " either (" + r.message + ")");
    } else if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
      // Nothing stored yet that a later write could overwrite unseen: keep trying to create it.
      s.file = file;
      s.retry = true;
      s.unsaved = true;
    }
  }
  s.values.clear();
  s.memoryNoticeGiven = true;
  Log::Error("Preference store: cannot open " + (file.empty() ? std::string("a store") : file.string()) +
             " (" + reason + "); values are kept in memory" +
             (s.retry ? ", and saved once the file can be made" : " for this run only"));
  return false;
}

void PreferenceStore::Close() {
  Store& s = TheStore();
  StoreLock lock(s);
  Reset(s);
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t def) {
  Store& s = TheStore();
  StoreLock lock(s);
  const Value* v = Find(s, key, Kind::Int);
  return v != nullptr ? v->number : def;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) {
  Store& s = TheStore();
  StoreLock lock(s);
  const Value* v = Find(s, key, Kind::Text);
  return v != nullptr ? v->text : def;
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
  Value v;
  v.kind = Kind::Int;
  v.number = value;
  Write(key, std::move(v));
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  Value v;
  v.kind = Kind::Text;
  v.text = value;
  Write(key, std::move(v));
}

bool PreferenceStore::Transaction(const std::function<void()>& writes) {
  Store& s = TheStore();
  StoreLock lock(s);
  ++s.transactionDepth;
  try {
    if (writes) writes();
  } catch (...) {
    // Nothing of a half-done group reaches the file here; its values stay marked and go out with the
    // next write.
    --s.transactionDepth;
    throw;
  }
  if (--s.transactionDepth > 0) return s.fromFile;
  Flush(s);
  return s.fromFile && s.dirty.empty() && !s.wipe;
}

void PreferenceStore::SetWriteProbe(std::function<void(const std::string& key)> probe) {
  Store& s = TheStore();
  StoreLock lock(s);
  WriteProbe() = std::move(probe);
}

bool PreferenceStore::SavePending() {
  Store& s = TheStore();
  StoreLock lock(s);
  return SavePendingLocked(s);
}

bool PreferenceStore::HasKey(const std::string& key) {
  Store& s = TheStore();
  StoreLock lock(s);
  NoteMemoryOnly(s);
  return s.values.count(key) != 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  Store& s = TheStore();
  StoreLock lock(s);
  NoteMemoryOnly(s);
  s.values.erase(key);
  s.warnedKeys.erase(key);
  s.dirty.insert(key);
  Flush(s);
}

void PreferenceStore::DeleteAll() {
  Store& s = TheStore();
  StoreLock lock(s);
  NoteMemoryOnly(s);
  s.values.clear();
  s.warnedKeys.clear();
  s.dirty.clear();
  s.wipe = true;
  Flush(s);
}

bool PreferenceStore::IsPersistent() {
  Store& s = TheStore();
  StoreLock lock(s);
  return s.fromFile;
}

bool PreferenceStore::IsWritable() {
  return TheStore().writable.load(std::memory_order_acquire);
}

}  // namespace tw
