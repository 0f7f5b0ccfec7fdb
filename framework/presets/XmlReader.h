#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// Every XML text that reaches the program from outside is read here: host
// state, preset and bank files, the factory bank, the preferences file and
// the XML values kept in it. JUCE's own parser reads past the end of some
// cut-off character references, loops for ever on a processing instruction
// inside an element and recurses once per nesting level, so hostile text
// could crash or hang whichever thread reads it. pugixml parses without
// recursion; the element tree JUCE's callers expect is then built from it
// one level at a time.
//
// Threads: stateless; any thread may read at the same time.
namespace xmlreader
{
// Far deeper than anything the program writes. JUCE's element tree copies,
// writes and deletes itself recursively, so no deeper tree is ever built.
inline constexpr int maxDepth = 256;

// Distinct attribute names in one document. JUCE keeps every attribute name
// in a process-wide sorted pool; a text made of millions of different names
// would take hours to enter there. Presets and preferences use a few dozen.
inline constexpr int maxAttributeNames = 1024;

// The document element, or null when the text is not well-formed XML, nests
// deeper than maxDepth, repeats an attribute in one element or uses more
// attribute names than maxAttributeNames, or when it is not strict UTF-8.
// The text ends at its first zero byte. Whitespace-only text between elements is dropped, as JUCE does.
std::unique_ptr<juce::XmlElement> parse (const char* utf8, std::size_t size);
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

// Whether the bytes are UTF-8 as the standard spells it: every character in
// its shortest form, no surrogate, nothing past U+10FFFF, nothing cut off.
// JUCE accepts longer spellings, then sizes a string for the shortest and
// copies the bytes as they stand, past the string's end; text from outside
// becomes a juce::String only once it passes here. Zero bytes pass.
bool isStrictUtf8 (const char* bytes, std::size_t size);

// Whether JUCE's own parser, which the preferences file cannot avoid (it
// parses the file, and every value again when it saves), may be given the
// text. It may when the text does not open with a tag; when it holds no "?",
// "!" or "&" and at most maxDepth tags; or when it reads here and holds no
// document type declaration, no processing instruction after the XML
// declaration and no "&" that does not start a complete reference. On such
// text the two parsers agree on the structure, so JUCE's recursion stays
// within maxDepth.
bool isSafeForJuceParser (const juce::String& text);
} // namespace xmlreader
