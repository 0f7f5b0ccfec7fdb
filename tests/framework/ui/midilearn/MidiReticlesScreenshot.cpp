/*
 * Takes one picture of the MIDI learn overlay on a board with four placeholder controls, covering
 * a wide, a narrow, a targeted and a mapped reticle. The overlay puts its reticles on the board as
 * children, and learn mode then makes them visible, with labels from the mappings and a spinner on
 * the learn target.
 */
#include "framework/ui/midilearn/MidiReticle.h"
#include "framework/ui/midilearn/MidiReticles.h"

#include "framework/core/processor/TestProcessor.h"
#include "tests/framework/ui/ScreenshotBoard.h"

#include <memory>
#include <vector>

namespace
{
// Stand-ins for the panel's controls: a knob and a narrow fader.
class Control : public juce::Component
{
public:
    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colour (0xff9a9a9a));
        if (getWidth() > 24)
            g.fillEllipse (getLocalBounds().reduced (6).toFloat());
        else
            g.fillRect (getLocalBounds().reduced (8, 4));
    }
};

using MidiReticlesScreenshot = ScreenshotTest;
} // namespace

TEST_F (MidiReticlesScreenshot, WideMappedUpwardLabelAndTargetWithSpinner)
{
    ScreenshotBoard board;
    board.setSize (440, 130);
    TestProcessor processor;
    auto& mappings = *processor.getMidiMappings();
    // Clears mappings left over from earlier, so that the picture shows just the three made below.
    mappings.unmapAll();
    PerFrame perFrame;
    MidiReticles overlay (mappings, perFrame, processor, processor.getShortcuts(), juce::Colour (0xfff2400f));

    struct Place
    {
        int index;
        juce::Rectangle<int> bounds;
        const char* caption;
    };
    // Index 2 gets no mapping because it is the learn target, so its spinner appears without a
    // close button.
    const Place places[] = {
        { 0, { 10, 30, 130, 60 }, "Wide, mapped" },
        { 1, { 160, 30, 20, 90 }, "Narrow" },
        { 2, { 230, 30, 48, 48 }, "Learn target" },
        { 3, { 330, 30, 48, 48 }, "48 px, mapped" },
    };
    std::vector<std::unique_ptr<Control>> controls;
    for (const auto& place : places)
    {
        controls.push_back (std::make_unique<Control>());
        controls.back()->setBounds (place.bounds);
        board.addAndMakeVisible (*controls.back());
        board.addCaption (place.caption, { place.bounds.getX(), 8, 100, 18 });
        overlay.addReticle (board, place.index, controls.back().get())->setBounds (place.bounds);
    }
    openWindow (board);
    mappings.setLearnMode (true);
    mappings.map (0, { 74, 0 });
    mappings.map (1, { 7, 2 });
    mappings.map (3, { 21, 16 });
    mappings.setLearnTarget (2);
    // A fixed number of frames brings the spinner and the pulsing outline to the same stage on
    // each run.
    for (int i = 0; i < 12; ++i)
        perFrame.tick();

    shoot (board, "midi-learn-reticles");
    mappings.setLearnMode (false);
    mappings.unmapAll();
    // This is a copy of the child list, because deleting a child changes the board's own list. The
    // controls must be left alone, as their vector owns them.
    const auto children = board.getChildren();
    for (auto* child : children)
        if (dynamic_cast<MidiReticles::MidiReticle*> (child) != nullptr)
            delete child;
}
