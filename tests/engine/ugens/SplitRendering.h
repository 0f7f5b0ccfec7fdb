#pragma once

#include <functional>
#include <vector>

// Pitch in Hz, so that tuned modules' cases read as frequencies.
float pitchIsHz (float pitch);

// Renders once per split of blocks and expects every result to match the
// first one, exactly or within `tolerance`. Returns the first result.
std::vector<float> expectSameOverSplits (const std::vector<std::vector<int>>& splits,
                                         const std::function<std::vector<float> (const std::vector<int>&)>& render,
                                         float tolerance = 0.0f);
