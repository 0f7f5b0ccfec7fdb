#include "engine/ugens/routing/UGBuffer.h"

#include "engine/AudioEngineImpl.h"

UGBuffer::UGBuffer()
{
    numOutputs = 1;
}

void UGBuffer::bindPorts()
{
    outputs.bind (0, &output);
}

bool UGBuffer::prepare() noexcept
{
    if (! silenceDetection)
        return true;
    const float* const samples = getOutputBuffer (0);
    const int length = engine->getSliceLength();
    // NaN compares unequal to 0 and therefore counts as sound.
    for (int i = 0; i < length; ++i)
        if (! (samples[i] == 0.0f))
            return true;
    outputs.markSilent (0);
    return true;
}

// The engine has already filled the buffer; the cursor stays where it put it.
void UGBuffer::process (int) noexcept {}

void UGBuffer::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::SilenceDetect)
        silenceDetection = message.getBoolValue();
}
