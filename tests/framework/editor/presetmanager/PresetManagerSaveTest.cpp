/*
 * Checks saving from the preset manager: which file a typed name becomes, which names are refused,
 * and what happens when the file exists or cannot be written. The fixture opens the manager in
 * save mode on a user folder "Pads", and the tests fill in fields and press OK through the handler
 * itself. Results are read from the document state, the files on disk and the recorder, whose
 * closes list gets true after OK and false after a cancel. A save that succeeds closes the
 * manager, so a test that saves again has to open it first.
 */
#include "tests/framework/editor/presetmanager/PresetManagerFixture.h"

namespace
{
class PresetManagerSave : public PresetManagerFixture
{
protected:
    // The window opens once the base has made sure there is a display.
    void SetUp() override
    {
        PresetManagerFixture::SetUp();
        // A skip or fatal failure in the base returns from the base's SetUp alone, so it has to be
        // tested for here before a window is opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The folder has to exist and be the document's folder before the manager opens, since
        // that is how the manager comes to start with it selected.
        presetsFolder().getChildFile ("Pads").createDirectory();
        core.getDocumentState().setFolderUrl ("[User]/Pads");
        open (PresetManagerComponent::kSave);
        show();
    }

    // Calls the OK handler directly, so it also runs while the button is disabled. The name stays
    // in the field if the save is refused.
    void saveAs (const juce::String& name)
    {
        field ("Name").setText (name);
        manager->okPressed();
    }
};
} // namespace

TEST_F (PresetManagerSave, WritesIntoTheSelectedUserFolderWithOneXmlExtension)
{
    struct Case
    {
        juce::String name;
        juce::String url;
    };
    // The longest name: with ".xml" it fills a file name.
    const auto longest = juce::String::repeatedString ("a", 251);
    // An ending ".xml" is not doubled, but the match is by case: "Dry.XML" counts as a plain name
    // and becomes "Dry.XML.xml". The 251 letters and the four of ".xml" make 255, the usual limit
    // for a file name. Names with "~" or "-" in front stay as typed.
    const Case cases[] = {
        { "Warm", "[User]/Pads/Warm.xml" },
        { "Cold.xml", "[User]/Pads/Cold.xml" },
        { "Dry.XML", "[User]/Pads/Dry.XML.xml" },
        { "~x", "[User]/Pads/~x.xml" },
        { "~", "[User]/Pads/~.xml" },
        { "-x", "[User]/Pads/-x.xml" },
        { longest, "[User]/Pads/" + longest + ".xml" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        open (PresetManagerComponent::kSave);
        show();
        // SetUp and earlier rounds share this recorder, so it is emptied to let the check below
        // expect exactly one close.
        recorder.closes.clear();
        ASSERT_EQ (selectedFolder(), "[User]/Pads");
        saveAs (c.name);
        EXPECT_EQ (core.getDocumentState().getAttributes().getUrl(), c.url);
        EXPECT_TRUE (juce::File (core.getFileSystem().resolveUrl (c.url)).existsAsFile());
        EXPECT_EQ (recorder.closes, std::vector<bool> { true });
    }
}

TEST_F (PresetManagerSave, RefusesNamesThatCannotBecomeOneListedFile)
{
    // Blanks alone count as no name. "\a" is a control character, not a backslash and a letter.
    // With 252 letters the file name would have 256, one more than fits.
    const std::pair<juce::String, const char*> cases[] = {
        { "", "Please specify a name for this preset" },
        { "   ", "Please specify a name for this preset" },
        { "a/b", "This name cannot be used because it contains invalid letters." },
        { "a\\b", "This name cannot be used because it contains invalid letters." },
        { "..", "This name cannot be used because it contains invalid letters." },
        { ".Warm", "This name cannot be used because it contains invalid letters." },
        { "a,b", "This name cannot be used because it contains invalid letters." },
        { "Wa\arm", "This name cannot be used because it contains invalid letters." },
        { juce::String::repeatedString ("a", 252), "This name is too long." },
    };
    const auto urlBefore = core.getDocumentState().getAttributes().getUrl();
    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE (name);
        saveAs (name);
        EXPECT_EQ (alertText(), text);
        // Return dismisses the alert, so the next name starts with none open and alertText cannot
        // read the old one.
        answer (juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_FALSE (manager->isClosed());
    }
    EXPECT_EQ (core.getDocumentState().getAttributes().getUrl(), urlBefore);
    // Folders are counted too, because "a/b" could have left a folder "a" behind without any
    // preset in it. The next line looks for the same folder one level up.
    EXPECT_EQ (presetsFolder().getChildFile ("Pads").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_FALSE (presetsFolder().getChildFile ("a").exists());
}

TEST_F (PresetManagerSave, ReplacingAnExistingFileAsksFirst)
{
    const auto file = writePreset ("Pads/Warm.xml", "Old");
    const auto before = file.loadFileAsString();

    saveAs ("Warm");
    EXPECT_EQ (alertText(), "The specified file already exists. Do you want to replace it?");
    answer (juce::KeyPress ('n'));
    EXPECT_EQ (file.loadFileAsString(), before);
    EXPECT_FALSE (manager->isClosed());

    // The refusal left the manager open, so the same window can ask a second time.
    saveAs ("Warm");
    answer (juce::KeyPress ('y'));
    EXPECT_NE (file.loadFileAsString(), before);
    EXPECT_TRUE (file.loadFileAsString().contains ("Name=\"Warm\""));
    EXPECT_EQ (recorder.closes, std::vector<bool> { true });
}

TEST_F (PresetManagerSave, AFailedWriteKeepsTheManagerOpenAndTheDocumentAsItWas)
{
    // A folder with the preset's file name makes the write fail. It also counts as existing, so
    // the replace question comes first and is answered with "y" below.
    presetsFolder().getChildFile ("Pads/Warm.xml").createDirectory();
    auto& attributes = core.getDocumentState().getAttributes();
    // The name and URL differ from what the save would set, so a document changed before the write
    // had succeeded would show up in the checks at the end.
    attributes.setName ("Before");
    attributes.setUrl ("[User]/Before.xml");
    field ("Author").setText ("Someone");

    saveAs ("Warm");
    answer (juce::KeyPress ('y'));

    // The loader tells the user why; the manager adds no alert of its own.
    EXPECT_EQ (openAlert(), nullptr);
    EXPECT_FALSE (manager->isClosed());
    EXPECT_EQ (attributes.getName(), "Before");
    EXPECT_EQ (attributes.getUrl(), "[User]/Before.xml");
    EXPECT_NE (attributes.getAuthor(), "Someone");
}

TEST_F (PresetManagerSave, OnlyAUserFolderTakesThePreset)
{
    writePreset ("Pads/Soft/Keep.xml", "Keep");
    open (PresetManagerComponent::kSave);
    show();
    auto& ok = manager->getOkButton();
    EXPECT_TRUE (ok.isEnabled());

    manager->getContents().getLists().getTree().clearSelectedItems();
    // Called by hand so that the button is up to date without waiting for the tree to report its
    // change.
    manager->updateOkButton();
    EXPECT_FALSE (ok.isEnabled());
    // The handler runs although the button is disabled, so it has to refuse by itself. The last
    // check makes sure that the preset did not land in the top user folder instead.
    saveAs ("Warm");
    EXPECT_EQ (openAlert(), nullptr);

    selectFolder ("[User]");
    EXPECT_TRUE (ok.isEnabled());
    selectFolder ("[User]/Pads/Soft");
    EXPECT_EQ (selectedFolder(), "[User]/Pads/Soft");
    EXPECT_TRUE (ok.isEnabled());
    EXPECT_FALSE (presetsFolder().getChildFile ("Warm.xml").exists());
}

TEST_F (PresetManagerSave, FieldsAreEditableAndReturnAndEscapeActAsOkAndCancel)
{
    EXPECT_EQ (manager->getContents().getField ("Modified"), nullptr);
    EXPECT_EQ (manager->getSearchField(), nullptr);
    auto& notes = field ("Notes").getTextEditor();
    EXPECT_FALSE (notes.isReadOnly());
    // Return writes a new line in the notes, while in a one-line field such as the tags it acts as
    // OK.
    EXPECT_TRUE (notes.getReturnKeyStartsNewLine());
    EXPECT_FALSE (field ("Tags").getTextEditor().getReturnKeyStartsNewLine());

    field ("Name").setText ("Warm");
    field ("Tags").textEditorReturnKeyPressed (field ("Tags").getTextEditor());
    ASSERT_TRUE (pumpUntil ([this] { return manager->isClosed(); }));
    EXPECT_TRUE (presetsFolder().getChildFile ("Pads/Warm.xml").existsAsFile());

    open (PresetManagerComponent::kSave);
    field ("Author").textEditorEscapeKeyPressed (field ("Author").getTextEditor());
    ASSERT_TRUE (pumpUntil ([this] { return manager->isClosed(); }));
    // Nothing clears the recorder between the two windows, so it holds both closes in order. The
    // extra parentheses keep the macro from splitting its argument at the comma inside the braces.
    EXPECT_EQ (recorder.closes, (std::vector<bool> { true, false }));
}

TEST_F (PresetManagerSave, BlanksAroundTheNameAreNotKept)
{
    saveAs ("  Warm Pad  ");
    EXPECT_EQ (core.getDocumentState().getAttributes().getUrl(), "[User]/Pads/Warm Pad.xml");
    EXPECT_EQ (core.getDocumentState().getAttributes().getName(), "Warm Pad");
    const auto saved = presetsFolder().getChildFile ("Pads/Warm Pad.xml");
    ASSERT_TRUE (saved.existsAsFile());
    EXPECT_TRUE (saved.loadFileAsString().contains ("Name=\"Warm Pad\""));
}

// At 255 characters the file name has no room left for an added suffix, so replacing it must not
// depend on a longer temporary name beside it.
TEST_F (PresetManagerSave, TheLongestNameIsReplacedInPlace)
{
    const auto name = juce::String::repeatedString ("a", 251);
    saveAs (name);
    ASSERT_EQ (recorder.closes, std::vector<bool> { true });
    open (PresetManagerComponent::kSave);
    show();
    field ("Author").setText ("Second");
    saveAs (name);
    EXPECT_EQ (alertText(), "The specified file already exists. Do you want to replace it?");
    answer (juce::KeyPress ('y'));

    EXPECT_EQ (openAlert(), nullptr);
    EXPECT_TRUE (presetsFolder().getChildFile ("Pads/" + name + ".xml").loadFileAsString().contains ("Second"));
    // One file means that the replacement left neither a second copy nor a temporary file behind.
    EXPECT_EQ (presetsFolder().getChildFile ("Pads").getNumberOfChildFiles (juce::File::findFiles, "*"), 1);
}
