/*
 * Reads a packed folder tree in place. After the id and version words comes the root record at
 * offset 8; a record lists its directories as name length, name and record offset, then its files
 * as name length, name, size and data offset, and a zero length ends each list. The constructor
 * walks the records through readRecord(), the same bounded reader that the lookups use later. The
 * lookups find a record with findDirectory() and read it again, so the object keeps no parsed
 * state, only the caller's pointer and size.
 */
#include "framework/core/resources/ResourcePackage.h"

#include <ostream>
#include <set>
#include <stdexcept>
#include <utility>

namespace
{
constexpr std::uint32_t headerId = 0x4272506b; // "kPrB" read as a little-endian word
constexpr std::uint32_t formatVersion = 1;
constexpr std::uint32_t rootOffset = 8;

const char* const cannotOpen = "Could not open resource file.";

std::string lastComponent (const std::string& path)
{
    const auto slash = path.rfind ('/');
    return slash == std::string::npos ? path : path.substr (slash + 1);
}

template <typename Map>
std::vector<std::string> keysOf (const Map& map)
{
    std::vector<std::string> keys;
    keys.reserve (map.size());
    for (const auto& entry : map)
        keys.push_back (entry.first);
    return keys;
}
} // namespace

std::pair<std::string, std::string> ResourcePackage::splitAtFirstSlash (const std::string& path)
{
    const auto slash = path.find ('/');
    if (slash == std::string::npos)
        return { path, {} };
    return { path.substr (0, slash), path.substr (slash + 1) };
}

ResourcePackage::ResourcePackage (std::uint32_t packageSize, const std::uint8_t* packageData)
    : size (packageSize),
      data (packageData)
{
    // Each length check comes before the read it covers, since readWord() checks nothing itself.
    if (size < 4)
        throw std::runtime_error (cannotOpen);
    if (readWord (0) != headerId)
        throw std::runtime_error ("Resource file contains invalid header id.");
    // Too short to hold a version: there is nothing to open.
    if (size < rootOffset)
        throw std::runtime_error (cannotOpen);
    if (readWord (4) != formatVersion)
        throw std::runtime_error ("Resource file contains newer version.");
    checkTree();
}

// The caller must have checked that four bytes are there. Building the word byte by byte gives the
// same value on any host byte order and needs no alignment.
std::uint32_t ResourcePackage::readWord (std::uint32_t offset) const noexcept
{
    const auto* p = data + offset;
    return std::uint32_t (p[0]) | std::uint32_t (p[1]) << 8 | std::uint32_t (p[2]) << 16 | std::uint32_t (p[3]) << 24;
}

// Every read is bounded by the package size, so a record that runs off the
// end refuses the package instead of reading past it.
ResourcePackage::Record ResourcePackage::readRecord (std::uint32_t offset) const
{
    // Sixty-four bits keep the sum below from wrapping: at position 100 a length of 0xffffffff
    // would give 99 in 32 bits and pass the check.
    std::uint64_t position = offset;
    const auto take = [&] (std::uint64_t count)
    {
        if (position + count > size)
            throw std::runtime_error (cannotOpen);
        const auto start = std::uint32_t (position);
        position += count;
        return start;
    };
    const auto word = [&] { return readWord (take (4)); };
    const auto name = [&] (std::uint32_t length)
    {
        const auto start = take (length);
        return std::string (reinterpret_cast<const char*> (data + start), length);
    };

    Record record;
    for (auto length = word(); length != 0; length = word())
    {
        // Each read advances position, so the fields are read in separate statements; inside one
        // call the evaluation order of the arguments would not be fixed.
        auto entryName = name (length);
        const auto directory = word();
        record.directories.emplace (std::move (entryName), directory);
    }
    for (auto length = word(); length != 0; length = word())
    {
        auto entryName = name (length);
        const auto fileSize = word();
        const auto fileOffset = word();
        // In a 100-byte package, offset 90 with size 10 fits and size 11 is refused.
        if (std::uint64_t (fileOffset) + fileSize > size)
            throw std::runtime_error (cannotOpen);
        record.files.emplace (std::move (entryName), ResourceData { fileSize, data + fileOffset });
    }
    return record;
}

// Reads every record reachable from the root once. A record reached a second
// time would make the tree a loop (or a lattice that listing visits an
// exponential number of times), which no packed folder produces.
void ResourcePackage::checkTree() const
{
    // Starting with the root in the set means that an entry pointing back to it is refused too.
    std::set<std::uint32_t> seen { rootOffset };
    std::vector<std::uint32_t> pending { rootOffset };
    while (! pending.empty())
    {
        const auto offset = pending.back();
        pending.pop_back();
        for (const auto& directory : readRecord (offset).directories)
        {
            if (! seen.insert (directory.second).second)
                throw std::runtime_error (cannotOpen);
            pending.push_back (directory.second);
        }
    }
}

// Descends while the next component names a directory and returns the record reached. For
// "a/b/c.txt" it enters a and b, finds no directory c.txt and returns b's offset. An empty
// component ends the walk, because a zero length closes a list and so no entry can have an empty
// name.
std::uint32_t ResourcePackage::findDirectory (const std::string& path) const
{
    auto offset = rootOffset;
    auto rest = path;
    for (;;)
    {
        auto [head, tail] = splitAtFirstSlash (rest);
        const auto record = readRecord (offset);
        const auto found = record.directories.find (head);
        if (found == record.directories.end())
            return offset;
        offset = found->second;
        rest = std::move (tail);
    }
}

bool ResourcePackage::exists (const std::string& path) const
{
    return readRecord (findDirectory (path)).files.count (lastComponent (path)) != 0;
}

ResourceData ResourcePackage::get (const std::string& path) const
{
    const auto name = lastComponent (path);
    // The map is a local copy, but the views in it point into the package, so the returned one
    // stays valid.
    const auto files = readRecord (findDirectory (path)).files;
    const auto found = files.find (name);
    if (found == files.end())
        throw std::runtime_error ("Could not find file " + name);
    return found->second;
}

std::vector<std::string> ResourcePackage::listFiles (const std::string& directoryPath) const
{
    return keysOf (readRecord (findDirectory (directoryPath)).files);
}

std::vector<std::string> ResourcePackage::listDirectories (const std::string& directoryPath) const
{
    return keysOf (readRecord (findDirectory (directoryPath)).directories);
}

// Walks the tree with an explicit stack: a package nested thousands of
// levels deep must not exhaust the call stack.
void ResourcePackage::dump (std::ostream& out) const
{
    struct Pending
    {
        std::string name;
        std::uint32_t offset;
        std::size_t depth;
    };
    std::vector<Pending> pending;

    const auto listRecord = [&] (std::uint32_t offset, std::size_t depth)
    {
        const auto record = readRecord (offset);
        const std::string indent (depth * 2, ' ');
        for (const auto& file : record.files)
            out << indent << "(file) " << file.first << " (0x" << std::hex << file.second.size << std::dec
                << " bytes)\n";
        // Pushed in reverse so that they pop in name order: with a and b, a and everything below
        // it is printed before b.
        for (auto it = record.directories.rbegin(); it != record.directories.rend(); ++it)
            pending.push_back ({ it->first, it->second, depth });
    };

    listRecord (rootOffset, 0);
    while (! pending.empty())
    {
        // Taken out before listRecord() runs, because its pushes may reallocate the vector.
        const auto next = std::move (pending.back());
        pending.pop_back();
        out << std::string (next.depth * 2, ' ') << "(dir) " << next.name << " = 0x" << std::hex << next.offset
            << std::dec << "\n";
        listRecord (next.offset, next.depth + 1);
    }
}
