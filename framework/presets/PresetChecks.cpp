#include "framework/presets/PresetChecks.h"

#include "framework/core/platform/ProductInfo.h"
#include "framework/presets/PresetMessages.h"
#include "framework/presets/ScopedCLocale.h"
#include "framework/presets/VersionAttribute.h"

#include <stdexcept>

void checkPresetPartset (const juce::XmlElement& element)
{
    if (! isOwnApplication (element.getStringAttribute ("Application")))
        throw std::runtime_error (presetmessages::notOwnPreset());
    if (getVersionAttribute (element) > presetformat::currentVersion)
        throw std::runtime_error (presetmessages::newerPreset());
}

void checkPresetProgram (juce::XmlElement& element, PresetUpgradeRoutine upgrade)
{
    checkPresetPartset (element);

    if (getVersionAttribute (element) < presetformat::currentVersion)
    {
        bool upgraded = false;
        if (upgrade != nullptr)
        {
            const ScopedCLocale cLocale;
            upgraded = upgrade (element);
        }
        if (! upgraded)
            throw std::runtime_error (presetmessages::invalidPresetFile());
    }
}

std::unique_ptr<juce::XmlElement> extractBankProgram (const juce::XmlElement* bank, int number)
{
    if (bank == nullptr || ! (bank->getTagName() == "Bank" || bank->getTagName() == "Partsets"))
        return nullptr;

    const auto* program = bank->getChildElement (number <= 0 ? 0 : number - 1);
    return program != nullptr ? std::make_unique<juce::XmlElement> (*program) : nullptr;
}

bool isOwnApplication (const juce::String& application)
{
    return application.equalsIgnoreCase (productinfo::productName);
}
