/*
 * Builds the home screen as a tree of objects under one canvas, and registers the scene, its
 * phrases, its pictures and the values that scripts read and set. The build is a chain of steps
 * that share the canvas and its width through Current(): the first step resets that state, the
 * middle ones add panels, and the last attaches HomeManager and hands it the finished objects by
 * path. Buttons therefore exist before the manager does, and their handlers look it up when
 * tapped. Steps that add children later draw over earlier ones, so the order of the steps is also
 * the stacking of the screen. The setters and readers work on LocalData directly and ask the
 * manager only for the open panel.
 */
#include "home/HomeScene.h"

#include <cstdlib>
#include <sstream>

#include "art/ArtLibrary.h"
#include "art/PicturesHome.h"
#include "home/DailyTideCard.h"
#include "home/HomeManager.h"
#include "home/HomeText.h"
#include "home/RightToLeftMirror.h"
#include "home/ScrollViewNevigation.h"
#include "home/SettingsManager.h"
#include "home/SettingsPanel.h"
#include "home/SkinController.h"
#include "home/SkinShop.h"
#include "home/content/HomeContent.h"
#include "home/content/SkinOffers.h"
#include "platform/app/ScriptValues.h"
#include "platform/assets/Assets.h"
#include "platform/device/Input.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShrinkToFit.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"
#include "services/HomeWidgets.h"
#include "services/SceneNames.h"

using namespace tw;
using namespace ui;
using namespace homeui;

namespace {

// Layout of the home canvas in canvas units (1920 high); sizes the layout step sets from the
// canvas width start at their capped values.
constexpr float kInfoTop = -90.f;     // centre of the gold box below the top edge
constexpr float kInfoGap = 36.f;      // between the gold and the shell box
constexpr float kSideRight = -100.f;  // side buttons' column centre from the right edge
constexpr float kSideTop = -40.f;
// With a button side of 140 the label's centre lies 32.2 units below the button's bottom edge and
// its text is 29 units high, as the 29.4 from the next constant is cut to a whole number.
constexpr float kSideLabelDrop = 0.23f;  // label centre below a side button, per its side
constexpr float kSideLabelFont = 0.21f;  // label size per the button's side
constexpr Vec2 kNamePos{0.f, -520.f};
constexpr Vec2 kNameSize{600.f, 120.f};
// Shrinks the text box inside the name field; the shift below moves it left. In a field 600 wide
// the text is 460 wide and centred at -30, so it starts 40 from the left edge and ends 100 from
// the right. The pencil begins 88 from the right, which leaves 12 between them.
constexpr Vec2 kNameTextInset{-140.f, -8.f};
constexpr float kNameTextShift = -30.f;
// Taken off the canvas width as a whole, so a centred field keeps 200 on each side.
constexpr float kNameClearance = 400.f;  // the side buttons' room on both sides of the name
constexpr int kNameFont = 42;
constexpr int kNameFontAtLeast = 32;
constexpr Color kCaret{0.18f, 0.55f, 0.95f, 1.f};
constexpr Vec2 kPlayerPos{0.f, 40.f};
constexpr float kPlayerSize = 560.f;
constexpr Vec2 kShadowDrop{16.f, -22.f};
// The centre, measured from the bottom edge. Classic covers 380 to 560 and Single 180 to 340, so
// changing one size or position eats into the 40 between them.
constexpr Vec2 kClassicPos{0.f, 470.f};
constexpr Vec2 kClassicSize{640.f, 180.f};
constexpr Vec2 kSinglePos{0.f, 260.f};
constexpr Vec2 kSingleSize{640.f, 160.f};
constexpr float kMapListTop = 230.f;  // the list starts below the panel's title bar
constexpr float kMapListBottom = 40.f;
constexpr float kMapPictureShare = 0.44f;  // of a map row's right part: the picture
constexpr float kMapPictureScale = 0.88f;
constexpr Vec2 kTipSize{780.f, 820.f};
constexpr Vec2 kGrowUpSize{920.f, 1280.f};
constexpr Vec2 kRowSize{820.f, 170.f};
// Row centres 190 apart with rows 170 high leave a gap of 20. The marker around a row reaches 12
// past it on each side and so stays clear of the neighbour.
constexpr float kRowY[] = {330.f, 140.f, -50.f};
constexpr Vec2 kMoreCoinSize{840.f, 800.f};
constexpr Color kDim{0.f, 0.f, 0.f, 0.f};  // masks fade in from clear black
constexpr Color kOverlay{0.02f, 0.08f, 0.2f, 1.f};
constexpr const char* kGameTitle = "Tidewhirl";
constexpr Color kPanelInk{0.08f, 0.19f, 0.36f, 1.f};
constexpr Color kShadowTint{0.f, 0.05f, 0.15f, 0.35f};

// What the build steps share: the objects the later steps wire together.
struct Build {
  // Set by the first step; a step that finds it empty returns without building.
  Ref<GameObject> canvas;
  Ref<HomeManager> manager;
  // Canvas width in canvas units, replaced in the first step by the width computed for the actual
  // screen.
  float width = 1080.f;
};

// The scene steps run as separate calls with no arguments, so what they share has to live in a
// static that outlasts each of them.
Build& Current() {
  static Build b;
  return b;
}

// The parent for each panel built after the first step, or null without a canvas.
Transform* Root() {
  GameObject* c = Current().canvas.Get();
  return c ? &c->transform : nullptr;
}

// Makes an empty label and leaves the wording to hometext::Show, so callers pass a phrase key
// here. Numbers and other text that is not translated use Label directly.
Text* Phrase(GameObject* go, const std::string& key, int size, Color color,
             TextAnchor align = TextAnchor::MiddleCenter) {
  Text* t = Label(go, "", size, color, align);
  hometext::Show(t, key);
  return t;
}

// A full-size sheet that also blocks taps. It does so even in a clear colour, which matters for
// masks that start at kDim and are still invisible when their panel opens.
GameObject* Dim(const std::string& name, Transform* parent, Color color) {
  GameObject* go = Stretch(name, parent);
  auto* img = go->AddComponent<Image>();
  img->color = color;
  img->raycastTarget = true;  // the panel beneath takes no taps
  return go;
}

// A big button with a picture face and a phrase.
GameObject* WordButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                       const char* face, const std::string& key, int fontSize,
                       std::function<void()> onClick) {
  GameObject* go = PictureButton(name, parent, anchor, pos, size, face, std::move(onClick));
  GameObject* label = Stretch("Text", &go->transform);
  // The label keeps 20 units free at each side and 8 above and below: a 640 by 180 button gives it
  // 600 by 164. The shift of 6 upwards then sets it a little above the middle of the face.
  label->transform.SetSizeDelta({-40.f, -16.f});
  label->transform.SetAnchoredPosition({0.f, 6.f});
  Phrase(label, key, fontSize, kWhite);
  return go;
}

// Turns a HomeManager method into a tap handler. The method is a template argument, so the lambda
// captures nothing and reads HomeManager::hg on each tap; a tap while there is no manager does
// nothing. Capturing a pointer instead would fail, since the buttons are built before BuildManager
// runs.
template <void (HomeManager::*Op)()>
std::function<void()> Call() {
  return [] {
    if (HomeManager* hm = HomeManager::hg.Get()) (hm->*Op)();
  };
}

// ---------------------------------------------------------------------------------------------
// Build steps

void BuildCanvasAndInfo() {
  // Starts from a fresh Build so that a second visit to the home screen does not work with the
  // canvas and manager of the first.
  Build& b = Current() = Build{};
  art::MakeHomePictures();  // done ahead by a background load; an immediate load makes them here
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  b.canvas = canvas;
  // The later steps size by this width, which is taken from the screen here because the canvas has
  // only just been created.
  b.width = Canvas::SizeForScreen(Screen::Width(), Screen::Height()).x;
  if (LocalData::canvasWidth <= 0.f) LocalData::canvasWidth = b.width;  // home loaded without the boot
  Picture(Stretch("Background", &canvas->transform), "UI/Home/Sea");

  // The whirlpool in its skin, swaying.
  GameObject* player = Node("Player", &canvas->transform, {0.5f, 0.5f}, kPlayerPos, Vec2(kPlayerSize));
  GameObject* glow = Stretch("Glow", &player->transform);
  // The glow is 196 larger than the whirlpool, 756 against 560, so it shows as a ring 98 wide
  // around it.
  glow->transform.SetSizeDelta(Vec2(kPlayerSize * 0.35f));
  Picture(glow, "UI/Home/Glow");
  // Added after the glow and before the image, which puts the shadow between them. Shadow and
  // image start without a picture, because the picture depends on the skin in use. Their names are
  // part of the contract with HomeManager, which lists them as Player's children.
  GameObject* shadow = Stretch("Shadow", &player->transform);
  shadow->transform.SetAnchoredPosition(kShadowDrop);
  Picture(shadow, nullptr, kShadowTint);
  Picture(Stretch("Image", &player->transform), nullptr, kWhite);

  // Gold and shells.
  const float box = 384.f;
  // Half the box plus 20 puts its left edge 20 units from the screen's edge. The height is 133 for
  // a width of 384.
  GameObject* goldBox =
      Node("GoldInfo", &canvas->transform, {0.f, 1.f}, {box * 0.5f + 20.f, kInfoTop}, {box, box * 0.3464f});
  Picture(goldBox, "UI/PanelDark");
  GameObject* coin = GameObject::Create("Icon", &goldBox->transform);
  // Anchors given as shares of the box with no extra size make the icon and the number follow the
  // box when the layout step changes its width.
  coin->transform.SetAnchors({0.03f, 0.08f}, {0.27f, 0.92f});
  coin->transform.SetSizeDelta({0.f, 0.f});
  Picture(coin, "UI/Coin")->preserveAspect = true;
  GameObject* gold = GameObject::Create("Gold", &goldBox->transform);
  gold->transform.SetAnchors({0.28f, 0.f}, {0.8f, 1.f});
  gold->transform.SetSizeDelta({0.f, 0.f});
  Label(gold, "0", 48, kGold);
  GameObject* add = Node("AddGoldButton", &goldBox->transform, {1.f, 0.5f}, {-6.f, 0.f}, Vec2(box * 0.2943f));
  Picture(add, "UI/Home/Plus", kWhite, true)->preserveAspect = true;
  MakeButton(add, Call<&HomeManager::OpenTips>());

  // Goes down from the gold box's centre by half its height, the gap and half the shell box's
  // height: -90 - 66.5 - 36 - 53.5 = -246. Changing either height share here means changing it
  // where the box is created too.
  const float shellY = kInfoTop - box * 0.3464f * 0.5f - kInfoGap - box * 0.2786f * 0.5f;
  GameObject* shellBox =
      Node("ShellInfo", &canvas->transform, {0.f, 1.f}, {box * 0.5f + 20.f, shellY}, {box, box * 0.2786f});
  Picture(shellBox, "UI/PanelDark");
  GameObject* shell = GameObject::Create("Icon", &shellBox->transform);
  shell->transform.SetAnchors({0.04f, 0.08f}, {0.26f, 0.92f});
  shell->transform.SetSizeDelta({0.f, 0.f});
  Picture(shell, "UI/Shell")->preserveAspect = true;
  GameObject* shells = GameObject::Create("ShellCount", &shellBox->transform);
  shells->transform.SetAnchors({0.28f, 0.f}, {0.8f, 1.f});
  shells->transform.SetSizeDelta({0.f, 0.f});
  Label(shells, "0", 42, kWhite);
  GameObject* info = Node("InfoBtn", &shellBox->transform, {1.f, 0.5f}, {-6.f, 0.f}, Vec2(box * 0.2943f));
  Picture(info, "UI/Home/Maps", kWhite, true)->preserveAspect = true;
  MakeButton(info, Call<&HomeManager::OpenAllMap>());

  // The name field.
  // Narrow screens keep the field clear of the side buttons.
  const Vec2 nameSize{std::min(kNameSize.x, b.width - kNameClearance), kNameSize.y};
  // A 1080 wide canvas gives the full 600, since 680 would be free; a 900 wide one gives 500.
  GameObject* nameObj = Node("UserName", &canvas->transform, {0.5f, 1.f}, kNamePos, nameSize);
  auto* field = nameObj->AddComponent<InputField>();
  field->characterLimit = LocalData::kUserNameLimit;
  Image* face = Picture(nameObj, "UI/Home/Field", kWhite, true);
  field->targetGraphic = face;
  // The text sits left of the pencil; a long name shrinks a little at rest and, while edited,
  // shows its end (where the caret is) with the start running under the mask.
  GameObject* textObj = Stretch("Text", &nameObj->transform);
  textObj->transform.SetSizeDelta(kNameTextInset);
  textObj->transform.SetAnchoredPosition({kNameTextShift, 0.f});
  // Clips the text and the caret, which is a child of this object, so a long name being edited
  // cannot run over the pencil.
  textObj->AddComponent<RectMask2D>();
  field->textComponent = Label(textObj, "", kNameFont, kPanelInk);
  field->minFontSize = kNameFontAtLeast;
  field->caret =
      Plain(Node("Caret", &textObj->transform, {0.f, 0.5f}, {0.f, 0.f}, {4.f, 48.f}), kCaret, false);
  GameObject* focus = Stretch("Focus", &nameObj->transform);
  focus->transform.SetSizeDelta({16.f, 16.f});
  field->focusMark = Picture(focus, "UI/Home/FieldFocus");
  GameObject* hint = Stretch("Placeholder", &nameObj->transform);
  // Uses the same inset and shift as the text, so the hint stands exactly where the typed name
  // will appear.
  hint->transform.SetSizeDelta(kNameTextInset);
  hint->transform.SetAnchoredPosition({kNameTextShift, 0.f});
  field->placeholder = Phrase(hint, "home.namePlaceholder", 40, Color(0.45f, 0.5f, 0.6f, 1.f));
  Picture(Node("Pencil", &nameObj->transform, {1.f, 0.5f}, {-56.f, 0.f}, {64.f, 64.f}), "UI/Home/Pencil");
}

void BuildSideAndModes() {
  Transform* root = Root();
  if (!root) return;
  // Side buttons: their size and height are set by the layout step.
  GameObject* side = Node("Side", root, {1.f, 1.f}, {kSideRight, kSideTop}, {160.f, 10.f});
  // One entry per button. The names are also paths: BuildManager finds the buttons as "Side/" plus
  // the name.
  struct SideButton {
    const char* name;
    const char* icon;
    const char* phrase;
    std::function<void()> onClick;
  };
  // The order here is the order in which the buttons are added to the column. GrowUpBtn has no
  // handler of its own; BuildManager gives its Button to the manager as openGrowUpBtn.
  const SideButton buttons[] = {
      {"SettingBtn", "UI/Home/Settings", "home.settings",
       [] {
         if (SettingsManager* sm = SettingsManager::instance.Get()) sm->OpenContent();
       }},
      {"SkinBtn", "UI/Home/Skins", "home.skins",
       [] {
         if (SkinController* sc = SkinController::sc.Get()) sc->OpenSkin();
       }},
      {"GrowUpBtn", "UI/Home/Upgrade", "home.upgrade", nullptr},
      {"BuildBtn", "UI/Home/Island", "home.island", Call<&HomeManager::GoToBuild>()},
  };
  for (const SideButton& sb : buttons) {
    // Each button starts at the same spot at the top of the column with a provisional size of 140.
    // Until the layout step spreads them they lie on top of each other.
    GameObject* btn = PictureButton(sb.name, &side->transform, {0.5f, 1.f}, {0.f, 0.f}, {140.f, 140.f},
                                    sb.icon, sb.onClick);
    btn->GetComponent<Image>()->preserveAspect = true;
    // The labels follow the buttons' size so that a narrow screen's column stays apart.
    const float e = HomeManager::SideButtonSize(Current().width);
    GameObject* label =
        Node("Label", &btn->transform, {0.5f, 0.f}, {0.f, -kSideLabelDrop * e}, {220.f, 66.f});
    Text* t = Phrase(label, sb.phrase, static_cast<int>(kSideLabelFont * e), kWhite);
    t->bold = true;
    t->growsLarger = false;  // its box reaches under the next button: the room is the gap between
  }

  WordButton("ClassicMode", root, {0.5f, 0.f}, kClassicPos, kClassicSize, "UI/ButtonGreen", "home.classic",
             64, Call<&HomeManager::ClassicModeButton>());
  WordButton("SingleMode", root, {0.5f, 0.f}, kSinglePos, kSingleSize, "UI/ButtonOrange", "home.single", 56,
             Call<&HomeManager::SingleModeButton>());
  BuildDailyTideCard(*root, Current().width);
}

// The skin shop and the settings panel, over the screen and under the map list and the tips.
void BuildPanels() {
  GameObject* canvas = Current().canvas.Get();
  if (!canvas) return;
  BuildSkinShop(*canvas);
  BuildSettingsPanel(*canvas);
  // The shop reports back through callbacks and does not need to know the home screen. They are
  // set only if the shop and its controller are found, and each looks up the manager when called,
  // as it does not exist yet at this step.
  if (GameObject* shop = canvas->Find("SkinShop")) {
    if (auto* sc = shop->GetComponent<SkinController>()) {
      sc->openTips = Call<&HomeManager::OpenTips>();
      sc->goldChanged = [] {
        if (HomeManager* hm = HomeManager::hg.Get()) hm->RefreshGold();
      };
      sc->whirlpoolSkinUsed = [](const std::string& name) {
        if (HomeManager* hm = HomeManager::hg.Get()) hm->ShowSkin(name);
      };
    }
  }
}

// Shows a "shells z threshold" title as players read it: the same text in the same face, with the
// separator letter drawn as a slash between spaced numbers ("35z30" reads "35 / 30", in every
// language). The title's
// own text stays as it is and is not drawn.
class SeparatorShown : public Behaviour {
 public:
  static constexpr char kLetter = 'z';
  static constexpr const char* kLeftToRightMark = "\xE2\x80\x8E";  // U+200E
  Ref<Text> source;
  Ref<Text> shown;
  // Copies at once when the row is switched on, so the first frame does not show an old or empty
  // text.
  void OnEnable() override { LateUpdate(); }
  void LateUpdate() override {
    Text* from = source.Get();
    Text* to = shown.Get();
    // Does nothing until both texts are set, which happens only after the component has been
    // added. After that it copies only when the source's version has moved on, so an unchanged
    // title costs one comparison a frame.
    if (!from || !to || from->Version() == _version) return;
    _version = from->Version();
    std::string s = from->GetText();
    // Replaces the first separator only; a text without one is copied as it is.
    const size_t at = s.find(kLetter);
    if (at != std::string::npos) s.replace(at, 1, " / ");
    // A left-to-right mark first: "35 / 30" keeps its order in a right-to-left language too.
    to->SetText(kLeftToRightMark + s);
  }

 private:
  unsigned _version = 0;
};

// Builds one row of the map list. The title covers 0 to 246 from the left and, in a row 1080 wide,
// the content covers 252.5 to 1079.5. Rows are named from 1, so index 0 becomes "Map1". The row
// starts with neither the tick nor the lock showing; both wait until the unlock state is applied.
GameObject* MapEntry(Transform* grid, int index, const home_content::MapEntry& map) {
  GameObject* entry = GameObject::Create("Map" + std::to_string(index + 1), grid);
  Picture(entry, "UI/Home/MapRow", kWhite, false);

  GameObject* title = Node("Title", &entry->transform, {0.f, 0.5f}, {123.f, 0.f}, {246.f, 349.f});
  GameObject* shell = Node("Icon", &title->transform, {0.5f, 0.5f}, {0.f, 50.f}, {120.f, 120.f});
  Picture(shell, "UI/Shell")->preserveAspect = true;
  GameObject* text = Node("Text", &title->transform, {0.5f, 0.f}, {0.f, 80.f}, {240.f, 90.f});
  // Alpha 0 hides this text while it still holds the value. A map that needs 35 shells starts as
  // "0z35", which the component below shows as "0 / 35".
  Text* source = Label(text, "0z" + std::to_string(map.shellsNeeded), 40, Color(1.f, 1.f, 1.f, 0.f));
  source->autoDirection = false;  // numbers read left to right in every language
  auto* separator = text->AddComponent<SeparatorShown>();
  separator->source = source;
  Text* shown = Label(Stretch("Shown", &text->transform), "", 40, kWhite);
  shown->autoDirection = false;
  shown->rtl = false;
  separator->shown = shown;
  ShrinkToFit::Attach(shown, 28);
  // The tick sits on the shell, as a badge.
  GameObject* unlock = Node("UnLock", &title->transform, {0.5f, 0.5f}, {52.f, 10.f}, {64.f, 64.f});
  Picture(unlock, "UI/Home/Tick");
  unlock->SetActive(false);

  GameObject* content = Node("Content", &entry->transform, {0.5f, 0.5f}, {126.f, 0.f}, {827.f, 349.f});
  // The picture in the left part; the name and, while locked, the lock and the shells still to
  // collect in the right part, so the lock never covers the picture.
  GameObject* maps = GameObject::Create("Maps", &content->transform);
  // The picture takes 44% of the content, about 364 of 827 units, enough for the 349 cell. At a
  // scale of 0.88 the picture itself has about 307 to fit in.
  maps->transform.SetAnchors({0.f, 0.f}, {kMapPictureShare, 1.f});
  maps->transform.SetSizeDelta({0.f, 0.f});
  GameObject* viewport = Stretch("Viewport", &maps->transform);
  GameObject* cells = Stretch("Content", &viewport->transform);
  auto* cellGrid = cells->AddComponent<GridLayoutGroup>();
  cellGrid->cellSize = {349.f, 349.f};
  cellGrid->padding.top = 0.f;
  cellGrid->childAlignment = TextAnchor::MiddleCenter;
  GameObject* picture = GameObject::Create("Picture", &cells->transform);
  Image* img = Picture(picture, map.picture);
  img->preserveAspect = true;
  picture->transform.SetLocalScale(Vec3(kMapPictureScale));  // inside the card's edge
  GameObject* name = GameObject::Create("Name", &content->transform);
  // Starts 3% after the picture and ends 3% before the card's edge. Its lower edge at 0.5 stays
  // above the lock's upper edge at 0.46, so a name of any length keeps off the progress bar.
  name->transform.SetAnchors({kMapPictureShare + 0.03f, 0.5f}, {0.97f, 0.92f});
  name->transform.SetSizeDelta({0.f, 0.f});
  // One line that steps down for a long translation, clear of the lock and bar below it.
  ShrinkToFit::Attach(Phrase(name, map.phrase, 48, kWhite), 26);

  GameObject* lock = GameObject::Create("Lock", &content->transform);
  lock->transform.SetAnchors({kMapPictureShare + 0.03f, 0.12f}, {0.97f, 0.46f});
  lock->transform.SetSizeDelta({0.f, 0.f});
  GameObject* lockIcon = Node("Icon", &lock->transform, {0.f, 0.5f}, {40.f, 0.f}, {80.f, 80.f});
  Picture(lockIcon, "UI/Home/Lock")->preserveAspect = true;
  RightToLeftMirror::Attach(lockIcon);
  GameObject* bar = GameObject::Create("Progress", &lock->transform);
  bar->transform.SetAnchors({0.f, 0.5f}, {1.f, 0.5f});
  // Together with the shift of 50 this leaves 105 free on the left and 5 on the right. The lock
  // icon covers the first 80, so 25 remain between it and the bar.
  bar->transform.SetSizeDelta({-110.f, 36.f});
  bar->transform.SetAnchoredPosition({50.f, 0.f});
  // In a right-to-left language the bar fills from the right, beside the lock on the right.
  LoadingBar(bar, 5.f)->direction =
      hometext::RightToLeft() ? Slider::Direction::RightToLeft : Slider::Direction::LeftToRight;
  RightToLeftMirror::Attach(bar);
  lock->SetActive(false);
  return entry;
}

void BuildMapPanel() {
  Transform* root = Root();
  if (!root) return;
  const float w = Current().width;
  // The panel waits just beyond the right edge and slides in to 0.
  GameObject* panel = Stretch("AllMap", root);
  // One canvas width to the right is just out of sight, as the panel is as wide as the canvas.
  panel->transform.SetAnchoredPosition({w, 0.f});
  Dim("Bg", &panel->transform, Color(0.03f, 0.16f, 0.34f, 1.f));
  GameObject* title = Node("Title", &panel->transform, {0.5f, 1.f}, {0.f, -120.f}, {700.f, 160.f});
  Phrase(title, "maps.title", 72, kGold);
  GameObject* close = PictureButton("Close", &panel->transform, {1.f, 1.f}, {-100.f, -120.f}, {120.f, 120.f},
                                    "UI/Home/Close", Call<&HomeManager::CloseAllMap>());
  close->GetComponent<Image>()->preserveAspect = true;
  RightToLeftMirror::Attach(close);

  GameObject* view = Stretch("ScrollView", &panel->transform);
  view->transform.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  // Takes the title bar and the bottom margin off the height, then moves the centre by half their
  // difference. On a canvas 1920 high the list is 1650 high and moved down by 95, which leaves 230
  // above and 40 below.
  view->transform.SetSizeDelta({0.f, -(kMapListTop + kMapListBottom)});
  view->transform.SetAnchoredPosition({0.f, (kMapListBottom - kMapListTop) * 0.5f});
  GameObject* viewport = Stretch("Viewport", &view->transform);
  viewport->AddComponent<RectMask2D>();
  Image* catcher = Picture(viewport, nullptr, Color(1.f, 1.f, 1.f, 0.f), true);  // drags anywhere in the list
  (void)catcher;
  GameObject* content = GameObject::Create("Content", &viewport->transform);
  content->transform.SetAnchors({0.f, 1.f}, {1.f, 1.f});
  // With the pivot and anchors at the top, the list grows downwards as rows are added, and its
  // first row stays at the top of the view.
  content->transform.SetPivot({0.5f, 1.f});
  content->transform.SetSizeDelta({0.f, 0.f});
  content->transform.SetAnchoredPosition({0.f, 0.f});
  auto* grid = content->AddComponent<GridLayoutGroup>();
  // A cell is as wide as the canvas and keeps the row picture's proportions: 1080 gives about 364
  // high.
  grid->cellSize = {w, w * 0.337f};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  // Sets the content's height from the rows in the grid. Without it the content would keep its
  // height of 0 and the scroll view would have nothing to scroll.
  auto* fitter = content->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  const auto& maps = home_content::Maps();
  for (size_t i = 0; i < maps.size(); ++i) MapEntry(&content->transform, static_cast<int>(i), maps[i]);
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  scroll->horizontal = false;
  scroll->vertical = true;
  scroll->movementType = ScrollRect::MovementType::Elastic;
  scroll->inertia = true;
  view->AddComponent<ScrollViewNevigation>();
  panel->SetActive(false);

  // The new-map tip.
  GameObject* tip = Stretch("UnlockMapTip", root);
  Dim("Mask", &tip->transform, kDim);
  GameObject* body = Node("Content", &tip->transform, {0.5f, 0.5f}, {0.f, 0.f}, kTipSize);
  // Scaled to nothing, as the mask is clear: activating the tip is not enough to show it, the code
  // that opens it has to bring up both.
  body->transform.SetLocalScale(Vec3(0.f));
  Picture(body, "UI/Panel");
  GameObject* tipTitle = Node("Title", &body->transform, {0.5f, 1.f}, {0.f, -90.f}, {700.f, 120.f});
  Phrase(tipTitle, "unlock.title", 56, kPanelInk);
  GameObject* newMap = Node("NewMap", &body->transform, {0.5f, 0.5f}, {0.f, 50.f}, {700.f, 460.f});
  // The first map's picture stands in until another is set. The map table therefore needs at least
  // one entry.
  Picture(Node("Icon", &newMap->transform, {0.5f, 1.f}, {0.f, -170.f}, {340.f, 340.f}),
          home_content::Maps().front().picture)
      ->preserveAspect = true;
  Label(Node("Name", &newMap->transform, {0.5f, 0.f}, {0.f, 40.f}, {680.f, 120.f}), "", 56, kPanelInk);
  // No handler is given here; BuildManager passes the whole tip to the manager.
  WordButton("Button", &body->transform, {0.5f, 0.f}, {0.f, 100.f}, {400.f, 130.f}, "UI/ButtonGreen",
             "unlock.ok", 52, nullptr);
  tip->SetActive(false);
}

// Builds one attribute row and leaves its right end free for the marker's preview. In a row 820
// wide the icon covers 28 to 152, the name 180 to 470 and the value 475 to 615; the preview starts
// at 622.
GameObject* UpgradeRow(Transform* attribute, const char* name, const char* icon, const char* phrase,
                       float y) {
  GameObject* row = Node(name, attribute, {0.5f, 0.5f}, {0.f, y}, kRowSize);
  Picture(row, "UI/Home/UpgradeRow");
  // Rows read from the right in Arabic: icon, name, value, then the preview.
  GameObject* iconObj = Node("Icon", &row->transform, {0.f, 0.5f}, {90.f, 0.f}, {124.f, 124.f});
  Picture(iconObj, icon)->preserveAspect = true;
  RightToLeftMirror::Attach(iconObj);
  GameObject* label = Node("Name", &row->transform, {0.f, 0.5f}, {325.f, 0.f}, {290.f, 120.f});
  Phrase(label, phrase, 42, kPanelInk, TextAnchor::MiddleLeft);
  RightToLeftMirror::Attach(label);
  GameObject* info = Node("Info", &row->transform, {1.f, 0.5f}, {-275.f, 0.f}, {140.f, 120.f});
  RightToLeftMirror::Attach(info);
  Label(Stretch("Detail", &info->transform), "1", 52, kPanelInk);
  return row;
}

// Builds the growth panel: three attribute rows, one marker that frames the row to be upgraded,
// and two ways to pay. The mask and content start clear and at scale 0, so opening has to animate
// them in. Its buttons get no handlers here.
void BuildUpgradePanel() {
  Transform* root = Root();
  if (!root) return;
  GameObject* panel = Stretch("GrowUp", root);
  Dim("Mask", &panel->transform, kDim);
  GameObject* content = Node("Content", &panel->transform, {0.5f, 0.5f}, {0.f, 0.f}, kGrowUpSize);
  content->transform.SetLocalScale(Vec3(0.f));
  Picture(content, "UI/Panel");
  Phrase(Node("Title", &content->transform, {0.5f, 1.f}, {0.f, -100.f}, {700.f, 150.f}), "grow.title", 68,
         kPanelInk);

  GameObject* attribute =
      Node("Attribute", &content->transform, {0.5f, 0.5f}, {0.f, 60.f}, {kRowSize.x, 700.f});
  UpgradeRow(&attribute->transform, "DefaultSize", "UI/Home/SizeIcon", "grow.size", kRowY[0]);
  UpgradeRow(&attribute->transform, "GrowthRate", "UI/Home/GrowthIcon", "grow.rate", kRowY[1]);
  UpgradeRow(&attribute->transform, "MoveSpeed", "UI/Home/SpeedIcon", "grow.speed", kRowY[2]);
  // Starts on the first row. It is centred like the rows, so moving it to another row takes only
  // that row's y. The arrow and the preview value are its children and move along with it.
  GameObject* marker =
      Node("UpgradeBox", &attribute->transform, {0.5f, 0.5f}, {0.f, kRowY[0]}, kRowSize + Vec2(24.f, 24.f));
  Picture(marker, "UI/Home/Marker");
  GameObject* upgrade = Node("Upgrade", &marker->transform, {1.f, 0.5f}, {-110.f, 0.f}, {200.f, 100.f});
  GameObject* arrow = Node("ArrowUp", &upgrade->transform, {0.f, 0.5f}, {30.f, 0.f}, {52.f, 52.f});
  Picture(arrow, "UI/Home/ArrowUp");
  GameObject* preview = Node("Text", &upgrade->transform, {0.5f, 0.5f}, {30.f, 0.f}, {140.f, 100.f});
  Label(preview, "2", 44, Color(0.18f, 0.6f, 0.25f, 1.f));
  for (GameObject* go : {upgrade, arrow, preview}) RightToLeftMirror::Attach(go);

  WordButton("UpgradeGold", &content->transform, {0.5f, 0.f}, {0.f, 260.f}, {540.f, 150.f}, "UI/ButtonGreen",
             "grow.upgrade", 56, nullptr);
  // Lies exactly over the gold button, so only one of the two may be active at a time. The "home"
  // script value names the advert as the offer at growth level 3 and gold at other levels.
  GameObject* adBtn = WordButton("UpgradeAd", &content->transform, {0.5f, 0.f}, {0.f, 260.f}, {540.f, 150.f},
                                 "UI/ButtonOrange", "grow.watch", 52, nullptr);
  NoAdMark(&adBtn->transform);
  GameObject* price = Node("Price", &content->transform, {0.5f, 0.f}, {0.f, 120.f}, {400.f, 80.f});
  // The coin price and the free label fill the same box, like the two buttons above, and are
  // switched in the same way.
  GameObject* coinPrice = Stretch("Coin", &price->transform);
  Picture(Node("Icon", &coinPrice->transform, {0.5f, 0.5f}, {-80.f, 0.f}, {70.f, 70.f}), "UI/Coin");
  Label(Node("Text", &coinPrice->transform, {0.5f, 0.5f}, {40.f, 0.f}, {180.f, 110.f}),
        std::to_string(HomeManager::kUpgradePrice), 48, kPanelInk);
  GameObject* adPrice = Stretch("Ad", &price->transform);
  Picture(Node("Icon", &adPrice->transform, {0.5f, 0.5f}, {-100.f, 0.f}, {70.f, 70.f}), "UI/AdIcon");
  Phrase(Node("Text", &adPrice->transform, {0.5f, 0.5f}, {40.f, 0.f}, {220.f, 110.f}), "grow.free", 48,
         kPanelInk);
  // Inside the panel's corner, as on the other panels.
  GameObject* close = PictureButton("Close", &content->transform, {1.f, 1.f}, {-30.f, -30.f}, {120.f, 120.f},
                                    "UI/Home/Close", nullptr);
  // With the pivot in its own top right corner, the button's corner lies 30 units inside the
  // panel's corner whatever the button's size.
  close->transform.SetPivot({1.f, 1.f});
  close->GetComponent<Image>()->preserveAspect = true;
  RightToLeftMirror::Attach(close);
  panel->SetActive(false);
}

void BuildTipsAndOverlay() {
  Transform* root = Root();
  if (!root) return;
  // The more-coin tip, faded as a whole; the island's offer of the same gold looks the same.
  GameObject* tip = Stretch("MoreCoin", root);
  auto* group = tip->AddComponent<CanvasGroup>();
  // Unlike the other tips this one is hidden by the group's alpha, so the mask can hold its final
  // 0.5 and the body its full scale from the start.
  group->alpha = 0.f;
  Dim("Mask", &tip->transform, Color(0.f, 0.f, 0.f, 0.5f));
  GameObject* body = Node("Content", &tip->transform, {0.5f, 0.5f}, {0.f, 0.f}, kMoreCoinSize);
  Picture(body, "UI/Panel", kWhite, true);
  // Also has to create the button "AddCoinBtn" inside the body, because BuildManager looks it up
  // by that path.
  BuildGoldOffer(body, {"tip.moreCoin.title", "tip.moreCoin.body", "tip.moreCoin.watch"},
                 HomeManager::kAdvertGold, "Close", "UI/Home/Close", Call<&HomeManager::CloseTips>());
  tip->SetActive(false);

  // The loading overlay over everything.
  GameObject* overlay = Stretch("LoadScene", root);
  Dim("Bg", &overlay->transform, kOverlay);
  GameObject* logo = Node("Logo", &overlay->transform, {0.5f, 0.5f}, {0.f, 260.f}, {720.f, 162.f});
  Picture(logo, "UI/Home/Logo");
  LogoTitle(logo, kGameTitle, 62);
  Phrase(Node("Hint", &overlay->transform, {0.5f, 0.5f}, {0.f, -300.f}, {700.f, 110.f}), "home.loading", 48,
         kWhite);
  LoadingBar(Node("Slider", &overlay->transform, {0.5f, 0.5f}, {0.f, -400.f}, {760.f, 44.f}), 7.f);
  Label(Node("LoadingText", &overlay->transform, {0.5f, 0.5f}, {0.f, -490.f}, {400.f, 100.f}), "", 46,
        kWhite);
  overlay->SetActive(false);
}

// Attaches the manager and fills its fields from the finished tree. It has to run last: the
// lookups go by path and their results are used at once, so each name must match the one given in
// the step that built it. Several targets, such as AllMap and LoadScene, are already inactive here
// and still have to be found.
void BuildManager() {
  GameObject* canvas = Current().canvas.Get();
  if (!canvas) return;
  auto find = [canvas](const char* path) { return canvas->Find(path); };
  auto* hm = canvas->AddComponent<HomeManager>();
  Current().manager = hm;
  hm->UserName = find("UserName")->GetComponent<InputField>();
  hm->Player = find("Player");
  hm->Gold = find("GoldInfo/Gold")->GetComponent<Text>();
  hm->settingBtn = find("Side/SettingBtn");
  hm->skinBtn = find("Side/SkinBtn");
  hm->growUpBtn = find("Side/GrowUpBtn");
  hm->buildBtn = find("Side/BuildBtn");
  hm->moreCoin = find("MoreCoin")->GetComponent<CanvasGroup>();
  hm->LoadScene = find("LoadScene");
  hm->slider = find("LoadScene/Slider")->GetComponent<Slider>();
  hm->loadingText = find("LoadScene/LoadingText")->GetComponent<Text>();
  hm->addCoinBtn = find("MoreCoin/Content/AddCoinBtn")->GetComponent<Button>();
  hm->allMap = find("AllMap");
  hm->unlockMapTip = find("UnlockMapTip");
  hm->curMapShellCount = find("ShellInfo/ShellCount")->GetComponent<Text>();
  hm->unlockTitleImage = Assets::Get<Sprite>("UI/Home/MapRowCurrent");
  // Filled in the order of the map table, so the index of a picture is also the index of its row
  // in the list.
  for (const auto& m : home_content::Maps()) hm->mapImage.push_back(Assets::Get<Sprite>(m.picture));
  hm->openGrowUpBtn = find("Side/GrowUpBtn")->GetComponent<Button>();
  hm->growUp = find("GrowUp");
  hm->skinCloseBtn = find("SkinShop/Panel/Body/CloseButton");
}

// Skins owned from the start (the shop's "have" entries) or bought or unlocked (stored "yes").
std::string OwnedSkins(const std::vector<SkinOffer>& offers) {
  // A comma goes in front of each name but the first, so two owned skins read "a,b" and none at
  // all gives an empty string.
  std::string out;
  for (const SkinOffer& o : offers)
    if (o.how == SkinType::have || SkinController::StoredAsOwned(o.name))
      out += (out.empty() ? "" : ",") + std::string(o.name);
  return out;
}

// A script's "set NAME VALUE" of a whole number from 0 to `most`; otherwise false, with *why.
bool WholeSetting(const char* name, const std::string& v, long most, int32_t& out, std::string* why) {
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  // The whole text has to be a number: "12a" stops at the "a" and is refused, as is -1. A number
  // too long for strtol comes back as the largest or smallest long and fails the range check, so
  // the cast below cannot lose digits.
  if (!end || *end != '\0' || n < 0 || n > most) {
    *why = std::string(name) + " is a whole number from 0 to " + std::to_string(most) + ", not '" + v + "'";
    return false;
  }
  out = static_cast<int32_t>(n);
  return true;
}

// Registered once for the whole run and not per visit, so the functions read LocalData and look up
// the manager each time they are called.
void RegisterValues() {
  RegisterDailyTideValues();
  // "set upgrades 5" gives the three growth values 5 (measuring what upgrades do in a match).
  ScriptValues::RegisterCheckedSetter("upgrades", [](const std::string& v, std::string* why) {
    int32_t value = 0;
    if (!WholeSetting("upgrades", v, 1000, value, why)) return false;
    // Changes the values in memory and stores them under their preference keys, so they hold now
    // and after a restart. The growth level is not touched and can differ from what these values
    // suggest.
    LocalData::curDefaultSize = LocalData::curGrowthRate = LocalData::curMoveSpeed = value;
    PreferenceStore::SetInt("DefaultSize", value);
    PreferenceStore::SetInt("GrowthRate", value);
    PreferenceStore::SetInt("MoveSpeed", value);
    return true;
  });
  ScriptValues::RegisterCheckedSetter("shells", [](const std::string& v, std::string* why) {
    int32_t n = 0;
    if (!WholeSetting("shells", v, 100000, n, why)) return false;
    // HandleMapCount takes a change, not a total: going from 12 shells to 30 passes 18, and back
    // again -18. The gold setter below works the same way.
    LocalData::HandleMapCount(n - LocalData::mapCount);
    return true;
  });
  ScriptValues::RegisterCheckedSetter("gold", [](const std::string& v, std::string* why) {
    int32_t n = 0;
    if (!WholeSetting("gold", v, 100000000, n, why)) return false;
    LocalData::HandleGold(n - LocalData::curGold);
    return true;
  });
  ScriptValues::Register("scene", [] { return Engine::Current().ActiveSceneName(); });
  // Single parts of "home", for checks that expect one of them.
  ScriptValues::Register("home.gold", [] { return std::to_string(LocalData::curGold); });
  ScriptValues::Register("home.name", [] { return LocalData::userName; });
  ScriptValues::Register("home.map", [] { return std::to_string(LocalData::curMap); });
  ScriptValues::Register("home.panel", [] {
    HomeManager* hm = HomeManager::hg.Get();
    return hm ? hm->OpenPanel() : std::string("none");
  });
  ScriptValues::Register("home.upgrades", [] {
    // Four numbers in a fixed order, separated by spaces: level, size, growth rate, move speed.
    return std::to_string(LocalData::curGrowUpLevel) + " " + std::to_string(LocalData::curDefaultSize) + " " +
           std::to_string(LocalData::curGrowthRate) + " " + std::to_string(LocalData::curMoveSpeed);
  });
  ScriptValues::Register("home", [] {
    // One line of name=value parts, so a single read gives the whole state. Without a home manager
    // the panel reads "none", while the other parts still come from the stored data.
    std::ostringstream o;
    HomeManager* hm = HomeManager::hg.Get();
    o << "gold=" << LocalData::curGold << " name=" << LocalData::userName << " shells=" << LocalData::mapCount
      << " map=" << LocalData::curMap << " level=" << LocalData::curGrowUpLevel
      << " size=" << LocalData::curDefaultSize << " growth=" << LocalData::curGrowthRate
      << " speed=" << LocalData::curMoveSpeed << " skin=" << LocalData::curWhirlpoolSkin
      << " arrow=" << LocalData::curArrowSkin << " ownedSkins=" << OwnedSkins(WhirlpoolOffers())
      << " ownedArrows=" << OwnedSkins(ArrowOffers()) << " language=" << Localization::Language()
      << " panel=" << (hm ? hm->OpenPanel() : "none")
      << " offer=" << (LocalData::curGrowUpLevel == 3 ? "advert" : "gold");
    return o.str();
  });
}

}  // namespace

// Has to run before the home scene is first loaded. It only registers phrases, cards, steps and
// values; no object of the screen is built until the scene loads.
void RegisterHomeScene() {
  hometext::AddPhrasesHome();
  // The maps' names and cards come from the map table.
  Localization::AddPhrases(home_content::MapPhrases());
  // Set before the picture paths are read below and before any picture is made.
  art::SetMapCards(home_content::MapCards());
  // A background load makes the pictures first, a few a frame, then builds the screen in parts.
  std::vector<Engine::SceneStep> preparation;
  // Each step makes one picture, so a load can spread them over frames. The path is captured by
  // value because the step runs long after this loop has ended.
  for (const std::string& path : art::HomePicturePaths())
    preparation.push_back([path] { art::MakeHomePicture(path); });
  Engine::RegisterScenePreparation(scenes::kHome, std::move(preparation));
  // The order is fixed: the canvas comes first because the others need it, the panels follow from
  // bottom to top, and the manager comes last because it looks up what they built.
  Engine::RegisterScene(scenes::kHome, std::vector<Engine::SceneStep>{
                                           BuildCanvasAndInfo, BuildSideAndModes, BuildPanels, BuildMapPanel,
                                           BuildUpgradePanel, BuildTipsAndOverlay, BuildManager});
  RegisterValues();
}
