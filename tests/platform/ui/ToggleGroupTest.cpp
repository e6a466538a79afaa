/*
 * Taps toggles by their scene path and checks which are on and which changes are reported, in what
 * order. The fixture puts three toggles into one group and logs changes of all of them to a single
 * list, as a name with + or -. The group applies its rule when the first frame runs, so a test
 * that needs another setup makes it before stepping.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

class ToggleGroupTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Screen::SetSize(720, 1280);
    canvas = MakeCanvas();
    group = canvas->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      std::string name = "T" + std::to_string(i);
      GameObject* go = MakeRect(name, canvas, {-300.f + 300.f * i, 0.f}, {200, 200});
      go->AddComponent<Image>();
      GameObject* mark = MakeRect("Mark", go, {0, 0}, {50, 50});
      Toggle* t = go->AddComponent<Toggle>();
      t->graphic = mark->AddComponent<Image>();
      t->SetGroup(group);
      t->onValueChanged.AddListener([this, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
      toggles.push_back(t);
    }
  }
  // States in creation order, T0 to T2, as a copy that later taps do not alter.
  std::vector<bool> States() const {
    std::vector<bool> s;
    for (Toggle* t : toggles) s.push_back(t->IsOn());
    return s;
  }
  GameObject* canvas = nullptr;
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
};

TEST_F(ToggleGroupTest, KeepsExactlyOneOn) {
  StepFrames(1);  // the group starts and turns its first toggle on
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(toggles[0]->graphic->StateAlpha(), 1.f);
  EXPECT_EQ(toggles[1]->graphic->StateAlpha(), 0.f);
  // Drops whatever the group's start reported, leaving only the changes of the tap.
  changes.clear();
  TapPath(*engine, "Canvas/T1");
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  // The old toggle reports off before the new one reports on.
  EXPECT_EQ(changes, (std::vector<std::string>{"T0-", "T1+"}));
  changes.clear();
  TapPath(*engine, "Canvas/T1");  // tapping the one that is on cannot switch the group off
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(changes.empty());
  // The silent setter still keeps the group's rule: T1 goes off and its mark is hidden, but no
  // listener hears of it.
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(toggles[1]->graphic->StateAlpha(), 0.f);
}

TEST_F(ToggleGroupTest, AllowSwitchOffLetsTheLastOneGoOff) {
  // Must come before the first frame, in which the group would otherwise turn T0 on.
  group->allowSwitchOff = true;
  StepFrames(1);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false})) << "nothing is forced on";
  TapPath(*engine, "Canvas/T2");
  TapPath(*engine, "Canvas/T2");
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  // The states are the same before and after the two taps, so only this list shows that both took
  // effect.
  EXPECT_EQ(changes, (std::vector<std::string>{"T2+", "T2-"}));
}

TEST_F(ToggleGroupTest, AToggleWithoutAGroupFlipsOnEachTap) {
  // Taken out before the group starts, so T0 is not turned on by it and the first tap finds it
  // off.
  toggles[0]->SetGroup(nullptr);
  StepFrames(1);
  TapPath(*engine, "Canvas/T0");
  EXPECT_TRUE(toggles[0]->IsOn());
  TapPath(*engine, "Canvas/T0");
  EXPECT_FALSE(toggles[0]->IsOn());
}

}  // namespace
