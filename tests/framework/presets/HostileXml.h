#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <utility>
#include <vector>

// Texts on which JUCE 7.0.5's own XML parser reads past the end of its
// input, loops for ever, or overflows the stack. Kept as bytes without a
// terminating zero, so that a read past the end shows under AddressSanitizer.
namespace hostilexml
{
inline std::string nested (int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}

inline std::vector<std::pair<const char*, std::string>> cases()
{
    return { { "reference cut off at the end", "<a>&#x" },
             { "reference cut off after hex digits", "<a>&#x4f" },
             { "processing instruction inside an element", "<m><?"
                                                           "?>>" },
             { "processing instruction inside a program",
               "<Program Version=\"3\" Application=\"Echolith\" Name=\"Hang\"><Parameters Mix=\"0.5\"/><?"
               "?>></Program>" },
             { "30,000 nested elements", nested (30000) } };
}

// A "VC2!" block of the text, without the trailing zero unless asked.
inline juce::MemoryBlock stateBlock (const std::string& text, bool zero)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt (static_cast<int> (text.size()));
    out.write (text.data(), text.size());
    if (zero)
        out.writeByte (0);
    return out.getMemoryBlock();
}
} // namespace hostilexml
