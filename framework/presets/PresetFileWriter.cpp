#include "framework/presets/PresetFileWriter.h"

#include "framework/presets/RegularFile.h"
#include "framework/presets/XmlReader.h"

#include <stdexcept>

namespace
{
constexpr size_t bufferSize = 32768;

[[noreturn]] void cannotWrite()
{
    throw std::runtime_error (PresetFileWriter::cannotWriteMessage());
}

bool writeTo (const juce::File& file, const juce::XmlElement& element)
{
    juce::FileOutputStream stream (file, bufferSize);
    if (! stream.openedOk() || ! stream.setPosition (0) || ! stream.truncate().wasOk())
        return false;

    element.writeTo (stream);
    stream.flush();
    return stream.getStatus().wasOk();
}

bool readsBackAs (const juce::File& file, const juce::XmlElement& element)
{
    juce::MemoryBlock bytes;
    if (filesystem::readRegularFile (file, filesystem::maxPresetFileSize, bytes) != filesystem::FileRead::read)
        return false;
    const auto written = xmlreader::parse (static_cast<const char*> (bytes.getData()), bytes.getSize());
    return written != nullptr && written->isEquivalentTo (&element, false);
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

    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    if (! writeTo (temporary.getFile(), element) || ! readsBackAs (temporary.getFile(), element))
        cannotWrite();

    if (! temporary.overwriteTargetFileWithTemporary())
        cannotWrite();
}
