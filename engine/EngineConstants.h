#pragma once

// Sizes and addresses every part of the engine agrees on.
namespace engine
{
// A slice never exceeds this, so every port buffer and the zero buffer hold
// exactly this many floats.
constexpr int maxSliceLength = 256;
// Module ids index a chain's slot table directly.
constexpr int maxModuleId = 255;
constexpr int maxModulesPerChain = 256;

constexpr int globalChainIndex = -2;
constexpr int outputChainIndex = -1;
// Source chain of an input that is not connected.
constexpr int unconnectedChain = -999;
} // namespace engine
