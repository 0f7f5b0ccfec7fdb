/*
 * Sends command numbers through the core, and key presses through the editor, and checks what each
 * one opens. The editor records its targets as text instead of opening them, and it also records
 * the commands that are passed on to the product. A command guarded against modal components goes
 * to the product while one is up, so the same table serves both the open and the blocked case. The
 * last tests use a real alert to follow the save prompt and the lifetime of its callback.
 */
#include "framework/core/commands/Shortcuts.h"
#include "framework/core/midi/MidiMappings.h"
#include "framework/core/platform/ProductInfo.h"
#include "framework/editor/PopupAlerts.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/PresetNavigator.h"
#include "support/UiTest.h"
#include "tests/framework/editor/CommandTestEditor.h"

#include <memory>
#include <vector>

namespace
{
// A preset that cannot be saved in place, so that the save command has to turn into a save as.
const juce::String factoryPreset ("[Fact]Delays/Slap");

// A component in modal state, as a dialog, an alert or a hover box would be.
struct ModalStandIn
{
    ModalStandIn() { component.enterModalState (false); }
    ~ModalStandIn() { component.exitModalState (0); }
    juce::Component component;
};

class EditorCommandsTest : public UiTest
{
protected:
    // The body runs before the members are destroyed, so modal components close while the editor
    // and the core still exist.
    ~EditorCommandsTest() override { cancelAllModalComponents(); }

    void setUrl (const juce::String& url) { core.getDocumentState().getAttributes().setUrl (url); }
    juce::String getUrl() { return core.getDocumentState().getAttributes().getUrl(); }

    // Has to come before the editor, whose initialiser calls it. Destruction runs the other way
    // round, so the editor goes first.
    CommandTestProcessor core;
    std::unique_ptr<CommandTestEditor> editor = core.openEditor();
};

struct CommandCase
{
    int id;
    int argument;
    const char* opens;
};

// The expected text is what CommandTestEditor records. 1020 is the save command and gives "manager
// 1", the same as save as (1021), provided that a factory preset is loaded.
const CommandCase guardedCommands[] = {
    { 1007, 0, "preferences Devices" }, { 1012, 0, "about" },     { 1019, 0, "manager 0" },
    { 1021, 0, "manager 1" },           { 1022, 0, "manager 2" }, { 1023, 4, "partset browser 4" },
    { 1024, 5, "save partset 5" },      { 1020, 0, "manager 1" },
};

TEST_F (EditorCommandsTest, EachCommandOpensItsTargetWhenNothingModalIsUp)
{
    setUrl (factoryPreset);
    for (const auto& command : guardedCommands)
    {
        SCOPED_TRACE (command.id);
        // Cleared for each command, so the comparison also shows that nothing else was opened.
        editor->opened.clear();
        EXPECT_TRUE (core.handleUICommand (command.id, command.argument));
        EXPECT_EQ (editor->opened, juce::StringArray (command.opens));
    }
    EXPECT_TRUE (editor->productCommands.empty());
}

TEST_F (EditorCommandsTest, AModalComponentHandsGuardedCommandsToTheProductWhichDeclines)
{
    setUrl (factoryPreset);
    ModalStandIn dialog;
    std::vector<int> expected;
    for (const auto& command : guardedCommands)
    {
        SCOPED_TRACE (command.id);
        // False because the shell passes the command on and the product does not take it.
        EXPECT_FALSE (core.handleUICommand (command.id, command.argument));
        // Save meets the guard as the save as it turns into.
        expected.push_back (command.id == 1020 ? 1021 : command.id);
    }
    EXPECT_TRUE (editor->opened.isEmpty());
    EXPECT_EQ (editor->productCommands, expected);
}

TEST_F (EditorCommandsTest, CommandsTheShellDoesNotKnowGoToTheProduct)
{
    EXPECT_FALSE (core.handleUICommand (2001, 3));
    EXPECT_FALSE (core.handleUICommand (0, 0));
    EXPECT_EQ (editor->productCommands, (std::vector<int> { 2001, 0 }));
}

TEST_F (EditorCommandsTest, TheProgramChangeListNeedsAProcessorThatHandlesProgramChanges)
{
    // The last argument makes a processor that does not handle program changes. Command 1022 then
    // goes to the product although nothing modal is up.
    CommandTestProcessor plain (nullptr, true, false);
    auto plainEditor = plain.openEditor();
    EXPECT_FALSE (plain.handleUICommand (1022, 0));
    EXPECT_TRUE (plainEditor->opened.isEmpty());
    EXPECT_EQ (plainEditor->productCommands, std::vector<int> { 1022 });
}

TEST_F (EditorCommandsTest, SaveWritesAUserPresetInPlaceWithoutADialog)
{
    const juce::String address ("[User]/Command Save.xml");
    const juce::File file (core.getFileSystem().resolveUrl (address));
    file.getParentDirectory().createDirectory();
    // A file left by an earlier run would make the existence check below pass without a save.
    file.deleteFile();
    setUrl (address);
    // Set beforehand so that a successful save can be seen to clear it.
    core.getModifiedFlag()->setModified (true);

    EXPECT_TRUE (core.handleUICommand (1020, 0));

    EXPECT_TRUE (file.existsAsFile());
    EXPECT_FALSE (core.getModifiedFlag()->isModified());
    EXPECT_TRUE (editor->opened.isEmpty());
    file.deleteFile();
}

TEST_F (EditorCommandsTest, PreviousAndNextFollowTheNavigatorsListFromTheMainContent)
{
    juce::StringArray addresses { "[User]/Command Step A.xml", "[User]/Command Step B.xml" };
    juce::File (core.getFileSystem().resolveUrl (addresses[0])).getParentDirectory().createDirectory();
    // Both presets have to exist on disk, since stepping to an address loads it.
    for (const auto& address : addresses)
    {
        setUrl (address);
        ASSERT_TRUE (editor->saveIfUserPreset());
    }
    core.getPresetNavigator().setList (addresses);
    setUrl (addresses[0]);
    // Stepping has to work while a substitute is shown, and has to bring the body back.
    editor->setSubstituteContent (std::make_shared<juce::Component>());

    // 1002 steps forward from A to B, and 1001 below steps back to A.
    EXPECT_TRUE (core.handleUICommand (1002, 0));
    EXPECT_EQ (getUrl(), addresses[1]);
    EXPECT_EQ (editor->getContent().getShownChild(), editor->getBodyComponent());

    EXPECT_TRUE (core.handleUICommand (1001, 0));
    EXPECT_EQ (getUrl(), addresses[0]);
    for (const auto& address : addresses)
        juce::File (core.getFileSystem().resolveUrl (address)).deleteFile();
}

TEST_F (EditorCommandsTest, TheManualAndThePagesGoToTheLauncherOnly)
{
    // Takes the place of the starter before any command runs, so no browser is opened. Its
    // destructor puts the default back.
    LaunchRecorder launcher;
    EXPECT_TRUE (core.handleUICommand (1015, 0));
    EXPECT_TRUE (core.handleUICommand (1017, 0));
    // No manual is installed on a build machine: nothing is opened.
    ASSERT_FALSE (juce::File (productinfo::manualPaths[0]).exists());
    ASSERT_FALSE (juce::File (productinfo::manualPaths[1]).exists());
    // The command counts as handled even when there is no manual to show. It must add nothing to
    // the launcher's list.
    EXPECT_TRUE (core.handleUICommand (1014, 0));

    // Each entry is one argument list, program first. The order follows the two commands above:
    // product page, then maker site.
    const std::vector<std::vector<std::string>> expected {
        { "xdg-open", productinfo::productPageUrl },
        { "xdg-open", productinfo::makerSiteUrl },
    };
    EXPECT_EQ (launcher.started, expected);
}

// Keys, as the editor's window hands them on.
class EditorKeysTest : public EditorCommandsTest
{
protected:
    // Restores the two commands that a test below binds to another key. It runs before the base
    // destructor, while the core still exists.
    ~EditorKeysTest() override
    {
        for (const char* id : { "file--new", "file--open" })
            core.getShortcuts().resetToDefaults (id);
    }

    bool press (int keyCode, int modifiers = 0)
    {
        return editor->keyPressed (juce::KeyPress (keyCode, juce::ModifierKeys (modifiers), 0));
    }

    static constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
    static constexpr int shift = juce::ModifierKeys::shiftModifier;
};

TEST_F (EditorKeysTest, BoundKeysRunTheirCommands)
{
    // With a factory preset, Ctrl+S and Ctrl+Shift+S both end in the preset manager in the same
    // mode.
    setUrl (factoryPreset);
    struct KeyCase
    {
        int keyCode;
        int modifiers;
        const char* opens;
    };
    for (const auto& key : { KeyCase { 's', ctrl | shift, "manager 1" }, KeyCase { 's', ctrl, "manager 1" },
                             KeyCase { 'o', ctrl, "manager 0" }, KeyCase { ',', ctrl, "preferences Devices" } })
    {
        SCOPED_TRACE (key.opens);
        editor->opened.clear();
        EXPECT_TRUE (press (key.keyCode, key.modifiers));
        EXPECT_EQ (editor->opened, juce::StringArray (key.opens));
    }

    // Moves the scale off its default first, so that the return to 792 by 384 can only come from
    // the key.
    editor->setScale (1.5);
    EXPECT_TRUE (press ('R', ctrl | shift));
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 792, 384));

    core.getDocumentState().getAttributes().setName ("Before");
    EXPECT_TRUE (press ('n', ctrl));
    EXPECT_EQ (core.getDocumentState().getAttributes().getName(), "untitled preset");
}

TEST_F (EditorKeysTest, AKeyBoundTwiceRunsTheEarlierCommandOfTheTable)
{
    const juce::KeyPress shared ('q', juce::ModifierKeys::ctrlModifier, 0);
    // file--new is bound first, yet file--open must win: the order of the command table decides,
    // not the order of binding. The kept name shows that the new preset command did not run as
    // well.
    core.getShortcuts().addKey ("file--new", shared);
    core.getShortcuts().addKey ("file--open", shared);
    core.getDocumentState().getAttributes().setName ("Kept");

    EXPECT_TRUE (editor->keyPressed (shared));

    EXPECT_EQ (editor->opened, juce::StringArray ("manager 0"));
    EXPECT_EQ (core.getDocumentState().getAttributes().getName(), "Kept");
}

TEST_F (EditorKeysTest, SaveByKeyDoesNothingWhileADialogIsOpen)
{
    setUrl (factoryPreset);
    ModalStandIn dialog;
    // The key is used up although nothing opens. The same save sent as a command returns false
    // while a dialog is open.
    EXPECT_TRUE (press ('s', ctrl));
    EXPECT_TRUE (editor->opened.isEmpty());
}

TEST_F (EditorKeysTest, TheMidiLearnKeyTogglesLearnMode)
{
    auto& mappings = *core.getMidiMappings();
    ASSERT_FALSE (mappings.isLearnMode());
    EXPECT_TRUE (press ('m', ctrl));
    EXPECT_TRUE (mappings.isLearnMode());
    EXPECT_TRUE (press ('m', ctrl));
    EXPECT_FALSE (mappings.isLearnMode());

    // Without MIDI learn the key has nothing to toggle and is left to the host.
    CommandTestProcessor withoutLearn (nullptr, false);
    auto otherEditor = withoutLearn.openEditor();
    EXPECT_FALSE (otherEditor->keyPressed (juce::KeyPress ('m', juce::ModifierKeys::ctrlModifier, 0)));
}

TEST_F (EditorKeysTest, DeleteAndBackspaceAreKeptFromTheHostAndOtherUnboundKeysAreNot)
{
    // Neither key runs a command here, yet both are reported as used, unlike the unbound keys
    // below.
    EXPECT_TRUE (press (juce::KeyPress::deleteKey));
    EXPECT_TRUE (press (juce::KeyPress::backspaceKey));
    EXPECT_FALSE (press ('q'));
    EXPECT_FALSE (press (juce::KeyPress::F5Key));
    // The modifiers are part of the binding: Ctrl+S is bound, Alt+S is not.
    EXPECT_FALSE (press ('s', juce::ModifierKeys::altModifier));
}
}

namespace
{
// Writes through references because the prompt deletes the recorder; the answers and the deletion
// count have to outlive it.
struct AnswerRecorder : PopupAlertDialogCallback
{
    AnswerRecorder (std::vector<int>& answerList, int& deletionCount)
        : answers (answerList),
          deletions (deletionCount)
    {
    }
    ~AnswerRecorder() override { ++deletions; }
    void alertClosed (int result) override { answers.push_back (result); }

    std::vector<int>& answers;
    int& deletions;
};

class EditorSavePromptTest : public UiWindowTest
{
protected:
    // Closes a prompt that is still open while answers and deletions exist, since a recorder
    // writes to both.
    ~EditorSavePromptTest() override { cancelAllModalComponents(); }

    CommandTestProcessor core;
    std::unique_ptr<CommandTestEditor> editor = core.openEditor();
    std::vector<int> answers;
    int deletions = 0;
};

TEST_F (EditorSavePromptTest, ThePromptNamesThePresetAndPassesTheAnswerOn)
{
    openWindow (*editor);
    core.getDocumentState().getAttributes().setName ("Dub Wash");
    // The editor takes over the recorder, so the test must not delete it.
    editor->askToSaveChanges (new AnswerRecorder (answers, deletions));

    juce::AlertWindow* alert = nullptr;
    // The alert shows up after the loop has run. Index 0 is the frontmost modal component; the
    // cast gives null until that is an alert.
    ASSERT_TRUE (pumpUntil (
        [&alert]
        {
            alert =
                dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
            return alert != nullptr;
        }));
    // The alert describes itself by its title and its message.
    EXPECT_EQ (alert->getDescription(),
               juce::String (productinfo::productName) + ". Do you want to save the changes you made to Dub Wash?");
    juce::StringArray buttons;
    for (auto* child : alert->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            buttons.add (button->getButtonText());
    EXPECT_EQ (buttons, juce::StringArray ("Save", "Don't Save", "Cancel"));

    // The call goes through the base class, where keyPressed is public; being virtual, it still
    // reaches the alert. D is the key for Don't Save.
    static_cast<juce::Component*> (alert)->keyPressed (juce::KeyPress ('d'));
    // Waits for the deletion instead of the answer: once the recorder is gone no further answer
    // can arrive, so the list is final.
    ASSERT_TRUE (pumpUntil ([this] { return deletions == 1; }));
    EXPECT_EQ (answers, std::vector<int> { 2 });
}

TEST_F (EditorSavePromptTest, NoPromptOverAnotherModalComponentAndTheCallbackGoesAtOnce)
{
    ModalStandIn dialog;
    editor->askToSaveChanges (new AnswerRecorder (answers, deletions));
    // Checked without pumping: the callback is deleted inside the call, and alertClosed is not
    // called on the way. A caller must not use its pointer after asking.
    EXPECT_EQ (deletions, 1);
    EXPECT_TRUE (answers.empty());
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);
}
}
