/*
 * Runs the five icon button makers through the same check: each button must have an image for the
 * normal, over and down state, and must show a white icon when painted at rest and under the
 * mouse.
 */
#include "framework/ui/helpers/IconButtons.h"

#include "support/UiTest.h"

#include <functional>
#include <memory>

namespace
{
using IconButtons = UiTest;

// Counts exact, opaque white only, so the smoothed edges of an icon don't add to the number.
int whitePixels (const juce::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y) == juce::Colours::white ? 1 : 0;
    return count;
}
} // namespace

TEST_F (IconButtons, EveryButtonDrawsItsIconWhiteInEveryState)
{
    const std::function<std::unique_ptr<ukit::SvgPushButton>()> makers[] = { makeAddButton, makeFullAddButton,
                                                                             makeRemoveButton, makeCloseButton,
                                                                             makeFullCloseButton };
    for (const auto& make : makers)
    {
        const auto button = make();
        ASSERT_NE (button, nullptr);
        button->setSize (48, 48);
        EXPECT_GT (whitePixels (paint (*button)), 10);
        for (const auto state : { ukit::Button::normal, ukit::Button::over, ukit::Button::down })
            EXPECT_NE (button->getImage (state), nullptr) << state;

        button->mouseEnter (mouseEvent (*button, { 24.0f, 24.0f }));
        // Stops here if the mouse had no effect, as the second count would then only repeat the
        // first.
        ASSERT_EQ (button->getState(), ukit::Button::over);
        EXPECT_GT (whitePixels (paint (*button)), 10);
    }
}
