/*
 * Drives the panel's editor around a live processor and reads back where its controls lie, what
 * they paint and how they answer parameter changes, locks, presets and clicks. Widgets are fetched
 * by number through the fixture and then cast to the type a check needs. A change goes in through
 * the processor or the fixture's setFromHost, and the result is read from the widget, the
 * processor or a painted image. State such as the freeze lock must outlive an editor, so some
 * tests call openEditor midway and fetch their widgets again afterwards. Only the reticle test
 * opens a window.
 */
#include "PanelFixture.h"

#include "framework/ui/controls/RotaryBase.h"
#include "framework/ui/controls/ToggleButtonBase.h"
#include "framework/ui/meters/WexVUMeter.h"
#include "framework/ui/midilearn/MidiReticle.h"
#include "framework/ui/panels/ScaledImagePanel.h"
#include "framework/ui/ukit/SvgToggleButton.h"
#include "product/panel/PanelLayout.h"
#include "product/panel/ProductKnob.h"
#include "product/panel/SyncButton.h"

#include <algorithm>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using Panel = PanelFixture<UiTest>;

// Keeps the direct children that are a T, in child order, which JUCE holds from back to front.
// Other types are skipped because their cast gives null, and grandchildren are not searched.
template <typename T>
std::vector<T*> childrenOf (juce::Component& parent)
{
    std::vector<T*> found;
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<T*> (child))
            found.push_back (typed);
    return found;
}

TEST_F (Panel, HasTheControlsInTheirPlacesOnTheBackground)
{
    EXPECT_TRUE (processor->hasEditor());
    auto* body = editor->getUiBody();
    ASSERT_NE (body, nullptr);
    EXPECT_EQ (body->getParentComponent(), editor->getBodyComponent());
    // JUCE reports position and bounds before the transform, so these are in the body's own units.
    // The transform scales the offset too: the body's top lands at 30 * 1.584 = 47.52 in its
    // parent.
    EXPECT_EQ (body->getPosition(), juce::Point<int> (0, 30));
    EXPECT_EQ (body->getTransform(), juce::AffineTransform::scale (1.584f));
    EXPECT_EQ (body->getLocalBounds(), juce::Rectangle<int> (0, 0, 792, 294));

    auto* panel = dynamic_cast<ScaledImagePanel*> (widget (UIEditor::backgroundId));
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getParentComponent(), body);
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (8, 27, 484, 158));

    struct Control
    {
        int id;
        int parameter;
        juce::Rectangle<int> bounds;
        bool knob;
    };
    // The bounds are relative to the background panel, not to the body or the editor. The eight
    // rows marked true are knobs, which is also the number of shadows counted further down.
    const Control controls[] = {
        { 20012, echolith::noise, { 24, 24, 48, 70 }, true },
        { 20013, echolith::flutter, { 79, 24, 48, 70 }, true },
        { 20002, echolith::tempoSync, { 173, 97, 38, 20 }, false },
        { 20003, echolith::syncRate, { 146, 24, 48, 70 }, true },
        { 20004, echolith::delay, { 146, 24, 48, 70 }, true },
        { 20005, echolith::feedback, { 202, 24, 48, 70 }, true },
        { 20007, echolith::highpass, { 256, 24, 48, 70 }, true },
        { 20008, echolith::reverse, { 278, 97, 38, 20 }, false },
        { 20006, echolith::mix, { 324, 24, 48, 70 }, true },
        { 20009, echolith::volume, { 374, 24, 48, 70 }, true },
    };
    for (const auto& control : controls)
    {
        auto* w = widget (control.id);
        ASSERT_NE (w, nullptr) << control.id;
        EXPECT_EQ (w->getParentComponent(), panel) << control.id;
        EXPECT_EQ (w->getBounds(), control.bounds) << control.id;
        // This casts sideways, from the component to a separate base that names its parameter, so
        // it gives null for a widget that is tied to none.
        auto* user = dynamic_cast<UsesParameters*> (w);
        ASSERT_NE (user, nullptr) << control.id;
        EXPECT_EQ (user->getFirstParameterIndex(), control.parameter) << control.id;
        if (control.knob)
            EXPECT_NE (dynamic_cast<ProductKnob*> (w), nullptr) << control.id;
        else
            EXPECT_NE (dynamic_cast<SyncButton*> (w), nullptr) << control.id;
    }

    for (const auto& [id, bounds] : { std::pair { 20010, juce::Rectangle<int> (432, 27, 7, 64) },
                                      std::pair { 20011, juce::Rectangle<int> (442, 27, 7, 64) } })
    {
        auto* vu = dynamic_cast<WexVUMeter*> (widget (id));
        ASSERT_NE (vu, nullptr) << id;
        EXPECT_EQ (vu->getBounds(), bounds) << id;
    }

    auto* freeze = editor->getFreezeButton();
    ASSERT_NE (freeze, nullptr);
    EXPECT_EQ (freeze->getParentComponent(), panel);
    EXPECT_EQ (freeze->getBounds(), juce::Rectangle<int> (316, 79, 16, 16));
    // The button spans x 316 to 332 and y 79 to 95, and the mix knob's box begins at x 324 and
    // ends at y 94. The two overlap, so the button has to stay in front to be seen and clicked
    // there.
    EXPECT_TRUE (freeze->isAlwaysOnTop());
    EXPECT_TRUE (freeze->getTooltip().startsWith ("Freeze the MIX parameter"));

    // Every knob has its shadow, behind everything else on the panel.
    const auto shadows =
        std::count_if (panel->getChildren().begin(), panel->getChildren().end(),
                       [] (juce::Component* c) { return c->getWidth() == 62 && c->getHeight() == 51; });
    // A shadow is recognised by its size alone, 62 by 51, which no control in the table shares. A
    // new child of that size would be counted as a shadow too.
    EXPECT_EQ (shadows, 8);
    // Child 0 is the rearmost in JUCE, so shadows at indices 0 to 7 lie behind every other child
    // of the panel.
    for (int index = 0; index < 8; ++index)
        EXPECT_EQ (panel->getChildComponent (index)->getHeight(), 51) << index;
}

// Both TIME knobs share one place: the hidden one's shadow must not darken
// the one on show.
TEST_F (Panel, OnlyTheKnobsOnShowCastShadows)
{
    for (const float tempoSync : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (tempoSync);
        setFromHost (echolith::tempoSync, tempoSync);
        const auto shown = std::count_if (background().getChildren().begin(), background().getChildren().end(),
                                          [] (juce::Component* c)
                                          { return c->getWidth() == 62 && c->getHeight() == 51 && c->isVisible(); });
        // One of the eight knobs, either the note knob or the delay knob, is hidden in each state,
        // and its shadow goes with it.
        EXPECT_EQ (shown, 7);

        // Just right of the dial, where nothing but its shadow lies on the
        // plate, TIME looks like Feedback.
        const auto image = paint (background(), 2.0f);
        // Sums 4 by 24 samples beginning 48 units right of the knob's left edge. The image is
        // painted at twice the size, hence the doubled coordinates. With 96 samples, the tolerance
        // of 0.5 on the sum allows an average difference of only about 0.005 each, so a second
        // shadow underneath would stand out.
        const auto brightness = [&image] (int knobX)
        {
            double sum = 0.0;
            for (int y = 20; y < 44; ++y)
                for (int x = 48; x < 52; ++x)
                    sum += image.getPixelAt (2 * (knobX + x), 2 * (panel_layout::knobY + y)).getBrightness();
            return sum;
        };
        EXPECT_NEAR (brightness (panel_layout::timeX), brightness (panel_layout::feedbackX), 0.5);
    }
}

// The body is 792 units wide but shown 1.584 times larger: the whole panel
// must still fall inside the editor, at every zoom.
TEST_F (Panel, ThePanelLiesInsideTheEditorAtEveryZoom)
{
    for (const double zoom : { 0.5, 1.0, 871.0 / 792.0, 1.5, 2.0, 4.0 })
    {
        editor->setScale (zoom);
        const auto area = editor->getLocalArea (&background(), background().getLocalBounds());
        EXPECT_TRUE (editor->getLocalBounds().contains (area)) << zoom << ": " << area.toString();
        // The panel must also end above the lowest 24 units of an editor 384 high. The limit is
        // 360 at zoom 1 and 180 at zoom 0.5; at 871 / 792 it is 395.9, which the cast lowers to
        // 395.
        EXPECT_LT (area.getBottom(), static_cast<int> ((384 - 24) * zoom)) << zoom;
    }
}

TEST_F (Panel, TempoSyncFromAnyThreadPicksTheTimeKnob)
{
    auto* syncRate = widget (UIEditor::syncRateKnobId);
    auto* delay = widget (UIEditor::delayKnobId);
    // The switch counts as on from 0.5 upwards, so 0.5 itself shows the notes while 0.49 shows the
    // delay.
    const struct
    {
        float tempoSync;
        bool notesShown;
    } cases[] = { { 1.0f, true }, { 0.0f, false }, { 0.5f, true }, { 0.49f, false } };
    for (const auto& c : cases)
    {
        // The thread is joined before anything is read, so the two never run at once: what matters
        // is only that the change comes from another thread. The flush then delivers the waiting
        // notification here, before visibility is checked.
        std::thread host ([&] { processor->setParameterValue (echolith::tempoSync, 0, c.tempoSync); });
        host.join();
        editor->flushParameterNotifications();
        EXPECT_EQ (syncRate->isVisible(), c.notesShown) << c.tempoSync;
        EXPECT_EQ (delay->isVisible(), ! c.notesShown) << c.tempoSync;
    }
}

TEST_F (Panel, ANewEditorShowsTheTimeKnobOfTheCurrentTempoSync)
{
    for (const float tempoSync : { 1.0f, 0.0f })
    {
        // Both values are set before the editor is opened, so it has to read the current state
        // itself and can't rely on hearing of a change later.
        processor->setParameterValue (echolith::tempoSync, 0, tempoSync);
        processor->setParameterValue (echolith::syncRate, 0,
                                      processor->getNormalizedFromText (echolith::syncRate, "1/8"));
        openEditor();
        EXPECT_EQ (widget (UIEditor::syncRateKnobId)->isVisible(), tempoSync > 0.5f);
        EXPECT_EQ (widget (UIEditor::delayKnobId)->isVisible(), tempoSync < 0.5f);
    }
    // The last round left tempo sync at 0, so this knob is hidden here. It must hold the right
    // text all the same, ready for when it is shown.
    auto* notes = static_cast<RotaryBase*> (widget (UIEditor::syncRateKnobId));
    EXPECT_EQ (notes->getValueText(), "1/8");
}

TEST_F (Panel, FreezeLocksMixThroughHostChangesAndSurvivesANewEditor)
{
    processor->setParameterValue (echolith::mix, 0, 0.3f);
    auto* freeze = editor->getFreezeButton();
    EXPECT_FALSE (freeze->getToggleState());

    freeze->setState (true, true);
    EXPECT_TRUE (processor->getParameterManager().isLocked (echolith::mix));
    // The lock makes the host's 0.9 bounce off, and the value stays at the 0.3 set before
    // freezing.
    setFromHost (echolith::mix, 0.9f);
    EXPECT_FLOAT_EQ (processor->getNormalized (echolith::mix), 0.3f);

    // The lock is kept by the processor's parameter manager, not by the button, so a new button
    // has to take its state from there.
    openEditor();
    EXPECT_TRUE (editor->getFreezeButton()->getToggleState());
    // Mix has a default of 0.5, so finding 0.3 afterwards shows that loading the default state
    // respects the lock as well.
    ASSERT_TRUE (processor->setDefaultState());
    EXPECT_FLOAT_EQ (processor->getNormalized (echolith::mix), 0.3f);

    // The button is fetched anew because the earlier pointer belongs to the editor from before
    // openEditor.
    editor->getFreezeButton()->setState (false, true);
    EXPECT_FALSE (processor->getParameterManager().isLocked (echolith::mix));
    setFromHost (echolith::mix, 0.9f);
    EXPECT_FLOAT_EQ (processor->getNormalized (echolith::mix), 0.9f);
}

TEST_F (Panel, ANewPresetOrAClickOnEitherMeterClearsBothClipLamps)
{
    auto& left = meterRecord (echopatch::leftMeter);
    auto& right = meterRecord (echopatch::rightMeter);
    const auto clipBoth = [&]
    {
        left.publish (1.5f, true, false);
        right.publish (1.5f, true, false);
    };

    clipBoth();
    ASSERT_TRUE (processor->setDefaultState());
    EXPECT_FALSE (left.readClip());
    EXPECT_FALSE (right.readClip());

    for (const int clicked : { UIEditor::leftMeterId, UIEditor::rightMeterId })
    {
        // The previous step cleared both lamps, so they are set again before each click; otherwise
        // the second meter would have nothing to clear.
        clipBoth();
        auto& vu = *widget (clicked);
        // The handler is called directly, with a point inside the 7 by 64 meter, so this checks
        // the meter's response and not whether the mouse would reach it.
        vu.mouseDown (mouseEvent (vu, { 3.0f, 30.0f }, juce::ModifierKeys::leftButtonModifier));
        EXPECT_FALSE (left.readClip()) << clicked;
        EXPECT_FALSE (right.readClip()) << clicked;
    }
}

TEST_F (Panel, MixAndVolumeSnapToHalfAndUnityGainUnlessFine)
{
    const struct
    {
        int id;
        float dragged;
        bool fine;
        float expected;
    } cases[] = {
        { 20006, 0.52f, false, 0.5f },    { 20006, 0.52f, true, 0.52f }, { 20006, 0.53f, false, 0.53f },
        { 20009, 0.85f, false, 0.8695f }, { 20009, 0.85f, true, 0.85f }, { 20009, 0.3f, false, 0.3f },
        { 20012, 0.51f, false, 0.51f },
    };
    for (const auto& c : cases)
    {
        auto* knob = static_cast<RotaryBase*> (widget (c.id));
        EXPECT_FLOAT_EQ (knob->constrain (c.dragged, c.fine), c.expected) << c.id << " at " << c.dragged;
    }
    // The note knob has a step per sync rate.
    auto* notes = static_cast<RotaryBase*> (widget (UIEditor::syncRateKnobId));
    EXPECT_FLOAT_EQ (notes->constrain (0.0f, false), 0.0f);
    EXPECT_FLOAT_EQ (notes->constrain (1.0f, false), 1.0f);
    // Nineteen rates make 18 intervals, so the steps are multiples of 1/18. The input, about
    // 0.0626, must land on 1/18 = 0.0556; a knob dividing by 19 would give 0.0526.
    EXPECT_FLOAT_EQ (notes->constrain (1.0f / 19.0f + 0.01f, false), 1.0f / 18.0f);
}

// A reticle that covers a control shows only while the control is showing,
// which takes a window.
using PanelWindow = PanelFixture<UiWindowTest>;

TEST_F (PanelWindow, LearnModeShowsTheReticlesOfTheControlsOnShow)
{
    openWindow (*editor);
    auto reticles = childrenOf<MidiReticles::MidiReticle> (background());
    // One reticle for each of the ten parameters, the two TIME knobs included. The list is
    // gathered once and reused below, so the reticles must stay the same objects through the
    // changes of mode.
    ASSERT_EQ (reticles.size(), 10u);
    for (auto* reticle : reticles)
        EXPECT_FALSE (reticle->isVisible());

    setFromHost (echolith::tempoSync, 0.0f);
    // Learn mode is set on the processor's mappings, so the editor is told to refresh its reticles
    // before their visibility is read.
    processor->getMidiMappings()->setLearnMode (true);
    editor->refreshMidiReticles();
    std::set<int> shown;
    for (auto* reticle : reticles)
        if (reticle->isVisible())
            shown.insert (reticle->getParameterIndex());
    // Nine of the ten: the sync rate is absent because its knob is hidden while tempo sync is off.
    const std::set<int> expected { echolith::noise,    echolith::flutter,   echolith::delay,
                                   echolith::feedback, echolith::highpass,  echolith::mix,
                                   echolith::volume,   echolith::tempoSync, echolith::reverse };
    EXPECT_EQ (shown, expected);

    // Learn mode is still on and the test asks for no second refresh, so the reticles have to
    // follow the swap of the TIME knobs by themselves.
    setFromHost (echolith::tempoSync, 1.0f);
    for (auto* reticle : reticles)
    {
        const int index = reticle->getParameterIndex();
        if (index == echolith::syncRate || index == echolith::delay)
        {
            EXPECT_EQ (reticle->isVisible(), index == echolith::syncRate);
        }
    }
    processor->getMidiMappings()->setLearnMode (false);
}

TEST_F (Panel, HeaderAndFooterStayOnTopOfTheBodyAtEveryZoom)
{
    // The body reaches over both; only their place on top keeps them clickable.
    editor->setVisible (true);
    for (const double zoom : { 1.0, 2.0 })
    {
        editor->setScale (zoom);
        const auto saveButton = editor->headerParts()[7];
        const auto inEditor = [&] (juce::Component& part)
        { return editor->getLocalArea (&part, part.getLocalBounds()).getCentre(); };
        // JUCE returns the frontmost, most deeply nested component at the point. That may be a
        // child of the button, so both the button and anything inside it count as a hit.
        auto* hit = editor->getComponentAt (inEditor (*saveButton));
        EXPECT_TRUE (hit == saveButton || saveButton->isParentOf (hit)) << zoom;

        auto* footer = editor->getFooter();
        ASSERT_NE (footer, nullptr);
        auto* meter = footer->getChildComponent (0);
        hit = editor->getComponentAt (inEditor (*meter));
        EXPECT_TRUE (hit == meter || meter->isParentOf (hit)) << zoom;
    }
}

TEST_F (Panel, PaintsTheHeaderTheBackgroundAndTheBodyBelowIt)
{
    const auto image = paint (*editor);
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 792, 384));
    // Between the preset name and the undo button, the header's own colour.
    EXPECT_TRUE (coloursNear (image.getPixelAt (396, 4), juce::Colour (0xff222530), 6));
    // Below the panel and beside it on the right, the body's background.
    EXPECT_TRUE (coloursNear (image.getPixelAt (396, 350), juce::Colour (0xffd8d8d8)));
    // The panel's right edge lies (8 + 484) * 1.584, about 779, from the body's left edge. So 786
    // is just past it, while 770, read next, is still on the plate.
    EXPECT_TRUE (coloursNear (image.getPixelAt (786, 200), juce::Colour (0xffd8d8d8)));
    // The plate itself, light and opaque, up to its right edge.
    const auto plate = image.getPixelAt (770, 200);
    EXPECT_GT (plate.getBrightness(), 0.75f);
    // Both surfaces are light, so brightness alone would not tell the plate from the body's grey.
    EXPECT_FALSE (coloursNear (plate, juce::Colour (0xffd8d8d8)));
}
} // namespace
