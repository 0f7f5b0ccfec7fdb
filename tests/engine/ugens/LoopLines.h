#pragma once

#include "engine/ugens/delay/UGDelay.h"
#include "engine/ugens/UGenRig.h"

#include <memory>

// Delay lines for tests of loops that run in stretches: one as the loop saw
// it before it could (the reference, one sample at a time), and one that
// counts the samples it reads ahead.
namespace looplines
{
constexpr int perSampleLineType = 52101;
constexpr int countingLineType = 52102;

class PerSampleLine : public UGDelay
{
public:
    int getReadAhead (int) noexcept override { return 0; }
};

class CountingLine : public UGDelay
{
public:
    void readAhead (int numSamples) noexcept override
    {
        samplesReadAhead += numSamples;
        UGDelay::readAhead (numSamples);
    }

    int samplesReadAhead = 0;
};

inline void registerLines (ugenrig::Rig& rig)
{
    rig.engine.registerModuleType (perSampleLineType, [] { return std::make_unique<PerSampleLine>(); });
    rig.engine.registerModuleType (countingLineType, [] { return std::make_unique<CountingLine>(); });
}
} // namespace looplines
