/*
 * Replaces operator new and delete and pthread_mutex_lock for the whole test executable, and uses
 * them to check audio engine patches. Both replacements watch one shared switch, which a scoped
 * guard turns on after zeroing the totals and off again when it goes. Three tests build a patch
 * first, render it inside a guard and compare the totals with zero or with a known number of calls
 * once they are read. Another lets the guard make one chosen allocation fail, moving it one
 * further each round, and renders whatever patch is left. Patches, messages and buffers are made
 * outside the guard, because making them allocates.
 */
#include "EngineFixture.h"

#include "engine/VoiceManager_Unmanaged.h"
#include "engine/ugens/meters/LevelMeterData.h"

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <new>
#include <pthread.h>

// Once the replaced operators are inlined (as at -O1), GCC pairs an
// operator new it sees with the free inside the replaced delete and warns of
// a mismatch, though both sides are this file's own malloc-based pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every form of operator new and delete is replaced in this executable so that
// the audio path can be shown to allocate nothing, and so that building a
// patch can be made to fail at any allocation. All forms are replaced
// together, so sanitizer builds see matching pairs.
namespace
{
// The switch for both counters. While it is off, allocations and locks pass through uncounted and
// none is made to fail.
std::atomic<bool> counting { false };
std::atomic<long> allocations { 0 };
// Zero-based number of the allocation that is to fail. The count starts at 0 and only rises, so -1
// matches none.
std::atomic<long> failAt { -1 };

// Returns null on failure, so that the throwing and the nothrow operators can share it. An
// alignment of 0 means the caller asked for none.
void* allocate (std::size_t size, std::size_t alignment = 0)
{
    // fetch_add gives the count before this call: with failAt at 2 the third allocation fails, and
    // the fourth succeeds again because the count has moved on. The failed attempt is counted as
    // well.
    if (counting.load (std::memory_order_relaxed)
        && allocations.fetch_add (1, std::memory_order_relaxed) == failAt.load (std::memory_order_relaxed))
        return nullptr;
    void* memory = nullptr;
    // posix_memalign accepts only powers of two that are multiples of a pointer's size. Smaller
    // alignments go to malloc, whose memory already meets them.
    if (alignment > sizeof (void*))
    {
        // The error comes back as the result, and the pointer is not to be relied on then, so it
        // is set to null again.
        if (posix_memalign (&memory, alignment, size == 0 ? 1 : size) != 0)
            memory = nullptr;
    }
    else
    {
        // Operator new must give a real pointer for size 0 too, while malloc (0) may return null,
        // which allocateOrThrow would take for a failure.
        memory = std::malloc (size == 0 ? 1 : size);
    }
    return memory;
}

// Throws at the first failure without calling a new handler, so one failing allocation reaches the
// caller as one std::bad_alloc.
void* allocateOrThrow (std::size_t size, std::size_t alignment = 0)
{
    if (void* memory = allocate (size, alignment))
        return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size)
{
    return allocateOrThrow (size);
}
void* operator new[] (std::size_t size)
{
    return allocateOrThrow (size);
}
// The nothrow forms hand the null on. They are noexcept, so going through allocateOrThrow would
// end the program on a failure.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate (size);
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate (size);
}
void* operator new (std::size_t size, std::align_val_t a)
{
    return allocateOrThrow (size, static_cast<std::size_t> (a));
}
void* operator new[] (std::size_t size, std::align_val_t a)
{
    return allocateOrThrow (size, static_cast<std::size_t> (a));
}
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return allocate (size, static_cast<std::size_t> (a));
}
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return allocate (size, static_cast<std::size_t> (a));
}
// Memory from malloc and from posix_memalign both goes back through free, so each form of delete
// does the same and ignores size and alignment. Null is allowed, and deletes are not counted.
void operator delete (void* p) noexcept
{
    std::free (p);
}
void operator delete[] (void* p) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
    std::free (p);
}
void operator delete (void* p, const std::nothrow_t&) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, const std::nothrow_t&) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free (p);
}

// Mutex locks are counted too, by standing in for the C library's
// pthread_mutex_lock, which std::mutex and JUCE's locks go through.
namespace
{
std::atomic<long> locks { 0 };
}

// The executable's definition is found before the C library's when symbols are resolved, so calls
// from shared libraries come here too. It must keep the C signature and return the real function's
// result.
extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    using LockFunction = int (*) (pthread_mutex_t*);
    // RTLD_NEXT looks past this executable for the next definition. An ordinary lookup would find
    // this function again and recurse without end. The address is looked up once, at the first
    // call.
    static const auto real = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
    if (counting.load (std::memory_order_relaxed))
        locks.fetch_add (1, std::memory_order_relaxed);
    return real (mutex);
}

namespace
{
// Counts for as long as it lives. The totals are globals, so two guards must not overlap: the
// second would zero the first one's counts, and its end would stop the counting for both.
class CountAllocations
{
public:
    explicit CountAllocations (long failingAllocation = -1)
    {
        allocations = 0;
        locks = 0;
        failAt = failingAllocation;
        // Comes last, so that no allocation is measured against the old totals or the old failAt.
        counting = true;
    }
    ~CountAllocations()
    {
        // Counting stops before failAt is put back. The totals keep their values until the next
        // guard zeroes them.
        counting = false;
        failAt = -1;
    }
    long count() const { return allocations.load(); }
    long lockCount() const { return locks.load(); }
};
} // namespace

class NoAllocation : public EngineFixture
{
protected:
    // Builds the patch before any guard exists. Host input 1 feeds gain 4 in both voices, and
    // voice 0's gain goes to adder 2. Adder 2 and gain 3 read each other, which makes a feedback
    // loop, and ramp 6 drives sink 5.
    void SetUp() override
    {
        engine.setVoiceManager (&voices);
        engine.addModule (hostInputType, globalChain, 1);
        engine.setNumInputs (1);
        engine.bindInput (0, 1, 0);
        engine.enableInput (0, true);
        for (int voice = 0; voice < 2; ++voice)
        {
            engine.setPrivateOutputBuffer (4, 0);
            engine.addModule (gainType, voice, 4);
            engine.connect (globalChain, 1, 0, voice, 4, 0);
        }
        engine.addModule (adderType, outChain, 2);
        engine.addModule (gainType, outChain, 3);
        engine.addModule (sinkType, outChain, 5);
        engine.addModule (rampType, globalChain, 6);
        engine.connect (0, 4, 0, outChain, 2, 0);
        engine.connect (outChain, 3, 0, outChain, 2, 1);
        engine.connect (outChain, 2, 0, outChain, 3, 0);
        engine.connect (globalChain, 6, 0, outChain, 5, 0);
        bindOutput (0, 2);
        bindOutput (1, 3);
        engine.setSampleRate (48000.0f);
        engine.enableProcessing();
        // Room for the longest block rendered, 2048 frames. Each call starts at the front of the
        // buffers again, so the impulse at frame 3 returns in every block long enough to reach it.
        input.assign (4096, 0.0f);
        input[3] = 1.0f;
        for (auto& channel : out)
            channel.assign (4096, 0.0f);
    }

    // The pointer arrays live on the stack, so the call adds no allocation of its own. n must not
    // exceed the 4096 frames of the buffers.
    void process (int n, const std::vector<EngineMessage>& messages)
    {
        const float* inputs[] = { input.data() };
        float* outputs[] = { out[0].data(), out[1].data() };
        engine.process (inputs, outputs, n, messages, false);
    }

    VoiceManager_Unmanaged voices { 2 };
    std::vector<float> input;
};

TEST_F (NoAllocation, RenderingFromTheFirstBlockOnAllocatesNothingAndTakesNoLock)
{
    // The offsets are out of order on purpose of coverage: 1 comes last, and 900 lies past the
    // 512-frame block they are sent with. Module 9 is not among those SetUp adds.
    const std::vector<EngineMessage> first { makeChainActiveMessage (true).toVoiceModule (0),
                                             makeValueMessage (0.5f).toOutputModule (3).setSampleOffset (17),
                                             makeValueMessage (2.0f).toVoiceModule (4).setSampleOffset (300),
                                             makeConnectMessage (1, 4, 0, 0).toOutputModule (2).setSampleOffset (900),
                                             makeValueMessage (1.0f).toGlobalModule (9).setSampleOffset (1) };
    // 9000 messages with offsets from 5000 down to 4994, over and over. All lie far past the
    // 64-frame block that brings them and the 2048 frames after it.
    std::vector<EngineMessage> flood;
    for (int i = 0; i < 9000; ++i)
        flood.push_back (makeValueMessage (static_cast<float> (i)).toOutputModule (3).setSampleOffset (5000 - i % 7));
    const std::vector<EngineMessage> none;
    const std::vector<EngineMessage> rebuild { EngineMessage (EngineMessage::RebuildChains) };

    long counted = 0;
    long locked = 0;
    float impulseResponse = 0.0f;
    {
        CountAllocations guard;
        process (512, first);
        // Taken now, as the next block writes over the buffer. The impulse goes round the loop of
        // adder and gain once a frame, is halved at frame 17 and leaves the adder as 0.5 at frame
        // 18.
        impulseResponse = out[0][18];
        process (1000, none);
        process (37, none);
        engine.resetAllModules();
        engine.releaseAllVoices();
        process (256, rebuild);
        process (0, none);
        process (64, flood);
        process (2048, none);
        // Copied out so that the checks can run after the guard has gone, when a failure message
        // may allocate freely.
        counted = guard.count();
        locked = guard.lockCount();
    }
    EXPECT_EQ (counted, 0);
    EXPECT_EQ (locked, 0);
    // The gain reads 0.5 from frame 17 on and the adder sees it one frame later.
    EXPECT_EQ (impulseResponse, 0.5f) << "the patch really rendered";
}

// Shows that the zeros in the other tests mean something: one new and one lock must each raise
// their counter to exactly 1.
TEST_F (NoAllocation, TheCountersSeeAllocationsAndLocks)
{
    std::mutex mutex;
    CountAllocations guard;
    // Kept where the compiler must assume it is read, or it drops the pair.
    int* volatile leak = new int (3);
    delete leak;
    {
        const std::lock_guard<std::mutex> lock (mutex);
    }
    EXPECT_EQ (guard.count(), 1);
    EXPECT_EQ (guard.lockCount(), 1);
}

// Arithmetic, routing, comparison, delay and smoothing unit generators,
// built in by type id: per voice a delay line inside a feedback loop (add,
// delay, multiply) beside an echo, fed through a buffer from the host and
// steered by smoothed control values from the global chain.
TEST (NoAllocationInUnitGenerators, ArithmeticRoutingDelaysAndSmoothing)
{
    // Each number is a type id and also serves as the module's id within its chain, since
    // addModule gets it for both.
    enum : int
    {
        inertia = 1,
        copy = 5,
        buffer = 6,
        multiply = 7,
        smoother = 8,
        add = 11,
        add4 = 12,
        subtract = 13,
        divide = 14,
        delay = 19,
        echo = 20,
        bounds = 26,
        chainState = 30,
        compare = 31
    };
    VoiceManager_Unmanaged voices (2);
    AudioEngine engine;
    engine.setVoiceManager (&voices);
    // The modules below are added to chain 0 alone, while add4 also reads the delay of chain 1.
    engine.linkChains (0, 1);
    for (const int type : { buffer, inertia, smoother, bounds, compare, chainState })
        engine.addModule (type, globalChain, type);
    engine.setNumInputs (1);
    engine.bindInput (0, buffer, 0);
    engine.enableInput (0, true);
    engine.connect (globalChain, inertia, 0, globalChain, smoother, 0);
    engine.connect (globalChain, smoother, 0, globalChain, bounds, 0);
    engine.connect (globalChain, bounds, 0, globalChain, compare, 0);
    for (const int type : { add, delay, multiply, echo })
    {
        engine.setPrivateOutputBuffer (type, 0);
        engine.addModule (type, 0, type);
    }
    const int maximum[2] = { 0, 50 };
    engine.configureModule (0, delay, maximum);
    engine.configureModule (0, echo, maximum);
    // The input enters add at port 0 and the loop comes back at port 1, from add through delay and
    // multiply. The bounded control value goes to the delay's port 1.
    engine.connect (globalChain, buffer, 0, 0, add, 0);
    engine.connect (0, multiply, 0, 0, add, 1);
    engine.connect (0, add, 0, 0, delay, 0);
    engine.connect (globalChain, bounds, 0, 0, delay, 1);
    engine.connect (0, delay, 0, 0, multiply, 0);
    engine.connect (globalChain, buffer, 0, 0, echo, 0);
    engine.connect (globalChain, compare, 0, 0, echo, 2);
    for (const int type : { add4, subtract, divide, copy })
        engine.addModule (type, outChain, type);
    engine.connect (0, delay, 0, outChain, add4, 0);
    engine.connect (1, delay, 0, outChain, add4, 1);
    engine.connect (0, echo, 0, outChain, add4, 2);
    engine.connect (globalChain, chainState, 0, outChain, add4, 3);
    engine.connect (outChain, add4, 0, outChain, subtract, 0);
    engine.connect (outChain, subtract, 0, outChain, divide, 0);
    engine.connect (outChain, divide, 0, outChain, copy, 0);
    engine.setNumOutputs (1);
    engine.bindOutput (0, copy, 0);
    engine.enableOutput (0, true);
    engine.setSampleRate (44100.0f);
    engine.enableProcessing();

    const std::vector<EngineMessage> messages {
        makeChainActiveMessage (true).toVoiceModule (0),
        makeSilenceDetectMessage (true).toGlobalModule (buffer),
        makeRiseTimeMessage (5.0f).toGlobalModule (inertia),
        makeValueMessage (20.0f).toGlobalModule (inertia).setSampleOffset (3),
        makeSmoothingTimeMessage (0.01f).toGlobalModule (smoother),
        makeMaximumMessage (40.0f).toGlobalModule (bounds),
        makeCompareModeMessage (3).toGlobalModule (compare),
        makeValueMessage (1.0f).toGlobalModule (compare),
        makeValueMessage (0.5f).toVoiceModule (multiply).setSampleOffset (10),
        makeValueMessage (7.5f).toVoiceModule (echo),
        makeValueMessage (0.25f).toOutputModule (subtract).setSampleOffset (70),
        makeValueMessage (2.0f).toOutputModule (divide).setSampleOffset (71),
    };
    const std::vector<EngineMessage> none;
    std::vector<float> input (1024, 0.0f);
    input[0] = 1.0f;
    std::vector<float> channel (1024, 0.0f);
    const float* inputs[] = { input.data() };
    float* outputs[] = { channel.data() };
    long counted = 0;
    {
        CountAllocations guard;
        engine.process (inputs, outputs, 700, messages, false);
        // The first block of 700 frames held every message, the last at offset 71. These sizes run
        // from a single frame to 1024, the full length of the buffers.
        for (const int n : { 1, 31, 256, 224, 1024 })
            engine.process (inputs, outputs, n, none, false);
        engine.resetAllModules();
        engine.process (inputs, outputs, 300, none, false);
        counted = guard.count();
    }
    EXPECT_EQ (counted, 0);
    // Makes sure that the zero count covers a patch with a real loop, not one where the
    // connections failed to close it.
    EXPECT_TRUE (engine.getModule (0, delay)->isInFeedbackLoop());
    EXPECT_NE (channel[299], 0.0f) << "the patch really rendered";
}

// Whatever allocation fails while a module is added and connected, the
// failure reaches the caller and the patch holds no half-made module: every
// module present has a buffer behind each output, so rendering stays safe.
TEST (PatchAllocationFailure, IsReportedAndLeavesNoPortWithoutBuffer)
{
    VoiceManager_Unmanaged voices (2);
    // Has no end condition: if the guarded calls make ten allocations, rounds 0 to 9 each fail one
    // of them, and round 10 gets through and leaves at the break.
    for (long failing = 0;; ++failing)
    {
        // A fresh engine each round, so nothing left by one failure reaches the next. What comes
        // before the guard is not made to fail.
        AudioEngine engine;
        testmodules::registerAll (*engine.getImpl());
        engine.setVoiceManager (&voices);
        engine.linkChains (0, 1);
        engine.setNumOutputs (1);
        engine.addModule (passType, outChain, 2);
        engine.bindOutput (0, 2, 0);
        engine.enableOutput (0, true);
        bool failed = false;
        {
            // Stands outside the try, so that it outlives the catch. The exception skips the
            // remaining calls, which leaves the patch at whatever stage it had reached.
            CountAllocations guard (failing);
            try
            {
                engine.setPrivateOutputBuffer (3, 1);
                engine.addModule (adderType, 0, 3);
                engine.connect (0, 3, 0, outChain, 2, 0);
            }
            catch (const std::bad_alloc&)
            {
                failed = true;
            }
        }
        // Looks in both linked chains, though the module was added to chain 0. A missing module is
        // a proper outcome; one that is present must have its buffer.
        for (int chain = 0; chain < 2; ++chain)
        {
            if (Module* module = engine.getModule (chain, 3))
            {
                EXPECT_NE (module->getOutputBuffer (0), nullptr) << "failing allocation " << failing;
            }
        }
        engine.enableProcessing();
        // Filled with 1 so that the 0 expected at the last frame must have been written by the
        // render. The adder has no inputs connected, so silence is right whether or not it was
        // added.
        std::vector<float> channel (300, 1.0f);
        float* outputs[] = { channel.data() };
        engine.process (nullptr, outputs, 300, nullptr, 0, false);
        EXPECT_EQ (channel[299], 0.0f);
        if (! failed)
        {
            // failing now equals the number of rounds that failed, so at least three must have.
            EXPECT_GT (failing, 2) << "the patch operations allocate, so early failures must have been seen";
            break;
        }
    }
}

// Filter, mixing, source, selection, transport and meter unit generators,
// built in by type id, rendered with their messages and a feedback loop
// through the filter.
TEST (NoAllocationInUnitGenerators, FilterMixingSourcesAndMeters)
{
    enum : int
    {
        noise = 9,
        staticValue = 10,
        crossfade = 15,
        mixer = 21,
        pan = 22,
        filter = 24,
        sampleAndHold = 25,
        state = 29,
        selectIn = 32,
        meter = 33
    };
    AudioEngine engine;
    for (const int type : { noise, staticValue, crossfade, mixer, pan, filter, sampleAndHold, state, selectIn, meter })
        engine.addModule (type, outChain, type);
    // Noise feeds the filter, the filter feeds pan, and pan returns to the filter's port 2, which
    // closes the loop.
    engine.connect (outChain, noise, 0, outChain, filter, 0);
    engine.connect (outChain, staticValue, 0, outChain, filter, 1);
    engine.connect (outChain, pan, 0, outChain, filter, 2);
    engine.connect (outChain, filter, 0, outChain, pan, 0);
    engine.connect (outChain, noise, 0, outChain, pan, 1);
    engine.connect (outChain, noise, 0, outChain, crossfade, 0);
    engine.connect (outChain, pan, 1, outChain, crossfade, 1);
    engine.connect (outChain, state, 1, outChain, sampleAndHold, 0);
    engine.connect (outChain, noise, 0, outChain, sampleAndHold, 1);
    engine.connect (outChain, crossfade, 0, outChain, selectIn, 0);
    engine.connect (outChain, sampleAndHold, 0, outChain, selectIn, 1);
    engine.connect (outChain, noise, 0, outChain, selectIn, 2);
    // Port 0 of the mixer gets selectIn, and ports 1 and 2 both get the filter.
    for (int input = 0; input < 3; ++input)
        engine.connect (outChain, input == 0 ? selectIn : filter, 0, outChain, mixer, input);
    engine.connect (outChain, mixer, 0, outChain, meter, 0);
    engine.setNumOutputs (1);
    engine.bindOutput (0, mixer, 0);
    engine.enableOutput (0, true);
    engine.setSampleRate (48000.0f);
    engine.enableProcessing();

    const std::vector<EngineMessage> messages { makeValueMessage (0.3f).toOutputModule (staticValue),
                                                makeFilterModeMessage (1).toOutputModule (filter).setSampleOffset (40),
                                                makeValueMessage (0.2f).toOutputModule (crossfade).setSampleOffset (41),
                                                makeSmoothingTimeMessage (0.5f).toOutputModule (state).setSampleOffset (
                                                    99) };
    const std::vector<EngineMessage> none;
    std::vector<float> channel (1024, 0.0f);
    float* outputs[] = { channel.data() };
    long counted = 0;
    long locked = 0;
    {
        CountAllocations guard;
        engine.process (nullptr, outputs, 700, messages, false);
        // The tempo change is made inside the guard too, so it must neither allocate nor lock.
        engine.setTempo (133.0f);
        for (const int n : { 1, 31, 256, 224, 1024 })
            engine.process (nullptr, outputs, n, none, false);
        engine.resetAllModules();
        engine.process (nullptr, outputs, 300, none, false);
        counted = guard.count();
        locked = guard.lockCount();
    }
    EXPECT_EQ (counted, 0);
    EXPECT_EQ (locked, 0);
    EXPECT_TRUE (engine.getModule (outChain, filter)->isInFeedbackLoop());
    // The cast is unchecked, so the id must name a level meter. A level above 0 shows that sound
    // came through the mixer.
    EXPECT_GT (static_cast<LevelMeterData*> (engine.getMeterData (outChain, meter))->readLevel(), 0.0f);
}
