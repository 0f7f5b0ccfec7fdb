#pragma once

#include "engine/ModuleInputPorts.h"
#include "engine/ModuleOutputPorts.h"

#include <cstdint>

// What a prepare decided from its inputs' flags, kept for the slices that
// bring the same ones (ModuleInputPorts::flagsKey): most slices do, and
// such a prepare need only restate output 0's flags, since the routines and
// strides it picked are still in place. A prepare that sets its output
// flags itself keeps only the key. The module forgets the decision when
// anything else it was made from changes, such as a value set by a message.
class PreparedFlags
{
public:
    bool holds (std::uint64_t key) const noexcept { return key == madeFrom; }
    // Restates output 0's flags when the key holds; false when it does not.
    bool restore (std::uint64_t key, ModuleOutputPorts& outputs) const noexcept
    {
        if (key != madeFrom)
            return false;
        outputs.setFlags (0, output);
        return true;
    }
    void keep (std::uint64_t key, const ModuleOutputPorts& outputs) noexcept
    {
        madeFrom = key;
        output = outputs.getPort (0).flags;
    }
    void keep (std::uint64_t key) noexcept { madeFrom = key; }
    void forget() noexcept { madeFrom = none; }

private:
    // No key has every bit set: the fourth byte of every flags word is 0.
    static constexpr std::uint64_t none = ~std::uint64_t { 0 };

    std::uint64_t madeFrom = none;
    ModuleOutputPorts::Flags output;
};
