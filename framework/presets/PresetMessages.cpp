/*
 * Builds each message afresh around the product name and returns it by value, so the caller owns
 * the text.
 */
#include "framework/presets/PresetMessages.h"

#include "framework/core/platform/ProductInfo.h"

namespace
{
// The leading space belongs to the text: it is joined straight after "file" in one message and
// "it" in another.
const char* const noPresetData = " does not appear to contain valid preset data.";
} // namespace

std::string presetmessages::notOwnPreset()
{
    // The name is made a std::string first because + cannot join two plain character pointers.
    return "Preset could not be loaded because it was not created for " + std::string (productinfo::productName) + ".";
}

std::string presetmessages::newerPreset()
{
    return "Preset could not be loaded because it was created with a newer version of "
           + std::string (productinfo::productName) + ".";
}

std::string presetmessages::invalidPresetFile()
{
    return std::string (productinfo::productName) + " preset could not be loaded because the specified file"
           + noPresetData;
}

std::string presetmessages::invalidHostState()
{
    return std::string (productinfo::productName) + " state could not be restored because it" + noPresetData;
}

std::string presetmessages::stateNotLoaded()
{
    return std::string (productinfo::productName) + " preset could not be loaded.";
}

std::string presetmessages::cannotSavePreset()
{
    return "Preset could not be saved because " + std::string (productinfo::productName)
           + " cannot write to the specified file.";
}
