#pragma once

#include "framework/core/events/ListenerArray.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <unordered_map>

// The table from parameter index to MIDI controller and channel, and the
// MIDI-learn state.
//
// Threads: the table, the listeners, the learn target, the channel mode and
// the properties they are kept in belong to the message thread. learnMode
// is written there and read by the audio thread (MidiButler::capture).
// dispatch() runs on the audio thread: it reads an immutable copy of the
// table through a chain of snapshots that the message thread appends to and
// frees behind the reader, so the audio thread never locks, allocates or
// frees.
class MidiMappings
{
public:
    struct Mapping
    {
        std::uint8_t controller = 0;
        std::uint8_t channel = 0; // 1 to 16, or 0 for any channel

        bool operator== (const Mapping& other) const noexcept
        {
            return controller == other.controller && channel == other.channel;
        }
    };

    struct Lookup
    {
        bool valid = false;
        Mapping mapping;
    };

    using Table = std::unordered_map<int, Mapping>;

    enum Mode
    {
        omni = 0,
        perChannel = 1
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void learnModeStarted() = 0;
        virtual void learnModeStopped() = 0;
        virtual void learnTargetChanged (int index) = 0;
        virtual void mappingChanged (const Mapping& mapping, int index) = 0;
        virtual void mappingRemoved (int index) = 0;
    };

    class Callback
    {
    public:
        virtual ~Callback() = default;
        // Audio thread; must not block.
        virtual void mappedValue (int sampleOffset, int index, float normalized) = 0;
    };

    explicit MidiMappings (Callback& callback);
    ~MidiMappings();

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void setLearnMode (bool on);
    bool isLearnMode() const noexcept { return learnMode.load(); }
    void setLearnTarget (int index);
    int getLearnTarget() const noexcept { return learnTarget; }

    Lookup getMapping (int index) const;
    void map (int index, Mapping mapping);
    void unmap (int index);
    void unmapAll();
    void setMappings (const std::map<int, Mapping>& mappings);

    int getMode() const noexcept { return mode.load(); }
    void setMode (int newMode);

    int getNumMappings() const { return static_cast<int> (table.size()); }
    bool isMapped (int index) const { return table.count (index) != 0; }

    void saveToPreferences (juce::PropertySet& properties, const juce::StringArray& ids) const;
    bool loadFromPreferences (juce::PropertySet& properties, const juce::StringArray& ids);
    // Saves to the properties at once and again after every change of the
    // table or the mode, so that they hold the mappings whenever they are
    // written: a quit that cannot wait for the message thread still keeps
    // them. Null stops it; the properties must outlive the link.
    void keepIn (juce::PropertySet* properties, const juce::StringArray& ids);

    // Audio thread: calls the callback for every parameter mapped to the
    // controller on this channel (or on any channel).
    void dispatch (int sampleOffset, int controller, int channel, float value) noexcept;

private:
    struct Node
    {
        const Table* table = nullptr;
        std::atomic<Node*> next { nullptr };
    };

    static_assert (std::atomic<Node*>::is_always_lock_free, "the audio thread follows the chain");
    static_assert (std::atomic<bool>::is_always_lock_free, "the audio thread reads learnMode");
    static_assert (std::atomic<int>::is_always_lock_free, "the mode is fenced");

    template <typename Call>
    void notify (Call&& call);
    void publish();
    void storeKept() const;

    ListenerArray<Listener> listeners;
    juce::PropertySet* keptIn = nullptr;
    juce::StringArray keptIds;
    int learnTarget = -1;
    std::atomic<bool> learnMode { false };
    Table table;
    Node* head = nullptr;
    std::atomic<Node*> reader { nullptr };
    Node* tail = nullptr;
    const Table* readerTable = nullptr;
    Callback& callback;
    std::atomic<int> mode { omni };

    JUCE_DECLARE_NON_COPYABLE (MidiMappings)
};
