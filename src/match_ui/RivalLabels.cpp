/*
 * Floats a name plate with a size mark over each rival's whirlpool. Plates are built once, on the
 * first frame the label cue is on during a running match. After that Update works in two passes:
 * it projects the rivals to screen pixels and collects the visible ones in _placed, then Place
 * sorts that list and gives each plate a free spot or hides it. Both lists are rebuilt every frame
 * and hold screen pixels, while plate sizes are constants in canvas units.
 */
#include "match_ui/RivalLabels.h"

#include <algorithm>
#include <cmath>

#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/MatchCues.h"
#include "match/PlayerController.h"
#include "platform/device/Input.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace tw;

namespace {
constexpr float kPlateWidth = 250.f;
constexpr float kPlateHeight = 50.f;
constexpr float kMarkSize = 54.f;
constexpr int kNameSize = 28;
// Scaled to pixels in Place, so the gap keeps its proportion to the plates on any screen height.
constexpr float kPlateGap = 6.f;  // units kept free round every plate
constexpr int kStackSteps = 2;    // a plate moves up this many plate heights at most
}  // namespace

// Even needs exactly equal sizes. Update relies on the enum's order when it turns the result into
// an index.
RivalLabels::Mark RivalLabels::MarkFor(float player, float rival) {
  if (player > rival) return Mark::Prey;
  if (player < rival) return Mark::Threat;
  return Mark::Even;
}

// Runs once: _built is set before the checks, so container and AIList must be filled by the first
// labelled frame, and a rival added to the list later gets no plate.
void RivalLabels::Build() {
  _built = true;
  GameManager* gm = GameManager::gm.Get();
  Transform* under = container.Get();
  if (!gm || !under) return;
  for (const Ref<GameObject>& rival : gm->AIList) {
    GameObject* g = rival.Get();
    auto* ai = g ? g->GetComponent<AiController>() : nullptr;
    if (!ai) continue;
    Label l;
    l.rival = g;
    l.ai = ai;
    GameObject* node = GameObject::Create("RivalLabel", under);
    l.node = node;
    Transform& t = node->transform;
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is the bottom centre, the same point Place computes, so a plate grows upward from
    // its spot and shrinks towards it.
    t.SetPivot({0.5f, 0.f});
    t.SetSizeDelta({kPlateWidth, kPlateHeight});
    auto* bg = node->AddComponent<Image>();
    bg->sprite = plate;
    bg->type = plate && plate->border != Vec4(0.f) ? Image::Type::Sliced : Image::Type::Simple;
    bg->raycastTarget = false;
    GameObject* nameGo = GameObject::Create("Name", &t);
    nameGo->transform.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // Under stretched anchors this is relative to the plate: 250 - 54 - 16 leaves 180 units for
    // the name, and longer names end in an ellipsis.
    nameGo->transform.SetSizeDelta({-kMarkSize - 16.f, 0.f});
    nameGo->transform.SetAnchoredPosition({kMarkSize / 2.f + 4.f, 0.f});
    auto* name = nameGo->AddComponent<Text>();
    l.name = name;
    name->fontSize = kNameSize;
    name->wrap = false;
    name->ellipsis = true;
    name->alignment = TextAnchor::MiddleCenter;
    name->raycastTarget = false;
    name->SetText(ai->userName);
    GameObject* markGo = GameObject::Create("Mark", &t);
    markGo->transform.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    markGo->transform.SetSizeDelta({kMarkSize, kMarkSize});
    markGo->transform.SetAnchoredPosition({kMarkSize / 2.f - 6.f, 0.f});
    auto* mark = markGo->AddComponent<Image>();
    l.mark = mark;
    mark->raycastTarget = false;
    // Hidden until Place has found it a spot.
    node->SetActive(false);
    _labels.push_back(l);
  }
}

void RivalLabels::Update() {
  GameManager* gm = GameManager::gm.Get();
  const bool on = MatchCues::Get().labels && gm && !gm->gameOver && gm->pc;
  if (!on) {
    for (Label& l : _labels)
      if (GameObject* node = l.node.Get(); node && node->ActiveSelf()) node->SetActive(false);
    return;
  }
  if (!_built) Build();
  Camera* cam = Camera::Main();
  if (!cam) return;
  const float player = gm->pc->scale;
  const Mat4 vp = cam->ViewProjection();
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  _placed.clear();
  for (Label& l : _labels) {
    GameObject* node = l.node.Get();
    if (!node) continue;
    GameObject* g = l.rival.Get();
    AiController* ai = g ? l.ai.Get() : nullptr;
    bool visible = ai && g->ActiveInHierarchy() && !ai->IsDead();
    Vec3 top{0.f};
    if (visible) {
      // The far rim of the flat whirlpool is its top edge on screen.
      Vec3 p = g->transform.Position();
      // Half of scale + 1 is the distance to the rim: a rival of scale 3 reaches 2 world units
      // from its centre.
      top = Camera::WorldToScreen(vp, p + Vec3(0.f, 0.f, 0.5f * (ai->scale + 1.f)));
      // A z of zero or less lies behind the camera. The margin of one plate size lets labels slide
      // off the edge instead of vanishing at it.
      visible = top.z > 0.f && top.x > -kPlateWidth && top.x < w + kPlateWidth && top.y > -kPlateHeight &&
                top.y < h + kPlateHeight;
    }
    if (!visible) {
      if (node->ActiveSelf()) node->SetActive(false);
      continue;
    }
    const float distance = glm::length(g->transform.Position() - gm->pc->transform->Position());
    // Falls linearly with distance: 1 beside the player, 0.86 at 20 units, 0.72 from 40 units on.
    const float scale = 1.f - (1.f - _farScale) * std::clamp(distance / _farDistance, 0.f, 1.f);
    // The label is stored as an index, since sorting _placed must not lose which label an entry
    // belongs to.
    _placed.push_back(
        {static_cast<size_t>(&l - _labels.data()), Vec2(top.x, top.y + _gapPixels), scale, distance});
    const int mark = static_cast<int>(MarkFor(player, ai->scale));
    Image* markImage = l.mark.Get();
    // The sprite is touched only when the mark changes; shown starts at -1, so the first pass
    // always sets it.
    if (mark != l.shown && markImage) {
      l.shown = mark;
      markImage->sprite = mark == 0 ? prey : mark == 1 ? threat : even;
    }
  }
  Place(w, h);
}

void RivalLabels::Place(float w, float h) {
  (void)w;
  // Nearest rivals first: theirs are the names that matter, and they keep the spot above their
  // whirlpool; a later plate that would lie on one steps up, and hides when that does not help.
  // Ties keep the labels' order (they were placed in it), as a stable sort would, without the
  // buffer from the heap that stable_sort takes.
  std::sort(_placed.begin(), _placed.end(), [](const Placed& a, const Placed& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.label < b.label;
  });
  const float unit = h / Canvas::kReferenceHeight;  // the canvas fits the screen's height
  const float gap = kPlateGap * unit;
  std::vector<Box>& taken = _taken;  // kept between frames so that a frame does not allocate
  taken.clear();
  // These boxes go in before any plate, so even the nearest rival's plate gives way to them.
  // Inactive ones take no room.
  for (const Ref<GameObject>& k : keepClear) {
    GameObject* go = k.Get();
    if (!go || !go->ActiveInHierarchy()) continue;
    Box b;
    go->transform.WorldRect(b.lo, b.hi);
    taken.push_back(b);
  }
  // The comparisons are strict, so boxes exactly one gap apart count as clear.
  auto clear = [&taken, gap](const Box& b) {
    for (const Box& t : taken)
      if (b.lo.x < t.hi.x + gap && b.hi.x > t.lo.x - gap && b.lo.y < t.hi.y + gap && b.hi.y > t.lo.y - gap)
        return false;
    return true;
  };
  for (const Placed& p : _placed) {
    if (p.label >= _labels.size()) continue;
    GameObject* node = _labels[p.label].node.Get();
    if (!node) continue;
    const Vec2 size = Vec2(kPlateWidth, kPlateHeight) * (unit * p.scale);
    bool found = false;
    Vec2 at = p.at;
    // Tries the spot itself and then two steps up: at unit 1 and full scale, 0, 56 and 112 pixels.
    for (int step = 0; step <= kStackSteps && !found; ++step) {
      at = p.at + Vec2(0.f, static_cast<float>(step) * (size.y + gap));
      const Box b{{at.x - size.x / 2.f, at.y}, {at.x + size.x / 2.f, at.y + size.y}};
      if (clear(b)) {
        found = true;
        // Only a plate that found room claims its box; a hidden one blocks nobody behind it in the
        // order.
        taken.push_back(b);
      }
    }
    if (node->ActiveSelf() != found) node->SetActive(found);
    if (!found) continue;
    const Vec3 to{at.x, at.y, 0.f};
    // Moves below a quarter pixel are not worth re-laying the label out.
    if (glm::length(to - node->transform.Position()) > 0.25f) node->transform.SetPosition(to);
    if (std::fabs(node->transform.LocalScale().x - p.scale) > 0.01f)
      node->transform.SetLocalScale(Vec3(p.scale));
  }
}
