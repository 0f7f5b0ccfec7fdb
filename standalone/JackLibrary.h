#pragma once

// Which JACK library this process gets: JUCE opens "libjack.so.0" (else
// "libjack.so") by name at run time, and the dynamic loader decides which
// one that is. Three kinds answer to that name, and each reaches servers of
// its own kind only:
// - jackd 2's (libjack-jackd2), the usual system one;
// - JACK 1's (libjack0);
// - PipeWire's (pipewire-jack), which `pw-jack` puts first on
//   LD_LIBRARY_PATH and some systems install as the system one: it talks to
//   the PipeWire daemon.
//
// Told by loading the library as JUCE does (RTLD_LAZY, RTLD_LOCAL) and
// looking at what it brings: loading any of the three starts no thread and
// leaves the locale and the floating-point state alone (PipeWire's runs
// pw_init, which sets up its logging and loads its support plug-in), unlike
// opening a client. The library stays loaded: JUCE's own dlopen then gets
// the same one.
//
// Threads: any; the answer is found once per process.
namespace jacklibrary
{
enum class Kind
{
    // No JACK library to load.
    none,
    jack1,
    jack2,
    pipeWire
};

Kind loaded();
}
