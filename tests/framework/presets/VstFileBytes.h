#pragma once

#include "framework/presets/StateBlock.h"

#include <juce_core/juce_core.h>

// VST 2 program (.fxp) and bank (.fxb) files with an opaque chunk, laid out
// as hosts save them: big-endian header words, the chunk size at 56 or 156.
inline juce::MemoryBlock makeVstFile (bool bank, const juce::MemoryBlock& chunk, juce::uint32 declaredChunkSize)
{
    juce::MemoryOutputStream out;
    const auto word = [&out] (juce::uint32 value) { out.writeIntBigEndian (static_cast<int> (value)); };
    word (0x43636e4b);                     // "CcnK"
    word (0);                              // the rest's size, not read
    word (bank ? 0x46424368 : 0x46504368); // "FBCh" / "FPCh"
    word (1);
    word (0x45636c68); // plug-in identifier
    word (1);
    word (bank ? 1 : 10);
    if (bank)
    {
        word (0);
        out.writeRepeatedByte (0, 124);
    }
    else
    {
        char name[28] = "Program";
        out.write (name, sizeof (name));
    }
    word (declaredChunkSize);
    out.write (chunk.getData(), chunk.getSize());
    return out.getMemoryBlock();
}

inline juce::MemoryBlock makeVstFile (bool bank, const juce::XmlElement& content)
{
    juce::MemoryBlock chunk;
    writeStateBlock (content, chunk);
    return makeVstFile (bank, chunk, static_cast<juce::uint32> (chunk.getSize()));
}
