/*
 * Holds the parameter values and carries their changes to the engine, the modified flag and the
 * broadcaster. Declaration comes first: resize() makes the records, and the setters, link groups
 * and keys then refer to them by index. Later changes enter through setNormalized(), which filters
 * them, stores the value, calls sendToEngine() and copies a linked parameter's value to its group.
 * For reading, the display curve turns the stored value into a plain number or a text, while
 * textToNormalized() converts typed text back without storing it.
 */
#include "framework/core/parameters/ParameterManagerImpl.h"

#include "framework/core/events/AsyncBroadcaster.h"
#include "framework/core/util/NumericUtilities.h"
#include "framework/core/util/TextFormatting.h"
#include "framework/presets/ModifiedFlag.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Moves smaller than this count as no change. They are compared with the stored value, which an
// ignored move leaves alone, so a slow drift still gets through once it adds up.
constexpr float changeThreshold = 1.0e-6f;

// Steps are counted with dspMax, so the answer only means something for an enumerated DSP scale.
bool onSameStep (const ParameterRecord& record, float a, float b) noexcept
{
    return parameterscale::stepOf (a, record.dspMax) == parameterscale::stepOf (b, record.dspMax);
}

// In a range of -20..20, 10 lies at 0.75. The result is not limited, so a value outside the range
// falls outside 0..1.
float placeInRange (float value, float min, float max) noexcept
{
    return (value - min) / (max - min);
}
}

ParameterManagerImpl::ParameterManagerImpl (AsyncBroadcaster& parameterBroadcaster, ParameterHooks& processorHooks,
                                            ModifiedFlag& flag)
    : broadcaster (parameterBroadcaster),
      hooks (processorHooks),
      modifiedFlag (flag)
{
}

void ParameterManagerImpl::resize (int count)
{
    // A new vector is built because records hold atomics and can be neither copied nor moved. All
    // earlier declarations in the records are lost, so this must precede the setters.
    records = std::vector<ParameterRecord> (static_cast<std::size_t> (std::max (0, count)));
}

int ParameterManagerImpl::size() const
{
    return static_cast<int> (records.size());
}

void ParameterManagerImpl::setId (int index, const juce::String& id, int number)
{
    // A negative number leaves the id as it is; "gain" with 3 becomes "gain3".
    records[(size_t) index].id = number >= 0 ? id + juce::String (number) : id;
}

void ParameterManagerImpl::setName (int index, const juce::String& name)
{
    records[(size_t) index].name = name;
}

void ParameterManagerImpl::setDspMapping (int index, ParameterScale scale, float min, float max)
{
    auto& record = records[(size_t) index];
    record.dspScale = scale;
    record.dspMin = min;
    record.dspMax = max;
}

void ParameterManagerImpl::setDisplay (int index, ParameterScale scale, float min, float max, int decimals,
                                       const juce::String& units)
{
    auto& record = records[(size_t) index];
    record.displayScale = scale;
    record.displayMin = min;
    record.displayMax = max;
    record.decimals = decimals;
    record.units = units;
}

void ParameterManagerImpl::setTextKind (int index, ParameterTextKind kind)
{
    records[(size_t) index].textKind = kind;
}
bool ParameterManagerImpl::hasRecord (int) const
{
    return true;
}
int ParameterManagerImpl::getKind (int index) const
{
    return records[(size_t) index].kind;
}
void ParameterManagerImpl::setKind (int index, int kind)
{
    records[(size_t) index].kind = kind;
}

void ParameterManagerImpl::setIgnoredChars (int index, const juce::String& chars)
{
    records[(size_t) index].ignoredChars = chars;
}

void ParameterManagerImpl::addLinkGroup (bool pushOnLink, std::vector<int> members)
{
    // A group's number is its position in order of declaration, which linkGroup() and
    // unlinkGroup() expect. A record remembers one group, so a parameter declared in two passes
    // its changes to the later one.
    const auto group = static_cast<int> (linkGroups.size());
    for (auto member : members)
        records[(size_t) member].linkGroup = group;
    linkGroups.push_back ({ pushOnLink, std::move (members) });
}

juce::String ParameterManagerImpl::getId (int index) const
{
    return records[(size_t) index].id;
}
juce::String ParameterManagerImpl::getName (int index) const
{
    return records[(size_t) index].name;
}

juce::String ParameterManagerImpl::getText (int index)
{
    return getTextOf (index, records[(size_t) index].normalized.load());
}

juce::String ParameterManagerImpl::getTextOf (int index, float value)
{
    const auto& record = records[(size_t) index];

    // An enumerated display scale takes precedence over the text kind, which is consulted for the
    // other scales only.
    if (record.displayScale == parameterscale::enumerated)
        return hooks.getParameterChoiceText (index, parameterscale::stepOf (value, record.displayMax));

    const auto display = parameterscale::apply (record.displayScale, value, record.displayMin, record.displayMax);
    switch (record.textKind)
    {
        case 0: return formatNumber (display, record.decimals) + record.units;
        case 1: return hooks.getParameterChoiceText (index, static_cast<int> (display));
        case 2: return hooks.getParameterValueText (index, display);
        default: return {};
    }
}

int ParameterManagerImpl::getNumSteps (int index) const
{
    const auto& record = records[(size_t) index];
    // Both ends of the display range count as steps, so 0..3 gives 4. Other scales report the
    // largest int, meaning continuous.
    if (record.displayScale == parameterscale::enumerated)
        return static_cast<int> (record.displayMax - record.displayMin) + 1;
    return std::numeric_limits<int>::max();
}

float ParameterManagerImpl::getNormalized (int index) const
{
    return records[(size_t) index].normalized.load();
}
float ParameterManagerImpl::getDefault (int index) const
{
    return records[(size_t) index].defaultNormalized;
}

int ParameterManagerImpl::findByKey (ParameterKey key) const
{
    const auto found = keys.find (key);
    return found != keys.end() ? found->second : -1;
}

ParameterKey ParameterManagerImpl::getKey (int index) const
{
    // The map is searched by value in key order, so a parameter registered under several keys
    // reports the smallest. A parameter without a key gives { 0, 0 }.
    for (const auto& [key, registered] : keys)
        if (registered == index)
            return key;
    return { 0, 0 };
}

float ParameterManagerImpl::getDisplayMin (int index) const
{
    return records[(size_t) index].displayMin;
}
float ParameterManagerImpl::getDisplayMax (int index) const
{
    return records[(size_t) index].displayMax;
}

float ParameterManagerImpl::getDefaultPlain (int index) const
{
    const auto& record = records[(size_t) index];
    return parameterscale::apply (record.displayScale, record.defaultNormalized, record.displayMin, record.displayMax);
}

juce::String ParameterManagerImpl::getUnits (int index) const
{
    return records[(size_t) index].units;
}

juce::String ParameterManagerImpl::getScaleName (int index) const
{
    return parameterscale::name (records[(size_t) index].displayScale);
}

float ParameterManagerImpl::getPlain (int index) const
{
    const auto& record = records[(size_t) index];
    return parameterscale::apply (record.displayScale, record.normalized.load(), record.displayMin, record.displayMax);
}

void ParameterManagerImpl::setPlain (int sampleOffset, int index, float plain)
{
    const auto& record = records[(size_t) index];
    // Limiting comes before the inverse curve, since a fractional power of a negative number is
    // NaN. On a squared scale over -20..20, plain -10 lies at 0.25 and is set as 0.5.
    const auto t = juce::jlimit (0.0f, 1.0f, placeInRange (plain, record.displayMin, record.displayMax));
    setNormalized (sampleOffset, index, parameterscale::invert (record.displayScale, t));
}

void ParameterManagerImpl::setDefault (int index, float normalized)
{
    records[(size_t) index].defaultNormalized = normalized;
}

void ParameterManagerImpl::setDefaultStep (int index, int step)
{
    auto& record = records[(size_t) index];
    // Reads dspMax, so setDspMapping() must have run first. Step 1 with dspMax 3 gives 0.333,
    // which stepOf() reads back as int(4 * 0.333) = 1.
    record.defaultNormalized = static_cast<float> (step) / record.dspMax;
}

bool ParameterManagerImpl::isAtDefault (int index) const
{
    const auto& record = records[(size_t) index];
    return approximatelyEqualFloat (record.normalized.load(), record.defaultNormalized);
}

float ParameterManagerImpl::textToNormalized (int index, const juce::String& text)
{
    const auto& record = records[(size_t) index];
    const auto current = record.normalized.load();

    // The current value is the answer for a null scale and for a choice text that matches nothing.
    float result = current;
    if (record.displayScale >= parameterscale::linear && record.displayScale <= parameterscale::cubeRoot)
    {
        const auto t = placeInRange (text.getFloatValue(), record.displayMin, record.displayMax);
        result = parameterscale::invert (record.displayScale, t);
    }
    else if (record.displayScale == parameterscale::enumerated)
    {
        result = matchChoice (index, text, current);
    }

    // Text below the range on a squared or cubed curve takes a root of a negative number and gives
    // NaN; the current value is kept then. Other results outside 0..1 are limited.
    return std::isnan (result) ? current : juce::jlimit (0.0f, 1.0f, result);
}

void ParameterManagerImpl::addKey (int index, ParameterKey key)
{
    // emplace() keeps the first entry, so registering a key again does not move it to another
    // parameter.
    keys.emplace (key, index);
}
bool ParameterManagerImpl::verifyIds() const
{
    return true;
}

// Marks the members as linked and, if the group was declared with pushOnLink, first gives them the
// first member's value. Otherwise they keep their own values until a linked member changes. The
// push works before the other members are marked because propagateLink() does not look at their
// linked flag.
void ParameterManagerImpl::linkGroup (int group)
{
    const auto& linkGroup = linkGroups[(size_t) group];
    if (linkGroup.members.empty())
        return;

    const auto first = linkGroup.members.front();
    records[(size_t) first].linked = true;
    if (linkGroup.pushOnLink)
        propagateLink (first, records[(size_t) first].normalized.load(), 0);

    for (auto member : linkGroup.members)
        records[(size_t) member].linked = true;
}

void ParameterManagerImpl::unlinkGroup (int group)
{
    // Values stay as they are; only later changes stop spreading.
    for (auto member : linkGroups[(size_t) group].members)
        records[(size_t) member].linked = false;
}

void ParameterManagerImpl::setDspMappingAndNotify (int index, ParameterScale scale, float min, float max)
{
    setDspMapping (index, scale, min, max);
    // The normalised value is unchanged but now means something else to the engine: 0.5 over 0..1
    // was 0.5 and over 0..10 is 5 on a linear scale. This bypasses setNormalized(), which would
    // drop the unchanged value.
    sendToEngine (0, index);
}

void ParameterManagerImpl::setNormalized (int sampleOffset, int index, float value) noexcept
{
    auto& record = records[(size_t) index];
    // A NaN or infinity from a host, a controller or a file would reach the
    // engine as a broken value: it is ignored like a locked change.
    if (record.locked.load() || ! std::isfinite (value))
        return;

    value = juce::jlimit (0.0f, 1.0f, value);

    // The first value is passed on even if it equals the initial 0, since the engine has not been
    // sent this parameter's value by an earlier change.
    if (! record.hasValue.load())
    {
        record.hasValue.store (true);
        store (record, value);
    }
    else
    {
        const auto stored = record.normalized.load();
        if (std::abs (stored - value) < changeThreshold)
            return;

        // Must be worked out from the old value. With dspMax 3, 0.30 and 0.40 are both step 1: the
        // new position is stored for readers, but the engine, the modified flag, the broadcaster
        // and linked members are left alone.
        const auto sameStep = record.dspScale == parameterscale::enumerated && onSameStep (record, stored, value);
        store (record, value);
        if (sameStep)
            return;
    }

    sendToEngine (sampleOffset, index);
    // Members receive the limited value at the same sample offset, after the source's own push.
    if (record.linked)
        propagateLink (index, value, sampleOffset);
}

void ParameterManagerImpl::setLocked (int index, bool locked) noexcept
{
    auto& record = records[(size_t) index];
    if (record.locked.load() == locked)
        return;

    record.locked.store (locked);
    std::atomic_thread_fence (std::memory_order_seq_cst);
    // The value has not changed, but this also sets the modified flag and triggers the
    // broadcaster. The lock is stored first so that those who react to it read the new state.
    sendToEngine (0, index);
}

bool ParameterManagerImpl::isLocked (int index) const
{
    return records[(size_t) index].locked.load();
}

void ParameterManagerImpl::store (ParameterRecord& record, float value) noexcept
{
    record.normalized.store (value);
    std::atomic_thread_fence (std::memory_order_seq_cst);
}

void ParameterManagerImpl::sendToEngine (int sampleOffset, int index) noexcept
{
    const auto& record = records[(size_t) index];
    // A null scale, or one outside the known range, has no engine value; the change still counts
    // as a modification and is still broadcast.
    if (record.dspScale >= parameterscale::linear && record.dspScale <= parameterscale::enumerated)
    {
        const auto dspValue =
            parameterscale::apply (record.dspScale, record.normalized.load(), record.dspMin, record.dspMax);
        hooks.setEngineParameter (index, sampleOffset, dspValue);
    }

    modifiedFlag.setModified (true);
    broadcaster.trigger();
}

// Copies the source's normalised value, not its plain value, so members with different ranges land
// at the same relative position. The source is itself in the list and is passed over because it
// already holds the value.
void ParameterManagerImpl::propagateLink (int source, float value, int sampleOffset) noexcept
{
    // Members are written directly, never through setNormalized, so a
    // member's own group is not followed and propagation cannot loop.
    for (auto member : linkGroups[(size_t) records[(size_t) source].linkGroup].members)
    {
        auto& record = records[(size_t) member];
        // A locked member keeps its value and may differ from its group from then on.
        if (record.locked.load())
            continue;

        if (record.hasValue.load())
        {
            const auto stored = record.normalized.load();
            if (std::abs (stored - value) < changeThreshold)
                continue;
            // Unlike setNormalized(), a member already on the same step does not even take over
            // the new position.
            if (record.dspScale == parameterscale::enumerated && onSameStep (record, stored, value))
                continue;
        }

        record.hasValue.store (true);
        store (record, value);
        sendToEngine (sampleOffset, member);
    }
}

// Applied to both sides of a comparison, so " +12 dB" and "12db" are equal. Lower-casing comes
// before the removal, so ignoredChars only works with lower-case letters.
juce::String ParameterManagerImpl::prepareForMatching (const ParameterRecord& record, const juce::String& text) const
{
    return text.toLowerCase().trimStart().removeCharacters (record.ignoredChars + " +");
}

float ParameterManagerImpl::matchChoice (int index, const juce::String& text, float fallback)
{
    // The count comes from the processor, not from this class's getNumSteps(), so it may differ
    // from the display range.
    const auto count = hooks.getNumSteps (index);
    if (count <= 0)
        return fallback;

    const auto& record = records[(size_t) index];
    const auto wanted = prepareForMatching (record, text);
    // Step 2 of 4 gives 2/3. A single choice divides 0 by 0; textToNormalized() replaces that NaN
    // with the current value.
    const auto normalisedStep = [count] (int step)
    { return static_cast<float> (step) / static_cast<float> (count - 1); };

    // A full pass for exact matches comes first, so that typing "saw" finds "Saw" even if "Saw 2"
    // is listed before it.
    for (int step = 0; step < count; ++step)
        if (prepareForMatching (record, hooks.getParameterChoiceText (index, step)) == wanted)
            return normalisedStep (step);

    // Abbreviations take the first choice they begin. Text with nothing left after cleaning begins
    // every choice and so ends at step 0 here.
    for (int step = 0; step < count; ++step)
        if (prepareForMatching (record, hooks.getParameterChoiceText (index, step)).startsWith (wanted))
            return normalisedStep (step);

    return fallback;
}
