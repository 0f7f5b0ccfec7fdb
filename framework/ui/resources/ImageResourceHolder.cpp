/*
 * Turns packaged image files into JUCE images, reading only the header of a PNG at first and
 * leaving its pixels for the first use. For a PNG, create wraps the decoding in DeferredPixelData;
 * what readPngHeader rejects it decodes at once. getFilmstrip builds a strip from the numbered
 * files of a folder, takes the frame size from file 0, and caches the strip under filmstripLock.
 */
#include "framework/ui/resources/ImageResourceHolder.h"

#include "framework/ui/resources/DeferredPixelData.h"
#include "framework/ui/resources/FilmstripPixelData.h"

#include <cstring>
#include <optional>

JUCE_IMPLEMENT_SINGLETON (ImageResourceHolder)

namespace
{
struct PngHeader
{
    int width;
    int height;
    juce::Image::PixelFormat format;
};

std::uint32_t bigEndian (const std::uint8_t* bytes)
{
    // The casts come before the shifts, since a byte of 0x80 or more shifted by 24 would not fit
    // an int. The bytes 0, 0, 1, 2 give 258.
    return std::uint32_t (bytes[0]) << 24 | std::uint32_t (bytes[1]) << 16 | std::uint32_t (bytes[2]) << 8
           | std::uint32_t (bytes[3]);
}

// The size of a PNG from its header, and the format JUCE's decoder gives it:
// ARGB for a colour type with alpha or a transparency chunk before the
// pixels, RGB otherwise. Nothing for bytes that are not a PNG.
std::optional<PngHeader> readPngHeader (const ResourceData& resource)
{
    static const std::uint8_t signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    // The signature, then the first chunk's length and type, then its 13 bytes of data. A 4-byte
    // checksum follows, so the next chunk starts at 33.
    constexpr std::uint32_t headerEnd = 8 + 8 + 13;
    // Null and short data are turned away first, before the comparisons read any bytes.
    if (resource.data == nullptr || resource.size < headerEnd + 4
        || std::memcmp (resource.data, signature, sizeof (signature)) != 0
        || std::memcmp (resource.data + 12, "IHDR", 4) != 0)
        return std::nullopt;

    const auto width = bigEndian (resource.data + 16);
    const auto height = bigEndian (resource.data + 20);
    // Image sizes are int, so a larger value could not be represented.
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff)
        return std::nullopt;

    const auto colourType = resource.data[25];
    // Colour types 4 and 6 have this bit set and carry alpha; for the others the loop looks for a
    // transparency chunk.
    bool alpha = (colourType & 4) != 0;
    for (std::uint32_t chunk = headerEnd + 4; ! alpha && chunk + 8 <= resource.size;)
    {
        const auto length = bigEndian (resource.data + chunk);
        const auto* const type = resource.data + chunk + 4;
        if (std::memcmp (type, "IDAT", 4) == 0)
            break;
        alpha = std::memcmp (type, "tRNS", 4) == 0;
        if (length > resource.size - chunk - 12)
            break;
        // A chunk takes 12 bytes besides its data: length, type and checksum. One at 33 with 4
        // bytes of data leads to 49.
        chunk += length + 12;
    }
    return PngHeader { int (width), int (height), alpha ? juce::Image::ARGB : juce::Image::RGB };
}

juce::Image decode (const ResourceData& resource)
{
    return juce::ImageFileFormat::loadFrom (resource.data, size_t (resource.size));
}
}

ImageResourceHolder::~ImageResourceHolder()
{
    clearSingletonInstance();
}

const juce::Image& ImageResourceHolder::getImage (const juce::String& path)
{
    return *get (path);
}

std::unique_ptr<juce::Image> ImageResourceHolder::create (const ResourceData& resource)
{
    const auto header = readPngHeader (resource);
    // With no header to give the size, decoding cannot be put off; the result may be a null image.
    if (! header)
        return std::make_unique<juce::Image> (decode (resource));
    // The bytes live in the shared resources, which outlast every drawing.
    return std::make_unique<juce::Image> (new DeferredPixelData (header->format, header->width, header->height,
                                                                 [resource] { return decode (resource); }));
}

juce::Image ImageResourceHolder::getFilmstrip (const juce::String& folder, int numFrames)
{
    const std::lock_guard<std::mutex> scope (filmstripLock);
    // The folder alone is the key, so a later call gets the first strip whatever numFrames it
    // passes.
    if (const auto found = filmstrips.find (folder); found != filmstrips.end())
        return found->second;

    auto* const resources = SharedResources::getInstance();
    const auto framePath = [folder] (int index) { return folder + "/" + juce::String (index) + ".png"; };
    if (resources == nullptr)
        throw std::runtime_error (("Could not find file " + framePath (0)).toStdString());
    const auto first = readPngHeader (resources->getResource (framePath (0)));
    juce::Image strip;
    // Only file 0 is examined here. If it is not a square PNG, or numFrames is not positive, the
    // strip stays a null image, and that is cached too.
    if (first && first->width == first->height && numFrames > 0)
        strip = juce::Image (new FilmstripPixelData (first->width, numFrames,
                                                     [framePath] (int index)
                                                     {
                                                         // Runs when a frame is needed, perhaps much later,
                                                         // so the resources are looked up afresh. A missing
                                                         // file gives a null image, which frameOf turns into
                                                         // a transparent frame.
                                                         const auto* const shared = SharedResources::getInstance();
                                                         const auto path = framePath (index);
                                                         if (shared == nullptr || ! shared->exists (path))
                                                             return juce::Image();
                                                         return decode (shared->getResource (path));
                                                     }));
    filmstrips[folder] = strip;
    return strip;
}
