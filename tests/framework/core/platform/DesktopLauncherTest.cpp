/*
 * Checks which paths and web addresses DesktopLauncher passes on, without starting a real program.
 * The fixture installs a starter that records its arguments in started, so a test compares both
 * the returned flag and the exact command. Documents are real files in a temporary folder, made
 * with a chosen name and mode.
 */
#include "framework/core/platform/DesktopLauncher.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
class DesktopLauncherTest : public testing::Test
{
protected:
    DesktopLauncherTest()
    {
        folder.createDirectory();
        DesktopLauncher::setStarter (
            [this] (const std::vector<std::string>& argv)
            {
                started.push_back (argv);
                // Success is reported so that a false from the launcher does not stem from a
                // failed start.
                return true;
            });
    }
    ~DesktopLauncherTest() override
    {
        // The starter captures this, so it is taken out before the fixture and its list go away.
        DesktopLauncher::setStarter ({});
        folder.deleteRecursively();
    }

    juce::String makeFile (const char* name, mode_t mode)
    {
        const auto file = folder.getChildFile (name);
        file.replaceWithText ("%PDF-1.4\n");
        // chmod sets the mode exactly; a mode given at creation would be cut by the umask.
        chmod (file.getFullPathName().toRawUTF8(), mode);
        return file.getFullPathName();
    }

    juce::File folder {
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("launch", "")
    };
    std::vector<std::vector<std::string>> started;
};

TEST_F (DesktopLauncherTest, OnlyARegularNonExecutablePdfIsHandedToTheOpener)
{
    const auto manual = makeFile ("Manual.pdf", 0644);
    const auto link = folder.getChildFile ("Link.pdf").getFullPathName();
    // The link leads to the file the first case accepts, so its target gives no reason for a
    // refusal.
    ASSERT_EQ (symlink (manual.toRawUTF8(), link.toRawUTF8()), 0);
    folder.getChildFile ("Folder.pdf").createDirectory();
    struct Case
    {
        juce::String path;
        bool opened;
    };
    // Mode 0654 is rw- for the owner and r-x for the group: an execute bit for the group alone is
    // enough for a refusal.
    const Case cases[] = {
        { manual, true },
        { makeFile ("Upper.PDF", 0444), true },
        { makeFile ("Runs.pdf", 0755), false },
        { makeFile ("GroupRuns.pdf", 0654), false },
        { link, false },
        { folder.getChildFile ("Folder.pdf").getFullPathName(), false },
        { folder.getChildFile ("Missing.pdf").getFullPathName(), false },
        { makeFile ("Notes.txt", 0644), false },
        { "Manual.pdf", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        started.clear();
        EXPECT_EQ (DesktopLauncher::openDocument (c.path), c.opened);
        if (c.opened)
            EXPECT_EQ (started, (std::vector<std::vector<std::string>> { { "xdg-open", c.path.toStdString() } }));
        else
            EXPECT_TRUE (started.empty());
    }
}

TEST_F (DesktopLauncherTest, OnlyHttpsAddressesAreOpened)
{
    EXPECT_TRUE (DesktopLauncher::openWebPage ("https://brinmoor.example/echolith"));
    for (const char* address :
         { "http://brinmoor.example/", "file:///etc/passwd", "--help", "", "https://brinmoor.example/ --version" })
        EXPECT_FALSE (DesktopLauncher::openWebPage (address)) << address;
    // The list was not cleared in between, so a single entry shows that the five refused addresses
    // never reached the starter.
    EXPECT_EQ (started,
               (std::vector<std::vector<std::string>> { { "xdg-open", "https://brinmoor.example/echolith" } }));
}
}
