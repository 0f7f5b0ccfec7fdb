// PluginCore's host state and preset orchestration: every change of the
// whole state follows one sequence (suspend processing, change the document,
// tell the product, rebuild the engine's chains, clear the undo history,
// resume), so no block ever runs half way through a preset change.
#include "framework/core/processor/PluginCore.h"

#include "framework/core/midi/MIDIPresetLoaderThread.h"
#include "framework/core/midi/MidiProgramCache.h"
#include "framework/core/platform/Preferences.h"
#include "framework/core/processor/StateChangeQueue.h"
#include "framework/presets/AddressMove.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/FileSystem.h"
#include "framework/presets/FolderEntry.h"
#include "framework/presets/LibraryAddress.h"
#include "framework/presets/MidiPrograms.h"
#include "framework/presets/PartsetLibrary.h"
#include "framework/presets/PresetFileWriter.h"
#include "framework/presets/PresetMessages.h"
#include "framework/presets/PresetStore.h"
#include "framework/presets/RecentPresetList.h"
#include "framework/presets/StateBlock.h"

#include <stdexcept>

namespace
{
const char* const presetNotLoaded = "Preset could not be loaded.";
const char* const hostAddress = "[Host]";

// Keeps processing suspended for a scope, and resumes it also when an
// unexpected exception leaves early: a stuck processor would be silent.
class ScopedSuspend
{
public:
    explicit ScopedSuspend (juce::AudioProcessor& processorToSuspend)
        : processor (processorToSuspend)
    {
        processor.suspendProcessing (true);
    }
    ~ScopedSuspend() { processor.suspendProcessing (false); }

private:
    juce::AudioProcessor& processor;
};
} // namespace

void PluginCore::getStateInformation (juce::MemoryBlock& destData)
{
    writeState (destData);
}
void PluginCore::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    writeState (destData);
}
void PluginCore::setStateInformation (const void* data, int sizeInBytes)
{
    receiveState (data, sizeInBytes);
}
void PluginCore::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    receiveState (data, sizeInBytes);
}

void PluginCore::writeState (juce::MemoryBlock& destData)
{
    if (stateChangeQueue->copyPending (destData))
        return;

    std::shared_ptr<juce::XmlElement> program;
    {
        const std::lock_guard<std::recursive_mutex> lock (stateMutex);
        program = document->createProgramElement();
        if (handlesProgramChanges())
            midiPrograms->writeXml (*program);
        const auto address = document->getAttributes().getUrl();
        if (filesystem::isUserUrl (address))
            program->setAttribute ("FileUrl", address);
    }
    writeStateBlock (*program, destData);
}

void PluginCore::receiveState (const void* data, int sizeInBytes)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        stateChangeQueue->discard();
        applyState (data, sizeInBytes);
    }
    else
    {
        juce::String refusal;
        if (const auto values = parameterValuesOfState (data, sizeInBytes, refusal))
            stateChangeQueue->post (data, sizeInBytes, *values);
        else
            stateChangeQueue->refuse (refusal);
    }
}

// Read on the host's thread while the message thread may be busy with the
// document: only the stateless reader and the parameter model's atomic
// values are used. Nothing, and the reason, for a state that will be
// refused.
std::optional<std::vector<float>> PluginCore::parameterValuesOfState (const void* data, int sizeInBytes,
                                                                      juce::String& refusal) const
{
    try
    {
        std::shared_ptr<juce::XmlElement> bank;
        const auto program = presetStore->readHostState (data, sizeInBytes, bank);
        return document->parameterValuesOf (*program);
    }
    catch (const std::runtime_error& error)
    {
        refusal = error.what();
        return std::nullopt;
    }
}

void PluginCore::applyState (const void* data, int sizeInBytes)
{
    const ScopedSuspend suspended (*this);
    loadHostState (data, sizeInBytes);
    presetLoaded();
    postRebuild();
    actionHistory->clear();
}

bool PluginCore::loadHostState (const void* data, int sizeInBytes)
{
    closeModalUi();
    try
    {
        std::shared_ptr<juce::XmlElement> program = presetStore->loadHostState (data, sizeInBytes);
        if (program == nullptr)
            throw std::runtime_error (presetmessages::stateNotLoaded());

        document->loadProgram (program, restoredAddress (*program));
        updateHostDisplay();
        if (handlesProgramChanges())
        {
            midiPrograms->clear();
            midiPrograms->readXml (*program);
        }
    }
    catch (const std::runtime_error& error)
    {
        showLoadError (error.what());
    }
    return true;
}

juce::String PluginCore::restoredAddress (const juce::XmlElement& program) const
{
    // A project may come from another machine or another user: its address
    // is kept only when it names a file inside this user's preset folder, so
    // that a later Save can never write anywhere else.
    const auto address = program.getStringAttribute ("FileUrl");
    if (filesystem::isUserUrl (address) && fileSystem->resolveUrl (address).isNotEmpty())
        return address;
    return hostAddress;
}

bool PluginCore::loadPreset (const juce::String& address)
{
    if (! modifiedFlag->isModified() && address == document->getAttributes().getUrl())
        return true;

    logger->log ("Loading preset from " + address);
    bool loaded = false;
    {
        const ScopedSuspend suspended (*this);
        try
        {
            std::shared_ptr<juce::XmlElement> program = presetStore->loadProgram (address);
            if (program == nullptr)
                throw std::runtime_error (presetNotLoaded);

            document->loadProgram (program, address);
            logger->log ("Preset loaded OK");
            loaded = true;
        }
        catch (const std::runtime_error& error)
        {
            logger->log (error.what());
            showLoadError (error.what());
        }

        presetLoaded();
        postRebuild();
        actionHistory->clear();
    }
    updateHostDisplay();
    return loaded;
}

void PluginCore::loadMidiProgramList (const juce::String& address)
{
    if (! handlesProgramChanges())
        return;

    try
    {
        if (const auto program = presetStore->loadProgram (address))
        {
            midiPrograms->clear();
            midiPrograms->readXml (*program);
        }
    }
    catch (const std::runtime_error&)
    {
    }
}

void PluginCore::loadMidiProgram()
{
    if (! handlesProgramChanges())
        return;

    const auto program = programLoader->getCurrentProgram();
    if (! midiPrograms->hasProgram (program))
        return;

    const auto cached = programCache->find (program);
    if (cached == nullptr)
        return;

    {
        const ScopedSuspend suspended (*this);
        try
        {
            // A copy: the document may keep and change what it is given.
            document->loadProgram (std::make_shared<juce::XmlElement> (*cached), midiPrograms->getProgramUrl (program));
        }
        catch (const std::exception&)
        {
        }
        presetLoaded();
        postRebuild();
        actionHistory->clear();
    }
    updateHostDisplay();
}

bool PluginCore::loadPartset (int partsetId, const juce::String& address)
{
    auto& descriptor = partsetLibrary->getById (partsetId);
    try
    {
        // Take back what was tried since the browser opened, so that a newly
        // chosen partset replaces the previous one instead of stacking on it.
        {
            const std::lock_guard<std::recursive_mutex> lock (stateMutex);
            for (int i = actionHistory->countSinceSaved(); --i >= 0;)
                actionHistory->undo();
        }

        std::shared_ptr<juce::XmlElement> partset = presetStore->loadPartset (descriptor, address);
        if (partset == nullptr)
            throw std::runtime_error (presetNotLoaded);

        document->loadPartset (partset, descriptor);
    }
    catch (const std::runtime_error& error)
    {
        showLoadError (error.what());
    }
    return true;
}

bool PluginCore::savePreset()
{
    const auto address = document->getAttributes().getUrl();
    const auto path = fileSystem->resolveUrl (address);
    logger->log ("Saving preset to " + path);

    try
    {
        // Only the user's own preset files are saved in place; bank
        // programs, VST files and factory presets go through Save As.
        if (path.isEmpty() || ! filesystem::isUserUrl (address) || ! address.endsWithIgnoreCase (".xml"))
            throw std::runtime_error (presetmessages::cannotSavePreset());

        const auto file = filesystem::withExtension (juce::File (path), ".xml");
        if (file == juce::File() || ! file.hasWriteAccess() || ! canSavePresetTo (file))
            throw std::runtime_error (presetmessages::cannotSavePreset());

        const auto program = document->createProgramElement();
        if (handlesProgramChanges())
            midiPrograms->writeXml (*program);
        presetFileWriter->writeXmlFile (*program, file.getFullPathName());
        document->markSaved();
        logger->log ("Preset saved OK");
        addRecentPreset (address);
        return true;
    }
    catch (const std::runtime_error& error)
    {
        logger->log (error.what());
        showLoadError (error.what());
    }
    return false;
}

void PluginCore::addRecentPreset (const juce::String& address)
{
    recentPresets->load (preferences.get());
    recentPresets->add (address);
    recentPresets->save (preferences.get());
    preferences->saveIfNeeded();
}

void PluginCore::libraryItemMoved (const juce::String& from, const juce::String& to)
{
    recentPresets->load (preferences.get());
    recentPresets->followMove (from, to);
    recentPresets->save (preferences.get());
    preferences->saveIfNeeded();

    auto& attributes = document->getAttributes();
    const auto url = attributes.getUrl();
    if (const auto moved = filesystem::addressAfterMove (url, from, to); moved != url)
        attributes.setUrl (moved);
    // A deleted folder leaves the browser to open on the folder that held it.
    const auto folder = document->getFolderUrl();
    if (const auto moved = filesystem::addressAfterMove (folder, from, to); moved != folder)
        document->setFolderUrl (moved.isNotEmpty() ? moved : filesystem::getParentUrl (from));
}

bool PluginCore::setDefaultState()
{
    logger->log ("Setting preset state to default");
    {
        const ScopedSuspend suspended (*this);
        document->resetToDefault();
        postRebuild();
        actionHistory->clear();
        presetLoaded();
        postRebuild();
        if (handlesProgramChanges())
            midiPrograms->clear();
    }
    updateHostDisplay();
    return true;
}

void PluginCore::pushStateToEngine()
{
    presetLoaded();
    postRebuild();
}

void PluginCore::postRebuild()
{
    EngineMessage message;
    message.initRebuildChains();
    messageQueue->post (message);
}

void PluginCore::showLoadError (const juce::String& text)
{
    if (auto* editor = getActiveEditor(); editor != nullptr && userInterface != nullptr)
        userInterface->showWarning (text, editor);
}

void PluginCore::loadDefaultPreset()
{
    if (! isNotAaxWrapper (wrapperType))
        return;

    const auto address = preferences::getDefaultPreset (preferences.get());
    if (address.isEmpty())
        return;

    if (! preferences::getDeletedFactoryPresets (preferences.get()).contains (address) && loadPreset (address))
    {
        addRecentPreset (address);
        loadMidiProgramList (address);
    }
    document->setFolderUrl (filesystem::getParentUrl (address));
}
