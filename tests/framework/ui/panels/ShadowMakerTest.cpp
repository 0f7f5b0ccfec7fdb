/*
 * Checks shadows that are registered under an id and then added behind a target component. A
 * registration gives the picture, offset, size and opacity; adding one puts a new child at the
 * back of the target's parent, placed relative to the target. From then on the shadow follows the
 * target's visibility. The later cases delete target, shadow and parent in different orders to pin
 * down who may go first.
 */
#include "framework/ui/panels/ShadowMaker.h"
#include "support/UiTest.h"

#include <memory>

namespace
{
class ShadowMakerTest : public UiTest
{
protected:
    ShadowMakerTest()
    {
        panel.setBounds (0, 0, 200, 100);
        panel.setVisible (true);
        panel.addAndMakeVisible (other);
        panel.addAndMakeVisible (knob);
        knob.setBounds (30, 20, 48, 48);
        // Id 0 is offset by (4, 4) and is 62 by 51, so for the knob at (30, 20) the shadow lands
        // at (34, 24).
        maker.registerShadow (0, "plugin/rotary_shadow.png", 4, 4, 62, 51, 0.45f);
    }

    // The maker is declared last and so destroyed first: shadows still in the panel outlive it and
    // must not depend on it.
    juce::Component panel, other, knob;
    ShadowMaker maker;
};
}

TEST_F (ShadowMakerTest, PutsTheShadowBehindEverythingAtTheKnobsOffset)
{
    maker.addShadowTo (&knob, 0);

    ASSERT_EQ (panel.getNumChildComponents(), 3);
    // Child 0 is the rearmost in JUCE's drawing order, so the shadow is painted before its
    // siblings.
    auto* shadow = panel.getChildComponent (0);
    EXPECT_EQ (shadow->getBounds(), juce::Rectangle<int> (34, 24, 62, 51));
    EXPECT_TRUE (shadow->isVisible());
    // The knob ends at y 68 and the shadow at y 75, so (40, 70) meets the shadow alone.
    EXPECT_EQ (panel.getComponentAt (40, 70), &panel) << "the shadow takes no clicks";

    const auto image = paint (panel);
    // This point also lies under the knob, but a plain component paints nothing, so the shadow's
    // pixel shows through.
    const auto middle = image.getPixelAt (34 + 31, 24 + 40);
    EXPECT_GT (middle.getAlpha(), 0);
    // Full opacity times 0.45 is about 115 of 255; the limit of about 117 leaves room for
    // rounding.
    EXPECT_LT (middle.getAlpha(), 0.46f * 255.0f) << "drawn at the registered opacity";
}

TEST_F (ShadowMakerTest, AShadowShowsOnlyWhileItsTargetDoes)
{
    knob.setVisible (false);
    maker.addShadowTo (&knob, 0);
    auto* shadow = panel.getChildComponent (0);
    EXPECT_FALSE (shadow->isVisible()) << "a hidden target casts none";

    knob.setVisible (true);
    EXPECT_TRUE (shadow->isVisible());
    knob.setVisible (false);
    EXPECT_FALSE (shadow->isVisible());
    EXPECT_EQ (paint (panel).getPixelAt (34 + 31, 24 + 40).getAlpha(), 0);

    // The parent's own visibility is not the target's.
    knob.setVisible (true);
    // Hiding and showing the panel leaves the knob's own visible flag set, so the shadow must end
    // up visible too.
    panel.setVisible (false);
    panel.setVisible (true);
    EXPECT_TRUE (shadow->isVisible());
}

TEST_F (ShadowMakerTest, TheShadowOutlivesItsTargetQuietly)
{
    // Under AddressSanitizer: a target deleted first leaves the shadow no
    // dangling listener to remove.
    auto* target = new juce::Component();
    panel.addAndMakeVisible (target);
    maker.addShadowTo (target, 0);
    delete target;
    // The shadow is still child 0 after the target has gone, and deleting it takes it out of the
    // panel, leaving the two fixture children.
    auto* shadow = panel.getChildComponent (0);
    EXPECT_TRUE (shadow->isVisible());
    delete shadow;
    EXPECT_EQ (panel.getNumChildComponents(), 2);
}

TEST_F (ShadowMakerTest, TheLaterRegistrationOfAnIdHolds)
{
    maker.registerShadow (0, "plugin/rotary_shadow.png", -2, 0, 10, 11, 1.0f);
    maker.addShadowTo (&knob, 0);
    // The replaced offset (-2, 0) moves (30, 20) to (28, 20); negative offsets are allowed.
    EXPECT_EQ (panel.getChildComponent (0)->getBounds(), juce::Rectangle<int> (28, 20, 10, 11));
}

TEST_F (ShadowMakerTest, AnUnknownIdOrATargetWithoutParentAddsNothing)
{
    maker.addShadowTo (&knob, 1);
    EXPECT_EQ (panel.getNumChildComponents(), 2);

    juce::Component loose;
    maker.addShadowTo (&loose, 0);
    maker.addShadowTo (nullptr, 0);
    EXPECT_EQ (loose.getNumChildComponents(), 0);
}

TEST_F (ShadowMakerTest, TheShadowGoesWithItsParentOrBeforeIt)
{
    // Under LeakSanitizer: no shadow outlives its parent, and a parent that
    // deletes its children first leaves none to delete twice.
    auto parent = std::make_unique<juce::Component>();
    // Adding the knob here takes it out of the fixture's panel. It is a member, so destroying the
    // new parent only detaches it, while the shadow has to be freed.
    parent->addAndMakeVisible (knob);
    maker.addShadowTo (&knob, 0);
    EXPECT_EQ (parent->getNumChildComponents(), 2);
    parent.reset();

    parent = std::make_unique<juce::Component>();
    auto* target = new juce::Component();
    parent->addAndMakeVisible (target);
    maker.addShadowTo (target, 0);
    parent->deleteAllChildren();
    EXPECT_EQ (parent->getNumChildComponents(), 0);
    parent.reset();
}
