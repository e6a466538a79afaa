/*
 * Builds the island screen's whole interface in code and returns its BuildCanvas.
 * BuildIslandCanvas creates the root, then the title, hint, coin counter and home button, and
 * after them the building panel, the gold offer and the loading cover, which start hidden. Presses
 * reach BuildCanvas through Bind. The builders store in BuildCanvas the few nodes it gets direct
 * links to; the others are reachable only through the tree, so node names and order deserve care.
 * Later siblings draw over earlier ones, which makes the order of the builder calls part of the
 * design.
 */
#include "island/IslandCanvas.h"

#include <functional>
#include <string>

#include "island/BuildCanvas.h"
#include "island/BuildListDrag.h"
#include "island/BuildType.h"
#include "island/content/IslandContent.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/HomeWidgets.h"
#include "services/LanguageItem.h"
#include "services/UiBuild.h"

using namespace tw;
using namespace ui;

namespace {

constexpr Color kInk{0.12f, 0.2f, 0.36f, 1.f};
constexpr Color kDeepGold{0.86f, 0.55f, 0.05f, 1.f};
constexpr Color kCream{1.f, 0.93f, 0.62f, 1.f};
constexpr Color kDanger{0.83f, 0.16f, 0.14f, 1.f};
constexpr Color kDimClear{0.f, 0.f, 0.f, 0.f};  // the backdrop at rest; it fades to half
constexpr Color kTipDim{0.02f, 0.05f, 0.14f, 0.6f};
constexpr Color kLoadingDim{0.04f, 0.16f, 0.3f, 1.f};

constexpr Vec2 kPanelSize{920.f, 1060.f};
constexpr Vec2 kMoreCoinSize{840.f, 800.f};
constexpr float kPanelY = -60.f;
constexpr float kPageWidth = 560.f;
constexpr float kPageHeight = 520.f;
constexpr float kHintMargin = 60.f;
constexpr float kHintHeight = 190.f;  // two lines of the longest translation
// The coin counter's text box: clear of the coin icon on the left and the plus button on the right.
constexpr float kCoinTextLeft = 108.f;
constexpr float kCoinTextRight = 70.f;

// The island's texts set their words after building, so they start empty.
using ui::Label;
// The using-declaration above puts ui::Label in the same overload set. Without it this function
// would hide the library's version, and the four-argument call inside would not compile.
Text* Label(GameObject* go, int size, Color color) {
  return Label(go, "", size, color);
}

// A text showing a phrase, kept in the language in force.
Text* Phrase(const std::string& name, Transform* parent, Vec2 pos, Vec2 box, const std::string& key, int size,
             Color color, bool wrap = false) {
  // The text is created empty; LanguageItem supplies the words for the key. Text that needs no
  // translation goes through Plain instead.
  Text* t = Label(Centred(name, parent, pos, box), size, color);
  t->wrap = wrap;
  LanguageItem::Attach(t, key);
  return t;
}

using ui::Plain;
Text* Plain(const std::string& name, Transform* parent, Vec2 pos, Vec2 box, const std::string& s, int size,
            Color color) {
  return TextNode(name, parent, pos, box, s, size, color);
}

std::function<void()> Bind(BuildCanvas* canvas, void (BuildCanvas::*handler)()) {
  // The closure keeps a Ref rather than a bare pointer and looks it up at each press, so a press
  // that finds no canvas does nothing.
  Ref<BuildCanvas> c(canvas);
  return [c, handler] {
    if (BuildCanvas* bc = c.Get()) (bc->*handler)();
  };
}

Button* FaceButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, const char* face,
                   const std::string& key, Color labelColor, std::function<void()> onClick) {
  GameObject* go = Centred(name, parent, pos, size);
  Picture(go, face, kWhite, true);
  Button* b = MakeButton(go, std::move(onClick));
  // The label sits 8 units above the button's middle but has the button's full size as its box.
  Phrase("Label", &go->transform, {0.f, 8.f}, size, key, 56, labelColor);
  return b;
}

// A destructive action: a red face, a smaller label.
Button* DangerButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
                     std::function<void()> onClick) {
  GameObject* go = Centred(name, parent, pos, size);
  Picture(go, "UI/ButtonRed", kWhite, true);
  Button* b = MakeButton(go, std::move(onClick));
  Phrase("Label", &go->transform, {0.f, 6.f}, size, "island.demolish", 44, kWhite);
  return b;
}

Button* IconButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const char* icon, std::function<void()> onClick) {
  // The picture takes presses and keeps its proportions inside the given size. A null handler is
  // allowed for the pager's arrows, which get their listeners from BuildListDrag.
  GameObject* go = Node(name, parent, anchor, pos, size);
  Picture(go, icon, kWhite, true)->preserveAspect = true;
  return MakeButton(go, std::move(onClick));
}

// The price line: a coin and the amount.
void PriceLine(Transform* info, Vec2 pos) {
  // Relative to pos, the coin spans -130 to -50 and the amount's box -20 to 180, a gap of 30. Left
  // alignment keeps the amount beside the coin however many digits it has.
  Picture(Centred("Coin", info, pos + Vec2(-90.f, 0.f), {80.f, 80.f}), "UI/Coin");
  Text* price = Plain("Price", info, pos + Vec2(80.f, 0.f), {200.f, 80.f}, "0", 60, kDeepGold);
  price->alignment = TextAnchor::MiddleLeft;
}

void BuildCounter(Transform* canvas, BuildCanvas* bc) {
  GameObject* frame = Node("CoinFrame", canvas, kTopLeft, {212.f, -90.f}, {384.f, 133.f});
  Picture(frame, "UI/PanelDark");
  Picture(Node("Icon", &frame->transform, {0.f, 0.5f}, {56.f, 0.f}, {96.f, 96.f}), "UI/Coin");
  // The amount keeps to the room between the coin and the plus button, so long sums stay clear of both.
  GameObject* coinBox = Stretch("CoinText", &frame->transform);
  // On the 384-wide frame this leaves 384 - (108 + 70) = 206 for the amount, and the shift of (108
  // - 70) / 2 = 19 moves the box so that its edges fall 108 from the left and 70 from the right.
  // The coin ends at 104 and the plus button begins 64.5 from the right edge, so both stay clear.
  coinBox->transform.SetSizeDelta({-(kCoinTextLeft + kCoinTextRight), 0.f});
  coinBox->transform.SetAnchoredPosition({(kCoinTextLeft - kCoinTextRight) / 2.f, 0.f});
  Text* coin = Label(coinBox, 48, kWhite);
  coin->SetText("0");
  bc->coinText = coin;
  GameObject* add = Node("AddBtn", &frame->transform, {1.f, 0.5f}, {-8.f, 0.f}, {113.f, 113.f});
  Picture(add, "UI/ButtonGreen", kWhite, true);
  add->AddComponent<Button>()->onClick.AddListener(Bind(bc, &BuildCanvas::OpenMoreCoinTip));
  Plain("Plus", &add->transform, {0.f, 6.f}, {100.f, 100.f}, "+", 80, kWhite);
}

void BuildPager(Transform* create, BuildCanvas*) {
  GameObject* list = Centred("List", create, {0.f, 90.f}, {kPageWidth, kPageHeight});
  list->AddComponent<RectMask2D>();
  Plain(list, Color(1.f, 1.f, 1.f, 0.f), true);  // takes the swipe anywhere in the view
  GameObject* content = GameObject::Create("Content", &list->transform);
  Transform& ct = content->transform;
  ct.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
  ct.SetPivot({0.f, 0.5f});
  // The content is one page wide per kind. With three kinds it would be 1680 wide in a 560 view,
  // leaving 1120 to scroll, so page 1 rests at 560 / 1120 = 0.5, the value BuildListDrag computes
  // from the child count. Pages of unequal width, or extra children, would break that match.
  ct.SetSizeDelta({kPageWidth * kBuildTypeCount, kPageHeight});
  ct.SetAnchoredPosition({0.f, 0.f});
  // Pages are added in the order of the kinds' numbers, because the pager reports a page's index
  // to BuildCanvas as the choice. Page i is centred at (i + 0.5) * 560: 280, 840 and so on.
  for (int i = 0; i < kBuildTypeCount; ++i) {
    const BuildType type = static_cast<BuildType>(i);
    GameObject* page = Node(BuildTypeName(type), &ct, {0.f, 0.5f},
                            {kPageWidth * (static_cast<float>(i) + 0.5f), 0.f}, {kPageWidth, kPageHeight});
    Picture(Centred("Icon", &page->transform, {0.f, 40.f}, {420.f, 420.f}), island_content::IconPath(type));
    Phrase("Name", &page->transform, {0.f, -220.f}, {kPageWidth, 70.f}, island_content::PhraseKey(type), 48,
           kInk);
  }
  auto* scroll = list->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->vertical = false;
  // After a release BuildListDrag::Update moves the view to its page; inertia would push against
  // that movement.
  scroll->inertia = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // BuildListDrag finds the ScrollRect on its own object, so both components have to sit on the
  // list node.
  auto* pager = list->AddComponent<BuildListDrag>();
  Button* prev = IconButton("PrevBtn", create, kCentre, {-360.f, 110.f}, {120.f, 120.f}, "UI/Arrow", nullptr);
  // The same arrow picture serves both directions; the negative x scale flips it for the previous
  // button.
  prev->transform->SetLocalScale({-1.f, 1.f, 1.f});
  Button* next = IconButton("NextBtn", create, kCentre, {360.f, 110.f}, {120.f, 120.f}, "UI/Arrow", nullptr);
  pager->prevBtn = prev;
  pager->nextBtn = next;
}

void BuildSwitchList(Transform* canvas, BuildCanvas* bc) {
  GameObject* list = Stretch("SwitchList", canvas);
  Plain(list, kDimClear, true);
  list->AddComponent<CanvasGroup>()->blocksRaycasts = false;  // lets taps reach the island at rest
  bc->switchList = list;
  GameObject* main = Centred("Main", &list->transform, {0.f, kPanelY}, kPanelSize);
  Picture(main, "UI/Panel", kWhite, true);
  // The panel rests at zero scale and is therefore invisible, although the list node itself stays
  // active. The clear backdrop and the group that lets presses through complete this resting
  // state.
  main->transform.SetLocalScale(Vec3(0.f));
  // Inside the panel's corner, as on the other panels.
  Button* close = IconButton("CloseBtn", &main->transform, kTopRight, {-30.f, -30.f}, {130.f, 130.f},
                             "UI/Close", Bind(bc, &BuildCanvas::CloseSwitchList));
  // With the pivot in its top right corner, the button's corner rather than its centre lies 30
  // units inside the panel, so all of it stays within the edge.
  close->transform->SetPivot({1.f, 1.f});
  RightToLeftMirror::Attach(close->gameObject);
  GameObject* content = Stretch("Content", &main->transform);
  Transform* c = &content->transform;

  // The three contents share the same area and start inactive, so showing one means switching the
  // others off; two at once would overlap.
  GameObject* create = Stretch("CreateContent", c);
  Phrase("Title", &create->transform, {0.f, 430.f}, {760.f, 100.f}, "island.create.title", 70, kInk);
  BuildPager(&create->transform, bc);
  GameObject* cinfo = Centred("Info", &create->transform, {0.f, -250.f}, {500.f, 90.f});
  PriceLine(&cinfo->transform, {0.f, 0.f});
  FaceButton("BuildBtn", &create->transform, {0.f, -390.f}, {460.f, 140.f}, "UI/ButtonGreen", "island.build",
             kWhite, Bind(bc, &BuildCanvas::CreateBuilding));
  create->SetActive(false);

  GameObject* upgrade = Stretch("UpgradeContent", c);
  Phrase("Title", &upgrade->transform, {0.f, 430.f}, {760.f, 100.f}, "island.upgrade.title", 70, kInk);
  // No plot has been chosen while the screen is being built, so this picture, the empty level and
  // the price of 0 are only starting values.
  Picture(Centred("Icon", &upgrade->transform, {0.f, 120.f}, {440.f, 440.f}),
          island_content::IconPath(BuildType::Hamburger));
  GameObject* uinfo = Centred("Info", &upgrade->transform, {0.f, -180.f}, {600.f, 200.f});
  Plain("Level", &uinfo->transform, {0.f, 50.f}, {600.f, 80.f}, "", 56, kInk);
  PriceLine(&uinfo->transform, {0.f, -45.f});
  // Upgrade is the panel's action; Demolish is smaller, red and set apart, and asks first.
  FaceButton("UpgradeBtn", &upgrade->transform, {0.f, -340.f}, {460.f, 140.f}, "UI/ButtonGreen",
             "island.upgrade", kWhite, Bind(bc, &BuildCanvas::CreateBuilding));
  // Demolish on either panel only opens the question. DestroyBuilding is bound to the red button
  // of the Confirm node alone, so a single tap cannot remove a building.
  DangerButton("DemolishBtn", &upgrade->transform, {0.f, -470.f}, {320.f, 90.f},
               Bind(bc, &BuildCanvas::AskDemolish));
  upgrade->SetActive(false);

  GameObject* max = Stretch("MaxContent", c);
  Phrase("Title", &max->transform, {0.f, 430.f}, {760.f, 100.f}, "island.max.title", 70, kDeepGold);
  // The top-level panel has the same layout as the upgrade one, but a line of text takes the place
  // of the price and there is no upgrade button, since no higher level exists.
  Picture(Centred("Icon", &max->transform, {0.f, 120.f}, {440.f, 440.f}),
          island_content::IconPath(BuildType::Hamburger));
  GameObject* minfo = Centred("Info", &max->transform, {0.f, -180.f}, {760.f, 200.f});
  Plain("Level", &minfo->transform, {0.f, 50.f}, {600.f, 80.f}, "", 56, kInk);
  Phrase("Text", &minfo->transform, {0.f, -40.f}, {760.f, 80.f}, "island.max.text", 40, kInk);
  DangerButton("DemolishBtn", &max->transform, {0.f, -400.f}, {360.f, 110.f},
               Bind(bc, &BuildCanvas::AskDemolish));
  max->SetActive(false);

  // The question before a demolition, over the whole panel body.
  GameObject* ask = Stretch("Confirm", &main->transform);
  // The picture is opaque to presses, and the node comes after the contents, so the buttons
  // underneath cannot be pressed while the question is up.
  Picture(ask, "UI/Panel", kWhite, true);
  Picture(Centred("Icon", &ask->transform, {0.f, 260.f}, {220.f, 220.f}), "UI/MarkThreat")->preserveAspect =
      true;
  Phrase("Title", &ask->transform, {0.f, 60.f}, {760.f, 110.f}, "island.demolish.title", 68, kDanger);
  Phrase("Text", &ask->transform, {0.f, -110.f}, {740.f, 200.f}, "island.demolish.text", 42, kInk, true);
  // Keep comes first in the reading order.
  Button* keep = FaceButton("KeepBtn", &ask->transform, {-205.f, -380.f}, {380.f, 140.f}, "UI/ButtonGreen",
                            "island.keep", kWhite, Bind(bc, &BuildCanvas::CancelDemolish));
  Button* yes = FaceButton("DemolishBtn", &ask->transform, {205.f, -380.f}, {380.f, 140.f}, "UI/ButtonRed",
                           "island.demolish", kWhite, Bind(bc, &BuildCanvas::DestroyBuilding));
  // Both buttons are mirrored, so they trade places in right-to-left languages and Keep still
  // comes first. At 205 either side of the middle and 380 wide, they leave a gap of 30.
  RightToLeftMirror::Attach(keep->gameObject);
  RightToLeftMirror::Attach(yes->gameObject);
  ask->SetActive(false);
  bc->demolishConfirm = ask;
}

void BuildMoreCoin(Transform* canvas, BuildCanvas* bc) {
  GameObject* tip = Stretch("MoreCoin", canvas);
  Plain(tip, kTipDim, true);
  // The tip starts both transparent and inactive, so showing it takes activating the node as well
  // as raising the alpha.
  tip->AddComponent<CanvasGroup>()->alpha = 0.f;
  bc->moreCoin = tip;
  // The home screen's offer of the same gold, in the same design.
  GameObject* panel = Centred("Panel", &tip->transform, {0.f, 0.f}, kMoreCoinSize);
  Picture(panel, "UI/Panel", kWhite, true);
  // The amount comes from BuildCanvas::kAdvertGold, so the offer's figure follows that constant
  // and needs no edit here.
  homeui::GoldOffer offer = homeui::BuildGoldOffer(
      panel, {"island.moreCoin.title", "island.moreCoin.text", "island.moreCoin.watch"},
      BuildCanvas::kAdvertGold, "CloseBtn", "UI/Close", Bind(bc, &BuildCanvas::CloseMoreCoinTip));
  bc->addCoinBtn = offer.watch;  // the screen wires its press
  tip->SetActive(false);
}

void BuildLoading(Transform* canvas, BuildCanvas* bc) {
  GameObject* load = Stretch("Loading", canvas);
  Plain(load, kLoadingDim, true);
  Phrase("Text", &load->transform, {0.f, 120.f}, {800.f, 100.f}, "island.loading", 64, kWhite);
  GameObject* bar = Centred("Slider", &load->transform, {0.f, -20.f}, {700.f, 56.f});
  Picture(bar, "UI/PanelDark");
  GameObject* area = Stretch("Fill Area", &bar->transform);
  GameObject* fill = Stretch("Fill", &area->transform);
  Picture(fill, "UI/ButtonGreen");
  // The slider serves as a progress bar: fillRect ties its value to the green strip, and turning
  // off interactable keeps the player from dragging it.
  auto* slider = bar->AddComponent<Slider>();
  slider->fillRect = fill;
  slider->interactable = false;
  Plain("SliderText", &load->transform, {0.f, -110.f}, {400.f, 70.f}, "0.00%", 44, kCream);
  load->SetActive(false);
  bc->loading = load;
}

}  // namespace

BuildCanvas* BuildIslandCanvas() {
  Engine& engine = Engine::Current();
  // BuildPager adds BuildListDrag before assigning its arrow buttons, and Awake reads both them
  // and the pages. All construction therefore belongs between BeginBuild and EndBuild, so that the
  // tree is whole when Awake runs.
  engine.BeginBuild();
  GameObject* root = GameObject::Create("Canvas");
  root->transform.Rect();
  root->AddComponent<Canvas>();
  auto* bc = root->AddComponent<BuildCanvas>();
  Transform* canvas = &root->transform;

  Text* title = Phrase("Title", canvas, {0.f, 0.f}, {700.f, 110.f}, "island.title", 72, kWhite);
  // Phrase places its node around the centre, so the title is re-anchored to the top edge and then
  // given its real position, 250 below it.
  title->transform->SetAnchors(kTop, kTop);
  title->transform->SetAnchoredPosition({0.f, -250.f});
  // The hint spans the screen's width less a margin: a narrow window wraps it instead of cutting it.
  Text* hint = Phrase("Hint", canvas, {0.f, 0.f}, {0.f, 120.f}, "island.hint", 38, kWhite, true);
  hint->transform->SetAnchors({0.f, 0.f}, {1.f, 0.f});
  // With the anchors stretched from side to side, the width is an offset from the parent's: -120
  // leaves 60 free on each side. The anchors are set first because they decide what this size
  // means.
  hint->transform->SetSizeDelta({-2.f * kHintMargin, kHintHeight});
  // The position refers to the box's middle, 60 + 95 = 155 up, which puts its lower edge 60 above
  // the bottom of the screen.
  hint->transform->SetAnchoredPosition({0.f, 60.f + kHintHeight * 0.5f});
  BuildCounter(canvas, bc);
  IconButton("CloseBtn", canvas, kTopRight, {-106.f, -90.f}, {172.f, 172.f}, "UI/Home",
             Bind(bc, &BuildCanvas::BackHome));
  // The panel covers the counter and the home button, the gold offer covers the panel, and the
  // loading cover comes last so that it hides everything.
  BuildSwitchList(canvas, bc);
  BuildMoreCoin(canvas, bc);
  BuildLoading(canvas, bc);
  engine.EndBuild();
  return bc;
}
