/*
 * Checks how pointer input finds its target, turns into presses, clicks and drags, and how the
 * interface is listed for drawing. Tests build small trees of boxes on a canvas and attach
 * handlers that write to one shared journal, so a journal comparison covers both who was called
 * and in what order. Layout is given in canvas units while pointer input is in screen pixels, and
 * Px converts between them. Input goes in through the driver helpers, or through PushPointer
 * followed by StepFrames where several fingers must act in the same frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScenePath.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

using Journal = std::vector<std::string>;

// Notes every pointer event it takes, as "Name.Event".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // The journal is borrowed, so it must outlive the component.
  explicit Recorder(Journal* j) : _j(j) {}
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }
  void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(PointerEventData&) override { Note("Drag"); }
  void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }

 private:
  // Recorders that share a journal append in the order they are called, so the entries also show
  // the order between different objects.
  void Note(const char* what) { _j->push_back(gameObject->name + "." + what); }
  Journal* _j;
};

// Follows the finger that drags it: interface positions are screen pixels.
class Follower : public Behaviour, public IDragHandler {
 public:
  void OnDrag(PointerEventData& e) override { transform->SetPosition({e.position.x, e.position.y, 0.f}); }
};

// On a 720 x 1280 screen a canvas unit is 2/3 of a pixel and the canvas centre is (360, 640).
Vec2 Px(Vec2 units) {
  // Only positions may go through here, because the centre is added in. A pixel offset is added to
  // the result instead, as the drag tests do.
  return Vec2(360.f, 640.f) + units * (2.f / 3.f);
}

class EventSystemTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Screen::SetSize(720, 1280);
    canvas = MakeCanvas();
  }
  // The Image is what makes the box a raycast target and gives it something to draw; a bare
  // MakeRect has neither.
  GameObject* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size = {200.f, 200.f}) {
    GameObject* go = MakeRect(name, parent, pos, size);
    go->AddComponent<Image>();
    return go;
  }
  EventSystem& Events() { return engine->GetSystem<EventSystem>(); }

  Journal j;
  GameObject* canvas = nullptr;
};

TEST_F(EventSystemTest, TopmostElementTakesThePointerAndBubblesToTheNearestHandler) {
  // Panel (handler) holds Back (no handler) and Front (handler), Front drawn over Back's right half.
  struct Case {
    const char* name;
    // May be left empty, in which case the loop uses the tree as built.
    std::function<void(GameObject* panel, GameObject* back, GameObject* front)> arrange;
    Vec2 at;
    const char* hit;      // topmost element, or "" for none
    const char* handler;  // who took the click, or "" for no one
  };
  // Along x in units, Panel covers -400 to 400, Back -150 to 50 and Front 0 to 200. So 25 lies on
  // all three, -100 on Back and Panel, and -300 on Panel alone. The point {450, 800} is still on
  // the screen, at (660, 1173) px, but above and beside the panel.
  std::vector<Case> cases = {
      {"front sibling over back", {}, {25, 0}, "Front", "Front"},
      {"no handler on back bubbles to panel", {}, {-100, 0}, "Back", "Panel"},
      {"child over parent", {}, {-300, 0}, "Panel", "Panel"},
      {"outside everything", {}, {450, 800}, "", ""},
      {"no raycast target lets the pointer through",
       [](GameObject*, GameObject*, GameObject* front) {
         front->GetComponent<Image>()->raycastTarget = false;
       },
       {25, 0},
       "Back",
       "Panel"},
      {"group that does not block raycasts",
       [](GameObject*, GameObject*, GameObject* front) {
         front->AddComponent<CanvasGroup>()->blocksRaycasts = false;
       },
       {25, 0},
       "Back",
       "Panel"},
      {"inactive element",
       [](GameObject*, GameObject*, GameObject* front) { front->SetActive(false); },
       {25, 0},
       "Back",
       "Panel"},
      {"disabled handler is skipped",
       [](GameObject*, GameObject*, GameObject* front) {
         // Only the handler is switched off. The image still takes the hit, so the topmost element
         // stays Front while the click moves on to Panel.
         front->GetComponent<Recorder>()->SetEnabled(false);
       },
       {25, 0},
       "Front",
       "Panel"},
      {"moving back last in order brings it to the top",
       [](GameObject*, GameObject* back, GameObject*) { back->transform.SetAsLastSibling(); },
       {25, 0},
       "Back",
       "Panel"},
      {"a later canvas order wins",
       [this](GameObject*, GameObject*, GameObject*) {
         GameObject* popup = MakeCanvas("Popup", 5);
         Box("Cover", popup, {0, 0}, {2000, 2000})->AddComponent<Recorder>(&j);
         // Here canvas is the root of the current case, since the loop reassigns it before calling
         // arrange. Raised to order 1 it still lies below the popup's 5.
         canvas->GetComponent<Canvas>()->sortingOrder = 1;
       },
       {25, 0},
       "Cover",
       "Cover"},
      {"a lower canvas order loses",
       [this](GameObject*, GameObject*, GameObject*) {
         // This canvas is made after the main one, so only its lower order can put it underneath.
         GameObject* under = MakeCanvas("Under", -1);
         Box("Cover", under, {0, 0}, {2000, 2000})->AddComponent<Recorder>(&j);
       },
       {25, 0},
       "Front",
       "Front"},
      {"clipped by a mask",
       [](GameObject* panel, GameObject*, GameObject*) {
         // The mask covers x from -350 to -250. Its child Wide spans 2000 units and is last in
         // order, so without clipping it would take the pointer at 25 from Front.
         GameObject* mask = MakeRect("Mask", panel, {-300, 0}, {100, 100});
         mask->AddComponent<RectMask2D>();
         mask->transform.SetAsLastSibling();
         GameObject* wide = MakeRect("Wide", mask, {0, 0}, {2000, 2000});
         wide->AddComponent<Image>();
       },
       {25, 0},
       "Front",
       "Front"},
      {"inside a mask",
       [](GameObject* panel, GameObject*, GameObject*) {
         GameObject* mask = MakeRect("Mask", panel, {-300, 0}, {100, 100});
         mask->AddComponent<RectMask2D>();
         // Neither Wide nor Mask has a handler, so the click climbs two levels to reach Panel.
         MakeRect("Wide", mask, {0, 0}, {2000, 2000})->AddComponent<Image>();
       },
       {-300, 0},
       "Wide",
       "Panel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* root = MakeCanvas("Main");
    // The member must follow the new root, because the arrange functions that capture this reach
    // the main canvas through it.
    canvas = root;
    GameObject* panel = Box("Panel", root, {0, 0}, {800, 400});
    panel->AddComponent<Recorder>(&j);
    GameObject* back = Box("Back", panel, {-50, 0});
    GameObject* front = Box("Front", panel, {100, 0});
    front->AddComponent<Recorder>(&j);
    if (c.arrange) c.arrange(panel, back, front);
    j.clear();
    // The raycast is asked before the tap, so the hit is read from the untouched arrangement and
    // the journal holds nothing but the tap's events.
    GameObject* hit = Events().RaycastTop(Px(c.at));
    EXPECT_EQ(hit ? hit->name : "", c.hit);
    TapScreen(*engine, Px(c.at));
    Journal want;
    if (*c.handler)
      want = {std::string(c.handler) + ".Down", std::string(c.handler) + ".Up",
              std::string(c.handler) + ".Click"};
    EXPECT_EQ(j, want);
    // Removes the canvases that arrange added as well as the main one, and on the first pass the
    // fixture's own. A leftover Cover would otherwise take the pointer in the next case.
    for (GameObject* r : engine->AllRoots()) Destroy(r);
    StepFrames(1);
  }
}

// Compares the path of a press that stays a click with one that turns into a drag. Once a drag has
// begun, the release gives Up and then EndDrag but no Click, even though the pointer is still over
// the same element.
TEST_F(EventSystemTest, MovesBelowTheThresholdClickAndMovesPastItDrag) {
  struct Case {
    float distance;
    int steps;
    float threshold;
    Journal want;
  } cases[] = {
      {6.f, 2, 10.f, {"A.Down", "A.Up", "A.Click"}},
      // 30 px in three moves: the first reaches the threshold and begins the drag.
      {30.f, 3, 10.f, {"A.Down", "A.BeginDrag", "A.Drag", "A.Drag", "A.Drag", "A.Up", "A.EndDrag"}},
      {30.f, 3, 40.f, {"A.Down", "A.Up", "A.Click"}},
  };
  // 600 units are 400 px, so A reaches 200 px to each side of the press and a 30 px move never
  // leaves it. Only the threshold decides between click and drag.
  GameObject* a = Box("A", canvas, {0, 0}, {600, 600});
  a->AddComponent<Recorder>(&j);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + " px, threshold " + std::to_string(c.threshold));
    Events().dragThreshold = c.threshold;
    j.clear();
    // The distance is added after the conversion because the threshold is compared in pixels. With
    // 30 px in three steps each move is 10 px, and reaching a threshold of 10 exactly is enough.
    DragScreen(*engine, Px({0, 0}), Px({0, 0}) + Vec2(c.distance, 0.f), c.steps);
    EXPECT_EQ(j, c.want);
  }
}

TEST_F(EventSystemTest, ADragFromAPressedChildGoesToTheDragHandlerAndReleasesThePress) {
  // Child takes presses and clicks only; its parent takes drags (a button inside a scroll view).
  class PressOnly : public Behaviour,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler {
   public:
    explicit PressOnly(Journal* j) : _j(j) {}
    void OnPointerDown(PointerEventData&) override { _j->push_back("Child.Down"); }
    void OnPointerUp(PointerEventData&) override { _j->push_back("Child.Up"); }
    void OnPointerClick(PointerEventData&) override { _j->push_back("Child.Click"); }
    Journal* _j;
  };
  GameObject* parent = Box("Parent", canvas, {0, 0}, {800, 800});
  parent->AddComponent<Recorder>(&j);
  Box("Child", parent, {0, 0})->AddComponent<PressOnly>(&j);
  // Two moves of 20 px each. The first begins the drag on the parent, and the child gets its Up at
  // that moment, with no Click. The final release therefore sends the child nothing more, and the
  // parent, which never took the press, gets EndDrag without an Up.
  DragScreen(*engine, Px({0, 0}), Px({0, 0}) + Vec2(0.f, 40.f), 2);
  EXPECT_EQ(j, (Journal{"Child.Down", "Parent.BeginDrag", "Child.Up", "Parent.Drag", "Parent.Drag",
                        "Parent.EndDrag"}));
}

TEST_F(EventSystemTest, AReleaseOverAnotherElementIsNoClick) {
  GameObject* a = Box("A", canvas, {-300, 0});
  a->AddComponent<Recorder>(&j);
  Box("B", canvas, {300, 0})->AddComponent<Recorder>(&j);
  Events().dragThreshold = 10000.f;  // no drag, only where the release lands
  DragScreen(*engine, Px({-300, 0}), Px({300, 0}), 1);
  // The Up goes to the element that was pressed, not to the one under the release, so B records
  // nothing.
  EXPECT_EQ(j, (Journal{"A.Down", "A.Up"}));
}

TEST_F(EventSystemTest, TwoFingersDragTwoElementsIndependently) {
  GameObject* a = Box("A", canvas, {-300, 0});
  GameObject* b = Box("B", canvas, {300, 0});
  a->AddComponent<Follower>();
  b->AddComponent<Follower>();
  Vec2 fromA = Px({-300, 0}), fromB = Px({300, 0});
  Vec2 toA = fromA + Vec2(-50.f, 200.f), toB = fromB + Vec2(40.f, -300.f);
  // The last argument is the finger's id, which ties its later moves and its release to this
  // press.
  PushPointer(PointerInput::Phase::Down, fromA, 0);
  PushPointer(PointerInput::Phase::Down, fromB, 1);
  StepFrames(1);
  for (int i = 1; i <= 4; ++i) {
    float t = i / 4.f;
    // Finger 1 moves first although it was pressed second, so events have to be matched by id and
    // not by their order in the frame.
    PushPointer(PointerInput::Phase::Move, fromB + (toB - fromB) * t, 1);
    PushPointer(PointerInput::Phase::Move, fromA + (toA - fromA) * t, 0);
    StepFrames(1);
  }
  PushPointer(PointerInput::Phase::Up, toB, 1);
  StepFrames(1);
  // Finger 0 is still down and keeps dragging A alone.
  PushPointer(PointerInput::Phase::Move, toA + Vec2(10.f, 0.f), 0);
  // The move and the release are handled in the same step, so the last move must still reach A
  // before its drag ends.
  PushPointer(PointerInput::Phase::Up, toA + Vec2(10.f, 0.f), 0);
  StepFrames(1);
  // The follower puts its element at the pointer, so A ends at (120, 840) and B stays where finger
  // 1 left it, at (600, 340).
  EXPECT_NEAR(a->transform.Position().x, toA.x + 10.f, 0.01f);
  EXPECT_NEAR(a->transform.Position().y, toA.y, 0.01f);
  EXPECT_NEAR(b->transform.Position().x, toB.x, 0.01f);
  EXPECT_NEAR(b->transform.Position().y, toB.y, 0.01f);
}

TEST_F(EventSystemTest, PressesThatMissTheInterfaceGoToTheWorldHooks) {
  Box("A", canvas, {0, 0});
  std::vector<Vec2> presses, releases;
  Events().onWorldPress = [&](Vec2 p) { presses.push_back(p); };
  Events().onWorldRelease = [&](Vec2 p) { releases.push_back(p); };
  TapScreen(*engine, Px({0, 0}));
  EXPECT_TRUE(presses.empty());
  EXPECT_TRUE(releases.empty());
  EXPECT_TRUE(Events().IsPointerOverUi(Px({0, 0})));
  EXPECT_FALSE(Events().IsPointerOverUi(Vec2(10.f, 10.f)));
  // Both ends miss A, which covers only about 67 px to each side of the screen centre. The three
  // moves in between call neither hook: one press and one release are reported, each with its own
  // position.
  DragScreen(*engine, {10.f, 10.f}, {300.f, 50.f}, 3);
  EXPECT_EQ(presses, (std::vector<Vec2>{{10.f, 10.f}}));
  EXPECT_EQ(releases, (std::vector<Vec2>{{300.f, 50.f}}));
}

// Builds two canvases with nested groups, a mask, a text and an invisible box, then checks which
// graphics are listed, in what order and with what opacity and clip. An element that would show
// nothing, being wholly clipped or having zero alpha, gets no item.
TEST_F(EventSystemTest, DrawListFollowsDrawOrderWithGroupOpacityAndClipping) {
  GameObject* top = MakeCanvas("Top", 2);  // made first, drawn last
  Box("OnTop", top, {0, 0});
  GameObject* panel = Box("Panel", canvas, {0, 0}, {600, 600});
  panel->GetComponent<Image>()->color = {1.f, 0.f, 0.f, 0.8f};
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* masked = MakeRect("Masked", panel, {0, 0}, {300, 300});
  masked->AddComponent<RectMask2D>();
  // Opacity multiplies down through nested groups: Inside ends at 0.5 * 0.5 = 0.25.
  masked->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inside = Box("Inside", masked, {0, 0}, {100, 100});
  Box("Outside", masked, {1000, 0}, {100, 100});  // wholly clipped away
  GameObject* label = MakeRect("Label", panel, {0, -250}, {400, 80});
  label->AddComponent<Text>()->SetText("Score");
  Box("Hidden", panel, {0, 0})->GetComponent<Image>()->color.w = 0.f;

  std::vector<UiDrawItem> items;
  Events().CollectDrawItems(items);
  std::vector<std::string> names;
  for (auto& it : items) names.push_back(it.graphic->gameObject->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Inside", "Label", "OnTop"}));
  ASSERT_EQ(items.size(), 4u);
  // The image's own alpha counts as well: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(items[0].color.w, 0.4f, 1e-5f);
  EXPECT_NEAR(items[1].color.w, 0.25f, 1e-5f);
  EXPECT_EQ(items[2].kind, UiDrawItem::Kind::Text);
  EXPECT_FALSE(items[0].clipped);
  ASSERT_TRUE(items[1].clipped);
  // 300 units = 200 px around the centre; 100 units = 66.7 px.
  EXPECT_NEAR(items[1].clipMin.x, 260.f, 0.01f);
  // The mask's upper edge is 100 px above the centre: 640 + 100 = 740.
  EXPECT_NEAR(items[1].clipMax.y, 740.f, 0.01f);
  EXPECT_NEAR(items[1].worldMax.x - items[1].worldMin.x, 66.667f, 0.01f);
  EXPECT_NEAR(items[1].Scale(), 2.f / 3.f, 1e-5f);
  EXPECT_EQ(items[3].canvasSortingOrder, 2);
  EXPECT_NEAR(CanvasGroup::EffectiveAlpha(*inside), 0.25f, 1e-6f);
}

TEST_F(EventSystemTest, ScenePathsStartAtARootAndTapsFollowThem) {
  GameObject* menu = MakeRect("Menu", canvas, {0, 0}, {1080, 1920});
  Box("Play", menu, {0, -400})->AddComponent<Recorder>(&j);
  EXPECT_EQ(FindByScenePath("Canvas/Menu/Play"), menu->Find("Play"));
  EXPECT_EQ(FindByScenePath("Canvas"), canvas);
  EXPECT_EQ(FindByScenePath("Canvas/Menu/Missing"), nullptr);
  EXPECT_EQ(FindByScenePath("Menu/Play"), nullptr) << "the first segment names a root";
  // The result tells whether the path named an object to tap, so a mistyped path can be caught by
  // checking it.
  EXPECT_TRUE(TapPath(*engine, "Canvas/Menu/Play"));
  EXPECT_EQ(j, (Journal{"Play.Down", "Play.Up", "Play.Click"}));
  EXPECT_FALSE(TapPath(*engine, "Canvas/Nowhere"));
}

}  // namespace
