/*
 * Turns each slice into 16-bit samples and appends them to a WAV file, either from the input or as
 * block marks, slice marks or the share of active voices. prepare() opens the file and reserves
 * room for the header, process() fills a stack buffer according to the mode, and writeSignal()
 * stores it. The destructor goes back and writes the real header, since only then is the length
 * known. process() uses the file without testing it, so it depends on a prepare() that returned
 * true.
 */
#include "engine/ugens/meters/UGDbgDump.h"

#include "engine/AudioEngineImpl.h"
#include "engine/EngineConstants.h"
#include "engine/VoiceManager.h"

#include <cmath>
#include <limits>

namespace
{
constexpr std::int16_t markerHigh = 10000;
constexpr std::int16_t markerLow = -10000;
// The RIFF size field is 32 bits; a dump stops growing before it overflows.
constexpr std::uint32_t maxSamples = (std::numeric_limits<std::uint32_t>::max() - UGDbgDump::headerSize) / 2;

std::int16_t toPcm (float value, float scale) noexcept
{
    const float scaled = value * 32767.0f * scale;
    // Clipped, not wrapped: an overload shows as a flat top rather than a
    // jump to the other rail. NaN writes 0.
    if (! (scaled > -32768.0f))
        return scaled < 0.0f ? std::int16_t (-32768) : std::int16_t (0);
    if (scaled >= 32767.0f)
        return 32767;
    // Cuts towards zero: 0.5 at scale 1 is 16383.5 and becomes 16383. The tests above must come
    // first, as converting a float outside the range of int is undefined.
    return static_cast<std::int16_t> (static_cast<int> (scaled));
}

// Shifts instead of copying memory, so the byte order in the file does not depend on the host.
// 44100 in four bytes becomes 44 AC 00 00 in hex.
void putLittleEndian (unsigned char* at, std::uint32_t value, int bytes) noexcept
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char> (value >> (8 * i));
}
} // namespace

UGDbgDump::UGDbgDump() noexcept
{
    numInputs = 1;
    numOutputs = 0;
    active = true;
    isSink = true;
    wantsBlockCalls = true;
    wantsSampleRate = true;
}

UGDbgDump::~UGDbgDump()
{
    if (file == nullptr)
        return;
    writeHeader();
    std::fclose (file);
}

void UGDbgDump::bindPorts()
{
    inputs.bind (0, &input);
}

int UGDbgDump::beginBlock() noexcept
{
    // process() uses the mark up in the first slice it writes in mode 1, so later slices of the
    // block stay low.
    markerPending = true;
    return 1;
}

void UGDbgDump::setSampleRate (float rate)
{
    // Used only for the header, so the last rate set before destruction applies to the whole file.
    sampleRate = rate;
}

bool UGDbgDump::prepare() noexcept
{
    stride = inputs.stride (0);
    // Setting the mark again for each slice is all that separates mode 2 from mode 1.
    if (mode == 2)
        markerPending = true;
    if (file != nullptr)
        return true;

    char name[32];
    std::snprintf (name, sizeof (name), "dbgdump%i.wav", moduleId);
    // This mode empties an existing file, so a new run replaces the earlier dump of the same
    // module id.
    file = std::fopen (name, "wb");
    if (file == nullptr)
    {
        if (! openFailed)
            std::fprintf (stderr, "UGDbgDump: cannot open %s for writing\n", name);
        openFailed = true;
        return false;
    }
    // Holds the place of the header so that samples start at byte 44; writeHeader() overwrites it.
    const unsigned char placeholder[headerSize] = {};
    std::fwrite (placeholder, 1, headerSize, file);
    return true;
}

void UGDbgDump::process (int numSamples) noexcept
{
    // A slice may not be longer than engine::maxSliceLength, here and in writeSignal().
    std::int16_t samples[engine::maxSliceLength];
    if (mode == 1 || mode == 2)
    {
        for (int i = 0; i < numSamples; ++i)
            samples[i] = markerLow;
        if (markerPending)
            samples[0] = markerHigh;
        markerPending = false;
    }
    else if (mode == 3)
    {
        // Read once and held, so the dump shows one level per slice.
        const std::int16_t share = voiceShare();
        for (int i = 0; i < numSamples; ++i)
            samples[i] = share;
    }
    else
    {
        for (int i = 0; i < numSamples; ++i, input += stride)
            samples[i] = toPcm (*input, scale);
    }
    writeSignal (samples, numSamples);
}

void UGDbgDump::writeSignal (const std::int16_t* samples, int numSamples) noexcept
{
    // samplesWritten never passes maxSamples, so this cannot wrap below zero. Once the file is
    // full, count is 0 and further slices are dropped.
    const std::uint32_t room = maxSamples - samplesWritten;
    const std::uint32_t count =
        static_cast<std::uint32_t> (numSamples) < room ? static_cast<std::uint32_t> (numSamples) : room;
    unsigned char bytes[2 * engine::maxSliceLength];
    // The unsigned cast keeps the two's complement bits: -10000 becomes 55536 and is stored as F0
    // D8.
    for (std::uint32_t i = 0; i < count; ++i)
        putLittleEndian (bytes + 2 * i, static_cast<std::uint16_t> (samples[i]), 2);
    std::fwrite (bytes, 2, count, file);
    samplesWritten += count;
}

std::int16_t UGDbgDump::voiceShare() const noexcept
{
    const VoiceManager* voices = engine->getVoiceManager();
    if (voices == nullptr || voices->getNumVoices() <= 0)
        return 0;
    // Multiplying first keeps the fraction: 3 of 8 voices give 98301 / 8, written as 12287, and
    // all voices give 32767.
    return static_cast<std::int16_t> (voices->countActiveVoices() * 32767 / voices->getNumVoices());
}

void UGDbgDump::writeHeader() noexcept
{
    // The real rate, so that a reader plays the dump at the speed it was made.
    const std::uint32_t rate =
        sampleRate > 0.0f && sampleRate < 2.0e9f ? static_cast<std::uint32_t> (std::lround (sampleRate)) : 44100u;
    const std::uint32_t dataSize = samplesWritten * 2;
    unsigned char header[headerSize];
    const char* tags = "RIFF    WAVEfmt ";
    for (int i = 0; i < 16; ++i)
        header[i] = static_cast<unsigned char> (tags[i]);
    // The size leaves out the first 8 bytes of the file, hence 44 - 8 = 36 plus the data: 1000
    // samples give 2036. The limit on samples keeps this sum within 32 bits.
    putLittleEndian (header + 4, 36 + dataSize, 4);
    putLittleEndian (header + 16, 16, 4);
    putLittleEndian (header + 20, 1, 2);
    putLittleEndian (header + 22, 1, 2);
    putLittleEndian (header + 24, rate, 4);
    // Bytes per second, two for each mono sample: 96000 at 48000 Hz.
    putLittleEndian (header + 28, rate * 2, 4);
    putLittleEndian (header + 32, 2, 2);
    putLittleEndian (header + 34, 16, 2);
    header[36] = 'd';
    header[37] = 'a';
    header[38] = 't';
    header[39] = 'a';
    putLittleEndian (header + 40, dataSize, 4);
    // Leaves the file position just behind the header, so samples written afterwards would
    // overwrite the start of the data.
    std::fseek (file, 0, SEEK_SET);
    std::fwrite (header, 1, headerSize, file);
}

void UGDbgDump::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Value)
        scale = message.getFloatValue();
    else if (message.kind == EngineMessage::DumpMode)
        mode = message.getIntValue();
}
