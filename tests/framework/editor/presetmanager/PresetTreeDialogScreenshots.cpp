/*
 * Each test opens one dialog or alert from a node's menu in the tree and saves it under a name
 * that ends in the scale in percent. SetUp() gives the tree a folder with a subfolder and two
 * categories, and opens the nodes above them so that item() can find them. shootWindow() paints
 * the dialog alone, while shootAlertOverDialog() paints the two together.
 */
#include "tests/framework/editor/presetmanager/PresetTreeFixture.h"

// Pictures of the tree's name dialogs and alerts, for a person to check;
// they run only when $ECHOLITH_SCREENSHOT_DIR is set.
namespace
{
class PresetTreeDialogScreenshots : public PresetTreeFixture
{
protected:
    void SetUp() override
    {
        if (! screenshotsWanted())
            GTEST_SKIP() << "ECHOLITH_SCREENSHOT_DIR is not set";
        PresetManagerFixture::SetUp();
        // Leaving the base's SetUp() does not end this one, so without the check a skipped test
        // would go on to open a manager.
        if (IsSkipped() || HasFatalFailure())
            return;
        presetsFolder().getChildFile ("Pads/Soft").createDirectory();
        preferences::setPresetCategories (core.getProperties(), { "Bass", "Dub" });
        open (PresetManagerComponent::kBrowse);
        show();
        item ("[User]")->setOpen (true);
        item ("[Ctgr]")->setOpen (true);
    }

    void TearDown() override
    {
        // TearDown() runs even after an assertion has ended the test early, so the larger scale of
        // the first test is undone in that case too.
        editor.setScaleTransformOnly (1.0);
        PresetManagerFixture::TearDown();
    }

    static void shootWindow (const juce::String& name)
    {
        auto* window = dialogWindow();
        ASSERT_NE (window, nullptr);
        pumpUntil ([window] { return window->isShowing(); });
        pumpUntil ([] { return false; }, 100);
        saveScreenshot (paint (*window), name);
    }

    // The dialog with the alert over it, as they stand on the screen.
    static void shootAlertOverDialog (const juce::String& name)
    {
        auto* alert = openAlert();
        ASSERT_NE (alert, nullptr);
        pumpUntil ([] { return false; }, 100);
        saveScreenshot (paintOnScreen ({ dialogWindow(), alert }, 1.0f), name);
    }
};
} // namespace

TEST_F (PresetTreeDialogScreenshots, NewFolderAtOneAndAHalf)
{
    // The scale is set before the dialog is opened, so that the dialog comes up under it.
    editor.setScaleTransformOnly (1.5);
    item ("[User]/Pads")->menuItemChosen (2);
    nameDialog()->getEditor().setText ("Dub Delays", true);
    shootWindow ("new-folder-dialog-150");
}

TEST_F (PresetTreeDialogScreenshots, RenameFolder)
{
    item ("[User]/Pads")->menuItemChosen (3);
    shootWindow ("rename-folder-dialog-100");
}

TEST_F (PresetTreeDialogScreenshots, NewCategory)
{
    item ("[Ctgr]")->menuItemChosen (6);
    nameDialog()->getEditor().setText ("Warm Pads", true);
    shootWindow ("new-category-dialog-100");
}

TEST_F (PresetTreeDialogScreenshots, RenameCategory)
{
    item ("[Ctgr]/Dub")->menuItemChosen (7);
    shootWindow ("rename-category-dialog-100");
}

TEST_F (PresetTreeDialogScreenshots, InvalidNameAlert)
{
    item ("[User]/Pads")->menuItemChosen (3);
    // The slashes make the name invalid. enterName() returns once the alert is there, with the
    // dialog still open under it.
    enterName ("../../Pads");
    shootAlertOverDialog ("invalid-name-alert-100");
}

TEST_F (PresetTreeDialogScreenshots, DeleteFolderQuestion)
{
    item ("[User]/Pads")->menuItemChosen (4);
    saveScreenshot (paint (*openAlert()), "delete-folder-question-100");
}

TEST_F (PresetTreeDialogScreenshots, DeleteCategoryQuestion)
{
    item ("[Ctgr]/Bass")->menuItemChosen (8);
    saveScreenshot (paint (*openAlert()), "delete-category-question-100");
}
