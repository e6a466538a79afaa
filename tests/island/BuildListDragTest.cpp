#include <gtest/gtest.h>

#include "island/BuildCanvas.h"
#include "island/BuildListDrag.h"
#include "island/BuildType.h"
#include "island/IslandFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

using namespace tw;

namespace {

class BuildListDragTest : public IslandFixture {
 protected:
  void SetUp() override {
    IslandFixture::SetUp();
    EnterIsland();
    TapPlot(3);
    // Waits for the panel to reach full size before the list is used.
    StepSeconds(0.6f);
    GameObject* list = engine->FindObject("Canvas")->Find("SwitchList/Main/Content/CreateContent/List");
    ASSERT_NE(list, nullptr);
    pager = list->GetComponent<BuildListDrag>();
    view = list->GetComponent<ScrollRect>();
  }
  // A swipe as the drag handlers see it: the view moved from `from` to `to` during the drag.
  void Swipe(float from, float to) {
    // Calls the handlers directly with a default event. The swipe's direction comes from the
    // view's position at the begin and end calls, so it is moved between them.
    PointerEventData e;
    view->SetHorizontalNormalizedPosition(from);
    pager->OnBeginDrag(e);
    view->SetHorizontalNormalizedPosition(to);
    pager->OnEndDrag(e);
  }
  BuildListDrag* pager = nullptr;
  ScrollRect* view = nullptr;
};

TEST_F(BuildListDragTest, APagePerKindGetsEvenStopsAndTheFirstButtonsState) {
  // Six kinds give 0, 0.2, 0.4, 0.6, 0.8, 1.
  const size_t pages = static_cast<size_t>(kBuildTypeCount);
  ASSERT_EQ(pager->listPageValue.size(), pages);
  for (size_t i = 0; i < pages; ++i)
    EXPECT_NEAR(pager->listPageValue[i], static_cast<float>(i) / static_cast<float>(pages - 1), 1e-6f);
  EXPECT_EQ(pager->maxIndex, kBuildTypeCount);
  EXPECT_FALSE(pager->prevBtn->interactable);
  EXPECT_TRUE(pager->nextBtn->interactable);
}

constexpr int kLastPage = kBuildTypeCount - 1;

TEST_F(BuildListDragTest, SwipesSnapToTheNearestPageNudgedTheWayTheyWent) {
  struct Case {
    float from, to;
    int page;
    const char* kind;
  };
  const Case cases[] = {
      {0.f, 0.06f, 1, "Rocket"},  // 0.11 is nearer 0.2 than 0
      {0.4f, 0.4f, 2, "Bank"},    // no movement: nudged left to 0.35, still nearest 0.4
      {0.6f, 0.45f, 2, "Bank"},   // 0.40
      {0.8f, 1.2f, kLastPage, kBuildTypeNames[kLastPage]},  // past the end
      {0.f, -0.3f, 0, "Hamburger"},
  };
  for (const Case& c : cases) {
    Swipe(c.from, c.to);
    EXPECT_EQ(pager->NowIndex(), c.page) << c.from << " -> " << c.to;
    EXPECT_EQ(Screen()->createBuildName, c.kind) << c.from << " -> " << c.to;
    EXPECT_NEAR(pager->targetPos, pager->listPageValue[static_cast<size_t>(c.page)], 1e-6f);
  }
}

TEST_F(BuildListDragTest, TheViewGlidesToItsPageAndTheButtonsStopAtTheEnds) {
  for (int i = 0; i < kLastPage; ++i) pager->NextBtn();
  EXPECT_EQ(pager->NowIndex(), kLastPage);
  EXPECT_FALSE(pager->nextBtn->interactable);
  EXPECT_TRUE(pager->prevBtn->interactable);
  pager->NextBtn();  // on the last page: nothing
  EXPECT_EQ(pager->NowIndex(), kLastPage);
  EXPECT_EQ(Screen()->createBuildName, kBuildTypeNames[kLastPage]);
  StepSeconds(1.f);
  EXPECT_NEAR(view->HorizontalNormalizedPosition(), 1.f, 1e-3f);
  for (int i = 0; i < kBuildTypeCount; ++i) pager->PrevBtn();
  EXPECT_EQ(pager->NowIndex(), 0);
  EXPECT_EQ(Screen()->createBuildName, "Hamburger");
}

TEST(BuildListDragPages, OneOrNoPageGivesTheSingleStopZero) {
  // Spacing stops by pages - 1 would divide by zero for one page, and maxIndex is 1 even for none.
  for (int pages : {0, 1}) {
    Engine engine;
    GameObject* root = GameObject::Create("List");
    root->transform.Rect();
    auto* view = root->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", &root->transform);
    for (int i = 0; i < pages; ++i) GameObject::Create("Page", &content->transform);
    view->content = content;
    auto* pager = root->AddComponent<BuildListDrag>();  // its creation step runs here
    EXPECT_EQ(pager->listPageValue, std::vector<float>{0.f}) << pages;
    EXPECT_EQ(pager->maxIndex, 1);
  }
}

}  // namespace
