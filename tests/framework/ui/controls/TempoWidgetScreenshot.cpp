/*
 * Takes one picture of six tempo widgets: normal, under the mouse and being edited, over a dark
 * and a light band. The board paints the bands, and the test places the widgets on them and brings
 * each into its state by calling its mouse handlers directly.
 */
#include "framework/ui/controls/TempoWidget.h"

#include "tests/framework/ui/ScreenshotBoard.h"

#include <memory>
#include <vector>

namespace
{
// A dark footer over a light one, as the editor shows either.
class Footers : public ScreenshotBoard
{
public:
    void paint (juce::Graphics& g) override
    {
        // The base paints first, since the bands would otherwise be covered by whatever it fills.
        // They start at 24 and 80, just below the captions, which end at 22 and 78.
        ScreenshotBoard::paint (g);
        g.setColour (juce::Colour (0xff2b2b2b));
        g.fillRect (0, 24, getWidth(), 32);
        g.setColour (juce::Colour (0xffd8d8d8));
        g.fillRect (0, 80, getWidth(), 32);
    }
};

using TempoWidgetScreenshot = ScreenshotTest;
} // namespace

TEST_F (TempoWidgetScreenshot, NormalOverAndEditingOnDarkAndLightFooters)
{
    Footers board;
    board.setSize (330, 120);
    board.addCaption ("Dark footer: normal, mouse over, editing", { 10, 4, 320, 18 });
    board.addCaption ("Light footer: normal, mouse over, editing", { 10, 60, 320, 18 });
    openWindow (board);

    PerFrame perFrame;
    // Declared after the board and perFrame, so the widgets are destroyed before both. They have
    // to live until the picture is taken.
    std::vector<std::unique_ptr<TempoWidget>> widgets;
    for (const auto light : { true, false })
        for (int state = 0; state < 3; ++state)
        {
            auto widget = std::make_unique<TempoWidget> (light, perFrame);
            // Light widgets go to y 30 on the dark band, the others to 86 on the light one; the
            // columns start at 10, 115 and 220.
            widget->setBounds (10 + state * 105, light ? 30 : 86, 80, 20);
            board.addAndMakeVisible (*widget);
            const auto centre = widget->getLocalBounds().getCentre().toFloat();
            if (state == 1)
                widget->mouseEnter (mouseEvent (*widget, centre));
            if (state == 2)
                widget->mouseUp (mouseEvent (*widget, centre));
            widgets.push_back (std::move (widget));
        }

    shoot (board, "tempo");
}
