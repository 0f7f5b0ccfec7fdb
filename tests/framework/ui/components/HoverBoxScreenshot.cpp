/*
 * Opens a hover box with sample content over a captioned board and takes a screenshot of it. The
 * panel builds and lays out its own children, and the box then takes ownership of it. The box is
 * dismissed and its deletion awaited before the board goes out of scope.
 */
#include "framework/ui/helpers/IconButtons.h"
#include "framework/ui/helpers/Labels.h"
#include "framework/ui/components/HoverBox.h"

#include "tests/framework/ui/ScreenshotBoard.h"

#include <memory>

namespace
{
// What a box might hold: a title, a close button and a few lines.
class Panel : public juce::Component
{
public:
    Panel()
        : title (makeTitleLabel ("Open partset", 2)),
          close (makeFullCloseButton())
    {
        title->setColour (juce::Label::textColourId, theme::getColour (5));
        addAndMakeVisible (*title);
        addAndMakeVisible (*close);
        // Calls resized at once, which uses both children, so they must exist by now.
        setSize (260, 150);
    }

    void resized() override
    {
        title->setBounds (10, 8, getWidth() - 50, 24);
        // At a width of 260 the button spans x 226 to 254, clear of the title, which ends at 220.
        close->setBounds (getWidth() - 34, 6, 28, 28);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (theme::getColour (1));
        g.setFont (theme::regularFont());
        for (int i = 0; i < 4; ++i)
        {
            // Rows are 22 high and start every 25 pixels, so the last ends at 42 + 75 + 22 = 139,
            // inside the height of 150. Only the second gets the flag.
            theme::fillRowBackground (g, { 8.0f, 42.0f + float (i) * 25.0f, float (getWidth() - 16), 22.0f }, i == 1);
            g.setColour (theme::getColour (5));
            g.drawText ("Partset " + juce::String (i + 1), 14, 42 + i * 25, getWidth() - 28, 22,
                        juce::Justification::centredLeft);
        }
    }

private:
    std::unique_ptr<juce::Label> title;
    std::unique_ptr<ukit::SvgPushButton> close;
};

using HoverBoxScreenshot = ScreenshotTest;
} // namespace

TEST_F (HoverBoxScreenshot, BoxOverAPanel)
{
    ScreenshotBoard board;
    board.setSize (460, 300);
    board.addCaption ("A hover box: dark ring, shadow, over the editor", { 10, 6, 440, 16 });
    openWindow (board);

    const auto box =
        HoverBox::show (std::make_unique<Panel>(), board, HoverBox::boundsForContent ({ 100, 70, 260, 150 }), true);
    ASSERT_NE (box, nullptr);
    shoot (board, "hover-box");
    dismissHoverBox (box);
    // The reference turns null when the box is deleted, which takes a run of the message loop.
    EXPECT_TRUE (pumpUntil ([&box] { return box == nullptr; }));
}
