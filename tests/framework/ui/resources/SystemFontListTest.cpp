#include "support/ChildTestRun.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

// Our build of JUCE reads the system's font folders only when something
// first asks for the system's list, not when a face is made from memory as
// the panel's fonts are, and that first read may come from any thread. Each
// check runs in a process of its own, so that the embedded face is the
// first face the process makes and the read under test is the first read of
// the list.
namespace
{
const juce::File systemFontListFace ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const juce::String systemFontListFamily ("DejaVu Sans");

bool systemFontDrawsText (const juce::Typeface::Ptr& typeface)
{
    return typeface != nullptr && typeface->getStringWidth ("Echo") > 0.0f;
}

class SystemFontListChild : public testing::Test
{
protected:
    void SetUp() override
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (systemFontListFace.loadFileAsData (bytes));
        embedded = juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getSize());
        ASSERT_TRUE (systemFontDrawsText (embedded));
    }

    juce::ScopedJuceInitialiser_GUI juce;
    juce::Typeface::Ptr embedded;
};
} // namespace

TEST_F (SystemFontListChild, DISABLED_LookupByFamily)
{
    const auto typeface =
        juce::Typeface::createSystemTypefaceFor (juce::Font (systemFontListFamily, 20.0f, juce::Font::plain));
    EXPECT_TRUE (systemFontDrawsText (typeface));
    EXPECT_EQ (typeface->getName(), systemFontListFamily);
}

TEST_F (SystemFontListChild, DISABLED_FamilyNames)
{
    EXPECT_TRUE (juce::Font::findAllTypefaceNames().contains (systemFontListFamily));
}

TEST_F (SystemFontListChild, DISABLED_StylesOfAFamily)
{
    EXPECT_FALSE (juce::Font::findAllTypefaceStyles (systemFontListFamily).isEmpty());
}

TEST_F (SystemFontListChild, DISABLED_DefaultSansSerif)
{
    const juce::Font font (juce::Font::getDefaultSansSerifFontName(), 20.0f, juce::Font::plain);
    const auto typeface = juce::Font::getDefaultTypefaceForFont (font);
    EXPECT_TRUE (systemFontDrawsText (typeface));
    EXPECT_TRUE (typeface->getName().isNotEmpty());
}

TEST_F (SystemFontListChild, DISABLED_FolderAddedByTheProgram)
{
    // An empty folder adds nothing; the system's fonts stay listed.
    const juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    juce::Typeface::scanFolderForFonts (folder.getFile());
    EXPECT_TRUE (juce::Font::findAllTypefaceNames().contains (systemFontListFamily));
}

TEST_F (SystemFontListChild, DISABLED_FaceFromMemoryLeavesTheFoldersUnread)
{
    // The font folder is the test's own, empty when the embedded face was
    // made: a scan then would have listed nothing.
    const juce::File folder (juce::SystemStats::getEnvironmentVariable ("JUCE_FONT_PATH", {}));
    ASSERT_TRUE (folder.isDirectory());
    ASSERT_TRUE (systemFontListFace.copyFileTo (folder.getChildFile (systemFontListFace.getFileName())));
    EXPECT_EQ (juce::Font::findAllTypefaceNames().joinIntoString (", "), systemFontListFamily);
}

// The first read of the list comes from several threads at once, the
// message thread among them. Each must see the whole list, and a face asked
// for by family must be the family's regular face (the embedded one), not
// whichever face of the family the scan had reached: JUCE's typeface cache
// keeps what it gets for good.
TEST_F (SystemFontListChild, DISABLED_FirstReadOnManyThreadsAtOnce)
{
    constexpr int listReaders = 3;
    constexpr int faceMakers = 3;
    std::vector<juce::StringArray> families (listReaders);
    std::vector<juce::Typeface::Ptr> faces (faceMakers);

    std::atomic<int> arrived { 0 };
    std::atomic<bool> start { false };
    std::vector<std::thread> threads;
    const auto startTogether = [&]
    {
        ++arrived;
        while (! start)
            std::this_thread::yield();
    };
    for (size_t i = 0; i < families.size(); ++i)
        threads.emplace_back (
            [&, i]
            {
                startTogether();
                families[i] = juce::Font::findAllTypefaceNames();
            });
    for (size_t i = 0; i < faces.size(); ++i)
        threads.emplace_back (
            [&, i]
            {
                startTogether();
                faces[i] = juce::Font (systemFontListFamily, 20.0f, juce::Font::plain).getTypefacePtr();
            });
    while (arrived < static_cast<int> (threads.size()))
        std::this_thread::yield();
    start = true;
    const auto onMessageThread = juce::Font::findAllTypefaceNames();
    for (auto& thread : threads)
        thread.join();

    families.push_back (onMessageThread);
    const auto whole = juce::Font::findAllTypefaceNames();
    ASSERT_TRUE (whole.contains (systemFontListFamily));
    for (const auto& read : families)
        EXPECT_TRUE (read == whole) << "saw " << read.size() << " of " << whole.size() << " families";
    for (const auto& face : faces)
    {
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), systemFontListFamily);
        EXPECT_EQ (face->getStyle(), embedded->getStyle());
        EXPECT_FLOAT_EQ (face->getStringWidth ("Echo"), embedded->getStringWidth ("Echo"));
    }
}

namespace
{
// Why the checks below cannot run here, or nothing when they can.
std::string systemFontListSkipReason()
{
    if (! systemFontListFace.existsAsFile())
        return "no " + systemFontListFace.getFullPathName().toStdString() + " on this machine";
    if (std::string (ECHOLITH_TEST_EMULATOR).size() > 0)
        return "the check runs this executable again, which the kernel here runs only through "
               + std::string (ECHOLITH_TEST_EMULATOR);
    return {};
}
} // namespace

class SystemFontList : public testing::TestWithParam<const char*>
{
};

TEST_P (SystemFontList, IsReadWhenFirstAskedForAfterAnEmbeddedFace)
{
    if (const auto reason = systemFontListSkipReason(); ! reason.empty())
        GTEST_SKIP() << reason;

    EXPECT_TRUE (childtests::pass (std::string ("SystemFontListChild.DISABLED_") + GetParam(),
                                   childtests::environmentWithoutGoogleTest()));
}

INSTANTIATE_TEST_SUITE_P (FirstReads, SystemFontList,
                          testing::Values ("LookupByFamily", "FamilyNames", "StylesOfAFamily", "DefaultSansSerif",
                                           "FolderAddedByTheProgram"));

TEST (SystemFontListFolders, AreLeftUnreadByAFaceFromMemory)
{
    if (const auto reason = systemFontListSkipReason(); ! reason.empty())
        GTEST_SKIP() << reason;

    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("echolith-fonts", {}, false);
    ASSERT_TRUE (folder.createDirectory());
    auto environment = childtests::environmentWithoutGoogleTest();
    environment.erase (std::remove_if (environment.begin(), environment.end(),
                                       [] (const std::string& variable)
                                       { return variable.rfind ("JUCE_FONT_PATH=", 0) == 0; }),
                       environment.end());
    environment.push_back ("JUCE_FONT_PATH=" + folder.getFullPathName().toStdString());
    EXPECT_TRUE (childtests::pass ("SystemFontListChild.DISABLED_FaceFromMemoryLeavesTheFoldersUnread", environment));
    folder.deleteRecursively();
}

// The first read races only in a new process, and not every race shows a
// fault: many processes, each with threads that start together.
TEST (SystemFontListThreads, AllSeeTheWholeListAtTheFirstRead)
{
    if (const auto reason = systemFontListSkipReason(); ! reason.empty())
        GTEST_SKIP() << reason;

    constexpr int runs = 12;
    int failed = 0;
    for (int run = 0; run < runs; ++run)
        if (! childtests::pass ("SystemFontListChild.DISABLED_FirstReadOnManyThreadsAtOnce",
                                childtests::environmentWithoutGoogleTest()))
            ++failed;
    EXPECT_EQ (failed, 0) << failed << " of " << runs << " processes saw part of the list";
}
