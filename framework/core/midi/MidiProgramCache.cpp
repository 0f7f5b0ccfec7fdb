/*
 * Maps program numbers to preset addresses and addresses to parsed documents, so programs linked
 * to the same preset share one document. A broadcast from the list rebuilds the first map, loads
 * addresses not cached yet, drops unlinked documents, then starts the loader thread if the list is
 * not empty. The constructor only registers: the cache stays empty until a broadcast or a call of
 * refresh().
 */
#include "framework/core/midi/MidiProgramCache.h"

#include "framework/core/midi/MIDIPresetLoaderThread.h"
#include "framework/presets/MidiPrograms.h"
#include "framework/presets/PresetStore.h"

#include <stdexcept>

PluginCore::MidiProgramCache::MidiProgramCache (presets::MidiPrograms& programList, PresetStore& store,
                                                MIDIPresetLoaderThread& loaderThread)
    : programs (programList),
      presetStore (store),
      loader (loaderThread)
{
    programs.addListener (this);
}

PluginCore::MidiProgramCache::~MidiProgramCache()
{
    programs.removeListener (this);
}

void PluginCore::MidiProgramCache::broadcasterChanged (Broadcaster&)
{
    refresh();
    // startThread() does nothing when the thread already runs, so each broadcast may call it.
    if (! programs.isEmpty())
        loader.startThread();
}

void PluginCore::MidiProgramCache::refresh()
{
    for (int program = 0; program < 128; ++program)
    {
        if (programs.hasProgram (program))
            programAddresses[program] = programs.getProgramUrl (program);
        else
            programAddresses.erase (program);
    }

    for (const auto& [program, address] : programAddresses)
    {
        // A cached document is not loaded again while its address stays linked.
        if (documents.count (address) != 0)
            continue;
        try
        {
            documents[address] = std::shared_ptr<const juce::XmlElement> (presetStore.loadProgram (address));
        }
        catch (const std::exception&)
        {
            // No entry: the address is tried again at the next refresh.
        }
    }

    // erase() returns the following entry, so the loop steps only past entries it keeps.
    for (auto entry = documents.begin(); entry != documents.end();)
    {
        bool linked = false;
        for (const auto& [program, address] : programAddresses)
            linked = linked || address == entry->first;
        entry = linked ? std::next (entry) : documents.erase (entry);
    }
}

std::shared_ptr<const juce::XmlElement> PluginCore::MidiProgramCache::find (int program) const
{
    const auto address = programAddresses.find (program);
    if (address == programAddresses.end())
        return {};
    const auto document = documents.find (address->second);
    // Null also covers a linked program whose document failed to load.
    return document != documents.end() ? document->second : nullptr;
}
