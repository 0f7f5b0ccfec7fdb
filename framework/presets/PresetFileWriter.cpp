/*
 * Checks the target path, then hands the writing to the replacement helper, and reports every
 * failure with the same exception.
 */
#include "framework/presets/PresetFileWriter.h"

#include "framework/presets/PresetMessages.h"

#include "framework/core/platform/FileReplacement.h"
#include "framework/core/platform/RegularFile.h"
#include "framework/presets/XmlReader.h"
#include <stdexcept>

namespace
{
[[noreturn]] void cannotWrite()
{
    throw std::runtime_error (presetmessages::cannotSavePreset());
}
} // namespace

void PresetFileWriter::writeXmlFile (const juce::XmlElement& element, const juce::String& path) const
{
    if (! juce::File::isAbsolutePath (path))
        cannotWrite();

    const juce::File target (path);
    // The parent folder must already exist; it is not created here, so a mistyped path fails
    // instead of growing new folders.
    if (! target.getParentDirectory().isDirectory() || target.isDirectory())
        cannotWrite();

    if (! replaceFileWithXml (target, element))
        cannotWrite();
}
