#pragma once

// The host transport as tempo-aware modules see it. Written and read on the
// audio thread only.
struct EngineTransport
{
    int timeSigNumerator = 4;
    int timeSigDenominator = 4;
    float tempo = 120.0f;
    double ppqPosition = 0.0;
    double loopStart = 0.0;
    double loopEnd = 4.0;
    bool playing = false;
    bool recording = false;
    bool looping = false;
};
