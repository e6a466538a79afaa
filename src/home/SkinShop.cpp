/*
 * Builds the skin shop under the home canvas: a dimmed panel with title, gold box, preview, action
 * row and a scrolling pair of lists. The whole tree is made under an inactive root, then
 * SkinController is added, given its parts and started by activating the root. Object names are
 * part of the contract, because the controller finds "Panel", "NoAd" and each skin's entry by
 * name. Tile sizes and list heights set here are provisional; the controller works out the real
 * ones from the canvas width.
 */
#include "home/SkinShop.h"

#include "home/PanelWidgets.h"
#include "home/RightToLeftMirror.h"
#include "home/ShopScriptValues.h"
#include "home/SkinController.h"
#include "home/content/PhrasesShop.h"
#include "home/content/SkinOffers.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShrinkToFit.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "services/HomeWidgets.h"

using namespace tw;
using namespace panel;

namespace {

// Sizes in canvas units; the canvas is 1920 high and about 1080 wide on a phone.
constexpr float kBodyMarginX = 30.f;
constexpr float kBodyMarginY = 70.f;
constexpr float kTitleY = -90.f;
constexpr float kCloseSize = 130.f;
constexpr float kGoldLeft = 20.f;
constexpr float kGoldWidth = 240.f;
constexpr float kTitleLeft = kGoldLeft + kGoldWidth + 10.f;
constexpr float kTitleRight = 200.f;  // the close button grows to 172 on wide screens
// The blocks stack downwards with 30 units between them: the preview covers 190 to 570 below the
// body's upper edge, the actions 600 to 740, and the list starts at 770. Changing one height means
// moving those beneath it.
constexpr float kPreviewTop = -190.f;
constexpr float kPreviewHeight = 380.f;
constexpr float kActionsTop = -600.f;
constexpr float kActionsHeight = 140.f;
constexpr float kListTop = -770.f;
constexpr float kListBottom = 30.f;
constexpr float kSectionTitleHeight = 110.f;
constexpr float kTileInset = 14.f;
constexpr float kEntryPictureShare = 0.66f;

constexpr Color kPreviewWater{0.36f, 0.66f, 0.9f, 1.f};

// A row across the body at `top` below its upper edge.
GameObject* Row(const std::string& name, GameObject* parent, float top, float height, float sideMargin) {
  GameObject* go = GameObject::Create(name, &parent->transform);
  Transform& t = go->transform;
  // Anchored to both ends of the parent's upper edge, so the width in SetSizeDelta is a difference
  // from the parent's: a side margin of 50 gives -100. Since y points up, top is negative for a
  // row inside the parent.
  t.SetAnchors({0.f, 1.f}, {1.f, 1.f});
  t.SetPivot({0.5f, 1.f});
  t.SetSizeDelta({-2.f * sideMargin, height});
  t.SetAnchoredPosition({0.f, top});
  return go;
}

// A pill button with a label (and an optional icon before it).
GameObject* ActionButton(const std::string& name, GameObject* parent, const char* face, const char* icon,
                         std::function<void()> onClick) {
  GameObject* go = Node(name, parent, {0.f, 0.f}, {420.f, kActionsHeight});
  FaceButton(go, face, std::move(onClick));
  if (icon) Picture(Node("Icon", go, {-130.f, 6.f}, {92.f, 92.f}), icon);
  return go;
}

void BuildEntry(GameObject* grid, const SkinOffer& offer, Type kind, ToggleGroup* group) {
  // The object's name does three jobs: it is the key under which ownership is stored, the name
  // SkinController compares with the skin in use, and the one it wears. A renamed offer therefore
  // loses its stored ownership.
  GameObject* go = Node(offer.name, grid, {0.f, 0.f}, {300.f, 300.f});
  GameObject* tile = Stretch("Tile", go);
  tile->transform.SetSizeDelta({-kTileInset, -kTileInset});
  Image* tileImage = Picture(tile, "UI/SkinTile", true);
  GameObject* selected = Stretch("Selected", go);
  selected->transform.SetSizeDelta({-kTileInset, -kTileInset});
  Image* mark = Picture(selected, "UI/SkinTileOn");

  GameObject* picture = Stretch("SkinImage", go);
  // With a share of 0.66 the picture spans 0.17 to 0.83 of the width and, raised by 0.06, 0.23 to
  // 0.89 of the height, which leaves room for the price below.
  picture->transform.SetAnchors({0.5f - kEntryPictureShare / 2.f, 0.5f - kEntryPictureShare / 2.f + 0.06f},
                                {0.5f + kEntryPictureShare / 2.f, 0.5f + kEntryPictureShare / 2.f + 0.06f});
  Image* skin = Picture(picture, "Skin/" + std::string(offer.name));
  skin->preserveAspect = true;

  // The price under the picture, or the advert mark in the corner, until the skin is owned.
  GameObject* price = Stretch("PriceTag", go);
  price->transform.SetAnchors({0.1f, 0.04f}, {0.9f, 0.24f});
  Picture(Node("Coin", price, {-62.f, 0.f}, {52.f, 52.f}), "UI/Coin");
  Label(Node("Price", price, {50.f, 0.f}, {160.f, 104.f}), std::to_string(offer.price), 44, kGoldInk,
        TextAnchor::MiddleLeft);
  GameObject* ad = Node("AdTag", go, {-56.f, 56.f}, {80.f, 80.f}, {1.f, 0.f});
  Picture(ad, "UI/AdIcon");

  auto* toggle = go->AddComponent<Toggle>();
  toggle->targetGraphic = tileImage;
  toggle->graphic = mark;
  // Both lists get the same group, so selecting an arrow switches off the selected whirlpool and
  // the shop has one selection at a time.
  toggle->SetGroup(group);
  auto* entry = go->AddComponent<SkinSelect>();
  entry->Price = offer.price;
  entry->SkinType = offer.how;
  entry->type = kind;
  entry->toggle = toggle;
  entry->skinImage = skin;
  entry->priceTag = price;
  entry->adTag = ad;
  // Shows the tags for the offer as sold; InitSkinList refreshes them once it has read from the
  // store whether the skin is owned.
  entry->RefreshTags();
  // Entry and toggle sit on the same object, so the captured pointer lasts as long as the toggle
  // that calls it.
  toggle->onValueChanged.AddListener([entry](bool on) { entry->SelectSkin(on); });
}

GameObject* BuildList(GameObject* content, const char* name, const char* titleKey,
                      const std::vector<SkinOffer>& offers, Type kind, ToggleGroup* group) {
  GameObject* title = Node(std::string(name) + "Title", content, {0.f, 0.f}, {900.f, kSectionTitleHeight});
  Phrase(title, titleKey, 48, kInk, TextAnchor::MiddleLeft);
  GameObject* grid = Node(name, content, {0.f, 0.f}, {900.f, 300.f});
  grid->AddComponent<GridLayoutGroup>();
  for (const SkinOffer& offer : offers) BuildEntry(grid, offer, kind, group);
  return grid;
}

}  // namespace

void BuildSkinShop(GameObject& homeCanvas) {
  AddShopPhrases();
  RegisterShopScriptValues();
  GameObject* root = Stretch("SkinShop", &homeCanvas);
  root->SetActive(false);  // everything is wired before the controller's creation step
  auto* group = root->AddComponent<ToggleGroup>();

  GameObject* panelGo = Stretch("Panel", root);
  // The controller's tween runs between this scale and 1, so closing shrinks the panel back to
  // exactly what is set here.
  panelGo->transform.SetLocalScale(Vec3(0.f));
  auto* dim = panelGo->AddComponent<Image>();
  dim->color = kDim;  // also keeps taps off the home screen beneath

  GameObject* body = Stretch("Body", panelGo);
  body->transform.SetSizeDelta({-2.f * kBodyMarginX, -2.f * kBodyMarginY});
  Picture(body, "UI/Panel", true);

  // The title takes the room between the gold box and the close button, so a narrow phone keeps
  // the three apart.
  GameObject* title = Row("Title", body, kTitleY + 70.f, 140.f, 0.f);
  // The title keeps 270 clear on the left and 200 on the right, and moves by half the difference,
  // 35. In a body 1020 wide it is 550 wide and runs from 270 to 820.
  title->transform.SetSizeDelta({-(kTitleLeft + kTitleRight), 140.f});
  // The pivot is on the upper edge, so y = -90 + 70 = -20 puts the middle of the 140-high title at
  // -90, level with the gold box.
  title->transform.SetAnchoredPosition({(kTitleLeft - kTitleRight) / 2.f, kTitleY + 70.f});
  // A long translation steps down in size rather than wrap above the panel on a narrow phone.
  ShrinkToFit::Attach(Phrase(title, "shop.title", 60, kInk), 36);
  RightToLeftMirror::Attach(title);

  // Held through a handle: the controller is added last, after every part it refers to.
  auto ctrl = std::make_shared<Ref<SkinController>>();
  // Makes a click handler from a controller method. The handlers share the handle, which is empty
  // now and filled once the controller is added at the end; a click without a live controller does
  // nothing.
  auto call = [ctrl](void (SkinController::*fn)()) {
    return [ctrl, fn] {
      if (SkinController* c = ctrl->Get()) (c->*fn)();
    };
  };

  // Pinned by its corner: the home screen's layout step may resize it.
  GameObject* close = Node("CloseButton", body, {-16.f, -16.f}, {kCloseSize, kCloseSize}, {1.f, 1.f});
  close->transform.SetPivot({1.f, 1.f});
  FaceButton(close, "UI/CloseRed", call(&SkinController::CloseSkin));
  RightToLeftMirror::Attach(close);

  GameObject* goldBox =
      Node("GoldBox", body, {kGoldLeft + kGoldWidth / 2.f, kTitleY}, {kGoldWidth, 90.f}, {0.f, 1.f});
  Picture(goldBox, "UI/RowNormal");
  Picture(Node("Coin", goldBox, {-78.f, 0.f}, {70.f, 70.f}), "UI/Coin");
  Text* gold = Label(Node("Gold", goldBox, {30.f, 0.f}, {150.f, 108.f}), "0", 46, kWhite);
  RightToLeftMirror::Attach(goldBox);

  GameObject* preview = Row("Preview", body, kPreviewTop, kPreviewHeight, 50.f);
  // The preview shows the skins on sea water, as a match does.
  Picture(preview, "UI/SkinTile")->color = kPreviewWater;
  GameObject* skinPreview = Node("CurrentSkin", preview, {-150.f, 0.f}, {330.f, 330.f});
  RightToLeftMirror::Attach(skinPreview);
  Image* currentSkin = Picture(skinPreview, "Skin/skin_blue");
  currentSkin->preserveAspect = true;
  GameObject* arrowPreview = Node("CurrentArrow", preview, {220.f, 0.f}, {200.f, 200.f});
  RightToLeftMirror::Attach(arrowPreview);
  Image* currentArrow = Picture(arrowPreview, "Skin/arrow_0");
  currentArrow->preserveAspect = true;

  GameObject* actions = Row("Actions", body, kActionsTop, kActionsHeight, 50.f);
  // The mark and its label sit centred together; the row turns round in a right-to-left language.
  GameObject* inUse = Node("CurrentUse", actions, {0.f, 0.f}, {560.f, kActionsHeight});
  auto* inUseRow = inUse->AddComponent<HorizontalLayoutGroup>();
  inUseRow->childAlignment = TextAnchor::MiddleCenter;
  inUseRow->childForceExpandWidth = false;
  inUseRow->childForceExpandHeight = false;
  inUseRow->spacing = 16.f;
  Picture(Node("Check", inUse, {0.f, 0.f}, {100.f, 100.f}), "UI/Check");
  GameObject* inUseLabel = Node("Label", inUse, {0.f, 0.f}, {380.f, 120.f});
  Phrase(inUseLabel, "shop.inUse", 50, Color(0.16f, 0.55f, 0.2f, 1.f))->wrap = false;
  // The label's width follows its text, so the row centres the check and the words together
  // whatever the length of the translation.
  inUseLabel->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  GameObject* use =
      ActionButton("UseButton", actions, "UI/ButtonGreen", nullptr, call(&SkinController::SkinUseButton));
  Phrase(Node("Label", use, {0.f, 6.f}, {380.f, 120.f}), "shop.use", 52, kWhite);
  GameObject* buy =
      ActionButton("BuyButton", actions, "UI/ButtonOrange", "UI/Coin", call(&SkinController::SkinBuyButton));
  Text* buyPrice = Label(Node("Price", buy, {40.f, 6.f}, {240.f, 120.f}), "0", 56, kWhite);
  GameObject* adButton = Node("AdButton", actions, {0.f, 0.f}, {420.f, kActionsHeight});
  // Gets no click handler here, because SkinController::Awake adds UnlockByAdvert to it. The outer
  // AdButton is what the controller shows or hides, while AdLoad enables or disables this inner
  // button.
  GameObject* unlock = ActionButton("UnlockButton", adButton, "UI/ButtonGreen", "UI/AdIcon", nullptr);
  Phrase(Node("Label", unlock, {50.f, 6.f}, {260.f, 120.f}), "shop.free", 52, kWhite);
  // Nothing to tap until an advert is ready: the same no-advert face as every advert button.
  homeui::NoAdMark(&unlock->transform, {"Label", "Icon"});

  // The lists scroll under the preview.
  GameObject* list = GameObject::Create("List", &body->transform);
  list->transform.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  list->transform.SetPivot({0.5f, 0.5f});
  // The 60 taken off here and the body's 2 * 30 make up the 120 of kGridMargin in
  // SkinController.cpp; change them together, or three cells no longer match the width of the
  // list.
  list->transform.SetSizeDelta({-60.f, kListTop - kListBottom});
  // With the height reduced by 800 and the centre lowered by 370, the list ends 770 below the
  // body's upper edge and 30 above its lower one.
  list->transform.SetAnchoredPosition({0.f, (kListTop + kListBottom) / 2.f});
  GameObject* viewport = Stretch("Viewport", list);
  viewport->AddComponent<RectMask2D>();
  auto* viewportHit = viewport->AddComponent<Image>();
  viewportHit->color = Color(1.f, 1.f, 1.f, 0.f);  // catches drags between the tiles
  GameObject* content = GameObject::Create("Content", &viewport->transform);
  content->transform.SetAnchors({0.f, 1.f}, {1.f, 1.f});
  content->transform.SetPivot({0.5f, 1.f});
  content->transform.SetSizeDelta({0.f, 0.f});
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  column->childControlWidth = true;
  column->childForceExpandWidth = true;
  // Heights stay with the children: SkinController::Layout gives each grid the height of its rows,
  // and a column that controlled height would override it.
  column->childControlHeight = false;
  column->childForceExpandHeight = false;
  column->spacing = 10.f;
  auto* fitter = content->AddComponent<ContentSizeFitter>();
  // Content starts with no height and grows to the sum of titles, grids and gaps, which tells the
  // scroll view how far it can go.
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  GameObject* whirlpools =
      BuildList(content, "WhirlpoolSkin", "shop.whirlpools", WhirlpoolOffers(), Type::whirlpool, group);
  GameObject* arrows = BuildList(content, "ArrowSkin", "shop.arrows", ArrowOffers(), Type::arrow, group);
  auto* scroll = list->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  scroll->horizontal = false;

  auto* c = root->AddComponent<SkinController>();
  *ctrl = c;
  c->whirlpoolSkin = whirlpools->GetComponent<GridLayoutGroup>();
  c->arrowSkin = arrows->GetComponent<GridLayoutGroup>();
  c->currentSkin = currentSkin;
  c->currentArrow = currentArrow;
  c->CurrentUse = inUse;
  c->UseButton = use;
  c->BuyButton = buy;
  c->AdButton = adButton;
  c->BuyPrice = buyPrice;
  c->unLockBtn = unlock->GetComponent<Button>();
  c->goldText = gold;
  // Activation lets Awake run, which needs "Panel" and unLockBtn, and then Start, which needs both
  // grids, so the fields above have to be set by now. openTips, goldChanged and whirlpoolSkinUsed
  // are still empty here, and the shop checks each before calling it.
  root->SetActive(true);
}
