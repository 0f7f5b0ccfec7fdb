#pragma once

#include <juce_core/juce_core.h>

// What the deliverable says about its own build: in the log file's header
// and the about box.
namespace buildinfo
{
// When the framework was compiled, as "hh:mm:ss Mmm dd yyyy" (the day padded
// with a blank: "Apr  9 2021").
juce::String buildTime();

// The processor family and word size the code was compiled for: "x86 32-bit"
// in the i386 deliverables, "x86 64-bit" in the amd64 ones.
juce::String platformName();
}
