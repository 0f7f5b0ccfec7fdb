/*
 * Opens the browser and the save dialog by command, waits until they are ready and paints them to
 * named images. The tests assert only that each one came up; its looks are left to the viewer.
 */
#include "tests/framework/editor/partsets/PartsetTestSupport.h"
#include "tests/framework/ui/ScreenshotBoard.h"

// Pictures of the partset browser and the partset save dialog for a person
// to check; they run only when $ECHOLITH_SCREENSHOT_DIR is set.
namespace
{
class PartsetScreenshots : public PartsetTest
{
protected:
    void SetUp() override
    {
        // The skip returns from SetUp before the base class runs, so no editor or window is made.
        if (! screenshotsWanted())
            GTEST_SKIP() << "ECHOLITH_SCREENSHOT_DIR is not set";
        PartsetTest::SetUp();
    }
};

TEST_F (PartsetScreenshots, BrowserOverThePanelAtTwoZooms)
{
    writeUserPartset ("Bright Tape.xml", 0.6f);
    writeUserPartset ("a very long partset name that does not fit.xml", 0.3f);
    for (const auto& [scale, name] :
         { std::pair { 1.0, "partset-browser-100" }, std::pair { 2.0, "partset-browser-200" } })
    {
        editor->setScale (scale);
        core.handleUICommand (1023, PartsetTestProcessor::ampId);
        auto* shown = browser();
        ASSERT_NE (shown, nullptr);
        // Selects Bright so that the picture shows a highlighted row.
        shown->getTree().getRootItem()->getSubItem (1)->setSelected (true, true);
        pumpUntil ([&] { return shown->getTree().hasKeyboardFocus (true); }, 500);
        // The tree lays out its rows asynchronously.
        pumpUntil ([] { return false; }, 300);
        saveScreenshot (paint (*editor), name);
        // Closes this browser so that the next zoom opens a new one at its own scale.
        editor->dismissHoverBox();
    }
}

TEST_F (PartsetScreenshots, SaveDialogAtTwiceTheSize)
{
    editor->setScale (2.0);
    core.handleUICommand (1024, PartsetTestProcessor::ampId);
    ASSERT_TRUE (pumpUntil ([] { return findModal<WexModalDialogWindow>() != nullptr; }));
    auto* window = findModal<WexModalDialogWindow>();
    nameDialogIn (window)->getEditor().setText ("Warm Slapback", true);
    // Being modal does not yet mean being on screen, so wait before painting.
    pumpUntil ([window] { return window->isShowing(); });
    saveScreenshot (paint (*window), "partset-save-dialog-200");
}
}
