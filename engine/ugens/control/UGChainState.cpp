#include "engine/ugens/control/UGChainState.h"

#include "engine/Chain.h"

UGChainState::UGChainState()
{
    numOutputs = 2;
}

void UGChainState::bindPorts()
{
    outputs.bind (0, &chainOutput);
    outputs.bind (1, &voiceOutput);
    chainNumber = static_cast<float> (chainIndex);
}

// The voice is read afresh every slice: a voice start may re-assign the chain.
bool UGChainState::prepare() noexcept
{
    voiceNumber = static_cast<float> (ownChain->getVoiceId());
    outputs.markConstant (0);
    outputs.markConstant (1);
    return true;
}

void UGChainState::process (int) noexcept
{
    *chainOutput++ = chainNumber;
    *voiceOutput++ = voiceNumber;
}

void UGChainState::handleMessage (const EngineMessage&) noexcept {}
