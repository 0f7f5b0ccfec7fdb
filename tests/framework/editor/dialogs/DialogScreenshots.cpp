/*
 * Opens the name dialog, the about box and the key binding components as real windows and stores a
 * picture of each. Modal windows come from showModalDialog and are drawn with paint, or with
 * compose where an alert lies over a dialog; the other components get a window from openWindow and
 * are captured with shoot. A window shows and goes only while messages run, so pumpUntil stands
 * between opening and capturing.
 */
#include "framework/core/commands/DefaultCommands.h"
#include "framework/editor/dialogs/AboutDialogComponent.h"
#include "framework/editor/dialogs/ModalDialog.h"
#include "framework/editor/dialogs/NewFolderNameValidator.h"
#include "framework/editor/keys/NewShortcutDialog.h"
#include "framework/editor/keys/ShortcutEditor.h"
#include "tests/framework/editor/dialogs/DialogTestSupport.h"
#include "tests/framework/ui/ScreenshotBoard.h"

// Pictures of the dialogs for a person to check; they run only when
// $ECHOLITH_SCREENSHOT_DIR is set.
namespace
{
class DialogScreenshots : public ScreenshotTest
{
protected:
    // Cancelling only asks the modal items to end. JUCE drops them in a later message, so the loop
    // runs until none is counted.
    ~DialogScreenshots() override
    {
        cancelAllModalComponents();
        pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
    }

    // The windows' contents as they stand on the screen, later ones on top.
    static juce::Image compose (std::initializer_list<juce::Component*> windows)
    {
        // The union of the windows' screen bounds. Windows at (100, 100) of 340 x 96 and at (150,
        // 120) of 200 x 150 give 340 x 170 at (100, 100), with the second drawn at (50, 20).
        juce::Rectangle<int> area;
        for (auto* window : windows)
            area = area.isEmpty() ? window->getScreenBounds() : area.getUnion (window->getScreenBounds());
        // Cleared on creation, so places that no window covers stay transparent.
        juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics g (image);
        for (auto* window : windows)
            g.drawImageAt (paint (*window), window->getScreenX() - area.getX(), window->getScreenY() - area.getY());
        return image;
    }

    // Opened with neither an owner nor a callback. JUCE deletes the window after it is cancelled,
    // so the pointer must not be used past that.
    static WexModalDialogWindow* showNameDialog (double scale, const juce::String& name)
    {
        auto* dialog = new GenericNameDialog (name, new NewFolderNameValidator ("/tmp"), "Name:");
        return showModalDialog ("New Folder Name", dialog, nullptr, scale, nullptr, true,
                                juce::DocumentWindow::closeButton);
    }
};

struct DefaultTable : keyboard::Shortcuts
{
    DefaultTable() { addDefaultCommands (*this, true); }
};

TEST_F (DialogScreenshots, NameDialogAtThreeZooms)
{
    for (const auto& [scale, name] : { std::pair { 0.5, "name-dialog-050" }, std::pair { 1.0, "name-dialog-100" },
                                       std::pair { 2.0, "name-dialog-200" } })
    {
        auto* window = showNameDialog (scale, "Dub Echoes");
        pumpUntil ([window] { return window->isShowing(); });
        saveScreenshot (paint (*window), name);
        // Ends this window before the next zoom opens one; its deletion follows while messages
        // run.
        cancelAllModalComponents();
    }
}

TEST_F (DialogScreenshots, NameDialogWithItsEmptyNameWarning)
{
    auto* window = showNameDialog (1.0, "");
    // triggerClick posts a message instead of clicking at once, so the alert for the empty name
    // can appear only while the loop runs.
    nameDialogIn (window)->getOkButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([] { return findModal<juce::AlertWindow>() != nullptr; }));
    auto* alert = findModal<juce::AlertWindow>();
    pumpUntil ([alert] { return alert->isShowing(); });
    // The order matters: the alert comes last and is drawn over the dialog.
    saveScreenshot (compose ({ window, alert }), "name-dialog-empty-warning");
}

TEST_F (DialogScreenshots, AboutBox)
{
    struct Shot
    {
        juce::AudioProcessor::WrapperType wrapperType;
        double scale;
        const char* name;
    };
    using juce::AudioProcessor;
    for (const auto& shot : { Shot { AudioProcessor::wrapperType_VST, 1.0, "about-100" },
                              Shot { AudioProcessor::wrapperType_VST, 2.0, "about-200" },
                              Shot { AudioProcessor::wrapperType_Standalone, 1.0, "about-standalone" } })
    {
        auto* window = showModalDialog ("About Echolith", new AboutDialogComponent (shot.wrapperType, "2.4.0"), nullptr,
                                        shot.scale, nullptr, true, juce::DocumentWindow::closeButton);
        pumpUntil ([window] { return window->isShowing(); });
        saveScreenshot (paint (*window), shot.name);
        cancelAllModalComponents();
    }
}

TEST_F (DialogScreenshots, KeyBindingEditor)
{
    // Declared before the editor that is built on it, and so destroyed after it.
    DefaultTable table;
    comp::ShortcutEditor editor (table);
    editor.setSize (460, 420);
    openWindow (editor);
    // The condition never holds: this simply runs messages for 200 ms before the picture.
    pumpUntil ([] { return false; }, 200);
    shoot (editor, "key-bindings");

    // A key added while the page shows: the row widens at once.
    table.addKey ("file--new",
                  juce::KeyPress ('n', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0));
    table.broadcast();
    pumpUntil ([] { return false; }, 200);
    shoot (editor, "key-bindings-added");
    // Takes the added key back, so the pictures that follow start from the default keys again.
    table.resetToDefaults ("file--new");
    table.broadcast();

    editor.setFilter ("undo");
    pumpUntil ([] { return false; }, 200);
    shoot (editor, "key-bindings-undo");

    // Lifts the "undo" filter before the dialog opens for another command.
    editor.setFilter ({});
    editor.showNewKeyBindingDialog ("file--new");
    auto* box = editor.getKeyBindingDialogBox();
    ASSERT_NE (box, nullptr);
    auto* dialog = dynamic_cast<comp::ShortcutEditor::NewShortcutDialog*> (box->getChildComponent (0));
    ASSERT_NE (dialog, nullptr);
    dialog->getKeyField().startCapture();
    // The key goes straight to the field, without passing through the window. Capture starts again
    // afterwards, so the picture shows the field in that second capture.
    dialog->getKeyField().keyPressed (juce::KeyPress ('z', juce::ModifierKeys::ctrlModifier, 0));
    dialog->getKeyField().startCapture();
    pumpUntil ([] { return false; }, 200);
    shoot (editor, "key-binding-new");
}

TEST_F (DialogScreenshots, KeyCaptureField)
{
    ScreenshotBoard board;
    board.setSize (260, 80);
    // Made after the board, so they go first and take themselves out of it.
    components::KeyMapDisplay empty, captured;
    board.addCaption ("idle", { 10, 4, 200, 14 });
    empty.setBounds (10, 18, 200, 24);
    captured.setBounds (10, 50, 200, 24);
    board.addAndMakeVisible (empty);
    board.addAndMakeVisible (captured);
    openWindow (board);
    captured.setKeyPress (juce::KeyPress ('k', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0),
                          false);
    // No startCapture here: taking the keyboard focus must start the capture by itself.
    ASSERT_TRUE (focus (captured));
    EXPECT_TRUE (captured.isCapturing());
    shoot (board, "key-capture-capturing");
    captured.stopCapture();
}
}
