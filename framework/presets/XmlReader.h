#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Every XML text that reaches the program from outside is read here: host
// state, preset and bank files, the factory bank, the preferences file and
// the XML values kept in it; JUCE's own parser never sees any of them. It
// reads past the end of some cut-off character references, loops for ever
// on a processing instruction inside an element and recurses once per
// nesting level, so hostile text could crash or hang whichever thread reads
// it. pugixml parses without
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

// One child element of a document element, for a file that keeps a list
// of entries, one per child (the preferences file): its attributes, and its
// first child node, element or text, written as XML on one line; empty when
// it has none.
struct Entry
{
    juce::String tag;
    std::vector<std::pair<juce::String, juce::String>> attributes;
    juce::String content;
    bool contentIsElement = false;

    juce::String attribute (const char* name) const;
};

// Every child element of the document element, in order; nothing when the
// text is not strict UTF-8 or not well-formed, when its document element
// is not named rootTag, or when it has more than maxEntries child elements,
// which are counted before any of them is copied. No tree is built and no
// depth limit applies here, so that an entry too deep for parse() costs
// only itself: parse its content before use. A UTF-8 byte-order mark before
// the text is skipped.
std::optional<std::vector<Entry>> parseEntries (const char* utf8, std::size_t size, const char* rootTag,
                                                std::size_t maxEntries);

} // namespace xmlreader
