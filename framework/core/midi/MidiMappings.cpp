/*
 * Keeps a parameter-to-controller table for the message thread and hands copies of it to the audio
 * thread. A change of the table notifies the listeners, then publish() appends a copy to a linked
 * list and storeKept() saves to the linked properties. dispatch() moves the reader to the newest
 * node and calls back for each matching entry; the next publish() frees the nodes behind it. The
 * list holds at least one node throughout, so neither side meets a null head, tail or reader.
 */
#include "framework/core/midi/MidiMappings.h"

#include "framework/presets/XmlReader.h"

namespace
{
const char* const mappingsKey = "Mappings";
const char* const legacySuffix = "_CC";
}

MidiMappings::MidiMappings (Callback& mappedValueCallback)
    : callback (mappedValueCallback)
{
    table.reserve (10);
    table.max_load_factor (1.0f);
    // An empty first node gives the reader a place to stand before anything is published; its null
    // table makes dispatch() return early.
    head = tail = new Node();
    reader.store (head);
    std::atomic_thread_fence (std::memory_order_seq_cst);
}

MidiMappings::~MidiMappings()
{
    // Frees unread nodes too, so dispatch() must have ended for good by now.
    for (auto* node = head; node != nullptr;)
    {
        auto* next = node->next.load();
        delete node->table;
        delete node;
        node = next;
    }
}

void MidiMappings::addListener (Listener* listener)
{
    listeners.add (listener);
}

void MidiMappings::removeListener (Listener* listener)
{
    // Registration allows duplicates; every entry must go, or a destroyed listener would still be
    // called.
    while (listeners.contains (listener))
        listeners.remove (listener);
}

template <typename Call>
void MidiMappings::notify (Call&& call)
{
    listeners.callEach (std::forward<Call> (call));
}

void MidiMappings::setLearnMode (bool on)
{
    if (learnMode.load() == on)
        return;

    learnMode.store (on);
    std::atomic_thread_fence (std::memory_order_seq_cst);
    notify ([on] (Listener& l) { on ? l.learnModeStarted() : l.learnModeStopped(); });
}

void MidiMappings::setLearnTarget (int index)
{
    if (learnTarget == index)
        return;

    learnTarget = index;
    std::atomic_thread_fence (std::memory_order_seq_cst);
    notify ([index] (Listener& l) { l.learnTargetChanged (index); });
}

MidiMappings::Lookup MidiMappings::getMapping (int index) const
{
    const auto found = table.find (index);
    if (found == table.end())
        return {};
    return { true, found->second };
}

void MidiMappings::map (int index, Mapping mapping)
{
    table[index] = mapping;
    // Listeners run before publish(): getMapping() already shows them the new entry while the
    // audio thread still uses an older copy.
    notify ([&] (Listener& l) { l.mappingChanged (mapping, index); });
    publish();
    storeKept();
}

void MidiMappings::unmap (int index)
{
    table.erase (index);
    notify ([index] (Listener& l) { l.mappingRemoved (index); });
    publish();
    storeKept();
}

void MidiMappings::unmapAll()
{
    std::vector<int> indices;
    // Collected before clear(), so that each removal can be announced once the table is already
    // empty.
    for (const auto& entry : table)
        indices.push_back (entry.first);
    table.clear();
    for (const auto index : indices)
        notify ([index] (Listener& l) { l.mappingRemoved (index); });
    publish();
    storeKept();
}

void MidiMappings::setMappings (const std::map<int, Mapping>& mappings)
{
    // Merges: indices absent from the argument keep their mapping. One publish covers the whole
    // batch.
    for (const auto& [index, mapping] : mappings)
    {
        table[index] = mapping;
        notify ([&mapping = mapping, index = index] (Listener& l) { l.mappingChanged (mapping, index); });
    }
    publish();
    storeKept();
}

void MidiMappings::setMode (int newMode)
{
    mode.store (newMode);
    std::atomic_thread_fence (std::memory_order_seq_cst);
    storeKept();
}

void MidiMappings::publish()
{
    auto copy = std::make_unique<Table> (table);
    auto node = std::make_unique<Node>();
    node->table = copy.release();
    auto* appended = node.release();
    std::atomic_thread_fence (std::memory_order_seq_cst);
    // The node is complete before it is linked, since the audio thread may follow next at once.
    tail->next.store (appended);
    tail = appended;
    std::atomic_thread_fence (std::memory_order_seq_cst);

    // Only nodes the reader has already left are freed.
    const auto* current = reader.load();
    // With nodes A, B and C and the reader on B, only A goes: B's table and next are still in use.
    // While dispatch() is not being called the reader stays put, and the list grows by one node
    // per publish.
    while (head != current)
    {
        auto* next = head->next.load();
        delete head->table;
        delete head;
        head = next;
    }
}

void MidiMappings::dispatch (int sampleOffset, int controller, int channel, float value) noexcept
{
    auto* position = reader.load();
    for (auto* next = position->next.load(); next != nullptr; next = position->next.load())
    {
        position = next;
        // From this store on publish() may free the node just left, so nothing of it is read
        // afterwards.
        reader.store (position);
        std::atomic_thread_fence (std::memory_order_seq_cst);
        readerTable = position->table;
    }

    if (readerTable == nullptr)
        return;

    // One controller can drive several parameters: with 5 mapped to controller 74 on any channel
    // and 9 to 74 on channel 2, a message on channel 2 reaches both, one on channel 1 only 5.
    for (const auto& [index, mapping] : *readerTable)
        if (mapping.controller == controller && (mapping.channel == 0 || mapping.channel == channel))
            callback.mappedValue (sampleOffset, index, value);
}

void MidiMappings::saveToPreferences (juce::PropertySet& properties, const juce::StringArray& ids) const
{
    juce::XmlElement root ("MIDI-MAPPINGS");
    root.setAttribute ("Mode", mode.load() != omni ? "Per-channel" : "Omni");

    for (int i = 0; i < ids.size(); ++i)
    {
        const auto found = table.find (i);
        if (found == table.end())
            continue;

        auto* child = root.createNewChildElement ("MAPPING");
        child->setAttribute ("Param", ids[i]);
        child->setAttribute ("Controller", found->second.controller);
        child->setAttribute ("Channel", found->second.channel);
    }

    // The element replaces these per-parameter keys, which loading reads only when no element can
    // be parsed.
    for (const auto& id : ids)
        properties.removeValue (id + legacySuffix);

    properties.setValue (mappingsKey, &root);
}

void MidiMappings::keepIn (juce::PropertySet* properties, const juce::StringArray& ids)
{
    keptIn = properties;
    keptIds = ids;
    storeKept();
}

void MidiMappings::storeKept() const
{
    if (keptIn != nullptr)
        saveToPreferences (*keptIn, keptIds);
}

bool MidiMappings::loadFromPreferences (juce::PropertySet& properties, const juce::StringArray& ids)
{
    setMode (omni);
    unmapAll();

    std::map<int, Mapping> loaded;
    if (const auto root = xmlreader::parse (properties.getValue (mappingsKey)))
    {
        const auto storedMode = root->getStringAttribute ("Mode");
        if (storedMode == "Per-channel")
            setMode (perChannel);

        for (const auto* child : root->getChildWithTagNameIterator ("MAPPING"))
        {
            // indexOf() gives -1 for an id missing from the list, and that entry is dropped; a
            // repeated id keeps its last valid entry.
            const auto index = ids.indexOf (child->getStringAttribute ("Param"));
            const auto controller = child->getIntAttribute ("Controller", -1);
            const auto channel = child->getIntAttribute ("Channel", -1);
            if (index >= 0 && controller != -1 && channel != -1)
                loaded[index] = { static_cast<std::uint8_t> (controller & 255),
                                  static_cast<std::uint8_t> (channel & 255) };
        }
    }
    else
    {
        // These keys hold just a controller, so the mapping gets channel 0: a 7 under the first id
        // maps parameter 0 to controller 7 on any channel.
        for (int i = 0; i < ids.size(); ++i)
        {
            const auto controller = properties.getIntValue (ids[i] + legacySuffix, -1);
            if (controller != -1)
                loaded[i] = { static_cast<std::uint8_t> (controller & 255), 0 };
        }
    }

    setMappings (loaded);
    return true;
}
