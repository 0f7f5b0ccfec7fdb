#pragma once

#include "framework/core/parameters/ParameterHooks.h"
#include "framework/core/parameters/ParameterManager.h"

#include <map>
#include <vector>

class AsyncBroadcaster;
class ModifiedFlag;

// The one implementation of ParameterManager.
//
// Threads: parameters are declared (resize and the setters) on the message
// thread before processing starts; the records array is never resized
// afterwards, because other threads index it without a lock. The change
// path (setNormalized, setLocked, link propagation and the engine push)
// runs on any thread, takes no lock and allocates nothing: each value store
// is followed by a full fence, the engine hook posts into a lock-free queue,
// and the modified flag and broadcaster are fence-based. Two threads
// changing one parameter at once are not ordered: the last store wins.
class ParameterManagerImpl : public ParameterManager
{
public:
    ParameterManagerImpl (AsyncBroadcaster& parameterBroadcaster, ParameterHooks& hooks, ModifiedFlag& modifiedFlag);

    void resize (int count) override;
    int size() const override;
    void setId (int index, const juce::String& id, int number) override;
    void setName (int index, const juce::String& name) override;
    void setDspMapping (int index, ParameterScale scale, float min, float max) override;
    void setDisplay (int index, ParameterScale scale, float min, float max, int decimals,
                     const juce::String& units) override;
    void setTextKind (int index, ParameterTextKind kind) override;
    bool hasRecord (int index) const override;
    int getKind (int index) const override;
    void setKind (int index, int kind) override;
    void setIgnoredChars (int index, const juce::String& chars) override;
    void addLinkGroup (bool pushOnLink, std::vector<int> members) override;
    juce::String getId (int index) const override;
    juce::String getName (int index) const override;
    juce::String getText (int index) override;
    juce::String getTextOf (int index, float normalized) override;
    int getNumSteps (int index) const override;
    float getNormalized (int index) const override;
    float getDefault (int index) const override;
    int findByKey (ParameterKey key) const override;
    ParameterKey getKey (int index) const override;
    float getDisplayMin (int index) const override;
    float getDisplayMax (int index) const override;
    float getDefaultPlain (int index) const override;
    juce::String getUnits (int index) const override;
    juce::String getScaleName (int index) const override;
    float getPlain (int index) const override;
    void setPlain (int sampleOffset, int index, float plain) override;
    void setDefault (int index, float normalized) override;
    void setDefaultStep (int index, int step) override;
    bool isAtDefault (int index) const override;
    float textToNormalized (int index, const juce::String& text) override;
    void addKey (int index, ParameterKey key) override;
    bool verifyIds() const override;
    void linkGroup (int group) override;
    void unlinkGroup (int group) override;
    void setDspMappingAndNotify (int index, ParameterScale scale, float min, float max) override;
    void setNormalized (int sampleOffset, int index, float value) noexcept override;
    void setLocked (int index, bool locked) noexcept override;
    bool isLocked (int index) const override;

private:
    struct LinkGroup
    {
        bool pushOnLink = false;
        std::vector<int> members;
    };

    static void store (ParameterRecord& record, float value) noexcept;
    void sendToEngine (int sampleOffset, int index) noexcept;
    void propagateLink (int source, float value, int sampleOffset) noexcept;
    float matchChoice (int index, const juce::String& text, float fallback);
    juce::String prepareForMatching (const ParameterRecord& record, const juce::String& text) const;

    AsyncBroadcaster& broadcaster;
    std::vector<ParameterRecord> records;
    std::vector<LinkGroup> linkGroups;
    std::map<ParameterKey, int> keys;
    ParameterHooks& hooks;
    ModifiedFlag& modifiedFlag;
};
