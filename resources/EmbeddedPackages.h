#pragma once

#include <cstdint>
#include <vector>

// A resource package linked into the program as raw data.
struct EmbeddedPackage
{
    const char* fileName;
    const std::uint8_t* start;
    const std::uint8_t* end;
};

// The packages built from resources/<bundle>/, in loading order:
// "framework.bpk", "plugin.bpk", "linux32.bpk".
const std::vector<EmbeddedPackage>& embeddedPackages();
