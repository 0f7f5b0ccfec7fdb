/*
 * Writes short audio files with JUCE, loads them through the bank and compares the samples with
 * the signal they came from; further tests cover refused input, reference counts and summary
 * levels. References the tests keep go into a SampleRef, which releases them even when an
 * assertion leaves the test early. Each SampleRef is declared after its bank, so it lets go before
 * the bank is destroyed.
 */
#include "engine/SampleBank.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <memory>

namespace
{
// Releases the reference a bank call hands out.
struct Releaser
{
    void operator() (InMemorySample* sample) const { sample->release(); }
};
using SampleRef = std::unique_ptr<InMemorySample, Releaser>;

// The channels differ in frequency, so swapped channels would show. The peak of 0.5 stays clear of
// clipping in the integer formats.
float bankSignal (int channel, int frame)
{
    return 0.5f * std::sin (0.01f * static_cast<float> (frame) * static_cast<float> (channel + 1));
}

// Writes a two-channel test signal with JUCE's own writer.
void writeAudio (juce::AudioFormat& format, const juce::File& file, int frames, double rate, int bits)
{
    juce::AudioBuffer<float> buffer (2, frames);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
            buffer.setSample (c, i, bankSignal (c, i));
    // JUCE opens an output stream at the end of an existing file, so old content has to go first.
    file.deleteFile();
    // The writer takes over the stream, hence release(). Its destructor completes the file when
    // this function returns, so callers can read it straight away.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (file.createOutputStream().release(), rate, 2, bits, {}, 0));
    // ASSERT macros return from this helper alone; the calling test goes on.
    ASSERT_NE (writer, nullptr);
    ASSERT_TRUE (writer->writeFromAudioSampleBuffer (buffer, 0, frames));
}

// One file variant: the extension names the temporary file, aiff picks the writer, and bits sets
// both the depth written and the tolerance allowed.
struct FormatCase
{
    const char* extension;
    bool aiff;
    int bits;
};

class Decoding : public ::testing::TestWithParam<FormatCase>
{
protected:
    std::unique_ptr<juce::AudioFormat> makeFormat() const
    {
        if (GetParam().aiff)
            return std::make_unique<juce::AiffAudioFormat>();
        return std::make_unique<juce::WavAudioFormat>();
    }

    juce::TemporaryFile temp { juce::String (GetParam().extension) };
};
} // namespace

TEST_P (Decoding, FileDecodesIntoANamedSample)
{
    auto format = makeFormat();
    writeAudio (*format, temp.getFile(), 3000, 48000.0, GetParam().bits);
    SampleBank bank;
    const juce::String path = temp.getFile().getFullPathName();
    SampleRef sample (bank.loadFromFile (path));
    ASSERT_NE (sample, nullptr);
    EXPECT_EQ (sample->getName(), path);
    EXPECT_EQ (sample->getNumChannels(), 2);
    EXPECT_EQ (sample->getNumFrames(), 3000);
    EXPECT_EQ (sample->getSampleRate(), 48000.0f);
    // A 16-bit step is 1/32768, so this allows two steps. A 24-bit step is about 1.2e-7 and fits
    // well within 1e-6.
    const float tolerance = GetParam().bits == 16 ? 1.0f / 16384.0f : 1e-6f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 3000; i += 7)
            ASSERT_NEAR (sample->getBaseLevel().getChannel (c)[i], bankSignal (c, i), tolerance);

    SampleRef again (bank.loadFromFile (path));
    EXPECT_EQ (again.get(), sample.get()) << "a stored name is not decoded again";
    EXPECT_EQ (bank.getNumSamples(), 1);
}

TEST_P (Decoding, StreamsDecodeEveryTimeAndTheBankKeepsTheFirst)
{
    auto format = makeFormat();
    writeAudio (*format, temp.getFile(), 100, 44100.0, GetParam().bits);
    SampleBank bank;
    SampleRef first (bank.loadFromStream ("noise", temp.getFile().createInputStream()));
    SampleRef second (bank.loadFromStream ("noise", temp.getFile().createInputStream()));
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    // Unlike a file path, a stream name that is already stored does not stop decoding. The second
    // sample stays out of the bank and lives by the caller's reference.
    EXPECT_NE (first.get(), second.get());
    SampleRef stored (bank.find ("noise"));
    EXPECT_EQ (stored.get(), first.get());
}

INSTANTIATE_TEST_SUITE_P (WavAndAiff, Decoding,
                          ::testing::Values (FormatCase { ".wav", false, 32 }, FormatCase { ".wav", false, 16 },
                                             FormatCase { ".aiff", true, 16 }, FormatCase { ".aif", true, 24 }));

TEST (SampleBank, WhatIsNotAudioGivesNull)
{
    juce::TemporaryFile text (".wav");
    // The text starts with the tag of a real WAV file, so a check of the first four bytes would
    // not be enough to refuse it.
    ASSERT_TRUE (text.getFile().replaceWithText ("RIFF this is not audio at all"));
    SampleBank bank;
    EXPECT_EQ (bank.loadFromFile (text.getFile().getFullPathName()), nullptr);
    EXPECT_EQ (bank.loadFromFile ("/nonexistent/folder/none.wav"), nullptr);
    EXPECT_EQ (bank.loadFromFile ("relative/name.wav"), nullptr);
    // false means the stream does not copy the 7 bytes; the string literal outlives it.
    EXPECT_EQ (bank.loadFromStream ("x", std::make_unique<juce::MemoryInputStream> ("garbage", 7, false)), nullptr);
    EXPECT_EQ (bank.loadFromStream ("x", nullptr), nullptr);

    juce::TemporaryFile empty (".wav");
    juce::WavAudioFormat wav;
    // This file has a proper header, so it is refused for its length and not for its format.
    writeAudio (wav, empty.getFile(), 0, 44100.0, 16);
    EXPECT_EQ (bank.loadFromFile (empty.getFile().getFullPathName()), nullptr) << "no frames";
    EXPECT_EQ (bank.getNumSamples(), 0);
}

TEST (SampleBank, ReferencesKeepARemovedSampleAlive)
{
    SampleBank bank;
    const float data[] = { 1.0f, 2.0f, 3.0f };
    const float* channels[] = { data };
    SampleRef sample (bank.addSample ("a", 1000.0f, 1, 3, channels));
    // One reference belongs to the bank and one to the caller.
    EXPECT_EQ (sample->getReferenceCount(), 2);
    bank.remove ("a");
    // Removing a name that is gone must not release again, or the count would reach 0 while the
    // caller still holds the sample.
    bank.remove ("a");
    EXPECT_EQ (bank.getNumSamples(), 0);
    EXPECT_EQ (sample->getReferenceCount(), 1);
    EXPECT_EQ (sample->getBaseLevel().getChannel (0)[2], 3.0f);
    EXPECT_EQ (bank.find ("a"), nullptr);
}

TEST (SampleBank, SummaryLevelsStopOnceTheThresholdIsCovered)
{
    SampleBank none (0);
    std::vector<float> data (10000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<float> (i % 100) - 50.0f;
    // The pattern runs from -50 to 49, so 80 can come from the last frame alone.
    data[9999] = 80.0f;
    const float* channels[] = { data.data() };
    SampleRef plain (none.addSample ("a", 1.0f, 1, 10000, channels));
    EXPECT_EQ (plain->getNumLevels(), 1);

    SampleBank bank (100000);
    EXPECT_TRUE (bank.summariesEnabled());
    SampleRef sample (bank.addSample ("a", 1.0f, 1, 10000, channels));
    ASSERT_EQ (sample->getNumLevels(), 3);
    EXPECT_EQ (sample->getLevel (1).scale, 64.0f);
    EXPECT_EQ (sample->getLevel (2).scale, 4096.0f);
    // 10000 / 64 = 156.25 rounds up to 157 points, and 157 / 64 rounds up to 3 on the next level.
    EXPECT_EQ (sample->getLevel (1).numPoints, 157);
    EXPECT_EQ (sample->getLevel (2).numPoints, 3);
    EXPECT_EQ (sample->getLevel (1).getMaxima (0)[156], 80.0f) << "the last point covers the remaining 16 frames";
    // Point 156 starts at frame 156 * 64 = 9984, where the pattern gives 84 - 50 = 34 and rises
    // from there.
    EXPECT_EQ (sample->getLevel (1).getMinima (0)[156], 34.0f);
    EXPECT_EQ (sample->getLevel (2).getMaxima (0)[2], 80.0f);
    EXPECT_EQ (sample->getLevel (2).getMinima (0)[0], -50.0f);
    // The coarsest level whose scale does not exceed the request is chosen: 100 gives 64, 10 falls
    // back to the base level, and 1e6 gives 4096.
    EXPECT_EQ (&sample->getLevelForScale (100.0f), &sample->getLevel (1));
    EXPECT_EQ (&sample->getLevelForScale (10.0f), &sample->getLevel (0));
    EXPECT_EQ (&sample->getLevelForScale (1e6f), &sample->getLevel (2));
}
