#include "support/UiTest.h"
#include "tests/framework/editor/CommandTestEditor.h"

#include <memory>
#include <vector>

// Pictures of the options menu for a person to check; they run only when
// $ECHOLITH_SCREENSHOT_DIR is set.
namespace
{
class EditorMenuScreenshots : public UiWindowTest
{
protected:
    void SetUp() override
    {
        if (! screenshotsWanted())
            GTEST_SKIP() << "ECHOLITH_SCREENSHOT_DIR is not set";
        UiWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        editor = core.openEditor();
        openWindow (*editor);
    }

    ~EditorMenuScreenshots() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        editor.reset();
    }

    // The open menu windows, the main menu first.
    static std::vector<juce::Component*> menuWindows()
    {
        std::vector<juce::Component*> windows;
        auto& modal = *juce::ModalComponentManager::getInstance();
        for (int i = modal.getNumModalComponents(); --i >= 0;)
            if (auto* window = modal.getModalComponent (i); window != nullptr && window->isShowing())
                windows.push_back (window);
        return windows;
    }

    // Opens the options menu, goes down to "Zoom" past Preferences, Start
    // MIDI Learn and the program change list (Stop MIDI Learn is disabled)
    // and opens it.
    bool openZoomMenu()
    {
        editor->showOptionsMenu();
        if (! pumpUntil ([] { return menuWindows().size() == 1; }))
            return false;
        auto* menu = menuWindows().front();
        for (int i = 0; i < 4; ++i)
            menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        menu->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
        return pumpUntil ([] { return menuWindows().size() == 2; });
    }

    CommandTestProcessor core;
    std::unique_ptr<CommandTestEditor> editor;
};
}

TEST_F (EditorMenuScreenshots, PlugInMenu)
{
    editor->showOptionsMenu();
    ASSERT_TRUE (pumpUntil ([] { return menuWindows().size() == 1; }));
    saveScreenshot (paintOnScreen (menuWindows(), 2.0f), "options-menu-plugin");
}

TEST_F (EditorMenuScreenshots, ZoomSubMenu)
{
    ASSERT_TRUE (openZoomMenu());
    saveScreenshot (paintOnScreen (menuWindows(), 2.0f), "options-menu-zoom");
}

TEST_F (EditorMenuScreenshots, ZoomSubMenuAtTwoHundredPercent)
{
    // The menus grow with the editor: the Zoom menu is then nearly as high
    // as the test's screen.
    editor->setScale (2.0);
    ASSERT_TRUE (openZoomMenu());
    // Each window painted at its own scale where its peer stands on the
    // screen.
    juce::Rectangle<int> area;
    for (auto* window : menuWindows())
        area = area.getUnion (window->getPeer()->getBounds());
    juce::Image board (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g (board);
        for (auto* window : menuWindows())
            g.drawImageAt (paint (*window, window->getDesktopScaleFactor()),
                           window->getPeer()->getBounds().getX() - area.getX(),
                           window->getPeer()->getBounds().getY() - area.getY());
    }
    saveScreenshot (board, "options-menu-zoom-200");
}

TEST_F (EditorMenuScreenshots, PlugInMenuAtHalfSize)
{
    editor->setScale (0.5);
    openWindow (*editor);
    editor->showOptionsMenu();
    ASSERT_TRUE (pumpUntil ([] { return menuWindows().size() == 1; }));
    auto windows = menuWindows();
    windows.insert (windows.begin(), editor->getTopLevelComponent());
    saveScreenshot (paintOnScreen (windows, 2.0f), "options-menu-050");
}

TEST_F (EditorMenuScreenshots, ResizeCornerAtHalfSize)
{
    editor->setScale (0.5);
    openWindow (*editor);
    pumpUntil ([] { return false; }, 100);
    const auto corner = juce::Rectangle<int> (editor->getWidth() - 60, editor->getHeight() - 24, 60, 24);
    saveScreenshot (paint (*editor, 8.0f).getClippedImage (corner * 8), "resize-corner-050");
}
