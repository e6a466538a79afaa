/*
 * Drives a text field the way a player would, with taps, typed text and key presses, and checks
 * what it holds, which events it raises and when it has focus. The base fixture builds one canvas
 * with the field and a second box to tap, and collects the field's two events in vectors that the
 * tests compare in order. A tap on the field has to come before typed text counts. The derived
 * fixture adds a caret and a focus mark and swaps the shared text measure for simple arithmetic,
 * so font steps and caret positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

class InputFieldTest : public SceneFixture {
 protected:
  // The field and the second box sit 800 units apart vertically, more than the height of either,
  // so a tap on one cannot land on the other.
  void SetUp() override {
    SceneFixture::SetUp();
    Screen::SetSize(720, 1280);
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakeRect("Name", canvas, {0, 300}, {600, 100});
    go->AddComponent<Image>();
    GameObject* text = MakeRect("Text", go, {0, 0}, {580, 90});
    GameObject* hint = MakeRect("Placeholder", go, {0, 0}, {580, 90});
    field = go->AddComponent<InputField>();
    field->textComponent = text->AddComponent<Text>();
    Text* hintText = hint->AddComponent<Text>();
    hintText->SetText("Your name");
    field->placeholder = hintText;
    // Both listeners write into the fixture through this, so the two vectors have to live as long
    // as the field can raise events.
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    MakeRect("Elsewhere", canvas, {0, -500}, {300, 300})->AddComponent<Image>();
  }
  InputField* field = nullptr;
  // One entry per event, in the order raised; comparing a whole vector therefore checks the number
  // of events as well as their text.
  std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingBackspaceAndEnter) {
  StepFrames(1);
  EXPECT_TRUE(field->placeholder->Enabled());
  TypeText(*engine, "ignored");  // not focused yet
  EXPECT_EQ(field->GetText(), "");
  TapPath(*engine, "Canvas/Name");
  EXPECT_TRUE(field->IsFocused());
  TypeText(*engine, "Jo");
  // A chunk of text arrives as one change however many characters it holds: this call adds three
  // characters but a single entry to changes.
  TypeText(*engine, "é日本");
  EXPECT_EQ(field->GetText(), "Joé日本");
  EXPECT_EQ(field->textComponent->GetText(), "Joé日本");
  EXPECT_FALSE(field->placeholder->Enabled());
  // Backspace removes a whole character, not a byte: the text goes from ten bytes to seven here,
  // and cutting one byte would leave broken UTF-8.
  PressKey(*engine, Key::Backspace);  // 本 is three bytes
  EXPECT_EQ(field->GetText(), "Joé日");
  PressKey(*engine, Key::Backspace);
  PressKey(*engine, Key::Backspace);  // é is two
  EXPECT_EQ(field->GetText(), "Jo");
  EXPECT_TRUE(ends.empty());
  PressKey(*engine, Key::Enter);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Jo"}));
  // Two typed chunks and three backspaces make five entries. The text sent before focus and the
  // Enter key add none.
  EXPECT_EQ(changes, (std::vector<std::string>{"Jo", "Joé日本", "Joé日", "Joé", "Jo"}));
  TypeText(*engine, "x");
  EXPECT_EQ(field->GetText(), "Jo") << "typing after the edit ended";
}

TEST_F(InputFieldTest, ATapElsewhereEndsTheEdit) {
  // The empty path selects the second way of leaving the field: a tap near the screen corner,
  // where neither box lies. Both ways have to end the edit exactly once.
  for (const char* elsewhere : {"Canvas/Elsewhere", ""}) {
    SCOPED_TRACE(*elsewhere ? elsewhere : "empty screen");
    // The field itself is not cleared between rounds, only the event list. The second round types
    // after the first round's "A", which is why the text ends as "AA".
    ends.clear();
    TapPath(*engine, "Canvas/Name");
    ASSERT_TRUE(field->IsFocused());
    TypeText(*engine, "A");
    if (*elsewhere)
      TapPath(*engine, elsewhere);
    else
      TapScreen(*engine, {5.f, 5.f});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends.size(), 1u);
    // Losing focus also has to empty the event system's selection, even when the tap landed on
    // another image.
    EXPECT_EQ(EventSystem::Current().Selected(), nullptr);
  }
  EXPECT_EQ(field->GetText(), "AA");
}

TEST_F(InputFieldTest, TheWindowTakesTextOnlyWhileAFieldIsEdited) {
  StepFrames(1);
  EXPECT_FALSE(Input::TextInputWanted());
  TapPath(*engine, "Canvas/Name");
  ASSERT_TRUE(field->IsFocused());
  EXPECT_TRUE(Input::TextInputWanted());
  // The keyboard is asked to keep clear of the field's rectangle on screen.
  Vec2 lo, hi, fieldLo, fieldHi;
  Input::TextInputArea(lo, hi);
  field->transform->WorldRect(fieldLo, fieldHi);
  // The comparison is exact, with no tolerance, because the area handed to the window is expected
  // to be the very rectangle the transform reports.
  EXPECT_EQ(lo, fieldLo);
  EXPECT_EQ(hi, fieldHi);
  PressKey(*engine, Key::Enter);
  EXPECT_FALSE(Input::TextInputWanted());
  TapPath(*engine, "Canvas/Name");
  // No frame is stepped before the next check, so the text input has to be released during the
  // deactivation itself.
  field->gameObject->SetActive(false);  // a field that goes away mid-edit gives the text input back
  EXPECT_FALSE(Input::TextInputWanted());
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersAReaderSees) {
  field->characterLimit = 3;
  TapPath(*engine, "Canvas/Name");
  // Seven characters arrive in one chunk and the first three are taken: a chunk that is too long
  // is cut, not refused.
  TypeText(*engine, "日本語テキスト");
  EXPECT_EQ(field->GetText(), "日本語");
  PressKey(*engine, Key::Backspace);
  // With two characters left there is room for one more, so "a" goes in and "b" is dropped.
  TypeText(*engine, "ab");
  EXPECT_EQ(field->GetText(), "日本a");
  // The limit also holds for text set from code, not only for typed text.
  field->SetText("abcdef");
  EXPECT_EQ(field->GetText(), "abc");
  // A letter with its combining mark is one character; a pasted text is cut the same way.
  field->SetText(
      "e\xcc\x81"
      "e\xcc\x81"
      "e\xcc\x81"
      "e\xcc\x81");
  // The literals are split because a hex escape runs on through every following hex digit, and "e"
  // is one. Each pair is three bytes, so nine of the twelve bytes remain.
  EXPECT_EQ(field->GetText(),
            "e\xcc\x81"
            "e\xcc\x81"
            "e\xcc\x81");
  // The field is still being edited from the tap at the top, so the typing that follows needs no
  // new tap. Its fourth character, "d", is the one cut.
  field->SetText("");
  TypeText(*engine,
           "ab"
           "c\xcc\x81"
           "d");
  EXPECT_EQ(field->GetText(),
            "ab"
            "c\xcc\x81");
}

// A text wider than its box: at rest it steps down and then ends in "…"; while edited it shows its
// end, where the caret stands (on the left for a text that reads right to left). Widths come from a
// stand-in measure, so this runs without a renderer.
class InputFieldFitTest : public InputFieldTest {
 protected:
  // The field must exist before its text is given a size and a caret, so the base set-up runs
  // first. The measure is saved before it is replaced.
  void SetUp() override {
    InputFieldTest::SetUp();
    _measure = Text::measure;
    // Ten units per byte per 32 of size.
    Text::measure = [](const Text& t, float) {
      // The width counts bytes, not characters. The 75 bytes of the Arabic sample therefore
      // measure 750 units at size 32, wider than the 580 of the box.
      return Vec2(static_cast<float>(t.GetText().size()) * 10.f * static_cast<float>(t.fontSize) / 32.f,
                  40.f);
    };
    field->textComponent->fontSize = 32;
    field->textComponent->alignment = TextAnchor::MiddleCenter;
    field->minFontSize = 24;
    // The caret is a child of the text object, so its anchored position can be compared with
    // distances inside the text's own box.
    GameObject* caret = MakeRect("Caret", field->textComponent->gameObject, {0, 0}, {4, 40});
    field->caret = caret->AddComponent<Image>();
    GameObject* focus = MakeRect("Focus", field->gameObject, {0, 0}, {610, 110});
    field->focusMark = focus->AddComponent<Image>();
  }
  void TearDown() override {
    // The measure is shared by all texts in the process; left in place, it would change the
    // results of later tests.
    Text::measure = _measure;
    InputFieldTest::TearDown();
  }
  float CaretX() const { return field->caret->transform->AnchoredPosition().x; }
  std::function<Vec2(const Text&, float)> _measure;
};

TEST_F(InputFieldFitTest, AWideTextShowsItsEndWhileEditedAndFitsAtRest) {
  Text* t = field->textComponent.Get();
  struct Case {
    std::string text;
    bool focused;
    int size;
    TextAnchor alignment;
    bool ellipsis;
  };
  // The box is 580 wide: 58 bytes fit at size 32, 77 at size 24.
  const Case cases[] = {
      {"Short name", false, 32, TextAnchor::MiddleCenter, false},
      {"Short name", true, 32, TextAnchor::MiddleCenter, false},
      {std::string(66, 'a'), false, 28, TextAnchor::MiddleCenter, false},  // steps down
      {std::string(90, 'a'), false, 24, TextAnchor::MiddleCenter, true},   // then cuts
      {std::string(90, 'a'), true, 32, TextAnchor::MiddleRight, false},    // its end in view
      {"\xd8\xa7\xd8\xb3\xd9\x85\xd9\x8a \xd8\xa7\xd9\x84\xd8\xb7\xd9\x88\xd9\x8a\xd9\x84 "
       "\xd8\xac\xd8\xaf\xd9\x91\xd8\xa7 \xd8\xac\xd8\xaf\xd9\x91\xd8\xa7 \xd8\xac\xd8\xaf\xd9\x91\xd8\xa7 "
       "\xd8\xac\xd8\xaf\xd9\x91\xd8\xa7 \xd8\xac\xd8\xaf\xd9\x91\xd8\xa7 \xd8\xac\xd8\xaf\xd9\x91\xd8\xa7",
       true, 32, TextAnchor::MiddleLeft, false},  // Arabic: the end is on the left
  };
  for (const Case& c : cases) {
    const std::string& text = c.text;
    SCOPED_TRACE(text + (c.focused ? " (edited)" : " (at rest)"));
    // Focus is switched only when a row differs from the one before it, so neighbouring rows with
    // the same state also cover a text replaced in place.
    if (c.focused != field->IsFocused()) {
      if (c.focused)
        TapPath(*engine, "Canvas/Name");
      else
        PressKey(*engine, Key::Enter);
    }
    // The text changes without an event, and the frame that follows lets the field refit before
    // anything is read.
    field->SetTextWithoutNotify(text);
    StepFrames(1);
    ASSERT_EQ(field->IsFocused(), c.focused);
    // For 66 bytes, size 28 gives 577.5 units and fits, while 29 would give about 598. Going from
    // the row at 24 back to 32 shows that the full size is remembered.
    EXPECT_EQ(t->fontSize, c.size);
    EXPECT_EQ(t->alignment, c.alignment);
    EXPECT_EQ(t->ellipsis, c.ellipsis);
    EXPECT_EQ(field->focusMark->Enabled(), c.focused);
    EXPECT_EQ(field->caret->Enabled(), c.focused) << "the caret shows at once after a change";
    if (!c.focused) continue;
    const float box = t->transform->RectSize().x;
    // An overflowing text counts as no wider than its box, so the 900 units of 90 bytes become
    // 580.
    const float width = std::min(t->PreferredSize().x, box);
    const bool rtl = c.alignment == TextAnchor::MiddleLeft;
    // Just past the text's end, and inside the box.
    const float end =
        rtl ? AnchorX(t->alignment) * (box - width) : AnchorX(t->alignment) * (box - width) + width;
    // "Short name" is 100 units wide and centred, so it ends at 340 and the caret belongs at 343.
    // The long Latin text ends at 580 and is held to 578.5; the Arabic one ends at 0 and is held
    // to 1.5.
    EXPECT_NEAR(CaretX(), std::clamp(end + (rtl ? -3.f : 3.f), 1.5f, box - 1.5f), 0.5f);
  }
}

TEST_F(InputFieldFitTest, TheCaretBlinksWhileEditedAndShowsAgainOnTyping) {
  TapPath(*engine, "Canvas/Name");
  ASSERT_TRUE(field->caret->Enabled());
  // The extra 0.05 seconds carries the clock just past the moment the caret switches off, so the
  // check does not sit on the boundary.
  StepSeconds(field->caretBlink + 0.05f);
  EXPECT_FALSE(field->caret->Enabled()) << "off in the second half of the blink";
  TypeText(*engine, "x");
  EXPECT_TRUE(field->caret->Enabled()) << "a keystroke shows it at once";
  PressKey(*engine, Key::Enter);
  EXPECT_FALSE(field->caret->Enabled());
  EXPECT_FALSE(field->focusMark->Enabled());
}

}  // namespace
