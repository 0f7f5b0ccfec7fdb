/*
 * Checks that writeXmlFile either puts the whole XML in place or reports the cannotSave text and
 * leaves the disk as it was. The tests write one small element, with an attribute and a child,
 * into a temporary folder and then inspect both the file and its surroundings.
 */
#include "framework/presets/PresetFileWriter.h"
#include "tests/framework/core/ErrorText.h"
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/presets/PresetErrorTexts.h"
#include "tests/framework/presets/ReadOnlyFolder.h"

#include <gtest/gtest.h>

namespace
{
class PresetFileWriterTest : public ::testing::Test
{
protected:
    PresetFileWriterTest()
    {
        element.setAttribute ("Name", "New");
        element.createNewChildElement ("Parameters")->setAttribute ("Mix", 0.25);
    }

    TemporaryHome home;
    PresetFileWriter writer;
    juce::XmlElement element { "Program" };
};
} // namespace

TEST_F (PresetFileWriterTest, ReplacesTheFileAndLeavesNoTemporaryBehind)
{
    const auto file = home.folder.getChildFile ("a.xml");
    file.replaceWithText ("old");

    writer.writeXmlFile (element, file.getFullPathName());

    const auto written = juce::XmlDocument::parse (file);
    ASSERT_NE (written, nullptr);
    // Compares the parsed trees; false means that the order of attributes has to match too.
    EXPECT_TRUE (written->isEquivalentTo (&element, false));
    EXPECT_TRUE (file.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_EQ (home.folder.findChildFiles (juce::File::findFiles, false).size(), 1);
}

TEST_F (PresetFileWriterTest, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    const auto folder = home.folder.getChildFile ("locked");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    const auto file = folder.getChildFile ("a.xml");
    ASSERT_TRUE (file.replaceWithText ("old"));
    // Locked after the old file is written, as that needs access. The lock is a local, so it is
    // released before the fixture removes its folder.
    const ReadOnlyFolder locked (folder);
    ASSERT_TRUE (locked.isReadOnly()) << "the folder could not be made read-only: as root this needs mount rights";

    EXPECT_EQ (errorOf ([&] { writer.writeXmlFile (element, file.getFullPathName()); }), expectedtext::cannotSave);
    EXPECT_EQ (file.loadFileAsString(), "old");
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no).size(), 1);
}

TEST_F (PresetFileWriterTest, PathsWithoutAUsableFolderAreRefused)
{
    // In order: no absolute path, no path, a parent folder that does not exist, and a folder in
    // place of a file.
    for (const auto& path :
         { juce::String ("relative.xml"), juce::String(), home.folder.getChildFile ("missing/a.xml").getFullPathName(),
           home.folder.getFullPathName() })
        EXPECT_EQ (errorOf ([&] { writer.writeXmlFile (element, path); }), expectedtext::cannotSave) << path;

    // The writer must refuse the path without creating the parent folder on the way.
    EXPECT_FALSE (home.folder.getChildFile ("missing").exists());
}
