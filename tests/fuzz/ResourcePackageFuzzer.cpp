// libFuzzer target for the resource package reader: any bytes either open
// as a package or are refused with a std::runtime_error, and nothing the
// reader hands out afterwards lies outside the input.
#include "framework/core/resources/ResourcePackage.h"

#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// The reader keeps no index: every lookup reads again each record on its
// path, with at least one allocation per entry (its map node), so what a
// lookup costs grows with the entries the package holds, names repeated or
// not. A walk of a fixed number of lookups let an input of thousands of
// entries cost a hundred small ones, and the stage's time depended on
// whether the seed led the fuzzer to such inputs. Lookups are paid for in
// allocations instead, which count the entries read whatever the input
// holds: every input then costs about the same. The budget lets the walk
// look through the seeds, the build's packages made small, all but whole
// (some 1,400 allocations for the icons, 5,400 for the plug-in's folders).
constexpr std::size_t allocationBudget = 4096;
// Counted on the fuzzing thread only: libFuzzer allocates on a thread of its own.
thread_local std::size_t allocations = 0;

void countAllocation (const volatile void*, std::size_t)
{
    ++allocations;
}

void ignoreRelease (const volatile void*) {}

bool withinBudget()
{
    return allocations < allocationBudget;
}

// A range lies inside the input when both its ends do: reading the first
// and the last byte shows the address sanitizer as much as reading them all.
void touch (const ResourcePackage& package, const ResourceData& resource)
{
    const auto* begin = package.getData();
    if (resource.data < begin || resource.data + resource.size > begin + package.getSize())
        std::abort();
    if (resource.size > 0)
    {
        volatile std::uint8_t ends = std::uint8_t (resource.data[0] + resource.data[resource.size - 1]);
        (void) ends;
    }
}

// Visits sub-folders and a few files of each: the files of a folder are
// alike, and a folder of hundreds would otherwise spend the budget alone.
// A sub-folder named like a file hides it; lookups then search that
// sub-folder instead.
void walk (const ResourcePackage& package)
{
    constexpr std::size_t filesPerFolder = 4;
    constexpr std::size_t maxPathLength = 256;
    std::vector<std::string> folders { "" };
    while (! folders.empty() && withinBudget())
    {
        const auto folder = folders.back();
        folders.pop_back();
        // Each level of a path is split off by copying the rest, which no
        // allocation count shows: a chain of thousands of folders made one
        // input run for seconds. The build's paths are one folder deep.
        for (const auto& sub : package.listDirectories (folder))
            if (folder.size() + sub.size() < maxPathLength)
                folders.push_back (folder + sub + "/");

        const auto files = package.listFiles (folder);
        for (std::size_t i = 0; i < files.size() && i < filesPerFolder && withinBudget(); ++i)
        {
            const auto path = folder + files[i];
            if (package.exists (path))
                touch (package, package.get (path));
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    __sanitizer_install_malloc_and_free_hooks (countAllocation, ignoreRelease);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    try
    {
        // Opening and the listing read each record once: they cost what the
        // input's size allows, and are not counted.
        const ResourcePackage package (std::uint32_t (size), data);
        std::ostringstream listing;
        package.dump (listing);

        allocations = 0;
        for (const char* path : { "", "a", "a/b", "x/y/z.svg", "/", "//" })
        {
            if (! withinBudget())
                break;
            package.exists (path);
            package.listFiles (path);
        }
        walk (package);
    }
    catch (const std::runtime_error&)
    {
    }
    return 0;
}
