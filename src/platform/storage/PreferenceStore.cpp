#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/device/Log.h"

namespace tw {
namespace {

// Stored in the kind column; never renumber, files on players' phones hold these.
enum class Kind : int { Int = 1, Text = 2 };

struct Value {
  Kind kind = Kind::Int;
  int32_t number = 0;
  std::string text;
};

// The map always mirrors the whole store: reads never touch the disk, and when no file could be
// opened it is the store for this run.
struct Store {
  std::recursive_mutex mutex;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  std::filesystem::path file;
  std::map<std::string, Value> values;
  std::set<std::string> warnedKeys;
  bool memoryNoticeGiven = false;
  int transactionDepth = 0;
  bool transactionFailed = false;  // a write inside the open transaction was refused

  ~Store() { CloseDb(); }

  void CloseDb() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_finalize(removeAll);
    upsert = remove = removeAll = nullptr;
    if (db != nullptr) sqlite3_close_v2(db);
    db = nullptr;
  }
};

Store& TheStore() {
  static Store store;
  return store;
}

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
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (f == nullptr) return false;  // absent (a first run) or unreadable: SQLite reports the latter
  char header[sizeof kMagic] = {};
  size_t n = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  if (n == 0) return false;  // an empty file is a new store
  return n < sizeof header || std::memcmp(header, kMagic, sizeof kMagic) != 0;
}

OpenError TryOpen(Store& s, const std::filesystem::path& file) {
  // SQLite reads an empty name as "a private temporary database", which would silently lose everything.
  if (file.empty()) return {OpenResult::Failed, "no file name given"};
  std::error_code ec;
  if (!std::filesystem::is_directory(file, ec) && HasForeignHeader(file)) {
    return {OpenResult::Damaged, "not a database file"};
  }
  int rc = sqlite3_open_v2(file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(s.db, rc, "open", false);
  sqlite3_extended_result_codes(s.db, 1);
  // Another copy of the game may hold a write lock for a moment.
  sqlite3_busy_timeout(s.db, 2000);

  // Everything up to the table check only reads, so a file found unfit is moved aside as it was.
  std::string problem;
  rc = RunStatement(s.db, "PRAGMA quick_check", "ok", &problem);
  if (rc != SQLITE_OK) return Fail(s.db, rc, "check", false);
  if (!problem.empty()) return {OpenResult::Damaged, "check: " + problem};

  std::string found;
  rc = RunStatement(s.db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", "",
                    &found);
  if (rc != SQLITE_OK) return Fail(s.db, rc, "schema", false);
  if (found.empty()) {
    rc = sqlite3_exec(s.db,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                      "int_value INTEGER, text_value TEXT)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(s.db, rc, "create table", false);
  }

  // The upsert only prepares against a table whose key is unique, so this also checks the shape of a
  // table made by another program.
  rc = sqlite3_prepare_v2(s.db,
                          "INSERT INTO prefs(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
                          "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                          "int_value = excluded.int_value, text_value = excluded.text_value",
                          -1, &s.upsert, nullptr);
  if (rc != SQLITE_OK) return Fail(s.db, rc, "prepare write", true);
  rc = sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &s.remove, nullptr);
  if (rc != SQLITE_OK) return Fail(s.db, rc, "prepare delete", true);
  rc = sqlite3_prepare_v2(s.db, "DELETE FROM prefs", -1, &s.removeAll, nullptr);
  if (rc != SQLITE_OK) return Fail(s.db, rc, "prepare delete all", true);

  std::string mode;
  rc = RunStatement(s.db, "PRAGMA journal_mode=WAL", "wal", &mode);
  if (rc != SQLITE_OK) return Fail(s.db, rc, "journal mode", false);
  if (!mode.empty()) Log::Warn("Preference store: write-ahead log unavailable, journal mode is " + mode);
  // FULL syncs the log at every commit: a write that returned is on disk.
  rc = RunStatement(s.db, "PRAGMA synchronous=FULL", nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(s.db, rc, "synchronous", false);

  sqlite3_stmt* select = nullptr;
  rc = sqlite3_prepare_v2(s.db, "SELECT key, kind, int_value, text_value FROM prefs", -1, &select, nullptr);
  if (rc != SQLITE_OK) return Fail(s.db, rc, "prepare read", true);
  std::map<std::string, Value> loaded;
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
      loaded[key] = std::move(v);
    } else {
      Log::Warn("Preference store: key \"" + key + "\" holds an unreadable value; it reads as absent");
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return Fail(s.db, rc, "read", false);

  s.values = std::move(loaded);
  s.file = file;
  return {};
}

// Renames the damaged file and its companions so that a fresh store can be made; nothing is deleted.
bool MoveAside(const std::filesystem::path& file, std::string* aside) {
  std::error_code ec;
  std::string base = file.string() + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string target = base;
  for (int i = 1; std::filesystem::exists(target, ec) || std::filesystem::exists(target + "-wal", ec); ++i) {
    target = base + "-" + std::to_string(i);
  }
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
  if (s.db != nullptr || s.memoryNoticeGiven) return;
  s.memoryNoticeGiven = true;
  Log::Warn("Preference store is not open; values are kept in memory for this run only");
}

void ReportWriteFailure(Store& s, const std::string& what, int rc) {
  if (s.transactionDepth > 0) s.transactionFailed = true;
  Log::Error("Preference store: could not save " + what + " to " + s.file.string() + ": " +
             (rc == SQLITE_OK ? std::string("value too long") : std::string(sqlite3_errmsg(s.db))));
}

// Runs a prepared write in its own transaction (autocommit) and resets it for the next use.
int StepWrite(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc;
}

void Write(const std::string& key, Value value) {
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  NoteMemoryOnly(s);
  if (s.db != nullptr) {
    bool bound = BindText(s.upsert, 1, key) &&
                 sqlite3_bind_int(s.upsert, 2, static_cast<int>(value.kind)) == SQLITE_OK;
    if (bound && value.kind == Kind::Int) {
      bound = sqlite3_bind_int(s.upsert, 3, value.number) == SQLITE_OK &&
              sqlite3_bind_null(s.upsert, 4) == SQLITE_OK;
    } else if (bound) {
      bound = sqlite3_bind_null(s.upsert, 3) == SQLITE_OK && BindText(s.upsert, 4, value.text);
    }
    int rc = bound ? StepWrite(s.upsert) : SQLITE_OK;
    if (!bound) {
      sqlite3_reset(s.upsert);
      sqlite3_clear_bindings(s.upsert);
    }
    if (!bound || rc != SQLITE_DONE) ReportWriteFailure(s, "\"" + key + "\"", rc);
  }
  // The in-memory value wins for this run even when the disk refused it.
  s.values[key] = std::move(value);
  s.warnedKeys.erase(key);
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

}  // namespace

bool PreferenceStore::Open(const std::filesystem::path& file) {
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  s.CloseDb();
  s.values.clear();
  s.warnedKeys.clear();
  s.memoryNoticeGiven = false;
  s.file.clear();

  for (int attempt = 0; attempt < 2; ++attempt) {
    OpenError e = TryOpen(s, file);
    if (e.result == OpenResult::Ok) return true;
    s.CloseDb();
    if (e.result == OpenResult::Damaged && attempt == 0) {
      std::string aside;
      Log::Error("Preference store " + file.string() + " is damaged or not a store (" + e.message +
                 "); moving it aside and starting a fresh one");
      if (MoveAside(file, &aside)) {
        Log::Warn("Preference store: the damaged file is kept as " + aside);
        continue;
      }
    } else {
      Log::Error("Preference store: cannot open " + file.string() + " (" + e.message + ")");
    }
    break;
  }
  s.values.clear();
  s.memoryNoticeGiven = true;
  Log::Error("Preference store: values are kept in memory for this run only");
  return false;
}

void PreferenceStore::Close() {
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  s.CloseDb();
  s.values.clear();
  s.warnedKeys.clear();
  s.memoryNoticeGiven = false;
  s.file.clear();
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t def) {
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  const Value* v = Find(s, key, Kind::Int);
  return v != nullptr ? v->number : def;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) {
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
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
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  if (s.transactionDepth > 0 || s.db == nullptr) {
    ++s.transactionDepth;
    struct Leave {
      Store& s;
      ~Leave() { --s.transactionDepth; }
    } leave{s};
    if (writes) writes();
    return s.db != nullptr;
  }
  int rc = sqlite3_exec(s.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // Without the transaction the writes still go through one by one.
    Log::Error(std::string("Preference store: could not begin a transaction: ") + sqlite3_errmsg(s.db));
    if (writes) writes();
    return false;
  }
  s.transactionDepth = 1;
  s.transactionFailed = false;
  try {
    if (writes) writes();
  } catch (...) {
    sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    s.transactionDepth = 0;
    throw;
  }
  s.transactionDepth = 0;
  if (!s.transactionFailed) {
    rc = sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Log::Error(std::string("Preference store: could not commit a transaction: ") + sqlite3_errmsg(s.db));
  }
  sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool PreferenceStore::HasKey(const std::string& key) {
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  NoteMemoryOnly(s);
  return s.values.count(key) != 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  NoteMemoryOnly(s);
  if (s.db != nullptr) {
    bool bound = BindText(s.remove, 1, key);
    int rc = bound ? StepWrite(s.remove) : SQLITE_OK;
    if (!bound) sqlite3_clear_bindings(s.remove);
    if (rc != SQLITE_DONE) ReportWriteFailure(s, "the removal of \"" + key + "\"", rc);
  }
  s.values.erase(key);
  s.warnedKeys.erase(key);
}

void PreferenceStore::DeleteAll() {
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  NoteMemoryOnly(s);
  if (s.db != nullptr) {
    int rc = StepWrite(s.removeAll);
    if (rc != SQLITE_DONE) ReportWriteFailure(s, "the removal of all keys", rc);
  }
  s.values.clear();
  s.warnedKeys.clear();
}

bool PreferenceStore::IsPersistent() {
  Store& s = TheStore();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  return s.db != nullptr;
}

}  // namespace tw
