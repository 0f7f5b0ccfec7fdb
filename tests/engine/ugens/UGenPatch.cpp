/*
 * Renders small patches in an engine of their own, fed by players that replay a given list of
 * samples. The patch constructor registers the player type, so players can be added at once; each
 * player is filled through the reference that addPlayer returns or by its arguments. Messages
 * queue up in the patch until the next render, which hands them to the engine and joins the blocks
 * per channel.
 */
#include "UGenPatch.h"

#include <cmath>
#include <utility>

namespace ugentest
{
bool Player::prepare() noexcept
{
    switch (rate)
    {
        case Rate::silent: outputs.markSilent (0); break;
        case Rate::constant: outputs.markConstant (0); break;
        case Rate::audio: outputs.markAudioRate (0); break;
        // Control rate sets no mark here, yet process still writes one value per frame, just as
        // for audio rate.
        case Rate::control: break;
    }
    return true;
}

void Player::process (int numSamples) noexcept
{
    if (rate == Rate::silent)
        outputs.skip (0);
    else if (rate == Rate::constant)
        outputs.write (0, at (position));
    else
        for (int i = 0; i < numSamples; ++i)
            outputs.write (0, at (position + static_cast<std::size_t> (i)));
    // The position moves by the whole slice even when one value or none was written, so after a
    // first slice of 64 frames a constant player writes samples[64] next.
    position += static_cast<std::size_t> (numSamples);
}

float Player::at (std::size_t frame) const noexcept
{
    if (samples.empty())
        return 0.0f;
    return frame < samples.size() ? samples[frame] : samples.back();
}

UGenPatch::UGenPatch()
{
    engine.registerModuleType (Player::typeId, [] { return std::make_unique<Player>(); });
    engine.setSampleRate (sampleRate);
    engine.setNumOutputs (channels);
}

int UGenPatch::add (int typeId, int id)
{
    return engine.addModule (typeId, outChain, id);
}

Player& UGenPatch::addPlayer (int id, std::vector<float> samples, Player::Rate rate)
{
    add (Player::typeId, id);
    Player& player = module<Player> (id);
    player.samples = std::move (samples);
    player.rate = rate;
    return player;
}

void UGenPatch::connect (int sourceId, int sourceOutput, int destinationId, int destinationInput)
{
    engine.connect (outChain, sourceId, sourceOutput, outChain, destinationId, destinationInput);
}

void UGenPatch::bindOutput (int channel, int id, int output)
{
    engine.bindOutput (channel, id, output);
    engine.enableOutput (channel, true);
}

void UGenPatch::send (EngineMessage message, int id)
{
    pending.push_back (message.toOutputModule (id));
}

std::array<std::vector<float>, UGenPatch::channels> UGenPatch::render (const std::vector<int>& blocks)
{
    engine.enableProcessing();
    std::array<std::vector<float>, channels> result;
    for (const int n : blocks)
    {
        std::array<std::vector<float>, channels> block;
        float* pointers[channels];
        for (int c = 0; c < channels; ++c)
        {
            block[c].assign (static_cast<std::size_t> (n), 0.0f);
            pointers[c] = block[c].data();
        }
        engine.process (nullptr, pointers, n, pending, false);
        // Clearing inside the loop delivers each message once, with the first block, so its offset
        // counts from the start of the render. If the block list is empty, the messages stay
        // queued for the next call.
        pending.clear();
        for (int c = 0; c < channels; ++c)
            result[c].insert (result[c].end(), block[c].begin(), block[c].end());
    }
    return result;
}

std::vector<float> testSignal (int numSamples)
{
    std::vector<float> signal (static_cast<std::size_t> (numSamples));
    // The two sines repeat about every 203 and 13.4 frames, and their sum stays within 0.9 of
    // zero.
    for (int i = 0; i < numSamples; ++i)
        signal[static_cast<std::size_t> (i)] =
            0.6f * std::sin (0.031f * static_cast<float> (i)) + 0.3f * std::sin (0.47f * static_cast<float> (i) + 1.0f);
    return signal;
}
} // namespace ugentest
