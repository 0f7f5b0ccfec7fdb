/*
 * Decides whether a preset element may be used, throwing the user's text when it may not. Programs
 * go through the partset tests first and are then upgraded when older, so the upgrade sees only
 * the product's own, older elements.
 */
#include "framework/presets/PresetChecks.h"

#include "framework/core/ProductInfo.h"
#include "framework/presets/ScopedCLocale.h"
#include "framework/presets/VersionAttribute.h"
#include "product/PresetUpgrade.h"

#include <stdexcept>

namespace
{
const char* const notOwnMessage = "Preset could not be loaded because it was not created for Echolith.";
const char* const newerMessage = "Preset could not be loaded because it was created with a newer version of Echolith.";
} // namespace

const char* invalidPresetDataMessage()
{
    return "Echolith preset could not be loaded because the specified file does not appear to contain valid preset data.";
}

void checkPresetPartset (const juce::XmlElement& element)
{
    // The application is tested first, since another product's version number says nothing about
    // this format.
    if (! isOwnApplication (element.getStringAttribute ("Application")))
        throw std::runtime_error (notOwnMessage);
    if (getVersionAttribute (element) > presetformat::currentVersion)
        throw std::runtime_error (newerMessage);
}

void checkPresetProgram (juce::XmlElement& element)
{
    checkPresetPartset (element);

    if (getVersionAttribute (element) < presetformat::currentVersion)
    {
        bool upgraded = false;
        {
            // The inner scope ends the locale guard as soon as the upgrade returns, before any
            // throw below.
            const ScopedCLocale cLocale;
            upgraded = upgradePresetFormat (element);
        }
        if (! upgraded)
            throw std::runtime_error (invalidPresetDataMessage());
    }
}

std::unique_ptr<juce::XmlElement> extractBankProgram (const juce::XmlElement* bank, int number)
{
    if (bank == nullptr || ! (bank->getTagName() == "Bank" || bank->getTagName() == "Partsets"))
        return nullptr;

    // Children count whatever their tag: 0 and 1 both give index 0, 3 gives index 2, and an index
    // past the end gives null.
    const auto* program = bank->getChildElement (number <= 0 ? 0 : number - 1);
    return program != nullptr ? std::make_unique<juce::XmlElement> (*program) : nullptr;
}

bool isOwnApplication (const juce::String& application)
{
    return application.equalsIgnoreCase (productinfo::productName);
}
