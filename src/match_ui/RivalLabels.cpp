#include "match_ui/RivalLabels.h"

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
}  // namespace

RivalLabels::Mark RivalLabels::MarkFor(float player, float rival) {
  if (player > rival) return Mark::Prey;
  if (player < rival) return Mark::Threat;
  return Mark::Even;
}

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
    t.SetPivot({0.5f, 0.f});
    t.SetSizeDelta({kPlateWidth, kPlateHeight});
    auto* bg = node->AddComponent<Image>();
    bg->sprite = plate;
    bg->type = plate && plate->border != Vec4(0.f) ? Image::Type::Sliced : Image::Type::Simple;
    bg->raycastTarget = false;
    GameObject* nameGo = GameObject::Create("Name", &t);
    nameGo->transform.SetAnchors({0.f, 0.f}, {1.f, 1.f});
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
      top = Camera::WorldToScreen(vp, p + Vec3(0.f, 0.f, 0.5f * (ai->scale + 1.f)));
      visible = top.z > 0.f && top.x > -kPlateWidth && top.x < w + kPlateWidth && top.y > -kPlateHeight &&
                top.y < h + kPlateHeight;
    }
    if (node->ActiveSelf() != visible) node->SetActive(visible);
    if (!visible) continue;
    // Moves below a quarter pixel are not worth re-laying the label out.
    const Vec3 at{top.x, top.y + _gapPixels, 0.f};
    if (glm::length(at - node->transform.Position()) > 0.25f) node->transform.SetPosition(at);
    const int mark = static_cast<int>(MarkFor(player, ai->scale));
    Image* markImage = l.mark.Get();
    if (mark != l.shown && markImage) {
      l.shown = mark;
      markImage->sprite = mark == 0 ? prey : mark == 1 ? threat : even;
    }
  }
}
