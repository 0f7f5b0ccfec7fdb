#pragma once

#include "framework/ui/theme/Theme.h"
#include "support/UiTest.h"

#include <functional>
#include <utility>
#include <vector>

// A dark background with captions, on which screenshot tests lay out the
// components they show.
class ScreenshotBoard : public juce::Component
{
public:
    void addCaption (juce::String text, juce::Rectangle<int> area) { captions.emplace_back (std::move (text), area); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (theme::getColour (0));
        g.setColour (juce::Colour (0xffa0a0a0));
        g.setFont (theme::regularFont (-1));
        for (const auto& [text, area] : captions)
            g.drawText (text, area, juce::Justification::centredLeft, true);
    }

private:
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> captions;
};

// Screenshot tests run only when $ECHOLITH_SCREENSHOT_DIR is set, with a
// display for the keyboard focus, and shoot at twice the size.
class ScreenshotTest : public UiWindowTest
{
protected:
    void SetUp() override
    {
        if (! screenshotsWanted())
            GTEST_SKIP() << "ECHOLITH_SCREENSHOT_DIR is not set";
        UiWindowTest::SetUp();
    }

    static constexpr float scale = 2.0f;

    static void shoot (juce::Component& component, const juce::String& name)
    {
        saveScreenshot (paint (component, scale), name);
    }

    // Drives a button into a mouse state by its own handlers.
    static void putInState (juce::Component& button, int state)
    {
        const auto centre = button.getLocalBounds().getCentre().toFloat();
        if (state >= 1)
            button.mouseEnter (mouseEvent (button, centre));
        if (state == 2)
            button.mouseDown (mouseEvent (button, centre, juce::ModifierKeys::leftButtonModifier));
    }
};
