#include "framework/core/resources/ResourcePackage.h"
#include "tests/framework/core/resources/PackageBytes.h"
#include "resources/EmbeddedPackages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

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

// The packer's layout: the folder records one after the other from offset
// 8, the root first and each folder before its sub-folders; in each record
// the entries in case-insensitive order; then the files' data in the order
// of the records, each at the first multiple of 16 after what precedes it,
// nothing after the last file.
namespace
{
struct PackedFile
{
    std::string name;
    std::uint32_t offset;
    std::uint32_t size;
};

// Reads the record at `at` and, depth first, its folders' records, which must
// follow on without a gap; returns where the last of them ends.
std::size_t readPackedRecords (const std::uint8_t* data, std::size_t at, std::vector<PackedFile>& files)
{
    std::vector<std::pair<std::string, std::uint32_t>> folders;
    for (auto length = wordAt (data, at); length != 0; length = wordAt (data, at))
    {
        folders.emplace_back (std::string (reinterpret_cast<const char*> (data + at + 4), length),
                              wordAt (data, at + 4 + length));
        at += 8 + length;
    }
    at += 4;
    std::string previous;
    for (auto length = wordAt (data, at); length != 0; length = wordAt (data, at))
    {
        const std::string name (reinterpret_cast<const char*> (data + at + 4), length);
        EXPECT_LE (lowerCase (previous), lowerCase (name));
        previous = name;
        at += 4 + length;
        files.push_back ({ name, wordAt (data, at + 4), wordAt (data, at) });
        at += 8;
    }
    at += 4;
    for (std::size_t i = 0; i < folders.size(); ++i)
    {
        if (i > 0)
        {
            EXPECT_LE (lowerCase (folders[i - 1].first), lowerCase (folders[i].first));
        }
        EXPECT_EQ (folders[i].second, at) << folders[i].first;
        at = readPackedRecords (data, at, files);
    }
    return at;
}
} // namespace

TEST (EmbeddedPackages, AreLaidOutAsPacked)
{
    for (const auto& embedded : embeddedPackages())
    {
        SCOPED_TRACE (embedded.fileName);
        const auto size = std::uint32_t (embedded.end - embedded.start);
        std::vector<PackedFile> files;
        auto at = readPackedRecords (embedded.start, 8, files);
        for (const auto& file : files)
        {
            EXPECT_EQ (file.offset, (at + 15) / 16 * 16) << file.name;
            at = file.offset + file.size;
        }
        EXPECT_EQ (at, files.empty() ? std::size_t (16) : std::size_t (size));
    }
}
