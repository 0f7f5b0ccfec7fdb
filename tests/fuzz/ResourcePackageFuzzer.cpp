// libFuzzer target for the resource package reader: any bytes either open
// as a package or are refused with a std::runtime_error, and nothing the
// reader hands out afterwards lies outside the input.
#include "framework/core/resources/ResourcePackage.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
void touch (const ResourcePackage& package, const ResourceData& resource)
{
    const auto* begin = package.getData();
    if (resource.data < begin || resource.data + resource.size > begin + package.getSize())
        std::abort();
    volatile std::uint8_t sum = 0;
    for (std::uint32_t i = 0; i < resource.size; ++i)
        sum = std::uint8_t (sum + resource.data[i]);
}

// Visits folders and files, a bounded number of each: every lookup parses
// its records again, so a package of thousands of entries would otherwise
// make one input run for seconds.
void walk (const ResourcePackage& package)
{
    std::vector<std::string> folders { "" };
    int lookups = 64;
    for (int visited = 0; ! folders.empty() && visited < 64; ++visited)
    {
        const auto folder = folders.back();
        folders.pop_back();
        for (const auto& file : package.listFiles (folder))
        {
            if (--lookups < 0)
                return;
            // A sub-folder named like the file hides it; lookups then
            // search that sub-folder instead.
            const auto path = folder + file;
            if (package.exists (path))
                touch (package, package.get (path));
        }
        for (const auto& sub : package.listDirectories (folder))
            folders.push_back (folder + sub + "/");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    try
    {
        const ResourcePackage package (std::uint32_t (size), data);
        walk (package);
        for (const char* path : { "", "a", "a/b", "x/y/z.svg", "/", "//" })
        {
            package.exists (path);
            package.listFiles (path);
        }
        std::ostringstream listing;
        package.dump (listing);
    }
    catch (const std::runtime_error&)
    {
    }
    return 0;
}
