#pragma once

#include <string>

// The texts users read when a preset or a state is refused, spelled out
// once for every test that expects one.
namespace expectedtext
{
const std::string notOwn = "Preset could not be loaded because it was not created for Echolith.";
const std::string newer = "Preset could not be loaded because it was created with a newer version of Echolith.";
const std::string invalid =
    "Echolith preset could not be loaded because the specified file does not appear to contain valid preset data.";
const std::string invalidState =
    "Echolith state could not be restored because it does not appear to contain valid preset data.";
const std::string cannotSave = "Preset could not be saved because Echolith cannot write to the specified file.";
} // namespace expectedtext
