#include "framework/presets/PresetFileWriter.h"

#include "framework/presets/PresetMessages.h"

#include <stdexcept>

namespace
{
constexpr size_t bufferSize = 32768;

[[noreturn]] void cannotWrite()
{
    throw std::runtime_error (presetmessages::cannotSavePreset());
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
    const auto written = juce::XmlDocument::parse (file);
    return written != nullptr && written->isEquivalentTo (&element, false);
}
} // namespace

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
