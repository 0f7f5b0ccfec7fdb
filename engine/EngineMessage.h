/*
 * Defines the record that carries one change to the engine: an address, a sample offset and a
 * payload whose meaning depends on the kind. A maker function fills kind and payload, an
 * addressing call picks the chain and module, and the getters read the payload back. The setters
 * return the message itself so that calls can be strung together, and a later call overwrites what
 * an earlier one put in the same field. Two helpers at the end compare messages by sample offset
 * alone, for ordering and grouping them.
 */
#pragma once

#include <cstdint>
#include <type_traits>

// The one way a running patch changes: a plain 13-word record, copied by value
// across threads and into the engine's pending list, so it holds no pointers.
// The layout is fixed (52 bytes, no padding) because queues copy it as bytes.
struct EngineMessage
{
    // The fixed underlying type keeps kind at one 32-bit word. Numbering starts at 1, which leaves
    // 0 free for the default message.
    enum Kind : std::int32_t
    {
        Connect = 1,
        ChainActive = 2,
        RebuildChains = 3,
        MaxVoicesPerStart = 4,
        VoiceStart = 5,
        VoiceManaged = 6,
        Gate = 7,
        Attack = 8,
        Decay = 9,
        Sustain = 10,
        Release = 11,
        Value = 12,
        RiseTime = 13,
        FallTime = 14,
        FilterMode = 15,
        TempoNumerator = 16,
        TempoDenominator = 17,
        MaxVoices = 18,
        Maximum = 19,
        Minimum = 20,
        CompareMode = 21,
        SmoothingTime = 22,
        InertiaMode = 23,
        TempoSyncMode = 24,
        InertiaRestart = 25,
        ClearOutputs = 26,
        SilenceDetect = 27,
        NoiseAudioRate = 28,
        Shape = 29,
        EnvelopeHardRestart = 30,
        EnvelopeLegato = 31,
        DumpMode = 32
    };

    // Values of `chain`.
    static constexpr std::int32_t unaddressed = -999;
    // This and outputChain have the same values as globalChainIndex and outputChainIndex in
    // EngineConstants.h, so they must change together.
    static constexpr std::int32_t globalChain = -2;
    static constexpr std::int32_t outputChain = -1;
    // Stands for the voice chains from firstChain up to endChain, not for voice chain 0 alone.
    static constexpr std::int32_t voiceChains = 0;
    static constexpr std::int32_t byVoiceKey = -100;
    // An exclusive end used for an open range; it is not a count of voices.
    static constexpr std::int32_t allVoicesEnd = 9999;

    // A default message has no kind (0) and no address: it is never applied.
    // It exists so that queues can hold arrays of messages.
    EngineMessage() noexcept = default;
    explicit EngineMessage (Kind k) noexcept
        : kind (k)
    {
    }

    // Replaces the whole record, so an address, offset or payload set earlier is lost. Set those
    // after this call.
    void initRebuildChains() noexcept { *this = EngineMessage (RebuildChains); }
    void initClearOutputs() noexcept { *this = EngineMessage (ClearOutputs); }

    // Returns a reference to this message. When called on a maker's temporary result, copy it
    // within the same expression, because the temporary is gone afterwards.
    EngineMessage& toGlobalModule (int id) noexcept
    {
        chain = globalChain;
        moduleId = id;
        return *this;
    }
    EngineMessage& toOutputModule (int id) noexcept
    {
        chain = outputChain;
        moduleId = id;
        return *this;
    }
    EngineMessage& toVoiceModule (int id) noexcept { return toVoiceRangeModule (0, allVoicesEnd, id); }
    // One chain is a range of length one: chain 3 becomes firstChain 3 and endChain 4, while the
    // chain field itself stays 0.
    EngineMessage& toVoiceChainModule (int i, int id) noexcept { return toVoiceRangeModule (i, i + 1, id); }
    // The range is half open, so first 2 and end 5 mean chains 2, 3 and 4. An empty or reversed
    // range is stored as given.
    EngineMessage& toVoiceRangeModule (int first, int end, int id) noexcept
    {
        chain = voiceChains;
        firstChain = first;
        endChain = end;
        moduleId = id;
        return *this;
    }
    // Leaves firstChain and endChain alone, so a range set earlier stays in the message next to
    // the key.
    EngineMessage& toVoiceKeyModule (int key, int id) noexcept
    {
        chain = byVoiceKey;
        voiceKey = key;
        moduleId = id;
        return *this;
    }
    EngineMessage& toVoiceKeyRangeModule (int key, int first, int end, int id) noexcept
    {
        toVoiceKeyModule (key, id);
        firstChain = first;
        endChain = end;
        return *this;
    }

    // Changes only the chain field; moduleId, key and range keep their values.
    EngineMessage& setChain (int c) noexcept
    {
        chain = c;
        return *this;
    }
    EngineMessage& setSampleOffset (int n) noexcept
    {
        sampleOffset = n;
        return *this;
    }
    EngineMessage& setFloatValue (float x) noexcept
    {
        floatValue = x;
        return *this;
    }
    EngineMessage& setIntValue (int n) noexcept
    {
        intValue = n;
        return *this;
    }
    // Does not switch the chain field to byVoiceKey; toVoiceKeyModule does both.
    EngineMessage& setVoiceKey (int k) noexcept
    {
        voiceKey = k;
        return *this;
    }
    EngineMessage& setChainRange (int first, int end) noexcept
    {
        firstChain = first;
        endChain = end;
        return *this;
    }
    // The source fields say where a connection comes from, whereas chain and moduleId say where
    // the message goes.
    EngineMessage& setSourceChain (int c) noexcept
    {
        sourceChain = c;
        return *this;
    }
    EngineMessage& setSourceModule (int m) noexcept
    {
        sourceModule = m;
        return *this;
    }
    EngineMessage& setSourceOutput (int o) noexcept
    {
        sourceOutput = o;
        return *this;
    }
    EngineMessage& setDestinationInput (int i) noexcept
    {
        destinationInput = i;
        return *this;
    }

    // The getters do not look at kind: the caller must pick the one that matches the payload, as
    // the other field just returns its default.
    float getFloatValue() const noexcept { return floatValue; }
    int getIntValue() const noexcept { return intValue; }
    bool getBoolValue() const noexcept { return intValue != 0; }
    int getSourceChain() const noexcept { return sourceChain; }
    int getSourceModule() const noexcept { return sourceModule; }
    int getSourceOutput() const noexcept { return sourceOutput; }
    int getDestinationInput() const noexcept { return destinationInput; }

    // Declaration order is the byte layout, so sender and receiver must be built with the same
    // order.
    std::int32_t sampleOffset = 0;
    std::int32_t moduleId = 0;
    std::int32_t chain = unaddressed;
    // The cast is needed because no enumerator has the value 0.
    Kind kind = static_cast<Kind> (0);
    std::int32_t voiceKey = 0;
    std::int32_t firstChain = 0;
    std::int32_t endChain = allVoicesEnd;
    float floatValue = 0.0f;
    std::int32_t intValue = 0;
    std::int32_t sourceChain = 0;
    std::int32_t sourceModule = 0;
    std::int32_t sourceOutput = 0;
    std::int32_t destinationInput = 0;
};

// Catches an added or widened field, but not two swapped fields of the same size.
static_assert (sizeof (EngineMessage) == 52, "EngineMessage is 13 32-bit words");
// Default member initialisers do not break this; a member such as std::string would.
static_assert (std::is_trivially_copyable<EngineMessage>::value, "EngineMessage is copied as bytes");

// Strictly less, as the standard sorts require. Two messages at offset 5 compare false both ways,
// so only a stable sort keeps them in their original order.
inline bool compareSampleOffset (const EngineMessage& a, const EngineMessage& b) noexcept
{
    return a.sampleOffset < b.sampleOffset;
}

// Not equality of messages: two with different kinds or targets still match when their offsets do.
inline bool sameSampleOffset (const EngineMessage& a, const EngineMessage& b) noexcept
{
    return a.sampleOffset == b.sampleOffset;
}

// For example, makeGateMessage (true).toVoiceChainModule (3, 7) gives intValue 1, chain 0, range 3
// to 4 and moduleId 7.
EngineMessage makeConnectMessage (int sourceChain, int sourceModule, int sourceOutput, int destinationInput) noexcept;
EngineMessage makeChainActiveMessage (bool active) noexcept;
EngineMessage makeMaxVoicesPerStartMessage (int count) noexcept;
EngineMessage makeVoiceStartMessage (int value, int voiceKey) noexcept;
EngineMessage makeVoiceStartMessage (int value, int voiceKey, int firstChain, int endChain) noexcept;
EngineMessage makeVoiceManagedMessage (bool on) noexcept;
EngineMessage makeGateMessage (bool on) noexcept;
EngineMessage makeAttackMessage (float ms) noexcept;
EngineMessage makeDecayMessage (float ms) noexcept;
EngineMessage makeSustainMessage (float level) noexcept;
EngineMessage makeReleaseMessage (float ms) noexcept;
EngineMessage makeValueMessage (float value) noexcept;
EngineMessage makeRiseTimeMessage (float ms) noexcept;
EngineMessage makeFallTimeMessage (float ms) noexcept;
// Modes and shapes are plain integers passed on without a range check.
EngineMessage makeFilterModeMessage (int mode) noexcept;
EngineMessage makeTempoNumeratorMessage (int n) noexcept;
EngineMessage makeTempoDenominatorMessage (int n) noexcept;
EngineMessage makeMaxVoicesMessage (int n) noexcept;
EngineMessage makeMaximumMessage (float value) noexcept;
EngineMessage makeMinimumMessage (float value) noexcept;
EngineMessage makeCompareModeMessage (int mode) noexcept;
EngineMessage makeSmoothingTimeMessage (float time) noexcept;
EngineMessage makeInertiaModeMessage (int mode) noexcept;
EngineMessage makeTempoSyncModeMessage (int mode) noexcept;
EngineMessage makeInertiaRestartMessage (bool on) noexcept;
EngineMessage makeSilenceDetectMessage (bool on) noexcept;
EngineMessage makeNoiseAudioRateMessage (bool on) noexcept;
EngineMessage makeShapeMessage (int shape) noexcept;
EngineMessage makeEnvelopeHardRestartMessage (bool on) noexcept;
EngineMessage makeEnvelopeLegatoMessage (bool on) noexcept;
EngineMessage makeDumpModeMessage (int mode) noexcept;
