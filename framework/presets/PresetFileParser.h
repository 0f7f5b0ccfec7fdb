#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

namespace filesystem
{
// Reads the bytes of preset files: XML text, or a VST 2 program or bank file
// whose opaque chunk is a "VC2!" block. It keeps no state; the preset store,
// the navigator and the preset search share one.
//
// Threads: stateless, so any thread may use it at the same time.
class PresetFileParser
{
public:
    enum Kind
    {
        xmlText = 0,
        fxpFile = 1,
        fxbFile = 2
    };

    // The XML text of a preset file; empty when nothing usable was found,
    // and for anything but a regular file of at most maxPresetFileSize.
    juce::String readText (const juce::File& file, int kind) const;

    // The element of a "VC2!" block, or null.
    std::unique_ptr<juce::XmlElement> readStateBlock (const void* data, std::size_t size) const;

    // The decoded chunk of an .fxp or .fxb file held in memory, or null.
    std::unique_ptr<juce::XmlElement> readChunk (const void* data, std::size_t size, int kind) const;
};

// Each gives the document element of the file at the path, or null when the
// file does not exist or holds nothing that parses as XML. What stands at the
// path but is no regular file, or is larger than any preset file, throws the
// invalid-data text. The bank readers take the path up to its last "/",
// which names a program inside the file.
std::unique_ptr<juce::XmlElement> loadXmlFile (const PresetFileParser& parser, const juce::String& path);
std::unique_ptr<juce::XmlElement> loadBankXmlFile (const PresetFileParser& parser, const juce::String& path);
std::unique_ptr<juce::XmlElement> loadFxpFile (const PresetFileParser& parser, const juce::String& path);
std::unique_ptr<juce::XmlElement> loadFxbFile (const PresetFileParser& parser, const juce::String& path);

// The decoded chunks of the files at the path, for the preset search, which
// passes over whatever it cannot read.
std::unique_ptr<juce::XmlElement> readFxpChunk (const PresetFileParser& parser, const juce::String& path);
std::unique_ptr<juce::XmlElement> readFxbChunk (const PresetFileParser& parser, const juce::String& path);
} // namespace filesystem
