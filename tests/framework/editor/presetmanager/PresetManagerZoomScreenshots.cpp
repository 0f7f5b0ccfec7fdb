/*
 * Captures the preset manager and its menus from the X server's screen, once for each editor
 * scale. SetUp writes forty presets, chooses the list view and opens a scaled editor in a window.
 * open sends a command to the processor and returns the manager that the editor then shows, after
 * its search thread has finished. shoot reads the screen area of the editor and any open menu,
 * while shootMenu wraps it with moving the pointer, opening the menu and closing it again.
 */
#include "framework/editor/presetmanager/FoundPresetsList.h"
#include "framework/editor/presetmanager/PresetListView.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/editor/presetmanager/PresetManagerContents.h"
#include "framework/editor/presetmanager/PresetManagerLists.h"
#include "framework/editor/presetmanager/PresetManagerUiState.h"
#include "framework/editor/presetmanager/PresetTableListBox.h"
#include "framework/editor/presetmanager/PresetTreeView.h"
#include "framework/editor/presetmanager/PresetTreeViewItem.h"
#include "framework/editor/presetmanager/ProgramContainer.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/presetfinder/FindPresets.h"
#include "support/XServer.h"
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/editor/TestEditor.h"
#include "tests/framework/editor/dialogs/DialogTestSupport.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

// Pictures of the preset manager's list view and its menus as the screen
// shows them over an editor at 100 % and at 140 %, for a person to check;
// they run only when $ECHOLITH_SCREENSHOT_DIR is set.
namespace
{
// Every editor it creates is a TestEditor, which is what makes the static_cast in SetUp valid.
class ZoomShotProcessor : public TestProcessor
{
public:
    juce::AudioProcessorEditor* createEditor() override { return new TestEditor (*this); }
};

// DialogTest already brings in the test base class, so only the parameter interface is added. The
// parameter is the editor's scale.
class PresetManagerZoomScreenshots : public DialogTest, public testing::WithParamInterface<double>
{
protected:
    void SetUp() override
    {
        if (! screenshotsWanted())
            GTEST_SKIP() << "ECHOLITH_SCREENSHOT_DIR is not set";
        DialogTest::SetUp();
        if (IsSkipped())
            return;
        // Clears what the manager remembers between runs, so that the pictures do not depend on
        // it. The list view is chosen after this loop, which could otherwise remove that choice
        // again.
        for (auto key : { "RecentPresets", "Favourites", "PresetBrowserFolders", "PresetBrowserListView" })
            core.getProperties()->removeValue (key);
        core.getProperties()->setValue (PresetManagerComponent::UiState::preferenceKey, 1);
        const auto folder = juce::File (core.getFileSystem().getDataFolder ("Presets")).getChildFile ("Many");
        folder.createDirectory();
        for (int i = 0; i < 40; ++i)
            folder.getChildFile ("Preset " + juce::String (i) + ".xml")
                .replaceWithText ("<Program Version=\"3\" Application=\"Echolith\" Name=\"Preset " + juce::String (i)
                                  + "\" Author=\"Studio\"><Parameters Mix=\"0.5\"/></Program>");
        core.getDocumentState().setFolderUrl ("[User]/Many");
        // The pointer takes ownership of the editor, and TearDown deletes it while the processor
        // still exists.
        editor.reset (static_cast<TestEditor*> (core.createEditorIfNeeded()));
        // Set before the window opens, so that the window is created at the scaled size.
        editor->setScale (GetParam());
        openWindow (*editor);
    }

    void TearDown() override
    {
        // Menus and dialogs go first, while the editor they belong to is still there. TearDown
        // also runs after a skipped SetUp, when the editor pointer is empty and resetting it does
        // nothing.
        juce::PopupMenu::dismissAllActiveMenus();
        cancelAllModalComponents();
        editor.reset();
        DialogTest::TearDown();
    }

    PresetManagerComponent& open (int command)
    {
        core.handleUICommand (command, 0);
        auto* manager = dynamic_cast<PresetManagerComponent*> (editor->getContent().getShownChild());
        // ASSERT macros need a function that returns void, so a missing manager is reported by
        // throwing, which fails the test.
        if (manager == nullptr)
            throw std::runtime_error ("no preset manager");
        // The finder fills the list from its own thread, so a picture taken earlier could show
        // only part of the presets. The fixed wait after it leaves time for repainting.
        pumpUntil ([manager] { return ! manager->getFinder().isThreadRunning(); }, 5000);
        pumpUntil ([] { return false; }, 200);
        return *manager;
    }

    // A scale of 1.4 gives "-140" and 1.0 gives "-100", so the two runs do not overwrite each
    // other's pictures.
    juce::String suffix() const { return "-" + juce::String (juce::roundToInt (GetParam() * 100)); }

    // The screen over the editor and the open menu, as the X server holds it.
    void shoot (const juce::String& name)
    {
        auto area = editor->getScreenBounds();
        // A menu is a window of its own and can reach past the editor, so the area grows to hold
        // both.
        if (auto* menu = juce::Component::getCurrentlyModalComponent())
            if (auto* peer = menu->getPeer())
                area = area.getUnion (peer->getBounds());
        const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
        // Parts of a window can lie beyond the edge of the screen, where there are no pixels to
        // read.
        area = area.getIntersection (screen);
        const auto image = captureScreen (area);
        ASSERT_TRUE (image.isValid());
        saveScreenshot (image, name + suffix());
    }

    // Opens a menu with the pointer over the component, as a right click
    // there does, and shoots it once it shows.
    void shootMenu (juce::Component& under, const std::function<void()>& openMenu, const juce::String& name)
    {
        const auto point = under.getScreenBounds().getCentre();
        // The real pointer is moved because a popup menu opens at the mouse position by default.
        // The wait makes sure that the new position has arrived before the menu asks for it.
        xserver::movePointer (point.x, point.y);
        pumpUntil ([point] { return juce::Desktop::getMousePosition() == point; });
        // The callback has to return while the menu is still open. One that waited for a choice
        // would never get to the picture.
        openMenu();
        ASSERT_TRUE (pumpUntil (
            []
            {
                // JUCE names its menu windows "menu", which tells them apart from another modal
                // component such as an alert.
                auto* menu = juce::Component::getCurrentlyModalComponent();
                return menu != nullptr && menu->getName() == "menu" && menu->isShowing();
            }));
        pumpUntil ([] { return false; }, 200);
        shoot (name);
        juce::PopupMenu::dismissAllActiveMenus();
        // The menu goes away later from the message loop. Without this wait the next call could
        // take the old menu for its own.
        pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; });
    }

    // Members are destroyed in reverse order, so the temporary home is there before the processor
    // is created and outlives both it and the editor.
    TemporaryHome home;
    ZoomShotProcessor core;
    std::unique_ptr<TestEditor> editor;
};
} // namespace

TEST_P (PresetManagerZoomScreenshots, ListViews)
{
    open (1019);
    shoot ("zoom-manager-list-browse");
    open (1022);
    shoot ("zoom-manager-list-programs");
}

TEST_P (PresetManagerZoomScreenshots, Menus)
{
    // The references below point into this manager, so it has to stay open until the last menu is
    // done. The menus are opened by calling the handlers with made-up right clicks, whose
    // positions are relative to the component passed along.
    auto& manager = open (1022);
    auto& list = dynamic_cast<PresetListView&> (manager.getFoundPresetsList().getView());
    auto& table = list.getTable();
    auto& tree = manager.getContents().getLists().getTree();
    auto& programs = manager.getContents().getProgramContainer()->getList();
    const auto rightClick = juce::ModifierKeys::rightButtonModifier;
    shootMenu (
        table,
        [&]
        {
            manager.getFoundPresetsList().presetClicked (list, list.getSortedPresets().get (0),
                                                         mouseEvent (table, { 40.0f, 40.0f }, rightClick));
        },
        "zoom-menu-preset-list");
    // The argument is the id of the column that counts as clicked.
    shootMenu (
        table.getHeader(), [&] { table.getHeader().showColumnChooserMenu (1); }, "zoom-menu-list-columns");
    shootMenu (
        tree,
        [&]
        {
            // With no folder selected, no menu opens, and shootMenu then fails when its wait runs
            // out.
            if (auto* folder = dynamic_cast<PresetTreeViewItem*> (tree.getSelectedItem (0)))
                folder->itemClicked (mouseEvent (tree, { 20.0f, 20.0f }, rightClick));
        },
        "zoom-menu-preset-tree");
    shootMenu (
        programs,
        [&] {
            programs.listBoxItemClicked (0, mouseEvent (programs, { 20.0f, 10.0f }, rightClick));
        },
        "zoom-menu-program-list");
    shootMenu (
        *editor, [&] { editor->showOptionsMenu(); }, "zoom-menu-options");
}

// Test names may hold only letters, digits and underscores, so the scales become "Percent100" and
// "Percent140" rather than "1.4" or "140 %".
INSTANTIATE_TEST_SUITE_P (Zooms, PresetManagerZoomScreenshots, testing::Values (1.0, 1.4),
                          [] (const testing::TestParamInfo<double>& info)
                          { return "Percent" + std::to_string (juce::roundToInt (info.param * 100)); });
