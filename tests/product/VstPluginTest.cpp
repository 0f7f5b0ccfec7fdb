#include "VstHost.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <xmmintrin.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

namespace
{
using Channels = std::vector<std::vector<float>>;

bool allFinite (const Channels& channels)
{
    for (const auto& channel : channels)
        if (! std::all_of (channel.begin(), channel.end(), [] (float s) { return std::isfinite (s); }))
            return false;
    return true;
}

TEST (EcholithVst, ExportsOnlyItsEntryPoints)
{
    VstHost host (ECHOLITH_VST_PLUGIN);
    ASSERT_TRUE (host.isLoaded());
    EXPECT_TRUE (host.exports ("VSTPluginMain"));
    EXPECT_TRUE (host.exports ("main"));
    EXPECT_FALSE (host.exports ("createPluginFilter"));
}

TEST (EcholithVst, ShowsItsParametersAndProcessesStereo)
{
    VstHost host (ECHOLITH_VST_PLUGIN);
    auto* effect = host.open (48000.0, 512);
    ASSERT_NE (effect, nullptr);
    ASSERT_EQ (effect->magic, kEffectMagic);
    EXPECT_EQ (effect->numParams, 10);
    EXPECT_EQ (effect->numInputs, 2);
    EXPECT_EQ (effect->numOutputs, 2);
    EXPECT_NE (effect->flags & effFlagsCanReplacing, 0);
    EXPECT_NE (effect->flags & effFlagsProgramChunks, 0);

    const char* names[] = { "Noise",    "Delay",   "TempoSync", "SyncRate", "Feedback",
                            "Highpass", "Reverse", "Mix",       "Volume",   "Flutter" };
    for (int index = 0; index < 10; ++index)
        EXPECT_EQ (host.text (effGetParamName, index), names[index]);
    EXPECT_EQ (host.text (effGetParamDisplay, 1), "500ms");
    EXPECT_EQ (host.text (effGetParamDisplay, 3), "1/8");
    EXPECT_EQ (host.text (effGetParamDisplay, 5), "35.00Hz");

    effect->setParameter (effect, 7, 0.0f); // dry only
    EXPECT_EQ (effect->getParameter (effect, 7), 0.0f);

    Channels inputs (2, std::vector<float> (512, 0.25f));
    Channels outputs (2, std::vector<float> (512, 0.0f));
    for (int block = 0; block < 8; ++block)
        host.process (inputs, outputs);
    EXPECT_TRUE (allFinite (outputs));
    EXPECT_GT (std::abs (outputs[0][511]), 0.1f);
    EXPECT_EQ (outputs[0], outputs[1]);
}

TEST (EcholithVst, HandsTheHostItsStateChunk)
{
    VstHost host (ECHOLITH_VST_PLUGIN);
    ASSERT_NE (host.open (48000.0, 256), nullptr);

    void* chunk = nullptr;
    const auto size = host.dispatch (effGetChunk, 0, 0, &chunk);
    ASSERT_GE (size, 0);
    const std::vector<char> copy (static_cast<const char*> (chunk), static_cast<const char*> (chunk) + size);
    host.dispatch (effSetChunk, 0, static_cast<VstIntPtr> (copy.size()), const_cast<char*> (copy.data()));
    EXPECT_EQ (host.text (effGetParamDisplay, 1), "500ms");
}

// No host thread is JUCE's message thread here, so the document changes
// later; the host must still read back at once what it restored, as a save
// right after loading a project does.
TEST (EcholithVst, ReadsBackARestoredStateAtOnce)
{
    VstHost host (ECHOLITH_VST_PLUGIN);
    auto* effect = host.open (48000.0, 256);
    ASSERT_NE (effect, nullptr);

    auto chunkWith = [&] (float mix, float feedback)
    {
        effect->setParameter (effect, 7, mix);
        effect->setParameter (effect, 4, feedback);
        void* chunk = nullptr;
        const auto size = host.dispatch (effGetChunk, 0, 0, &chunk);
        return std::vector<char> (static_cast<const char*> (chunk), static_cast<const char*> (chunk) + size);
    };
    const std::vector<char> chunks[] = { chunkWith (0.3f, 0.9f), chunkWith (0.8f, 0.1f) };
    const float mixes[] = { 0.3f, 0.8f };
    const float feedbacks[] = { 0.9f, 0.1f };

    for (int trial = 0; trial < 30; ++trial)
    {
        const int which = trial % 2 == 0 ? 0 : 1;
        auto restored = chunks[which];
        host.dispatch (effSetChunk, 0, static_cast<VstIntPtr> (restored.size()), restored.data());

        EXPECT_EQ (effect->getParameter (effect, 7), mixes[which]) << "trial " << trial;
        EXPECT_EQ (effect->getParameter (effect, 4), feedbacks[which]) << "trial " << trial;
        void* chunk = nullptr;
        const auto size = host.dispatch (effGetChunk, 0, 0, &chunk);
        EXPECT_EQ (std::vector<char> (static_cast<const char*> (chunk), static_cast<const char*> (chunk) + size),
                   chunks[which])
            << "trial " << trial;
    }
}

TEST (EcholithVst, OpenAndCloseCyclesLeaveNothingBehind)
{
    VstHost host (ECHOLITH_VST_PLUGIN);
    ASSERT_TRUE (host.isLoaded());
    ASSERT_NE (host.open (48000.0, 256), nullptr);
    host.close();
    const auto threads = VstHost::processThreadCount();

    for (int cycle = 0; cycle < 10; ++cycle)
    {
        auto* effect = host.open (44100.0, 128);
        ASSERT_NE (effect, nullptr);
        Channels inputs (2, std::vector<float> (128, 0.1f));
        Channels outputs (2, std::vector<float> (128, 0.0f));
        host.process (inputs, outputs);
        host.close();
    }
    // A thread the plug-in joined can still be counted for a moment after
    // the join returned, until the kernel has reaped it: on a loaded
    // machine, long enough to be seen.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    while (VstHost::processThreadCount() != threads && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    EXPECT_EQ (VstHost::processThreadCount(), threads);
}

// Puts the thread's floating-point modes back when it goes: a plug-in may
// leave denormals flushed on the thread that called it, and the tests that
// run after it on this thread must not inherit that.
struct ThirdPartyFloatModesGuard
{
    ~ThirdPartyFloatModesGuard() { _mm_setcsr (saved); }
    const unsigned int saved = _mm_getcsr();
};

// The same host against a plug-in built elsewhere from another VST 2
// header set: both sides must agree with our reading of the ABI.
TEST (ThirdPartyVst, LoadsAndProcesses)
{
    const ThirdPartyFloatModesGuard floatModes;
    const std::string path = "/usr/lib/vst/3BandEQ-vst.so";
    if (! std::ifstream (path).good())
        GTEST_SKIP() << path << " is not installed (Debian package dpf-plugins-vst)";

    VstHost host (path);
    if (! host.isLoaded())
    {
        // Debian's package is built for the machine's own architecture only.
        const char* why = dlerror();
        GTEST_SKIP() << path << " does not load here: " << (why != nullptr ? why : "");
    }
    auto* effect = host.open (48000.0, 256);
    ASSERT_NE (effect, nullptr);
    ASSERT_EQ (effect->magic, kEffectMagic);
    EXPECT_EQ (effect->numOutputs, 2);
    ASSERT_GT (effect->numParams, 0);
    EXPECT_FALSE (host.text (effGetParamName, 0).empty());

    Channels inputs (static_cast<size_t> (effect->numInputs), std::vector<float> (256, 0.5f));
    Channels outputs (static_cast<size_t> (effect->numOutputs), std::vector<float> (256, 0.0f));
    host.process (inputs, outputs);
    EXPECT_TRUE (allFinite (outputs));
    EXPECT_GT (std::abs (outputs[0][255]), 0.01f);
}
}
