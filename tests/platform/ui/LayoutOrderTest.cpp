#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

using Lines = std::vector<std::string>;

// A group that only notes when it is laid out.
class NotingGroup : public LayoutGroup {
 public:
  explicit NotingGroup(Lines* lines) : _lines(lines) {}
  Vec2 PreferredSize() override { return Vec2(0.f); }

 protected:
  void Arrange() override { _lines->push_back(gameObject->name); }

 private:
  Lines* _lines;
};

struct OrderCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> groups;  // name, parent ("" for a root), in order made
  std::vector<std::string> reenabled;                       // then turned off and on again, in order
  Lines laidOut;
};

// The layout pass goes from the outermost groups in; groups as deep as each other keep the order in
// which they were enabled.
TEST_F(SceneFixture, LayoutGroupsGoOutermostFirstAndEqualDepthsInTheOrderEnabled) {
  const OrderCase cases[] = {
      {"one level", {{"A", ""}, {"B", ""}, {"C", ""}}, {}, {"A", "B", "C"}},
      {"nested",
       {{"Outer", ""}, {"Inner1", "Outer"}, {"Inner2", "Outer"}, {"Deep", "Inner1"}, {"Root2", ""}},
       {},
       {"Outer", "Root2", "Inner1", "Inner2", "Deep"}},
      {"a branch made depth first",
       {{"R", ""}, {"X", "R"}, {"Y", "X"}, {"Z", "R"}, {"W", "Z"}, {"S", ""}},
       {},
       {"R", "S", "X", "Z", "Y", "W"}},
      {"enabled again goes after its peers", {{"A", ""}, {"B", ""}, {"C", ""}}, {"A", "B"}, {"C", "A", "B"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Lines lines;
    std::vector<GameObject*> made;
    for (const auto& [name, parentName] : c.groups) {
      Transform* parent = nullptr;
      for (GameObject* m : made)
        if (m->name == parentName) parent = &m->transform;
      GameObject* go = GameObject::Create(name, parent);
      go->AddComponent<NotingGroup>(&lines);
      made.push_back(go);
    }
    for (const std::string& name : c.reenabled) {
      for (GameObject* m : made) {
        if (m->name != name) continue;
        m->GetComponent<NotingGroup>()->SetEnabled(false);
        m->GetComponent<NotingGroup>()->SetEnabled(true);
      }
    }
    EventSystem::Current().UpdateLayout();
    EXPECT_EQ(lines, c.laidOut);
    engine.reset();  // before `lines` goes
  }
}

}  // namespace
