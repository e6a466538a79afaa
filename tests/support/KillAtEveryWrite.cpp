#include "support/KillAtEveryWrite.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/storage/PreferenceStore.h"
#include "profile/LocalData.h"
#include "support/KilledChild.h"

using tw::PreferenceStore;

namespace {

// A key's stored value in words: "absent", "int:N" or "text:T", so that both kinds compare alike.
using Stored = std::vector<std::string>;

bool IsText(const std::vector<std::string>& textKeys, const std::string& key) {
  return std::find(textKeys.begin(), textKeys.end(), key) != textKeys.end();
}

Stored Read(const std::vector<std::string>& keys, const std::vector<std::string>& textKeys) {
  Stored out;
  for (const auto& k : keys) {
    if (!PreferenceStore::HasKey(k)) {
      out.push_back("absent");
    } else if (IsText(textKeys, k)) {
      out.push_back("text:" + PreferenceStore::GetString(k, ""));
    } else {
      out.push_back("int:" + std::to_string(PreferenceStore::GetInt(k, INT32_MIN)));
    }
  }
  return out;
}

// Puts the keys back as they were, in the store and in the profile in memory.
void Restore(const std::vector<std::string>& keys, const std::vector<std::string>& textKeys,
             const Stored& values) {
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string& v = values[i];
    if (v == "absent") {
      PreferenceStore::DeleteKey(keys[i]);
    } else if (IsText(textKeys, keys[i])) {
      PreferenceStore::SetString(keys[i], v.substr(5));
    } else {
      PreferenceStore::SetInt(keys[i], static_cast<int32_t>(std::stol(v.substr(4))));
    }
  }
  LocalData::GameInit();
}

}  // namespace

KillTrials KillAtEveryWrite(const std::filesystem::path& file, const std::vector<std::string>& keys,
                            const std::function<void()>& purchase, const std::vector<std::string>& textKeys) {
  KillTrials t;
  const Stored before = Read(keys, textKeys);
  int count = 0;
  PreferenceStore::SetWriteProbe([&count](const std::string&) { ++count; });
  purchase();
  PreferenceStore::SetWriteProbe(nullptr);
  t.writes = count;
  const Stored after = Read(keys, textKeys);
  Restore(keys, textKeys, before);

  for (int k = 1; k <= t.writes + 1; ++k) {
    PreferenceStore::Close();  // the child opens its own connection, as a fresh app run would
    const bool killed = RunInKilledChild([&] {
      if (!PreferenceStore::Open(file)) _exit(2);
      int n = 0;
      PreferenceStore::SetWriteProbe([&n, k](const std::string&) {
        if (++n == k) raise(SIGKILL);
      });
      purchase();
    });
    PreferenceStore::Open(file);
    if (!killed) continue;  // not a trial: counted as missing below
    ++t.trials;
    const Stored found = Read(keys, textKeys);
    if (found != before && found != after) ++t.mixed;
    if (k == t.writes + 1) t.lastLanded = found == after && after != before;
    Restore(keys, textKeys, before);
  }
  return t;
}
