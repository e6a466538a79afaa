/*
 * Writes the running match's sea as one line of text: map number, rival names in AIList order, and
 * a count and hash of the MoveManager objects in the active scene. Describe reads the state afresh
 * on each call and changes nothing in the match; RegisterValues registers the function itself
 * under "sea".
 */
#include "match/DailySea.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/MoveManager.h"
#include "platform/app/ScriptValues.h"
#include "platform/core/Engine.h"

using namespace tw;

namespace daily_sea {

std::string Describe() {
  GameManager* gm = GameManager::gm.Get();
  if (!gm) return "none";
  std::ostringstream o;
  o << "map=" << gm->mapNumber << " rivals=";
  bool first = true;
  for (const Ref<GameObject>& g : gm->AIList)
    if (g)
      if (auto* ai = g->GetComponent<AiController>()) {
        o << (first ? "" : ",") << ai->userName;
        first = false;
      }
  // Still true when AIList held no rival, so the field is not left blank.
  if (first) o << "none";

  // Every swallowable (chests included) by size class and place, to a hundredth of a unit, in an
  // order that does not depend on creation order.
  Engine& engine = Engine::Current();
  std::vector<MoveManager*> found;
  std::vector<std::string> rows;
  for (GameObject* root : engine.Roots(engine.ActiveSceneId())) {
    found.clear();
    root->GetComponentsInChildren<MoveManager>(found);
    for (MoveManager* m : found) {
      const Vec3 p = m->transform->Position();
      char buf[96];
      std::snprintf(buf, sizeof buf, "%d:%d:%.2f:%.2f:%.2f", m->Level, m->score, static_cast<double>(p.x),
                    static_cast<double>(p.y), static_cast<double>(p.z));
      rows.emplace_back(buf);
    }
  }
  // Sorting the finished rows settles the order before hashing; two equal rows both stay and both
  // count.
  std::sort(rows.begin(), rows.end());
  // FNV-1a in 64 bits: xor the byte, then multiply, with unsigned wrap-around as part of the
  // method. The ";" closes each row.
  uint64_t h = 14695981039346656037ull;
  for (const std::string& r : rows)
    for (char c : r + ";") {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
  char digest[24];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(h));
  o << " objects=" << rows.size() << " layout=" << digest;
  return o.str();
}

void RegisterValues() {
  ScriptValues::Register("sea", Describe);
}

}  // namespace daily_sea
