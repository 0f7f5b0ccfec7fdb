#pragma once

#include <cstddef>
#include <optional>

// Where the opaque chunk lies in a VST 2 program (.fxp) or bank (.fxb) file
// as hosts save them. All header numbers are big-endian 32-bit; only the
// chunk size and the chunk are used, so neither magic, version nor plug-in
// identifier is examined.
//
//   .fxp: chunk size at offset 56, chunk from offset 60
//   .fxb: chunk size at offset 156, chunk from offset 160
namespace vstchunk
{
enum class FileKind
{
    program,
    bank
};

struct Span
{
    std::size_t offset;
    std::size_t size;
};

// The chunk of a file's bytes, or nothing when the file is shorter than its
// header (an .fxp needs at least 64 bytes) or the chunk size reaches past
// the end of the data.
std::optional<Span> findChunk (const void* data, std::size_t size, FileKind kind);
} // namespace vstchunk
