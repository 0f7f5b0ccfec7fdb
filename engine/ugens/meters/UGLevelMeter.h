#pragma once

#include "engine/Module.h"
#include "engine/ugens/meters/LevelMeterData.h"

// Peak meter with clip detection for the panel. It has no output; the engine
// processes it as a sink and the editor polls its LevelMeterData through
// AudioEngine::getMeterData. The level follows each new peak at once and
// falls by 0.9999 per sample; a sample above full scale flags a clip for one
// second unless the reader acknowledges it earlier.
//
// Threads: the module itself belongs to the audio thread; the message thread
// touches only the LevelMeterData it points at, under that record's rules.
class UGLevelMeter : public Module
{
public:
    static constexpr int typeId = 33;

    UGLevelMeter();

    void bindPorts() override;
    bool prepare() noexcept override;
    Again preparesAgain() const noexcept override { return Again::idle; }
    void process (int numSamples) noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;
    void* getMeterData() noexcept override;
    void reset() noexcept override;

private:
    const float* in = nullptr;
    int stride = 0;
    LevelMeterData data;
};
