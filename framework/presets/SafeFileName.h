#pragma once

#include <juce_core/juce_core.h>

namespace filesystem
{
// A file name, without extension, made from a preset name that comes from
// outside: a bank, an .fxb file or the factory bank. Separators, control
// characters and "," (older versions split the stored favourites at every
// comma) become "_"; spaces around it and leading dots go (a hidden file is
// never listed, and "." or ".." would name a folder). At most 251 UTF-8
// bytes, so that a four-byte extension still fits in a Linux file name;
// "untitled" when nothing is left.
juce::String makeSafeFileName (const juce::String& name);
} // namespace filesystem
