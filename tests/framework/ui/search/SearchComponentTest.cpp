/*
 * Checks the search field's layout, its notifications and its focus ring. The layout test only
 * sets sizes, while SearchTyping opens a window with the field in it, focuses the editor and sends
 * it keys, and SearchRecorder writes each notification down as a string. Text changes arrive later
 * through the message queue, so a test settles before it reads the events.
 */
#include "framework/ui/search/SearchComponent.h"

#include "support/UiTest.h"

namespace
{
using SearchLayout = UiTest;

TEST_F (SearchLayout, PlacesEditorAndButtonBetweenTheRoundEnds)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> editor, button;
    };
    // Each end takes half the height: at 200 x 24 the editor starts at 12 and the button ends at
    // 175 + 13 = 188 = 200 - 12. One pixel is kept above and below, so 24 leaves 22 and 2 leaves
    // 0. At 20 x 24 the two ends need 24 of 20 pixels, and both widths stop at 0 instead of going
    // negative.
    const Case cases[] = {
        { 200, 24, { 12, 1, 163, 22 }, { 175, 1, 13, 22 } },
        { 200, 2, { 1, 1, 198, 0 }, { 199, 1, 0, 0 } },
        { 20, 24, { 12, 1, 0, 22 }, { 12, 1, 0, 22 } },
    };

    for (const auto& c : cases)
    {
        SearchComponent search;
        search.setSize (c.w, c.h);
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        EXPECT_EQ (search.getEditor().getBounds(), c.editor);
        EXPECT_EQ (search.getButton().getBounds(), c.button);
    }
}

class SearchRecorder : public SearchComponent::Listener
{
public:
    void searchTextChanged (SearchComponent&, const juce::String& text) override { events.add ("text " + text); }
    void searchUpKeyPressed (SearchComponent&) override { events.add ("up"); }
    void searchDownKeyPressed (SearchComponent&) override { events.add ("down"); }
    void searchReturnKeyPressed (SearchComponent&) override { events.add ("return"); }
    void searchEscapeKeyPressed (SearchComponent&) override { events.add ("escape"); }
    void searchButtonClicked (SearchComponent&) override { events.add ("button"); }

    juce::StringArray events;
};

class SearchTyping : public UiWindowTest
{
protected:
    // Collects the keys that the search field lets through to its parent.
    class Parent : public juce::Component
    {
    public:
        bool keyPressed (const juce::KeyPress& key) override
        {
            keys.add (key.getTextDescription());
            return true;
        }
        juce::StringArray keys;
    };

    // The window opens once the base has made sure there is a display.
    void SetUp() override
    {
        UiWindowTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // looked for here before a window is opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        parent.setSize (220, 40);
        search.setBounds (10, 8, 200, 24);
        parent.addAndMakeVisible (search);
        search.addListener (&recorder);
        openWindow (parent);
        // The editor can take the keyboard focus only once it is showing, so this comes after
        // openWindow.
        focus (search.getEditor());
    }

    void type (juce::juce_wchar character) { pressKey (juce::KeyPress (0, {}, character)); }
    void settle()
    {
        // The condition is never met, so messages are handled until the time limit of 50 runs out.
        pumpUntil ([] { return false; }, 50);
    }

    Parent parent;
    SearchComponent search;
    SearchRecorder recorder;
};

TEST_F (SearchTyping, EveryKeyGivesOneNotificationAfterIt)
{
    type ('a');
    EXPECT_TRUE (recorder.events.isEmpty()) << "the editor posts its change";
    settle();
    type ('b');
    settle();
    type ('c');
    settle();
    EXPECT_EQ (recorder.events.joinIntoString (", "), "text a, text ab, text abc");
}

TEST_F (SearchTyping, UpAndDownGoToTheListenersAndLeaveTheCaret)
{
    search.setText ("abc");
    search.getEditor().setCaretPosition (1);
    // Lets any notification caused by setText arrive, so that clear removes it and only the keys
    // below are counted.
    settle();
    recorder.events.clear();

    pressKey (juce::KeyPress (juce::KeyPress::upKey, juce::ModifierKeys::shiftModifier, 0));
    pressKey (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (search.getEditor().getCaretPosition(), 1);
    // Right still moves the caret from 1 to 2, so only up and down are kept from the editor.
    pressKey (juce::KeyPress (juce::KeyPress::rightKey));
    EXPECT_EQ (search.getEditor().getCaretPosition(), 2);
    settle();
    EXPECT_EQ (recorder.events.joinIntoString (", "), "up, down");
}

TEST_F (SearchTyping, ReturnReachesTheParentWhenKeysAreNotConsumed)
{
    search.setEscapeAndReturnKeysConsumed (false);
    pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    settle();
    EXPECT_EQ (recorder.events.joinIntoString (", "), "return");
    // The key reaches the listener and the parent alike, once each.
    EXPECT_EQ (parent.keys.size(), 1);
}

TEST_F (SearchTyping, AListenerMayLeaveDuringAPass)
{
    // Removes itself from within the callback. The other listener must still hear of that same
    // change, and this one must miss the next.
    class Leaver : public SearchRecorder
    {
    public:
        void searchTextChanged (SearchComponent& s, const juce::String& text) override
        {
            SearchRecorder::searchTextChanged (s, text);
            s.removeListener (this);
        }
    } leaver;
    SearchRecorder after;
    search.removeListener (&recorder);
    search.addListener (&leaver);
    search.addListener (&after);

    type ('a');
    settle();
    type ('b');
    settle();
    EXPECT_EQ (leaver.events.joinIntoString (", "), "text a");
    EXPECT_EQ (after.events.joinIntoString (", "), "text a, text ab");
}

TEST_F (SearchTyping, ShowsTheFocusAsARing)
{
    // Pixel (100, 0) is halfway along the top edge, clear of the round ends and above the editor,
    // which starts at y = 1.
    const auto ring = search.findColour (juce::TextEditor::focusedOutlineColourId);
    EXPECT_TRUE (coloursNear (paint (search).getPixelAt (100, 0), ring));

    search.getEditor().giveAwayKeyboardFocus();
    EXPECT_FALSE (coloursNear (paint (search).getPixelAt (100, 0), ring));
}
} // namespace

namespace
{
TEST_F (SearchTyping, TheMagnifierAndEscapeReachTheListeners)
{
    // The button's bounds are relative to the field, so the field's position (10, 8) is added to
    // get a point in the parent: (181, 12) becomes (191, 20).
    const auto button = search.getButton().getBounds().getCentre().toFloat() + search.getPosition().toFloat();
    click (button);
    pressKey (juce::KeyPress (juce::KeyPress::escapeKey));
    settle();
    EXPECT_EQ (recorder.events.joinIntoString (", "), "button, escape");
}
} // namespace
