/*
 * Turns a comma list of cue names into a MatchCues value and holds the one shared instance. Parse
 * works on a local copy and assigns it to the caller's only on success, while Field maps each name
 * to the flag it switches.
 */
#include "match/MatchCues.h"

#include <sstream>

MatchCues& MatchCues::Get() {
  static MatchCues cues;
  return cues;
}

const char* MatchCues::Names() {
  return "labels, toobig, arrows, feedback, killer, pause, respawn";
}

namespace {
bool* Field(MatchCues& c, const std::string& name) {
  if (name == "labels") return &c.labels;
  if (name == "toobig") return &c.tooBig;
  if (name == "arrows") return &c.arrows;
  if (name == "feedback") return &c.feedback;
  if (name == "killer") return &c.killer;
  if (name == "pause") return &c.pause;
  if (name == "respawn") return &c.fairRespawn;
  return nullptr;
}

void SetAll(MatchCues& c, bool on) {
  c.labels = c.tooBig = c.arrows = c.feedback = c.killer = c.pause = c.fairRespawn = on;
}
}  // namespace

bool MatchCues::Parse(const std::string& list, MatchCues& out, std::string* unknown) {
  MatchCues c;
  if (list == "all" || list.empty()) {
    out = c;
    return true;
  }
  SetAll(c, false);
  if (list == "none") {
    out = c;
    return true;
  }
  std::istringstream in(list);
  std::string item;
  bool first = true;
  // Items are matched exactly, with no trimming, so the empty item in "labels,,arrows" is refused
  // like an unknown name.
  while (std::getline(in, item, ',')) {
    bool off = !item.empty() && item[0] == '-';
    if (off) {
      item.erase(0, 1);
      // Only a leading '-' on the first item starts from all on: "labels,-pause" leaves labels
      // alone switched on.
      if (first) SetAll(c, true);  // "-pause" means every cue but the pause
    }
    first = false;
    bool* f = Field(c, item);
    if (!f) {
      if (unknown) *unknown = item;
      return false;
    }
    *f = !off;
  }
  out = c;
  return true;
}
