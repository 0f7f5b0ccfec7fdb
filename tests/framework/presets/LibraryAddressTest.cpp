/*
 * Checks the functions that take library addresses and names apart as plain text, so no folder or
 * file is needed. An address is a bracketed prefix such as "[User]", then a path, and for banks a
 * program number at the end. Most tests walk a table of inputs and expected results. Names are
 * judged at two levels: isValidName accepts ".hidden", while checkStorableName also refuses a
 * leading dot, commas and control characters.
 */
#include "framework/presets/LibraryAddress.h"

#include <gtest/gtest.h>

using namespace filesystem;

TEST (LibraryAddressTest, PredicatesMatchTheirPrefixExactly)
{
    struct Case
    {
        // A plain function pointer lets one loop put the same questions to each predicate with its
        // own prefix.
        bool (*predicate) (const juce::String&);
        const char* prefix;
    };
    const Case cases[] = {
        { isUserUrl, "[User]" },        { isUserBankUrl, "[UsBk]" },       { isUserFxpUrl, "[UsFp]" },
        { isUserFxbUrl, "[UsFb]" },     { isPartsetUrl, "[Part]" },        { isFactoryUrl, "[Fact]" },
        { isCurrentBankUrl, "[BkCk]" }, { isFactoryPartsetUrl, "[FPrt]" }, { isFavouritesUrl, "[Fvrt]" },
        { isRecentsUrl, "[Rcnt]" },     { isCategoryUrl, "[Ctgr]" },
    };

    for (const auto& c : cases)
    {
        const juce::String prefix (c.prefix);
        EXPECT_TRUE (c.predicate (prefix + "/x")) << prefix;
        // The bare prefix, which is the root of its section, counts as well; a lower-case prefix
        // or one that does not start the text does not.
        EXPECT_TRUE (c.predicate (prefix)) << prefix;
        EXPECT_FALSE (c.predicate (prefix.toLowerCase() + "/x")) << prefix;
        EXPECT_FALSE (c.predicate ("/" + prefix)) << prefix;
        EXPECT_FALSE (c.predicate ({})) << prefix;
    }
}

TEST (LibraryAddressTest, ReplacePrefix)
{
    // Three characters are shorter than the six of a prefix, so nothing is left to keep and the
    // result is empty.
    EXPECT_EQ (replacePrefix ("[Us", "[User]"), "");
    EXPECT_EQ (replacePrefix ("[User]/a/b.xml/2", "[UsBk]"), "[UsBk]/a/b.xml/2");
    EXPECT_EQ (replacePrefix ("[User]", "[UsBk]"), "[UsBk]");
}

TEST (LibraryAddressTest, ParentUrl)
{
    // A bank address loses two pieces, the program number and the file: "[UsBk]/Leads/bank.xml/3"
    // gives "[UsBk]/Leads". A single preset loses one, and the root "[User]" is its own parent.
    // Sections without a parent to show give an empty text.
    const std::pair<const char*, const char*> cases[] = {
        { "", "" },
        { "[Fact]/18", "[Fact]" },
        { "[User]/Leads/Big.xml", "[User]/Leads" },
        { "[User]/Big.xml", "[User]" },
        { "[User]", "[User]" },
        { "[UsFp]/a/b.fxp", "[UsFp]/a" },
        { "[UsBk]/Leads/bank.xml/3", "[UsBk]/Leads" },
        { "[UsFb]/f.fxb/2", "[UsFb]" },
        { "[Part]/Amp/a.xml", "" },
        { "[BkCk]/1", "" },
        { "[Host]", "" },
    };

    for (const auto& [address, parent] : cases)
        EXPECT_EQ (getParentUrl (address), parent) << address;
}

TEST (LibraryAddressTest, SplitPathKeepsInnerEmptyPieces)
{
    // A slash at the end adds no piece, but one at the start or a doubled one inside gives an
    // empty piece.
    const std::pair<const char*, std::vector<juce::String>> cases[] = {
        { "", {} }, { "a/b/", { "a", "b" } }, { "a//b", { "a", "", "b" } }, { "/a", { "", "a" } }, { "abc", { "abc" } },
    };

    for (const auto& [path, expected] : cases)
    {
        // The entry already there shows that splitPath appends to the array and does not clear it,
        // hence the + 1 below.
        juce::StringArray parts ("existing");
        splitPath (path, parts);
        // An index past the end of a StringArray reads as an empty string, so without this check a
        // missing empty piece would go unnoticed.
        ASSERT_EQ (parts.size(), (int) expected.size() + 1) << path;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ (parts[(int) i + 1], expected[i]) << path;
    }
}

TEST (LibraryAddressTest, JoinPath)
{
    EXPECT_EQ (joinPath ("[Fact]", "18"), "[Fact]/18");
}

TEST (LibraryAddressTest, ValidNamesNameOneEntryInsideTheLibrary)
{
    // One or two dots have a meaning in paths and are refused; three dots are an ordinary name.
    const std::pair<const char*, bool> cases[] = {
        { "", false },   { "a/b", false }, { "a\\b", false },   { ".", false },       { "..", false },
        { "a.b", true }, { "...", true },  { ".hidden", true }, { "Big Lead", true },
    };

    for (const auto& [name, valid] : cases)
        EXPECT_EQ (isValidName (name), valid) << name;
}

TEST (LibraryAddressTest, StorableNamesBecomeOneListedFileOfAtMost255Bytes)
{
    const auto bytes = [] (int n) { return juce::String::repeatedString ("a", n); };
    // The extension counts towards 255 bytes: 251 + 4 fits, 252 + 4 does not. A name that already
    // ends in ".xml" does not get it twice, so 251 letters with ".xml" still fit. The 126 two-byte
    // letters take 252 bytes and are too long.
    const std::pair<juce::String, NameProblem> cases[] = {
        { "", NameProblem::empty },
        { "Warm", NameProblem::none },
        { "Warm.xml", NameProblem::none },
        { juce::CharPointer_UTF8 ("W\xc3\xa4rme"), NameProblem::none },
        { "a/b", NameProblem::invalidLetters },
        { "a\\b", NameProblem::invalidLetters },
        { "..", NameProblem::invalidLetters },
        { ".Warm", NameProblem::invalidLetters },
        { "a,b", NameProblem::invalidLetters },
        { "Wa\arm", NameProblem::invalidLetters },
        { "Wa\x7frm", NameProblem::invalidLetters },
        { bytes (251), NameProblem::none },
        { bytes (252), NameProblem::tooLong },
        { bytes (251) + ".xml", NameProblem::none },
        { bytes (252) + ".xml", NameProblem::tooLong },
        { juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa4"), 126), NameProblem::tooLong },
    };

    for (const auto& [name, problem] : cases)
        EXPECT_EQ (checkStorableName (name, ".xml"), problem) << name;
}

TEST (LibraryAddressTest, StaysInsideFolderRefusesDotPieces)
{
    EXPECT_TRUE (staysInsideFolder ("/Leads/Big.xml"));
    EXPECT_TRUE (staysInsideFolder ("/..Big.xml"));
    EXPECT_FALSE (staysInsideFolder ("/../x.xml"));
    // Whole pieces are judged, so "..Big.xml" passes, while a "." piece is refused even where the
    // path would stay inside.
    EXPECT_FALSE (staysInsideFolder ("/a/./b"));
    EXPECT_FALSE (staysInsideFolder ("a/.."));
}

TEST (LibraryAddressTest, ShowDirectoryText)
{
    EXPECT_EQ (getShowDirectoryText(), "Show Directory");
}
