#include "framework/presets/PresetFileWriter.h"

#include "framework/core/FileReplacement.h"

#include <stdexcept>

namespace
{
[[noreturn]] void cannotWrite()
{
    throw std::runtime_error (PresetFileWriter::cannotWriteMessage());
}
} // namespace

const char* PresetFileWriter::cannotWriteMessage()
{
    return "Preset could not be saved because Echolith cannot write to the specified file.";
}

void PresetFileWriter::writeXmlFile (const juce::XmlElement& element, const juce::String& path) const
{
    if (! juce::File::isAbsolutePath (path))
        cannotWrite();

    const juce::File target (path);
    if (! target.getParentDirectory().isDirectory() || target.isDirectory())
        cannotWrite();

    if (! replaceFileWithXml (target, element))
        cannotWrite();
}
