/*
 * Renders each program of the factory bank in five variants and compares a 64-bit hash of the
 * output with a stored table. For each pair, renderProgram sets the tempo, the program's values
 * and the variant's overrides, then feeds the processor the same fixed noise in uneven blocks, and
 * hashBits folds the result into one number. The table's rows follow the order of the bank and its
 * columns the order of the variants, so neither can be reordered alone.
 */
#include "EchoFixture.h"

#include "support/ResourceFiles.h"

#include <cstdint>
#include <cstring>

// Every factory program, rendered with the settings a musician changes most
// (tempo sync, flutter, reverse), must come out with exactly the bits it had
// before the engine was made faster: a speed-up may not change the sound.
// The hashes were rendered with the per-sample engine; the i386 build does
// its float maths in SSE, so they hold there too.
namespace
{
using Channels = std::vector<std::vector<float>>;

constexpr int renderLength = 96000; // 2 s at 48 kHz
// Uneven host blocks, so that slices start at every kind of position.
const std::vector<int> hostBlocks = { 512, 33, 256, 1, 480, 64 };

// The attribute names in a program's Parameters element, in the order of the echolith indices:
// renderProgram uses one index for both the name and the parameter. A name that matches no
// attribute reads as 0.0 without an error, and shows only as a wrong hash.
const char* const parameterNames[echolith::numParameters] = {
    "Noise", "Delay", "TempoSync", "SyncRate", "Feedback", "Highpass", "Reverse", "Mix", "Volume", "Flutter",
};

// A host tempo and three values laid over a program. A negative value leaves the program's own in
// place, while 0 counts as an override and switches the parameter to its lowest setting.
struct Variant
{
    const char* name;
    double bpm;
    float tempoSync; // negative: as the program has it
    float flutter;
    float reverse;
};

// The position here is the column in expectedHashes. An added variant widens the table, and rows
// without a hash for it hold 0 there, so the test fails until they are filled in.
const Variant variants[] = {
    { "as stored", 120.0, -1.0f, -1.0f, -1.0f },
    { "tempo sync", 97.0, 1.0f, -1.0f, -1.0f },
    { "flutter", 120.0, -1.0f, 0.8f, -1.0f },
    { "reverse", 120.0, -1.0f, -1.0f, 1.0f },
    { "sync, flutter and reverse", 140.0, 1.0f, 1.0f, 1.0f },
};
constexpr int numVariants = static_cast<int> (std::size (variants));

// FNV-1a over the bits of every sample, channel after channel.
std::uint64_t hashBits (const Channels& channels)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const auto& channel : channels)
        for (const float sample : channel)
        {
            // The bits are copied, not the value converted, so even 0.0 and -0.0, which compare
            // equal, give different hashes.
            std::uint32_t bits;
            std::memcpy (&bits, &sample, sizeof bits);
            for (int byte = 0; byte < 4; ++byte)
            {
                // Shifting takes the lowest byte first whatever the machine's byte order: 1.0f is
                // 0x3f800000 and goes in as 00, 00, 80, 3f.
                hash ^= (bits >> (8 * byte)) & 0xffu;
                // The product wraps modulo 2^64, which is defined for unsigned numbers and part of
                // the hash.
                hash *= 1099511628211ull;
            }
        }
    return hash;
}

// Noise from a fixed linear congruential sequence, the same on every build.
Channels noise (int length)
{
    Channels channels (2, std::vector<float> ((size_t) length));
    // Declared outside the loop, so the second channel continues the sequence and differs from the
    // first; a mix-up of the channels would change the hash.
    std::uint32_t state = 20261214u;
    for (auto& channel : channels)
        for (auto& sample : channel)
        {
            state = state * 1664525u + 1013904223u;
            // The upper 24 bits fit a float exactly, and dividing by 2^24 does not round. The
            // range is -0.5 up to just below 0.5: 0 gives -0.5, 8388608 gives 0.0 and 16777215
            // gives 0.49999994.
            sample = static_cast<float> (state >> 8) / 16777216.0f - 0.5f;
        }
    return channels;
}

// Per program (in bank order) the hash of each variant above.
const std::uint64_t expectedHashes[][numVariants] = {
    { 0x52813b657a875a09ull, 0x8e21af1c05461e2eull, 0xcd81ca4f36ca75d0ull, 0x46c478dfbcd4e067ull,
      0xcbced5f6ecb87196ull },
    { 0x2e2857fdd12cbb43ull, 0xc5ea3fac9939749cull, 0x259378ad3ae3b04full, 0x944daf10545b15aaull,
      0x948b0ca5c2b2846aull },
    { 0xb63afe9742e12627ull, 0xc4b1b6a52bf33871ull, 0x98041a6160905c0bull, 0x44ee169c2b307ffaull,
      0x37629160d3e394faull },
    { 0xf716ecd9791b35feull, 0x74da8360379f8d58ull, 0x57cfd5e3d828dfd4ull, 0xd9179bd69107acd5ull,
      0x578ca22c6b3089b6ull },
    { 0x098f9cb153d01dc0ull, 0xb7e90a317fe28aafull, 0x5880307e8ff38089ull, 0x0e014b81a1fb96d9ull,
      0xddeea6b805d06709ull },
    { 0x59f657c30e303abaull, 0x6438441a5fe87887ull, 0x786182b727a8512cull, 0xde4e0e462954c4c7ull,
      0x501e648df8ee50b8ull },
    { 0xc39e86f292cb5aadull, 0x62180907f19da3d4ull, 0x00741671f747b917ull, 0x163d4e3d50fc765aull,
      0x84c06abfedefbefeull },
    { 0x0b05908fd9400ee3ull, 0x57a5ff396aa0788cull, 0x0654a4668498ee16ull, 0xa2783f70e8b56491ull,
      0xb2ea2758367c78f5ull },
    { 0x3b4c822aeee653f1ull, 0x278acc060ca0db35ull, 0x170d8a922f5333feull, 0xd0457cf511f8e939ull,
      0xffb05afc4ada8256ull },
    { 0x832b1672d693933bull, 0x2aeb6a0e58b6d8b7ull, 0x103915471c46eb20ull, 0x7be8a1829986c69dull,
      0x7f67c487730c2b0dull },
    { 0x91981069cbc7ade3ull, 0x07495b222b2ba125ull, 0x18f45bd88b2496f0ull, 0x7109b1832926c5c1ull,
      0xeff7f3d78d781865ull },
    { 0x42e3896fe4586588ull, 0x6bab0f33fcd404b1ull, 0x1974c40aeb189235ull, 0x495cdf86cb63ecb2ull,
      0x86ff04c3430cdf5bull },
    { 0x96bb983edc7eccf2ull, 0x3b288b459930b060ull, 0xbf0875436141e50cull, 0x93224ac0ea5471ecull,
      0x2f20d2d5d559b808ull },
    { 0xd0f08e7d0dd42f3bull, 0xe1af60b16fe73ae8ull, 0xa9a3f11f998c5489ull, 0x89448a562b4052a1ull,
      0xa149486a3757bc63ull },
    { 0xcb551ac8d4b585d1ull, 0x28352cab9c39b7fdull, 0xe4b77f0cfba1fc39ull, 0xe5a10d920424bda8ull,
      0x7927e7da7684cb11ull },
    { 0xc0024f68fa445431ull, 0xd2f93c2822c8d782ull, 0x64fc95ffaa627020ull, 0xcb09bb7543fb1a9cull,
      0x1fbf437f2cbc6f04ull },
    { 0x2f24e74eb136a44full, 0x655c3556aeed1160ull, 0x517b17b23133794dull, 0x366a23d7f1bbb292ull,
      0x0aa3b6ac65a418f3ull },
    { 0x3920657f24f20dc1ull, 0xd7a2f7b7fd1cb02eull, 0x1c1157fb31a0dac0ull, 0x826647bb741fa77full,
      0xad35924b045ee724ull },
    { 0x3f352566cf0c917eull, 0x9aade20fa71eee5cull, 0xa203e099baac933full, 0x6b86f96513aa1d30ull,
      0xbe244640fe4b95e9ull },
    { 0x71f854693cd180ccull, 0xfc4f1c7bf944d66dull, 0x37a0aec4197c84d9ull, 0x547e56efbce37c65ull,
      0x3e4b2404f80b9669ull },
    { 0x13e584dd45d2df69ull, 0x42678296c0671eeaull, 0x92f7d7c7032982ffull, 0x7261ffa6cea106dcull,
      0xd2012df365f5b0b7ull },
    { 0xf9b619b836f5f30dull, 0xc1f11258616367b4ull, 0x562f7306b9b489a8ull, 0x88600a88310ddecdull,
      0x9bd04ae595714372ull },
    { 0xefdc7e42e326d1c0ull, 0x29e3c2cd0cbe2290ull, 0x4ec5ebaf6bd83866ull, 0xc37660fa33523c96ull,
      0xf2e98badecd89addull },
    { 0xbe214258fd323ec1ull, 0xc5a87ae782d3f5e4ull, 0xc5a87ae782d3f5e4ull, 0xdbc52d07917a00f6ull,
      0xdf99092a47ae9f39ull },
    { 0x48b012bc98b8a375ull, 0xd914c9c910046f74ull, 0xd776863a18679036ull, 0xbc9498147fbdacc3ull,
      0xba0b8df55ded455aull },
    { 0xafd8b6454fa48ebdull, 0xafd8b6454fa48ebdull, 0xafd8b6454fa48ebdull, 0xafd8b6454fa48ebdull,
      0xafd8b6454fa48ebdull },
    { 0x0b5617b23193792dull, 0xb89868df67dd940bull, 0xa11206ebdc1ff775ull, 0xef1419a245a917deull,
      0xd0d071f5bd8510a9ull },
    { 0x0f6fac65cb6f5128ull, 0x413abbacf9f4e6e0ull, 0x4d2a11637a28f11dull, 0xeb8868f8ea96abc5ull,
      0x72efc391d5da5935ull },
};

class FactoryRenderBits : public EchoFixture
{
protected:
    // A fatal failure in here keeps GoogleTest from running the test body, so the body can use the
    // bank without checking it again.
    void SetUp() override
    {
        bank = juce::parseXML (testing_resources::resourceFile ("plugin", "default.xml"));
        ASSERT_NE (bank, nullptr);
    }

    std::uint64_t renderProgram (const juce::XmlElement& values, const Variant& variant)
    {
        // Lives only as long as this call, while the processor keeps a pointer to it; hence the
        // setPlayHead (nullptr) before the return.
        FakePlayHead host;
        host.position.setBpm (variant.bpm);
        host.position.setIsPlaying (true);
        processor->setPlayHead (&host);
        prepare();
        for (int index = 0; index < echolith::numParameters; ++index)
            processor->setParameterValue (index, 0,
                                          static_cast<float> (values.getDoubleAttribute (parameterNames[index])));
        // These must follow the program's own values, which would otherwise overwrite them. For
        // the "reverse" variant only the last entry passes the test below, and sync and flutter
        // stay as stored.
        const std::pair<int, float> overrides[] = { { echolith::tempoSync, variant.tempoSync },
                                                    { echolith::flutter, variant.flutter },
                                                    { echolith::reverse, variant.reverse } };
        for (const auto& [index, value] : overrides)
            if (value >= 0.0f)
                processor->setParameterValue (index, 0, value);
        // The test's renders follow one another on the fixture's processor, and anything left from
        // the last one would change the bits of this one. The reset therefore comes after all the
        // values are set and right before the first block.
        processor->reset();
        const auto hash = hashBits (render (noise (renderLength), hostBlocks));
        processor->setPlayHead (nullptr);
        return hash;
    }

    // Owns the elements that the test walks through and passes to renderProgram, so it has to
    // outlive the loop.
    std::unique_ptr<juce::XmlElement> bank;
};

TEST_F (FactoryRenderBits, EveryProgramRendersTheReferenceBits)
{
    // The loop below indexes the table by program, so a bank longer than the table has to stop
    // here, before a read past its end.
    ASSERT_EQ (bank->getNumChildElements(), static_cast<int> (std::size (expectedHashes)));
    int number = 0;
    for (auto* program : bank->getChildIterator())
    {
        const auto* values = program->getChildByName ("Parameters");
        ASSERT_NE (values, nullptr);
        // A mismatch does not end the loop, so one run reports all the programs and variants whose
        // sound has changed.
        for (int v = 0; v < numVariants; ++v)
            EXPECT_EQ (renderProgram (*values, variants[v]), expectedHashes[number][v])
                << "program " << number + 1 << " (" << program->getStringAttribute ("Name") << "), "
                << variants[v].name;
        ++number;
    }
}
}
