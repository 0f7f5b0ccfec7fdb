/*
 * Opens an InlineEditor inside an owning component in a real window and checks what its listener
 * hears when the field is closed by Return, Escape, a click elsewhere, a call or destruction. The
 * recorder stores each report and can then run a callback, with which tests close, reopen or
 * destroy the editor from inside the report. The rule behind the tests is one report per opening,
 * and none for a field that is replaced or destroyed. After acting, tests let the message loop run
 * for a while, so that a second report would be noticed.
 */
#include "framework/ui/controls/InlineEditor.h"

#include "support/UiTest.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{
struct Entry
{
    bool changed;
    juce::String text;
};

struct InlineEditorRecorder : InlineEditor::Listener
{
    void textEntered (InlineEditor& editor, bool changed, const juce::String& text) override
    {
        // Stored before the callback runs, because the callback may count the entries or destroy
        // the editor; the reference must not be used after it.
        entries.push_back ({ changed, text });
        if (then)
            then (editor);
    }

    std::vector<Entry> entries;
    std::function<void (InlineEditor&)> then;
};

// A control that owns its editor, as knobs do.
struct Owner : juce::Component
{
    explicit Owner (InlineEditorRecorder& recorder)
        : editor (recorder)
    {
        setSize (200, 60);
    }

    void open (const juce::String& text) { editor.show (text, { 10, 10, 80, 20 }, false, *this, true, {}); }

    InlineEditor editor;
};

class InlineEditorTest : public UiWindowTest
{
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        // The base set-up may have skipped or failed, and then there is no use in opening a
        // window.
        if (IsSkipped() || HasFatalFailure())
            return;
        content.setSize (300, 100);
        content.addAndMakeVisible (*owner);
        openWindow (content);
        owner->setTopLeftPosition (0, 0);
    }

    void open (const juce::String& text)
    {
        owner->open (text);
        ASSERT_TRUE (owner->editor.isOpen());
        // Keys go to the focused component, so a key pressed before the field has the focus would
        // miss it.
        ASSERT_TRUE (pumpUntil ([this] { return owner->editor.getTextEditor()->hasKeyboardFocus (false); }));
    }

    // Lets late focus changes arrive, which must not report again.
    void settle()
    {
        // The condition never holds, so the loop runs for its full time.
        pumpUntil ([] { return false; }, 50);
    }

    InlineEditorRecorder recorder;
    juce::Component content;
    // Held by pointer so that a test can destroy it early. Declared last, it goes before the
    // content that shows it and the recorder its editor reports to.
    std::unique_ptr<Owner> owner = std::make_unique<Owner> (recorder);
};
} // namespace

TEST_F (InlineEditorTest, ReturnWithoutTypingReportsUnchangedOnceAndCloses)
{
    open ("120.00");
    EXPECT_EQ (owner->editor.getTextEditor()->getHighlightedText(), "120.00");
    EXPECT_TRUE (owner->editor.getTextEditor()->getProperties()["has-no-highlight"]);
    ASSERT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::returnKey)));
    settle();

    ASSERT_EQ (recorder.entries.size(), 1u);
    EXPECT_FALSE (recorder.entries[0].changed);
    EXPECT_EQ (recorder.entries[0].text, "120.00");
    EXPECT_EQ (owner->editor.getTextEditor(), nullptr);
    EXPECT_FALSE (owner->editor.isOpen());
    EXPECT_EQ (owner->getNumChildComponents(), 0);
}

TEST_F (InlineEditorTest, ClickElsewhereCommitsTheChangedText)
{
    open ("120.00");
    // The whole text is selected on opening, so the insertion replaces "120.00" instead of adding
    // to it.
    owner->editor.getTextEditor()->insertTextAtCaret ("98");
    // Outside the owner, which ends at x 200 and y 60, but still on the content.
    click ({ 250.0f, 80.0f });
    settle();

    ASSERT_EQ (recorder.entries.size(), 1u);
    EXPECT_TRUE (recorder.entries[0].changed);
    EXPECT_EQ (recorder.entries[0].text, "98");
    EXPECT_EQ (owner->getNumChildComponents(), 0);
}

// Escape still hands over what was typed, so a listener must go by the flag and not by comparing
// texts.
TEST_F (InlineEditorTest, EscapeReportsTheTypedTextAsUnchanged)
{
    open ("120.00");
    owner->editor.getTextEditor()->insertTextAtCaret ("98");
    ASSERT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::escapeKey)));
    settle();

    ASSERT_EQ (recorder.entries.size(), 1u);
    EXPECT_FALSE (recorder.entries[0].changed);
    EXPECT_EQ (recorder.entries[0].text, "98");
    EXPECT_EQ (owner->editor.getTextEditor(), nullptr);
}

TEST_F (InlineEditorTest, ShowWhileOpenReplacesTheFieldSilently)
{
    open ("1");
    open ("2");
    settle();
    EXPECT_TRUE (recorder.entries.empty());
    EXPECT_EQ (owner->getNumChildComponents(), 1);
    EXPECT_EQ (owner->editor.getTextEditor()->getText(), "2");

    // Only the second field reports; the first was replaced without a word.
    owner->editor.close (true);
    ASSERT_EQ (recorder.entries.size(), 1u);
    EXPECT_EQ (recorder.entries[0].text, "2");
}

TEST_F (InlineEditorTest, ListenerMayReopenTheEditorAndHearsOncePerOpening)
{
    recorder.then = [this] (InlineEditor&)
    {
        // The entry is already stored, so the size is 1 during the first report. Without this
        // condition the close further down would open the field yet again.
        if (recorder.entries.size() == 1)
            owner->open ("again");
    };
    open ("first");
    ASSERT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::returnKey)));
    settle();

    ASSERT_EQ (recorder.entries.size(), 1u);
    ASSERT_NE (owner->editor.getTextEditor(), nullptr);
    EXPECT_EQ (owner->editor.getTextEditor()->getText(), "again");
    EXPECT_EQ (owner->getNumChildComponents(), 1);

    owner->editor.close (false);
    settle();
    EXPECT_EQ (recorder.entries.size(), 2u);
}

TEST_F (InlineEditorTest, ListenerMayCloseOrDestroyTheOwner)
{
    // Closing from inside the report must not lead to a second one.
    recorder.then = [] (InlineEditor& editor) { editor.close (true); };
    open ("a");
    owner->editor.close (true);
    EXPECT_EQ (recorder.entries.size(), 1u);

    // The owner, its editor and the field's parent go inside the report;
    // nothing may touch them afterwards (AddressSanitizer).
    recorder.then = [this] (InlineEditor&) { owner.reset(); };
    // The owner survived the first half, so the same editor is opened again and the count goes on
    // from 1.
    open ("b");
    owner->editor.getTextEditor()->insertTextAtCaret ("c");
    ASSERT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::returnKey)));
    settle();

    ASSERT_EQ (recorder.entries.size(), 2u);
    EXPECT_TRUE (recorder.entries[1].changed);
    EXPECT_EQ (owner, nullptr);
}

TEST_F (InlineEditorTest, DestroyingTheEditorWhileOpenTellsNoOne)
{
    open ("a");
    // Destroys the owner with the field still open and focused; a report now would hand the
    // listener an editor that is being destroyed.
    owner.reset();
    settle();
    EXPECT_TRUE (recorder.entries.empty());
}
