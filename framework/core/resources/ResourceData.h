#pragma once

#include <cstdint>

// One file of a resource package as handed out: a view into the memory that
// holds the package, valid while that memory lives.
struct ResourceData
{
    std::uint32_t size = 0;
    const std::uint8_t* data = nullptr;
};
