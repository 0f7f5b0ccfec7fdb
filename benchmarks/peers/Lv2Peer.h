#pragma once

#include <lilv/lilv.h>

#include <memory>
#include <string>
#include <vector>

// A delay from another maker, loaded through lilv only to be measured next
// to the tape echo: one or two instances of an LV2 plug-in fed the same
// stereo blocks. A mono plug-in runs as two instances, one per channel.
// Everything is single-threaded; the world outlives every peer made from it.
class Lv2Peer
{
public:
    // Throws std::runtime_error when the plug-in is not installed or cannot
    // be instantiated with the features this host offers.
    Lv2Peer (LilvWorld* world, const std::string& uri, double sampleRate, int maximumBlock);
    ~Lv2Peer();

    Lv2Peer (const Lv2Peer&) = delete;
    Lv2Peer& operator= (const Lv2Peer&) = delete;

    // Processes n frames (n ≤ the maximum block) from the inputs into the outputs.
    void process (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int n) noexcept;

private:
    struct Instance;

    void connect (Instance& instance, const float* const* ins, float* const* outs, int numIns, int numOuts) noexcept;

    std::vector<std::unique_ptr<Instance>> instances;
    int audioInputs = 0;
    int audioOutputs = 0;
};
