#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <map>
#include <optional>

// The text of the preferences file, in the form JUCE's properties file
// writes it: a "PROPERTIES" element with one "VALUE" element per key, its
// key in "name" and its value in "val", or, for a value JUCE took for XML,
// that XML as the element's child. Files written by earlier versions, and
// by JUCE itself, read as JUCE would read them; JUCE's own parser and
// writer never see the text, since hostile files crash or hang both.
//
// Threads: stateless.
namespace preferences
{
using Values = std::map<juce::String, juce::String>;

// The most entries a preferences file may hold. The program and the
// framework know 25 keys of their own, three of them older spellings (the
// version, default preset, author, categories, favourites, deleted factory
// presets, library root, crash handler, audio setup, window place and full
// screen, mappings, recent presets, two zooms, renderer, the browser's
// views and two keys nothing reads); older versions wrote one "<id>_CC" key
// per parameter (ten in this product), and the partset library writes one
// key per partset group with deleted factory partsets: under fifty in all.
// A hundred times that leaves room for keys of other versions and for a
// product with hundreds of parameters. A file with more is none the
// program wrote; and each lookup in JUCE's property set walks all keys.
inline constexpr std::size_t maxEntries = 4096;

// The values the text holds, a later key replacing an earlier one; nothing
// when the text is not a preferences document or holds more than
// entryLimit entries. A value held as an element that the XML reader
// refuses (nested too deep, say) is dropped alone.
std::optional<Values> readValues (const char* utf8, std::size_t size, std::size_t entryLimit = maxEntries);

// Every value as text in "val", never as markup: text a user typed that
// happens to be XML stays the text it was, and JUCE's properties file, as
// earlier versions use it, reads the same values back.
juce::XmlElement createDocument (const juce::StringPairArray& values);
} // namespace preferences
