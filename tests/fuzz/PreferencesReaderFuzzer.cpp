// libFuzzer target for the preferences reader: any bytes, taken as the
// preferences file, either read as values or as nothing. Every value is
// then read as XML, as the typed accessors read theirs, and whatever read
// is written back as the file's text and must read back as the same values.
// No crash, no read outside the input, no sanitizer report, no timeout.
#include "framework/core/platform/PreferencesFormat.h"
#include "framework/presets/XmlReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto values = preferences::readValues (reinterpret_cast<const char*> (data), size);
    if (! values)
        return 0;

    juce::StringPairArray properties (false);
    properties.addMap (*values);
    for (const auto& [key, value] : *values)
        xmlreader::parse (value);

    const auto text = preferences::createDocument (properties).toString();
    const auto* bytes = text.toRawUTF8();
    const auto again = preferences::readValues (bytes, text.getNumBytesAsUTF8());
    if (! again || *again != *values)
        std::abort();
    return 0;
}
