// The tape echo next to delays from other makers, measured in one run:
// every contender gets the same 48 kHz stereo noise in blocks of 256 and
// 512 frames (or the ones given), after a warm-up, in interleaved rounds;
// the figure is the median of the rounds' CPU time per stereo frame, and
// the ratio is the tape echo's figure over each peer's. The peers are loaded
// through lilv and only measured; nothing of theirs goes into the product.
//
//   bench_peer_delays [--seconds S] [--rounds R] [--block N]... [--only NAME]
//
// --only runs one contender (a substring of its name) once, which is what
// the callgrind recipe in benchmarks/README.md counts.
#include "Lv2Peer.h"

#include "product/EcholithParameters.h"
#include "product/PluginProcess.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int noiseLength = 1 << 18; // 5.5 s, looped
constexpr double warmUpSeconds = 1.0;

// Runs n frames from the host's input buffers into its output buffers.
using Render = std::function<void (const float* inL, const float* inR, float* outL, float* outR, int n)>;

struct Contender
{
    std::string name;
    std::shared_ptr<void> owner;
    Render render;
};

std::vector<float> makeNoise (std::uint32_t seed)
{
    std::vector<float> noise (noiseLength);
    for (auto& sample : noise)
    {
        seed = seed * 1664525u + 1013904223u;
        sample = static_cast<float> (seed >> 8) / 16777216.0f - 0.5f;
    }
    return noise;
}

double threadSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double> (now.tv_sec) + 1.0e-9 * static_cast<double> (now.tv_nsec);
}

struct Host
{
    std::vector<float> noise[2] = { makeNoise (1u), makeNoise (2u) };
    std::vector<float> in[2];
    std::vector<float> out[2];
    int position = 0;

    explicit Host (int block)
    {
        for (int c = 0; c < 2; ++c)
        {
            in[c].assign ((size_t) block, 0.0f);
            out[c].assign ((size_t) block, 0.0f);
        }
    }

    // As a host does: fill its input buffers, then call the plug-in.
    void run (const Render& render, int block, long long frames)
    {
        for (long long done = 0; done < frames; done += block)
        {
            if (position + block > noiseLength)
                position = 0;
            for (int c = 0; c < 2; ++c)
                std::memcpy (in[c].data(), noise[c].data() + position, sizeof (float) * (size_t) block);
            position += block;
            render (in[0].data(), in[1].data(), out[0].data(), out[1].data(), block);
        }
    }
};

// The counted stretch of a run, kept out of line so that callgrind can
// switch its counting on for this function alone.
__attribute__ ((noinline)) double measureFrames (Host& host, const Render& render, int block, long long frames)
{
    const double start = threadSeconds();
    host.run (render, block, frames);
    return threadSeconds() - start;
}

Contender makeEcholith (const std::string& name, int block, bool flutterAndReverse)
{
    std::shared_ptr<PluginProcess> processor (static_cast<PluginProcess*> (createPluginFilter()));
    processor->setPlayConfigDetails (2, 2, sampleRate, block);
    processor->prepareToPlay (sampleRate, block);
    if (flutterAndReverse)
    {
        processor->setParameterValue (echolith::flutter, 0, 0.6f);
        processor->setParameterValue (echolith::reverse, 0, 1.0f);
    }
    processor->reset();
    auto midi = std::make_shared<juce::MidiBuffer>();
    auto* const p = processor.get();
    // In place, as the VST 2 wrapper hands it over, under the callback lock it takes.
    return { name, processor,
             [p, midi] (const float* inL, const float* inR, float* outL, float* outR, int n)
             {
                 float* channels[2] = { outL, outR };
                 std::memcpy (outL, inL, sizeof (float) * (size_t) n);
                 std::memcpy (outR, inR, sizeof (float) * (size_t) n);
                 juce::AudioBuffer<float> buffer (channels, 2, n);
                 const juce::ScopedLock lock (p->getCallbackLock());
                 p->processBlock (buffer, *midi);
             } };
}

Contender makePeer (LilvWorld* world, const std::string& name, const std::string& uri, int block)
{
    auto peer = std::make_shared<Lv2Peer> (world, uri, sampleRate, block);
    auto* const p = peer.get();
    return { name, peer, [p] (const float* inL, const float* inR, float* outL, float* outR, int n) {
                p->process (inL, inR, outL, outR, n);
            } };
}

struct Options
{
    double seconds = 10.0;
    int rounds = 5;
    std::vector<int> blocks;
    std::string only;
};

Options parse (int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string key = argv[i];
        const char* const value = argv[i + 1];
        if (key == "--seconds")
            options.seconds = std::stod (value);
        else if (key == "--rounds")
            options.rounds = std::stoi (value);
        else if (key == "--block")
            options.blocks.push_back (std::stoi (value));
        else if (key == "--only")
            options.only = value;
        else
            throw std::runtime_error ("unknown option " + key);
    }
    if (options.blocks.empty())
        options.blocks = { 256, 512 };
    return options;
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}

void runBlockSize (LilvWorld* world, const Options& options, int block)
{
    std::vector<Contender> contenders;
    contenders.push_back (makeEcholith ("Echolith default", block, false));
    contenders.push_back (makeEcholith ("Echolith flutter+reverse", block, true));
    const std::pair<const char*, const char*> peers[] = {
        { "mda DubDelay", "http://drobilla.net/plugins/mda/DubDelay" },
        { "ZamDelay (2 x mono)", "urn:zamaudio:ZamDelay" },
        { "Calf Vintage Delay", "http://calf.sourceforge.net/plugins/VintageDelay" },
    };
    for (const auto& [name, uri] : peers)
        contenders.push_back (makePeer (world, name, uri, block));
    if (! options.only.empty())
        contenders.erase (std::remove_if (contenders.begin(), contenders.end(),
                                          [&] (const Contender& c)
                                          { return c.name.find (options.only) == std::string::npos; }),
                          contenders.end());

    Host host (block);
    const auto frames = static_cast<long long> (options.seconds * sampleRate) / block * block;
    const auto warmUp = static_cast<long long> (warmUpSeconds * sampleRate) / block * block;
    for (const auto& c : contenders)
        host.run (c.render, block, warmUp);

    const int rounds = options.only.empty() ? options.rounds : 1;
    std::map<std::string, std::vector<double>> nsPerFrame;
    for (int round = 0; round < rounds; ++round)
        for (const auto& c : contenders)
            nsPerFrame[c.name].push_back (1.0e9 * measureFrames (host, c.render, block, frames)
                                          / static_cast<double> (frames));

    std::printf ("\n%d-frame blocks, %lld frames per run, median of %d rounds\n", block, frames, rounds);
    std::printf ("%-28s %12s %14s %14s\n", "", "ns/frame", "default/this", "flutter/this");
    const double echoDefault = nsPerFrame.count ("Echolith default") ? median (nsPerFrame["Echolith default"]) : 0.0;
    const double echoModulated =
        nsPerFrame.count ("Echolith flutter+reverse") ? median (nsPerFrame["Echolith flutter+reverse"]) : 0.0;
    for (const auto& c : contenders)
    {
        const double ns = median (nsPerFrame[c.name]);
        std::printf ("%-28s %12.2f %14.2f %14.2f\n", c.name.c_str(), ns, echoDefault / ns, echoModulated / ns);
    }
}
}

int main (int argc, char** argv)
{
    try
    {
        const auto options = parse (argc, argv);
        const juce::ScopedJuceInitialiser_GUI gui;
        LilvWorld* const world = lilv_world_new();
        lilv_world_load_all (world);
        for (const int block : options.blocks)
            runBlockSize (world, options, block);
        lilv_world_free (world);
        return 0;
    }
    catch (const std::exception& e)
    {
        std::fprintf (stderr, "bench_peer_delays: %s\n", e.what());
        return 1;
    }
}
