#include "framework/core/resources/ResourcePackage.h"
#include "tests/framework/core/resources/PackageBytes.h"
#include "resources/EmbeddedPackages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
std::string lowerCase (std::string text)
{
    std::transform (text.begin(), text.end(), text.begin(), [] (unsigned char c) { return char (std::tolower (c)); });
    return text;
}
} // namespace

TEST (EmbeddedPackages, AreTheThreeBundlesInLoadingOrder)
{
    const auto& packages = embeddedPackages();
    ASSERT_EQ (packages.size(), 3u);
    EXPECT_STREQ (packages[0].fileName, "framework.bpk");
    EXPECT_STREQ (packages[1].fileName, "plugin.bpk");
    EXPECT_STREQ (packages[2].fileName, "linux32.bpk");
}

TEST (EmbeddedPackages, Linux32HoldsItsOneTextFile)
{
    const auto& linux32 = embeddedPackages()[2];
    const ResourcePackage package (std::uint32_t (linux32.end - linux32.start), linux32.start);
    EXPECT_EQ (package.getSize(), 68u);
    EXPECT_EQ (package.listFiles (""), std::vector<std::string> { "file.txt" });
    const auto file = package.get ("file.txt");
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (file.data), file.size), "This is linux32.bpk\n");
}

// The packer's layout: root entries in case-insensitive order, each file's
// data at the first multiple of 16 after what precedes it, nothing after the
// last file.
TEST (EmbeddedPackages, AreLaidOutAsPacked)
{
    for (const auto& embedded : embeddedPackages())
    {
        SCOPED_TRACE (embedded.fileName);
        const auto size = std::uint32_t (embedded.end - embedded.start);
        const ResourcePackage package (size, embedded.start);
        ASSERT_TRUE (package.listDirectories ("").empty());

        const auto* data = embedded.start;
        std::size_t at = 8;
        ASSERT_EQ (wordAt (data, at), 0u);
        at += 4;
        std::vector<std::pair<std::string, std::uint32_t>> entries; // name, end of data
        std::vector<std::uint32_t> offsets;
        for (auto length = wordAt (data, at); length != 0; length = wordAt (data, at))
        {
            const std::string name (reinterpret_cast<const char*> (data + at + 4), length);
            at += 4 + length;
            entries.emplace_back (name, wordAt (data, at) + wordAt (data, at + 4));
            offsets.push_back (wordAt (data, at + 4));
            at += 8;
        }
        at += 4;
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            EXPECT_EQ (offsets[i], (at + 15) / 16 * 16) << entries[i].first;
            at = entries[i].second;
            if (i > 0)
            {
                EXPECT_LE (lowerCase (entries[i - 1].first), lowerCase (entries[i].first));
            }
        }
        EXPECT_EQ (at, entries.empty() ? std::size_t (16) : std::size_t (size));
    }
}
