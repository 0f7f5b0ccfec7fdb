// libFuzzer target for the preset readers: any bytes, taken as XML text, a
// "VC2!" block, an .fxp or an .fxb file, either decode to an element or to
// nothing, and whatever decodes goes through the checks a preset, a bank
// program or a partset passes before the document sees it, with the
// product's own upgrade routine for older presets. No crash, no read
// outside the input, no sanitizer report, no timeout; a refused preset is a
// std::runtime_error.
#include "framework/presets/ParameterValue.h"
#include "framework/presets/PresetChecks.h"
#include "framework/presets/PresetFileParser.h"
#include "framework/presets/XmlReader.h"
#include "product/PresetUpgrade.h"

#include <cstdint>
#include <stdexcept>

namespace
{
// The document reads every attribute of "Parameters" as a number.
void readValues (const juce::XmlElement& element)
{
    if (const auto* values = element.getChildByName ("Parameters"))
        for (int i = 0; i < values->getNumAttributes(); ++i)
            readParameterValue (*values, values->getAttributeName (i));
}

void checkAsPreset (const juce::XmlElement& element)
{
    try
    {
        auto copy = std::make_unique<juce::XmlElement> (element);
        checkPresetProgram (*copy, upgradePresetFormat);
        readValues (*copy);
    }
    catch (const std::runtime_error&)
    {
    }

    try
    {
        checkPresetPartset (element);
        readValues (element);
    }
    catch (const std::runtime_error&)
    {
    }
}

void exercise (const juce::XmlElement& element)
{
    checkAsPreset (element);
    for (const int number : { -1, 0, 1, 2, 3, 1000 })
        if (const auto program = extractBankProgram (&element, number))
            checkAsPreset (*program);

    juce::XmlElement upgraded (element);
    upgradePresetFormat (upgraded);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const filesystem::PresetFileParser parser;
    const auto* text = reinterpret_cast<const char*> (data);

    if (const auto element = xmlreader::parse (text, size))
        exercise (*element);

    if (const auto element = parser.readStateBlock (data, size))
        exercise (*element);

    for (const int kind : { filesystem::PresetFileParser::fxpFile, filesystem::PresetFileParser::fxbFile })
        if (const auto element = parser.readChunk (data, size, kind))
            exercise (*element);

    return 0;
}
