/*
 * Checks the windows showModalDialog opens: their size, place and style, the answer they give
 * their callback, and when they and their contents are deleted. Most tests open a name dialog
 * through show, end it, and run the message loop until closed sees an answer in results. Answers
 * pile up there, so a test that opens several dialogs in turn clears them between rounds;
 * otherwise closed would return at once on the previous answer. The last test covers the other way
 * out, where the editor goes first and no answer may come.
 */
#include "framework/core/processor/TestProcessor.h"
#include "framework/editor/dialogs/ModalDialog.h"
#include "framework/editor/dialogs/ScaledContentComponent.h"
#include "tests/framework/editor/TestEditor.h"
#include "support/XServer.h"
#include "tests/framework/editor/dialogs/DialogTestSupport.h"

#include <memory>

namespace
{
class ModalDialogTest : public DialogTest
{
protected:
    void TearDown() override
    {
        // A work area a test published goes with it.
        xserver::deleteRootProperty ("_NET_WORKAREA");
        DialogTest::TearDown();
    }

    // Each call makes a callback of its own and keeps no share of it, so results.deletions counts
    // up as soon as the dialog's side lets go. A failure text makes that callback throw after it
    // has recorded its answer.
    WexModalDialogWindow* show (double scale, const char* failure = nullptr)
    {
        return showModalDialog ("Name", new GenericNameDialog ("Tape", nullptr, "Name:"), nullptr, scale,
                                std::make_shared<RecordingDialogCallback> (results, failure), true,
                                juce::DocumentWindow::closeButton);
    }

    // True as soon as one answer is there, and it stays true until the answers are cleared.
    bool closed()
    {
        return pumpUntil ([this] { return ! results.answers.empty(); });
    }

    // The callbacks hold a reference to this, so it must outlive every dialog; the base's TearDown
    // closes those still open.
    DialogResults results;
};

TEST_F (ModalDialogTest, OpensCentredUnresizableOffTheTaskbarAtTheZoom)
{
    struct Case
    {
        double scale;
        int width, height;
    };
    // The name dialog measures 340 x 96 at 100 %, so half the zoom gives 170 x 48 and double gives
    // 680 x 192.
    for (const auto& c : { Case { 0.5, 170, 48 }, Case { 1.0, 340, 96 }, Case { 2.0, 680, 192 } })
    {
        SCOPED_TRACE (c.scale);
        // Turns null when JUCE deletes the window, which the end of the round waits for.
        juce::Component::SafePointer<WexModalDialogWindow> window (show (c.scale));
        ASSERT_NE (window, nullptr);
        EXPECT_TRUE (window->isCurrentlyModal());

        auto* wrapper = dynamic_cast<ScaledContentComponent*> (window->getContentComponent());
        ASSERT_NE (wrapper, nullptr);
        EXPECT_EQ (wrapper->getLocalBounds(), juce::Rectangle<int> (c.width, c.height));
        // The content keeps its own layout and is drawn scaled.
        EXPECT_EQ (wrapper->getContent().getBounds(), juce::Rectangle<int> (340, 96));
        EXPECT_EQ (wrapper->getContent().getTransform(), juce::AffineTransform::scale ((float) c.scale));

        EXPECT_FALSE (window->isResizable());
        EXPECT_EQ (window->getConstrainer(), nullptr);
        // Checked twice: the flags the window asks for, and below those its native peer really
        // has.
        EXPECT_EQ (window->getDesktopWindowStyleFlags() & juce::ComponentPeer::windowAppearsOnTaskbar, 0);
        ASSERT_NE (window->getPeer(), nullptr);
        EXPECT_EQ (window->getPeer()->getStyleFlags() & juce::ComponentPeer::windowAppearsOnTaskbar, 0);

        const auto display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window->getScreenBounds());
        ASSERT_NE (display, nullptr);
        // One pixel of slack, since a window of even width cannot stand exactly in the middle of
        // an area of odd width.
        EXPECT_LE (window->getBounds().getCentre().getDistanceFrom (display->userArea.getCentre()), 1);

        window->exitModalState (0);
        ASSERT_TRUE (closed());
        EXPECT_TRUE (pumpUntil ([&window] { return window == nullptr; }));
        // Without this, closed would succeed in the next round before that dialog had answered.
        results.answers.clear();
    }
}

TEST_F (ModalDialogTest, EscapeAndTheCloseButtonGiveFalseEvenWithATypedName)
{
    using End = void (*) (WexModalDialogWindow&, GenericNameDialog&);
    // Two of the ways go through the dialog's own controls and two through the window. The cast
    // calls keyPressed by way of juce::Component; the call is virtual, so the window's own
    // handling still runs.
    const End ends[] = {
        [] (WexModalDialogWindow&, GenericNameDialog& dialog)
        { dialog.getEditor().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); },
        [] (WexModalDialogWindow& window, GenericNameDialog&) { window.closeButtonPressed(); },
        [] (WexModalDialogWindow& window, GenericNameDialog&)
        { static_cast<juce::Component&> (window).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); },
        [] (WexModalDialogWindow&, GenericNameDialog& dialog) { dialog.getCancelButton().triggerClick(); },
    };
    for (auto end : ends)
    {
        auto* window = show (1.0);
        auto* dialog = nameDialogIn (window);
        ASSERT_NE (dialog, nullptr);
        dialog->getEditor().setText ("Slapback", true);
        end (*window, *dialog);
        ASSERT_TRUE (closed());
        // The whole list is compared, so a second answer given by now would fail as well.
        EXPECT_EQ (results.answers, std::vector<bool> { false });
        results.answers.clear();
    }
}

// The bare display with a work area published on its root, as a window
// manager leaves one beside a dock: the dialog, opened without an editor,
// stands in its middle.
TEST_F (ModalDialogTest, OpensAtTheLargestZoomUpToTheEditorsThatTheWorkAreaHolds)
{
    struct Case
    {
        double zoom;
        juce::Rectangle<int> workArea;
        // The content's size on the screen.
        int width, height;
    };
    // The area less 12 px at each edge holds 476 x 276 pixels: 1.4 times
    // the name dialog's width.
    const juce::Rectangle<int> small (100, 50, 500, 300);
    // Width sets the limit in the small area: 476 / 340 is 1.4, while 276 / 96 would allow 2.875.
    // The height becomes 96 x 1.4 = 134.4, cut to 134. A zoom of 1.0 fits already and is not
    // raised to 1.4, and 1000 x 800 leaves room for the full 2.0.
    for (const auto& c :
         { Case { 2.0, small, 476, 134 }, Case { 1.0, small, 340, 96 }, Case { 2.0, { 0, 0, 1000, 800 }, 680, 192 } })
    {
        SCOPED_TRACE (c.zoom);
        // Four numbers: x, y, width and height. It must be published before the dialog opens, as
        // the window is sized and placed then; each round replaces the last one's.
        xserver::setRootProperty (
            "_NET_WORKAREA", "CARDINAL", 32,
            { c.workArea.getX(), c.workArea.getY(), c.workArea.getWidth(), c.workArea.getHeight() });
        juce::Component::SafePointer<WexModalDialogWindow> window (show (c.zoom));
        ASSERT_NE (window, nullptr);
        auto* wrapper = dynamic_cast<ScaledContentComponent*> (window->getContentComponent());
        ASSERT_NE (wrapper, nullptr);
        EXPECT_EQ (wrapper->getLocalBounds(), juce::Rectangle<int> (c.width, c.height));
        // Laid out as ever, drawn smaller.
        EXPECT_EQ (wrapper->getContent().getBounds(), juce::Rectangle<int> (340, 96));
        EXPECT_TRUE (c.workArea.reduced (12).contains (window->getScreenBounds()))
            << window->getScreenBounds().toString();
        EXPECT_LE (window->getScreenBounds().getCentre().getDistanceFrom (c.workArea.getCentre()), 1);

        window->exitModalState (0);
        ASSERT_TRUE (closed());
        EXPECT_TRUE (pumpUntil ([&window] { return window == nullptr; }));
        results.answers.clear();
    }
}

// Reads the name as the callbacks of the name dialogs do: while the dialog
// still exists.
struct NameReader : ModalDialogCallback
{
    void dialogClosed (bool accepted) override
    {
        answers.push_back (accepted);
        if (dialog != nullptr)
            name = dialog->getName();
    }
    // Null once the dialog is deleted. The name then stays empty, and the test fails on it instead
    // of reading a dead object.
    juce::Component::SafePointer<GenericNameDialog> dialog;
    std::vector<bool> answers;
    juce::String name;
};

TEST_F (ModalDialogTest, OkAndReturnAcceptTheTrimmedName)
{
    using Accept = void (*) (GenericNameDialog&);
    const Accept accepts[] = {
        [] (GenericNameDialog& dialog) { dialog.getOkButton().triggerClick(); },
        [] (GenericNameDialog& dialog) { dialog.getEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); },
    };
    for (auto accept : accepts)
    {
        // A new reader each round, so no old answers need clearing. The test keeps its own share
        // and can read it after the window has gone.
        auto reader = std::make_shared<NameReader>();
        auto* dialog = new GenericNameDialog ("Tape", nullptr, "Name:");
        reader->dialog = dialog;
        showModalDialog ("Name", dialog, nullptr, 2.0, reader, true, juce::DocumentWindow::closeButton);
        EXPECT_EQ (dialog->getName(), "Tape");
        // Blanks and the tab at the ends must go, while the space between the words stays.
        dialog->getEditor().setText ("  Long Echo \t", true);
        accept (*dialog);
        ASSERT_TRUE (pumpUntil ([&reader] { return ! reader->answers.empty(); }));
        EXPECT_EQ (reader->answers, std::vector<bool> { true });
        EXPECT_EQ (reader->name, "Long Echo");
    }
}

TEST_F (ModalDialogTest, AThrowingCallbackBecomesAWarningWithItsText)
{
    auto* dialog = nameDialogIn (show (1.0, "The partset could not be written."));
    ASSERT_NE (dialog, nullptr);
    dialog->getOkButton().triggerClick();
    // The answer is recorded before the callback throws, so this holds despite the exception.
    ASSERT_TRUE (closed());
    // Only the end is compared, which leaves room for words before the exception's text. Without
    // an alert the text is empty and the check fails.
    EXPECT_TRUE (alertText().endsWith ("The partset could not be written."));
}

// Contents that store through the editor and the core when they go.
struct StoringContent : juce::Component
{
    StoringContent (TestEditor& editorToUse, int& storesToCount)
        : editor (editorToUse),
          stores (storesToCount)
    {
        setSize (100, 50);
    }
    // Uses the editor's properties, so it may run only while the editor still lives.
    ~StoringContent() override { editor.getProperties()->setValue ("DialogStored", ++stores); }

    TestEditor& editor;
    int& stores;
};

TEST_F (ModalDialogTest, AClosingEditorDeletesItsDialogsWhileItAndItsCoreLive)
{
    // The editor is built on the core, so the core is made first and released last.
    auto core = std::make_unique<TestProcessor>();
    auto editor = std::make_unique<TestEditor> (*core);
    editor->setSize (792, 384);
    juce::Component child;
    editor->getBodyComponent()->addAndMakeVisible (child);

    int stores = 0;
    std::vector<juce::Component::SafePointer<juce::Component>> windows;
    windows.emplace_back (showModalDialog ("First", new StoringContent (*editor, stores), editor.get(), 1.0,
                                           std::make_shared<RecordingDialogCallback> (results), true,
                                           juce::DocumentWindow::closeButton));
    // This one is opened over a component inside the editor, not the editor itself, and has to go
    // with the editor all the same.
    windows.emplace_back (showModalDialog ("Second", new StoringContent (*editor, stores), &child, 1.5,
                                           std::make_shared<RecordingDialogCallback> (results), true,
                                           juce::DocumentWindow::closeButton));
    // The editor also cancels every modal item as it goes; JUCE would then
    // delete these windows and call their handlers later.
    editor.reset();
    // No message has run since the reset, so both contents were deleted within it, while the
    // editor's properties could still be written.
    EXPECT_EQ (stores, 2);
    for (auto& window : windows)
        EXPECT_EQ (window, nullptr);

    core.reset();
    pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
    // Another 100 ms of messages, to let a late callback show itself now that the editor and the
    // core are gone.
    pumpUntil ([] { return false; }, 100);
    // Dialogs that go with their editor give no answer, neither true nor false, yet both callbacks
    // are released.
    EXPECT_TRUE (results.answers.empty());
    EXPECT_EQ (results.deletions, 2);
}
}
