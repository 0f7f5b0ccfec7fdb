/*
 * Checks how a name becomes a file directly inside a folder, comparing path values without
 * creating files. A table runs each name through folderEntry and checkStorableName side by side,
 * because the two may disagree: "..x" can be joined but not typed. The remaining tests cover the
 * empty folder, swapping an extension and cutting text at a byte limit, where the result must
 * still be a usable name or nothing.
 */
#include "framework/presets/FolderEntry.h"
#include "framework/presets/LibraryAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A name as the user, a preset file or a stored list might bring it, whether
// the join takes it as one entry of the folder, and whether a user may type
// it for a preset or folder.
struct FolderEntryCase
{
    juce::String name;
    // When true, the entry is the folder, a slash and the unchanged name; when false, folderEntry
    // gives an empty File.
    bool joined;
    bool typable;
};

juce::String folderEntryCaseBytes (char letter, int count)
{
    return juce::String::repeatedString (juce::String::charToString (letter), count);
}
} // namespace

TEST (FolderEntryTest, JoinsOnlyNamesThatStayOneEntryOfTheFolder)
{
    const juce::File folder ("/library/Presets");
    // Three-byte letters, so that the limit falls between whole characters.
    const auto threeByteLetters =
        juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 ("\xe2\x9c\x93")), 85);
    // The limit is 255 bytes, not characters: 85 letters of three bytes fill it exactly, and one
    // more "a" makes 256 bytes in just 86 characters.
    const FolderEntryCase cases[] = {
        { "~x", true, true },
        { "~", true, true },
        { "~/x", false, false },
        { "..x", true, false },
        { "x..", true, true },
        { ".", false, false },
        { "..", false, false },
        { "-x", true, true },
        { "a/b", false, false },
        { "/", false, false },
        { "/etc", false, false },
        { "a\\b", true, false },
        { juce::String (std::string ("a\0b", 3)), true, true }, // JUCE's text ends at the NUL: "a"
        { "line\nbreak", false, false },
        { "tab\tname", false, false },
        { "x.", true, true },
        { "x ", true, true }, // the dialogs trim it before they check
        { juce::String (juce::CharPointer_UTF8 ("\xc3\x89"
                                                "chos \xe2\x9c\x93")),
          true, true },
        { folderEntryCaseBytes ('a', 255), true, true },
        { folderEntryCaseBytes ('a', 256), false, false },
        { threeByteLetters, true, true },
        { threeByteLetters + "a", false, false },
        { "", false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.quoted());
        const auto entry = filesystem::folderEntry (folder, c.name);
        if (c.joined)
        {
            // Comparing the path as text shows that "~" and "~x" stay literal and are not expanded
            // to a home folder.
            EXPECT_EQ (entry.getFullPathName(), "/library/Presets/" + c.name);
            EXPECT_EQ (entry.getParentDirectory(), folder);
            EXPECT_EQ (entry.getFileName(), c.name);
        }
        else
        {
            EXPECT_EQ (entry, juce::File());
        }
        // The empty extension leaves the full 255 bytes to the name.
        EXPECT_EQ (filesystem::checkStorableName (c.name, {}) == filesystem::NameProblem::none, c.typable);
    }
}

TEST (FolderEntryTest, NoFolderGivesNoEntry)
{
    EXPECT_EQ (filesystem::folderEntry (juce::File(), "x"), juce::File());
}

TEST (FolderEntryTest, AnExtensionIsReplacedWithoutReadingTheName)
{
    const juce::File folder ("/library/Presets");
    EXPECT_EQ (filesystem::withExtension (juce::File ("/library/Presets/~x.xml"), ".xml").getFullPathName(),
               "/library/Presets/~x.xml");
    // On platforms where juce::File compares names without regard to case, this line cannot tell
    // ".XML" from ".xml".
    EXPECT_EQ (filesystem::withExtension (juce::File ("/library/Presets/Warm.XML"), ".xml"),
               juce::File ("/library/Presets/Warm.xml"));
    // Just the last ".xml" counts as the extension, so the name "x." keeps its own dot.
    EXPECT_EQ (filesystem::withExtension (juce::File ("/library/Presets/x..xml"), ".xml"),
               juce::File ("/library/Presets/x..xml"));
    // 252 letters and the 4 bytes of ".xml" make 256, one above the limit.
    EXPECT_EQ (filesystem::withExtension (juce::File ("/library/Presets/" + folderEntryCaseBytes ('a', 252)), ".xml"),
               juce::File());
}

TEST (FolderEntryTest, TruncationKeepsWholeCharacters)
{
    const juce::String text (juce::CharPointer_UTF8 ("ab\xe2\x9c\x93"
                                                     "c"));
    // The text is 2 + 3 + 1 bytes long. Four bytes would end inside the three-byte letter, so that
    // letter goes as a whole; five bytes just hold it.
    EXPECT_EQ (filesystem::truncateToBytes (text, 4), "ab");
    EXPECT_EQ (filesystem::truncateToBytes (text, 5), text.dropLastCharacters (1));
    EXPECT_EQ (filesystem::truncateToBytes (text, 100), text);
}
