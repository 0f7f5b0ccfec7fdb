/*
 * Renders short signals through the dump module and checks the WAV file it leaves on disk, both as
 * raw bytes and through JUCE's own reader. The fixture gives a test a fresh working directory,
 * renderDump() runs the engine there and destroys it, and samples() then reads the finished file
 * back as 16-bit values. The checks cover scaling and clipping, the modes chosen by message, and a
 * file that cannot be opened. The file is complete once renderDump() has returned, so reading
 * comes after it.
 */
#include "tests/engine/ugens/UGenHarness.h"

#include "engine/VoiceManager.h"
#include "engine/ugens/meters/UGDbgDump.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

constexpr int dumpId = 7;

// Little-endian, as RIFF stores its numbers. The top byte is widened to unsigned before its shift,
// because as a promoted int it would run into the sign bit from 0x80 up. Nothing checks the bounds
// here, so the caller asserts the file's size first.
std::uint32_t read32 (const std::vector<unsigned char>& bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (std::uint32_t (bytes[at + 3]) << 24);
}

// Runs each test in its own temporary working directory, where the dump
// writes "dbgdump7.wav".
class UGDbgDumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = fs::current_path();
        // The process id and the test name keep tests that run at the same time in separate
        // folders.
        folder = fs::temp_directory_path()
                 / ("echolith-dbgdump-" + std::to_string (::getpid()) + "-"
                    + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all (folder);
        fs::create_directories (folder);
        fs::current_path (folder);
    }

    void TearDown() override
    {
        // Leave the folder before deleting it, so that the process is not left in a directory that
        // no longer exists.
        fs::current_path (previous);
        fs::remove_all (folder);
    }

    // The dump fed by host input 0; the engine is destroyed afterwards, which
    // completes the file.
    void renderDump (const std::vector<float>& input, const std::vector<int>& blocks,
                     const std::vector<EngineMessage>& messages = {}, VoiceManager* voices = nullptr)
    {
        UGenHarness patch (1);
        if (voices != nullptr)
            patch.getEngine().setVoiceManager (voices);
        patch.add (UGDbgDump::typeId, dumpId);
        patch.feed (0, dumpId, 0);
        patch.render ({ input }, blocks, messages);
        // Read while the module still exists, since destroy() ends the engine that holds it.
        openFailed = patch.module<UGDbgDump> (dumpId).hasOpenFailed();
        patch.destroy();
    }

    std::vector<unsigned char> fileBytes() const
    {
        std::ifstream in (folder / "dbgdump7.wav", std::ios::binary);
        return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
    }

    // Joins byte pairs, low byte first; the cast turns 0x8000 and above into negative values. A
    // missing file gives no bytes and so an empty result, and an odd last byte is dropped.
    std::vector<std::int16_t> samples() const
    {
        const auto bytes = fileBytes();
        std::vector<std::int16_t> result;
        for (std::size_t i = UGDbgDump::headerSize; i + 1 < bytes.size(); i += 2)
            result.push_back (static_cast<std::int16_t> (bytes[i] | (bytes[i + 1] << 8)));
        return result;
    }

    static EngineMessage toDump (EngineMessage m, int frame = 0)
    {
        return m.toOutputModule (dumpId).setSampleOffset (frame);
    }

    fs::path previous;
    fs::path folder;
    bool openFailed = false;
};

TEST_F (UGDbgDumpTest, WritesAWavFileThatAReaderOpens)
{
    renderDump (std::vector<float> (1000, 0.5f), { 256, 256, 256, 232 });
    const auto bytes = fileBytes();
    // 1000 mono samples of 2 bytes follow a 44-byte header. The RIFF size leaves out the first 8
    // bytes, 2044 - 8 = 2036, and the byte rate is 48000 * 2.
    ASSERT_EQ (bytes.size(), 2044u);
    EXPECT_EQ (std::string (bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ (read32 (bytes, 4), 2036u);
    EXPECT_EQ (read32 (bytes, 24), 48000u) << "the engine's own rate";
    EXPECT_EQ (read32 (bytes, 28), 96000u);
    EXPECT_EQ (read32 (bytes, 40), 2000u);
    // 0.5 * 32767 is 16383.5, and the fraction is cut off, not rounded.
    for (std::int16_t s : samples())
        ASSERT_EQ (s, 16383);

    juce::WavAudioFormat format;
    // The reader takes over the stream; the true flag has the stream deleted if opening fails as
    // well.
    std::unique_ptr<juce::AudioFormatReader> reader (
        format.createReaderFor (new juce::FileInputStream (juce::File ((folder / "dbgdump7.wav").string())), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->sampleRate, 48000.0);
    EXPECT_EQ (reader->numChannels, 1u);
    EXPECT_EQ (reader->bitsPerSample, 16u);
    EXPECT_EQ (reader->lengthInSamples, 1000);
    juce::AudioBuffer<float> buffer (1, 1000);
    ASSERT_TRUE (reader->read (&buffer, 0, 1000, 0, true, false));
    // JUCE divides by 32768 where the dump multiplied by 32767, so 0.5 comes back as about
    // 0.49997.
    EXPECT_NEAR (buffer.getSample (0, 999), 16383.0f / 32768.0f, 1.0e-6f);
}

TEST_F (UGDbgDumpTest, ClipsInsteadOfWrapping)
{
    const std::vector<float> input { 0.5f, 2.0f, -3.0f, std::nanf (""), -1.0f, 1.0f, 1.0e30f, -0.25f };
    // Full scale is 32767 both ways, so -1 gives -32767 and only the clipped -3 reaches -32768.
    // NaN becomes 0, and -0.25 * 32767 = -8191.75 is cut towards zero.
    const std::vector<std::int16_t> expected { 16383, 32767, -32768, 0, -32767, 32767, 32767, -8191 };
    renderDump (input, { 8 });
    EXPECT_EQ (samples(), expected);
}

TEST_F (UGDbgDumpTest, ScalesByTheValueMessage)
{
    // 0.25 * 2 is 0.5, which is written as 16383.
    renderDump (std::vector<float> (4, 0.25f), { 4 }, { toDump (makeValueMessage (2.0f)) });
    EXPECT_EQ (samples(), std::vector<std::int16_t> (4, 16383));
}

TEST_F (UGDbgDumpTest, MarksBlockStartsInModeOneAndSliceStartsInModeTwo)
{
    // A message at frame 100 cuts the first block into two slices.
    for (const int mode : { 1, 2 })
    {
        renderDump (std::vector<float> (768, 0.0f), { 256, 256, 256 },
                    { toDump (makeDumpModeMessage (mode)), toDump (makeValueMessage (1.0f), 100) });
        const auto written = samples();
        ASSERT_EQ (written.size(), 768u);
        for (std::size_t i = 0; i < written.size(); ++i)
        {
            // Block starts are frames 0, 256 and 512; mode 2 adds the slice start at 100.
            const bool marked = i % 256 == 0 || (mode == 2 && i == 100);
            ASSERT_EQ (written[i], marked ? 10000 : -10000) << "mode " << mode << ", frame " << i;
        }
    }
}

class TwoVoices : public VoiceManager
{
public:
    TwoVoices()
        : VoiceManager (2)
    {
        // One playing row out of two makes the share 0.5, written as 16383. The input of 0.9 must
        // not show in this mode.
        rows[1].state.store (playing);
    }
    int allocateVoices (int, int, int, VoiceSlot*) noexcept override { return 0; }
    int findVoices (int, int*) noexcept override { return 0; }
};

TEST_F (UGDbgDumpTest, ModeThreeWritesTheShareOfActiveVoices)
{
    TwoVoices voices;
    renderDump (std::vector<float> (10, 0.9f), { 10 }, { toDump (makeDumpModeMessage (3)) }, &voices);
    EXPECT_EQ (samples(), std::vector<std::int16_t> (10, 16383));

    renderDump (std::vector<float> (10, 0.9f), { 10 }, { toDump (makeDumpModeMessage (3)) });
    EXPECT_EQ (samples(), std::vector<std::int16_t> (10, 0)) << "no voice manager";
}

TEST_F (UGDbgDumpTest, AFileThatCannotBeOpenedSkipsTheDumpAndIsReported)
{
    // A directory that already has the dump's file name makes opening fail.
    fs::create_directory (folder / "dbgdump7.wav");
    renderDump (std::vector<float> (600, 0.5f), { 300, 300 });
    EXPECT_TRUE (openFailed);
    EXPECT_TRUE (fs::is_directory (folder / "dbgdump7.wav"));
}
} // namespace
