/*
 * Checks the process-wide resources: loading the packages, logging each step, serving files, and
 * being deleted and made again. The fixture gives each test a temporary home and drops earlier
 * instances, so that loading starts afresh, and the tests read the log file back to see what
 * happened. One test builds its own object over hand-made packages to see how a broken one ends
 * the loading.
 */
#include "framework/core/platform/LogFile.h"
#include "tests/framework/core/resources/ScopedSharedResources.h"
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/core/ErrorText.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace
{
std::string sharedContents (const ResourceData& resource)
{
    return std::string (reinterpret_cast<const char*> (resource.data), resource.size);
}

class SharedResourcesTest : public testing::Test
{
protected:
    // Runs after the members are constructed, so the temporary home is in place before a test
    // triggers loading.
    SharedResourcesTest()
    {
        logging::LogFile::deleteInstance();
        SharedResources::deleteInstance();
    }

    // The body runs before the members are destroyed, so the resources go while JUCE and the home
    // still exist.
    ~SharedResourcesTest() override { SharedResources::deleteInstance(); }

    // The log's time-stamped entries ("13 Dec 2026 02:48:40 - text"), less
    // their stamps; the header's lines have none.
    std::vector<std::string> logEntries() const
    {
        juce::StringArray lines;
        home.folder.getChildFile (".config/.logs/Brinmoor/Echolith.log").readLines (lines);
        std::vector<std::string> entries;
        // The separator sits at characters 20 to 22 and the text starts at 23.
        constexpr std::size_t stampLength = 20;
        for (const auto& line : lines)
        {
            const auto text = line.toStdString();
            // The length is tested first, which keeps the character access and the comparison
            // within the line.
            if (text.size() >= stampLength + 3 && std::isdigit (static_cast<unsigned char> (text[0]))
                && text.compare (stampLength, 3, " - ") == 0)
                entries.push_back (text.substr (stampLength + 3));
        }
        return entries;
    }

    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;
};
} // namespace

TEST_F (SharedResourcesTest, LoadsTheLinkedPackagesAndLogsIt)
{
    const auto* resources = SharedResources::getInstance();
    ASSERT_NE (resources, nullptr);
    EXPECT_EQ (logEntries(),
               (std::vector<std::string> { "Loading static shared resources", "Loading file framework.bpk",
                                           "Loading file plugin.bpk", "Loading file linux32.bpk",
                                           "Static shared resources loaded OK" }));

    const auto file = resources->getResource ("linux32/file.txt");
    EXPECT_EQ (sharedContents (file), "This is linux32.bpk\n");
    const auto& linked = embeddedPackages()[2];
    // The address must lie outside the linked bytes, which shows that files are served from a
    // copy.
    EXPECT_TRUE (file.data < linked.start || file.data >= linked.end) << "not a copy";

    EXPECT_TRUE (resources->exists ("linux32/file.txt"));
    // File names are case-sensitive here too.
    EXPECT_FALSE (resources->exists ("linux32/File.txt"));
    EXPECT_EQ (resources->listFiles ("linux32"), juce::StringArray ("file.txt"));
    EXPECT_EQ (resources->listDirectories ("plugin/"),
               juce::StringArray ("rotary--lg", "rotary--md", "rotary--sm", "rotary--xl"));
    EXPECT_EQ (SharedResources::getPlatformBundleName(), "linux32");
}

TEST_F (SharedResourcesTest, MissingResourcesThrowWithTheirName)
{
    const auto* resources = SharedResources::getInstance();
    EXPECT_EQ (errorOf ([&] { resources->getResource ("plugin/button_off.png"); }),
               "Could not find file button_off.png");
    EXPECT_EQ (errorOf ([&] { resources->getResource ("nosuch/x.png"); }), "Could not find file nosuch/x.png");
    EXPECT_TRUE (resources->listFiles ("nosuch").isEmpty());
}

TEST_F (SharedResourcesTest, AnInvalidPackageStopsLoadingAndKeepsThoseBefore)
{
    const auto framework = packageOf ({ { "undo.svg", "<svg/>" } });
    PackageBytes plugin;
    plugin.text ("kPrX");
    plugin.word (1);
    const auto linux32 = packageOf ({ { "file.txt", "x" } });

    // Built directly and not through getInstance(), so the process-wide instance plays no part.
    // The constructor must not throw on the bad package.
    const SharedResources resources (
        { embed ("framework.bpk", framework), embed ("plugin.bpk", plugin), embed ("linux32.bpk", linux32) });

    // The error text takes the place of the closing "loaded OK" entry, and the third package is
    // never mentioned.
    EXPECT_EQ (logEntries(),
               (std::vector<std::string> { "Loading static shared resources", "Loading file framework.bpk",
                                           "Loading file plugin.bpk", "Resource file contains invalid header id." }));
    EXPECT_EQ (sharedContents (resources.getResource ("framework/undo.svg")), "<svg/>");
    // The linux32 package is valid but comes after the broken one, so its bundle is unknown and
    // the message has the whole path.
    EXPECT_EQ (errorOf ([&] { resources.getResource ("linux32/file.txt"); }), "Could not find file linux32/file.txt");
}

TEST_F (SharedResourcesTest, LoadsWithoutALogFile)
{
    // A log folder below a plain file cannot be made, so nothing is written.
    const auto blocker = home.folder.getChildFile ("blocker");
    blocker.replaceWithText ("not a folder");
    // Must be set before getInstance(), which loads the packages and writes to the log.
    setenv ("XDG_CONFIG_HOME", blocker.getChildFile ("config").getFullPathName().toRawUTF8(), 1);

    const auto* resources = SharedResources::getInstance();
    ASSERT_NE (resources, nullptr);
    EXPECT_EQ (sharedContents (resources->getResource ("linux32/file.txt")), "This is linux32.bpk\n");
    // The folder is still absent, so the resources loaded although no log could be written there.
    EXPECT_FALSE (blocker.getChildFile ("config").exists());
}

TEST_F (SharedResourcesTest, IsMadeAgainAfterDeletion)
{
    const auto* first = SharedResources::getInstance();
    EXPECT_EQ (SharedResources::getInstance(), first);
    SharedResources::deleteInstance();
    // Looks without creating, since getInstance() would make a new object and hide the deletion.
    EXPECT_EQ (SharedResources::getInstanceWithoutCreating(), nullptr);
    // Compared with null and not with the old pointer, because a new object may get the same
    // address.
    ASSERT_NE (SharedResources::getInstance(), nullptr);
    EXPECT_TRUE (SharedResources::getInstance()->exists ("linux32/file.txt"));

    const auto entries = logEntries();
    // Two loads for four getInstance() calls: one before the deletion and one after it. The first
    // load's entries are still in the log.
    EXPECT_EQ (std::count (entries.begin(), entries.end(), "Static shared resources loaded OK"), 2);
}
