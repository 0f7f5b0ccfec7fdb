#include "engine/AudioEngine.h"
#include "engine/VoiceManager_Unmanaged.h"
#include "engine/ugens/UGenRig.h"
#include "engine/ugens/arithmetic/UG2Add.h"
#include "engine/ugens/arithmetic/UG2Multiply.h"
#include "engine/ugens/delay/DelayRing.h"
#include "engine/ugens/delay/UGDelay.h"
#include "engine/ugens/filters/UGDLFilter.h"
#include "engine/ugens/routing/UGCopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A voice chain's loop prepares its modules again, keeping what the last
// slice decided, while nothing they decided from changes. Whatever does
// change must make the chain prepare them afresh: the same loop with a
// module that never prepares again (a copy on the chain) prepares afresh
// every slice, and both must give the same bits.
namespace preparedagain
{
using ugenrig::Flags;
using ugenrig::SignalSource;

// A copy whose chain must prepare it afresh every slice.
class CopyPreparingAfresh : public UGCopy
{
public:
    static constexpr int typeId = 52101;

    Again preparesAgain() const noexcept override { return Again::never; }
};

constexpr int preparedAgainBlock = 32;
constexpr int preparedAgainBlocks = 16;

enum class Change
{
    signalStarts,
    resonanceMoves,
    gainValue,
    filterMode,
    cutoffSteps,
    cutoffStepsInChain,
    sampleRate
};

struct ChangeCase
{
    const char* name;
    Change change;
    // The output chain reads a copy of the signal on the voice chain, off
    // the loop, whose flags follow the signal's, beside the line, whose
    // flags hold.
    bool probeSignalCopy = false;
};

void PrintTo (const ChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<float> wave (float base, float swing, float rate)
{
    std::vector<float> samples;
    for (int i = 0; i < 2 * preparedAgainBlocks * preparedAgainBlock; ++i)
        samples.push_back (base + swing * std::sin (rate * static_cast<float> (i)));
    return samples;
}

// An engine with test sources in its global chain, rendered in blocks,
// each with the messages posted since the last.
class SourcedEngine
{
protected:
    static constexpr int global = engine::globalChainIndex;
    static constexpr int output = engine::outputChainIndex;

    SourcedEngine()
    {
        engine.registerModuleType (SignalSource::typeId, [] { return std::make_unique<SignalSource>(); });
        engine.registerModuleType (CopyPreparingAfresh::typeId, [] { return std::make_unique<CopyPreparingAfresh>(); });
    }

    SignalSource& source (int id) { return dynamic_cast<SignalSource&> (*engine.getModule (global, id)); }

    void addSource (int id, Flags flags, std::vector<float> samples)
    {
        engine.addModule (SignalSource::typeId, global, id);
        source (id).set (flags, std::move (samples));
    }

    void renderBlocks (std::vector<float>& out)
    {
        for (int block = 0; block < preparedAgainBlocks; ++block)
        {
            std::vector<float> samples (static_cast<std::size_t> (preparedAgainBlock));
            float* outputs[] = { samples.data() };
            engine.process (nullptr, outputs, preparedAgainBlock, messages, false);
            messages.clear();
            out.insert (out.end(), samples.begin(), samples.end());
        }
    }

    VoiceManager_Unmanaged voices { 1 };
    AudioEngine engine;
    std::vector<EngineMessage> messages;
};

// global sources → voice chain 0: signal + gain × line → adder → filter →
// line; the output chain copies the line out, straight or through the copy.
class PreparedLoop : private SourcedEngine
{
public:
    PreparedLoop (bool freshEachSlice, Change change, bool probeSignalCopy)
    {
        engine.setVoiceManager (&voices);
        addSource (signal, Flags::silent, wave (0.0f, 1.0f, 0.05f));
        addSource (delayTime, Flags::constant, { 9.5f });
        // Constant in each slice, but stepping: the filter glides after it.
        addSource (cutoff, Flags::constant, wave (-0.3f, 0.2f, 0.004f));
        addSource (resonance, Flags::constant, { 0.4f });
        for (const auto& [type, id] : { std::pair { UG2Add::typeId, int (adder) },
                                        { UGDLFilter::typeId, int (filter) },
                                        { UGDelay::typeId, int (line) },
                                        { UG2Multiply::typeId, int (gain) } })
            engine.addModule (type, voice, id);
        const DelayConfiguration maximum { DelayConfiguration::maximumDelay, 20 };
        engine.configureModule (voice, line, &maximum);
        engine.connect (global, signal, 0, voice, adder, 0);
        engine.connect (voice, gain, 0, voice, adder, 1);
        engine.connect (voice, adder, 0, voice, filter, 0);
        // Through a unit multiply on the voice chain, whose slice the filter
        // must not read before it has run.
        if (change == Change::cutoffStepsInChain)
        {
            engine.addModule (UG2Multiply::typeId, voice, cutoffScaler);
            engine.connect (global, cutoff, 0, voice, cutoffScaler, 0);
            engine.connect (voice, cutoffScaler, 0, voice, filter, 1);
            messages.push_back (makeValueMessage (1.0f).toVoiceChainModule (voice, cutoffScaler));
        }
        else
        {
            engine.connect (global, cutoff, 0, voice, filter, 1);
        }
        engine.connect (global, resonance, 0, voice, filter, 2);
        engine.connect (voice, filter, 0, voice, line, 0);
        engine.connect (global, delayTime, 0, voice, line, 1);
        engine.connect (voice, line, 0, voice, gain, 0);
        // The copy runs only when something reads it.
        if (freshEachSlice)
        {
            engine.addModule (CopyPreparingAfresh::typeId, voice, freshCopy);
            engine.connect (voice, line, 0, voice, freshCopy, 0);
        }
        const int lineRead = freshEachSlice ? freshCopy : line;
        // So does the output chain's: what it reads from the voice chain is
        // the other side of the change.
        engine.addModule (freshEachSlice ? CopyPreparingAfresh::typeId : UGCopy::typeId, output, probe);
        if (probeSignalCopy)
        {
            engine.addModule (UGCopy::typeId, voice, signalCopy);
            engine.connect (global, signal, 0, voice, signalCopy, 0);
            engine.addModule (UG2Add::typeId, output, mix);
            engine.connect (voice, lineRead, 0, output, mix, 0);
            engine.connect (voice, signalCopy, 0, output, mix, 1);
            engine.connect (output, mix, 0, output, probe, 0);
        }
        else
        {
            engine.connect (voice, lineRead, 0, output, probe, 0);
        }
        engine.setNumOutputs (1);
        engine.bindOutput (0, probe, 0);
        engine.enableOutput (0, true);
        messages.push_back (makeFilterModeMessage (1).toVoiceChainModule (voice, filter));
        messages.push_back (makeValueMessage (0.0f).toVoiceChainModule (voice, gain));
        messages.push_back (makeChainActiveMessage (true).toVoiceChainModule (voice, 0));
        engine.setSampleRate (48000.0f);
        engine.enableProcessing();
    }

    // The signal sounds from the start, but for the change that starts it.
    std::vector<float> render (Change change)
    {
        if (change != Change::signalStarts)
            source (signal).set (Flags::varying, wave (0.0f, 1.0f, 0.05f));
        // A cutoff that holds lets the filter settle, its schedule still
        // counted on: the glide after the step updates where it falls.
        if (change == Change::cutoffSteps || change == Change::cutoffStepsInChain || change == Change::sampleRate)
            source (cutoff).set (Flags::constant, { -0.3f });
        std::vector<float> out;
        renderBlocks (out);
        switch (change)
        {
            case Change::signalStarts: source (signal).set (Flags::varying, wave (0.0f, 1.0f, 0.05f)); break;
            case Change::resonanceMoves: source (resonance).set (Flags::audioRate, wave (0.5f, 0.3f, 0.02f)); break;
            case Change::gainValue:
                messages.push_back (makeValueMessage (0.9f).toVoiceChainModule (voice, gain));
                break;
            case Change::filterMode:
                messages.push_back (makeFilterModeMessage (0).toVoiceChainModule (voice, filter));
                break;
            case Change::cutoffSteps:
            case Change::cutoffStepsInChain: source (cutoff).set (Flags::constant, { -0.1f }); break;
            // The settled filter's schedule moves to another interval.
            case Change::sampleRate: engine.setSampleRate (44100.0f); break;
        }
        renderBlocks (out);
        return out;
    }

    float lineSliceStart()
    {
        return dynamic_cast<UGDelay&> (*engine.getModule (voice, line)).getRing().getWritePositionAtSliceStart();
    }

private:
    static constexpr int voice = 0;
    enum Node : int
    {
        signal = 2,
        delayTime,
        cutoff,
        resonance,
        adder = 10,
        filter,
        line,
        gain,
        freshCopy,
        cutoffScaler,
        signalCopy,
        probe = 30,
        mix
    };
};

class PreparedAgain : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P (PreparedAgain, GivesTheBitsOfPreparingAfresh)
{
    const Change change = GetParam().change;
    PreparedLoop keeping (false, change, GetParam().probeSignalCopy);
    PreparedLoop preparingAfresh (true, change, GetParam().probeSignalCopy);
    const std::vector<float> kept = keeping.render (change);
    const std::vector<float> fresh = preparingAfresh.render (change);
    EXPECT_EQ (keeping.lineSliceStart(), preparingAfresh.lineSliceStart());
    ASSERT_EQ (kept.size(), fresh.size());
    for (std::size_t n = 0; n < kept.size(); ++n)
        ASSERT_EQ (std::memcmp (&kept[n], &fresh[n], sizeof (float)), 0)
            << "sample " << n << ": " << kept[n] << " against " << fresh[n];
}

INSTANTIATE_TEST_SUITE_P (Changes, PreparedAgain,
                          ::testing::Values (ChangeCase { "OutsideSourceStarts", Change::signalStarts },
                                             ChangeCase { "OutsideSourceStartsReadOnward", Change::signalStarts, true },
                                             ChangeCase { "OutsideSourceTurnsAudioRate", Change::resonanceMoves },
                                             ChangeCase { "ValueMessage", Change::gainValue },
                                             ChangeCase { "FilterModeMessage", Change::filterMode },
                                             ChangeCase { "SettledCutoffSteps", Change::cutoffSteps },
                                             ChangeCase { "SettledCutoffStepsInTheChain", Change::cutoffStepsInChain },
                                             ChangeCase { "SettledFilterSampleRate", Change::sampleRate }),
                          [] (const ::testing::TestParamInfo<ChangeCase>& info)
                          { return std::string (info.param.name); });

// A chain without a loop keeps the prepares of the modules it runs the same
// way, and must prepare them afresh once what it reads from another chain
// brings other flags. The output chain multiplies two global sources, each
// through a copy; with copies that never prepare again, every slice
// prepares afresh.
namespace plainchain
{
using ugenrig::Flags;
using ugenrig::SignalSource;

struct ChangeCase
{
    const char* name;
    Flags signalBefore;
    Flags signalAfter;
    Flags gainAfter;
};

void PrintTo (const ChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlainProduct : private SourcedEngine
{
public:
    PlainProduct (bool freshEachSlice, Flags signalFlags)
    {
        addSource (signal, signalFlags, wave (0.0f, 1.0f, 0.05f));
        // Constant in each slice, but stepping.
        addSource (gain, Flags::constant, wave (0.5f, 0.25f, 0.01f));
        const int copyType = freshEachSlice ? CopyPreparingAfresh::typeId : UGCopy::typeId;
        engine.addModule (copyType, output, signalCopy);
        engine.addModule (copyType, output, gainCopy);
        engine.addModule (UG2Multiply::typeId, output, product);
        engine.connect (global, signal, 0, output, signalCopy, 0);
        engine.connect (global, gain, 0, output, gainCopy, 0);
        engine.connect (output, signalCopy, 0, output, product, 0);
        engine.connect (output, gainCopy, 0, output, product, 1);
        engine.setNumOutputs (1);
        engine.bindOutput (0, product, 0);
        engine.enableOutput (0, true);
        engine.setSampleRate (48000.0f);
        engine.enableProcessing();
    }

    std::vector<float> render (const ChangeCase& change)
    {
        std::vector<float> out;
        renderBlocks (out);
        source (signal).set (change.signalAfter, wave (0.0f, 1.0f, 0.05f));
        source (gain).set (change.gainAfter, wave (0.5f, 0.25f, 0.01f));
        renderBlocks (out);
        return out;
    }

private:
    enum Node : int
    {
        signal = 2,
        gain,
        signalCopy = 10,
        gainCopy,
        product
    };
};

class PlainPreparedAgain : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P (PlainPreparedAgain, GivesTheBitsOfPreparingAfresh)
{
    const ChangeCase& change = GetParam();
    PlainProduct keeping (false, change.signalBefore);
    PlainProduct preparingAfresh (true, change.signalBefore);
    const std::vector<float> kept = keeping.render (change);
    const std::vector<float> fresh = preparingAfresh.render (change);
    ASSERT_EQ (kept.size(), fresh.size());
    for (std::size_t n = 0; n < kept.size(); ++n)
        ASSERT_EQ (std::memcmp (&kept[n], &fresh[n], sizeof (float)), 0)
            << "sample " << n << ": " << kept[n] << " against " << fresh[n];
}

INSTANTIATE_TEST_SUITE_P (
    Changes, PlainPreparedAgain,
    ::testing::Values (ChangeCase { "OutsideSourceStarts", Flags::silent, Flags::varying, Flags::constant },
                       ChangeCase { "OutsideSourceFallsSilent", Flags::varying, Flags::silent, Flags::constant },
                       ChangeCase { "OutsideSourceTurnsAudioRate", Flags::varying, Flags::varying, Flags::audioRate }),
    [] (const ::testing::TestParamInfo<ChangeCase>& info) { return std::string (info.param.name); });
} // namespace plainchain
} // namespace preparedagain
