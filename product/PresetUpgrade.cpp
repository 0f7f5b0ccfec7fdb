/*
 * Each step acts only on the versions it knows, so a preset already past a step goes through it
 * unchanged, while an older one without Parameters keeps its version and makes upgradePresetFormat
 * return false.
 */
#include "product/PresetUpgrade.h"

#include "framework/presets/ParameterValue.h"
#include "framework/presets/VersionAttribute.h"

namespace
{
// A missing or unreadable Noise counts as 0, as in the presets of that age.
float noiseOf (const juce::XmlElement& parameters)
{
    return readParameterValue (parameters, "Noise").value_or (0.0f);
}
}

void upgradePresetV1ToV2 (juce::XmlElement& preset)
{
    if (getVersionAttribute (preset) >= 2)
        return;

    auto* parameters = preset.getChildByName ("Parameters");
    if (parameters == nullptr)
        return;

    const float noise = noiseOf (*parameters);
    // Noise 0 becomes 0.25 and 1 stays 1.
    parameters->setAttribute ("Noise", (noise * 1.5 + 0.5) * 0.5);
    setVersionAttribute (preset, 2);
}

void upgradePresetV2ToV3 (juce::XmlElement& preset)
{
    if (getVersionAttribute (preset) != 2)
        return;

    auto* parameters = preset.getChildByName ("Parameters");
    if (parameters == nullptr)
        return;

    // After the first step this reads the converted Noise, so a version 1 preset with Noise 0 ends
    // with both at 0.25.
    parameters->setAttribute ("Flutter", static_cast<double> (noiseOf (*parameters)));
    setVersionAttribute (preset, presetformat::currentVersion);
}

bool upgradePresetFormat (juce::XmlElement& preset)
{
    try
    {
        upgradePresetV1ToV2 (preset);
        upgradePresetV2ToV3 (preset);
        return getVersionAttribute (preset) == presetformat::currentVersion;
    }
    catch (...)
    {
        return false;
    }
}
