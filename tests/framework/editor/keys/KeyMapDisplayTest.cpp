/*
 * Drives a field that captures a key combination, by handing it key presses directly and, in the
 * last test, by real focus and clicks. A capture starts with startCapture() or with the focus, and
 * an accepted key is stored, told to the listeners if it differs from the one before, and ends the
 * capture. A recorder listening to the fixture's field shows which changes were told and in what
 * order. Special keys, a key filter and listeners leaving in mid-call are the exceptions tried on
 * top of that.
 */
#include "framework/editor/keys/KeyMapDisplay.h"
#include "framework/ui/theme/Theme.h"
#include "support/UiTest.h"

#include <functional>
#include <vector>

namespace
{
using components::KeyMapDisplay;

// Keeps the keys it is told of in order; a cleared field is heard as an empty KeyPress.
struct KeyMapRecorder : KeyMapDisplay::Listener
{
    void keyPressChanged (const juce::KeyPress& key) override
    {
        // Recorded before onHeard runs, so a listener that removes itself there has still counted
        // this call.
        heard.push_back (key);
        if (onHeard)
            onHeard();
    }
    std::vector<juce::KeyPress> heard;
    std::function<void()> onHeard;
};

// The text character is 0, which KeyPress ignores in comparisons, so key code and modifiers decide
// equality.
const juce::KeyPress ctrlShiftK ('k', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);
const juce::KeyPress tab (juce::KeyPress::tabKey), escape (juce::KeyPress::escapeKey),
    returnPress (juce::KeyPress::returnKey), deleteKey (juce::KeyPress::deleteKey),
    backspace (juce::KeyPress::backspaceKey);

class KeyMapDisplayTest : public UiWindowTest
{
protected:
    KeyMapDisplayTest()
    {
        field.setSize (200, 24);
        field.addListener (&recorder);
    }
    // The recorder is destroyed before the field, being declared after it, so it has to be
    // unregistered here.
    ~KeyMapDisplayTest() override { field.removeListener (&recorder); }

    KeyMapDisplay field;
    KeyMapRecorder recorder;
};

TEST_F (KeyMapDisplayTest, ACapturedCombinationIsStoredShownAndEndsTheCapture)
{
    field.startCapture();
    EXPECT_TRUE (field.isCapturing());
    EXPECT_TRUE (field.isCaretShown());

    EXPECT_TRUE (field.keyPressed (ctrlShiftK));
    EXPECT_EQ (field.getKeyPress(), ctrlShiftK);
    EXPECT_EQ (recorder.heard, std::vector<juce::KeyPress> { ctrlShiftK });
    EXPECT_FALSE (field.isCapturing());
    EXPECT_FALSE (field.isCaretShown());

    // The same combination again tells no one.
    field.startCapture();
    // The key still counts as used although it changes nothing.
    EXPECT_TRUE (field.keyPressed (ctrlShiftK));
    EXPECT_EQ (recorder.heard.size(), 1u);
    EXPECT_FALSE (field.isCapturing());
}

TEST_F (KeyMapDisplayTest, TheCaretStandsRightAfterTheUpperCaseText)
{
    field.setKeyPress (ctrlShiftK, false);
    field.startCapture();
    const auto image = paint (field);
    const auto caret = field.getLookAndFeel().findColour (juce::CaretComponent::caretColourId);
    // Where the text starts, half the field's height of 24. The caret must colour the pixel 2 past
    // the text's end and be gone 8 past it, at mid-height, y 12.
    const int radius = 12;
    const int textWidth = theme::regularFont (-2).getStringWidth ("CTRL + SHIFT + K");
    // The width above was measured from a literal; this makes sure the key really reads that way.
    ASSERT_EQ (ctrlShiftK.getTextDescription().toUpperCase(), "CTRL + SHIFT + K");
    EXPECT_TRUE (coloursNear (image.getPixelAt (radius + textWidth + 2, 12), caret, 8));
    EXPECT_FALSE (coloursNear (image.getPixelAt (radius + textWidth + 8, 12), caret, 8));
    // Empty, the caret stands at the start.
    field.setKeyPress ({}, false);
    EXPECT_TRUE (coloursNear (paint (field).getPixelAt (radius + 1, 12), caret, 8));
}

// What a key does to a capturing field that holds Ctrl+Shift+K: used is the answer of
// keyPressed(), cleared means the field ends up empty and its listeners hear so.
struct KeyCase
{
    const char* name;
    juce::KeyPress key;
    bool used;
    bool stored;
    bool cleared;
    bool stillCapturing;
};

TEST_F (KeyMapDisplayTest, SpecialKeysEndClearOrPassOnUnlessAccepted)
{
    // Tab is left to others and the capture goes on; Escape ends it and keeps the old key; the
    // remaining three empty the field.
    const KeyCase byDefault[] = {
        { "Tab", tab, false, false, false, true },
        { "Escape", escape, true, false, false, false },
        { "Return", returnPress, true, false, true, false },
        { "Delete", deleteKey, true, false, true, false },
        { "Backspace", backspace, true, false, true, false },
    };
    for (const auto& c : byDefault)
    {
        SCOPED_TRACE (c.name);
        field.setKeyPress (ctrlShiftK, false);
        recorder.heard.clear();
        field.startCapture();
        EXPECT_EQ (field.keyPressed (c.key), c.used);
        EXPECT_EQ (field.getKeyPress(), c.cleared ? juce::KeyPress() : ctrlShiftK);
        EXPECT_EQ (recorder.heard,
                   c.cleared ? std::vector<juce::KeyPress> { juce::KeyPress() } : std::vector<juce::KeyPress>());
        EXPECT_EQ (field.isCapturing(), c.stillCapturing);
        // Needed after Tab, which leaves the capture running.
        field.stopCapture();
    }

    for (int index = 0; index < 4; ++index)
        field.setAcceptsKey (index, true);
    // The field is empty after the last case above, and each key here differs from the one before
    // it, so each is a change the listeners hear once.
    for (const auto& key : { tab, escape, returnPress, deleteKey, backspace })
    {
        SCOPED_TRACE (key.getTextDescription());
        recorder.heard.clear();
        field.startCapture();
        EXPECT_TRUE (field.keyPressed (key));
        EXPECT_EQ (field.getKeyPress(), key);
        EXPECT_EQ (recorder.heard, std::vector<juce::KeyPress> { key });
        EXPECT_FALSE (field.isCapturing());
    }
}

TEST_F (KeyMapDisplayTest, TheClearButtonOnAnEmptyFieldOnlyEndsTheCapture)
{
    field.startCapture();
    field.getClearButton().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FALSE (field.isCapturing());
    EXPECT_TRUE (recorder.heard.empty());

    // False keeps the listeners out of it: the list checked below holds the clearing alone.
    field.setKeyPress (ctrlShiftK, false);
    field.startCapture();
    field.clear();
    EXPECT_EQ (recorder.heard, std::vector<juce::KeyPress> { juce::KeyPress() });
    EXPECT_FALSE (field.isCapturing());
}

TEST_F (KeyMapDisplayTest, AListenerRemovingItselfIsNotCalledAgainAndTheOthersStillAre)
{
    KeyMapRecorder leaving, staying;
    // Removes the listener while the field is still going through its listeners.
    leaving.onHeard = [this, &leaving] { field.removeListener (&leaving); };
    field.addListener (&leaving);
    field.addListener (&staying);

    field.startCapture();
    field.keyPressed (ctrlShiftK);
    field.startCapture();
    // Has to differ from the first key, since a repeated one would be told to no one.
    field.keyPressed (juce::KeyPress ('j'));

    EXPECT_EQ (leaving.heard.size(), 1u);
    EXPECT_EQ (staying.heard.size(), 2u);
    EXPECT_EQ (recorder.heard.size(), 2u);
    // A local object, so it must be off the list before it goes out of scope; leaving has already
    // removed itself.
    field.removeListener (&staying);
}

TEST_F (KeyMapDisplayTest, AFilterRefusesOrReplacesKeys)
{
    struct LettersOnly : KeyMapDisplay::KeyFilter
    {
        // No value refuses the key, any other value is stored in its place: '5' is refused, 'q'
        // becomes Alt+Q.
        std::optional<juce::KeyPress> filter (const juce::KeyPress& key) override
        {
            if (! juce::CharacterFunctions::isLetter (static_cast<juce::juce_wchar> (key.getKeyCode())))
                return std::nullopt;
            return juce::KeyPress (key.getKeyCode(), juce::ModifierKeys::altModifier, 0);
        }
    };
    KeyMapDisplay filtered (std::make_unique<LettersOnly>());
    filtered.startCapture();
    // A refused key counts as unused and the capture waits for another.
    EXPECT_FALSE (filtered.keyPressed (juce::KeyPress ('5')));
    EXPECT_TRUE (filtered.isCapturing());
    EXPECT_TRUE (filtered.keyPressed (juce::KeyPress ('q')));
    EXPECT_EQ (filtered.getKeyPress(), juce::KeyPress ('q', juce::ModifierKeys::altModifier, 0));
    EXPECT_FALSE (filtered.isCapturing());
}

TEST_F (KeyMapDisplayTest, FocusStartsTheCaptureAndAClickElsewhereEndsIt)
{
    juce::Component window;
    window.setSize (300, 100);
    juce::TextButton other ("Other");
    other.setBounds (10, 50, 80, 24);
    field.setTopLeftPosition (10, 10);
    window.addAndMakeVisible (field);
    window.addAndMakeVisible (other);
    openWindow (window);

    ASSERT_TRUE (focus (field));
    EXPECT_TRUE (field.isCapturing());
    // Keys go to the field while it captures, wherever the focus is.
    EXPECT_TRUE (juce::Component::getCurrentlyModalComponent() == &field);

    // In the window's coordinates this hits the button, which covers y 50 to 74; the second click,
    // at y 20, hits the field at y 10 to 34.
    click ({ 30.0f, 60.0f });
    EXPECT_FALSE (field.isCapturing());

    click ({ 30.0f, 20.0f });
    EXPECT_TRUE (field.isCapturing());
    // The field is modal while it captures, so the capture ends before the window goes.
    field.stopCapture();
}
}
