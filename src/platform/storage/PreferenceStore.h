#pragma once
// The player's persistent key-value store: string keys, each holding a 32-bit integer or a string.
// One store per process. Every write goes to disk at once and survives a crash or a power cut.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace tw {

class PreferenceStore {
 public:
  // Opens (or creates) the store file. Anything at the path that is not a regular file (a folder, a
  // pipe), and a file that is not a store or is damaged, is moved aside as "<file>.damaged-<unix time>"
  // and a fresh store is made. A store that cannot be written (read-only file or folder, full disk) is
  // opened to read, so the saved values show; writes then stay in memory and are written, all of them,
  // by the first later write that gets through. Returns false when no file could be read; the values
  // then live in memory (and, where no file existed, are still written once one can be made).
  static bool Open(const std::filesystem::path& file);
  // Closes the file; later calls work on an empty in-memory store until the next Open.
  static void Close();

  // A read of an absent key, or of a key that holds the other kind, returns def.
  static int32_t GetInt(const std::string& key, int32_t def);
  static std::string GetString(const std::string& key, const std::string& def);

  static void SetInt(const std::string& key, int32_t value);
  static void SetString(const std::string& key, const std::string& value);

  // Runs `writes` (any Set and Delete calls) as one transaction: a crash or a refused write leaves
  // the file with all of them or none. A call inside another joins the outer transaction. False
  // when the file did not take them (the values still hold in memory for this run, as for one write).
  static bool Transaction(const std::function<void()>& writes);

  // Tests: called with the key before each Set takes effect, where a crash would stop a write that
  // is made of several; an empty function removes it.
  static void SetWriteProbe(std::function<void(const std::string& key)> probe);

  // Tries the writes waiting in memory again now; true when nothing is left waiting. While some
  // wait, the store is also listed in PendingWrites, which the app tries when it loses focus and at
  // quit.
  static bool SavePending();

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // True while a file backs the store (false in the in-memory fallback).
  static bool IsPersistent();
  // True while every value is on disk and the next write can go there too; false while changes wait
  // in memory (read-only or full disk, no file).
  static bool IsWritable();
};

}  // namespace tw
