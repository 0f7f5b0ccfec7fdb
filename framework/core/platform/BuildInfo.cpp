/*
 * Builds its texts from compiler macros, so the time is that of this file's own last compilation.
 */
#include "framework/core/platform/BuildInfo.h"

namespace buildinfo
{
juce::String buildTime()
{
    return juce::String (__TIME__) + " " + __DATE__;
}

juce::String platformName()
{
#if defined(__x86_64__)
    return "x86 64-bit";
#elif defined(__i386__)
    return "x86 32-bit";
#else
    return sizeof (void*) == 8 ? "64-bit" : "32-bit";
#endif
}
}
