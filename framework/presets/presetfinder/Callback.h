#pragma once

#include "framework/presets/PresetDescriptor.h"

#include <vector>

namespace presetfinder
{
// Where a scanner delivers what it found, a batch at a time. Called on the
// thread that runs the scanner.
class Callback
{
public:
    virtual ~Callback() = default;

    virtual void add (const std::vector<PresetDescriptor>& batch) = 0;
};
} // namespace presetfinder
