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

// The values the text holds, a later key replacing an earlier one; nothing
// when the text is not a preferences document. A value held as an element
// that the XML reader refuses (nested too deep, say) is dropped alone.
std::optional<Values> readValues (const char* utf8, std::size_t size);

// Every value as text in "val", never as markup: text a user typed that
// happens to be XML stays the text it was, and JUCE's properties file, as
// earlier versions use it, reads the same values back.
juce::XmlElement createDocument (const juce::StringPairArray& values);
} // namespace preferences
