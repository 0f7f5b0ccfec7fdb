/*
 * Opens each page of the preferences dialog in its modal window, brings it into a state worth
 * seeing and saves a picture of it. open() builds a new editor at the wanted zoom and shows the
 * named page; shootWindow() lets the window settle and paints it to a named image. Apart from a
 * few guards the tests check little. The destructor removes what the pages stored on closing.
 */
#include "framework/core/midi/MidiMappings.h"
#include "framework/editor/keys/NewShortcutDialog.h"
#include "framework/editor/preferences/AppearanceDialog.h"
#include "framework/editor/preferences/KeyBindingsDialog.h"
#include "framework/editor/preferences/LibraryDialog.h"
#include "framework/editor/preferences/MidiLearnDialog.h"
#include "tests/framework/editor/dialogs/DialogTestSupport.h"
#include "tests/framework/editor/preferences/PreferencesTestSupport.h"
#include "tests/framework/ui/ScreenshotBoard.h"

#include <memory>

// Pictures of the preferences dialog's pages, in their real window, for a
// person to check; they run only when $ECHOLITH_SCREENSHOT_DIR is set.
namespace
{
class PreferencesScreenshots : public ScreenshotTest
{
protected:
    // A zoom stored earlier would otherwise set the size of the first editor.
    PreferencesScreenshots() { core.getProperties()->removeValue ("UiScale"); }

    // Dialogs go first, then the editor, and the settings are cleared last: a page writes its
    // values when it is deleted and would undo an earlier clearing.
    ~PreferencesScreenshots() override
    {
        cancelAllModalComponents();
        pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
        editor.reset();
        core.getMidiMappings()->setMode (MidiMappings::omni);
        for (const auto* key : { "UiScale", "Author" })
            core.getProperties()->removeValue (key);
    }

    // Starts from a new editor on each call and leaves window pointing at the dialog just opened.
    PreferencesDialog& open (const juce::String& page, double zoom = 1.0)
    {
        // The core hands out its active editor until that is deleted.
        editor.reset();
        editor.reset (static_cast<TestEditor*> (core.createEditorIfNeeded()));
        editor->setScale (zoom);
        // On screen, so that it offers its peer's renderers.
        openWindow (*editor);
        editor->showPreferences (page);
        window = findModal<WexModalDialogWindow>();
        EXPECT_NE (window, nullptr);
        pumpUntil ([this] { return window->isShowing(); });
        auto* dialog = preferencesDialogIn (window);
        EXPECT_NE (dialog, nullptr);
        return *dialog;
    }

    // Runs the message loop for 150 ms first, so that pending layout and repaints are done before
    // the picture is taken.
    void shootWindow (const char* name)
    {
        pumpUntil ([] { return false; }, 150);
        saveScreenshot (paint (*window), name);
    }

    PreferencesProcessor core;
    // The device page works on its manager: it must outlive the editor,
    // which deletes the dialog.
    std::unique_ptr<FakeStandaloneDevices> devices;
    std::unique_ptr<TestEditor> editor;
    // Set by each open() and of use only while that dialog is up; unlike a SafePointer it does not
    // turn null.
    WexModalDialogWindow* window = nullptr;
};

TEST_F (PreferencesScreenshots, Devices)
{
    // Made before open(), because the device page is offered only when devices are published for
    // this core.
    devices = std::make_unique<FakeStandaloneDevices> (&core);
    open ("Devices");
    shootWindow ("prefs-devices");
}

TEST_F (PreferencesScreenshots, AppearanceAtTwoZooms)
{
    open ("Appearance");
    shootWindow ("prefs-appearance");
    // Waits until the first dialog is gone, so that the window found by the next open() can only
    // be the new one.
    cancelAllModalComponents();
    pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });

    auto& dialog = open ("Appearance", 2.0);
    auto* appearance = dynamic_cast<AppearanceDialog*> (dialog.getPage());
    ASSERT_NE (appearance, nullptr);
    shootWindow ("prefs-appearance-200");
}

TEST_F (PreferencesScreenshots, KeyBindingsFilteredAndANewBinding)
{
    auto& dialog = open ("Key Bindings");
    auto* keys = dynamic_cast<KeyBindingsDialog*> (dialog.getPage());
    ASSERT_NE (keys, nullptr);
    keys->getSearch().setText ("undo");
    // Two rows are left by the filter: the category and its one match.
    pumpUntil ([keys] { return keys->getShortcutEditor().getTree().getNumRowsInTree() == 2; });
    shootWindow ("prefs-keybindings");

    keys->getSearch().setText ({});
    // The empty search brings the other rows back; more than two rows mean that the filter is off.
    pumpUntil ([keys] { return keys->getShortcutEditor().getTree().getNumRowsInTree() > 2; });
    auto& editorOfKeys = keys->getShortcutEditor();
    editorOfKeys.showNewKeyBindingDialog ("file--new");
    auto* box = editorOfKeys.getKeyBindingDialogBox();
    ASSERT_NE (box, nullptr);
    auto* newBinding = dynamic_cast<comp::ShortcutEditor::NewShortcutDialog*> (box->getChildComponent (0));
    ASSERT_NE (newBinding, nullptr);
    // The field has to be capturing before the key arrives. Ctrl+Z is then handed to it directly,
    // without a real key event.
    newBinding->getKeyField().startCapture();
    newBinding->getKeyField().keyPressed (juce::KeyPress ('z', juce::ModifierKeys::ctrlModifier, 0));
    shootWindow ("prefs-new-binding");
}

TEST_F (PreferencesScreenshots, Author)
{
    auto& dialog = open ("Appearance");
    auto* author = showPreferencesPage<LibraryDialog> (dialog, "Author");
    ASSERT_NE (author, nullptr);
    // Set without a change message, as only the look of the field matters here.
    author->getAuthorField().setText ("Ada Tape", false);
    shootWindow ("prefs-author");
}

TEST_F (PreferencesScreenshots, MidiLearn)
{
    auto& dialog = open ("Appearance");
    auto* learn = showPreferencesPage<MidiLearnDialog> (dialog, "MIDI Learn");
    ASSERT_NE (learn, nullptr);
    learn->getPerChannelButton().select (true);
    shootWindow ("prefs-midi-learn");
}
} // namespace
