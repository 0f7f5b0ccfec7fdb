/*
 * Checks a modal box that owns its content and sits inside a parent component: its geometry,
 * shadow, ways of closing and handling of focus. The fixture focuses a field, opens the box over
 * the parent and watches it through a weak reference. Dismissal hides the box first and deletes it
 * later from the message loop, so tests wait with closes before looking at what is left. Losing
 * the parent deletes the content at once instead.
 */
#include "framework/ui/components/HoverBox.h"

#include "support/UiTest.h"

#include <memory>

namespace
{
// Content that says when it is deleted.
struct Content : juce::Component
{
    explicit Content (bool& deletedFlag)
        : deleted (deletedFlag)
    {
        setSize (200, 100);
    }
    ~Content() override { deleted = true; }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff305080)); }
    // Refers to a flag outside the content, so it can still be read after the deletion.
    bool& deleted;
};

struct HoverKeyTaker : juce::Component
{
    HoverKeyTaker() { setWantsKeyboardFocus (true); }
    bool keyPressed (const juce::KeyPress&) override
    {
        // Using up the key keeps one that the field receives from being counted by the parent as
        // well.
        ++keys;
        return true;
    }
    int keys = 0;
};

class HoverBoxTest : public UiWindowTest
{
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        // A skip or fatal failure in the base's SetUp only returns from that function, so it has
        // to be asked for here.
        if (IsSkipped() || HasFatalFailure())
            return;
        parent.setSize (400, 300);
        field.setBounds (10, 250, 100, 30);
        parent.addAndMakeVisible (field);
        openWindow (parent);
        ASSERT_TRUE (focus (field));
    }

    void TearDown() override
    {
        // The box lies in the parent, so it is taken down and its deletion pumped through before
        // the base tears down the window.
        dismissHoverBox (box);
        pumpUntil ([this] { return box == nullptr; });
        UiWindowTest::TearDown();
    }

    void open (bool dismissOnClickOutside, juce::Component& over)
    {
        // The box takes ownership. The plain pointer is good only while the box holds the content;
        // afterwards only contentDeleted may be asked.
        content = new Content (contentDeleted);
        box = HoverBox::show (std::unique_ptr<juce::Component> (content), over,
                              HoverBox::boundsForContent ({ 50, 60, 200, 100 }), dismissOnClickOutside);
    }

    void open (bool dismissOnClickOutside) { open (dismissOnClickOutside, parent); }

    bool closes()
    {
        return pumpUntil ([this] { return box == nullptr; });
    }

    HoverKeyTaker parent;
    HoverKeyTaker field;
    Content* content = nullptr;
    bool contentDeleted = false;
    juce::WeakReference<juce::Component> box;
};
} // namespace

TEST_F (HoverBoxTest, BoundsForContentGrowByOnePixelAndNeverGoNegative)
{
    EXPECT_EQ (HoverBox::boundsForContent ({ 50, 60, 200, 100 }), juce::Rectangle<int> (49, 59, 202, 102));
    // The width is -4 + 2 = -2, raised to 0, and the height -2 + 2 = 0. The corner still moves out
    // by one.
    EXPECT_EQ (HoverBox::boundsForContent ({ 5, 5, -4, -2 }), juce::Rectangle<int> (4, 4, 0, 0));
}

TEST_F (HoverBoxTest, BoxSitsAroundItsContentWithADarkRing)
{
    open (true);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getParentComponent(), &parent);
    EXPECT_EQ (box->getBounds(), juce::Rectangle<int> (49, 59, 202, 102));
    // Relative to the box, so the content starts just inside the ring of one pixel.
    EXPECT_EQ (content->getBounds(), juce::Rectangle<int> (1, 1, 200, 100));
    EXPECT_TRUE (box->isCurrentlyModal());

    const auto image = paint (*box);
    EXPECT_TRUE (coloursNear (image.getPixelAt (0, 0), juce::Colour (0xff101010)));
    EXPECT_TRUE (coloursNear (image.getPixelAt (201, 101), juce::Colour (0xff101010)));
    EXPECT_TRUE (coloursNear (image.getPixelAt (1, 1), juce::Colour (0xff305080)));
}

TEST_F (HoverBoxTest, BoxCastsAShadowAroundIt)
{
    open (true);
    const auto image = paint (parent);
    // The parent paints nothing: what lies beside the box is its shadow,
    // fading out within 14 pixels.
    EXPECT_GT (image.getPixelAt (47, 110).getAlpha(), 32);
    // Two pixels above the box's top at 59, as x = 47 above is two left of its edge at 49. The x
    // of 20 below is 29 away, past the shadow's reach.
    EXPECT_GT (image.getPixelAt (150, 57).getAlpha(), 32);
    EXPECT_EQ (image.getPixelAt (20, 110).getAlpha(), 0);
}

TEST_F (HoverBoxTest, BoxFollowsItsContentsSize)
{
    open (true);
    content->setSize (300, 100);
    EXPECT_EQ (box->getBounds(), juce::Rectangle<int> (49, 59, 302, 102));
}

TEST_F (HoverBoxTest, EscapeClosesItAndGivesTheFocusBack)
{
    open (false);
    EXPECT_FALSE (field.hasKeyboardFocus (false));
    EXPECT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::escapeKey)));
    // Hidden at once, though not yet deleted.
    EXPECT_FALSE (box->isVisible());
    ASSERT_TRUE (closes());
    EXPECT_TRUE (contentDeleted);
    EXPECT_TRUE (field.hasKeyboardFocus (false));
}

TEST_F (HoverBoxTest, OutsideClickClosesOnlyWhenAskedAndKeysPassOnOnlyThen)
{
    open (false);
    // Outside the box, which ends at x = 251 and y = 161, and clear of the field.
    click ({ 300.0f, 250.0f });
    EXPECT_TRUE (pressKey (juce::KeyPress ('a')));
    // The condition never holds, so the loop runs for its full time and a delayed close would
    // show.
    pumpUntil ([] { return false; }, 50);
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (box->isVisible());
    EXPECT_EQ (parent.keys + field.keys, 0);
    dismissHoverBox (box);
    ASSERT_TRUE (closes());

    open (true);
    pressKey (juce::KeyPress ('a'));
    // The key climbs from the box to its parent. The field is only a sibling and sees nothing.
    EXPECT_EQ (parent.keys, 1);
    click ({ 300.0f, 250.0f });
    ASSERT_TRUE (closes());
    EXPECT_TRUE (contentDeleted);
}

TEST_F (HoverBoxTest, FocusedComponentDeletedMeanwhileIsLeftAlone)
{
    auto taker = std::make_unique<HoverKeyTaker>();
    taker->setBounds (120, 250, 50, 30);
    parent.addAndMakeVisible (*taker);
    ASSERT_TRUE (focus (*taker));
    open (false);
    // This component held the focus when the box opened, so closing has nothing left to give it
    // back to.
    taker.reset();
    dismissHoverBox (box);
    ASSERT_TRUE (closes());
}

TEST_F (HoverBoxTest, DismissingAnExpiredReferenceDoesNothing)
{
    open (false);
    dismissHoverBox (box);
    ASSERT_TRUE (closes());
    // The weak reference is null by now, and a literal null must be accepted just the same.
    dismissHoverBox (box);
    dismissHoverBox (nullptr);
}

TEST_F (HoverBoxTest, ParentDeletedDeletesTheContentAtOnce)
{
    auto panel = std::make_unique<juce::Component>();
    panel->setBounds (0, 0, 400, 240);
    parent.addAndMakeVisible (*panel);
    open (false, *panel);

    panel.reset();
    // Checked before any pumping: the content must not outlive the parent until the next message.
    EXPECT_TRUE (contentDeleted);
    EXPECT_TRUE (closes());
}

TEST_F (HoverBoxTest, BoxTakenFromItsParentDeletesTheContentAtOnce)
{
    open (false);
    parent.removeChildComponent (box);
    // Removal counts as closing, even though nobody dismissed the box: the content goes at once,
    // and the focus returns to the field.
    EXPECT_TRUE (contentDeleted);
    EXPECT_TRUE (closes());
    EXPECT_TRUE (field.hasKeyboardFocus (false));
}
