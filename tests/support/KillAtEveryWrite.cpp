#include "support/KillAtEveryWrite.h"

#include <signal.h>
#include <unistd.h>

#include <climits>

#include "platform/storage/PreferenceStore.h"
#include "profile/LocalData.h"
#include "support/KilledChild.h"

using tw::PreferenceStore;

namespace {

constexpr int32_t kAbsent = INT32_MIN;  // no key the purchases write holds it

std::vector<int32_t> Read(const std::vector<std::string>& keys) {
  std::vector<int32_t> out;
  for (const auto& k : keys) out.push_back(PreferenceStore::GetInt(k, kAbsent));
  return out;
}

// Puts the keys back as they were, in the store and in the profile in memory.
void Restore(const std::vector<std::string>& keys, const std::vector<int32_t>& values) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (values[i] == kAbsent) {
      PreferenceStore::DeleteKey(keys[i]);
    } else {
      PreferenceStore::SetInt(keys[i], values[i]);
    }
  }
  LocalData::GameInit();
}

}  // namespace

KillTrials KillAtEveryWrite(const std::filesystem::path& file, const std::vector<std::string>& keys,
                            const std::function<void()>& purchase) {
  KillTrials t;
  const std::vector<int32_t> before = Read(keys);
  int count = 0;
  PreferenceStore::SetWriteProbe([&count](const std::string&) { ++count; });
  purchase();
  PreferenceStore::SetWriteProbe(nullptr);
  t.writes = count;
  const std::vector<int32_t> after = Read(keys);
  Restore(keys, before);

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
    const std::vector<int32_t> found = Read(keys);
    if (found != before && found != after) ++t.mixed;
    if (k == t.writes + 1) t.lastLanded = found == after && after != before;
    Restore(keys, before);
  }
  return t;
}
