#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Builds resource package bytes by hand, word by word, so that tests state
// the byte layout they mean instead of trusting the packer.
class PackageBytes
{
public:
    // Appends a little-endian word and returns its offset, for patch().
    std::size_t word (std::uint32_t value)
    {
        const auto at = bytes.size();
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back (std::uint8_t (value >> shift));
        return at;
    }

    PackageBytes& text (const std::string& s)
    {
        for (const char c : s)
            bytes.push_back (std::uint8_t (c));
        return *this;
    }

    // A directory entry's length and name; the caller adds what follows.
    PackageBytes& name (const std::string& s)
    {
        word (std::uint32_t (s.size()));
        return text (s);
    }

    PackageBytes& header (std::uint32_t version = 1)
    {
        text ("kPrB");
        word (version);
        return *this;
    }

    void patch (std::size_t at, std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes[at++] = std::uint8_t (value >> shift);
    }

    // Pads to the next multiple of 16 and returns the offset reached.
    std::uint32_t align()
    {
        while (bytes.size() % 16 != 0)
            bytes.push_back (0);
        return offset();
    }

    std::uint32_t offset() const { return std::uint32_t (bytes.size()); }
    std::uint32_t size() const { return offset(); }
    const std::uint8_t* data() const { return bytes.data(); }

    std::vector<std::uint8_t> bytes;
};

// Reads back a little-endian word of a package.
inline std::uint32_t wordAt (const std::uint8_t* data, std::size_t offset)
{
    return std::uint32_t (data[offset]) | std::uint32_t (data[offset + 1]) << 8 | std::uint32_t (data[offset + 2]) << 16
           | std::uint32_t (data[offset + 3]) << 24;
}

// Builds a package of the given files (name, bytes) at the root.
inline PackageBytes packageOf (const std::vector<std::pair<std::string, std::string>>& files)
{
    PackageBytes b;
    b.header();
    b.word (0);
    std::vector<std::size_t> offsets;
    for (const auto& file : files)
    {
        b.name (file.first);
        b.word (std::uint32_t (file.second.size()));
        offsets.push_back (b.word (0));
    }
    b.word (0);
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        b.patch (offsets[i], b.align());
        b.text (files[i].second);
    }
    return b;
}
