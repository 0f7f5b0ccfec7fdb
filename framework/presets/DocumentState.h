#pragma once

#include "framework/core/events/Broadcaster.h"
#include "framework/presets/PresetAttributes.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class ActionHandler;
class ActionHistory;
class ModifiedFlag;
class ParameterChanger;
class ParameterManager;
class PartsetDescriptor;
class StateSections;

// The processor's current preset: its attributes, the modified flag, and the
// writer and reader of the "Program" element that holds a whole preset. It
// also keeps the preset as last loaded or saved, for the A/B compare, and a
// snapshot that the preset browser takes before browsing and restores when
// it is cancelled.
//
// Threads: the message thread, or the program-change loader while it holds
// the message-manager lock. createProgramElement() is also called by the
// host's state request on any thread, under the processor's state mutex;
// it, createPartsetElement() and resetToDefault() take the document's own
// lock. Loads are serialised by their callers, who suspend audio processing
// around them.
class DocumentState : public Broadcaster
{
public:
    // A product's veto on a preset being loaded; none is registered here.
    class LoadValidator
    {
    public:
        virtual ~LoadValidator() = default;
        virtual bool isAcceptable() const = 0;
    };

    DocumentState (juce::PropertySet* preferences, ModifiedFlag& modifiedFlag, ParameterManager& parameters,
                   ParameterChanger& parameterChanger, ActionHistory& history, StateSections& sections,
                   int formatVersion, ActionHandler& actionHandler);
    ~DocumentState() override;

    PresetAttributes& getAttributes() noexcept { return attributes; }

    void setFolderUrl (const juce::String& address) { folderUrl = address; }
    juce::String getFolderUrl() const { return folderUrl; }

    std::shared_ptr<juce::XmlElement> createProgramElement();

    // Applies a "Program" element; throws the invalid-data error for one
    // without that tag or a "Parameters" child, before changing anything.
    void readProgram (const juce::XmlElement& program, const juce::String& url);

    // readProgram, and on success the element becomes the saved state. On
    // any failure the document returns to the default state and the error
    // goes on to the caller.
    void loadProgram (std::shared_ptr<juce::XmlElement> program, const juce::String& url);

    // The normalised value loadProgram would give each parameter, without
    // changing anything: as read from "Parameters", the default without it,
    // the current value of a locked parameter. Reads only the parameter
    // model's fixed records and atomic values, so any thread may ask.
    std::vector<float> parameterValuesOf (const juce::XmlElement& program) const;

    void markSaved();
    void resetToDefault();

    // A/B: the first press shows the preset as loaded or saved and keeps the
    // edits aside; the second brings the edits back.
    void toggleCompare();

    void storeCompareState();
    void restoreCompareState();

    std::shared_ptr<juce::XmlElement> createPartsetElement (const PartsetDescriptor& descriptor);
    void loadPartset (std::shared_ptr<juce::XmlElement> partset, const PartsetDescriptor& descriptor);

    void addLoadValidator (LoadValidator& validator);

private:
    struct BrowseSnapshot
    {
        juce::String url;
        bool modified = false;
        std::shared_ptr<juce::XmlElement> state;
        std::shared_ptr<juce::XmlElement> savedState;
        std::shared_ptr<juce::XmlElement> editedState;
    };

    juce::String currentAuthorPreference() const;
    void applyParameterValues (const juce::XmlElement* values);
    float programValue (const juce::XmlElement* values, int index) const;
    void clearModified();

    juce::CriticalSection lock;
    juce::PropertySet* preferences;
    ModifiedFlag& modifiedFlag;
    ParameterManager& parameters;
    ParameterChanger& parameterChanger;
    ActionHistory& history;
    ActionHandler& actionHandler;
    StateSections& sections;
    PresetAttributes attributes;
    const int formatVersion;
    std::shared_ptr<juce::XmlElement> savedState;
    std::shared_ptr<juce::XmlElement> editedState;
    juce::String folderUrl;
    std::vector<LoadValidator*> validators;
    std::unique_ptr<BrowseSnapshot> snapshot;

    JUCE_DECLARE_NON_COPYABLE (DocumentState)
};
