#include "support/UiTest.h"
#include "support/XServer.h"
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/editor/CommandTestEditor.h"

#include <memory>

namespace
{
// How the editor's window is made: a JUCE top-level window, as the
// program's main window, which wants the keyboard focus itself; or a plain
// component on the desktop, as the VST wrapper puts the editor into a
// host's window.
enum class WindowKind
{
    topLevel,
    plain
};

class EditorKeyFocus : public UiWindowTest, public testing::WithParamInterface<WindowKind>
{
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        if (IsSkipped())
            return;
        if (GetParam() == WindowKind::plain)
        {
            openWindow (*editor);
            return;
        }
        window =
            std::make_unique<juce::DocumentWindow> ("Program", juce::Colours::black, juce::DocumentWindow::allButtons);
        window->setUsingNativeTitleBar (true);
        window->setContentNonOwned (editor.get(), true);
        window->addToDesktop();
        window->setVisible (true);
        ASSERT_TRUE (pumpUntil (
            [this] { return xserver::isViewable (juce::pointer_sized_uint (window->getPeer()->getNativeHandle())); }));
    }

    void TearDown() override
    {
        window.reset();
        editor.reset();
        UiWindowTest::TearDown();
    }

    // The X input focus comes to the editor's window, as when the window
    // manager activates it; true once JUCE has heard so.
    bool activate()
    {
        auto* top = editor->getTopLevelComponent();
        top->grabKeyboardFocus();
        return pumpUntil ([top] { return top->getPeer()->isFocused() && top->hasKeyboardFocus (true); });
    }

    // Ctrl+, through the window's peer, as X delivers it: whether it reached
    // the editor's binding.
    bool preferencesKeyHeard()
    {
        editor->opened.clear();
        const auto used = editor->getPeer()->handleKeyPress (juce::KeyPress (',', juce::ModifierKeys::ctrlModifier, 0));
        return used && editor->opened == juce::StringArray ("preferences Devices");
    }

    TemporaryHome home;
    CommandTestProcessor core;
    std::unique_ptr<CommandTestEditor> editor = core.openEditor();
    std::unique_ptr<juce::DocumentWindow> window;
};

// Once the window is active the editor holds the focus, without a click in
// the panel, and its keys work.
TEST_P (EditorKeyFocus, TheEditorHearsKeysOnceItsWindowIsActive)
{
    ASSERT_TRUE (activate());
    EXPECT_TRUE (pumpUntil ([this] { return editor->hasKeyboardFocus (false); }));
    EXPECT_TRUE (preferencesKeyHeard());
}

// A key that comes while the window holds the focus itself, or while
// nothing holds it, before JUCE has told of the change: also the editor's.
TEST_P (EditorKeyFocus, AKeyBeforeTheFocusMovesOnIsTheEditors)
{
    ASSERT_TRUE (activate());
    ASSERT_TRUE (pumpUntil ([this] { return editor->hasKeyboardFocus (false); }));
    for (const bool onWindow : { true, false })
    {
        SCOPED_TRACE (onWindow ? "focus on the window" : "focus nowhere");
        if (onWindow)
            editor->getTopLevelComponent()->grabKeyboardFocus();
        else
            editor->giveAwayKeyboardFocus();
        EXPECT_TRUE (preferencesKeyHeard());
    }
}

INSTANTIATE_TEST_SUITE_P (Windows, EditorKeyFocus, testing::Values (WindowKind::topLevel, WindowKind::plain),
                          [] (const testing::TestParamInfo<WindowKind>& info)
                          { return info.param == WindowKind::topLevel ? "TopLevel" : "Plain"; });
}
