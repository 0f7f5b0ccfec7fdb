/*
 * Builds the same module graph in two engines, renders both through one event at a time and
 * compares the outputs bit for bit. ControlPath wires the graph and queues the starting values;
 * its render calls process block by block, fires a HoldCase's event and optional follow-up between
 * blocks, and notes the slice count of a CountingHold at four points. The test needs those counts
 * because equal bits alone would not show that one engine left the settled module out while the
 * other ran it. Counts and queue stay in the ControlPath, so each one is rendered only once.
 */
#include "engine/AudioEngine.h"
#include "engine/AudioEngineImpl.h"
#include "engine/ugens/arithmetic/UG2Add.h"
#include "engine/ugens/arithmetic/UG2Multiply.h"
#include "engine/ugens/control/UGStatic.h"
#include "engine/ugens/envelopes/UGADSR.h"
#include "engine/ugens/filters/UGInertiaV.h"
#include "engine/ugens/oscillators/UGLFO.h"
#include "engine/ugens/oscillators/UGPhasorHz.h"
#include "engine/ugens/routing/UGCopy.h"
#include "engine/ugens/routing/UGLinearCrossfade.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A control path in the global chain (glides, a static rate, an LFO whose
// use follows an amount, the phasor's increment, an envelope, arithmetic;
// beside it a crossfade whose output is
// one value though not flagged constant, read from the output chain)
// rendered twice: as it is, where the
// settled modules sit out their slices, and with every global module's
// buffer shared by an idle namesake in the output chain, which keeps every
// module running. The two must give the same bits through glides, the LFO
// coming into use and out of it, resets, new connections and a new rate.
namespace heldmodules
{
constexpr int global = engine::globalChainIndex;
constexpr int output = engine::outputChainIndex;

enum Node : int
{
    level = 1,
    scaled,
    amount,
    rate,
    phase,
    wave,
    depth,
    sum,
    counted,
    faded,
    stepScaled,
    total,
    envelope,
    // The ids above run from 1 to 13 and are used again in the output chain when buffers are
    // shared. The probes live in that chain too, so their ids must stay clear of that range.
    probe = 40,
    fadedProbe,
};

// Passes its input on and counts the slices it runs.
class CountingHold : public Module
{
public:
    static constexpr int typeId = 52101;

    CountingHold()
    {
        numInputs = 1;
        numOutputs = 1;
        // Lets the engine leave this module out once its input has settled. The test's check that
        // the count stands still in the engine with holds depends on it.
        holdsWhenConstant = true;
    }
    void bindPorts() override
    {
        inputs.bind (0, &in);
        outputs.bind (0, &out);
    }
    bool prepare() noexcept override
    {
        // The output takes over the input's flag, so settling travels through this module to the
        // probe. Silence is asked first, so a silent input takes the skip path in process even if
        // it would also count as constant.
        if (inputs.isSilent (0))
            outputs.markSilent (0);
        else if (inputs.isConstant (0))
            outputs.markConstant (0);
        return true;
    }
    void process (int n) noexcept override
    {
        // Counted before the branches, so a slice with a silent or constant input counts as a run
        // too. Only a slice in which process is not called leaves the number as it was.
        ++slicesRun;
        if (outputs.isSilent (0))
            outputs.skip (0);
        else if (outputs.isConstant (0))
            outputs.write (0, *in);
        else
            for (int i = 0; i < n; ++i)
                outputs.write (0, in[i]);
    }
    void handleMessage (const EngineMessage&) noexcept override {}

    const float* in = nullptr;
    float* out = nullptr;
    int slicesRun = 0;
};

using Event = std::function<void (AudioEngine&, std::vector<EngineMessage>&)>;

// What happens a third of the way in, at the first block from frame 2000
// on, and what may follow 1000 frames later.
struct HoldCase
{
    // Also used as the suffix of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Called just before a block is processed. Calls on the engine take effect there and then,
    // while messages pushed to the vector wait for the process call that follows.
    Event event;
    // Left empty when the case has no second step; render checks for that before calling it.
    Event then = nullptr;
};

constexpr int eventFrame = 2000;
constexpr int laterFrame = 3000;

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo (const HoldCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr int frames = 6000;

// Host blocks of uneven lengths, so that slices start anywhere.
std::vector<int> blocks()
{
    std::vector<int> lengths;
    // The lengths go 1, 64, 64, 4, 64, 64, 7 and so on. The last block may run past the wanted
    // number of frames: here it starts at 5986 and ends at 6050, so take sizes from the lengths
    // and not from frames.
    for (int total = 0; total < frames; total += lengths.back())
        lengths.push_back (lengths.size() % 3 == 0 ? 1 + static_cast<int> (lengths.size()) % 37 : 64);
    return lengths;
}

class ControlPath
{
public:
    explicit ControlPath (bool shareEveryBuffer)
    {
        engine.registerModuleType (CountingHold::typeId, [] { return std::make_unique<CountingHold>(); });
        for (const auto& [type, id] : { std::pair { UGInertiaV::typeId, level },
                                        { UGLinearCrossfade::typeId, faded },
                                        { UG2Multiply::typeId, scaled },
                                        { UGInertiaV::typeId, amount },
                                        { UGStatic::typeId, rate },
                                        { UGPhasorHz::typeId, phase },
                                        { UGLFO::typeId, wave },
                                        { UG2Multiply::typeId, depth },
                                        { UG2Add::typeId, sum },
                                        { UGADSR::typeId, envelope },
                                        { UG2Multiply::typeId, stepScaled },
                                        { UG2Add::typeId, total },
                                        { CountingHold::typeId, counted } })
        {
            engine.addModule (type, global, id);
            // Never connected, so never run: it only shares the buffer.
            if (shareEveryBuffer)
                engine.addModule (UGStatic::typeId, output, id);
        }
        // The wiring computes level × factor + wave × amount + phasor output 1 × envelope. The
        // amount goes to two places, the LFO's input 1 and the factor that scales the LFO, so at
        // zero the whole LFO branch adds nothing.
        engine.connect (global, level, 0, global, scaled, 0);
        engine.connect (global, level, 0, global, faded, 0);
        engine.connect (global, rate, 0, global, phase, 0);
        engine.connect (global, phase, 0, global, wave, 0);
        engine.connect (global, amount, 0, global, wave, 1);
        engine.connect (global, wave, 0, global, depth, 0);
        engine.connect (global, amount, 0, global, depth, 1);
        engine.connect (global, scaled, 0, global, sum, 0);
        engine.connect (global, depth, 0, global, sum, 1);
        engine.connect (global, phase, 1, global, stepScaled, 0);
        engine.connect (global, envelope, 0, global, stepScaled, 1);
        engine.connect (global, sum, 0, global, total, 0);
        engine.connect (global, stepScaled, 0, global, total, 1);
        engine.connect (global, total, 0, global, counted, 0);
        // Host outputs are bound to modules of the output chain, so each global result that is to
        // be compared needs a copy there.
        engine.addModule (UGCopy::typeId, output, probe);
        engine.connect (global, counted, 0, output, probe, 0);
        engine.addModule (UGCopy::typeId, output, fadedProbe);
        engine.connect (global, faded, 0, output, fadedProbe, 0);
        engine.setNumOutputs (2);
        engine.bindOutput (0, probe, 0);
        engine.bindOutput (1, fadedProbe, 0);
        engine.enableOutput (0, true);
        engine.enableOutput (1, true);

        for (const int glide : { level, amount })
        {
            messages.push_back (makeRiseTimeMessage (5.0f).toGlobalModule (glide));
            messages.push_back (makeFallTimeMessage (7.0f).toGlobalModule (glide));
        }
        // At rest the path gives 0.5 × 3 = 1.5: the amount of zero removes the LFO, and the
        // envelope has had no gate. All of this is delivered with the first block, and the glides
        // have until frame 1000 to settle before counting begins.
        messages.push_back (makeValueMessage (0.5f).toGlobalModule (level));
        messages.push_back (makeValueMessage (0.25f).toGlobalModule (faded));
        messages.push_back (makeValueMessage (3.0f).toGlobalModule (scaled));
        messages.push_back (makeAttackMessage (5.0f).toGlobalModule (envelope));
        messages.push_back (makeDecayMessage (5.0f).toGlobalModule (envelope));
        messages.push_back (makeSustainMessage (0.5f).toGlobalModule (envelope));
        messages.push_back (makeReleaseMessage (5.0f).toGlobalModule (envelope));
        messages.push_back (makeValueMessage (0.0f).toGlobalModule (amount));
        messages.push_back (makeValueMessage (40.0f).toGlobalModule (rate));
        messages.push_back (makeShapeMessage (UGLFO::sine).toGlobalModule (wave));
        engine.setSampleRate (48000.0f);
        engine.enableProcessing();
    }

    // The probes' outputs, one after the other in each block, and how many slices the counted module ran
    // before the event and in the last quarter, well after it.
    std::vector<float> render (const HoldCase& c)
    {
        std::vector<float> rendered;
        for (const int length : blocks())
        {
            // Two channels are appended for each frame, so half the size is the frame at which
            // this block starts.
            const int start = static_cast<int> (rendered.size()) / 2;
            // Counts are read at the first block start on or after the threshold, here frame 1052.
            // The negative starting value marks a count not yet taken, so each is recorded once.
            if (start >= eventFrame / 2 && runBefore < 0)
                runBefore = counter().slicesRun;
            if (start >= eventFrame && runAtEvent < 0)
            {
                // Must be read before the event is fired, or slices run because of the event would
                // count as runs of a settled module. The block starts at frame 2042.
                runAtEvent = counter().slicesRun;
                c.event (engine, messages);
            }
            if (start >= laterFrame && ! laterDone && c.then)
            {
                c.then (engine, messages);
                laterDone = true;
            }
            if (start >= frames * 3 / 4 && runLate < 0)
                runLate = counter().slicesRun;
            std::vector<float> block (2 * static_cast<std::size_t> (length));
            float* outputs[] = { block.data(), block.data() + length };
            engine.process (nullptr, outputs, length, messages, false);
            // Without this the next block would deliver the same messages again and restart the
            // glides.
            messages.clear();
            rendered.insert (rendered.end(), block.begin(), block.end());
        }
        runAtEnd = counter().slicesRun;
        return rendered;
    }

    // The cast to a reference throws if the module under this id is of another type, so a wrong id
    // cannot yield a bogus count.
    CountingHold& counter() { return dynamic_cast<CountingHold&> (*engine.getModule (global, counted)); }

    AudioEngine engine;
    std::vector<EngineMessage> messages;
    int runBefore = -1;
    int runAtEvent = -1;
    int runLate = -1;
    int runAtEnd = 0;
    bool laterDone = false;
};

class HeldModules : public ::testing::TestWithParam<HoldCase>
{
};

TEST_P (HeldModules, GiveTheBitsOfModulesThatRunEverySlice)
{
    const HoldCase& c = GetParam();
    ControlPath held (false);
    ControlPath running (true);
    const std::vector<float> withHolds = held.render (c);
    const std::vector<float> everySlice = running.render (c);

    ASSERT_EQ (withHolds.size(), everySlice.size());
    // Compares bytes because float equality takes 0.0 and -0.0 as the same and a NaN as different
    // from itself. The index n is no frame number: after the first block's two samples, 2 to 65
    // are the first probe's and 66 to 129 the second's.
    for (std::size_t n = 0; n < withHolds.size(); ++n)
        ASSERT_EQ (std::memcmp (&withHolds[n], &everySlice[n], sizeof (float)), 0)
            << "sample " << n << ": " << withHolds[n] << " against " << everySlice[n];

    // Settled before the event and again well after it, the counted module
    // sits out; with its buffer shared it runs every slice.
    EXPECT_EQ (held.runAtEvent, held.runBefore);
    // Covers frames 4506 to the end. A follow-up step fires at frame 3043, so whatever it starts,
    // such as a release or a glide to zero, has to be over within about 1460 frames.
    EXPECT_EQ (held.runAtEnd, held.runLate);
    EXPECT_GT (running.runAtEvent, running.runBefore);
    EXPECT_GT (running.runAtEnd, running.runLate);
}

INSTANTIATE_TEST_SUITE_P (Events, HeldModules,
                          ::testing::Values (HoldCase { "LevelGlides",
                                                        [] (AudioEngine&, std::vector<EngineMessage>& m) {
                                                            // The event's block is just 6 frames long, so offset
                                                            // 5 is its last sample, frame 2047. The glide to 0.8
                                                            // takes the path from 1.5 towards 2.4.
                                                            m.push_back (makeValueMessage (0.8f)
                                                                             .toGlobalModule (level)
                                                                             .setSampleOffset (5));
                                                        } },
                                             // The LFO comes into use, so everything after it moves; then it
                                             // goes out of use again and the amount glides to silence.
                                             HoldCase { "WaveInUseAndOutAgain",
                                                        [] (AudioEngine&, std::vector<EngineMessage>& m) {
                                                            m.push_back (makeValueMessage (0.25f)
                                                                             .toGlobalModule (amount)
                                                                             .setSampleOffset (3));
                                                        },
                                                        [] (AudioEngine&, std::vector<EngineMessage>& m) {
                                                            m.push_back (
                                                                makeValueMessage (0.0f).toGlobalModule (amount));
                                                        } },
                                             // It sustains, then ends its release well before the last quarter.
                                             HoldCase { "EnvelopeGated",
                                                        [] (AudioEngine&, std::vector<EngineMessage>& m) {
                                                            m.push_back (makeGateMessage (true)
                                                                             .toGlobalModule (envelope)
                                                                             .setSampleOffset (2));
                                                        },
                                                        [] (AudioEngine&, std::vector<EngineMessage>& m) {
                                                            m.push_back (
                                                                makeGateMessage (false).toGlobalModule (envelope));
                                                        } },
                                             HoldCase {
                                                 "FactorChanges", [] (AudioEngine&, std::vector<EngineMessage>& m)
                                                 { m.push_back (makeValueMessage (-2.0f).toGlobalModule (scaled)); } },
                                             HoldCase {
                                                 "SumReadsTheLevelInstead",
                                                 [] (AudioEngine&, std::vector<EngineMessage>& m) {
                                                     // Bypasses the multiplication: the sum's first input
                                                     // drops from 1.5 to the level itself, 0.5, while no
                                                     // source has changed its value.
                                                     m.push_back (
                                                         makeConnectMessage (global, level, 0, 0).toGlobalModule (sum));
                                                 } },
                                             HoldCase { "EverythingResets",
                                                        [] (AudioEngine& e, std::vector<EngineMessage>& m)
                                                        {
                                                            m.push_back (
                                                                makeValueMessage (0.1f).toGlobalModule (level));
                                                            // Runs at once, whereas the value pushed above waits
                                                            // for the next process call. The level therefore
                                                            // starts towards 0.1 after the reset, not before it.
                                                            e.resetAllModules();
                                                        } },
                                             HoldCase { "RateChanges",
                                                        [] (AudioEngine& e, std::vector<EngineMessage>& m)
                                                        {
                                                            // The new rate applies from the start of the coming
                                                            // block, and the level starts to glide one sample
                                                            // into it, so the glide runs wholly at the new rate.
                                                            e.setSampleRate (44100.0f);
                                                            m.push_back (makeValueMessage (0.3f)
                                                                             .toGlobalModule (level)
                                                                             .setSampleOffset (1));
                                                        } }),
                          [] (const ::testing::TestParamInfo<HoldCase>& info)
                          { return std::string (info.param.name); });
} // namespace heldmodules
