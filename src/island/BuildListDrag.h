#pragma once
// The paged list of building kinds in the create panel: a horizontal scroll view that snaps to a
// page after a swipe, with previous and next buttons; each page change tells the island screen.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/PointerHandlers.h"

namespace tw {
class Button;
class ScrollRect;
}  // namespace tw

class BuildListDrag : public tw::Behaviour, public tw::IBeginDragHandler, public tw::IEndDragHandler {
 public:
  tw::Ref<tw::ScrollRect> curRect;  // found at creation
  tw::Ref<tw::Button> prevBtn, nextBtn;
  std::vector<float> listPageValue{0.f};
  float pageCount = 0.f;
  int maxIndex = 0;
  float targetPos = 0.f;
  bool isDrag = false;
  float beginDragPos = 0.f;
  float endDragPos = 0.f;
  float slideSpeed = 10.f;
  float sensitivity = 0.05f;

  int NowIndex() const { return _nowIndex; }
  void SetNowIndex(int index);

  void PrevBtn();
  void NextBtn();

  void Awake() override;
  void Update() override;
  void OnBeginDrag(tw::PointerEventData& e) override;
  void OnEndDrag(tw::PointerEventData& e) override;

 private:
  void RefreshButtons();
  void SwitchPage(int index);
  float Position() const;
  int _nowIndex = 0;
};
