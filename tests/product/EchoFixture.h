/*
 * Drives the plug-in's processor as a host would and measures what comes out. A test calls
 * prepare() to set channels and block size, apply() to set the parameters, then render() to pass
 * signals through in blocks; the static helpers build input and evaluate output. The processor
 * keeps its state between render() calls, so consecutive calls continue one stream.
 */
#pragma once

#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/core/processor/TestProcessor.h"
#include "product/EcholithParameters.h"
#include "product/PluginProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// A processor made the way hosts make it, at 48 kHz, with every parameter
// set explicitly and the glides settled at their targets.
class EchoFixture : public ::testing::Test
{
protected:
    static constexpr double rate = 48000.0;
    static constexpr int blockSize = 512;

    // Normalised values; the rest of each test changes what it needs.
    struct Settings
    {
        float noise = 0.0f;
        float delay = 0.25f;
        float tempoSync = 0.0f;
        float syncRate = 0.5f;
        float feedback = 0.0f;
        float highpass = 0.0f;
        float reverse = 0.0f;
        float mix = 1.0f;
        float volume = 0.8695f;
        float flutter = 0.0f;
    };

    using Channels = std::vector<std::vector<float>>;

    // The cast is unchecked: createPluginFilter() has to return a PluginProcess.
    EchoFixture()
        : processor (static_cast<PluginProcess*> (createPluginFilter()))
    {
    }

    // The channel counts go in before prepareToPlay(); render() reads them back to size its
    // buffers.
    void prepare (int ins = 2, int outs = 2, int maximumBlock = blockSize)
    {
        processor->setPlayConfigDetails (ins, outs, rate, maximumBlock);
        processor->prepareToPlay (rate, maximumBlock);
    }

    void apply (const Settings& s)
    {
        // The position in this array is the parameter index, so its order must follow the
        // plug-in's parameter numbering, not that of Settings.
        const float values[echolith::numParameters] = { s.noise,    s.delay,   s.tempoSync, s.syncRate, s.feedback,
                                                        s.highpass, s.reverse, s.mix,       s.volume,   s.flutter };
        for (int index = 0; index < echolith::numParameters; ++index)
            processor->setParameterValue (index, 0, values[index]);
        // Comes after the values, so that the glides start out at the new targets instead of
        // moving towards them during the render.
        processor->reset();
    }

    // Renders the inputs in blocks of the given lengths, repeated as needed;
    // returns as many output channels as the processor has.
    Channels render (const Channels& inputs, std::vector<int> blocks = { blockSize })
    {
        // The first channel sets the length. The others must be at least as long, and there must
        // be one for each input of the processor.
        const auto length = static_cast<int> (inputs.front().size());
        const auto channels = std::max (processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels());
        Channels outputs (static_cast<size_t> (processor->getTotalNumOutputChannels()),
                          std::vector<float> (static_cast<size_t> (length)));

        juce::AudioBuffer<float> buffer (channels, *std::max_element (blocks.begin(), blocks.end()));
        juce::MidiBuffer midi;
        size_t nextBlock = 0;
        for (int start = 0; start < length;)
        {
            // Block lengths must be positive, or the loop would not advance. The last block is cut
            // to what remains: 1000 samples in blocks of 100 and 300 run as 100, 300, 100, 300,
            // 100, 100.
            const auto n = std::min (blocks[nextBlock++ % blocks.size()], length - start);
            // Wraps the start of the larger buffer without copying, so the processor sees exactly
            // n samples.
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), channels, 0, n);
            // Processing is in place: without this, channels beyond the inputs would still hold
            // the previous block's output.
            block.clear();
            for (int c = 0; c < processor->getTotalNumInputChannels(); ++c)
                std::copy_n (inputs[(size_t) c].begin() + start, n, block.getWritePointer (c));
            {
                const juce::ScopedLock lock (processor->getCallbackLock());
                processor->processBlock (block, midi);
            }
            for (size_t c = 0; c < outputs.size(); ++c)
                std::copy_n (block.getReadPointer ((int) c), n, outputs[c].begin() + start);
            start += n;
        }
        return outputs;
    }

    static Channels silence (int channels, int length)
    {
        return Channels ((size_t) channels, std::vector<float> ((size_t) length, 0.0f));
    }

    // Positions are not checked and must lie below the length.
    static Channels impulses (int channels, int length, std::vector<int> at)
    {
        auto signal = silence (channels, length);
        for (auto& channel : signal)
            for (auto position : at)
                channel[(size_t) position] = 1.0f;
        return signal;
    }

    // Searches from up to but not including to, by magnitude, and returns an index into the whole
    // signal. In 0, 0.2, -0.9, 0.9 the range 1 to 4 gives 2, as the first of equals wins; an empty
    // range gives from.
    static int loudestIn (const std::vector<float>& signal, int from, int to)
    {
        const auto first = signal.begin() + from;
        return from
               + static_cast<int> (std::max_element (first, signal.begin() + to,
                                                     [] (float a, float b) { return std::abs (a) < std::abs (b); })
                                   - first);
    }

    // Sum of squares over the same kind of half-open range, in double so that long signals lose
    // little to rounding.
    static double energy (const std::vector<float>& signal, int from, int to)
    {
        double sum = 0.0;
        for (int i = from; i < to; ++i)
            sum += static_cast<double> (signal[(size_t) i]) * signal[(size_t) i];
        return sum;
    }

    // The engine gain of a Volume setting: cubed over 0.01 .. 2.
    static float volumeGain (float normalized) { return 0.01f + 1.99f * normalized * normalized * normalized; }

    // JUCE and the temporary home are declared before the processor, so they exist when it is
    // created and outlast it.
    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    std::unique_ptr<PluginProcess> processor;
};
