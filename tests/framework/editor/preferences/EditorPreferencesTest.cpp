/*
 * Drives the preferences dialog through a real editor shell and its processor core, and checks
 * which pages it offers and where their values end up. The fixture sends the command that opens
 * the dialog, finds the modal window and hands the dialog to the test, which then works the
 * controls of single pages. Zoom, author and MIDI mode are stored when their page is deleted, so a
 * test switches the tab, closes the dialog or deletes the editor before it looks at the stored
 * value. Stored settings can outlast a core, so the fixture clears them before and after each
 * test.
 */
#include "framework/core/commands/Shortcuts.h"
#include "framework/core/midi/MidiMappings.h"
#include "framework/core/platform/Preferences.h"
#include "framework/core/platform/PreferencesFile.h"
#include "framework/core/platform/PreferencesStore.h"
#include "framework/editor/preferences/AppearanceDialog.h"
#include "framework/editor/preferences/KeyBindingsDialog.h"
#include "framework/editor/preferences/LibraryDialog.h"
#include "framework/editor/preferences/MidiLearnDialog.h"
#include "framework/presets/XmlReader.h"
#include "framework/ui/devices/AudioDeviceSelectorComponent.h"
#include "tests/framework/editor/CommandTestEditor.h"
#include "tests/framework/editor/dialogs/DialogTestSupport.h"
#include "tests/framework/editor/preferences/PreferencesTestSupport.h"

#include <memory>

namespace
{
// The members go in reverse order of declaration, so the editor is deleted before the core that
// made it, and the launch recorder goes last.
class EditorPreferencesTest : public DialogTest
{
protected:
    // Values left by an earlier run would upset tests that expect a fresh start, such as a zoom of
    // 100% or an empty author field.
    EditorPreferencesTest() { forgetSettings (core); }

    // The order matters: the dialog closes while editor and core still exist, since its page
    // stores values as it goes. Only then are the mode and the keys put back.
    ~EditorPreferencesTest() override
    {
        // Nothing here starts a program.
        EXPECT_TRUE (launches.started.empty());
        closeDialog();
        editor.reset();
        // The core stores the mode when it goes; the next test's core reads it.
        core.getMidiMappings()->setMode (MidiMappings::omni);
        // This has to follow the closing of the dialog: a page deleted later would write UiScale
        // or Author back.
        forgetSettings (core);
    }

    // Takes the processor as an argument because some tests build a second one, whose settings
    // need clearing too.
    static void forgetSettings (PluginCore& processor)
    {
        // A key that was never set is no error; removing it changes nothing.
        auto* properties = processor.getProperties();
        for (const auto* key : { "UiScale", "Author", "GfxEngine" })
            properties->removeValue (key);
    }

    // The cast holds because PreferencesProcessor::createEditor makes a TestEditor. Call this only
    // while editor is empty: the core returns its active editor if it has one, and resetting the
    // pointer to the object it already owns would delete that object.
    void openEditor() { editor.reset (static_cast<TestEditor*> (core.createEditorIfNeeded())); }

    // Through the command, as the options menu and its key send it.
    PreferencesDialog* openPreferences()
    {
        // An editor that is already open is kept, with its scale. After editor.reset() a new one
        // is built here, which lets a test see what a fresh editor reads back.
        if (editor == nullptr)
            openEditor();
        core.handleUICommand (1007, 0);
        // If no such window came up, the pointer is null and so is the result; the tests therefore
        // assert on it before going on.
        window = findModal<WexModalDialogWindow>();
        return preferencesDialogIn (window);
    }

    // Ends the modal state and waits for the window to be deleted. The pages store their values on
    // deletion, so callers may check them as soon as this returns.
    void closeDialog()
    {
        // A test may have closed the dialog already, or deleted it with the editor; the
        // destructor's call then does nothing.
        if (window == nullptr)
            return;
        window->exitModalState (0);
        // The window is deleted from the message loop, not inside exitModalState. The safe pointer
        // turns null at that moment, which ends the wait.
        pumpUntil ([this] { return window == nullptr; });
    }

    // Gives the titles in tab order, so that a comparison checks the order of the pages as well as
    // their presence.
    static juce::StringArray tabTitles (PreferencesDialog& dialog)
    {
        juce::StringArray titles;
        for (int i = 0; i < dialog.getNumTabs(); ++i)
            titles.add (dialog.getTab (i).getName());
        return titles;
    }

    // Typed into the slider's text box and entered with Return.
    static void typeZoom (AppearanceDialog& page, const juce::String& text)
    {
        auto& box = *page.getZoomSlider().getTextBox();
        // Without a change message the text alone does nothing; the Return key handler called next
        // is what makes the slider read it.
        box.setText (text, false);
        page.getZoomSlider().textEditorReturnKeyPressed (box);
    }

    // Records programs that would be started; the destructor expects the list to be empty.
    LaunchRecorder launches;
    PreferencesProcessor core;
    // Owned by the test, as a host owns its editor: resetting it plays the host closing the
    // window.
    std::unique_ptr<TestEditor> editor;
    // Turns null by itself when the window is deleted, whoever deletes it, so it doubles as the
    // sign that the dialog is gone.
    juce::Component::SafePointer<WexModalDialogWindow> window;
};

TEST_F (EditorPreferencesTest, ThePluginOpensOnAppearanceWithTheMidiLearnPageLast)
{
    auto* dialog = openPreferences();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (window->getName(), "Preferences");
    EXPECT_EQ (tabTitles (*dialog), juce::StringArray ("Appearance", "Key Bindings", "Author", "MIDI Learn"));
    // With no devices published, the first tab is Appearance and its page is the one shown.
    EXPECT_NE (dynamic_cast<AppearanceDialog*> (dialog->getPage()), nullptr);
}

TEST_F (EditorPreferencesTest, WithoutMidiLearnThereIsNoMidiLearnPage)
{
    // A processor of its own, built without MIDI learn. It is declared before the editor that
    // refers to it, so it is destroyed after it.
    PreferencesProcessor withoutLearn (nullptr, false);
    TestEditor plainEditor (withoutLearn);
    const auto pages = plainEditor.getPreferencesPages();
    ASSERT_EQ (pages.size(), 3u);
    EXPECT_EQ (pages.back().title, "Author");
    // The fixture clears only the settings of its own core, so this processor's are cleared by
    // hand.
    forgetSettings (withoutLearn);
}

TEST_F (EditorPreferencesTest, TheStandaloneProgramOpensOnItsDevices)
{
    // The devices have to be published for this core before the dialog is opened, because the list
    // of pages depends on them.
    FakeStandaloneDevices devices (&core);
    auto* dialog = openPreferences();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (tabTitles (*dialog),
               juce::StringArray ("Devices", "Appearance", "Key Bindings", "Author", "MIDI Learn"));
    auto* selector = dynamic_cast<wex::AudioDeviceSelectorComponent*> (dialog->getPage());
    ASSERT_NE (selector, nullptr);
    // One device type: no type box; MIDI inputs but no MIDI output.
    EXPECT_EQ (selector->getDeviceTypeBox(), nullptr);
    EXPECT_EQ (selector->getMidiOutputBox(), nullptr);
    EXPECT_NE (selector->getMidiInputsListBox(), nullptr);
    ASSERT_NE (selector->getSettingsPanel(), nullptr);
    // The device page works on the manager inside devices, a local that is destroyed before the
    // fixture's destructor runs. The dialog must be closed while the manager still exists.
    closeDialog();
}

// Published devices count only for the processor they name. Here they name another one, so this
// editor's pages start with Appearance.
TEST_F (EditorPreferencesTest, DevicesOfAnotherProcessorAreNotOffered)
{
    PreferencesProcessor other;
    FakeStandaloneDevices devices (&other);
    openEditor();
    EXPECT_EQ (editor->getPreferencesPages().front().title, "Appearance");
    forgetSettings (other);
}

// Typing changes the slider at once but the editor only when the Appearance page is deleted, be it
// by another tab or by closing the dialog.
TEST_F (EditorPreferencesTest, TheZoomChangesOnlyWhenThePageGoes)
{
    auto* dialog = openPreferences();
    ASSERT_NE (dialog, nullptr);
    auto* appearance = dynamic_cast<AppearanceDialog*> (dialog->getPage());
    ASSERT_NE (appearance, nullptr);
    EXPECT_EQ (appearance->getZoomSlider().getValueText(), "100%");

    typeZoom (*appearance, "150");
    EXPECT_EQ (appearance->getZoomSlider().getValueText(), "150%");
    // Still the size at 100%, although the slider already shows 150%.
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (792, 384));

    // Choosing another tab deletes the Appearance page, which applies the zoom: 792 * 1.5 = 1188
    // and 384 * 1.5 = 576.
    showPreferencesPage<KeyBindingsDialog> (*dialog, "Key Bindings");
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (1188, 576));

    // Text that is no finite number leaves the zoom alone; closing the
    // dialog applies what was typed last.
    appearance = showPreferencesPage<AppearanceDialog> (*dialog, "Appearance");
    ASSERT_NE (appearance, nullptr);
    EXPECT_EQ (appearance->getZoomSlider().getValueText(), "150%");
    // "1e999" is a number in form but overflows a double, so it has to be refused like "inf".
    for (const auto* text : { "nan", "inf", "1e999", "abc" })
    {
        typeZoom (*appearance, text);
        EXPECT_EQ (appearance->getChosenZoom(), 1.5) << text;
    }
    // Typed and not yet entered when the dialog closes: it counts.
    appearance->getZoomSlider().getTextBox()->setText ("100%", true);
    // The condition is never met, so this just runs the message loop for 50 ms. It gives a change
    // applied too early the time to show before the size is checked.
    pumpUntil ([] { return false; }, 50);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (1188, 576));
    closeDialog();
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (792, 384));
    // The setting holds the factor, not the percentage: 100% is stored as 1.0.
    EXPECT_EQ (core.getProperties()->getDoubleValue ("UiScale"), 1.0);
}

// The scale is picked to give a width of exactly 871. The height follows as 384 * 871 / 792, about
// 422.3, hence 422.
TEST_F (EditorPreferencesTest, ClosingWithoutAChangeKeepsAZoomTheSliderCannotShow)
{
    openEditor();
    editor->setScale (871.0 / 792.0);
    ASSERT_NE (openPreferences(), nullptr);
    closeDialog();
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (871, 422));
}

// Unlike the zoom, the renderer does not wait for the page to go: choosing it in the box attaches
// it, and closing the dialog leaves it attached.
TEST_F (EditorPreferencesTest, ChoosingTheOpenGLRendererAttachesItAtOnce)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the GL driver's own leaks; the renderer tests run in the other trees";
#endif
    openEditor();
    // The editor has to be on screen first, as the renderers it can offer come from its window's
    // peer.
    openWindow (*editor);
    auto* dialog = openPreferences();
    ASSERT_NE (dialog, nullptr);
    auto* appearance = dynamic_cast<AppearanceDialog*> (dialog->getPage());
    ASSERT_NE (appearance, nullptr);

    const auto names = editor->getRendererNames();
    // The ids in the box are the renderers' indices in the list of names, which is why an index
    // can be chosen as an id below.
    EXPECT_EQ (appearance->getRendererBox().getSelectedId(), editor->getCurrentRendererIndex());
    EXPECT_EQ (appearance->getRendererBox().getText(), names[editor->getCurrentRendererIndex()]);
    appearance->getRendererBox().setSelectedId (names.indexOf ("OpenGL Renderer"), true);
    EXPECT_TRUE (editor->isOpenGLAttached());
    closeDialog();
    EXPECT_TRUE (editor->isOpenGLAttached());
}

// Follows the shortcut table, the key page and the tooltips of the editor's header through both
// reset buttons.
TEST_F (EditorPreferencesTest, ResetButtonsRestoreDefaultKeysAndTheHeaderTooltipsFollow)
{
    auto* dialog = openPreferences();
    ASSERT_NE (dialog, nullptr);
    auto* keys = showPreferencesPage<KeyBindingsDialog> (*dialog, "Key Bindings");
    ASSERT_NE (keys, nullptr);

    auto& table = core.getShortcuts();
    // Two commands lose their keys, so that resetting the selected one can be told apart from
    // resetting all.
    table.clearKeys ("file--save");
    table.clearKeys ("file--new");
    // Clearing is followed by one broadcast for both changes; the tooltip is read right after it,
    // without running the message loop.
    table.broadcast();
    auto* saveTip = dynamic_cast<juce::SettableTooltipClient*> (editor->headerParts()[7]);
    ASSERT_NE (saveTip, nullptr);
    // With no key left the tooltip holds no %SMALL%; once the key is back, it must end with the
    // key's description.
    EXPECT_FALSE (saveTip->getTooltip().contains ("%SMALL%"));

    keys->getShortcutEditor().selectCommand ("file--save");
    // triggerClick posts the click instead of running it, so the message loop has to turn before
    // the table changes.
    keys->getSelectedToDefaultButton().triggerClick();
    pumpUntil ([&table] { return table.getNumKeys ("file--save") == 1; });
    EXPECT_EQ (table.getNumKeys ("file--save"), 1);
    // The selected command alone got its key back; the other waits for the button that resets all.
    EXPECT_EQ (table.getNumKeys ("file--new"), 0);
    EXPECT_TRUE (saveTip->getTooltip().endsWith (table.getKeysDescription ("file--save")));

    keys->getAllToDefaultButton().triggerClick();
    pumpUntil ([&table] { return table.getNumKeys ("file--new") == 1; });
    EXPECT_EQ (table.getNumKeys ("file--new"), 1);
    auto* newTip = dynamic_cast<juce::SettableTooltipClient*> (editor->headerParts()[0]);
    ASSERT_NE (newTip, nullptr);
    EXPECT_TRUE (newTip->getTooltip().endsWith (table.getKeysDescription ("file--new")));
}

// Rows of the tree are counted with categories included, so one match makes two rows: its category
// and the command.
TEST_F (EditorPreferencesTest, TheSearchFieldFiltersTheBindingsAndWalksTheRows)
{
    auto* dialog = openPreferences();
    ASSERT_NE (dialog, nullptr);
    auto* keys = showPreferencesPage<KeyBindingsDialog> (*dialog, "Key Bindings");
    ASSERT_NE (keys, nullptr);
    auto& tree = keys->getShortcutEditor().getTree();
    const auto allRows = tree.getNumRowsInTree();

    keys->getSearch().setText ("undo");
    // The filter takes effect from the message loop, so the test waits for the row count to fall
    // below the full one.
    ASSERT_TRUE (pumpUntil ([&tree, allRows] { return tree.getNumRowsInTree() < allRows; }));
    // The Edit category and its one matching command.
    EXPECT_EQ (tree.getNumRowsInTree(), 2);

    // The Down key pressed in the search field must select the command itself, not the category
    // row above it.
    keys->searchDownKeyPressed (keys->getSearch());
    EXPECT_EQ (keys->getShortcutEditor().getSelectedCommandIds(), std::vector<juce::String> { "edit--undo" });
}

// Checks the author on three levels: stored when the page goes, written to disk on saving, and
// read back by a newly built page.
TEST_F (EditorPreferencesTest, TheAuthorIsWrittenToThePreferencesFile)
{
    auto* dialog = openPreferences();
    ASSERT_NE (dialog, nullptr);
    auto* author = showPreferencesPage<LibraryDialog> (*dialog, "Author");
    ASSERT_NE (author, nullptr);
    EXPECT_EQ (author->getAuthorField().getText(), "");
    author->getAuthorField().setText ("Ada Tape", true);
    closeDialog();

    auto* file = dynamic_cast<PreferencesStore*> (core.getProperties());
    ASSERT_NE (file, nullptr);
    // Closing the dialog puts the author into the store; the file is written here, before the test
    // parses it.
    ASSERT_TRUE (file->saveIfNeeded());
    const auto written = juce::parseXML (file->getFile());
    ASSERT_NE (written, nullptr);
    const auto* entry = written->getChildByAttribute ("name", "Author");
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->getStringAttribute ("val"), "Ada Tape");

    // A second dialog builds a new page, so its text comes from the stored setting and not from
    // the old field.
    dialog = openPreferences();
    ASSERT_NE (dialog, nullptr);
    author = showPreferencesPage<LibraryDialog> (*dialog, "Author");
    ASSERT_NE (author, nullptr);
    EXPECT_EQ (author->getAuthorField().getText(), "Ada Tape");
}

// An author typed as markup, an element inside text, is stored as the text
// it is: the next start reads it back rather than taking it for XML.
TEST_F (EditorPreferencesTest, AnAuthorTypedAsMarkupIsStoredAsTextForTheNextStart)
{
    // Nested elements mixed with text: the angle brackets must survive being written into an
    // attribute and read again.
    const juce::String typed = "<a>x<b><c/></b></a>";
    auto* dialog = openPreferences();
    ASSERT_NE (dialog, nullptr);
    auto* author = showPreferencesPage<LibraryDialog> (*dialog, "Author");
    ASSERT_NE (author, nullptr);
    author->getAuthorField().setText (typed, true);
    closeDialog();

    auto* file = dynamic_cast<PreferencesStore*> (core.getProperties());
    ASSERT_NE (file, nullptr);
    ASSERT_TRUE (file->saveIfNeeded());
    // Read with xmlreader here, where the test above uses JUCE's parser.
    const auto written = xmlreader::parse (file->getFile().loadFileAsString());
    ASSERT_NE (written, nullptr);
    const auto* entry = written->getChildByAttribute ("name", "Author");
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->getStringAttribute ("val"), typed);

    // A second store opened on the same file plays the next start: it knows the author only from
    // disk, not from the core's memory.
    const auto nextStart = preferences::open (file->getFile(), {});
    EXPECT_EQ (preferences::getAuthor (nextStart.get()), typed);
}

TEST_F (EditorPreferencesTest, WithoutPreferencesTheAuthorStartsEmptyAndIsNotStored)
{
    // The factory gets no settings store. The page must still work, with an empty field and
    // nowhere to write to.
    auto page = std::unique_ptr<juce::Component> (makeLibraryPreferencesPageFactory (nullptr)());
    auto* author = dynamic_cast<LibraryDialog*> (page.get());
    ASSERT_NE (author, nullptr);
    EXPECT_EQ (author->getAuthorField().getText(), "");
    author->getAuthorField().setText ("Nobody", true);
    // Deleting the page is the moment it would store the author.
    page.reset();
    EXPECT_FALSE (core.getProperties()->containsKey ("Author"));
}

// The mode goes to the mappings when the page is deleted; the buttons alone only change the
// selection. Both ways out are tried: closing the dialog stores perChannel, and changing the tab
// stores omni.
TEST_F (EditorPreferencesTest, PerChannelIsStoredInTheMappingsWhenThePageGoes)
{
    auto& mappings = *core.getMidiMappings();
    auto* dialog = openPreferences();
    ASSERT_NE (dialog, nullptr);
    auto* learn = showPreferencesPage<MidiLearnDialog> (*dialog, "MIDI Learn");
    ASSERT_NE (learn, nullptr);
    // This relies on the fixture's destructor putting omni back, since a new core reads the stored
    // mode.
    EXPECT_TRUE (learn->getOmniButton().isSelected());
    EXPECT_EQ (learn->getPerChannelButton().getY(), learn->getOmniButton().getBottom() + 4);

    learn->getPerChannelButton().select (true);
    EXPECT_FALSE (learn->getOmniButton().isSelected());
    // Selected but not yet stored: the page is still there.
    EXPECT_EQ (mappings.getMode(), MidiMappings::omni);
    closeDialog();
    EXPECT_EQ (mappings.getMode(), MidiMappings::perChannel);

    dialog = openPreferences();
    ASSERT_NE (dialog, nullptr);
    learn = showPreferencesPage<MidiLearnDialog> (*dialog, "MIDI Learn");
    ASSERT_NE (learn, nullptr);
    EXPECT_TRUE (learn->getPerChannelButton().isSelected());
    learn->getOmniButton().select (true);
    showPreferencesPage<LibraryDialog> (*dialog, "Author");
    EXPECT_EQ (mappings.getMode(), MidiMappings::omni);
}

// The host may close the editor, and then delete the processor, while the
// dialog is open: the page shown still stores what it holds, through an
// editor and a core that are still there.
TEST_F (EditorPreferencesTest, SettingsAreStoredWhenTheEditorClosesUnderTheDialog)
{
    auto* dialog = openPreferences();
    ASSERT_NE (dialog, nullptr);
    auto* appearance = dynamic_cast<AppearanceDialog*> (dialog->getPage());
    ASSERT_NE (appearance, nullptr);
    typeZoom (*appearance, "150%");
    // Deleting the editor takes the dialog with it at once, so the window is gone without running
    // the message loop.
    editor.reset();
    EXPECT_EQ (window, nullptr);
    EXPECT_EQ (core.getProperties()->getDoubleValue ("UiScale"), 1.5);

    dialog = openPreferences();
    ASSERT_NE (dialog, nullptr);
    // The new editor starts at the stored zoom of 1.5: 792 by 384 becomes 1188 by 576.
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (1188, 576));
    auto* author = showPreferencesPage<LibraryDialog> (*dialog, "Author");
    ASSERT_NE (author, nullptr);
    author->getAuthorField().setText ("Closing Time", true);
    // The same for the author: the page is deleted with the editor, and the core is there to take
    // the value.
    editor.reset();
    EXPECT_EQ (preferences::getAuthor (core.getProperties()), "Closing Time");

    dialog = openPreferences();
    ASSERT_NE (dialog, nullptr);
    auto* learn = showPreferencesPage<MidiLearnDialog> (*dialog, "MIDI Learn");
    ASSERT_NE (learn, nullptr);
    learn->getPerChannelButton().select (true);
    editor.reset();
    EXPECT_EQ (core.getMidiMappings()->getMode(), MidiMappings::perChannel);
    // Nothing of the dialog is left to be deleted later.
    pumpUntil ([] { return false; }, 50);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}
} // namespace
