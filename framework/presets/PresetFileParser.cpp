/*
 * Turns preset files into XML elements along two routes that differ in how they treat bad files.
 * The load functions throw for a file that is refused, because the user asked for it; readText and
 * the chunk readers used by the search give nothing instead. Both routes turn the path into a
 * file, read its bytes and then either parse them as text or pass them to readChunk, which finds
 * the chunk inside the VST file and decodes it as a state block.
 */
#include "framework/presets/PresetFileParser.h"

#include "framework/presets/PresetChecks.h"
#include "framework/presets/PresetMessages.h"
#include "framework/core/platform/RegularFile.h"
#include "framework/presets/StateBlock.h"
#include "framework/presets/VstChunk.h"
#include "framework/presets/XmlReader.h"

#include <stdexcept>

namespace filesystem
{
namespace
{
// What is there but cannot be a preset file is refused, not passed over.
juce::MemoryBlock readPresetFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    // Only a refusal throws. Other results fall through to the parser, which is how a missing file
    // ends as null.
    if (readRegularFile (file, maxPresetFileSize, bytes) == FileRead::refused)
        throw std::runtime_error (presetmessages::invalidPresetFile());
    return bytes;
}

// The preset search passes over what it cannot read.
juce::MemoryBlock readFoundFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    // The result is dropped on purpose: one unreadable file must not end a search through a whole
    // folder.
    readRegularFile (file, maxPresetFileSize, bytes);
    return bytes;
}

// A relative path would be taken from the working folder: only absolute
// paths, or those from the home folder, name library files.
juce::File fileAt (const juce::String& path)
{
    // The empty file stands for a refused path; callers compare with juce::File() before reading.
    if (! (path.startsWithChar ('/') || path.startsWith ("~/")))
        return {};
    return juce::File (path);
}

juce::String withoutLastPiece (const juce::String& path)
{
    // "/a/b.fxb/3" becomes "/a/b.fxb". A path without a slash comes back whole, and fileAt then
    // refuses it.
    const int slash = path.lastIndexOfChar ('/');
    return slash < 0 ? path : path.substring (0, slash);
}

std::unique_ptr<juce::XmlElement> loadFile (const PresetFileParser& parser, const juce::String& path, int kind)
{
    const auto file = fileAt (path);
    if (file == juce::File())
        return nullptr;

    const auto bytes = readPresetFile (file);
    if (kind == PresetFileParser::xmlText)
        return xmlreader::parse (bytes.toString());
    return parser.readChunk (bytes.getData(), bytes.getSize(), kind);
}

std::unique_ptr<juce::XmlElement> chunkOfFile (const PresetFileParser& parser, const juce::String& path, int kind)
{
    const auto file = fileAt (path);
    if (file == juce::File())
        return nullptr;

    const auto bytes = readFoundFile (file);
    return parser.readChunk (bytes.getData(), bytes.getSize(), kind);
}
} // namespace

juce::String PresetFileParser::readText (const juce::File& file, int kind) const
{
    const auto bytes = readFoundFile (file);
    if (bytes.getSize() == 0)
        return {};

    // XML text is returned as it stands, without parsing, so the caller must still expect text
    // that is not well formed.
    if (kind == xmlText)
        return bytes.toString();

    // A binary file is decoded and printed back, so the caller receives XML text for either kind
    // of file.
    const auto element = readChunk (bytes.getData(), bytes.getSize(), kind);
    return element != nullptr ? element->toString() : juce::String();
}

std::unique_ptr<juce::XmlElement> PresetFileParser::readStateBlock (const void* data, std::size_t size) const
{
    return decodeStateBlock (data, size);
}

std::unique_ptr<juce::XmlElement> PresetFileParser::readChunk (const void* data, std::size_t size, int kind) const
{
    // Any other kind, xmlText included, has no chunk to look for.
    if (kind != fxpFile && kind != fxbFile)
        return nullptr;

    const auto chunk =
        vstchunk::findChunk (data, size, kind == fxpFile ? vstchunk::FileKind::program : vstchunk::FileKind::bank);
    if (! chunk)
        return nullptr;
    // The chunk is read in place: its offset counts from the start of the file's bytes, which must
    // stay alive during the call.
    return readStateBlock (static_cast<const char*> (data) + chunk->offset, chunk->size);
}

std::unique_ptr<juce::XmlElement> loadXmlFile (const PresetFileParser& parser, const juce::String& path)
{
    return loadFile (parser, path, PresetFileParser::xmlText);
}

std::unique_ptr<juce::XmlElement> loadBankXmlFile (const PresetFileParser& parser, const juce::String& path)
{
    return loadFile (parser, withoutLastPiece (path), PresetFileParser::xmlText);
}

std::unique_ptr<juce::XmlElement> loadFxpFile (const PresetFileParser& parser, const juce::String& path)
{
    return loadFile (parser, path, PresetFileParser::fxpFile);
}

std::unique_ptr<juce::XmlElement> loadFxbFile (const PresetFileParser& parser, const juce::String& path)
{
    return loadFile (parser, withoutLastPiece (path), PresetFileParser::fxbFile);
}

std::unique_ptr<juce::XmlElement> readFxpChunk (const PresetFileParser& parser, const juce::String& path)
{
    return chunkOfFile (parser, path, PresetFileParser::fxpFile);
}

std::unique_ptr<juce::XmlElement> readFxbChunk (const PresetFileParser& parser, const juce::String& path)
{
    // The path names the bank file itself here; unlike loadFxbFile, no program number is cut off
    // its end.
    return chunkOfFile (parser, path, PresetFileParser::fxbFile);
}
} // namespace filesystem
