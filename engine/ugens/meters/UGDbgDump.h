#pragma once

#include "engine/Module.h"

#include <cstdint>
#include <cstdio>

// Diagnostic sink for engine developers: writes what it sees into the 16-bit
// mono WAV file "dbgdump<module id>.wav" in the current working directory.
// Mode 0 (and any unknown mode) writes the input times the scale set by
// message Value; 1 marks block starts, 2 slice starts, 3 the share of active
// voices. Never part of a product patch.
//
// Threads: everything runs on the audio thread, file I/O included: the file
// is opened at the first prepared slice and written through the C stream's
// buffer, the header is completed when the module is destroyed. That is
// acceptable only because this module serves diagnosis.
class UGDbgDump : public Module
{
public:
    static constexpr int typeId = 0;

    UGDbgDump() noexcept;
    ~UGDbgDump() override;

    void bindPorts() override;
    int beginBlock() noexcept override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void setSampleRate (float rate) override;
    void handleMessage (const EngineMessage& message) noexcept override;

    // True once opening the file has failed (it is retried every slice).
    bool hasOpenFailed() const noexcept { return openFailed; }

    static constexpr std::uint32_t headerSize = 44;

private:
    void writeSignal (const std::int16_t* samples, int numSamples) noexcept;
    std::int16_t voiceShare() const noexcept;
    void writeHeader() noexcept;

    const float* input = nullptr;
    int stride = 0;
    std::FILE* file = nullptr;
    std::uint32_t samplesWritten = 0;
    float scale = 1.0f;
    int mode = 0;
    bool markerPending = true;
    bool openFailed = false;
    float sampleRate = 0.0f;
};
