// The match's screens drawn in a real window: the start countdown, Classic and Single in play, the
// death panel and the results. Each screenshot is also kept (build folder, match-screens/) to look at.
#include <gtest/gtest.h>

#include <functional>

#include "gui/GuiFixture.h"
#include "gui/LayoutAudit.h"
#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/MatchCues.h"
#include "match/PlayerController.h"
#include "match_ui/MatchPause.h"
#include "match_ui/MenuManager.h"
#include "platform/app/App.h"
#include "platform/app/Backend.h"
#include "platform/device/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LanguageManager.h"
#include "support/MatchFixture.h"

using namespace tw;

namespace {

// Plays matches in a real 360 by 640 window and judges them by the picture as well as by component
// state. Most tests start a match, step time on, call Shoot for one more frame, then measure how
// much of an element's rectangle carries its own colour. The last test audits the layout of nine
// screens in four languages instead. The window lives in the fixture beside the inherited engine,
// and both must be released in a set order.
constexpr int kWidth = 360;
constexpr int kHeight = 640;

class MatchScreensTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    // Skipping returns from SetUp and GoogleTest leaves out the test body, but TearDown still
    // runs, then with no window to release.
    if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    Screen::SetSize(kWidth, kHeight);
    backend = OpenWindow(*engine, kWidth, kHeight);
    ASSERT_NE(backend, nullptr);
    KeepLibrariesLoaded();
    // Windows of tests run side by side take the focus from each other; the pause on focus loss
    // would cover these screens.
    MatchCues::Get().pause = false;
  }
  void TearDown() override {
    // The cues are shared by the whole process, so the pause switched off in SetUp has to be
    // restored for later tests.
    MatchCues::Get() = MatchCues{};
    Screen::SetFocused(true);
    // The engine goes while the window it was drawn in still exists, and before the base class
    // tears down the rest.
    engine.reset();
    backend.reset();
    RenderSettings::Reset();
    MatchFixture::TearDown();
  }

  // The extra frame makes the picture show the present state. It also moves the match on by a
  // frame, so texts read afterwards belong to the moment of the picture.
  Shot Shoot(const std::string& name) {
    backend->PumpEvents();
    StepFrames(1);
    return TakeShot(*backend, "match-screens/" + name + ".png");
  }

  // Share of the element's screen rectangle drawn in (about) the element's own colour.
  static float ShareOfColour(const Shot& p, GameObject* element, Vec3 colour, float tolerance = 40.f) {
    Vec2 mn, mx;
    element->transform.WorldRect(mn, mx);
    int hits = 0, total = 0;
    // The rectangle is cut to the picture, so only its visible part counts. With mn.x at -4.5 and
    // mx.x at 20.7 the columns run from 0 to 19.
    for (int y = std::max(0, static_cast<int>(mn.y)); y < std::min(p.height, static_cast<int>(mx.y)); ++y)
      for (int x = std::max(0, static_cast<int>(mn.x)); x < std::min(p.width, static_cast<int>(mx.x)); ++x) {
        ++total;
        Vec3 c = p.Rgb(x, y);
        // The distance is taken over all three channels, which lets slightly blended pixels count:
        // an offset of 20 in each is about 35 and passes the default 40, while 30 in each is about
        // 52 and fails.
        if (glm::length(c - colour) < tolerance) ++hits;
      }
    // A rectangle wholly off the picture gives 0, so the callers' lower bounds fail without a
    // division by zero.
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.f;
  }
  // Scales the 0 to 1 colour to the 0 to 255 range of the picture's pixels and drops alpha.
  static Vec3 ColourOf(const Graphic& g) { return Vec3(g.color) * 255.f; }
  // Share of pixels around a screen point that differ from the sea at a point far from anything.
  static float NotSea(const Shot& p, Vec2 at, int radius, Vec3 sea) {
    int hits = 0, total = 0;
    // Both ends are included: radius 6 looks at 13 by 13, or 169 pixels.
    for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y)
      for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x) {
        // Pixels beyond the edge count neither as hits nor in the total.
        if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
        ++total;
        if (glm::length(p.Rgb(x, y) - sea) > 30.f) ++hits;
      }
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.f;
  }
  // Looked up at each call, so no pointer is kept from one match to the next.
  GameObject* Canvas() const { return engine->FindObject("Canvas"); }

  // What the screens overlap on purpose: a text's drop shadow (the sibling "<name>Shadow" just under
  // it) and coins in flight to the counter.
  LayoutAuditOptions Intended() const {
    LayoutAuditOptions o;
    // A std::function, because the lambda has to call itself by name to go down the tree.
    std::function<void(Transform*, const std::string&)> walk = [&](Transform* t, const std::string& path) {
      for (int i = 0; i < t->ChildCount(); ++i) {
        Transform* c = t->GetChild(i);
        const std::string& n = c->gameObject->name;
        const std::string p = path + "/" + n;
        // "ScoreShadow" is ignored only if a sibling "Score" exists; a shadow without its text is
        // still audited. The length test keeps out an element named just "Shadow", which would
        // leave no name to look for.
        const bool shadow = n.size() > 6 && n.ends_with("Shadow") && t->Find(n.substr(0, n.size() - 6));
        if (shadow || n == "AddGold") {
          o.ignore.push_back(p);
        } else {
          walk(c, p);
        }
      }
    };
    if (GameObject* root = Canvas()) walk(&root->transform, "Canvas");
    return o;
  }

  // As a member of the derived class this would be destroyed before the inherited engine, hence
  // the explicit resets in TearDown.
  std::unique_ptr<Backend> backend;
};

TEST_F(MatchScreensTest, TheCountdownShowsItsDigitInTheMiddle) {
  StartMatch("Classic");
  StepSeconds(0.3f);
  Shot p = Shoot("countdown");
  ASSERT_GT(p.width, 0);
  Text* digit = Canvas()->Find("CountDown/CountDownText")->GetComponent<Text>();
  ASSERT_EQ(digit->GetText(), "3");
  Vec2 mn, mx;
  digit->gameObject->transform.WorldRect(mn, mx);
  // The centre may lie up to 36 pixels from column 180.
  EXPECT_NEAR((mn.x + mx.x) / 2.f, kWidth / 2.f, kWidth * 0.1f) << "the digit stands in the middle";
  // The bound is low because the strokes of a glyph fill only a small part of its box.
  EXPECT_GT(ShareOfColour(p, digit->gameObject, ColourOf(*digit)), 0.05f)
      << "the digit is drawn in its colour";
}

TEST_F(MatchScreensTest, ClassicInPlayShowsTheClockTheTopThreeAndThePlayersWhirlpool) {
  StartMatch("Classic");
  SkipCountdown();
  StepSeconds(2.f);
  Shot p = Shoot("classic");
  ASSERT_GT(p.width, 0);
  Text* timer = menu()->timerText.Get();
  // Read after the two seconds stepped above and the one frame of Shoot.
  EXPECT_EQ(timer->GetText(), "118s");
  EXPECT_GT(ShareOfColour(p, timer->gameObject, ColourOf(*timer)), 0.03f);
  Vec2 mn, mx;
  timer->gameObject->transform.WorldRect(mn, mx);
  // Screen y grows upwards, so the top means a lower edge above 544 of 640.
  EXPECT_GT(mn.y, kHeight * 0.85f) << "the clock sits at the top";
  for (const Ref<GameObject>& rowRef : menu()->RankList) {
    GameObject* row = rowRef.Get();
    Text* name = row->Find("Name")->GetComponent<Text>();
    EXPECT_GT(ShareOfColour(p, name->gameObject, ColourOf(*name)), 0.02f) << name->GetText();
    row->transform.WorldRect(mn, mx);
    EXPECT_LT(mx.x, kWidth * 0.6f) << "the ranking sits on the left";
  }
  Camera* cam = Camera::Main();
  ASSERT_NE(cam, nullptr);
  Vec3 at = cam->WorldToScreen(player()->transform->Position());
  // Pixel (355, 5), near the bottom right corner, stands for the sea; anything drawn over that
  // corner would upset the comparison.
  Vec3 sea = p.Rgb(kWidth - 5, 5);
  EXPECT_GT(NotSea(p, Vec2(at), 6, sea), 0.5f) << "the player's whirlpool is drawn where it is";
}

TEST_F(MatchScreensTest, SingleInPlayShowsScoreAndLevel) {
  StartMatch("Single");
  SkipCountdown();
  player()->AddScore(9);
  StepSeconds(1.f);
  Shot p = Shoot("single");
  ASSERT_GT(p.width, 0);
  EXPECT_EQ(menu()->scoreText->GetText(), "9");
  EXPECT_EQ(menu()->levelText->GetText(), "2");
  EXPECT_GT(ShareOfColour(p, menu()->scoreText->gameObject, ColourOf(*menu()->scoreText)), 0.02f);
  EXPECT_GT(ShareOfColour(p, menu()->levelText->gameObject, ColourOf(*menu()->levelText)), 0.02f);
}

TEST_F(MatchScreensTest, TheDeathPanelCountsDown) {
  StartMatch("Classic");
  SkipCountdown();
  auto* rival = gm()->AIList[0]->GetComponent<AiController>();
  // The score makes the rival the larger of the two before it is put on the player, so the player
  // is the one swallowed.
  rival->AddScore(30);
  rival->transform->SetPosition(player()->transform->Position());
  StepSeconds(1.f);
  Shot p = Shoot("death");
  ASSERT_GT(p.width, 0);
  ASSERT_TRUE(menu()->GameDie->ActiveInHierarchy());
  Text* count = menu()->GameDie->Find("CountDown")->GetComponent<Text>();
  // The second stepped above covers both the swallow and the start of the count.
  EXPECT_EQ(count->GetText(), "4");
  EXPECT_GT(ShareOfColour(p, count->gameObject, ColourOf(*count)), 0.03f);
}

TEST_F(MatchScreensTest, TheEndOfTheMatchShowsTheResults) {
  StartMatch("Classic");
  SkipCountdown();
  gm()->GameOver();
  StepSeconds(1.5f);
  Shot p = Shoot("results");
  ASSERT_GT(p.width, 0);
  Text* gold = menu()->getGoldText.Get();
  ASSERT_TRUE(gold->gameObject->ActiveInHierarchy());
  // Searching back from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(gold->GetText().rfind("+ ", 0), 0u);
  EXPECT_GT(ShareOfColour(p, gold->gameObject, ColourOf(*gold)), 0.02f);
  ASSERT_EQ(gm()->RankCanvas->ChildCount(), 8);
  GameObject* firstRow = gm()->RankCanvas->GetChild(0)->gameObject;
  Text* name = firstRow->Find("Content/Text")->GetComponent<Text>();
  EXPECT_GT(ShareOfColour(p, name->gameObject, ColourOf(*name)), 0.02f);
}

// Every match screen in every language, audited as drawn: no two texts or plates overlap, no text
// leaves its box, no glyph is missing.
TEST_F(MatchScreensTest, EveryMatchScreenIsLaidOutCleanlyInEveryLanguage) {
  // Inside this test the name hides the engine's Screen class.
  struct Screen {
    const char* name;
    const char* mode;
    std::function<void()> reach;  // from the end of the start countdown
  };
  // The component is looked up when a screen is reached, since the canvas is found only after its
  // match has started.
  auto pause = [this] { return Canvas()->GetComponent<MatchPause>(); };
  auto swallowed = [this] {
    auto* rival = gm()->AIList[0]->GetComponent<AiController>();
    rival->AddScore(30);
    rival->transform->SetPosition(player()->transform->Position());
    StepSeconds(1.f);
  };
  // A chest swallowed, the match over and its results left for the chest page.
  auto chestPage = [this] {
    menu()->GetCase();
    StepSeconds(3.5f);
    gm()->GameOver();
    StepSeconds(1.f);
    menu()->ContinueButton();
    StepSeconds(0.5f);
  };
  const Screen screens[] = {
      {"hud", "Classic", [this] { StepSeconds(2.f); }},
      {"death", "Classic", swallowed},
      {"kill", "Classic",
       [this] {
         // The reverse of the death case: the player gets the score, so the rival put on top of it
         // is swallowed.
         player()->AddScore(30);
         auto* rival = gm()->AIList[0]->GetComponent<AiController>();
         rival->transform->SetPosition(player()->transform->Position());
         StepSeconds(0.6f);
         // A failure here leaves only this lambda; it is recorded, and the screenshot and audit
         // still follow.
         ASSERT_EQ(gm()->KillNum, 1);
       }},
      {"pause", "Classic", [&] { pause()->Pause(); }},
      {"pause-confirm", "Classic",
       [&] {
         pause()->Pause();
         pause()->GoHome();
       }},
      {"results-classic", "Classic",
       [this] {
         gm()->GameOver();
         StepSeconds(1.5f);
       }},
      {"results-single", "Single",
       [this] {
         gm()->GameOver();
         StepSeconds(2.5f);
       }},
      {"chest", "Classic", chestPage},
      {"chest-claimed", "Classic",
       [&] {
         chestPage();
         menu()->OpenCase();
         StepSeconds(1.f);
         menu()->ClaimGold();
         StepSeconds(0.3f);
       }},
  };
  const std::pair<const char*, Language> languages[] = {{"English", Language::English},
                                                        {"Chinese", Language::Chinese},
                                                        {"Arabic", Language::Arabic},
                                                        {"ChineseTw", Language::ChineseTw}};
  // Four languages by nine screens make 36 matches. The language is set before StartMatch, and
  // each screen gets a new match, so none starts out paused or already over.
  for (const auto& [name, language] : languages) {
    LanguageManager::Ensure()->SetLanguage(language);
    for (const Screen& screen : screens) {
      SCOPED_TRACE(std::string(name) + " " + screen.name);
      StartMatch(screen.mode);
      SkipCountdown();
      screen.reach();
      Shoot(std::string("audit-") + name + "-" + screen.name);
      // Intended runs after the screen is reached and drawn, because it lists the shadows and
      // flying coins that exist at that moment.
      ExpectCleanLayout(*engine, std::string(name) + " " + screen.name, Intended());
    }
  }
  // The language outlasts the fixture's engine, so it is put back for the tests that follow.
  LanguageManager::Ensure()->SetLanguage(Language::English);
}

}  // namespace
