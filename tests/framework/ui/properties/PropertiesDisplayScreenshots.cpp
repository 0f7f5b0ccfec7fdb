/*
 * Builds a form with three groups on a board and saves pictures of it in two states. The fixture
 * fills the form once; each test then adds a caption, sets its state, opens the window and shoots.
 */
#include "framework/ui/properties/HeaderComp.h"
#include "framework/ui/properties/PropertiesDisplayGroup.h"
#include "framework/ui/theme/PropertiesDisplayStyle.h"
#include "framework/ui/theme/Theme.h"
#include "tests/framework/ui/properties/TextRow.h"

#include "tests/framework/ui/ScreenshotBoard.h"

namespace
{
class PropertiesDisplayScreenshots : public ScreenshotTest
{
protected:
    PropertiesDisplayScreenshots()
    {
        board.setSize (340, 250);
        display.setBounds (10, 28, 320, 212);
        board.addAndMakeVisible (display);

        auto& preset = display.addGroup ("Preset", true);
        preset.addProperty (name = new TextRow ("Name"));
        preset.addProperty (new TextRow ("Author"));
        preset.addProperty (new TextRow ("Tags"));
        notes = &display.addGroup ("Notes", false);
        notes->addProperty (new TextRow ("Notes", 100, 60));
        auto& more = display.addGroup ("Details", true);
        more.addProperty (new TextRow ("Category"));
        more.addProperty (new TextRow ("Authored"));
        display.refresh();
        // The cast result is used unchecked, so the row's first component must be a text editor.
        dynamic_cast<juce::TextEditor*> (name->getComponent (0))->setText ("Warm slapback");
    }

    ScreenshotBoard board;
    // Declared after the board, so it is destroyed first and removes itself from a board that
    // still exists.
    PropertiesDisplay display { theme::createPropertiesDisplayStyle() };
    TextRow* name = nullptr;
    PropertiesDisplay::Group* notes = nullptr;
};
} // namespace

TEST_F (PropertiesDisplayScreenshots, GroupsWithAFocusedHeader)
{
    board.addCaption ("Notes closed, its header focused by Tab", { 10, 6, 320, 16 });
    openWindow (board);
    // Row 2 is Tags, the last one in the open group, so a single Tab should reach the Notes
    // header. The window has to be open first for focus to move.
    auto& lastOfPreset = *display.getGroup (0).getProperty (2).getComponent (0);
    ASSERT_TRUE (tabFocus (lastOfPreset, notes->getHeader()));
    shoot (board, "properties-display");
}

TEST_F (PropertiesDisplayScreenshots, Filtered)
{
    board.addCaption ("Filtered by \"auth\": two rows in two groups", { 10, 6, 320, 16 });
    display.setFilterEnabled (true);
    // Matches Author in Preset and Authored in Details; Notes has no match, so its header goes as
    // well.
    display.setFilterText ("auth");
    openWindow (board);
    shoot (board, "properties-display-filtered");
}
