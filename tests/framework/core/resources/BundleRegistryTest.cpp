/*
 * Checks a registry that finds files by a path of bundle name, slash and file name. The fixture
 * packs two small bundles in memory and registers both, and the tests look up, list and dump them,
 * then try a repeated name and a broken package.
 */
#include "framework/core/resources/BundleRegistry.h"
#include "tests/framework/core/resources/PackageBytes.h"
#include "tests/framework/core/ErrorText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace
{
class BundleRegistryTest : public testing::Test
{
protected:
    BundleRegistryTest()
    {
        registry.add ("plugin", plugin.size(), plugin.data());
        registry.add ("framework", framework.size(), framework.data());
    }

    // Both packages are declared before the registry, so their bytes are destroyed after it.
    const PackageBytes plugin = packageOf ({ { "Font-Bold.ttf", "font" }, { "a.png", "png" } });
    const PackageBytes framework = packageOf ({ { "undo.svg", "<svg/>" } });
    BundleRegistry registry;
};
} // namespace

TEST_F (BundleRegistryTest, GetsByBundleAndPath)
{
    const auto font = registry.get ("plugin/Font-Bold.ttf");
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (font.data), font.size), "font");
    EXPECT_TRUE (registry.exists ("framework/undo.svg"));
    EXPECT_FALSE (registry.exists ("plugin/undo.svg"));
    EXPECT_FALSE (registry.exists ("nosuch/undo.svg"));
}

TEST_F (BundleRegistryTest, MissingFilesNameTheFileOrTheWholePath)
{
    EXPECT_EQ (errorOf ([&] { registry.get ("plugin/nosuch.png"); }), "Could not find file nosuch.png");
    // Names are case-sensitive.
    EXPECT_EQ (errorOf ([&] { registry.get ("plugin/font-bold.ttf"); }), "Could not find file font-bold.ttf");
    // An unknown bundle puts the whole path in the message, while a known one leaves only the file
    // name.
    EXPECT_EQ (errorOf ([&] { registry.get ("nosuch/x.png"); }), "Could not find file nosuch/x.png");
    // Without a slash the path names the bundle alone, so the file name in the message is empty.
    EXPECT_EQ (errorOf ([&] { registry.get ("plugin"); }), "Could not find file ");
}

TEST_F (BundleRegistryTest, ListsWithOrWithoutTrailingSlash)
{
    // Byte order puts "F" (0x46) before "a" (0x61).
    const std::vector<std::string> names { "Font-Bold.ttf", "a.png" };
    EXPECT_EQ (registry.listFiles ("plugin"), names);
    EXPECT_EQ (registry.listFiles ("plugin/"), names);
    EXPECT_TRUE (registry.listDirectories ("plugin").empty());
    EXPECT_TRUE (registry.listFiles ("nosuch").empty());
    EXPECT_TRUE (registry.listDirectories ("nosuch/").empty());
}

TEST_F (BundleRegistryTest, FirstRegistrationStays)
{
    const auto other = packageOf ({ { "other.txt", "x" } });
    // Adding a name already taken neither throws nor replaces or merges the earlier files.
    registry.add ("plugin", other.size(), other.data());
    EXPECT_TRUE (registry.exists ("plugin/a.png"));
    EXPECT_FALSE (registry.exists ("plugin/other.txt"));
}

TEST_F (BundleRegistryTest, InvalidPackageIsNotRegistered)
{
    PackageBytes bad;
    bad.text ("kPrX");
    bad.word (1);
    EXPECT_THROW (registry.add ("linux32", bad.size(), bad.data()), std::runtime_error);
    // The whole path in the message shows that the bundle is unknown; a registered one would give
    // only "file.txt".
    EXPECT_EQ (errorOf ([&] { registry.get ("linux32/file.txt"); }), "Could not find file linux32/file.txt");
}

TEST_F (BundleRegistryTest, DumpsEveryBundleInNameOrder)
{
    std::ostringstream out;
    registry.dump (out);
    // The framework bundle was added second but is printed first, and sizes are in hexadecimal.
    EXPECT_EQ (out.str(), "In bundle framework\n"
                          "(file) undo.svg (0x6 bytes)\n"
                          "In bundle plugin\n"
                          "(file) Font-Bold.ttf (0x4 bytes)\n"
                          "(file) a.png (0x3 bytes)\n");
}
