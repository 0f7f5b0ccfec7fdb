/*
 * Tests the MIDI learn overlay with real mappings, real focus and clicks, and an undo history.
 * MidiReticles adds a reticle to a panel for a parameter index and, if given, a control to follow;
 * the mappings then drive its visibility, label, tooltip, close button and spinner. Clicks choose
 * the learn target at once, whereas unmapping by key or close button is posted and needs the
 * message loop to run, hence pumpUntil(). The panel keeps the reticles and the overlay refers to
 * them, so either may go first, and the last tests delete them in both orders.
 */
#include "framework/ui/midilearn/MidiReticle.h"
#include "framework/ui/midilearn/MidiReticles.h"
#include "framework/ui/ukit/SvgPushButton.h"

#include "framework/core/actions/ActionHistory.h"
#include "framework/core/commands/Shortcuts.h"
#include "framework/core/processor/TestProcessor.h"
#include "framework/presets/ModifiedFlag.h"
#include "support/UiTest.h"

#include <memory>

namespace
{
using Reticle = MidiReticles::MidiReticle;
// Parameter indices, by which mappings and the learn target are addressed. Several reticles may
// share one index.
constexpr int reticleMix = 0;
constexpr int reticleMode = 1;
// Controller 74 on channel 0, which means every channel; real channels count from 1.
const MidiMappings::Mapping cc74Omni { 74, 0 };

// An editor in miniature: a processor with real MIDI mappings, the frame
// tick and a panel of two controls sharing one place.
class MidiReticlesTest : public UiWindowTest
{
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns from that function only, so it has
        // to be checked before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Mappings live in the preferences, which outlast each test.
        mappings().unmapAll();
        panel.setSize (300, 200);
        for (auto* control : { &milliseconds, &note })
        {
            control->setBounds (20, 20, 48, 48);
            // Added without being shown, so note stays hidden until a test shows it, while
            // milliseconds is made visible below.
            panel.addChildComponent (*control);
        }
        milliseconds.setVisible (true);
        openWindow (panel);
    }

    // The panel owns its reticles, as an editor's panel does.
    void TearDown() override
    {
        // JUCE components do not delete their children, so this must happen while the panel still
        // exists.
        deleteReticles();
        UiWindowTest::TearDown();
    }

    void deleteReticles()
    {
        // Copied, because each deletion below takes the child out of the panel's own list.
        const auto children = panel.getChildren();
        for (auto* child : children)
            if (dynamic_cast<Reticle*> (child) != nullptr)
                delete child;
    }

    // The pointer returned is not owned by the test: deleteReticles() frees it, unless the test
    // deletes it first.
    Reticle* add (int index, juce::Component* control, juce::Rectangle<int> bounds = { 20, 20, 48, 48 })
    {
        auto* reticle = overlay->addReticle (panel, index, control);
        reticle->setBounds (bounds);
        return reticle;
    }

    MidiMappings& mappings() { return *processor.getMidiMappings(); }
    bool modified() { return processor.getModifiedFlag()->isModified(); }

    // Lets posted messages arrive.
    static void settle()
    {
        pumpUntil ([] { return false; }, 50);
    }

    TestProcessor processor;
    PerFrame perFrame;
    juce::Component panel, milliseconds, note;
    // Declared last, so the overlay is built after the processor, frame source and panel it works
    // with, and destroyed before them.
    std::unique_ptr<MidiReticles> overlay =
        std::make_unique<MidiReticles> (mappings(), perFrame, processor, processor.getShortcuts());
};
} // namespace

TEST_F (MidiReticlesTest, LearnModeShowsTheReticlesOfShowingControlsOnly)
{
    auto* overMilliseconds = add (reticleMix, &milliseconds);
    // Same parameter and same place as the first reticle, but tied to the hidden control:
    // visibility goes by the control, not by the index.
    auto* overNote = add (reticleMix, &note);
    // Without a control to follow, a reticle depends on learn mode alone.
    auto* free = add (reticleMode, nullptr, { 100, 20, 48, 48 });
    EXPECT_FALSE (overMilliseconds->isVisible() || overNote->isVisible() || free->isVisible());

    mappings().setLearnMode (true);
    EXPECT_TRUE (overMilliseconds->isVisible());
    EXPECT_FALSE (overNote->isVisible());
    EXPECT_TRUE (free->isVisible());

    milliseconds.setVisible (false);
    note.setVisible (true);
    overlay->updateVisibility();
    EXPECT_FALSE (overMilliseconds->isVisible());
    EXPECT_TRUE (overNote->isVisible());

    // Added while learn mode is on, so it has to appear without a further switch or update.
    auto* late = add (reticleMode, &note, { 100, 100, 48, 48 });
    EXPECT_TRUE (late->isVisible());

    mappings().setLearnMode (false);
    for (auto* reticle : { overMilliseconds, overNote, free, late })
        EXPECT_FALSE (reticle->isVisible());
    // The control of the first reticle shows again, but outside learn mode updateVisibility() must
    // not bring the reticle back.
    note.setVisible (false);
    milliseconds.setVisible (true);
    overlay->updateVisibility();
    EXPECT_FALSE (overMilliseconds->isVisible());
}

TEST_F (MidiReticlesTest, AClickWithAnyButtonMakesTheLearnTarget)
{
    auto* first = add (reticleMix, &milliseconds);
    auto* second = add (reticleMode, nullptr, { 100, 20, 48, 48 });
    mappings().setLearnMode (true);

    click ({ 44.0f, 44.0f });
    EXPECT_EQ (mappings().getLearnTarget(), reticleMix);
    EXPECT_TRUE (first->isLearnTarget());
    ASSERT_NE (first->getSpinner(), nullptr);
    // The spinner is 18 pixels square and centred in the 48-pixel reticle: (48 - 18) / 2 = 15.
    EXPECT_EQ (first->getSpinner()->getBounds(), juce::Rectangle<int> (15, 15, 18, 18));

    mouseDown ({ 124.0f, 44.0f }, Source::mouse, juce::ModifierKeys::rightButtonModifier);
    mouseUp ({ 124.0f, 44.0f });
    EXPECT_EQ (mappings().getLearnTarget(), reticleMode);
    EXPECT_FALSE (first->isLearnTarget());
    // The spinner goes with the target, so choosing another parameter removes it from the old
    // reticle.
    EXPECT_EQ (first->getSpinner(), nullptr);
    EXPECT_NE (second->getSpinner(), nullptr);
}

TEST_F (MidiReticlesTest, ALearnedControllerGivesTooltipLabelAndCloseButton)
{
    auto* reticle = add (reticleMix, &milliseconds);
    mappings().setLearnMode (true);
    EXPECT_EQ (reticle->getTooltip(), "");
    EXPECT_EQ (reticle->getCloseButton(), nullptr);

    mappings().map (reticleMix, cc74Omni);
    EXPECT_EQ (reticle->getTooltip(), "Mapped to controller 74, omni channel");
    ASSERT_NE (reticle->getCloseButton(), nullptr);
    EXPECT_TRUE (reticle->getCloseButton()->isVisible());
    // The button is 20 pixels square, flush with the right edge at 48 - 20 = 28 and 2 pixels below
    // the top.
    EXPECT_EQ (reticle->getCloseButton()->getBounds(), juce::Rectangle<int> (28, 2, 20, 20));
    // 24 pixels of room in a 48-pixel reticle.
    EXPECT_TRUE (reticle->getLabelText() == "74/X" || reticle->getLabelText() == "74") << reticle->getLabelText();

    mappings().map (reticleMix, { 7, 2 });
    EXPECT_EQ (reticle->getTooltip(), "Mapped to controller 7, channel 2");
    // The label is chosen anew when the size changes, and 120 pixels have room for the longest
    // form.
    reticle->setSize (120, 48);
    EXPECT_EQ (reticle->getLabelText(), "CC7/CH2");
}

TEST (MidiReticleLabel, TheLongestLabelThatFitsTheRoomElseTheShortest)
{
    // This test has no fixture to start JUCE, and measuring text needs it running.
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::Font font (14.0f);
    const auto width = [&font] (const char* text) { return font.getStringWidthFloat (text); };
    struct Case
    {
        MidiMappings::Mapping mapping;
        float room;
        const char* expected;
    };
    // A label must be narrower than the room: half a pixel to spare accepts it, while a room of
    // exactly its width falls back to the next shorter form. With 1 pixel nothing fits, and the
    // shortest is returned anyway. The short form writes X for omni.
    const Case cases[] = {
        { cc74Omni, width ("CC74/OMNI") + 0.5f, "CC74/OMNI" },
        { cc74Omni, width ("CC74/OMNI"), "74/X" },
        { cc74Omni, width ("74/X"), "74" },
        { cc74Omni, 1.0f, "74" },
        { { 7, 16 }, width ("CC7/CH16") + 0.5f, "CC7/CH16" },
        { { 7, 16 }, width ("7/16") + 0.5f, "7/16" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Reticle::chooseLabel (c.mapping, font, c.room), c.expected) << c.room;
}

TEST_F (MidiReticlesTest, ChildrenAreLaidOutBySize)
{
    struct Case
    {
        int width, height;
        bool mapped;
        juce::Rectangle<int> closeButton, spinner;
    };
    // Mapped, up to 24 wide, the button is centred and the spinner starts no higher than row 20:
    // at height 40 centring gives 11, so 20 is used, but at height 60 it gives 21, which stands.
    // At widths 25 and 42 the button is flush right and the spinner 2 pixels from the left. At 43
    // the spinner is centred again, (43 - 18) / 2 = 12. Unmapped, it is simply centred.
    const Case cases[] = {
        { 42, 24, true, { 22, 2, 20, 20 }, { 2, 3, 18, 18 } },
        { 20, 60, true, { 0, 2, 20, 20 }, { 1, 21, 18, 18 } },
        { 20, 40, true, { 0, 2, 20, 20 }, { 1, 20, 18, 18 } },
        { 24, 24, true, { 2, 2, 20, 20 }, { 3, 20, 18, 18 } },
        { 25, 60, true, { 5, 2, 20, 20 }, { 2, 21, 18, 18 } },
        { 43, 43, true, { 23, 2, 20, 20 }, { 12, 12, 18, 18 } },
        { 42, 24, false, {}, { 12, 3, 18, 18 } },
        { 20, 40, false, {}, { 1, 11, 18, 18 } },
    };
    // Target and mapping are set before the reticles are added, so a new reticle has to take up
    // the state it finds.
    mappings().setLearnTarget (reticleMix);
    mappings().map (reticleMix, cc74Omni);
    auto* mapped = add (reticleMix, nullptr);
    auto* unmapped = add (reticleMode, nullptr);
    for (const auto& c : cases)
    {
        auto* reticle = c.mapped ? mapped : unmapped;
        // Moving the target takes the spinner from the mapped reticle, so the mapped cases must
        // all come before the unmapped ones in the table.
        if (! c.mapped)
            mappings().setLearnTarget (reticleMode);
        reticle->setSize (c.width, c.height);
        ASSERT_NE (reticle->getSpinner(), nullptr);
        EXPECT_EQ (reticle->getSpinner()->getBounds(), c.spinner) << c.width << "x" << c.height;
        if (c.mapped)
            EXPECT_EQ (reticle->getCloseButton()->getBounds(), c.closeButton) << c.width << "x" << c.height;
        else
            EXPECT_EQ (reticle->getCloseButton(), nullptr);
    }
}

TEST_F (MidiReticlesTest, TheDeleteKeyUnmapsAfterTheKeyAndUndoBringsTheMappingBack)
{
    mappings().map (reticleMix, cc74Omni);
    auto* reticle = add (reticleMix, &milliseconds);
    mappings().setLearnMode (true);
    ASSERT_NE (reticle->getCloseButton(), nullptr);
    mappings().setLearnTarget (reticleMix);
    ASSERT_TRUE (focus (*reticle));
    const auto entries = processor.getActionHistory()->cursorIndex();

    ASSERT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::deleteKey)));
    // The key press merely posts the removal. The mapping must still be there until the message
    // loop runs.
    EXPECT_TRUE (mappings().isMapped (reticleMix)) << "removed inside the key press";
    ASSERT_TRUE (pumpUntil ([this] { return ! mappings().isMapped (reticleMix); }));

    EXPECT_EQ (reticle->getCloseButton(), nullptr);
    EXPECT_FALSE (reticle->getMapping().has_value());
    EXPECT_EQ (reticle->getTooltip(), "");
    EXPECT_EQ (reticle->getLabelText(), "");
    // Unmapping also gives up the learn target, and -1 means that there is none.
    EXPECT_EQ (mappings().getLearnTarget(), -1);
    // The removal makes exactly one history entry, so a single undo restores it.
    EXPECT_EQ (processor.getActionHistory()->cursorIndex(), entries + 1);
    // Mappings are kept apart from the preset, so neither the removal nor its undo may mark it as
    // modified.
    EXPECT_FALSE (modified());

    // Undo acts directly, so the restored mapping is read without running the message loop.
    processor.undo();
    const auto restored = mappings().getMapping (reticleMix);
    ASSERT_TRUE (restored.valid);
    EXPECT_TRUE (restored.mapping == cc74Omni);
    ASSERT_NE (reticle->getCloseButton(), nullptr);
    EXPECT_TRUE (reticle->getCloseButton()->isVisible());
    EXPECT_EQ (reticle->getTooltip(), "Mapped to controller 74, omni channel");
    EXPECT_NE (reticle->getLabelText(), "");
    EXPECT_FALSE (modified());
}

TEST_F (MidiReticlesTest, TheCloseButtonUnmapsFromAPostedMessage)
{
    mappings().map (reticleMode, { 7, 2 });
    auto* reticle = add (reticleMode, nullptr, { 100, 20, 60, 48 });
    mappings().setLearnMode (true);
    ASSERT_NE (reticle->getCloseButton(), nullptr);

    // The reticle is 60 wide at (100, 20), which puts the button at x 140 to 160 and y 22 to 42;
    // the click hits its centre.
    click ({ 150.0f, 32.0f });
    EXPECT_TRUE (mappings().isMapped (reticleMode));
    ASSERT_TRUE (pumpUntil ([this] { return ! mappings().isMapped (reticleMode); }));
    EXPECT_EQ (reticle->getCloseButton(), nullptr);
    EXPECT_NE (mappings().getLearnTarget(), reticleMode) << "the click on the button is no click on the reticle";
}

TEST_F (MidiReticlesTest, DeletingAnUnmappedParameterIsRecordedAndItsUndoChangesNothing)
{
    // The other parameter is mapped as a witness: neither the deletion nor its undo may touch it.
    mappings().map (reticleMode, { 7, 2 });
    auto* reticle = add (reticleMix, &milliseconds);
    mappings().setLearnMode (true);
    ASSERT_TRUE (focus (*reticle));
    const auto entries = processor.getActionHistory()->cursorIndex();

    ASSERT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::backspaceKey)));
    // The parameter was never mapped, so the history entry is the sign that the posted message has
    // arrived.
    ASSERT_TRUE (pumpUntil ([&] { return processor.getActionHistory()->cursorIndex() == entries + 1; }));
    processor.undo();

    EXPECT_FALSE (mappings().isMapped (reticleMix));
    EXPECT_TRUE (mappings().isMapped (reticleMode));
    EXPECT_EQ (reticle->getCloseButton(), nullptr);
    EXPECT_FALSE (modified());
}

TEST_F (MidiReticlesTest, OtherKeysPassOn)
{
    auto* reticle = add (reticleMix, &milliseconds);
    mappings().setLearnMode (true);
    ASSERT_TRUE (focus (*reticle));
    // False lets JUCE offer the key to the parent components. For the delete key the answer is
    // true at once, although the removal follows later.
    EXPECT_FALSE (reticle->keyPressed (juce::KeyPress ('x')));
    EXPECT_TRUE (reticle->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
}

TEST_F (MidiReticlesTest, IsDrawnInTheAccentColour)
{
    const juce::Colour product (0xfff2400f);
    // This second overlay shares the mappings and the panel. It is destroyed at the end of the
    // test, before TearDown() deletes its reticle.
    MidiReticles productOverlay (mappings(), perFrame, processor, processor.getShortcuts(), product);
    auto* plain = add (reticleMix, nullptr, { 0, 0, 40, 40 });
    auto* own = productOverlay.addReticle (panel, reticleMode, nullptr);
    own->setBounds (0, 0, 40, 40);

    for (const auto& [reticle, colour] :
         { std::pair { plain, juce::Colour (MidiReticles::defaultColour) }, std::pair { own, product } })
    {
        const auto image = paint (*reticle);
        // (0, 20) lies on the outline, drawn in the full colour; (20, 30) lies inside, where the
        // same colour is laid on at an alpha of 0.425.
        EXPECT_TRUE (coloursNear (image.getPixelAt (0, 20), colour));
        EXPECT_TRUE (coloursNear (image.getPixelAt (20, 30), colour.withAlpha (0.425f), 4));
    }
}

TEST_F (MidiReticlesTest, TheLearnTargetsOutlinePulsesEveryFortyFrames)
{
    const juce::Colour colour (MidiReticles::defaultColour);
    auto* reticle = add (reticleMix, nullptr, { 0, 0, 40, 40 });
    mappings().setLearnTarget (reticleMix);
    // Paints afresh on each call, so it shows the pulse at its present frame.
    const auto outline = [&] { return paint (*reticle).getPixelAt (0, 30); };

    EXPECT_TRUE (coloursNear (outline(), colour));
    for (int i = 0; i < 20; ++i)
        perFrame.tick();
    // After 20 ticks the brightening has reached 3 * 19 / 39, about 1.46. Twenty more complete the
    // cycle of 40 and bring back the plain colour.
    const auto brightest = colour.brighter (3.0f * (19.0f / 39.0f));
    EXPECT_TRUE (coloursNear (outline(), brightest));

    // A click on the target itself neither restarts the pulse nor anything else.
    reticle->mouseDown (mouseEvent (*reticle, { 20.0f, 20.0f }));
    EXPECT_TRUE (coloursNear (outline(), brightest));
    for (int i = 0; i < 20; ++i)
        perFrame.tick();
    EXPECT_TRUE (coloursNear (outline(), colour));
}

// A panel that deletes its children before the editor deletes the overlay,
// and the other way round; the sanitizer build watches both.
TEST_F (MidiReticlesTest, AReticleDeletedFirstLeavesTheOverlay)
{
    auto* reticle = add (reticleMix, &milliseconds);
    add (reticleMode, nullptr);
    delete reticle;
    EXPECT_EQ (overlay->getNumReticles(), 1);

    // Switching learn mode visits the overlay's reticles, so a pointer kept to the deleted one
    // would be used here.
    mappings().setLearnMode (true);
    mappings().setLearnMode (false);
    deleteReticles();
    EXPECT_EQ (overlay->getNumReticles(), 0);
    // Once more with no reticles left, which the overlay must take without trouble.
    mappings().setLearnMode (true);
}

TEST_F (MidiReticlesTest, AnOverlayDeletedFirstLeavesItsReticlesWorking)
{
    auto* reticle = add (reticleMix, &milliseconds);
    overlay.reset();

    // The reticle has to follow the mappings by itself, since the overlay that made it is gone.
    mappings().map (reticleMix, cc74Omni);
    EXPECT_NE (reticle->getCloseButton(), nullptr);
    mappings().setLearnMode (true);
    perFrame.tick();
    delete reticle;
    // A change after the reticle's end would reach it if its destructor had left it listening.
    mappings().unmap (reticleMix);
}
