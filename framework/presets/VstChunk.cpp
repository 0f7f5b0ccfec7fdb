/*
 * Finds where the chunk lies in a program or bank file, without copying it.
 */
#include "framework/presets/VstChunk.h"

#include <juce_core/juce_core.h>

namespace vstchunk
{
std::optional<Span> findChunk (const void* data, std::size_t size, FileKind kind)
{
    const std::size_t sizeOffset = kind == FileKind::program ? 56 : 156;
    const std::size_t chunkOffset = sizeOffset + 4;
    const std::size_t minimumSize = kind == FileKind::program ? 64 : chunkOffset;

    // The minimum, 64 or 160, is never below chunkOffset, so the subtraction below cannot wrap.
    if (data == nullptr || size < minimumSize)
        return std::nullopt;

    const auto* bytes = static_cast<const juce::uint8*> (data);
    const std::size_t chunkSize = juce::ByteOrder::bigEndianInt (bytes + sizeOffset);
    // A 200-byte bank has room for 40 bytes; 41 is refused.
    if (chunkSize > size - chunkOffset)
        return std::nullopt;

    return Span { chunkOffset, chunkSize };
}
} // namespace vstchunk
