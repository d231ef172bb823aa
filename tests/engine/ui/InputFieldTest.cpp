// Typing into an input field: UTF-8, limits in characters, content types,
// editing keys, focus.
#include <gtest/gtest.h>

#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace uitest {
namespace {

// Feeds scripted taps, keys and UTF-8 text to an input field in a headless engine, then reads back
// its text, caret, focus and callbacks. SetUp pairs the field with one Text for the content and
// one for the hint; the listeners count changes and collect finished texts. Focus, Type and Key
// queue input and then run frames, so the checks after them see the result. A test has to focus
// the field before typing, because text reaches it only during an edit.
class TypingInField : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        RectTransform& rt = Element("PlayerName", {0, 0}, {600, 120});
        rt.GetGameObject().AddComponent<Image>();
        field_ = &rt.GetGameObject().AddComponent<InputField>();
        RectTransform& textRt = Element("Text", {0, 0}, {580, 100}, &rt);
        text_ = &textRt.GetGameObject().AddComponent<Text>();
        RectTransform& hintRt = Element("Placeholder", {0, 0}, {580, 100}, &rt);
        hint_ = &hintRt.GetGameObject().AddComponent<Text>();
        hint_->SetText("Your name");
        field_->SetTextComponent(text_);
        field_->SetPlaceholder(hint_);
        field_->onValueChanged.AddListener([this](const std::string&) { ++changes_; });
        field_->onEndEdit.AddListener([this](const std::string& s) { ended_.push_back(s); });
    }
    void Focus() {
        ScriptedInput::Tap(ScreenCentre());
        Frames(3);
        ASSERT_TRUE(field_->IsFocused());
    }
    void Type(const std::string& utf8) {
        InputFeed::Text(utf8);
        Frames(1);
    }
    void Key(Key key) {
        InputFeed::KeyDown(key);
        // Press and release get a frame each, so the key is seen down before it is up again.
        Frames(1);
        InputFeed::KeyUp(key);
        Frames(1);
    }

    InputField* field_ = nullptr;
    Text* text_ = nullptr;
    Text* hint_ = nullptr;
    int changes_ = 0;
    std::vector<std::string> ended_;
};

TEST_F(TypingInField, TakesTypedUtf8AndShowsItAsTyped) {
    EXPECT_FALSE(EventSystem::WantsTextInput());
    EXPECT_TRUE(hint_->Enabled());
    Focus();
    EXPECT_TRUE(EventSystem::WantsTextInput());
    EXPECT_FALSE(hint_->Enabled()) << "the caret starts where the text will be, not across the hint";
    Type("Zo\xC3\xAB ");
    Type("\xF0\x9F\x9A\x97");
    EXPECT_EQ(field_->GetText(), "Zo\xC3\xAB \xF0\x9F\x9A\x97");
    EXPECT_EQ(text_->GetText(), field_->GetText());
    EXPECT_FALSE(hint_->Enabled());
    // Z, o, ë, the space and the car are 5 characters in 9 bytes; the caret counts the characters.
    EXPECT_EQ(field_->CaretPosition(), 5);
    // One call for each piece of text that arrives, not for each character.
    EXPECT_EQ(changes_, 2);

    Type("<b>x</b>");
    EXPECT_FALSE(text_->SupportRichText()) << "markup in a name is text";
}

TEST_F(TypingInField, SelectAllThenTypingOrErasingReplacesTheWholeText) {
    Focus();
    Type("Player");
    auto selectAll = [&] {
        // Control is held over both frames of the A key, so the two act as a chord.
        InputFeed::KeyDown(Key::LeftControl);
        Key(Key::A);
        InputFeed::KeyUp(Key::LeftControl);
        Frames(1);
    };
    selectAll();
    EXPECT_TRUE(field_->AllSelected());
    EXPECT_EQ(field_->GetText(), "Player") << "selecting changes nothing";
    Type("Ada");
    EXPECT_EQ(field_->GetText(), "Ada");
    EXPECT_FALSE(field_->AllSelected());
    selectAll();
    Key(Key::Backspace);  // clears all, and only that
    EXPECT_EQ(field_->GetText(), "");
    Type("Bo");
    selectAll();
    Key(Key::Left);  // a caret key ends the selection and keeps the text
    EXPECT_FALSE(field_->AllSelected());
    Type("x");
    // The caret stood at 2, after "Bo"; Left took it to 1, so x lands between the letters.
    EXPECT_EQ(field_->GetText(), "Bxo");
    field_->SetText("");
    selectAll();  // nothing to select
    EXPECT_FALSE(field_->AllSelected());
}

TEST_F(TypingInField, CharacterLimitCountsCharactersNotBytes) {
    field_->SetCharacterLimit(4);
    Focus();
    Type("Zo\xC3\xAB \xF0\x9F\x9A\x97!");  // 6 characters, 10 bytes
    // Text over the limit is cut, not refused. The four characters kept take 5 bytes; a limit in
    // bytes would have lost the space.
    EXPECT_EQ(field_->GetText(), "Zo\xC3\xAB ");
    field_->SetText("\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97");
    EXPECT_EQ(Utf8Length(field_->GetText()), 4u) << "stored text is cut to the limit too";
}

TEST_F(TypingInField, InvalidUtf8AndControlCharactersAreCleaned) {
    Focus();
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    // FF cannot occur in UTF-8 and turns into U+FFFD; the control character and the line break are
    // dropped.
    Type("a\xFF" "b\x01\n");
    EXPECT_EQ(field_->GetText(), "a\xEF\xBF\xBD" "b");
    field_->SetText("\xC3");
    EXPECT_EQ(field_->GetText(), "\xEF\xBF\xBD");
}

TEST_F(TypingInField, EditingKeysWorkOnWholeCharacters) {
    Focus();
    Type("Zo\xC3\xAB");
    Key(Key::Backspace);
    EXPECT_EQ(field_->GetText(), "Zo");
    Key(Key::Home);
    Type("\xC3\x85");
    EXPECT_EQ(field_->GetText(), "\xC3\x85Zo");
    // The caret is behind the letter just typed, so Delete takes the Z after it.
    Key(Key::Delete);
    EXPECT_EQ(field_->GetText(), "\xC3\x85o");
    Key(Key::Return);
    EXPECT_FALSE(field_->IsFocused());
    ASSERT_EQ(ended_.size(), 1u);
    EXPECT_EQ(ended_[0], "\xC3\x85o");
    Type("ignored");
    EXPECT_EQ(field_->GetText(), "\xC3\x85o");
}

TEST_F(TypingInField, NumberContentTypesKeepOnlyNumbers) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
    // A minus counts only in front and a decimal point only once: "-1.2.5x" loses its second point
    // and the x. For integers the point goes too.
    for (const Case& c : {Case{InputField::ContentType::IntegerNumber, "-12a-3.5", "-1235"},
                          Case{InputField::ContentType::DecimalNumber, "-1.2.5x", "-1.25"},
                          Case{InputField::ContentType::Standard, "ab 1", "ab 1"}}) {
        field_->SetContentType(c.type);
        field_->SetText("");
        field_->ActivateInputField();
        Type(c.typed);
        EXPECT_EQ(field_->GetText(), c.kept) << c.typed;
    }
}

TEST_F(TypingInField, PressElsewhereEndsTheEdit) {
    Focus();
    Type("Ann");
    ScriptedInput::Tap({10, 10});
    Frames(3);
    EXPECT_FALSE(field_->IsFocused());
    ASSERT_EQ(ended_.size(), 1u);
    EXPECT_EQ(ended_[0], "Ann");
}

TEST_F(TypingInField, BecomingNonInteractableMidTypingEndsTheEdit) {
    Focus();
    Type("Ab");
    // Switched off between frames, so c arrives while the edit is still open. It must be dropped,
    // and the edit closed once with the text as it was.
    field_->SetInteractable(false);
    Type("c");
    EXPECT_FALSE(field_->IsFocused());
    EXPECT_FALSE(EventSystem::WantsTextInput()) << "text input must be released";
    EXPECT_EQ(ended_, std::vector<std::string>{"Ab"});
    EXPECT_EQ(field_->GetText(), "Ab");
}

}  // namespace
}  // namespace uitest
