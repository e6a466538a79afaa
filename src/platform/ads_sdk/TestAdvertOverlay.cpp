/*
 * Builds a full-screen advert card from UI objects and keeps it in step with an advert it knows
 * only through the callbacks of AdPlaybackView. Open makes the tree, takes the keys and records
 * the overlay as current. Update then polls the callbacks, rewrites the texts when they change and
 * destroys the object once the advert reports itself closed. The close button only asks for
 * closing, and OnDestroy gives the keys back.
 */
#include "platform/ads_sdk/TestAdvertOverlay.h"

#include <cmath>
#include <string>

#include "platform/device/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tw {

namespace {
constexpr Color kBackdrop{0.03f, 0.03f, 0.05f, 0.86f};
constexpr Color kCard{0.97f, 0.97f, 0.95f, 1.f};
constexpr Color kBand{0.95f, 0.75f, 0.1f, 1.f};
constexpr Color kInk{0.1f, 0.1f, 0.12f, 1.f};
constexpr Color kMuted{0.38f, 0.38f, 0.42f, 1.f};
constexpr Color kCloseFace{0.16f, 0.16f, 0.2f, 1.f};
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
const Vec2 kCardSize{860.f, 1180.f};
const Vec2 kCloseSize{520.f, 140.f};

Ref<TestAdvertOverlay> g_current;

GameObject* Rect(const char* name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform.SetAnchors(anchorMin, anchorMax);
  go->transform.SetPivot({0.5f, 0.5f});
  go->transform.SetSizeDelta(size);
  go->transform.SetAnchoredPosition(pos);
  return go;
}

Image* Fill(GameObject* go, Color c, bool takesPointer) {
  auto* img = go->AddComponent<Image>();
  img->color = c;
  img->raycastTarget = takesPointer;
  return img;
}

Text* Words(GameObject* go, const std::string& s, int size, Color c) {
  auto* t = go->AddComponent<Text>();
  t->raycastTarget = false;
  t->fontSize = size;
  t->color = c;
  t->alignment = TextAnchor::MiddleCenter;
  t->SetText(s);
  return t;
}
}  // namespace

TestAdvertOverlay* TestAdvertOverlay::Current() {
  return g_current.Get();
}

TestAdvertOverlay* TestAdvertOverlay::Open(AdPlaybackView view) {
  Engine& engine = Engine::Current();
  GameObject* root = engine.CreateObject(kRootName);
  engine.DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  const Vec2 centre{0.5f, 0.5f};

  // The backdrop takes every tap, so nothing of the game below can be pressed.
  Fill(Rect("Backdrop", &root->transform, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}), kBackdrop, true);
  GameObject* card = Rect("Card", &root->transform, centre, centre, {0.f, 0.f}, kCardSize);
  Fill(card, kCard, true);
  // Stretched along the card's top edge: a centre 110 below it and a height of 220 put the band
  // flush with the top.
  Fill(Rect("Band", &card->transform, {0.f, 1.f}, {1.f, 1.f}, {0.f, -110.f}, {0.f, 220.f}), kBand, false);
  Words(Rect("Title", &card->transform, {0.f, 1.f}, {1.f, 1.f}, {0.f, -110.f}, {0.f, 200.f}), "Test advert",
        96, kInk);
  Words(Rect("Note", &card->transform, centre, centre, {0.f, 220.f}, {760.f, 200.f}),
        "A stand-in for a rewarded video", 44, kMuted);
  auto* self = root->AddComponent<TestAdvertOverlay>();
  self->_view = std::move(view);
  self->_countdown =
      Words(Rect("Countdown", &card->transform, centre, centre, {0.f, 0.f}, {760.f, 180.f}), "", 72, kInk);
  GameObject* close =
      Rect("CloseButton", &card->transform, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 150.f}, kCloseSize);
  Fill(close, kCloseFace, true);
  auto* button = close->AddComponent<Button>();
  // The listener tests a Ref instead of holding a bare pointer, so a tap after the overlay is gone
  // does nothing.
  Ref<TestAdvertOverlay> ref(self);
  button->onClick.AddListener([ref] {
    if (ref) ref->TapClose();
  });
  self->_closeLabel = Words(Rect("Label", &close->transform, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}),
                            "Close", 56, kWhite);
  g_current = self;
  // A full-screen advert takes the back key as it takes every tap.
  Input::SetKeysTaken(true);
  // Fills in the texts at once, so the countdown is not blank until the next frame.
  self->Update();
  return self;
}

void TestAdvertOverlay::TapClose() {
  // Only the first tap is passed on; the overlay stays up until the advert reports itself closed.
  if (_closeAsked) return;
  _closeAsked = true;
  if (_view.close) _view.close();
}

void TestAdvertOverlay::Update() {
  // The advert can also close without a tap, and does so on the player thread; polling keeps the
  // destruction here in Update.
  if (_view.closed && _view.closed()) {
    Engine::Current().Destroy(gameObject);
    return;
  }
  const bool earned = _view.earned && _view.earned();
  // Rounded up: 4.2 seconds left reads 5, and 0 appears only when no time remains.
  const int second = _view.secondsLeft ? static_cast<int>(std::ceil(_view.secondsLeft())) : 0;
  // _shownSecond starts at -1, which the countdown never gives, so the first pass writes the texts
  // and later ones only on a change.
  if (earned == _shownEarned && second == _shownSecond) return;
  _shownEarned = earned;
  _shownSecond = second;
  if (_countdown)
    _countdown->SetText(earned ? std::string("Reward earned") : "Reward in " + std::to_string(second) + " s");
  if (_closeLabel) _closeLabel->SetText(earned ? "Close" : "Close (no reward)");
}

void TestAdvertOverlay::OnDestroy() {
  // An overlay that a later Open has replaced must not clear the newer one or release its keys.
  if (g_current.Get() == this) {
    g_current.Reset();
    Input::SetKeysTaken(false);
  }
}

}  // namespace tw
