#include "framework/editor/dialogs/ModalDialog.h"
#include "tests/framework/editor/dialogs/DialogTestSupport.h"

namespace
{
// A window manager on the test's display while the object lives: the fault
// shows only when windows are activated the way a desktop does it, after
// they opened. Openbox runs the start-up command once it manages windows.
class NameDialogWindowManager
{
public:
    NameDialogWindowManager()
    {
        if (! juce::File ("/usr/bin/openbox").existsAsFile())
            return;
        const auto command = "touch " + ready.getFullPathName().quoted ('\'');
        if (! openbox.start (juce::StringArray { "/usr/bin/openbox", "--startup", command }, 0))
            return;
        const auto end = juce::Time::getMillisecondCounter() + 5000;
        while (! ready.exists() && openbox.isRunning() && juce::Time::getMillisecondCounter() < end)
            juce::Thread::sleep (20);
    }
    ~NameDialogWindowManager()
    {
        if (openbox.isRunning())
            openbox.kill();
        ready.deleteFile();
    }

    bool isManaging() const { return ready.exists(); }

private:
    const juce::File ready { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                 .getChildFile ("echolith-wm-" + juce::Uuid().toString()) };
    juce::ChildProcess openbox;
};

// A name dialog opened as the folder and category commands open it, then
// typed into through its window, as the window system delivers keys.
class NameDialogFocusTest : public DialogTest
{
protected:
    WexModalDialogWindow* openNameDialog (const juce::String& initialName)
    {
        dialog = new GenericNameDialog (initialName, nullptr, "Name:");
        return showModalDialog ("Rename Folder", dialog, nullptr, 1.0,
                                std::make_shared<RecordingDialogCallback> (results), true,
                                juce::DocumentWindow::closeButton);
    }

    // Waits until the window system has activated the window.
    static bool activated (WexModalDialogWindow& window)
    {
        return pumpUntil ([&window] { return window.getPeer() != nullptr && window.getPeer()->isFocused(); }, 10000);
    }

    static void type (WexModalDialogWindow& window, const juce::String& text)
    {
        for (auto c : text)
            window.getPeer()->handleKeyPress (juce::KeyPress (static_cast<int> (c), {}, c));
    }

    juce::Component::SafePointer<GenericNameDialog> dialog;
    DialogResults results;
};
} // namespace

TEST_F (NameDialogFocusTest, TheNameFieldHasTheFocusWithItsTextSelected)
{
    const NameDialogWindowManager windowManager;
    if (! windowManager.isManaging())
        GTEST_SKIP() << "no window manager (openbox) to activate the window";
    auto* window = openNameDialog ("Old Name");
    ASSERT_NE (window, nullptr);
    ASSERT_TRUE (activated (*window));
    ASSERT_NE (dialog, nullptr);
    EXPECT_TRUE (pumpUntil ([this] { return dialog->getEditor().hasKeyboardFocus (false); }, 10000));

    // The selected text goes at the first key.
    type (*window, "Dub");
    EXPECT_EQ (dialog->getEditor().getText(), "Dub");
    window->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([this] { return ! results.answers.empty(); }, 10000));
    EXPECT_EQ (results.answers, std::vector<bool> { true });
}
