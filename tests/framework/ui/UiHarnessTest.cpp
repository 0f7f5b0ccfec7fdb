#include "support/UiTest.h"

namespace
{
struct Filled : juce::Component
{
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::red); }
};

struct KeyTaker : juce::Component
{
    KeyTaker() { setWantsKeyboardFocus(true); }
    bool keyPressed(const juce::KeyPress& key) override
    {
        pressed.add(key);
        return true;
    }
    juce::Array<juce::KeyPress> pressed;
};

using UiHarness = UiTest;
using UiHarnessWindow = UiWindowTest;
} // namespace

TEST_F(UiHarness, PaintsAtTheScaleAsked)
{
    Filled filled;
    filled.setSize(10, 5);
    const auto image = paint(filled, 2.0f);
    EXPECT_EQ(image.getBounds(), juce::Rectangle<int>(20, 10));
    EXPECT_TRUE(coloursNear(image.getPixelAt(19, 9), juce::Colours::red));
}

TEST_F(UiHarnessWindow, FocusedWindowTakesKeysWithoutXErrors)
{
    KeyTaker taker;
    taker.setSize(100, 50);
    openWindow(taker);
    ASSERT_TRUE(focus(taker));
    EXPECT_TRUE(pressKey(juce::KeyPress('a')));
    EXPECT_EQ(taker.pressed, juce::Array<juce::KeyPress> { juce::KeyPress('a') });
}
