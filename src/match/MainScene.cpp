/*
 * Builds a match's whirlpools and chests out of game objects and registers the builders as
 * templates, along with named script values that read or steer a running match. BuildPlayer and
 * BuildRival each add their own controller and pass it to BuildWhirlpool, which hangs the shared
 * child objects under the root and stores them in the Character. The script values that need a
 * match look up GameManager::gm when called, so they can be registered before one exists; without
 * it readers answer "none" and setters refuse. RegisterMatchTemplates ties this together and reads
 * the rules option first, because BuildWhirlpool takes its level tables from MatchRules.
 */
#include "match/MainScene.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "art/ArtLibrary.h"
#include "match/AiController.h"
#include "match/DailySea.h"
#include "match/DuelReach.h"
#include "match/GameManager.h"
#include "match/KillController.h"
#include "match/Layers.h"
#include "match/MatchCues.h"
#include "match/MatchRules.h"
#include "match/MoveManager.h"
#include "match/PlayerController.h"
#include "match/Sight.h"
#include "match/Swallowables.h"
#include "match/Tags.h"
#include "platform/app/App.h"
#include "platform/app/ScriptPlayer.h"
#include "platform/app/ScriptValues.h"
#include "platform/assets/Assets.h"
#include "platform/device/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Text.h"
#include "profile/GameModes.h"
#include "profile/LocalData.h"

using namespace tw;

namespace match_content {

const int kStartScale = 2;

// Same number as kStartScale: scale and radius start equal, and the "duel" setter below also gives
// them one value. Change the two together.
constexpr float kStartRadius = 2.f;
// Steering moves the player at a fixed rate; speed only drives the speed power-up and the rivals.
constexpr float kPlayerSpeed = 10.f;
// Rivals are a little slower than the player so that a chase can be won.
constexpr float kRivalSpeed = 8.5f;
constexpr float kSkinSize = 1.f;      // the picture spans (size + 1) units
// In the picture's own units, where the rim is 0.5 from the centre: an arrow 0.35 long centred at
// 0.62 reaches from 0.445 to 0.795, so it overlaps the rim slightly.
constexpr float kArrowAhead = 0.62f;  // the arrow sits just ahead of the rim
constexpr float kArrowSize = 0.35f;
constexpr float kBodyCentreY = 0.f;
constexpr float kRingScale = 0.02f;  // the ring's centres are laid out in hundredths
// In the ring's scaled space: 51.6 x 0.02 puts each centre 1.032 units from the middle, before any
// scale of the root.
constexpr float kRingRadius = 51.6f;
constexpr int kRingColliders = 4;
constexpr float kCrownHeight = 0.55f;
constexpr const char* kDefaultSkin = "skin_blue";
constexpr float kPlayerReach = 0.4f;  // duel trigger radius per (size + 1)
constexpr float kRivalReach = 0.3f;

const char* const kRivalNames[] = {
    "Splashy",     "Captain Foam", "Maelstrom", "Eddy",    "Tidal Tina",  "Swirlz",  "Nautilus", "Riptide",
    "Coral Queen", "Bubbles",      "Kraken Jr", "Vortex",  "Seaweed Sam", "Marina",  "Typhoon",  "Drizzle",
    "Pearl",       "Gulp",         "Finn",      "Neptuna", "Wavey Dave",  "Breaker", "Salty",    "Undertow"};

// The count comes from the array itself, so a name added to the list is picked up without another
// edit. The array is static, so the returned pointer stays valid.
const char* const* RivalNames(int& count) {
  count = static_cast<int>(sizeof(kRivalNames) / sizeof(kRivalNames[0]));
  return kRivalNames;
}

}  // namespace match_content

namespace {
using namespace match_content;

// The body shared by the player's and the rivals' whirlpools.
void BuildWhirlpool(GameObject& root, Character& c, bool isPlayer) {
  // The layer tells player from rival. The body and the duel trigger below copy it from the root,
  // so it has to be set before they are made.
  root.SetLayer(isPlayer ? layers::kPlayer : layers::kRival);
  root.AddComponent<Rigidbody>();
  // The thresholds are the match rules' (tuned, or the original tables).
  c.Levels = isPlayer ? MatchRules::Get().playerLevels : MatchRules::Get().rivalLevels;
  // The default fields get the same starting values as the live ones, here for scale and below for
  // speed, so both pairs agree when the whirlpool is built.
  c.scale = c.defaultScale = static_cast<float>(kStartScale);
  c.radius = kStartRadius;
  c.defaultSpeed = c.speed = isPlayer ? kPlayerSpeed : kRivalSpeed;

  c.playerCollider = root.AddComponent<BoxCollider>(Vec3(1.f, 0.5f, 1.f));

  GameObject* box = GameObject::Create("PlayerBox", &root.transform);
  c.playerBox = &box->transform;
  // The crown hangs under PlayerBox, beside the picture and not under it, so it does not inherit
  // the picture's own transform. It starts inactive and shows only once something activates it.
  GameObject* crown = GameObject::Create("Crown", &box->transform);
  crown->transform.SetLocalPosition({0.f, kCrownHeight, 0.f});
  crown->transform.SetLocalScale(Vec3(0.35f));
  crown->AddComponent<MeshRenderer>()->mesh = art::Model("Crown");
  crown->SetActive(false);

  GameObject* image = GameObject::Create("PlayerImage", &box->transform);
  c.playerImage = &image->transform;
  auto* skin = image->AddComponent<SpriteRenderer>();
  skin->size = Vec2(kSkinSize);
  auto* spin = image->AddComponent<WhirlSpin>();
  // Only the player gets an arrow. A rival's WhirlSpin keeps its default arrow and root, so code
  // there must cope with both being unset.
  if (isPlayer) {
    GameObject* arrow = GameObject::Create("PlayerArrow", &image->transform);
    auto* sr = arrow->AddComponent<SpriteRenderer>();
    sr->size = Vec2(kArrowSize);
    sr->sortingOrder = 1;
    spin->arrow = &arrow->transform;
    spin->root = &root.transform;
    spin->arrowAhead = kArrowAhead;
  }

  GameObject* ring = GameObject::Create("Ring", &root.transform);
  ring->transform.SetLocalScale(Vec3(kRingScale));
  for (int i = 0; i < kRingColliders; ++i) {
    // Spaces the colliders evenly round the circle: with four, i = 0 lies at (0, 0, 51.6) and i =
    // 1, a quarter turn on, at about (51.6, 0, 0). Each box is 10 wide, which the ring's scale of
    // 0.02 makes 0.2.
    float a = 6.2831853f * static_cast<float>(i) / kRingColliders;
    Vec3 centre{std::sin(a) * kRingRadius, 0.f, std::cos(a) * kRingRadius};
    c.colliders.push_back(ring->AddComponent<BoxCollider>(Vec3(10.f), centre));
  }

  GameObject* body = GameObject::Create("Body", &root.transform);
  // The body carries its own tag, which differs between player and rival, while the root is left
  // untagged here.
  body->SetTag(isPlayer ? tags::kPlayerCollider : tags::kAiCollider);
  body->SetLayer(root.Layer());
  body->transform.SetLocalPosition({0.f, kBodyCentreY, 0.f});
  c.buffCollider = body->AddComponent<BoxCollider>(Vec3(1.f, 0.2f, 1.f));

  GameObject* duel = GameObject::Create("KillTrigger", &root.transform);
  duel->SetLayer(root.Layer());
  // At the starting size of 2 the reach constants give 0.3 x (2 + 1) = 0.9 for a rival, the radius
  // set here, and 0.4 x 3 = 1.2 for the player.
  auto* sphere = duel->AddComponent<SphereCollider>(0.9f);
  sphere->SetTrigger(true);
  duel->AddComponent<KillController>();
  auto* reach = duel->AddComponent<DuelReach>();
  reach->owner = &c;
  reach->trigger = sphere;
  // The death panel is raised by the player's own trigger, so it must meet a rival's body no later
  // than the rival's trigger meets the player's: the player's reach is a little longer.
  reach->reachPerStep = isPlayer ? kPlayerReach : kRivalReach;
  // Only a rival's DuelReach is given the body collider; the player's keeps its default.
  if (!isPlayer) reach->body = c.buffCollider;
}

void BuildPlayer(GameObject& root) {
  // The controller has to exist before BuildWhirlpool runs, since that fills in its Character
  // fields.
  auto* pc = root.AddComponent<PlayerController>();
  BuildWhirlpool(root, *pc, true);
}

void BuildRival(GameObject& root) {
  auto* ai = root.AddComponent<AiController>();
  BuildWhirlpool(root, *ai, false);
  // Rivals never wear the default skin, so that a new player's whirlpool is never mistaken for one.
  for (const std::string& name : art::WhirlpoolSkinNames()) {
    // A listed skin without a sprite is passed over before Get is called for it. If nothing passes
    // both tests, skinList stays empty.
    if (name == kDefaultSkin || !Assets::Has<Sprite>("Skin/" + name)) continue;
    ai->skinList.push_back(Assets::Get<Sprite>("Skin/" + name));
  }
}

void BuildChest(GameObject& root) {
  root.SetLayer(layers::kSwallowable);
  root.SetTag(tags::kCase);
  root.AddComponent<Rigidbody>();
  // One unit high and centred at 0.5, so the box stands on the root's origin.
  root.AddComponent<BoxCollider>(Vec3(1.2f, 1.f, 1.2f), Vec3(0.f, 0.5f, 0.f));
  auto* mm = root.AddComponent<MoveManager>();
  mm->Level = 1;  // a starting whirlpool can take it
  mm->score = 0;
  mm->isMove = IsMove::no;
  // The mesh sits on a child so that the bobbing moves the picture alone; the collider on the root
  // stays where it is.
  GameObject* model = GameObject::Create("Model", &root.transform);
  model->AddComponent<MeshRenderer>()->mesh = art::Model("Chest");
  model->transform.SetLocalScale(Vec3(1.2f));
  auto* bob = model->AddComponent<AnimationPlayer>();
  bob->motion = AnimationPlayer::Motion::Bob;
  bob->amplitude = 0.12f;
}

std::string Describe(const Character& c) {
  std::ostringstream o;
  o << c.userName << " score=" << c.score << " scale=" << c.scale << (c.IsDead() ? " dead" : "");
  return o.str();
}

void RegisterValues() {
  ScriptValues::RegisterCheckedSetter("mode", [](const std::string& v, std::string* why) {
    if (!modes::IsMode(v)) {
      *why = "the mode is Classic or Single";
      return false;
    }
    // Reached only with a mode that passed the check, so a refused value leaves the profile as it
    // was.
    LocalData::SetGameMode(v);
    return true;
  });
  // For checks and screenshots of the death panel: the named rival (one size step bigger if need be)
  // swallows the player.
  ScriptValues::RegisterCheckedSetter("duel", [](const std::string& v, std::string* why) {
    GameManager* gm = GameManager::gm.Get();
    if (gm && gm->pc) {
      // An entry may be empty or lack an AiController, so both are checked. The first rival with
      // the name is used and the search ends there.
      for (const Ref<GameObject>& g : gm->AIList) {
        auto* ai = g ? g->GetComponent<AiController>() : nullptr;
        if (!ai || ai->userName != v) continue;
        // An equal size is not enough, so a tie is raised too: with both at 2 the rival becomes 3.
        // Scale and radius change together, and RefreshScale follows before the duel is settled. A
        // rival already bigger keeps its size.
        if (ai->scale <= gm->pc->scale) {
          ai->scale = ai->radius = gm->pc->scale + 1.f;
          ai->RefreshScale();
        }
        KillController::Settle(*ai, *gm->pc);
        return true;
      }
    }
    *why = "no rival named '" + v + "' in a running match";
    return false;
  });
  ScriptValues::RegisterCheckedSetter("rules", [](const std::string& v, std::string* why) {
    if (MatchRules::Parse(v, MatchRules::Get())) return true;
    *why = std::string("the rules are ") + MatchRules::Names();
    return false;
  });
  // For looks at the bigger sizes: the player's whirlpool gains the score of size step N.
  ScriptValues::RegisterCheckedSetter("size", [](const std::string& v, std::string* why) {
    GameManager* gm = GameManager::gm.Get();
    long long n = 0;
    // Levels[0] is the score for size 3, so the last entry belongs to size() + 2. With 10
    // thresholds, sizes 3 to 12 are accepted and map to indexes 0 to 9.
    const int top = gm && gm->pc ? static_cast<int>(gm->pc->Levels.size()) + 2 : 0;
    if (!gm || !gm->pc || !ScriptPlayer::ParseWhole(v, 3, top, n)) {
      *why = "a size from 3 to " + std::to_string(top) + " of the player's whirlpool in a match";
      return false;
    }
    // Only the shortfall is added: with a threshold of 100 and a score of 40, the player gains 60.
    // A player already at or past the threshold keeps its score, and the setter still succeeds.
    const int need = gm->pc->Levels[static_cast<size_t>(n - 3)] - gm->pc->score;
    if (need > 0) gm->pc->AddScore(need);
    return true;
  });
  ScriptValues::RegisterSetter("name", [](const std::string& v) { LocalData::SetUserName(v); });
  ScriptValues::RegisterCheckedSetter("cues", [](const std::string& v, std::string* why) {
    if (MatchCues::Parse(v, MatchCues::Get())) return true;
    *why = "unknown cue in '" + v + "'";
    return false;
  });
  ScriptValues::RegisterCheckedSetter("map", [](const std::string& v, std::string* why) {
    long long n = 0;
    // The range check comes before the cast to int32_t, so UnlockMap only gets a number from 1 to
    // kMapTotal.
    if (!ScriptPlayer::ParseWhole(v, 1, LocalData::kMapTotal, n)) {
      *why = "the map is a whole number from 1 to " + std::to_string(LocalData::kMapTotal);
      return false;
    }
    LocalData::UnlockMap(static_cast<int32_t>(n));
    return true;
  });
  // Needs no running match: everything printed comes from LocalData.
  ScriptValues::Register("profile", [] {
    std::ostringstream o;
    o << "mode=" << LocalData::curMode << " name=" << LocalData::userName << " gold=" << LocalData::curGold
      << " shells=" << LocalData::mapCount << " map=" << LocalData::curMap
      << " skin=" << LocalData::curWhirlpoolSkin << " arrow=" << LocalData::curArrowSkin
      << " level=" << LocalData::curGrowUpLevel << " size=" << LocalData::curDefaultSize
      << " growth=" << LocalData::curGrowthRate << " speed=" << LocalData::curMoveSpeed
      << " settings=" << LocalData::settingsData.ToJson();
    return o.str();
  });
  ScriptValues::Register("player", [] {
    GameManager* gm = GameManager::gm.Get();
    return gm && gm->pc ? Describe(*gm->pc) : std::string("none");
  });
  // Places are the positions in GameRanking counted from 1, as in "1.Eddy:40, 2.Finn:12"; nothing
  // is sorted here.
  ScriptValues::Register("ranking", [] {
    GameManager* gm = GameManager::gm.Get();
    if (!gm) return std::string("none");
    std::ostringstream o;
    for (size_t i = 0; i < gm->GameRanking.size(); ++i)
      o << (i ? ", " : "") << i + 1 << "." << gm->GameRanking[i].name << ":" << gm->GameRanking[i].score;
    return o.str();
  });
  ScriptValues::Register("whirlpools", [] {
    GameManager* gm = GameManager::gm.Get();
    if (!gm) return std::string("none");
    std::ostringstream o;
    if (gm->pc) o << Describe(*gm->pc);
    for (const Ref<GameObject>& g : gm->AIList)
      if (g)
        if (auto* ai = g->GetComponent<AiController>()) o << "; " << Describe(*ai);
    return o.str();
  });
  ScriptValues::Register("results", [] {
    GameManager* gm = GameManager::gm.Get();
    if (!gm || !gm->RankCanvas) return std::string("none");
    std::ostringstream o;
    // Looks a label up by its path below the row. A missing object or Text gives "?", so a renamed
    // child in the results layout shows up in the output and does not crash the reader.
    auto text = [](GameObject* row, const char* path) {
      GameObject* g = row->Find(path);
      Text* t = g ? g->GetComponent<Text>() : nullptr;
      return t ? t->GetText() : std::string("?");
    };
    for (Transform* row : gm->RankCanvas->Children())
      o << "[" << text(row->gameObject, "Number") << "|" << text(row->gameObject, "Content/Text") << "|"
        << text(row->gameObject, "Content/Pts") << "]";
    return o.str();
  });
  // Live swallowable objects per Level (chests apart), as "L1=84 L2=6 ...".
  ScriptValues::Register("food", [] {
    int count[16] = {};
    int chests = 0;
    for (const SwallowableRecord& r : Swallowables::Current().Records()) {
      // Records can hold objects that have left the swallowable layer; those are not counted.
      if (r.object->Layer() != layers::kSwallowable) continue;
      // The tag is tested before the Level because BuildChest gives chests Level 1, and they would
      // otherwise be counted as L1 food.
      if (r.object->CompareTag(tags::kCase)) {
        ++chests;
      } else if (r.manager->Level >= 0 && r.manager->Level < 16) {
        // The range test above keeps this index inside the 16 slots; an object with a Level
        // outside 0 to 15 is left out of the totals.
        ++count[r.manager->Level];
      }
    }
    std::ostringstream o;
    for (int l = 0; l < 16; ++l)
      if (count[l]) o << "L" << l << "=" << count[l] << " ";
    o << "chests=" << chests;
    return o.str();
  });
  // What a 390 x 844 phone screen shows at the camera now: whirlpools and objects with their screen
  // positions in pixels (origin lower-left).
  ScriptValues::Register("view", [] {
    GameManager* gm = GameManager::gm.Get();
    Mat4 vp;
    if (!gm || !sight::FromCamera(vp)) return std::string("none");
    std::ostringstream o;
    // With std::fixed this prints whole numbers, and it applies to the sizes as well as the pixel
    // positions.
    o.precision(0);
    o << std::fixed << "whirlpools:";
    Vec2 at;
    // Accepts null, because the player reference or a rival's component may be missing. OnScreen
    // comes last in the test and fills `at`, which the line below prints.
    auto whirlpool = [&](Character* c) {
      if (!c || c->IsDead() || !sight::OnScreen(vp, c->transform->Position(), at)) return;
      o << " " << c->userName << "(size " << c->scale << ")@" << at.x << "," << at.y << ";";
    };
    whirlpool(gm->pc.Get());
    for (const Ref<GameObject>& g : gm->AIList)
      if (g) whirlpool(g->GetComponent<AiController>());
    o << " objects:";
    for (const SwallowableRecord& r : Swallowables::Current().Records()) {
      if (r.object->Layer() != layers::kSwallowable || !sight::OnScreen(vp, r.transform->Position(), at))
        continue;
      o << " " << r.object->name << "(L" << r.manager->Level << ")@" << at.x << "," << at.y << ";";
    }
    return o.str();
  });
  ScriptValues::Register("match", [] {
    GameManager* gm = GameManager::gm.Get();
    if (!gm) return std::string("none");
    std::ostringstream o;
    o << "map=" << gm->mapNumber << " start=" << gm->start << " over=" << gm->gameOver
      << " kills=" << gm->KillNum << " chests=" << (gm->ui ? gm->ui->CasesFound() : 0)
      << " rows=" << gm->nowRank;
    return o.str();
  });
}

}  // namespace

// An unknown rules or cues option is only logged and the registration goes on, whereas the "rules"
// and "cues" setters refuse a bad value and give a reason.
void RegisterMatchTemplates() {
  if (!MatchRules::Parse(App::Options().rules, MatchRules::Get()))
    Log::Warn("Unknown rules '" + App::Options().rules + "' (rules: " + MatchRules::Names() + "); tuned");
  if (!MatchCues::Parse(App::Options().cues, MatchCues::Get()))
    Log::Warn("Unknown cue in '" + App::Options().cues + "' (cues: " + MatchCues::Names() + "); all are on");
  Assets::RegisterTemplate("Player", BuildPlayer);
  Assets::RegisterTemplate("AI", BuildRival);
  Assets::RegisterTemplate("Case", BuildChest);
  RegisterValues();
  daily_sea::RegisterValues();
}
