#pragma once

#include "framework/core/parameters/ParameterReader.h"
#include "framework/core/parameters/ParameterRecord.h"

#include <vector>

// The framework's parameter store. Values are normalised to 0..1; each
// parameter maps its value twice: to the engine (DSP curve and range) and to
// the user and hosts (display curve, range, decimals and units). Every writer
// goes through setNormalized(), the one change path.
//
// Indices come from declared parameters and are not checked. Sample offsets
// are frame offsets into the current audio block (0 off the audio thread).
class ParameterManager
{
public:
    virtual ~ParameterManager() = default;

    virtual void resize (int count) = 0;
    virtual int size() const = 0;
    virtual void setId (int index, const juce::String& id, int number) = 0;
    virtual void setName (int index, const juce::String& name) = 0;
    virtual void setDspMapping (int index, ParameterScale scale, float min, float max) = 0;
    virtual void setDisplay (int index, ParameterScale scale, float min, float max, int decimals,
                             const juce::String& units) = 0;
    virtual void setTextKind (int index, ParameterTextKind kind) = 0;
    virtual bool hasRecord (int index) const = 0;
    virtual int getKind (int index) const = 0;
    virtual void setKind (int index, int kind) = 0;
    virtual void setIgnoredChars (int index, const juce::String& chars) = 0;
    virtual void addLinkGroup (bool pushOnLink, std::vector<int> members) = 0;
    virtual juce::String getId (int index) const = 0;
    virtual juce::String getName (int index) const = 0;
    virtual juce::String getText (int index) = 0;
    // The text the parameter would show at the given normalised value.
    virtual juce::String getTextOf (int index, float normalized) = 0;
    virtual int getNumSteps (int index) const = 0;
    virtual float getNormalized (int index) const = 0;
    virtual float getDefault (int index) const = 0;
    virtual int findByKey (ParameterKey key) const = 0;
    virtual ParameterKey getKey (int index) const = 0;
    virtual float getDisplayMin (int index) const = 0;
    virtual float getDisplayMax (int index) const = 0;
    virtual float getDefaultPlain (int index) const = 0;
    virtual juce::String getUnits (int index) const = 0;
    virtual juce::String getScaleName (int index) const = 0;
    virtual float getPlain (int index) const = 0;
    virtual void setPlain (int sampleOffset, int index, float plain) = 0;
    virtual void setDefault (int index, float normalized) = 0;
    virtual void setDefaultStep (int index, int step) = 0;
    virtual bool isAtDefault (int index) const = 0;
    virtual float textToNormalized (int index, const juce::String& text) = 0;
    virtual void addKey (int index, ParameterKey key) = 0;
    virtual bool verifyIds() const = 0;
    virtual void linkGroup (int group) = 0;
    virtual void unlinkGroup (int group) = 0;
    virtual void setDspMappingAndNotify (int index, ParameterScale scale, float min, float max) = 0;
    virtual void setNormalized (int sampleOffset, int index, float value) noexcept = 0;
    virtual void setLocked (int index, bool locked) noexcept = 0;
    virtual bool isLocked (int index) const = 0;
};
