#include "support/ChildTestRun.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

// Our build of JUCE reads the system's font folders only when something
// first asks for the system's list, not when a face is made from memory as
// the panel's fonts are. Each check runs in a process of its own, so that
// the embedded face is the first face the process makes and the read under
// test is the first read of the list.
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

class SystemFontList : public testing::TestWithParam<const char*>
{
};

TEST_P (SystemFontList, IsReadWhenFirstAskedForAfterAnEmbeddedFace)
{
    if (! systemFontListFace.existsAsFile())
        GTEST_SKIP() << "no " << systemFontListFace.getFullPathName() << " on this machine";
    if (std::string (ECHOLITH_TEST_EMULATOR).size() > 0)
        GTEST_SKIP() << "the check runs this executable again, which the kernel here runs only through "
                     << ECHOLITH_TEST_EMULATOR;

    EXPECT_TRUE (childtests::pass (std::string ("SystemFontListChild.DISABLED_") + GetParam(),
                                   childtests::environmentWithoutGoogleTest()));
}

INSTANTIATE_TEST_SUITE_P (FirstReads, SystemFontList,
                          testing::Values ("LookupByFamily", "FamilyNames", "StylesOfAFamily", "DefaultSansSerif",
                                           "FolderAddedByTheProgram"));
