/*
 * Checks the options menu from its contents to its effect. Most tests need no screen: they turn
 * the PopupMenu from createOptionsMenu() into lines of text, or hand an item id to
 * handleOptionsMenuResult() as if it had been chosen, then read what the test editor recorded in
 * opened and productCommands. The window tests show real menus, which open and close
 * asynchronously, so they wait with pumpUntil before looking. Processors take their standalone or
 * plug-in nature at construction, and stored zoom factors are removed at the end of tests that
 * could leave one.
 */
#include "framework/core/midi/MidiMappings.h"
#include "framework/core/platform/ProductInfo.h"
#include "framework/editor/PopupAlerts.h"
#include "framework/presets/DocumentState.h"
#include "support/UiTest.h"
#include "tests/framework/editor/CommandTestEditor.h"

#include <memory>
#include <vector>

namespace
{
// The menu as lines: "id text" with "(off)" for a disabled item, "-" for a
// separator and "> text" for a sub-menu.
juce::StringArray describe (const juce::PopupMenu& menu)
{
    juce::StringArray lines;
    // The iterator stays on the top level, so the items of a sub-menu do not appear in the lines;
    // describe the sub-menu itself to see them.
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
    {
        const auto& item = items.getItem();
        if (item.isSeparator)
            lines.add ("-");
        else if (item.subMenu != nullptr)
            lines.add ("> " + item.text);
        else
            lines.add (juce::String (item.itemID) + " " + item.text + (item.isEnabled ? "" : " (off)"));
    }
    return lines;
}

// Gives an empty string both for an item without keys and for an id that is not in the menu.
juce::String keysShownFor (const juce::PopupMenu& menu, int itemId)
{
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        if (items.getItem().itemID == itemId)
            return items.getItem().shortcutKeyDescription;
    return {};
}

// The pointer belongs to the menu passed in, so that menu must outlive its use. Null when there is
// no item called "Zoom".
const juce::PopupMenu* findZoomMenu (const juce::PopupMenu& menu)
{
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        if (items.getItem().text == "Zoom")
            return items.getItem().subMenu.get();
    return nullptr;
}

// Makes the processors built while it lives standalone ones.
struct StandaloneWrapper
{
    // With false nothing is set and the processor is built as a plug-in, which lets a table of
    // cases use one code path for both.
    explicit StandaloneWrapper (bool standalone)
    {
        if (standalone)
            juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    }
    // Always goes back to undefined, also when the constructor set nothing. Keep the scope just
    // around the construction of the processor.
    ~StandaloneWrapper() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined); }
};

class EditorOptionsMenuTest : public UiTest
{
protected:
    ~EditorOptionsMenuTest() override
    {
        // The hook is static and may hold a reference to a local of the test that set it, so it
        // must not survive into the next test.
        EditorBase::setQuitHook ({});
        cancelAllModalComponents();
    }
};

// One make of processor and the parts of the menu that depend on it; the items common to all cases
// are added in the loop.
struct MenuCase
{
    bool learn;
    bool programChanges;
    bool standalone;
    // The MIDI learn items, placed after Preferences and its separator; the program change item is
    // not part of this list.
    juce::StringArray middle;
    // What follows About, with its own leading separator; empty for a plug-in.
    juce::StringArray end;
};

TEST_F (EditorOptionsMenuTest, ItemsFollowMidiLearnProgramChangesAndTheProgram)
{
    const juce::StringArray learnItems { "23 Start MIDI Learn", "24 Stop MIDI Learn (off)" };
    // Brings its own closing separator, since this item is the last of the MIDI group whenever it
    // is present.
    const juce::StringArray programItems { "25 Edit MIDI Program Change List...", "-" };
    const juce::StringArray quitItems { "-", "28 Quit Echolith" };
    const MenuCase cases[] = {
        { true, true, false, learnItems, {} },
        { true, false, false, learnItems, {} },
        { false, true, false, {}, {} },
        { false, false, true, {}, quitItems },
        { true, true, true, learnItems, quitItems },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "learn " << c.learn << ", program changes " << c.programChanges
                                         << ", standalone " << c.standalone);
        // Held by pointer so that the processor can outlive the wrapper's scope, which ends before
        // the editor is made.
        std::unique_ptr<CommandTestProcessor> core;
        {
            StandaloneWrapper wrapper (c.standalone);
            core = std::make_unique<CommandTestProcessor> (nullptr, c.learn, c.programChanges);
        }
        CommandTestEditor editor (*core);

        juce::StringArray expected { "1 Preferences...", "-" };
        expected.addArray (c.middle);
        // The MIDI group is closed by exactly one separator: the one in programItems, or one added
        // here when only learn is on. With neither, nothing is added, so Zoom follows the
        // separator after Preferences directly and no two separators meet.
        if (c.programChanges)
            expected.addArray (programItems);
        else if (c.learn)
            expected.add ("-");
        expected.addArray ({ "> Zoom", "-", "3 Visit Brinmoor Website...", "-", "2 About Echolith..." });
        expected.addArray (c.end);
        EXPECT_EQ (describe (editor.createOptionsMenu()), expected);
    }
}

TEST_F (EditorOptionsMenuTest, ExactlyOneMidiLearnItemIsEnabled)
{
    CommandTestProcessor core;
    CommandTestEditor editor (core);
    // The reverse of the state in the case table above, where learn mode is off and the Stop item
    // is the disabled one.
    core.getMidiMappings()->setLearnMode (true);
    const auto lines = describe (editor.createOptionsMenu());
    EXPECT_TRUE (lines.contains ("23 Start MIDI Learn (off)"));
    EXPECT_TRUE (lines.contains ("24 Stop MIDI Learn"));
    core.getMidiMappings()->setLearnMode (false);
}

TEST_F (EditorOptionsMenuTest, ItemsShowTheKeysOfTheirCommands)
{
    CommandTestProcessor core;
    CommandTestEditor editor (core);
    // A second key beside the default one, to show that an item lists all keys of its command,
    // separated by commas. It has to be added before the menu is built, because the key text is
    // stored in the items.
    core.getShortcuts().addKey ("menu--reset-ui-size", juce::KeyPress (juce::KeyPress::F9Key));
    const auto menu = editor.createOptionsMenu();
    EXPECT_EQ (keysShownFor (menu, 1), "CTRL + ,");
    const auto* zoom = findZoomMenu (menu);
    ASSERT_NE (zoom, nullptr);
    auto zoomLines = describe (*zoom);
    // The reset item, a separator and 16 zoom steps with the ids 7 to 22. The steps checked below
    // fit 50 + 10 * (id - 7) percent: id 13 gives 50 + 60 = 110.
    EXPECT_EQ (zoomLines.size(), 18);
    EXPECT_EQ (zoomLines[0], "6 Restore Default Size");
    EXPECT_EQ (keysShownFor (*zoom, 6), "CTRL + SHIFT + R, F9");
    // Takes F9 away again. The lines checked below are strings already copied out of the menu, so
    // they do not change with it.
    core.getShortcuts().resetToDefaults ("menu--reset-ui-size");
    EXPECT_EQ (zoomLines[1], "-");
    EXPECT_EQ (zoomLines[2], "7 50%");
    EXPECT_EQ (zoomLines[8], "13 110%");
    EXPECT_EQ (zoomLines[17], "22 200%");
}

TEST_F (EditorOptionsMenuTest, ZoomItemsSizeTheEditorAndKeepTheFactor)
{
    CommandTestProcessor core;
    auto editor = core.openEditor();
    struct ZoomCase
    {
        int item;
        int width;
        int height;
        double stored;
    };
    // Sizes are 792 by 384 times the factor with the fraction cut off, not rounded: at 1.2 that is
    // 950.4 by 460.8, giving 950 by 460. Item 6 comes last, after 1.6, so that restoring the
    // default size has something to undo.
    for (const auto& c :
         { ZoomCase { 7, 396, 192, 0.5 }, ZoomCase { 22, 1584, 768, 2.0 }, ZoomCase { 13, 871, 422, 1.1 },
           ZoomCase { 14, 950, 460, 1.2 }, ZoomCase { 12, 792, 384, 1.0 }, ZoomCase { 18, 1267, 614, 1.6 },
           ZoomCase { 6, 792, 384, 1.0 } })
    {
        SCOPED_TRACE (c.item);
        editor->handleOptionsMenuResult (c.item);
        EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height));
        // Only the editor's outer bounds follow the zoom; the content keeps its unscaled size and
        // layout.
        EXPECT_EQ (editor->getContent().getBounds(), juce::Rectangle<int> (0, 0, 792, 384));
        // The percent chosen, to the digit.
        EXPECT_EQ (core.getProperties()->getDoubleValue ("UiScale"), c.stored);
    }
    // The editor goes before the stored factor is removed, so that it is no longer there to write
    // one.
    editor.reset();
    core.getProperties()->removeValue ("UiScale");
}

TEST_F (EditorOptionsMenuTest, ItemsRunTheirCommandsAndAnythingElseGoesToTheProduct)
{
    CommandTestProcessor core;
    auto editor = core.openEditor();
    // Has to exist before item 3 is handled, as the test reads the started command from it.
    LaunchRecorder launcher;

    editor->handleOptionsMenuResult (1);
    editor->handleOptionsMenuResult (2);
    editor->handleOptionsMenuResult (25);
    // The whole log in order, so an item that opened something extra would fail here too.
    EXPECT_EQ (editor->opened, juce::StringArray ("preferences Devices", "about", "manager 2"));

    editor->handleOptionsMenuResult (3);
    EXPECT_EQ (launcher.started, (std::vector<std::vector<std::string>> { { "xdg-open", productinfo::makerSiteUrl } }));

    editor->handleOptionsMenuResult (23);
    EXPECT_TRUE (core.getMidiMappings()->isLearnMode());
    editor->handleOptionsMenuResult (24);
    EXPECT_FALSE (core.getMidiMappings()->isLearnMode());

    // An item the product added, and a menu closed without a choice.
    editor->handleOptionsMenuResult (4242);
    editor->handleOptionsMenuResult (0);
    // Holds just the last two ids, which also proves that none of the commands handled above was
    // passed on to the product. Zero is what JUCE reports for a menu closed without a choice.
    EXPECT_EQ (editor->productCommands, (std::vector<int> { 4242, 0 }));
}

TEST_F (EditorOptionsMenuTest, QuitRunsTheHookOnlyInTheStandaloneProgram)
{
    int quits = 0;
    EditorBase::setQuitHook ([&quits] { ++quits; });

    CommandTestProcessor plugIn;
    auto plugInEditor = plugIn.openEditor();
    // In a plug-in the quit id is swallowed: it neither runs the hook nor reaches the product as
    // an unknown command.
    plugInEditor->handleOptionsMenuResult (28);
    EXPECT_EQ (quits, 0);
    EXPECT_TRUE (plugInEditor->productCommands.empty());

    std::unique_ptr<CommandTestProcessor> standalone;
    {
        StandaloneWrapper wrapper (true);
        standalone = std::make_unique<CommandTestProcessor>();
    }
    auto standaloneEditor = standalone->openEditor();
    standaloneEditor->handleOptionsMenuResult (28);
    EXPECT_EQ (quits, 1);
    // Same order as in the zoom test: first the editor, then its stored factor. The standalone
    // program's key is AppUiScale, where the plug-in tests remove UiScale.
    standaloneEditor.reset();
    standalone->getProperties()->removeValue ("AppUiScale");
}

TEST_F (EditorOptionsMenuTest, TheMenuAnswersOnlyAnEditorThatStillExists)
{
    // Without a display no menu can be shown, and the test then ends as passed, not as skipped.
    if (! displayOpened())
        return;
    CommandTestProcessor core;
    auto editor = core.openEditor();
    editor->showOptionsMenu();
    // dismissAllActiveMenus returns true only once there was a menu to close, so polling it waits
    // for the menu to open and closes it in one step.
    ASSERT_TRUE (pumpUntil ([] { return juce::PopupMenu::dismissAllActiveMenus(); }));
    ASSERT_TRUE (pumpUntil ([&] { return ! editor->productCommands.empty(); }));
    EXPECT_EQ (editor->productCommands, std::vector<int> { 0 });

    // This time the editor is destroyed while its menu is pending. The menu's answer must not
    // touch the dead editor, and the menu itself has to go away.
    editor->showOptionsMenu();
    editor.reset();
    EXPECT_TRUE (pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
}

// For tests that need a real window. A test that fails half-way can leave a menu open, so the
// destructor closes what is still modal.
class EditorMenuWindowTest : public UiWindowTest
{
protected:
    ~EditorMenuWindowTest() override { cancelAllModalComponents(); }
};

TEST_F (EditorMenuWindowTest, RestoringTheDefaultSizeLeavesFullScreenFirst)
{
    std::unique_ptr<CommandTestProcessor> core;
    {
        StandaloneWrapper wrapper (true);
        core = std::make_unique<CommandTestProcessor>();
    }
    auto editor = core->openEditor();
    // Starts away from the default, at 1188 by 576, so that the size checked at the end must come
    // from the reset.
    editor->setScale (1.5);
    openWindow (*editor);
    auto& desktop = juce::Desktop::getInstance();
    desktop.setKioskModeComponent (editor->getTopLevelComponent(), false);
    ASSERT_EQ (desktop.getKioskModeComponent(), editor->getTopLevelComponent());

    editor->handleOptionsMenuResult (6);

    EXPECT_EQ (desktop.getKioskModeComponent(), nullptr);
    // Leaving full screen may put the editor anywhere, so only its size is compared.
    EXPECT_EQ (editor->getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, 792, 384));
    editor.reset();
    core->getProperties()->removeValue ("AppUiScale");
}

TEST_F (EditorMenuWindowTest, NoKeyIsHandledWhileAMouseButtonDrags)
{
    CommandTestProcessor core;
    auto editor = core.openEditor();
    openWindow (*editor);
    const juce::KeyPress open ('o', juce::ModifierKeys::ctrlModifier, 0);

    // The button stays down from here until mouseUp, and both keys tried in between must come back
    // as not handled.
    mouseDown ({ 400.0f, 200.0f });
    mouseDrag ({ 420.0f, 210.0f });
    EXPECT_FALSE (editor->keyPressed (open));
    EXPECT_FALSE (editor->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    mouseUp ({ 420.0f, 210.0f });

    EXPECT_TRUE (editor->keyPressed (open));
    // A single entry: the press refused during the drag was dropped, not kept for later.
    EXPECT_EQ (editor->opened, juce::StringArray ("manager 0"));
}

TEST_F (EditorMenuWindowTest, TheHeaderButtonsSendTheirCommands)
{
    CommandTestProcessor core;
    // With this url set, the save button at index 7 opens the same "manager 1" as the save-as
    // button at index 8.
    core.getDocumentState().getAttributes().setUrl ("[Fact]Delays/Slap");
    auto editor = core.openEditor();
    const auto parts = editor->headerParts();
    // An unchecked cast, which is correct only for indexes whose header part really is a
    // PushButton.
    auto button = [&parts] (std::size_t index) { return static_cast<ukit::PushButton*> (parts[index]); };

    editor->buttonClicked (button (8));
    editor->buttonClicked (button (7));
    EXPECT_EQ (editor->opened, juce::StringArray ("manager 1", "manager 1"));

    // Any name other than the expected one would do; without it the check below could pass
    // although the button did nothing.
    core.getDocumentState().getAttributes().setName ("Before");
    editor->buttonClicked (button (0));
    EXPECT_EQ (core.getDocumentState().getAttributes().getName(), "untitled preset");

    openWindow (*editor);
    editor->buttonClicked (button (9));
    EXPECT_TRUE (pumpUntil ([] { return juce::PopupMenu::dismissAllActiveMenus(); }));
}

TEST_F (EditorMenuWindowTest, TheOptionsMenuGrowsWithTheZoomButNeverShrinksBelowFullSize)
{
    struct Case
    {
        double zoom;
        float menuScale;
    };
    CommandTestProcessor core;
    auto editor = core.openEditor();
    auto& modal = *juce::ModalComponentManager::getInstance();
    for (const auto& c : { Case { 0.5, 1.0f }, Case { 1.0, 1.0f }, Case { 2.0, 2.0f } })
    {
        SCOPED_TRACE (c.zoom);
        editor->setScale (c.zoom);
        openWindow (*editor);
        editor->showOptionsMenu();
        ASSERT_TRUE (pumpUntil ([&modal] { return modal.getNumModalComponents() == 1; }));
        const auto* menu = modal.getModalComponent (0);
        // Dividing by the global factor leaves the menu's own scale, so the result does not depend
        // on the desktop the test runs on.
        EXPECT_FLOAT_EQ (menu->getDesktopScaleFactor() / juce::Desktop::getInstance().getGlobalScaleFactor(),
                         c.menuScale);
        juce::PopupMenu::dismissAllActiveMenus();
        // Without this wait the next round could count the old menu as its own and measure the
        // scale of the previous zoom.
        ASSERT_TRUE (pumpUntil ([&modal] { return modal.getNumModalComponents() == 0; }));
    }
}
}

namespace
{
// The menu windows on the desktop, the first opened first.
std::vector<juce::Component*> menuWindows()
{
    std::vector<juce::Component*> windows;
    auto& desktop = juce::Desktop::getInstance();
    // Popup menu windows carry the name "menu" in JUCE. Hidden ones are left out, so a count of
    // two means that both menu and sub-menu can be seen.
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window->getName() == "menu" && window->isVisible())
            windows.push_back (window);
    return windows;
}

// Opens the sub-menu of the item with that text, as its accessible action
// does for a screen reader.
bool openSubMenu (juce::Component& menuWindow, const juce::String& text)
{
    for (auto* item : menuWindow.getChildren())
        if (auto* handler = item->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == text)
            return handler->getActions().invoke (juce::AccessibilityActionType::showMenu);
    // Reached when no item has that title. A matching item without a showMenu action gives false
    // as well, through invoke.
    return false;
}

struct SubMenuFit
{
    double zoom;
    // Whether all items fit without scrolling at that zoom.
    bool wholeOnScreen;
};

class EditorZoomMenuFit : public EditorMenuWindowTest, public testing::WithParamInterface<SubMenuFit>
{
};
}

TEST_P (EditorZoomMenuFit, TheZoomMenuShowsEveryItemWhenItFitsOnTheScreen)
{
    // Drawn at the editor's zoom, the Zoom menu is 490 units high with its
    // border: 980 pixels at 200 %, which the 1024 of the test's screen hold,
    // and 1960 at 400 %, which they do not.
    CommandTestProcessor core;
    auto editor = core.openEditor();
    editor->setScale (GetParam().zoom);
    openWindow (*editor);
    editor->showOptionsMenu();
    ASSERT_TRUE (pumpUntil ([] { return menuWindows().size() == 1; }));
    ASSERT_TRUE (openSubMenu (*menuWindows().front(), "Zoom"));
    ASSERT_TRUE (pumpUntil ([] { return menuWindows().size() == 2; }));

    // The sub-menu opened last, so it is at the back of the list; front() is the options menu.
    auto* zoomMenu = menuWindows().back();
    int itemsHeight = 0;
    for (auto* item : zoomMenu->getChildren())
        itemsHeight += item->getHeight();
    const auto border = zoomMenu->getLookAndFeel().getPopupMenuBorderSize();
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    auto* peer = zoomMenu->getPeer();
    ASSERT_NE (peer, nullptr);
    EXPECT_TRUE (screen.contains (peer->getBounds())) << peer->getBounds().toString();
    // Compares two truths, so the case that does not fit is checked as well: at 4.0 the window
    // must be lower than its items and border together, while still lying within the screen.
    EXPECT_EQ (zoomMenu->getHeight() >= itemsHeight + 2 * border, GetParam().wholeOnScreen)
        << zoomMenu->getHeight() << " for " << itemsHeight << " of items";
    juce::PopupMenu::dismissAllActiveMenus();
    core.getProperties()->removeValue ("UiScale");
}

// The values lie on both sides of the limit: 490 and 980 pixels fit into 1024, 1960 do not.
INSTANTIATE_TEST_SUITE_P (Zooms, EditorZoomMenuFit,
                          testing::Values (SubMenuFit { 1.0, true }, SubMenuFit { 2.0, true },
                                           SubMenuFit { 4.0, false }));
