/*
 * Builds boards of knobs, switches and level meters in chosen states, paints them into images and
 * saves these under fixed names. Widgets are attached through the ControlHost's builder, so they
 * get their values from a parameter or a meter record as they would in an editor. Where widgets
 * share one parameter but must show different states, a test either paints several times and joins
 * the pieces or hands the state to each widget directly. The assertions only guard the steps a
 * picture needs; the result is judged by eye.
 */
#include "framework/ui/controls/SVGToggleButton.h"
#include "framework/ui/controls/WexButton.h"
#include "framework/ui/controls/WexRotary.h"
#include "framework/ui/meters/WexVUMeter.h"
#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/resources/ImageResourceHolder.h"

#include "ControlHost.h"
#include "engine/ugens/meters/LevelMeterData.h"
#include "framework/core/processor/IGetModule.h"
#include "framework/core/processor/ProcessCoreCallback.h"
#include "support/UiTest.h"

#include <cmath>
#include <map>

// Pictures of the knobs, switches and meters for a person to check; they run
// only when $ECHOLITH_SCREENSHOT_DIR is set.
namespace
{
constexpr juce::uint32 panelColour = 0xffc9cdcb;
constexpr juce::uint32 captionColour = 0xff282828;

class ControlBoard : public juce::Component
{
public:
    explicit ControlBoard (juce::Colour colour)
        : background (colour)
    {
    }

    // The text colour is derived from the background, so captions stay legible on the light and
    // the dark boards alike.
    void paint (juce::Graphics& g) override
    {
        g.fillAll (background);
        g.setColour (background.contrasting (0.7f));
        g.setFont (FontHolder::getInstance()->getRegularFont());
        for (const auto& [text, area] : captions)
            g.drawText (text, area, juce::Justification::centredLeft, true);
    }

    // Only stores the text; it appears the next time the board is painted, so add captions before
    // taking the picture.
    void caption (const juce::String& text, juce::Rectangle<int> area) { captions.emplace_back (text, area); }

private:
    juce::Colour background;
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> captions;
};

// The product's knob: filmstrips by size, caption and value text.
std::unique_ptr<WexRotary> productKnob (const juce::String& caption)
{
    // The caller owns the knob. It is not yet tied to a parameter; that happens when the result is
    // passed to ControlHost::build.
    auto knob = std::make_unique<WexRotary>();
    auto* const images = ImageResourceHolder::getInstance();
    knob->setFilmstrips ({ images->getFilmstrip ("plugin/rotary--sm", WexRotary::numFrames),
                           images->getFilmstrip ("plugin/rotary--md", WexRotary::numFrames),
                           images->getFilmstrip ("plugin/rotary--lg", WexRotary::numFrames),
                           images->getFilmstrip ("plugin/rotary--xl", WexRotary::numFrames) });
    // The dial takes y 0 to 48, the label 46 to 58 and the value text 58 to 68, which fits the
    // size of 48 by 70 set below.
    knob->setKnobBounds ({ 0, 0, 48, 48 });
    knob->setLabel (caption);
    knob->setLabelBounds ({ 0, 46, 48, 12 });
    knob->setLabelColour (juce::Colour (captionColour));
    knob->setLabelFont (FontHolder::getInstance()->getFont ("SourceSansPro-Semibold").withHeight (10.0f));
    knob->setValueTextBounds ({ 0, 58, 48, 10 });
    knob->setValueColour (juce::Colour (0xff383838));
    knob->setValueFont (FontHolder::getInstance()->getFont ("SourceSansPro-Regular").withHeight (11.0f));
    // The callback receives the text editor as its argument, so the colours can be given here
    // without one being open.
    knob->setEditorStyler (
        [] (juce::TextEditor& editor)
        {
            editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffdadddc));
            editor.setColour (juce::TextEditor::textColourId, juce::Colour (0xff383838));
            editor.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xff383838));
        });
    knob->setSize (48, 70);
    return knob;
}

// Stands in for the processor as the source of meter data. Only getMeterData gives anything; the
// other getters return null, zero or an empty string.
struct ControlMeters : ProcessCoreCallback, IGetModule
{
    juce::String getEngineVersion() override { return {}; }
    ActionHistory* getActionHistory() override { return nullptr; }
    juce::PropertySet* getProperties() override { return nullptr; }
    int getActiveVoiceCount() override { return 0; }
    ModifiedFlag* getModifiedFlag() override { return nullptr; }
    Module* getModule (int, int) override { return nullptr; }
    // Asking for an unknown id creates its record. A std::map does not move its elements when
    // others are added, so the pointers handed out stay valid as long as the map keeps the
    // records.
    void* getMeterData (int, int moduleId) override { return &records[moduleId]; }

    std::map<int, LevelMeterData> records;
};

class ControlScreenshots : public UiWindowTest
{
protected:
    void SetUp() override
    {
        // Skipping comes before the base set-up, so an ordinary run does none of that work.
        // GTEST_SKIP returns from SetUp and keeps the test body from running.
        if (! screenshotsWanted())
            GTEST_SKIP() << "ECHOLITH_SCREENSHOT_DIR is not set";
        UiWindowTest::SetUp();
    }

    ControlHost host;
};
} // namespace

TEST_F (ControlScreenshots, Rotary)
{
    // One row per zoom, made the way the editor zooms: a transform on a parent.
    const float zooms[] = { 0.5f, 1.0f, 2.0f, 4.0f };
    const float values[] = { 0.0f, 0.5f, 1.0f };
    ControlBoard board { juce::Colour (panelColour) };
    // The height is the sum of the rows: 70 pixels at each zoom make 35, 70, 140 and 280, with 24
    // below each and 40 for the margins.
    board.setSize (80 + 3 * 220, 40 + 24 * 4 + 35 + 70 + 140 + 280);
    std::vector<std::unique_ptr<juce::Component>> frames;
    std::vector<std::unique_ptr<WexRotary>> knobs;

    int y = 20;
    for (const auto zoom : zooms)
    {
        board.caption (juce::String (juce::roundToInt (zoom * 100)) + " %", { 10, y, 60, 20 });
        for (int column = 0; column < 3; ++column)
        {
            auto frame = std::make_unique<juce::Component>();
            frame->setBounds (0, 0, 48, 70);
            // Scaling comes first, so the offset is in board pixels and is not zoomed: the second
            // column starts at x 300 in every row. At zoom 4 a knob is 192 wide and still fits the
            // 220 column.
            frame->setTransform (juce::AffineTransform::scale (zoom).translated (float (80 + column * 220), float (y)));
            board.addAndMakeVisible (*frame);
            knobs.push_back (host.build (productKnob ("MIX"), { 0 }, frame.get()));
            knobs.back()->setValueTextShown (true);
            frames.push_back (std::move (frame));
        }
        y += juce::roundToInt (70 * zoom) + 24;
    }
    // The value text comes from the parameter, as in the panel: each column
    // is painted with the parameter at its value.
    juce::Image shot (juce::Image::ARGB, board.getWidth(), board.getHeight(), true);
    juce::Graphics g (shot);
    // All the knobs share parameter 0, so the board can show one value at a time. Each pass paints
    // the whole board and copies it from its column rightwards; the next pass overwrites what lies
    // to its right. The cuts at x 290 and 510 fall 10 pixels before the knobs at 300 and 520.
    for (int column = 0; column < 3; ++column)
    {
        host.setFromOutside (0, values[column]);
        const auto left = column == 0 ? 0 : 70 + column * 220;
        g.drawImageAt (paint (board).getClippedImage ({ left, 0, board.getWidth() - left, board.getHeight() }), left,
                       0);
    }
    saveScreenshot (shot, "rotary");
}

TEST_F (ControlScreenshots, RotaryValueEditor)
{
    ControlBoard board { juce::Colour (panelColour) };
    board.setSize (160, 90);
    host.processor.setParameterNotifyingHost (0, 0.42f);
    auto knob = host.build (productKnob ("MIX"), { 0 }, &board, { 16, 10 });
    auto other = host.build (productKnob ("VOLUME"), { 0 }, &board, { 90, 10 });
    openWindow (board);
    // The centre of the first knob's value text: 16 + 24 across and 10 + 58 + 5 down.
    click ({ 40.0f, 73.0f });
    ASSERT_TRUE (knob->isInlineEditorOpen());
    // Waits for the focus so that the field is painted as focused. The result is not checked, so
    // the picture is saved even if the focus never comes.
    pumpUntil ([&knob] { return knob->getInlineTextEditor()->hasKeyboardFocus (false); });
    saveScreenshot (paint (board, 4.0f), "rotary-value-editor");
}

TEST_F (ControlScreenshots, Switches)
{
    ControlBoard board { juce::Colour (0xff303030) };
    board.setSize (330, 130);
    std::vector<std::unique_ptr<ToggleButtonBase>> buttons;

    const char* states[] = { "off", "on", "pressed" };
    board.caption ("drawings", { 10, 10, 80, 20 });
    board.caption ("pictures", { 10, 60, 80, 20 });
    for (int column = 0; column < 3; ++column)
    {
        board.caption (states[column], { 110 + column * 75, 100, 70, 20 });

        auto drawn = host.build (std::make_unique<SVGToggleButton>(), { 1 }, &board, { 110 + column * 75, 10 });
        drawn->setSize (24, 24);
        drawn->setDrawables ("framework/unchecked.svg", {}, "framework/locked.svg", "framework/checked.svg", {},
                             "framework/locked.svg");
        buttons.push_back (std::move (drawn));

        auto pictured = host.build (std::make_unique<WexButton>(), { 1 }, &board, { 110 + column * 75, 55 });
        pictured->setSize (40, 30);
        pictured->setInsets (2, 2, 2, 2);
        // Plain shapes that differ only in colour, so the three pictures can be told apart without
        // any image resource.
        const auto picture = [] (juce::Colour colour)
        {
            juce::Image image (juce::Image::ARGB, 40, 30, true);
            juce::Graphics g (image);
            g.setColour (colour);
            g.fillRoundedRectangle (0.0f, 0.0f, 40.0f, 30.0f, 6.0f);
            return image;
        };
        pictured->setImages (picture (juce::Colour (0xff8a8f8d)), picture (juce::Colour (0xffd33682)),
                             picture (juce::Colour (0xff5c605e)));
        buttons.push_back (std::move (pictured));
    }
    openWindow (board);
    // Buttons were added in pairs, a drawing and then a picture per column, so i / 2 is the column
    // and indices 2 and 3 are switched on. Each is told directly because all of them are bound to
    // parameter 1, and a dispatch would give them the same state.
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->parameterChanged (1, i / 2 == 1 ? 1.0f : 0.0f);
    // One press at a time: the drawings' row pressed, then the pictures'.
    const auto pressedPicture = [this, &board] (juce::Point<float> at)
    {
        // The picture has to be taken between press and release, as the pressed look lasts no
        // longer.
        mouseDown (at);
        auto image = paint (board, 2.0f);
        mouseUp (at);
        return image;
    };
    // Both points are centres in the third column, which starts at x 260: 12 into a 24 pixel
    // drawing, and 20 into a 40 pixel picture.
    auto image = pressedPicture ({ 110.0f + 2 * 75 + 12, 22.0f });
    const auto lower = pressedPicture ({ 110.0f + 2 * 75 + 20, 70.0f });
    // At scale 2 row 100 is y 50 on the board, between the drawings, which end at 34, and the
    // pictures, which start at 55. The image so keeps its pressed drawing and gains the pressed
    // picture.
    juce::Graphics (image).drawImageAt (lower.getClippedImage ({ 0, 100, lower.getWidth(), lower.getHeight() - 100 }),
                                        0, 100);
    saveScreenshot (image, "switches");
}

TEST_F (ControlScreenshots, VuMeters)
{
    ControlMeters meters;
    // Declared before the meters that are constructed with it, so that it outlives them.
    PerFrame frames;
    // Repeats the host's own context with the meter records in one of the processor's places. It
    // must come before attachWidget, which wires each meter from the builder's context.
    host.builder.setContext (nullptr, &host.factories, &host.listeners, &host.changer, &host.processor, &host.processor,
                             &meters, &host.processor, &host.processor);
    ControlBoard board { juce::Colour (0xff202020) };
    board.setSize (200, 110);
    std::vector<std::unique_ptr<WexVUMeter>> shown;
    const float levels[] = { -70.0f, -35.0f, -6.0f, 0.0f, -6.0f };
    const char* captions[] = { "-70", "-35", "-6", "0", "clip" };
    for (int i = 0; i < 5; ++i)
    {
        auto meter = std::make_unique<WexVUMeter> (frames);
        host.builder.attachWidget (&board, meter.get(), 20010 + i, {}, 20 + i * 36, 10, true);
        meter->setSize (7, 64);
        // Turns decibels into linear amplitude: 0 gives 1.0, -6 about 0.501 and -70 about 0.0003.
        meters.records[i].level = std::pow (10.0f, levels[i] / 20.0f);
        // The fifth meter has the same -6 level as the third, so the two differ by the clip flag
        // alone.
        meters.records[i].clip = i == 4;
        meter->setMeterSource (-1, i);
        board.caption (captions[i], { 10 + i * 36, 80, 34, 20 });
        shown.push_back (std::move (meter));
    }
    saveScreenshot (paint (board, 4.0f), "vu-meters");
}
