/*
 * Runs the preset manager as a host shows it: a command sent to the processor makes the active
 * editor put the manager in place of its body, and closing brings the body back. The tests check
 * what OK, Cancel, a further command or the loss of the editor do to the sound, the program links
 * and the display, and how alerts, menus and the list follow the zoom. Commands 1019, 1021 and
 * 1022 open modes 0, 1 and 2, and 1002 steps to the next preset. The editor owns the manager and
 * deletes it after closing on a later message, so the tests wait for the body and watch the
 * manager through safe pointers.
 */
#include "framework/editor/presetmanager/FoundPresetsList.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/editor/presetmanager/PresetManagerContents.h"
#include "framework/editor/presetmanager/PresetListView.h"
#include "framework/editor/presetmanager/PresetManagerLists.h"
#include "framework/editor/presetmanager/PresetManagerUiState.h"
#include "framework/editor/presetmanager/PresetTableListBox.h"
#include "framework/editor/presetmanager/PresetTreeView.h"
#include "framework/editor/presetmanager/PresetTreeViewItem.h"
#include "framework/editor/presetmanager/PresetView.h"
#include "framework/editor/presetmanager/ProgramContainer.h"
#include "framework/editor/presetmanager/TextProperty.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/MidiPrograms.h"
#include "framework/presets/ModifiedFlag.h"
#include "framework/presets/presetfinder/FindPresets.h"
#include "framework/ui/search/SearchComponent.h"
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/editor/TestEditor.h"
#include "tests/framework/editor/dialogs/DialogTestSupport.h"

#include <functional>
#include <memory>

namespace
{
class HostingProcessor : public TestProcessor
{
public:
    // Makes the processor's active editor a TestEditor, which the cast in SetUp depends on.
    juce::AudioProcessorEditor* createEditor() override { return new TestEditor (*this); }
};

// Counts notifications, so that a test can tell one broadcast for a whole change from one for each
// program.
struct BroadcastCounter : Broadcaster::Listener
{
    void broadcasterChanged (Broadcaster&) override { ++count; }
    int count = 0;
};

// The active editor in a window over a processor with its own empty
// library, as a host shows it.
class PresetManagerHosting : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // A skip in the base class only leaves the base class's SetUp, so this one has to stop by
        // itself before it makes an editor.
        if (IsSkipped())
            return;
        // Preferences outlive a test; they are cleared before the editor exists, so that no
        // manager starts with another test's view or recent presets.
        for (auto key : { "RecentPresets", "Favourites", "PresetBrowserMode", "PresetBrowserFolders",
                          "DeletedFactoryPresets", "PresetCategories" })
            core.getProperties()->removeValue (key);
        // The processor remembers this editor as its active one and sends its commands there,
        // while the pointer here owns it.
        editor.reset (static_cast<TestEditor*> (core.createEditorIfNeeded()));
        openWindow (*editor);
    }

    void TearDown() override
    {
        cancelAllModalComponents();
        // The editor goes before the base class tears down and before the processor it refers to.
        // After a skipped SetUp it is null and this does nothing.
        editor.reset();
        DialogTest::TearDown();
    }

    // The mix is the value the tests later read as parameter 0: after loading a preset written
    // with 0.9, getNormalized (0) gives 0.9.
    juce::File writePreset (const juce::String& relativePath, const juce::String& name, float mix)
    {
        const auto file = juce::File (core.getFileSystem().getDataFolder ("Presets")).getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<Program Version=\"3\" Application=\"Echolith\" Name=\"" + name + "\"><Parameters Mix=\""
                              + juce::String (mix) + "\"/></Program>");
        return file;
    }

    // The manager shown in place of the body, or null.
    PresetManagerComponent* shown()
    {
        // While the body is shown the cast fails and gives null, which is how the tests see that
        // no manager is up.
        return dynamic_cast<PresetManagerComponent*> (editor->getContent().getShownChild());
    }

    // Sends the command and waits for the manager's first search to end. Returns null if no
    // manager came up. The editor owns the result, so it must not be used after a close has been
    // processed.
    PresetManagerComponent* open (int command)
    {
        core.handleUICommand (command, 0);
        auto* manager = shown();
        if (manager != nullptr)
            pumpUntil ([manager] { return ! manager->getFinder().isThreadRunning(); });
        return manager;
    }

    bool bodyBack()
    {
        // False if the body is not back in time, so callers can assert on it before they start
        // another round.
        return pumpUntil ([this] { return editor->getContent().getShownChild() == editor->getBodyComponent(); });
    }

    // Selects the address in the view and then tells the list of the matching preset, which makes
    // the manager take it up. An address that was not found is not passed on.
    static void choose (PresetManagerComponent& manager, const juce::String& url)
    {
        auto& list = manager.getFoundPresetsList();
        list.getView().selectUrls ({ url });
        for (int i = 0; i < manager.getPresets().size(); ++i)
            if (manager.getPresets().getPreset (i).url == url)
                list.selectionChanged (list.getView(), manager.getPresets().getPreset (i));
    }

    juce::String currentUrl() { return core.getDocumentState().getAttributes().getUrl(); }

    // A folder of more presets than the list shows at once, opened in the
    // list view at the zoom by the command.
    PresetListView* openLongList (double zoom, int command)
    {
        for (int i = 0; i < 40; ++i)
            writePreset ("Many/Preset " + juce::String (i) + ".xml", "Preset " + juce::String (i), 0.5f);
        core.getDocumentState().setFolderUrl ("[User]/Many");
        // The manager reads its view mode when it opens, so the list view has to be chosen before
        // the command is sent.
        core.getProperties()->setValue (PresetManagerComponent::UiState::preferenceKey, 1);
        editor->setScale (zoom);
        auto* manager = open (command);
        if (manager == nullptr)
            return nullptr;
        // The condition is never true, so this just runs the message loop for 100 ms and lets
        // pending layout work finish.
        pumpUntil ([] { return false; }, 100);
        return dynamic_cast<PresetListView*> (&manager->getFoundPresetsList().getView());
    }

    TemporaryHome home;
    HostingProcessor core;
    std::unique_ptr<TestEditor> editor;
};

TEST_F (PresetManagerHosting, AnAlertOverThePresetTreeIsCentredOnTheEditorAndStaysInsideIt)
{
    for (const double zoom : { 1.0, 1.5 })
    {
        SCOPED_TRACE (zoom);
        editor->setScale (zoom);
        auto* manager = open (1019);
        ASSERT_NE (manager, nullptr);
        auto& tree = manager->getContents().getLists().getTree();
        // The tree is given as the component the alert belongs to, yet the alert must be centred
        // on the whole editor, not on the tree.
        showYesNoAlert (juce::MessageBoxIconType::QuestionIcon, "Delete the folder \"Pads\" and everything in it?",
                        nullptr, &tree);

        juce::AlertWindow* alert = nullptr;
        ASSERT_TRUE (pumpUntil (
            [&alert]
            {
                alert = findModal<juce::AlertWindow>();
                return alert != nullptr && alert->isShowing();
            }));
        // Both areas are taken in screen coordinates, so they can be compared at either zoom.
        const auto area = editor->getScreenBounds();
        const auto alertArea = alert->getScreenBounds();
        // Two pixels are allowed for rounding.
        EXPECT_LE (alertArea.getCentre().getDistanceFrom (area.getCentre()), 2)
            << alertArea.toString() << " over " << area.toString();
        EXPECT_TRUE (area.contains (alertArea)) << alertArea.toString() << " over " << area.toString();
        // The alert is modal and would stand over the manager, so it goes before Cancel is
        // clicked. The next zoom then starts from the body again.
        closeAllDialogs();
        manager->getCancelButton().triggerClick();
        ASSERT_TRUE (bodyBack());
    }
}

TEST_F (PresetManagerHosting, EachCommandOpensItsModeInPlaceOfTheBodyUntilClosed)
{
    for (const auto& [command, mode] : { std::pair { 1019, 0 }, std::pair { 1021, 1 }, std::pair { 1022, 2 } })
    {
        SCOPED_TRACE (command);
        auto* manager = open (command);
        ASSERT_NE (manager, nullptr);
        EXPECT_EQ (manager->getMode(), mode);
        // The manager has the base size, as its bounds are in the editor's unscaled coordinates.
        EXPECT_EQ (manager->getBounds(), juce::Rectangle<int> (EditorBase::baseWidth, EditorBase::baseHeight));
        // The body is taken out of the editor, not merely covered.
        EXPECT_EQ (editor->getBodyComponent()->getParentComponent(), nullptr);
        // The key below goes to whatever has the focus, so the manager or a child of it must have
        // it first.
        EXPECT_TRUE (pumpUntil ([manager] { return manager->hasKeyboardFocus (true); }));

        // Escape reaches the manager, from the save mode's Name field by the
        // field's message: it closes and goes once its own message arrives.
        juce::Component::SafePointer<PresetManagerComponent> watch (manager);
        EXPECT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::escapeKey)));
        // The manager may be closed but still alive, or already deleted, by the time the condition
        // is looked at; both count.
        EXPECT_TRUE (pumpUntil ([watch] { return watch == nullptr || watch->isClosed(); }));
        EXPECT_TRUE (bodyBack());
        EXPECT_EQ (watch, nullptr);
    }
}

TEST_F (PresetManagerHosting, CancelPutsBackWhatBrowsingLoadedButNotWhatOtherModesSee)
{
    writePreset ("Loud.xml", "Loud", 0.9f);
    struct Case
    {
        int command;
        bool restored;
    };
    // Mode 0 restores the state on Cancel; modes 1 and 2 leave what was loaded meanwhile.
    for (const auto& c : { Case { 1019, true }, Case { 1021, false }, Case { 1022, false } })
    {
        SCOPED_TRACE (c.command);
        core.setDefaultState();
        // A value set by hand after the defaults marks the state as modified. Cancel has to bring
        // back this flag along with the value and the name.
        core.setParameterValue (0, 0, 0.2f);
        const auto nameBefore = core.getDocumentState().getAttributes().getName();
        ASSERT_TRUE (core.getModifiedFlag()->isModified());

        auto* manager = open (c.command);
        ASSERT_NE (manager, nullptr);
        // Loaded through the processor while the manager is open, so the same step can be used in
        // all three modes. Parameter 0 goes from 0.2 to 0.9.
        ASSERT_TRUE (core.loadPreset ("[User]/Loud.xml"));
        // Changes from the load are delivered first and then forgotten, so what is recorded
        // afterwards comes from Cancel.
        editor->flushParameterNotifications();
        editor->changes.clear();

        // The editor deletes a closed manager on a message of its own, which
        // may come in the same turn of the loop as the click.
        const juce::Component::SafePointer<PresetManagerComponent> watch (manager);
        manager->getCancelButton().triggerClick();
        ASSERT_TRUE (pumpUntil ([watch] { return watch == nullptr || watch->isClosed(); }));
        if (c.restored)
        {
            // In mode 0 the value returns from 0.9 to 0.2; in the other two the branch below
            // expects 0.9 and the loaded address.
            EXPECT_FLOAT_EQ (core.getNormalized (0), 0.2f);
            EXPECT_EQ (core.getDocumentState().getAttributes().getName(), nameBefore);
            EXPECT_TRUE (core.getModifiedFlag()->isModified());
            // The panel heard the restored value in the same call.
            ASSERT_FALSE (editor->changes.empty());
            EXPECT_FLOAT_EQ (editor->changes.back().second, 0.2f);
        }
        else
        {
            EXPECT_FLOAT_EQ (core.getNormalized (0), 0.9f);
            EXPECT_EQ (currentUrl(), "[User]/Loud.xml");
        }
        EXPECT_TRUE (bodyBack());
    }
}

TEST_F (PresetManagerHosting, AfterOkTheNextCommandFollowsTheOrderTheManagerShowed)
{
    // A search across folders: stepping by folder would reach "Other".
    writePreset ("One/Pad A.xml", "Pad A", 0.1f);
    writePreset ("One/Other.xml", "Other", 0.2f);
    writePreset ("Two/Pad B.xml", "Pad B", 0.3f);
    auto* manager = open (1019);
    ASSERT_NE (manager, nullptr);
    manager->getSearchField()->setText ("Pad");
    // The handler is called as the Return key would call it, which starts the search; the wait
    // below is for that new search, not for the one from opening.
    manager->searchReturnKeyPressed (*manager->getSearchField());
    pumpUntil ([manager] { return ! manager->getFinder().isThreadRunning(); });
    const auto found = manager->getFoundUrls();
    // "Pad A" and "Pad B" match from two folders, and "Other" does not.
    ASSERT_EQ (found.size(), 2);

    // The order of the two is not assumed: the test takes whatever the manager shows first and
    // expects the next command to follow it.
    choose (*manager, found.get (0));
    manager->getOkButton().triggerClick();
    ASSERT_TRUE (bodyBack());
    EXPECT_EQ (currentUrl(), found.get (0));

    core.handleUICommand (1002, 0);
    EXPECT_EQ (currentUrl(), found.get (1));
    // After the second and last preset the step wraps round to the first.
    core.handleUICommand (1002, 0);
    EXPECT_EQ (currentUrl(), found.get (0));
}

TEST_F (PresetManagerHosting, ProgramListShowsTheLinksAndOkWritesThemBackWithOneBroadcast)
{
    auto& programs = *core.getMidiPrograms();
    programs.clear();
    programs.setProgram (3, "Warm", "[User]/Warm.xml");
    programs.setProgram (127, "Last", "[User]/Last.xml");
    BroadcastCounter counter;
    // Added after the links are set up, so that those changes are not counted.
    programs.addListener (&counter);

    struct Case
    {
        const char* how;
        bool clearFirst;
    };
    // The order matters: the first round writes back the same links, which the second round needs
    // to find at 3 and 127 before it clears them.
    for (const auto& c : { Case { "kept", false }, Case { "cleared", true } })
    {
        SCOPED_TRACE (c.how);
        counter.count = 0;
        auto* manager = open (1022);
        ASSERT_NE (manager, nullptr);
        EXPECT_TRUE (manager->hasProgramLink (3));
        EXPECT_EQ (manager->getProgramLinkUrl (127), "[User]/Last.xml");
        EXPECT_FALSE (manager->hasProgramLink (4));
        if (c.clearFirst)
        {
            // "New" empties every row.
            auto* container = manager->getContents().getProgramContainer();
            ASSERT_NE (container, nullptr);
            container->getNewButton().triggerClick();
            // The button's click comes by message, so OK must wait until the manager's rows are
            // really empty.
            ASSERT_TRUE (pumpUntil ([manager] { return ! manager->hasProgramLink (3); }));
        }

        manager->getOkButton().triggerClick();
        ASSERT_TRUE (bodyBack());
        // One broadcast for the whole list, even if several programs change or nothing differs.
        EXPECT_EQ (counter.count, 1);
        EXPECT_EQ (programs.isEmpty(), c.clearFirst);
        if (! c.clearFirst)
        {
            EXPECT_EQ (programs.getProgramName (3), "Warm");
        }
    }
    // The counter is a local object and the programs live on after it.
    programs.removeListener (&counter);
}

TEST_F (PresetManagerHosting, CancelInProgramListModeLeavesTheLinks)
{
    auto& programs = *core.getMidiPrograms();
    programs.clear();
    programs.setProgram (5, "Warm", "[User]/Warm.xml");
    auto* manager = open (1022);
    ASSERT_NE (manager, nullptr);
    // An empty name and address clear the link in the manager's own list; without OK the
    // processor's program 5 must keep its link.
    manager->setProgramLink (5, {}, {});
    manager->getCancelButton().triggerClick();
    ASSERT_TRUE (bodyBack());
    EXPECT_TRUE (programs.hasProgram (5));
}

TEST_F (PresetManagerHosting, ASecondManagerOpenedWhileTheFirstIsUpStays)
{
    writePreset ("Loud.xml", "Loud", 0.9f);
    auto* browse = open (1019);
    ASSERT_NE (browse, nullptr);
    ASSERT_TRUE (core.loadPreset ("[User]/Loud.xml"));
    // Opening the next manager deletes this one, so it is watched, not kept as a plain pointer.
    juce::Component::SafePointer<juce::Component> first (browse);

    // Released by the editor: no restore, and no message that would
    // release the save manager too.
    auto* save = open (1021);
    ASSERT_NE (save, nullptr);
    EXPECT_EQ (first, nullptr);
    EXPECT_EQ (save->getMode(), PresetManagerComponent::kSave);
    // Cancelling this mode would put back the earlier value; being replaced by another manager
    // must leave the loaded 0.9.
    EXPECT_FLOAT_EQ (core.getNormalized (0), 0.9f);

    // A close whose message arrives after the next manager opened.
    save->close (false);
    // Opened at once, without running the message loop, so the first manager's close message is
    // still on its way.
    auto* again = open (1019);
    ASSERT_NE (again, nullptr);
    // Time for the late message to arrive. It belongs to the manager already replaced and must not
    // take away or close the new one.
    pumpUntil ([] { return false; }, 200);
    EXPECT_EQ (shown(), again);
    EXPECT_FALSE (again->isClosed());
}

TEST_F (PresetManagerHosting, PreviousAndNextCloseAnOpenManagerBeforeLoading)
{
    writePreset ("A.xml", "A", 0.1f);
    writePreset ("B.xml", "B", 0.3f);
    ASSERT_TRUE (core.loadPreset ("[User]/A.xml"));
    ASSERT_NE (open (1019), nullptr);
    // Checked without running the message loop, so the manager must be gone when the command
    // returns. If its state were put back after the load, the address would be A's again instead
    // of B's.
    core.handleUICommand (1002, 0);
    EXPECT_EQ (shown(), nullptr);
    EXPECT_EQ (currentUrl(), "[User]/B.xml");
}

TEST_F (PresetManagerHosting, AnEditorDeletedWithAManagerOpenLeavesTheState)
{
    writePreset ("Loud.xml", "Loud", 0.9f);
    ASSERT_NE (open (1019), nullptr);
    ASSERT_TRUE (core.loadPreset ("[User]/Loud.xml"));
    // Deletes the editor and the manager in it without OK or Cancel. The loop then runs a little,
    // so that a message still under way could do its harm before the value is checked.
    editor.reset();
    pumpUntil ([] { return false; }, 100);
    EXPECT_FLOAT_EQ (core.getNormalized (0), 0.9f);
}

// Save As by its key, then typing and Return, as a user does: the name typed
// replaces the one shown and is the one saved, whatever was loaded; the
// loaded preset's file stays as it was, and nothing asks to replace it.
// Save opens the same for a preset that is not the user's.
TEST_F (PresetManagerHosting, SaveAsFromTheKeyboardSavesUnderTheTypedName)
{
    const auto original = writePreset ("Old.xml", "Old", 0.4f);
    // Kept to show at the end of each round that saving under another name did not touch the
    // loaded preset's file.
    const auto before = original.loadFileAsString();
    const auto typed = juce::File (core.getFileSystem().getDataFolder ("Presets")).getChildFile ("typed.xml");
    const auto ctrl = juce::ModifierKeys::ctrlModifier;
    const juce::KeyPress saveAs ('s', ctrl | juce::ModifierKeys::shiftModifier, 0);
    struct Case
    {
        juce::KeyPress key;
        const char* url;
        const char* name;
    };
    // The plain key stands only with a "[Fact]" address: there it must open the save mode just as
    // the key with Shift does.
    const Case cases[] = {
        { saveAs, "[User]/Old.xml", "Old" },
        { saveAs, "[Fact]Delays/Slap", "Slap" },
        { juce::KeyPress ('s', ctrl, 0), "[Fact]Delays/Slap", "Slap" },
    };
    for (const auto& loaded : cases)
    {
        SCOPED_TRACE (loaded.key.getTextDescription() + " " + loaded.url);
        auto& attributes = core.getDocumentState().getAttributes();
        // Address and name are set directly, without loading anything, so the cases need no real
        // preset behind "[Fact]".
        attributes.setUrl (loaded.url);
        attributes.setName (loaded.name);
        // Keys go to the focused component, so the editor needs the focus before the shortcut is
        // pressed.
        ASSERT_TRUE (focus (*editor));

        EXPECT_TRUE (pressKey (loaded.key));
        auto* manager = shown();
        ASSERT_NE (manager, nullptr);
        ASSERT_EQ (manager->getMode(), PresetManagerComponent::kSave);
        pumpUntil ([manager] { return ! manager->getFinder().isThreadRunning(); });
        auto& name = manager->getContents().getField ("Name")->getTextEditor();
        EXPECT_TRUE (name.hasKeyboardFocus (false));
        // The whole name is highlighted, so the first letter typed replaces it instead of adding
        // to it.
        EXPECT_EQ (name.getHighlightedText(), juce::String (loaded.name));

        // Each key press carries its letter as the text character too, since that is what a text
        // editor inserts.
        for (const auto letter : juce::String ("typed"))
            pressKey (juce::KeyPress (letter, 0, letter));
        pressKey (juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_TRUE (bodyBack());
        // No question about replacing: "typed.xml" did not exist before this round.
        EXPECT_EQ (findModal<juce::AlertWindow>(), nullptr);
        EXPECT_EQ (currentUrl(), juce::String ("[User]/typed.xml"));
        EXPECT_TRUE (typed.loadFileAsString().contains ("Name=\"typed\""));
        EXPECT_EQ (original.loadFileAsString(), before);
        closeAllDialogs();
        // Without this the next round would find the file in place and could be asked whether to
        // replace it.
        typed.deleteFile();
        ASSERT_TRUE (bodyBack());
    }
}

// Every menu of the manager grows with the editor it is drawn in, as the
// options menu does; at 100 % they are all of the same size.
TEST_F (PresetManagerHosting, EveryMenuOfTheManagerFollowsTheZoom)
{
    const auto rightClick = juce::ModifierKeys::rightButtonModifier;
    for (const double zoom : { 1.0, 1.4 })
    {
        // Command 1022 shows the program list beside the presets, so all four menus can be opened
        // from one manager.
        auto* list = openLongList (zoom, 1022);
        ASSERT_NE (list, nullptr);
        auto* manager = shown();
        auto& table = list->getTable();
        auto& tree = manager->getContents().getLists().getTree();
        auto& programs = manager->getContents().getProgramContainer()->getList();
        struct Menu
        {
            const char* name;
            // Opens the menu through the same handler a click would reach, without a real mouse
            // event.
            std::function<void()> open;
        };
        const Menu menus[] = {
            { "preset",
              [&]
              {
                  manager->getFoundPresetsList().presetClicked (*list, list->getSortedPresets().get (0),
                                                                mouseEvent (table, { 40.0f, 40.0f }, rightClick));
              } },
            { "column", [&] { table.getHeader().showColumnChooserMenu (1); } },
            { "folder",
              [&]
              {
                  // The folder opened by openLongList is the selected item, so the cast finds a
                  // folder of the user's.
                  auto* folder = dynamic_cast<PresetTreeViewItem*> (tree.getSelectedItem (0));
                  // Leaves just this lambda on failure, which works because the lambda returns
                  // nothing.
                  ASSERT_NE (folder, nullptr);
                  folder->itemClicked (mouseEvent (tree, { 20.0f, 20.0f }, rightClick));
              } },
            { "program",
              [&] {
                  programs.listBoxItemClicked (0, mouseEvent (programs, { 20.0f, 10.0f }, rightClick));
              } },
        };
        for (const auto& menu : menus)
        {
            SCOPED_TRACE (juce::String (menu.name) + " menu at " + juce::String (zoom));
            menu.open();
            juce::Component* window = nullptr;
            // The menu is shown in a modal window of its own, which JUCE names "menu"; the name
            // tells it from any other modal component.
            ASSERT_TRUE (pumpUntil (
                [&window]
                {
                    window = juce::Component::getCurrentlyModalComponent();
                    return window != nullptr && window->getName() == "menu" && window->isShowing();
                }));
            // The window's factor includes the desktop's global scale; dividing by it leaves the
            // menu's own, which should be the editor's scale, 1.4 in the second round.
            EXPECT_NEAR (window->getDesktopScaleFactor() / juce::Desktop::getInstance().getGlobalScaleFactor(),
                         editor->getScale(), 0.01);
            juce::PopupMenu::dismissAllActiveMenus();
            // Dismissing takes effect by message, and a menu still open would be taken for the
            // next one.
            ASSERT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
        }
        manager->getCancelButton().triggerClick();
        ASSERT_TRUE (bodyBack());
    }
}

// Columns that fit the list's width, next to its vertical scrollbar, need
// no horizontal one, in each mode that shows the list and at each zoom.
TEST_F (PresetManagerHosting, TheListScrollsSidewaysOnlyWhenItsColumnsPassItsWidth)
{
    for (const int command : { 1019, 1022 })
        for (const double zoom : { 1.0, 1.4 })
        {
            SCOPED_TRACE ("command " + juce::String (command) + " at " + juce::String (zoom));
            auto* list = openLongList (zoom, command);
            ASSERT_NE (list, nullptr);
            auto& table = list->getTable();
            // The 40 presets must overflow the list, or the vertical scrollbar would take no width
            // and the checks below would prove little.
            EXPECT_TRUE (table.getVerticalScrollBar().isVisible());
            // The visible width is what remains beside the vertical scrollbar, and the columns
            // together have to fit into that.
            EXPECT_LE (table.getHeader().getTotalWidth(), table.getVisibleContentWidth());
            EXPECT_FALSE (table.getHorizontalScrollBar().isVisible());
            // Each combination needs a manager opened afresh, because the zoom and the mode are
            // set on opening.
            shown()->getCancelButton().triggerClick();
            ASSERT_TRUE (bodyBack());
        }
}
}
