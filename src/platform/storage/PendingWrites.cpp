/*
 * Keeps a table, under one lock, of failed writes by owner key, each with a callback to try it
 * again and one to describe it. Retrying works on a copy of the table, so callbacks run without
 * the lock and may change the entries themselves.
 */
#include "platform/storage/PendingWrites.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/device/Log.h"

namespace tw {
namespace {

struct Entry {
  std::function<bool()> retry;
  std::function<std::string()> describe;
};

// Built at first use, so the order in which static objects start up does not matter.
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, Entry>& Entries() {
  static std::map<std::string, Entry> entries;
  return entries;
}

// The retries run unlocked: an owner's retry takes its own lock and may Set or Clear its entry.
std::vector<std::pair<std::string, Entry>> Snapshot() {
  std::lock_guard<std::mutex> lock(Mutex());
  return {Entries().begin(), Entries().end()};
}

}  // namespace

void PendingWrites::Set(const std::string& key, std::function<bool()> retry,
                        std::function<std::string()> describe) {
  std::lock_guard<std::mutex> lock(Mutex());
  Entries()[key] = Entry{std::move(retry), std::move(describe)};
}

void PendingWrites::Clear(const std::string& key) {
  std::lock_guard<std::mutex> lock(Mutex());
  Entries().erase(key);
}

bool PendingWrites::Any() {
  std::lock_guard<std::mutex> lock(Mutex());
  return !Entries().empty();
}

bool PendingWrites::RetryAll() {
  for (auto& [key, entry] : Snapshot())
    if (entry.retry && entry.retry()) Clear(key);
  // Asks the live table, not the copy, so an entry added during the retries counts too.
  return !Any();
}

void PendingWrites::RetryAtQuit() {
  RetryAll();
  // A fresh copy, taken after the retries, so writes that have just landed are not reported.
  for (auto& [key, entry] : Snapshot()) {
    Log::Error("Not saved at quit: " + (entry.describe ? entry.describe() : key) +
               "; the disk refused every try this run");
    Clear(key);
  }
}

}  // namespace tw
