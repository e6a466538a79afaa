#include "match_ui/MatchCanvas.h"

#include <cmath>
#include <functional>
#include <string>

#include "match/DragBgController.h"
#include "match/DrogController.h"
#include "match_ui/EdgeArrows.h"
#include "match_ui/MatchMoments.h"
#include "match_ui/MatchPause.h"
#include "match_ui/MenuManager.h"
#include "match_ui/RivalLabels.h"
#include "match_ui/content/PhrasesMatch.h"
#include "platform/core/Engine.h"
#include "platform/device/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "profile/GameModes.h"
#include "profile/LocalData.h"
#include "services/LanguageItem.h"
#include "services/UiBuild.h"

using namespace tw;
using namespace ui;

namespace {

// Palette.
constexpr Color kCream{1.f, 0.93f, 0.62f, 1.f};
constexpr Color kPaleBlue{0.87f, 0.93f, 1.f, 1.f};
constexpr Color kInk{0.12f, 0.2f, 0.36f, 1.f};
constexpr Color kGold{1.f, 0.82f, 0.22f, 1.f};
constexpr Color kDeepGold{0.86f, 0.55f, 0.05f, 1.f};
constexpr Color kShadow{0.f, 0.f, 0.f, 0.35f};
constexpr Color kAlert{1.f, 0.36f, 0.28f, 1.f};
constexpr Color kClear{1.f, 1.f, 1.f, 0.f};
constexpr Color kInkClear{0.12f, 0.2f, 0.36f, 0.f};
constexpr Color kResultsDim{0.02f, 0.08f, 0.18f, 0.72f};
constexpr Color kChestDim{0.02f, 0.06f, 0.15f, 0.87f};  // the results dim deepened for the chest
constexpr Color kDeathDim{0.f, 0.f, 0.f, 0.45f};

// Where the chest notice waits off screen before bouncing in; the notice rests with its centre at
// x = 193 from the left edge.
constexpr float kCaseNoticeStartX = -220.f;
constexpr float kCaseNoticeHeight = 0.62f;  // share of the screen's height
// Score pop-ups start a little above the whirlpool (the screen's centre) and rise from there.
constexpr float kScoreTipsY = 190.f;
// The too-big cue shows just under the whirlpool, the kill banner under that.
constexpr float kTooBigY = -250.f;
constexpr float kKillBannerY = -335.f;  // between the too-big cue and the joystick
// The edge arrow's pointer sits this far out from its icon.
constexpr float kArrowOut = 62.f;
constexpr float kLiveRowWidth = 420.f;
constexpr float kLiveRowHeight = 76.f;
constexpr float kLiveRowTop = -200.f;  // first row's centre below the top edge, under the timer
constexpr float kLiveRowStep = 84.f;
// Inside a live row (x from its centre): the badge, then the name, a gap, the points.
constexpr float kLiveNameLeft = -130.f;
constexpr float kLiveNameWidth = 190.f;
constexpr float kLivePointsRight = 198.f;
constexpr float kLivePointsWidth = 132.f;
// The pause card: its top stays under the fourth live row (about 510 units below the top edge).
constexpr float kPauseCardWidth = 760.f;
constexpr float kPauseCardHeight = 820.f;
constexpr float kPauseCardY = -80.f;
constexpr float kPauseRowWidth = 600.f;
constexpr Color kAlertInk{0.78f, 0.2f, 0.12f, 1.f};

// --- building blocks --------------------------------------------------------------------------

// Rows read from the right in Arabic: badge, name, then points, mirrored about the row's centre.
float Side() {
  return Localization::RightToLeft() ? -1.f : 1.f;
}
TextAnchor Start() {
  return Localization::RightToLeft() ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
}
TextAnchor End() {
  return Localization::RightToLeft() ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight;
}

// A text over a soft drop shadow; the shadow is the earlier sibling so it is drawn below.
Text* ShadowedText(const std::string& name, Transform* parent, Vec2 pos, Vec2 box, const std::string& s,
                   int size, Color color, Vec2 drop = {4.f, -6.f}) {
  // The "Shadow" suffix is a contract: Say() finds the shadow by this name among the text's
  // siblings.
  TextNode(name + "Shadow", parent, pos + drop, box, s, size, kShadow);
  return TextNode(name, parent, pos, box, s, size, color);
}

// The text shows phrase `key` in the language in force; a drop shadow beside it follows.
Text* Say(Text* t, const char* key) {
  // A null text passes straight through, and a text without a matching sibling is attached alone.
  // For a text named "Title" the sibling looked up is "TitleShadow", so renaming one of the pair
  // leaves the shadow in the old language.
  if (!t) return t;
  LanguageItem::Attach(t, key);
  if (Transform* parent = t->transform->Parent())
    if (Transform* shadow = parent->Find(t->gameObject->name + "Shadow"))
      if (Text* st = shadow->gameObject->GetComponent<Text>()) LanguageItem::Attach(st, key);
  return t;
}

// A button with a picture face and a label.
GameObject* FaceButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, const char* face,
                       const char* labelKey, Color labelColor, std::function<void()> onClick) {
  // The label is created empty and gets its words from the phrase key, so a button needs a
  // registered phrase to show a caption. The label box is as large as the button and sits 8 units
  // above its centre.
  GameObject* go = Centred(name, parent, pos, size);
  Picture(go, face, kWhite, true);
  MakeButton(go, std::move(onClick));
  Say(TextNode("Label", &go->transform, {0.f, 8.f}, size, "", 60, labelColor), labelKey);
  return go;
}

// Turns a MenuManager method into a press handler. The handler keeps a Ref instead of the bare
// pointer and looks it up on each press, so a press does nothing once the Ref yields null.
std::function<void()> Bind(MenuManager* menu, void (MenuManager::*handler)()) {
  Ref<MenuManager> m(menu);
  return [m, handler] {
    if (MenuManager* mm = m.Get()) (mm->*handler)();
  };
}

// --- templates --------------------------------------------------------------------------------

void BuildScoreTips(GameObject& root) {
  Transform& t = root.transform;
  t.SetAnchors(kCentre, kCentre);
  t.SetSizeDelta({420.f, 110.f});
  t.SetAnchoredPosition({0.f, kScoreTipsY});
  Label(&root, "+ 1", 76, kGold);
}

// Sets anchors and size but no position, unlike the score pop-up, which carries its own starting
// height.
void BuildCoin(GameObject& root) {
  Transform& t = root.transform;
  t.SetAnchors(kCentre, kCentre);
  t.SetSizeDelta({84.f, 84.f});
  Picture(&root, "UI/Coin");
}

void BuildCaseNotice(GameObject& root) {
  Transform& t = root.transform;
  // Both anchors sit on the left edge at 62% of the screen's height, so x counts from that edge
  // and the notice keeps its size on every screen.
  t.SetAnchors({0.f, kCaseNoticeHeight}, {0.f, kCaseNoticeHeight});
  t.SetSizeDelta({372.f, 116.f});
  // At 372 wide and centred on -220, the notice ends at -34, fully past the left edge.
  t.SetAnchoredPosition({kCaseNoticeStartX, 0.f});
  Picture(&root, "UI/Panel");
  Picture(Centred("Icon", &t, {-124.f, 4.f}, {96.f, 96.f}), "UI/Chest");
  Say(TextNode("Text", &t, {50.f, 0.f}, {250.f, 90.f}, "Chest found!", 38, kInk), "match.chestFound");
}

void BuildKillTips(GameObject& root) {
  Transform& t = root.transform;
  t.SetAnchors(kCentre, kCentre);
  t.SetSizeDelta({320.f, 110.f});
  Picture(Centred("Icon", &t, {-80.f, 0.f}, {86.f, 86.f}), "UI/Skull");
  // Created before "Text" so that it is drawn beneath it. The amount is plain text with no phrase
  // key, so code that changes it has to write both nodes.
  TextNode("TextShadow", &t, {54.f, -5.f}, {200.f, 100.f}, "+15", 74, kShadow);
  TextNode("Text", &t, {50.f, 0.f}, {200.f, 100.f}, "+15", 74, kAlert);
}

void BuildRankRow(GameObject& root) {
  Transform& t = root.transform;
  t.SetAnchors(kTop, kTop);
  t.SetSizeDelta({780.f, 70.f});
  Picture(&root, "UI/RowNormal");
  auto* group = root.AddComponent<CanvasGroup>();
  group->alpha = 0.f;
  GameObject* active = Stretch("Active", &t);
  Picture(active, "UI/RowSelf");
  active->SetActive(false);
  const float m = Side();
  GameObject* badge = Centred("NumberImage", &t, {-336.f * m, 0.f}, {62.f, 62.f});
  Picture(badge, nullptr);
  badge->SetActive(false);
  Text* number = TextNode("Number", &t, {-336.f * m, 0.f}, {80.f, 64.f}, "", 36, kWhite);
  number->gameObject->SetActive(false);
  GameObject* content = Centred("Content", &t, {40.f * m, 0.f}, {640.f, 70.f});
  TextNode("Text", &content->transform, {-120.f * m, 0.f}, {380.f, 64.f}, "", 36, kWhite, Start())->ellipsis =
      true;
  TextNode("Pts", &content->transform, {200.f * m, 0.f}, {220.f, 64.f}, "", 34, kCream, End());
}

TemplatePtr MakeTemplate(const char* path, void (*build)(GameObject&)) {
  return std::make_shared<const Template>(Template{path, build});
}

// Scene templates live for the run, so their cached root values stay valid.
const TemplatePtr& CaseNoticeTemplate() {
  // A function-local static: the template is made on the first call, and later calls return the
  // same one.
  static const TemplatePtr t = MakeTemplate("Match/CaseTips", BuildCaseNotice);
  return t;
}
const TemplatePtr& KillTipsTemplate() {
  static const TemplatePtr t = MakeTemplate("Match/KillTips", BuildKillTips);
  return t;
}
const TemplatePtr& RankRowTemplate() {
  static const TemplatePtr t = MakeTemplate("Match/RankRow", BuildRankRow);
  return t;
}

// --- screen parts -----------------------------------------------------------------------------

void BuildTimer(Transform* gamePlay) {
  // Each mode gets its own timer with the same node names, so a lookup has to start from the
  // mode's own node. The "120s" is a starting text, while its shadow starts empty; both are
  // written when the time changes.
  GameObject* timer = Node("Timer", gamePlay, kTop, {0.f, -86.f}, {300.f, 100.f});
  Picture(timer, "UI/PanelDark");
  Picture(Centred("Icon", &timer->transform, {-128.f, 4.f}, {118.f, 118.f}), "UI/Timer");
  TextNode("ContentShadow", &timer->transform, {33.f, -4.f}, {200.f, 96.f}, "", 60, kShadow);
  TextNode("Content", &timer->transform, {30.f, 0.f}, {200.f, 96.f}, "120s", 60, kWhite);
}

GameObject* LiveRow(const std::string& name, Transform* parent, int index, const char* badge) {
  float y = kLiveRowTop - kLiveRowStep * static_cast<float>(index);
  const float m = Side();
  GameObject* row =
      Node(name, parent, kTopLeft, {24.f + kLiveRowWidth / 2.f, y}, {kLiveRowWidth, kLiveRowHeight});
  Picture(row, "UI/RowNormal");
  Transform* t = &row->transform;
  if (badge) {
    Picture(Centred("Badge", t, {-168.f * m, 0.f}, {60.f, 60.f}), badge);
  } else {
    Picture(Centred("RankBg", t, {-168.f * m, 0.f}, {58.f, 58.f}), "UI/Circle", kInk);
    TextNode("Rank", t, {-168.f * m, 0.f}, {70.f, 60.f}, "", 34, kWhite);
  }
  // The name is cut with an ellipsis before it reaches the points, which keep room for four digits.
  Text* nameText = TextNode("Name", t, {(kLiveNameLeft + kLiveNameWidth / 2.f) * m, 0.f},
                            {kLiveNameWidth, 60.f}, "", 30, kWhite, Start());
  nameText->ellipsis = true;
  TextNode("Points", t, {(kLivePointsRight - kLivePointsWidth / 2.f) * m, 0.f}, {kLivePointsWidth, 60.f}, "",
           28, kWhite, End());
  return row;
}

// Builds the panel shown while the player is dead. Only the Classic mode calls this, so the Single
// mode has no such panel and does not set GameDie.
void BuildDeathPanel(Transform* gamePlay, MenuManager* menu) {
  GameObject* die = Stretch("GameDie", gamePlay);
  // Unlike the pause and results dims, this one does not take touches, so it leaves the joystick
  // area beneath it reachable.
  Plain(die, kDeathDim, false);
  Transform* t = &die->transform;
  Picture(Centred("Skull", t, {0.f, 230.f}, {200.f, 200.f}), "UI/Skull");
  Say(ShadowedText("Title", t, {0.f, 70.f}, {900.f, 120.f}, "Swallowed!", 88, kWhite), "match.swallowed");
  // Starts empty and hidden, so the panel also works when there is no name to show.
  TextNode("Killer", t, {0.f, -30.f}, {900.f, 80.f}, "", 56, kGold)->gameObject->SetActive(false);
  Say(TextNode("Hint", t, {0.f, -120.f}, {700.f, 70.f}, "Back in", 46, kWhite), "match.backIn");
  TextNode("CountDown", t, {0.f, -240.f}, {300.f, 170.f}, "5", 150, kGold);
  die->SetActive(false);
  menu->GameDie = die;
}

// The gold counter on the results panel.
void BuildGoldCounter(Transform* gameOver) {
  GameObject* gold = Node("Gold", gameOver, kTopRight, {-184.f, -92.f}, {308.f, 100.f});
  Picture(gold, "UI/PanelDark");
  Picture(Centred("Icon", &gold->transform, {-112.f, 2.f}, {96.f, 96.f}), "UI/Coin");
  // "GoldText" holds the sum at once (coins fly to it); "Counter" in its place counts up to it.
  TextNode("GoldText", &gold->transform, {36.f, 0.f}, {180.f, 84.f}, "0", 48, kClear, TextAnchor::MiddleLeft);
  TextNode("Counter", &gold->transform, {36.f, 0.f}, {180.f, 84.f}, "0", 48, kWhite, TextAnchor::MiddleLeft);
}

// A reward line: icon and amount on a light pill.
void RewardLine(const std::string& name, Transform* parent, Vec2 pos, const char* icon,
                const char* textName) {
  // The caller names the amount node. On the results panel the name "GoldText" then occurs twice,
  // under "Gold" and under "GetGold", so it must be looked up through its parent and not from the
  // panel's root.
  GameObject* line = Centred(name, parent, pos, {370.f, 112.f});
  Picture(line, "UI/Panel", kPaleBlue);
  Picture(Centred("Icon", &line->transform, {-124.f, 0.f}, {88.f, 88.f}), icon);
  TextNode(textName, &line->transform, {40.f, 0.f}, {230.f, 96.f}, "", 54, kDeepGold, TextAnchor::MiddleLeft);
}

// Shared by both results panels. The ribbon is returned so that the Single mode can hang its score
// from it.
GameObject* TitleRibbon(Transform* timeOut, Vec2 pos) {
  GameObject* title = Centred("TitleBg", timeOut, pos, {700.f, 150.f});
  Picture(title, "UI/ButtonGreen");
  TextNode("TitleShadow", &title->transform, {4.f, -2.f}, {660.f, 130.f}, "Time's up!", 76, kShadow);
  Say(TextNode("Title", &title->transform, {0.f, 4.f}, {660.f, 130.f}, "Time's up!", 76, kWhite),
      "match.timesUp");
  return title;
}

// Must run before the other parts of gamePlay are added: the touch area fills the whole panel, and
// later siblings lie above it and get their touches first. It is called for the chosen mode alone,
// so refs.knob and refs.touchArea are set once per canvas.
void BuildJoystick(Transform* gamePlay, Transform* canvas, MatchCanvasRefs& refs) {
  GameObject* area = Stretch("Joystick", gamePlay);
  Plain(area, kClear, true);  // takes touches anywhere not covered by a control
  GameObject* base = Node("RemoteBg", &area->transform, kBottom, {0.f, 420.f}, {320.f, 320.f});
  Picture(base, "UI/JoystickBase", {1.f, 1.f, 1.f, 0.85f});
  GameObject* knob = Centred("Core", &base->transform, {0.f, 0.f}, {150.f, 150.f});
  Picture(knob, "UI/JoystickKnob", kWhite, true);
  refs.knob = knob->AddComponent<DrogController>();
  refs.knob->canvas = canvas;
  area->AddComponent<DragBgController>();
  refs.touchArea = area;
}

// The cues inside the in-match view: rival labels (under the HUD) and the edge arrows.
void BuildCues(Transform* gamePlay, GameObject* root, MatchCanvasRefs& refs) {
  // The player's own whirlpool, marked over the sea so that a same-size rival or a big fish drawn
  // on top of it never hides which one is yours.
  GameObject* you = Centred("YouRing", gamePlay, {0.f, 0.f}, {200.f, 200.f});
  Picture(you, "UI/Ring", {1.f, 0.95f, 0.45f, 1.f});
  you->SetActive(false);
  refs.youRing = you;

  GameObject* labels = Stretch("Labels", gamePlay);
  auto* rl = root->AddComponent<RivalLabels>();
  rl->container = &labels->transform;
  rl->prey = Assets::Get<Sprite>("UI/MarkPrey");
  rl->threat = Assets::Get<Sprite>("UI/MarkThreat");
  rl->even = Assets::Get<Sprite>("UI/MarkEven");
  rl->plate = Assets::Get<Sprite>("UI/PanelDark");
  refs.labels = rl;

  GameObject* arrows = Stretch("EdgeArrows", gamePlay);
  auto arrow = [&](const char* name, const char* icon, Color tint) {
    GameObject* node = Centred(name, &arrows->transform, {0.f, 0.f}, {110.f, 110.f});
    Picture(Centred("Back", &node->transform, {0.f, 0.f}, {104.f, 104.f}), "UI/Circle",
            {0.06f, 0.12f, 0.25f, 0.85f});
    Picture(Centred("Arrow", &node->transform, {kArrowOut, 0.f}, {70.f, 70.f}), "UI/EdgeArrow", tint);
    Picture(Centred("Icon", &node->transform, {0.f, 0.f}, {80.f, 80.f}), icon);
    node->SetActive(false);
    return node;
  };
  auto* ea = root->AddComponent<EdgeArrows>();
  ea->arrowOut = kArrowOut;
  ea->chestArrow = arrow("ChestArrow", "UI/Chest", kGold);
  ea->threatArrow = arrow("ThreatArrow", "UI/MarkThreat", kAlert);
  refs.arrows = ea;
  rl->keepClear.push_back(ea->chestArrow);
  rl->keepClear.push_back(ea->threatArrow);
}

void BuildPauseButton(Transform* gamePlay, MenuManager* menu, MatchPause* pause) {
  GameObject* b = Node("PauseButton", gamePlay, kTopRight, {-90.f, -86.f}, {120.f, 120.f});
  Picture(b, "UI/Pause", kWhite, true);
  // Held as a Ref, so a press after the pause component is gone finds null and does nothing.
  Ref<MatchPause> p(pause);
  MakeButton(b, [p, menu] {
    (void)menu;
    if (MatchPause* mp = p.Get()) mp->Pause();
  });
  // MatchPause is given the button, which starts hidden, so it stays away until something shows
  // it.
  pause->button = b;
  b->SetActive(false);
}

// A switch row of the pause card: icon, label and an on/off switch whose children "On" and "Off"
// the pause shows by the setting. The whole row takes the tap.
GameObject* SwitchRow(const std::string& name, Transform* parent, Vec2 pos, const char* icon, const char* key,
                      std::function<void()> onClick) {
  GameObject* row = Centred(name, parent, pos, {kPauseRowWidth, 110.f});
  Plain(row, kClear, true);
  MakeButton(row, std::move(onClick));
  Transform* t = &row->transform;
  const float m = Side();
  Picture(Centred("Icon", t, {(-kPauseRowWidth / 2.f + 50.f) * m, 0.f}, {84.f, 84.f}), icon);
  Say(TextNode("Label", t, {-40.f * m, 0.f}, {300.f, 90.f}, "", 50, kInk, Start()), key);
  GameObject* sw = Centred("Switch", t, {(kPauseRowWidth / 2.f - 90.f) * m, 0.f}, {160.f, 80.f});
  Picture(Stretch("On", &sw->transform), "UI/SwitchOn");
  Picture(Stretch("Off", &sw->transform), "UI/SwitchOff")->gameObject->SetActive(false);
  // Read from the right, the switch is turned over too: its knob sits at the reading end when on.
  sw->transform.SetLocalScale(Vec3(m, 1.f, 1.f));
  return sw;
}

void BuildPausePanel(Transform* canvas, MatchPause* pause) {
  GameObject* panel = Stretch("PausePanel", canvas);
  Plain(panel, kResultsDim, true);  // takes every touch, so the joystick rests
  Transform* p = &panel->transform;
  // The card sits below the live ranking's rows and above the joystick.
  GameObject* card = Centred("Card", p, {0.f, kPauseCardY}, {kPauseCardWidth, kPauseCardHeight});
  Picture(card, "UI/Panel");
  const float top = kPauseCardY + kPauseCardHeight / 2.f;
  Say(ShadowedText("Title", p, {0.f, top - 90.f}, {kPauseCardWidth - 80.f, 120.f}, "Paused", 90, kInk,
                   {3.f, -4.f}),
      "match.paused");
  if (Transform* shadow = p->Find("TitleShadow"))
    if (Text* st = shadow->gameObject->GetComponent<Text>()) st->color = {0.f, 0.f, 0.f, 0.12f};
  GameObject* choices =
      Centred("Choices", p, {0.f, kPauseCardY - 40.f}, {kPauseCardWidth, kPauseCardHeight - 200.f});
  Transform* c = &choices->transform;
  Ref<MatchPause> ref(pause);
  FaceButton("ResumeButton", c, {0.f, 220.f}, {480.f, 150.f}, "UI/ButtonGreen", "match.resume", kWhite,
             [ref] {
               if (MatchPause* mp = ref.Get()) mp->Resume();
             });
  FaceButton("HomeButton", c, {0.f, 50.f}, {420.f, 130.f}, "UI/Button", "match.home", kInk, [ref] {
    if (MatchPause* mp = ref.Get()) mp->GoHome();
  });
  pause->musicSwitch = SwitchRow("MusicRow", c, {0.f, -110.f}, "UI/Music", "match.music", [ref] {
    if (MatchPause* mp = ref.Get()) mp->ToggleMusic();
  });
  pause->soundSwitch = SwitchRow("SoundRow", c, {0.f, -230.f}, "UI/Sound", "match.sound", [ref] {
    if (MatchPause* mp = ref.Get()) mp->ToggleSound();
  });

  // Leaving gives up the match's reward: say so before going.
  GameObject* confirm =
      Centred("Confirm", p, {0.f, kPauseCardY - 40.f}, {kPauseCardWidth, kPauseCardHeight - 200.f});
  Transform* q = &confirm->transform;
  Say(TextNode("Question", q, {0.f, 210.f}, {kPauseCardWidth - 100.f, 90.f}, "", 56, kInk),
      "match.leaveTitle");
  Text* warn = TextNode("Warning", q, {0.f, 90.f}, {kPauseCardWidth - 100.f, 130.f}, "", 40, kAlertInk);
  warn->wrap = true;
  Say(warn, "match.leaveText");
  FaceButton("LeaveButton", q, {0.f, -70.f}, {420.f, 130.f}, "UI/ButtonOrange", "match.leave", kWhite, [ref] {
    if (MatchPause* mp = ref.Get()) mp->LeaveMatch();
  });
  FaceButton("StayButton", q, {0.f, -230.f}, {480.f, 150.f}, "UI/ButtonGreen", "match.stay", kWhite, [ref] {
    if (MatchPause* mp = ref.Get()) mp->Stay();
  });
  confirm->SetActive(false);

  Text* count = TextNode("Count", p, {0.f, kPauseCardY}, {600.f, 500.f}, "3", 300, kDeepGold);
  count->gameObject->SetActive(false);
  pause->panel = panel;
  pause->choices = choices;
  pause->confirm = confirm;
  pause->countText = count;
  panel->SetActive(false);
}

void BuildClassic(Transform* canvas, MenuManager* menu, MatchCanvasRefs& refs, bool active) {
  GameObject* mode = Stretch("ClassicMode", canvas);

  GameObject* play = Stretch("GamePlay", &mode->transform);
  if (active) BuildJoystick(&play->transform, canvas, refs);
  if (active) BuildCues(&play->transform, canvas->gameObject, refs);
  BuildDeathPanel(&play->transform, menu);  // under the clock and ranking, which stay readable
  BuildTimer(&play->transform);
  if (active) BuildPauseButton(&play->transform, menu, refs.pause);
  const char* badges[3] = {"UI/Rank1", "UI/Rank2", "UI/Rank3"};
  GameObject* ranking = Stretch("Ranking", &play->transform);
  for (int i = 0; i < 3; ++i)
    menu->RankList.push_back(LiveRow("Rank" + std::to_string(i + 1), &ranking->transform, i, badges[i]));
  GameObject* crown = Centred("Crown", &menu->RankList[0]->transform, {-186.f * Side(), 38.f}, {58.f, 46.f});
  Picture(crown, "UI/Crown");
  crown->transform.SetLocalEulerAngles({0.f, 0.f, 18.f * Side()});
  menu->SelfRank = LiveRow("SelfRank", &ranking->transform, 3, nullptr);
  menu->SelfRank->transform.SetAnchoredPosition(menu->SelfRank->transform.AnchoredPosition() -
                                                Vec2(0.f, 14.f));
  menu->SelfRank->SetActive(false);
  if (active && refs.labels) {
    // Rival plates keep off the board, the clock and the pause button.
    for (const Ref<GameObject>& row : menu->RankList) refs.labels->keepClear.push_back(row);
    refs.labels->keepClear.push_back(menu->SelfRank);
    for (const char* part : {"Timer", "PauseButton"})
      if (Transform* t = play->transform.Find(part)) refs.labels->keepClear.emplace_back(t->gameObject);
  }

  GameObject* over = Stretch("GameOver", &mode->transform);
  Plain(over, kResultsDim, true);
  BuildGoldCounter(&over->transform);
  GameObject* timeOut = Centred("TimeOut", &over->transform, {0.f, -40.f}, {900.f, 1200.f});
  Picture(timeOut, "UI/Panel");
  Transform* to = &timeOut->transform;
  TitleRibbon(to, {0.f, 570.f});
  RewardLine("GetGold", to, {-200.f, 400.f}, "UI/Coin", "GoldText");
  RewardLine("GetShell", to, {200.f, 400.f}, "UI/Shell", "ShellText");
  GameObject* rankCanvas = Centred("RankCanvas", to, {0.f, -18.f}, {790.f, 620.f});
  auto* list = rankCanvas->AddComponent<VerticalLayoutGroup>();
  list->spacing = 8.f;
  list->childAlignment = TextAnchor::UpperCenter;
  list->childForceExpandWidth = false;
  list->childForceExpandHeight = false;
  refs.RankCanvas = &rankCanvas->transform;
  menu->CoutinueButton = FaceButton("CoutinueButton", to, {0.f, -475.f}, {480.f, 140.f}, "UI/ButtonGreen",
                                    "match.continue", kWhite, Bind(menu, &MenuManager::ContinueButton));
  over->SetActive(false);
  mode->SetActive(false);
}

void BuildSingle(Transform* canvas, MenuManager* menu, MatchCanvasRefs& refs, bool active) {
  GameObject* mode = Stretch("SingleMode", canvas);

  GameObject* play = Stretch("GamePlay", &mode->transform);
  if (active) BuildJoystick(&play->transform, canvas, refs);
  if (active) BuildCues(&play->transform, canvas->gameObject, refs);
  BuildTimer(&play->transform);
  if (active) BuildPauseButton(&play->transform, menu, refs.pause);
  GameObject* score = Node("Score", &play->transform, kTopLeft, {24.f + 190.f, -230.f}, {380.f, 176.f});
  Picture(score, "UI/PanelDark");
  Transform* st = &score->transform;
  Say(TextNode("ScoreLabel", st, {-82.f, 44.f}, {180.f, 50.f}, "Score", 32, kCream), "match.score");
  TextNode("ScoreText", st, {-82.f, -24.f}, {190.f, 80.f}, "0", 60, kWhite);
  Say(TextNode("LevelLabel", st, {96.f, 44.f}, {160.f, 50.f}, "Level", 32, kCream), "match.level");
  TextNode("LevelText", st, {96.f, -24.f}, {160.f, 80.f}, "1", 60, kWhite);

  GameObject* over = Stretch("GameOver", &mode->transform);
  Plain(over, kResultsDim, true);
  BuildGoldCounter(&over->transform);
  GameObject* timeOut = Centred("TimeOut", &over->transform, {0.f, 110.f}, {860.f, 720.f});
  Picture(timeOut, "UI/Panel");
  Transform* to = &timeOut->transform;
  GameObject* title = TitleRibbon(to, {0.f, 320.f});
  Say(TextNode("ScoreLabel", &title->transform, {0.f, -150.f}, {600.f, 60.f}, "Your score", 44, kInk),
      "match.yourScore");
  TextNode("Score", &title->transform, {0.f, -270.f}, {600.f, 160.f}, "0", 130, kDeepGold);
  RewardLine("GetGold", to, {0.f, -170.f}, "UI/Coin", "GoldText");
  RewardLine("GetShell", to, {0.f, -290.f}, "UI/Shell", "ShellText");
  to->Find("GetShell")->gameObject->SetActive(false);  // the Single mode pays no shells

  // The again button pulses to 1.2 times its size: the pair stays clear of a narrow screen's edge.
  menu->BackButton = FaceButton("BackButton", &over->transform, {-195.f, -420.f}, {340.f, 140.f}, "UI/Button",
                                "match.home", kInk, Bind(menu, &MenuManager::BackHomeButton));
  menu->AgainButton =
      FaceButton("AgainButton", &over->transform, {195.f, -420.f}, {340.f, 140.f}, "UI/ButtonGreen",
                 "match.again", kWhite, Bind(menu, &MenuManager::PlayAgain));
  menu->BackButton->SetActive(false);
  menu->AgainButton->SetActive(false);
  over->SetActive(false);
  mode->SetActive(false);
}

void BuildNotices(Transform* canvas, MatchCanvasRefs& refs) {
  GameObject* popups = Stretch("PlayerCanvas", canvas);
  refs.playerCanvas = &popups->transform;
  // Gold on a dark plate: light text straight on the bright sea was hard to read.
  GameObject* bulk = Centred("BulkUpText", &popups->transform, {0.f, 340.f}, {700.f, 170.f});
  Picture(bulk, "UI/PanelDark");
  Picture(Centred("Icon", &bulk->transform, {-280.f * Side(), 4.f}, {96.f, 96.f}), "UI/Gem");
  Say(ShadowedText("Text", &bulk->transform, {50.f * Side(), 0.f}, {570.f, 164.f}, "Level up!", 72, kGold,
                   {3.f, -5.f}),
      "match.levelUp");
  bulk->SetActive(false);
  refs.BulkUpText = bulk;
  GameObject* tooBig = Centred("TooBig", &popups->transform, {0.f, kTooBigY}, {330.f, 84.f});
  Picture(tooBig, "UI/PanelDark");
  Picture(Centred("Icon", &tooBig->transform, {-118.f, 0.f}, {64.f, 64.f}), "UI/MarkTooBig");
  Say(TextNode("Text", &tooBig->transform, {34.f, 0.f}, {240.f, 70.f}, "Too big!", 40, kWhite),
      "match.tooBig");
  tooBig->SetActive(false);
  refs.tooBig = tooBig;

  // A size step: a ring and eight sparks bursting out from the player's whirlpool.
  GameObject* burst = Centred("Burst", &popups->transform, {0.f, 0.f}, {260.f, 260.f});
  Picture(Stretch("Ring", &burst->transform), "UI/Ring", kGold);
  for (int i = 0; i < 8; ++i) {
    const float a = 0.785398f * static_cast<float>(i);
    GameObject* spark = Centred("Spark" + std::to_string(i), &burst->transform,
                                {150.f * std::cos(a), 150.f * std::sin(a)}, {34.f, 34.f});
    Picture(spark, "UI/Circle", i % 2 ? kWhite : kGold);
  }
  burst->SetActive(false);
  refs.burst = burst;

  // A rival swallowed by the player, by name, under the whirlpool and clear of the joystick.
  GameObject* banner = Centred("KillBanner", &popups->transform, {0.f, kKillBannerY}, {660.f, 84.f});
  Picture(banner, "UI/PanelDark");
  Picture(Centred("Icon", &banner->transform, {-280.f * Side(), 0.f}, {70.f, 70.f}), "UI/Skull");
  TextNode("Text", &banner->transform, {36.f * Side(), 0.f}, {560.f, 76.f}, "", 38, kGold)->ellipsis = true;
  banner->SetActive(false);
  refs.killBanner = banner;

  GameObject* s30 = Centred("Seconds30", canvas, {0.f, 400.f}, {660.f, 124.f});
  Picture(s30, "UI/Panel");
  Say(TextNode("Text", &s30->transform, {0.f, 0.f}, {620.f, 110.f}, "30 seconds left!", 56, kAlert),
      "match.seconds30");
  s30->transform.SetLocalScale(Vec3(0.f));
  s30->SetActive(false);
  refs.seconds30 = &s30->transform;

  // The director writes its "00:05" here; players see the same second in the clock's form ("5s")
  // from the child "Shown", which the screen writes with the clock.
  refs.gameCountDownText =
      TextNode("GameCountDown", canvas, {0.f, 320.f}, {800.f, 240.f}, "00:05", 190, {1.f, 0.36f, 0.28f, 0.f});
  TextNode("ShownShadow", refs.gameCountDownText->transform, {6.f, -9.f}, {800.f, 240.f}, "5s", 190, kShadow);
  TextNode("Shown", refs.gameCountDownText->transform, {0.f, 0.f}, {800.f, 240.f}, "5s", 190, kAlert);
  refs.gameCountDownText->gameObject->SetActive(false);

  auto tip = [canvas](const char* name, float y, const char* icon, const char* key) {
    GameObject* go = Node(name, canvas, {0.f, 0.5f}, {24.f + 170.f, y}, {340.f, 100.f});
    Picture(go, "UI/PanelDark");
    Picture(Centred("Icon", &go->transform, {-114.f, 0.f}, {76.f, 76.f}), icon);
    Say(TextNode("Text", &go->transform, {40.f, 0.f}, {220.f, 80.f}, "", 40, kWhite), key);
    go->SetActive(false);
    return go;
  };
  refs.speedTips = tip("SpeedTips", 160.f, "UI/Speed", "match.speedUp");
  refs.scaleTips = tip("ScaleTips", 40.f, "UI/Gem", "match.sizeUp");
}

// Unlike the other overlays this panel is left active; its texts are empty, so no digits show
// until they are written. The shadow is named "CountDownShadow" and not after the text, so it is
// not found by Say() and has to be filled by its own name.
void BuildCountDown(Transform* canvas) {
  GameObject* panel = Centred("CountDown", canvas, {0.f, 80.f}, {600.f, 600.f});
  TextNode("CountDownShadow", &panel->transform, {14.f, -18.f}, {600.f, 560.f}, "", 420, kShadow);
  TextNode("CountDownText", &panel->transform, {0.f, 0.f}, {600.f, 560.f}, "", 420, kGold);
}

void BuildCasePage(Transform* canvas, MenuManager* menu) {
  GameObject* page = Stretch("CasePage", canvas);
  // Clear: the results panel's backdrop darkens instead, under its gold counter (see ShowCasePage).
  Plain(page, kClear, true);
  Transform* p = &page->transform;
  Say(ShadowedText("Title", p, {0.f, 640.f}, {1000.f, 140.f}, "Treasure chest!", 92, kGold), "chest.title");

  GameObject* closed = Centred("Closed", p, {0.f, 160.f}, {640.f, 640.f});
  GameObject* box = Centred("CaseBox", &closed->transform, {0.f, 20.f}, {460.f, 460.f});
  Picture(box, "UI/Chest", kWhite, true);
  MakeButton(box, Bind(menu, &MenuManager::OpenCase));
  box->transform.SetLocalEulerAngles({0.f, 0.f, -5.f});  // rocks between -5 and 5 degrees
  Say(TextNode("Hint", &closed->transform, {0.f, -290.f}, {640.f, 70.f}, "Tap to open!", 50, kWhite),
      "chest.tapToOpen");
  menu->CaseBox = &box->transform;

  GameObject* reward = Centred("CaseReward", p, {0.f, 160.f}, {640.f, 640.f});
  Picture(Centred("Chest", &reward->transform, {0.f, 40.f}, {500.f, 500.f}), "UI/ChestOpen");
  ShadowedText("Content", &reward->transform, {0.f, -250.f}, {600.f, 150.f}, "+0", 120, kGold, {5.f, -7.f});
  // Claimed through the advert, the chest shows its sum in place of "+N": "77 × 5 = 385".
  ShadowedText("Multiplied", &reward->transform, {0.f, -250.f}, {900.f, 150.f}, "", 96, kGold, {5.f, -7.f});
  reward->transform.Find("Multiplied")->gameObject->SetActive(false);
  reward->transform.Find("MultipliedShadow")->gameObject->SetActive(false);
  reward->SetActive(false);
  menu->CaseReward = reward;

  GameObject* handle = Centred("HandleBtn", p, {0.f, -430.f}, {700.f, 420.f});
  handle->transform.SetLocalScale(Vec3(0.f));  // pops in when the chest opens
  GameObject* claim = Centred("ClaimButton", &handle->transform, {0.f, 90.f}, {600.f, 156.f});
  Picture(claim, "UI/ButtonGreen", kWhite, true);
  MakeButton(claim, nullptr);  // its press handler is attached by the screen
  Picture(Centred("Icon", &claim->transform, {-200.f, 4.f}, {90.f, 90.f}), "UI/AdIcon");
  Say(TextNode("Label", &claim->transform, {50.f, 6.f}, {400.f, 120.f}, "Claim x5", 62, kWhite),
      "chest.claimX5");
  // A tag under the (then greyed) button while no advert is ready.
  GameObject* noAd = Centred("NoAd", &claim->transform, {0.f, -104.f}, {380.f, 58.f});
  Picture(noAd, "UI/PanelDark");
  Say(TextNode("Text", &noAd->transform, {0.f, 0.f}, {360.f, 50.f}, "No video right now", 30, kCream),
      "chest.noVideo");
  noAd->SetActive(false);

  GameObject* plain = Centred("NoAdButton", &handle->transform, {0.f, -150.f}, {420.f, 116.f});
  Plain(plain, kClear, true);
  MakeButton(plain, Bind(menu, &MenuManager::NoAdGold));
  GameObject* face = Stretch("Content", &plain->transform);
  Picture(face, "UI/Button")->color.a = 0.f;  // fades in a while after the chest opens
  Say(TextNode("Label", &face->transform, {0.f, 4.f}, {400.f, 100.f}, "Claim", 50, kInkClear), "chest.claim");
  plain->SetActive(false);
  menu->NoAdButton = plain;
  page->SetActive(false);
}

}  // namespace

void RegisterMatchUiTemplates() {
  // The checks make repeated calls harmless, which matters because every BuildMatchCanvas call
  // comes through here. A template already registered under one of these names is kept.
  if (!Assets::HasTemplate("ScoreTips")) Assets::RegisterTemplate("ScoreTips", BuildScoreTips);
  if (!Assets::HasTemplate("AddGold")) Assets::RegisterTemplate("AddGold", BuildCoin);
}

MatchCanvasRefs BuildMatchCanvas() {
  RegisterMatchUiTemplates();
  match_ui::RegisterMatchPhrases();
  MatchCanvasRefs refs;
  Engine& engine = Engine::Current();
  // Creation steps wait until the whole tree and the screen's references are in place.
  engine.BeginBuild();
  GameObject* root = GameObject::Create("Canvas");
  root->transform.Rect();
  root->AddComponent<Canvas>();
  refs.canvas = root;
  Transform* canvas = &root->transform;

  auto* menu = root->AddComponent<MenuManager>();
  refs.menu = menu;
  menu->bgRankNormal = Assets::Get<Sprite>("UI/RowNormal");
  menu->bgRankSelf = Assets::Get<Sprite>("UI/RowSelf");
  menu->Case = CaseNoticeTemplate();
  menu->rowText = kWhite;
  menu->ownRowText = kInk;

  // Sibling order is drawing order. The joystick's touch area lies under everything else, in the
  // in-match panel of the mode the screen will show, so that it goes with that panel at the end.
  refs.pause = root->AddComponent<MatchPause>();
  const bool single = LocalData::curMode == modes::kSingle;
  BuildClassic(canvas, menu, refs, !single);
  BuildSingle(canvas, menu, refs, single);
  BuildNotices(canvas, refs);
  BuildCountDown(canvas);
  BuildPausePanel(canvas, refs.pause);
  BuildCasePage(canvas, menu);

  // The match's moments, and what stands back while the player is swallowed or the match paused.
  auto* moments = root->AddComponent<MatchMoments>();
  moments->pause = refs.pause;
  moments->menu = menu;
  moments->deathPanel = single ? nullptr : menu->GameDie;
  moments->youRing = refs.youRing;
  moments->burst = refs.burst;
  moments->killBanner = refs.killBanner;
  if (refs.touchArea)
    if (GameObject* base = refs.touchArea->Find("RemoteBg")) moments->joystick = base;
  for (GameObject* go : {refs.playerCanvas ? refs.playerCanvas->gameObject : nullptr, refs.speedTips,
                         refs.scaleTips, refs.labels ? refs.labels->container->gameObject : nullptr})
    if (go) moments->hiddenWhileDead.emplace_back(go);
  for (GameObject* go : {refs.labels ? refs.labels->container->gameObject : nullptr,
                         refs.arrows ? refs.arrows->chestArrow->transform.Parent()->gameObject : nullptr,
                         refs.seconds30 ? refs.seconds30->gameObject : nullptr,
                         refs.gameCountDownText ? refs.gameCountDownText->gameObject : nullptr,
                         single ? nullptr : menu->GameDie.Get()})
    if (go) moments->hiddenWhilePaused.emplace_back(go);
  menu->chestDim = kChestDim;
  refs.moments = moments;

  refs.killTips = KillTipsTemplate();
  refs.RankPrefab = RankRowTemplate();
  refs.firstRankNum = Assets::Get<Sprite>("UI/Rank1");
  refs.secondRankNum = Assets::Get<Sprite>("UI/Rank2");
  refs.thirdRankNum = Assets::Get<Sprite>("UI/Rank3");
  engine.EndBuild();
  return refs;
}
