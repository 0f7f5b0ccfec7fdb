/*
 * Opens the main window in a chosen state, paints it together with any menu or alert over it, and
 * saves the picture under a fixed name. A zoom is stored before the window opens, and menus and
 * alerts are waited for before painting. The pictures are compared with nothing: the assertions
 * cover only what is needed to take them.
 */
#include "StandaloneWindowTest.h"
#include "framework/editor/PopupAlerts.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/editor/presetmanager/PresetManagerContents.h"
#include "framework/editor/presetmanager/PresetManagerLists.h"
#include "framework/editor/presetmanager/PresetTreeView.h"
#include "product/PluginProcess.h"

#include <gtest/gtest.h>

#include <memory>

// Pictures of the main window for a person to check; they run only when
// $ECHOLITH_SCREENSHOT_DIR is set. The window runs the product when it has
// a panel, else the editor shell on a test processor.
namespace
{
class StandaloneScreenshots : public StandaloneWindowTest
{
protected:
    void SetUp() override
    {
        // The skip returns before the base is set up, but GoogleTest still calls TearDown, which
        // then finds no window.
        if (! screenshotsWanted())
            GTEST_SKIP() << "ECHOLITH_SCREENSHOT_DIR is not set";
        StandaloneWindowTest::SetUp();
    }

    void TearDown() override
    {
        // Menus go first, while the window they were opened from still exists: the base's TearDown
        // destroys it.
        juce::PopupMenu::dismissAllActiveMenus();
        StandaloneWindowTest::TearDown();
    }

    void openShownWindow()
    {
        // This processor is made only to be asked and is gone at the end of the statement, before
        // the window's own is made.
        const bool productHasPanel = std::unique_ptr<juce::AudioProcessor> (createPluginFilter())->hasEditor();
        openMainWindowOn (
            [productHasPanel]() -> juce::AudioProcessor*
            {
                if (productHasPanel)
                    return createPluginFilter();
                return new WindowTestProcessor();
            });
        ASSERT_NE (editor(), nullptr);
    }
};
}

TEST_F (StandaloneScreenshots, MainWindow)
{
    for (const double zoom : { 1.0, 1.5 })
    {
        storePreferences ([zoom] (juce::PropertySet& p) { p.setValue ("AppUiScale", zoom); });
        openShownWindow();
        saveScreenshot (paintOnScreen ({ window.get() }, 2.0f), zoom == 1.0 ? "standalone-100" : "standalone-150");
        window.reset();
    }
}

TEST_F (StandaloneScreenshots, OptionsMenuWithQuit)
{
    openShownWindow();
    editor()->showOptionsMenu();
    auto& modal = *juce::ModalComponentManager::getInstance();
    ASSERT_TRUE (pumpUntil ([&modal] { return modal.getNumModalComponents() == 1; }));
    saveScreenshot (paintOnScreen ({ window.get(), modal.getModalComponent (0) }, 2.0f), "standalone-options-menu");
}

TEST_F (StandaloneScreenshots, AlertOverThePresetTree)
{
    openShownWindow();
    editor()->showPresetManager (PresetManagerComponent::kBrowse);
    auto* manager = dynamic_cast<PresetManagerComponent*> (editor()->getContent().getShownChild());
    ASSERT_NE (manager, nullptr);
    showYesNoAlert (juce::MessageBoxIconType::QuestionIcon, "Delete the folder \"Pads\" and everything in it?", nullptr,
                    &manager->getContents().getLists().getTree());
    auto& modal = *juce::ModalComponentManager::getInstance();
    juce::AlertWindow* alert = nullptr;
    ASSERT_TRUE (pumpUntil (
        [&]
        {
            // With no modal component yet, the cast gives null and the wait goes on. The pointer
            // lives outside the lambda because the painting below needs it.
            alert = dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (0));
            return alert != nullptr && alert->isShowing();
        }));
    // The condition never holds, so this only lets messages run for a while; its result does not
    // matter.
    pumpUntil ([] { return false; }, 200);
    saveScreenshot (paintOnScreen ({ window.get(), alert }, 1.0f), "standalone-tree-alert");
    // Ends the alert while the tree it was shown over still exists.
    cancelAllModalComponents();
}

TEST_F (StandaloneScreenshots, MainWindowAtHalfSize)
{
    storePreferences ([] (juce::PropertySet& p) { p.setValue ("AppUiScale", 0.5); });
    openShownWindow();
    pumpUntil ([] { return false; }, 200);
    saveScreenshot (paintOnScreen ({ window.get() }, 4.0f), "standalone-050");
}
