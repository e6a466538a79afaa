/*
 * Snaps a horizontal scroll view to evenly spaced pages and keeps the two arrow buttons in step.
 * Awake turns the content's children into rest positions from 0 to 1. A finished drag or an arrow
 * press picks an index, which SwitchPage turns into targetPos and reports to BuildCanvas. Update
 * then eases the view towards targetPos frame by frame, and stands still while isDrag is set.
 */
#include "island/BuildListDrag.h"

#include <cmath>

#include "island/BuildCanvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "services/AudioManager.h"

using namespace tw;

void BuildListDrag::Awake() {
  curRect = GetComponent<ScrollRect>();
  ScrollRect* view = curRect.Get();
  GameObject* content = view ? view->content.Get() : nullptr;
  const int n = content ? content->transform.ChildCount() : 0;
  // Three children give pageCount 2 and the rest positions 0, 0.5 and 1. The 0 is the list's
  // initial value in the header, so entry 0 exists even without pages.
  pageCount = static_cast<float>(n - 1);
  if (content && n > 0)
    for (int b = 1; static_cast<float>(b) <= pageCount; ++b)
      listPageValue.push_back(static_cast<float>(b) / pageCount);
  SetNowIndex(0);  // while maxIndex is still 0
  maxIndex = static_cast<int>(listPageValue.size());
  targetPos = listPageValue[0];
  Ref<BuildListDrag> self(this);
  if (Button* b = prevBtn.Get())
    b->onClick.AddListener([self] {
      if (BuildListDrag* d = self.Get()) d->PrevBtn();
    });
  if (Button* b = nextBtn.Get())
    b->onClick.AddListener([self] {
      if (BuildListDrag* d = self.Get()) d->NextBtn();
    });
}

// Changes the index and the arrows but does not scroll; moving the view takes SwitchPage as well.
void BuildListDrag::SetNowIndex(int index) {
  _nowIndex = index;
  RefreshButtons();
}

void BuildListDrag::RefreshButtons() {
  Button* prev = prevBtn.Get();
  Button* next = nextBtn.Get();
  bool canPrev = false, canNext = false;
  if (maxIndex == 1) {
  } else if (_nowIndex == 0) {
    canNext = true;
  } else {
    canPrev = true;
    canNext = _nowIndex != maxIndex - 1;
  }
  if (prev) prev->interactable = canPrev;
  if (next) next->interactable = canNext;
}

float BuildListDrag::Position() const {
  ScrollRect* view = curRect.Get();
  return view ? view->HorizontalNormalizedPosition() : 0.f;
}

void BuildListDrag::Update() {
  ScrollRect* view = curRect.Get();
  if (!view || isDrag) return;
  float t = Engine::Current().time.deltaTime * slideSpeed;
  float p = Position();
  // Each frame covers a share t of the distance left. Jumping to targetPos once t reaches 1 keeps
  // a long frame from overshooting the page.
  float next = t >= 1.f ? targetPos : p + (targetPos - p) * t;
  if (next != p) view->SetHorizontalNormalizedPosition(next);
}

void BuildListDrag::OnBeginDrag(PointerEventData&) {
  isDrag = true;
  beginDragPos = Position();
}

void BuildListDrag::OnEndDrag(PointerEventData&) {
  isDrag = false;
  const float p = Position();
  // Leans the release point in the direction of the swipe: with pages at 0, 0.5 and 1, a swipe
  // from 0 to 0.22 counts as 0.27 and lands on 0.5, although 0 was nearer.
  endDragPos = p > beginDragPos ? p + sensitivity : p - sensitivity;
  int best = 0;
  float bestDistance = std::fabs(listPageValue[0] - endDragPos);
  for (size_t i = 1; i < listPageValue.size(); ++i) {
    float d = std::fabs(listPageValue[i] - endDragPos);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  SetNowIndex(best);
  SwitchPage(best);
}

void BuildListDrag::SwitchPage(int index) {
  if (index < 0 || index >= static_cast<int>(listPageValue.size())) return;
  targetPos = listPageValue[static_cast<size_t>(index)];
  if (BuildCanvas* c = BuildCanvas::instance.Get()) c->GetCreateBuildName(index);
}

void BuildListDrag::PrevBtn() {
  if (_nowIndex <= 0) return;
  if (AudioManager* a = AudioManager::instance.Get()) a->GetCheckSound();
  SetNowIndex(_nowIndex - 1);
  SwitchPage(_nowIndex);
}

void BuildListDrag::NextBtn() {
  if (_nowIndex >= maxIndex - 1) return;
  if (AudioManager* a = AudioManager::instance.Get()) a->GetCheckSound();
  SetNowIndex(_nowIndex + 1);
  SwitchPage(_nowIndex);
}
