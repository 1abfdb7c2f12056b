/*
 * These tests drive a stage the way a player would, with touches, typed text, erasing and
 * confirming, and check which input receives the text. A tap gives an input the focus, the stage
 * passes typed text to the focused input, and confirming calls that input's callback and ends the
 * focus. Each test builds its own Desk, so focus and the record of confirmed texts start out
 * empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TextInput.h"

using namespace platform;

namespace {

// Two inputs 100 x 40 on a 300 x 300 stage: `first` at (0, 0), `second` at (0, 100).
struct Desk {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(300, 300);
    std::shared_ptr<TextInput> first = make("Board.x");
    std::shared_ptr<TextInput> second = make("Board.y");
    std::vector<std::string> confirmed;

    // The callbacks capture `this` and write to `confirmed`, so a Desk has to stay where it was
    // built; a copy's inputs would still report to the original.
    Desk() {
        second->setY(100);
        stage->addChild(first);
        stage->addChild(second);
        first->onConfirm = [this](const std::string& text) { confirmed.push_back("first " + text); };
        second->onConfirm = [this](const std::string& text) { confirmed.push_back("second " + text); };
    }
    static std::shared_ptr<TextInput> make(const std::string& prompt) {
        return std::make_shared<TextInput>(100.0f, 40.0f, prompt, TextInputLook{"body", 45.0f, 0xCC0000, 60.0f, 0x000000});
    }
    void tap(float x, float y) {
        stage->injectTouch(TouchPhase::Began, x, y);
        stage->injectTouch(TouchPhase::Ended, x, y);
    }
    // Relies on the text field being the topmost child of the input. The cast is to a reference,
    // so any other kind of child there throws std::bad_cast and fails the test.
    static const TextField& shown(const TextInput& input) {
        return dynamic_cast<const TextField&>(*input.getChildAt(input.numChildren() - 1));
    }
};

TEST(TextInput, ATapTakesTheFocusAndTypedTextGoesThereUntilConfirmed) {
    Desk desk;
    desk.stage->typeText("7"); // no input has the focus yet
    EXPECT_FALSE(desk.stage->wantsText());
    EXPECT_EQ(Desk::shown(*desk.first).text(), "Board.x");
    EXPECT_EQ(Desk::shown(*desk.first).color(), 0xCC0000u);

    desk.tap(50, 20);
    EXPECT_EQ(desk.stage->textFocus(), desk.first);
    desk.stage->typeText("1");
    desk.stage->typeText("2.5");
    // "1" and "2.5" are joined to "12.5", and the erase takes off the 5.
    desk.stage->eraseText();
    EXPECT_EQ(desk.first->text(), "12.");
    // The bar belongs to the displayed text only while the input has the focus; `text()` and the
    // confirmed value leave it out.
    EXPECT_EQ(Desk::shown(*desk.first).text(), "12.|");
    EXPECT_FLOAT_EQ(Desk::shown(*desk.first).fontSize(), 60.0f);

    desk.stage->confirmText();
    EXPECT_EQ(desk.confirmed, std::vector<std::string>{"first 12."});
    EXPECT_FALSE(desk.stage->wantsText()); // confirming gives the focus up, as a keyboard's done key
    EXPECT_EQ(Desk::shown(*desk.first).text(), "12.");
    desk.stage->typeText("9");
    EXPECT_EQ(desk.first->text(), "12.");
}

TEST(TextInput, AnotherInputTakesTheFocusAndARemovedOneTakesNoMoreText) {
    Desk desk;
    desk.tap(50, 20);
    desk.stage->typeText("4");
    // `second` covers y from 100 to 140, so this tap lands inside it and moves the focus without
    // confirming `first`.
    desk.tap(50, 120);
    EXPECT_FALSE(desk.first->focused());
    EXPECT_TRUE(desk.second->focused());
    desk.stage->typeText("5");
    EXPECT_EQ(desk.first->text(), "4");
    EXPECT_EQ(desk.second->text(), "5");

    // The input is removed while it holds the focus, so neither the typed "6" nor the confirmation
    // may reach it.
    desk.second->removeFromParent();
    desk.stage->typeText("6");
    desk.stage->confirmText();
    EXPECT_EQ(desk.second->text(), "5");
    EXPECT_TRUE(desk.confirmed.empty());
    EXPECT_FALSE(desk.stage->wantsText());
}

TEST(TextInput, EraseTakesAWholeCharacterAndNothingFromAnEmptyText) {
    Desk desk;
    desk.tap(50, 20);
    desk.stage->eraseText();
    desk.stage->typeText("1\xD0\xB6"); // "1" and a Cyrillic letter of two bytes
    desk.stage->eraseText();
    EXPECT_EQ(desk.first->text(), "1");
    desk.stage->eraseText();
    // The text is already empty here, so this erase has to change nothing.
    desk.stage->eraseText();
    EXPECT_EQ(desk.first->text(), "");
}

} // namespace
