/*
 * Checks how a tempo widget turns drags and typed text into tempo requests. The fixture shows the
 * widget in a window and connects it to a fake transport, which records each request but keeps its
 * own tempo. The tests send mouse and key events, then look at the recorded requests or at the
 * text field the widget opens after a click. The displayed tempo follows the transport on a
 * perFrame tick, so tests that depend on it must tick first.
 */
#include "framework/ui/controls/TempoWidget.h"
#include "framework/ui/controls/TransportTempo.h"

#include "ControlHost.h"
#include "support/UiTest.h"

#include <vector>

namespace
{
// A transport that runs at whatever the test sets and records what the
// widget asks of it; like the player's, a request changes nothing at once.
struct FakeTransport : TransportTempo
{
    double getTempo() const override { return tempo; }
    void setTempo (double bpm) override { sent.push_back (bpm); }

    double tempo = 120.0;
    std::vector<double> sent;
};

// Searches depth first through nested children, so it finds the field even inside a holder. Null
// means that no field is open, and the tests use it as that check.
juce::TextEditor* findField (juce::Component& component)
{
    for (auto* child : component.getChildren())
    {
        if (auto* field = dynamic_cast<juce::TextEditor*> (child))
            return field;
        if (auto* field = findField (*child))
            return field;
    }
    return nullptr;
}

class TempoWidgetTest : public UiWindowTest
{
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        widget.setTransport (&transport);
        widget.setBounds (0, 0, 80, 20);
        content.setSize (200, 60);
        content.addAndMakeVisible (widget);
        openWindow (content);
    }

    // Goes up for positive and down for negative pixels, in five equal moves; 23 pixels are moves
    // of 4.6. The release is at the full distance.
    void dragUp (int pixels)
    {
        const juce::Point<float> start { 40.0f, 10.0f };
        mouseDown (start);
        constexpr int steps = 5;
        for (int i = 1; i <= steps; ++i)
            dragTo (peer(), start.translated (0.0f, -float (pixels) * float (i) / float (steps)));
        mouseUp (start.translated (0.0f, -float (pixels)));
    }

    // Clicks the widget and waits for the field it opens.
    juce::TextEditor* openField()
    {
        click ({ 40.0f, 10.0f });
        auto* field = findField (widget);
        // Waits for the focus because a Return sent earlier would not reach the field. Gives null
        // both when no field opens and when the focus does not arrive.
        if (field == nullptr || ! pumpUntil ([field] { return field->hasKeyboardFocus (false); }))
            return nullptr;
        return field;
    }

    void type (const juce::String& text)
    {
        auto* field = openField();
        // A failed assertion leaves only this helper, not the test that called it, so callers
        // still have to check what was sent.
        ASSERT_NE (field, nullptr);
        field->setText (text);
        pressReturn();
    }

    // The field hears Return through a posted message.
    void pressReturn()
    {
        ASSERT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::returnKey)));
        ASSERT_TRUE (pumpUntil ([this] { return findField (widget) == nullptr; }));
    }

    PerFrame perFrame;
    // Declared before the widget, which is given its address, so it outlives the widget.
    FakeTransport transport;
    TempoWidget widget { false, perFrame };
    juce::Component content;
};
} // namespace

TEST_F (TempoWidgetTest, DragsFivePixelsABpmWithinTheDragLimits)
{
    struct Case
    {
        int pixelsUp;
        bool shift;
        double expected;
    };
    // Five pixels make one bpm: 23 / 5 = 4.6 gives 124.6 with Shift, and without it the tempo goes
    // down to the whole number 124. Downwards, 7 pixels give 118.6 or 118, not 119. The long drags
    // stop at 1 and 999.
    const Case cases[] = {
        { 50, false, 130.0 }, { 23, true, 124.6 },    { 23, false, 124.0 },  { -7, true, 118.6 },
        { -7, false, 118.0 }, { 5000, false, 999.0 }, { -5000, false, 1.0 }, { -5000, true, 1.0 },
    };
    for (const auto& c : cases)
    {
        // The fake keeps its tempo at 120 whatever is requested, so each row starts from there and
        // only the requests need clearing.
        transport.sent.clear();
        const HeldKeys keys (c.shift ? juce::ModifierKeys::shiftModifier : 0);
        dragUp (c.pixelsUp);
        ASSERT_FALSE (transport.sent.empty()) << c.pixelsUp;
        EXPECT_NEAR (transport.sent.back(), c.expected, 1e-9) << c.pixelsUp << (c.shift ? " with Shift" : "");
    }
    EXPECT_EQ (findField (widget), nullptr);
}

TEST_F (TempoWidgetTest, ADragStartsFromTheTransportsTempoAtThePress)
{
    // There is no tick between this and the drag, so 90 + 10 / 5 = 92 shows that the press asks
    // the transport itself and does not use the tempo last displayed.
    transport.tempo = 90.0;
    dragUp (10);
    EXPECT_EQ (transport.sent.back(), 92.0);
}

TEST_F (TempoWidgetTest, TypedTempiAreHeldWithinThirtyAnd255)
{
    // The typed range is narrower than the 1 to 999 of a drag. Text without a number ends at the
    // lower limit, and words after a number are ignored.
    const std::pair<const char*, double> cases[] = {
        { "300", 255.0 }, { "12", 30.0 }, { "a word", 30.0 }, { "140.5", 140.5 }, { "99 bpm", 99.0 },
    };
    for (const auto& [text, expected] : cases)
    {
        transport.sent.clear();
        type (text);
        ASSERT_EQ (transport.sent.size(), 1u) << text;
        EXPECT_EQ (transport.sent[0], expected) << text;
    }
}

TEST_F (TempoWidgetTest, TheFieldOpensWithTheTransportsTempoOfTheLastFrame)
{
    transport.tempo = 87.5;
    // The field takes the displayed tempo, which is brought up to date here.
    perFrame.tick();
    auto* field = openField();
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getText(), "87.50");
    // The whole text is selected, so typing replaces it.
    EXPECT_EQ (field->getHighlightedText(), "87.50");
}

TEST_F (TempoWidgetTest, ReturnOnTheUnchangedTextSendsNothing)
{
    ASSERT_NE (openField(), nullptr);
    pressReturn();
    EXPECT_TRUE (transport.sent.empty());
}

TEST_F (TempoWidgetTest, APressThatMovesOnePixelOpensNoField)
{
    mouseDown ({ 40.0f, 10.0f });
    dragTo (peer(), { 40.0f, 9.0f });
    mouseUp ({ 40.0f, 9.0f });
    EXPECT_EQ (findField (widget), nullptr);
}

TEST_F (TempoWidgetTest, WithoutATransportNothingIsSentAndATypedValueIsShown)
{
    widget.setTransport (nullptr);
    // The tick after this must not bring 150 into the widget, because it is no longer connected;
    // the field still opens with 120.
    transport.tempo = 150.0;
    perFrame.tick();

    auto* field = openField();
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getText(), "120.00");
    field->setText ("200");
    pressReturn();
    dragUp (50);
    EXPECT_TRUE (transport.sent.empty());

    // The earlier field is gone after Return, so the pointer must be fetched again. The text
    // 200.00 also shows that the drag in between left the typed value alone.
    field = openField();
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getText(), "200.00");
}
