/*
 * Checks a text field from tap to end of edit: focus, typing, deletion, the character limit and
 * the window's text input state. The fixture wires an InputField to a Text for its content and
 * another for its placeholder, and records what the change and end listeners receive. A tap on the
 * field has to come before typing, since text that arrives without focus is dropped. SetText works
 * without focus but obeys the same limit.
 */
#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

class InputFieldTest : public SceneFixture {
 protected:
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
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    // A second element to tap that takes no text, so a test can end the edit on the interface as
    // well as on empty screen.
    MakeRect("Elsewhere", canvas, {0, -500}, {300, 300})->AddComponent<Image>();
  }
  InputField* field = nullptr;
  std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingBackspaceAndEnter) {
  // One frame runs before the placeholder is first checked.
  StepFrames(1);
  EXPECT_TRUE(field->placeholder->Enabled());
  TypeText(*engine, "ignored");  // not focused yet
  EXPECT_EQ(field->GetText(), "");
  TapPath(*engine, "Canvas/Name");
  EXPECT_TRUE(field->IsFocused());
  TypeText(*engine, "Jo");
  TypeText(*engine, "é日本");
  EXPECT_EQ(field->GetText(), "Joé日本");
  EXPECT_EQ(field->textComponent->GetText(), "Joé日本");
  EXPECT_FALSE(field->placeholder->Enabled());
  PressKey(*engine, Key::Backspace);  // 本 is three bytes
  EXPECT_EQ(field->GetText(), "Joé日");
  PressKey(*engine, Key::Backspace);
  PressKey(*engine, Key::Backspace);  // é is two
  EXPECT_EQ(field->GetText(), "Jo");
  EXPECT_TRUE(ends.empty());
  PressKey(*engine, Key::Enter);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Jo"}));
  // One entry for each TypeText call made in focus, however many characters it brings, and one for
  // each Backspace. The ignored text and Enter add none.
  EXPECT_EQ(changes, (std::vector<std::string>{"Jo", "Joé日本", "Joé日", "Joé", "Jo"}));
  TypeText(*engine, "x");
  EXPECT_EQ(field->GetText(), "Jo") << "typing after the edit ended";
}

TEST_F(InputFieldTest, ATapElsewhereEndsTheEdit) {
  for (const char* elsewhere : {"Canvas/Elsewhere", ""}) {
    SCOPED_TRACE(*elsewhere ? elsewhere : "empty screen");
    // Cleared on each pass so that the count below covers this edit alone. The field's text is
    // kept, and the second edit adds to it, which gives "AA" at the end.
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
  EXPECT_EQ(lo, fieldLo);
  EXPECT_EQ(hi, fieldHi);
  PressKey(*engine, Key::Enter);
  EXPECT_FALSE(Input::TextInputWanted());
  TapPath(*engine, "Canvas/Name");
  // No frame is stepped before the check, so the text input has to be given back during the
  // deactivation itself.
  field->gameObject->SetActive(false);  // a field that goes away mid-edit gives the text input back
  EXPECT_FALSE(Input::TextInputWanted());
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersAReaderSees) {
  field->characterLimit = 3;
  TapPath(*engine, "Canvas/Name");
  // Seven characters arrive in one go; the first three are kept and the rest dropped, rather than
  // the whole input being refused.
  TypeText(*engine, "日本語テキスト");
  EXPECT_EQ(field->GetText(), "日本語");
  PressKey(*engine, Key::Backspace);
  // After the Backspace there is room for one more character, so "a" goes in and "b" does not.
  TypeText(*engine, "ab");
  EXPECT_EQ(field->GetText(), "日本a");
  field->SetText("abcdef");
  EXPECT_EQ(field->GetText(), "abc");
  // A letter with its combining mark is one character; a pasted text is cut the same way.
  field->SetText(
      "e\xcc\x81"
      "e\xcc\x81"
      "e\xcc\x81"
      "e\xcc\x81");
  EXPECT_EQ(field->GetText(),
            "e\xcc\x81"
            "e\xcc\x81"
            "e\xcc\x81");
  field->SetText("");
  // Here the mark arrives by typing when the field already holds three letters. It joins the "c"
  // and is kept, while "d" would be a fourth character and is dropped.
  TypeText(*engine,
           "ab"
           "c\xcc\x81"
           "d");
  EXPECT_EQ(field->GetText(),
            "ab"
            "c\xcc\x81");
}

}  // namespace
