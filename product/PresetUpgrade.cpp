#include "product/PresetUpgrade.h"

namespace
{
const juce::Identifier versionAttribute ("Version");
constexpr const char* parametersTag = "Parameters";

int versionOf (const juce::XmlElement& program)
{
    return program.getIntAttribute (versionAttribute, 0);
}

float singlePrecision (const juce::XmlElement& parameters, const char* name)
{
    return static_cast<float> (parameters.getDoubleAttribute (name, 0.0));
}
}

void upgradePresetV1ToV2 (juce::XmlElement& program)
{
    if (versionOf (program) >= 2)
        return;

    auto* parameters = program.getChildByName (parametersTag);
    if (parameters == nullptr)
        return;

    const auto noise = singlePrecision (*parameters, "Noise");
    parameters->setAttribute ("Noise", (1.5 * noise + 0.5) * 0.5);
    program.setAttribute (versionAttribute, 2);
}

void upgradePresetV2ToV3 (juce::XmlElement& program)
{
    if (versionOf (program) != 2)
        return;

    auto* parameters = program.getChildByName (parametersTag);
    if (parameters == nullptr)
        return;

    parameters->setAttribute ("Flutter", static_cast<double> (singlePrecision (*parameters, "Noise")));
    program.setAttribute (versionAttribute, 3);
}

bool upgradePresetFormat (juce::XmlElement& program)
{
    upgradePresetV1ToV2 (program);
    upgradePresetV2ToV3 (program);
    return versionOf (program) == kCurrentPresetVersion;
}
