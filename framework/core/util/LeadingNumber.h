#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The decimal number at the start of a text, as people type it and files
// store it: leading blanks and one "+" are skipped and whatever follows the
// number is ignored. It is read with the standard library's locale-free
// parser, so a decimal-comma locale neither changes the result nor makes
// "1,5" mean one and a half, and a long exponent cannot overflow anything.
// Empty when the text does not begin with a number; a number too large for
// a double gives infinity, "nan" and "inf" give what they name, so callers
// that need a finite value check for it.
//
// Stateless and safe on any thread.
std::optional<double> readLeadingNumber (const juce::String& text);
