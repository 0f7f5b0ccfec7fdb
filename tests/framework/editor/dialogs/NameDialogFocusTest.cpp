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
        return pumpUntil ([&window] { return window.getPeer() != nullptr && window.getPeer()->isFocused(); });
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
    const DialogWindowManager windowManager;
    if (! windowManager.isManaging())
        GTEST_SKIP() << "no window manager (openbox) to activate the window";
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

namespace
{
// Where the keyboard focus may land in an active name dialog's window, and
// whether the name field is to take it from there.
struct NameDialogFocusLanding
{
    const char* where;
    void (*land) (WexModalDialogWindow& window, GenericNameDialog& dialog);
    bool fieldTakesIt;
};

const NameDialogFocusLanding nameDialogFocusLandings[] = {
    { "nowhere", [] (WexModalDialogWindow&, GenericNameDialog&) { juce::Component::unfocusAllComponents(); }, true },
    { "on the window itself", [] (WexModalDialogWindow& window, GenericNameDialog&) { window.grabKeyboardFocus(); },
      true },
    // Tabbed to by the user: it keeps the focus.
    { "on the OK button",
      [] (WexModalDialogWindow&, GenericNameDialog& dialog) { dialog.getOkButton().grabKeyboardFocus(); }, false },
};
} // namespace

// On the bare display JUCE activates the window itself; the focus then
// leaves the field as a window system's late or early word about the
// window's activation can leave it.
TEST_F (NameDialogFocusTest, WhileTheWindowIsActiveAndNothingInItHoldsTheFocusTheFieldTakesIt)
{
    for (const auto& landing : nameDialogFocusLandings)
    {
        SCOPED_TRACE (landing.where);
        auto* window = openNameDialog ("Old Name");
        ASSERT_TRUE (activated (*window));
        ASSERT_TRUE (pumpUntil ([this] { return dialog->getEditor().hasKeyboardFocus (false); }));
        // The dialog hears of the focus a message later; by the time a user
        // acts it has.
        pumpUntil ([] { return false; }, 200);

        landing.land (*window, *dialog);
        if (landing.fieldTakesIt)
        {
            EXPECT_TRUE (pumpUntil ([this] { return dialog->getEditor().hasKeyboardFocus (false); }));
            EXPECT_EQ (dialog->getEditor().getHighlightedRegion(), juce::Range<int> (0, 8));
        }
        else
        {
            pumpUntil ([] { return false; }, 200);
            EXPECT_TRUE (dialog->getOkButton().hasKeyboardFocus (false));
        }
        closeAllDialogs();
    }
}

// Keys that come before the dialog heard of the change, or with no change
// to hear of, are typed into the field all the same.
TEST_F (NameDialogFocusTest, AKeyReachingTheWindowWithNothingInItFocusedIsTypedIntoTheField)
{
    for (const auto& landing : nameDialogFocusLandings)
    {
        if (! landing.fieldTakesIt)
            continue;
        SCOPED_TRACE (landing.where);
        auto* window = openNameDialog ("Old Name");
        ASSERT_TRUE (activated (*window));
        ASSERT_TRUE (pumpUntil ([this] { return dialog->getEditor().hasKeyboardFocus (false); }));

        landing.land (*window, *dialog);
        type (*window, "Dub");
        EXPECT_EQ (dialog->getEditor().getText(), "Dub");
        window->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (pumpUntil ([this] { return ! results.answers.empty(); }));
        EXPECT_EQ (results.answers, std::vector<bool> { true });
        results.answers.clear();
        closeAllDialogs();
    }
}
