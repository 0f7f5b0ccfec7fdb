#pragma once

#include <juce_core/juce_core.h>

// Texts made from numbers and dates. Stateless and safe on any thread.

// Numbers are written with a full stop whatever the locale, so that every
// text the program shows or stores uses one number format.

// The value rounded half away from zero to the given decimals, in single
// precision, printed in fixed notation; a rounded zero never shows a sign.
juce::String formatNumber (float value, int decimals);

// The value with at most 5 decimals and no trailing zeros.
juce::String formatCompact (float value);

// Fixed-point text without trailing zeros: 2.500 gives 2.5, 100.00 gives 100.
juce::String formatTrimmed (double value, int decimals);

// "Today, 14:05", "Yesterday, 09:30" or "03 Feb 2026, 17:45" (with ":%S"
// appended when withSeconds is set), or the locale's date alone when
// plainLocale is set.
juce::String formatRelativeDate (juce::Time when, bool plainLocale, bool withSeconds);
