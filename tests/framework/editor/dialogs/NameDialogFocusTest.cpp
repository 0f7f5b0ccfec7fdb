#include "framework/editor/dialogs/ModalDialog.h"
#include "tests/framework/editor/dialogs/DialogTestSupport.h"

namespace
{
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
        return pumpUntil ([&window] { return window.getPeer() != nullptr && window.getPeer()->isFocused(); }, 3000);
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
    auto* window = openNameDialog ("Old Name");
    ASSERT_NE (window, nullptr);
    ASSERT_TRUE (activated (*window));
    ASSERT_NE (dialog, nullptr);
    EXPECT_TRUE (pumpUntil ([this] { return dialog->getEditor().hasKeyboardFocus (false); }));

    // The selected text goes at the first key.
    type (*window, "Dub");
    EXPECT_EQ (dialog->getEditor().getText(), "Dub");
    window->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([this] { return ! results.answers.empty(); }));
    EXPECT_EQ (results.answers, std::vector<bool> { true });
}
