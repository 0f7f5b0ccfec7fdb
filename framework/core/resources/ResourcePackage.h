#pragma once

#include "framework/core/resources/ResourceData.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A read-only view of one "kPrB" resource package in memory. The package is
// a tree of directory records followed by the files' data; lookups walk the
// records on every call and hand out pointers into the package, never copies.
//
// The constructor checks the whole tree once (every record, name and data
// range inside the package, no record reached twice), so that a damaged or
// hostile package is refused up front and no lookup can read outside it.
class ResourcePackage
{
public:
    // Throws std::runtime_error when the bytes are not a valid package.
    ResourcePackage (std::uint32_t size, const std::uint8_t* data);

    bool exists (const std::string& path) const;

    // Throws std::runtime_error "Could not find file " and the path's last
    // component when the file is absent.
    ResourceData get (const std::string& path) const;

    // Names in bytewise order; "" or a path ending in "/" lists that folder.
    std::vector<std::string> listFiles (const std::string& directoryPath) const;
    std::vector<std::string> listDirectories (const std::string& directoryPath) const;

    // A listing of the whole tree, for tests and tools.
    void dump (std::ostream& out) const;

    // "a/b/c" gives "a" and "b/c"; a path without "/" gives itself and "".
    static std::pair<std::string, std::string> splitAtFirstSlash (const std::string& path);

    std::uint32_t getSize() const noexcept { return size; }
    const std::uint8_t* getData() const noexcept { return data; }

private:
    struct Record
    {
        std::map<std::string, std::uint32_t> directories; // name -> record offset
        std::map<std::string, ResourceData> files;
    };

    std::uint32_t readWord (std::uint32_t offset) const noexcept;
    Record readRecord (std::uint32_t offset) const;
    std::uint32_t findDirectory (const std::string& path) const;
    void checkTree() const;

    std::uint32_t size;
    const std::uint8_t* data;
};
