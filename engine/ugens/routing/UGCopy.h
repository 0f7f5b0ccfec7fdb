#pragma once

#include "engine/Module.h"
#include "engine/ugens/shared/UnaryCursors.h"

// Passes its input through unchanged: the exit towards host outputs, and a
// fixed junction that other modules can be re-wired behind.
class UGCopy : public Module
{
public:
    static constexpr int typeId = 5;

    UGCopy();

    void bindPorts() override;
    bool prepare() noexcept override;
    Again preparesAgain() const noexcept override { return Again::idle; }
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;

private:
    UnaryCursors io;
};
