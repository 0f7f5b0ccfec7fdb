/*
 * Checks how a package is validated when opened, then how its files are found, listed and dumped.
 * The packages are built word by word, so each test controls the exact bytes. One table of damaged
 * packages gives the error expected on opening, and another gives paths with the contents or error
 * expected from a lookup. Most other tests share one small sample tree whose offsets appear in
 * their expectations.
 */
#include "framework/core/resources/ResourcePackage.h"
#include "tests/framework/core/resources/PackageBytes.h"
#include "tests/framework/core/ErrorText.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

namespace
{
// root: icons/, "B.txt" = "abc", "a.txt" = "hello", a second "a.txt" = "no"
// icons: "a.svg" = "<s"
// The last file's data ends the package, without padding.
PackageBytes samplePackage()
{
    // A record lists its folders (name length, name, record offset) up to a zero word, then its
    // files (name length, name, size, data offset) up to another. Offsets count from the start of
    // the package and are unknown at first, so zeros are written and patched later.
    PackageBytes b;
    b.header();
    b.name ("icons");
    const auto icons = b.word (0);
    b.word (0);
    b.name ("B.txt");
    b.word (3);
    const auto upperB = b.word (0);
    b.name ("a.txt");
    b.word (5);
    const auto lowerA = b.word (0);
    b.name ("a.txt");
    b.word (2);
    const auto duplicate = b.word (0);
    b.word (0);

    // The root record ends at byte 80, so the folder's record starts at 0x50, the number the dump
    // test expects.
    b.patch (icons, b.offset());
    b.word (0);
    b.name ("a.svg");
    b.word (2);
    const auto svg = b.word (0);
    b.word (0);

    // The records end at byte 105. The data then starts at 112, 128, 144 and 160, each a multiple
    // of 16, and the package is 162 bytes long.
    b.patch (upperB, b.align());
    b.text ("abc");
    b.patch (lowerA, b.align());
    b.text ("hello");
    b.patch (duplicate, b.align());
    b.text ("no");
    b.patch (svg, b.align());
    b.text ("<s");
    return b;
}

// Gives the text of the error thrown by the constructor, or "(no error)" when the package opens.
std::string errorOpening (const PackageBytes& bytes)
{
    return errorOf ([&] { ResourcePackage (bytes.size(), bytes.data()); });
}

// Takes the size from the resource, since the bytes carry no closing zero.
std::string contents (const ResourceData& resource)
{
    return std::string (reinterpret_cast<const char*> (resource.data), resource.size);
}

const std::string cannotOpen = "Could not open resource file.";
} // namespace

// One damaged package: build fills an empty buffer, and label becomes part of the test's name, so
// it must be unique and made of letters, digits or underscores.
struct BadPackage
{
    const char* label;
    std::function<void (PackageBytes&)> build;
    std::string error;
};

class ResourcePackageRefuses : public testing::TestWithParam<BadPackage>
{
};

TEST_P (ResourcePackageRefuses, WithItsErrorText)
{
    PackageBytes bytes;
    GetParam().build (bytes);
    EXPECT_EQ (errorOpening (bytes), GetParam().error);
}

// The cases follow the order of the checks. Fewer than four bytes cannot be opened at all; with
// four, a wrong magic is reported even if the version is incomplete; only then does a cut-off
// version count.
INSTANTIATE_TEST_SUITE_P (
    Packages, ResourcePackageRefuses,
    testing::Values (BadPackage { "Empty", [] (PackageBytes&) {}, cannotOpen },
                     BadPackage { "ThreeBytes", [] (PackageBytes& b) { b.text ("kPr"); }, cannotOpen },
                     BadPackage { "WrongMagic",
                                  [] (PackageBytes& b)
                                  {
                                      // Only the case of one letter differs, and the rest would be
                                      // a valid empty package.
                                      b.text ("kprB");
                                      b.word (1);
                                      b.word (0);
                                      b.word (0);
                                  },
                                  "Resource file contains invalid header id." },
                     BadPackage { "WrongMagicFiveBytes", [] (PackageBytes& b) { b.text ("KPrB!"); },
                                  "Resource file contains invalid header id." },
                     BadPackage { "NoWholeVersion", [] (PackageBytes& b) { b.text ("kPrB\x01"); }, cannotOpen },
                     BadPackage { "Version2",
                                  [] (PackageBytes& b)
                                  {
                                      b.header (2);
                                      b.word (0);
                                      b.word (0);
                                  },
                                  "Resource file contains newer version." },
                     BadPackage { "Version0",
                                  [] (PackageBytes& b)
                                  {
                                      // Version 0 is refused with the same text as version 2, so
                                      // the message does not prove a higher number.
                                      b.header (0);
                                      b.word (0);
                                      b.word (0);
                                  },
                                  "Resource file contains newer version." },
                     BadPackage { "NoRootRecord", [] (PackageBytes& b) { b.header(); }, cannotOpen },
                     BadPackage { "NameLengthPastEnd",
                                  [] (PackageBytes& b)
                                  {
                                      b.header();
                                      b.word (0);
                                      // The name would start at byte 16, and 16 + 0xfffffff0 wraps
                                      // to 0 in 32 bits, so a simple sum would seem to fit.
                                      b.word (0xfffffff0);
                                      b.text ("x.txt");
                                  },
                                  cannotOpen },
                     BadPackage { "FileDataPastEnd",
                                  [] (PackageBytes& b)
                                  {
                                      b.header();
                                      b.word (0);
                                      b.name ("x");
                                      b.word (4);
                                      // The package is 29 bytes long, so data at 1000 lies wholly
                                      // outside.
                                      b.word (1000);
                                      b.word (0);
                                  },
                                  cannotOpen },
                     BadPackage { "FileRangeWrapsAround",
                                  [] (PackageBytes& b)
                                  {
                                      b.header();
                                      b.word (0);
                                      b.name ("x");
                                      // The size comes before the offset. Their 32-bit sum, 0x20 +
                                      // 0xfffffff0, wraps to 0x10, which is below the package's 29
                                      // bytes, so comparing that sum with the size would not catch
                                      // it.
                                      b.word (0x20);
                                      b.word (0xfffffff0);
                                      b.word (0);
                                  },
                                  cannotOpen },
                     BadPackage { "DirectoryPastEnd",
                                  [] (PackageBytes& b)
                                  {
                                      b.header();
                                      b.name ("d");
                                      // The package has only 25 bytes, so no record can start at
                                      // 5000.
                                      b.word (5000);
                                      b.word (0);
                                      b.word (0);
                                  },
                                  cannotOpen },
                     BadPackage { "DirectoryLoop",
                                  [] (PackageBytes& b)
                                  {
                                      b.header();
                                      b.name ("d");
                                      // Offset 8 is the root record itself, so following the
                                      // folder would never end.
                                      b.word (8);
                                      b.word (0);
                                      b.word (0);
                                  },
                                  cannotOpen }),
    [] (const testing::TestParamInfo<BadPackage>& info) { return info.param.label; });

TEST (ResourcePackage, RefusesEveryTruncationOfAValidPackage)
{
    const auto whole = samplePackage();
    // Covers lengths 0 to 161. As the sample has no padding at its end, even the longest cut loses
    // a byte of file data.
    for (std::uint32_t length = 0; length < whole.size(); ++length)
    {
        PackageBytes cut;
        cut.bytes.assign (whole.bytes.begin(), whole.bytes.begin() + length);
        EXPECT_EQ (errorOpening (cut), cannotOpen) << "cut at " << length;
    }
    // Shows that the failures above come from the cuts and not from the sample.
    EXPECT_EQ (errorOpening (whole), "(no error)");
}

TEST (ResourcePackage, EmptyRootIsValid)
{
    PackageBytes b;
    b.header();
    // One zero word ends the empty folder list and the next ends the empty file list.
    b.word (0);
    b.word (0);
    const ResourcePackage package (b.size(), b.data());
    EXPECT_TRUE (package.listFiles ("").empty());
    EXPECT_TRUE (package.listDirectories ("").empty());
}

struct Lookup
{
    std::string path;
    const char* contents; // nullptr: not found
    // Read only when contents is null.
    std::string error;
};

class ResourcePackageLookup : public testing::TestWithParam<Lookup>
{
protected:
    // Must come before the package, which is built over these bytes and returns pointers into
    // them.
    const PackageBytes bytes = samplePackage();
    const ResourcePackage package { bytes.size(), bytes.data() };
};

TEST_P (ResourcePackageLookup, FindsByLastComponentInDeepestFolder)
{
    const auto& lookup = GetParam();
    // exists() must agree with whether get() returns or throws.
    EXPECT_EQ (package.exists (lookup.path), lookup.contents != nullptr);
    if (lookup.contents != nullptr)
    {
        const auto resource = package.get (lookup.path);
        EXPECT_EQ (contents (resource), lookup.contents);
        // The data must lie inside the original bytes, so the package serves it without copying.
        EXPECT_GE (resource.data, bytes.data());
        EXPECT_LE (resource.data + resource.size, bytes.data() + bytes.size());
    }
    else
    {
        EXPECT_EQ (errorOf ([&] { package.get (lookup.path); }), lookup.error);
    }
}

// Folders that do not exist are skipped: "icons/x/a.svg" stays in icons and finds the file, while
// "x/a.svg" stays at the root and does not. Errors name only the last component. Case matters, a
// folder is not a file, and of two files called "a.txt" the first is served.
INSTANTIATE_TEST_SUITE_P (Paths, ResourcePackageLookup,
                          testing::Values (Lookup { "a.txt", "hello", "" }, Lookup { "B.txt", "abc", "" },
                                           Lookup { "icons/a.svg", "<s", "" }, Lookup { "icons/x/a.svg", "<s", "" },
                                           Lookup { "A.TXT", nullptr, "Could not find file A.TXT" },
                                           Lookup { "b.txt", nullptr, "Could not find file b.txt" },
                                           Lookup { "x/a.svg", nullptr, "Could not find file a.svg" },
                                           Lookup { "nosuch.png", nullptr, "Could not find file nosuch.png" },
                                           Lookup { "icons", nullptr, "Could not find file icons" },
                                           Lookup { "", nullptr, "Could not find file " }));

TEST (ResourcePackage, ListsInBytewiseOrder)
{
    const auto bytes = samplePackage();
    const ResourcePackage package (bytes.size(), bytes.data());
    using Names = std::vector<std::string>;
    // "B" (0x42) sorts before "a" (0x61), and the duplicate name is listed once.
    EXPECT_EQ (package.listFiles (""), (Names { "B.txt", "a.txt" }));
    EXPECT_EQ (package.listDirectories (""), (Names { "icons" }));
    EXPECT_EQ (package.listFiles ("icons"), (Names { "a.svg" }));
    EXPECT_EQ (package.listFiles ("icons/"), (Names { "a.svg" }));
    EXPECT_EQ (package.listDirectories ("icons/"), Names {});
}

TEST (ResourcePackage, DumpsTheTree)
{
    const auto bytes = samplePackage();
    const ResourcePackage package (bytes.size(), bytes.data());
    std::ostringstream out;
    package.dump (out);
    // Files come before folders, and a folder shows its record's offset and indents its contents
    // by two spaces.
    EXPECT_EQ (out.str(), "(file) B.txt (0x3 bytes)\n"
                          "(file) a.txt (0x5 bytes)\n"
                          "(dir) icons = 0x50\n"
                          "  (file) a.svg (0x2 bytes)\n");
}

// A check that called itself once per level would need a hundred thousand nested calls here.
TEST (ResourcePackage, DeepNestingIsCheckedWithoutDeepRecursion)
{
    constexpr int depth = 100000;
    PackageBytes b;
    b.header();
    for (int level = 0; level < depth; ++level)
    {
        b.name ("d");
        // The offset is read before this word is appended, so 12 covers the word itself and the
        // two zero words after it. The first folder's word is written at byte 13 and points to 25,
        // where the next record starts.
        b.word (b.offset() + 12);
        b.word (0);
        b.word (0);
    }
    // The innermost record is empty and ends the chain.
    b.word (0);
    b.word (0);
    const ResourcePackage package (b.size(), b.data());
    EXPECT_EQ (package.listDirectories (""), std::vector<std::string> { "d" });
}
