#pragma once

#include <string>

// The texts of the failures of preset and state operations, as the user
// reads them in the log and in alerts. Each names the product from
// ProductInfo, so that the framework carries no product's name of its own.
namespace presetmessages
{
// A preset made by another product.
std::string notOwnPreset();
// A preset made by a newer version of the product.
std::string newerPreset();
// A file that was found but does not read as a preset.
std::string invalidPresetFile();
// A host state that does not read as a preset.
std::string invalidHostState();
// A host state that yields no program.
std::string stateNotLoaded();
// A preset that cannot be written where it would go.
std::string cannotSavePreset();
} // namespace presetmessages
