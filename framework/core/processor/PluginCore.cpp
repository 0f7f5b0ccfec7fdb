/*
 * Builds and tears down the processor's per-instance objects and gives the product hooks their
 * defaults. The constructor creates an object only after those it is handed by reference, so its
 * lines cannot be reordered freely. finishConstruction is the second stage: once the parameters
 * are declared, it sizes the store of pending values and then brings in the first state. The
 * destructor stops the loader thread and saves the recent list before it releases anything. MIDI
 * activity passes between threads as two flags, which one side sets and the other takes.
 */
#include "framework/core/processor/PluginCore.h"

#include "framework/core/platform/CrashHandler.h"
#include "framework/core/commands/DefaultCommands.h"
#include "framework/core/util/FencedStore.h"
#include "framework/core/midi/MIDIPresetLoaderThread.h"
#include "framework/core/midi/MidiButler.h"
#include "framework/core/midi/MidiProgramCache.h"
#include "framework/presets/MidiPrograms.h"
#include "framework/core/platform/Preferences.h"
#include "framework/core/platform/PreferencesFile.h"
#include "framework/core/platform/ProductInfo.h"
#include "framework/core/processor/StateChangeQueue.h"
#include "framework/core/processor/StateSections.h"
#include "framework/core/resources/StringResourceHolder.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/FactoryPresets.h"
#include "framework/presets/FileSystemImpl.h"
#include "framework/presets/PartsetLibrary.h"
#include "framework/presets/PresetFileParser.h"
#include "framework/presets/PresetFileWriter.h"
#include "framework/presets/PresetNavigator.h"
#include "framework/presets/PresetStore.h"
#include "framework/presets/RecentPresetList.h"
#include "framework/presets/VersionAttribute.h"

// One value for the whole process: each new instance overwrites it, and it reads undefined until
// the first is constructed.
std::atomic<int> currentWrapperType { juce::AudioProcessor::wrapperType_Undefined };

namespace
{
constexpr int messageQueueCapacity = 4096;
constexpr int reservedBlockMessages = 4096;
constexpr int reservedChunkMidiBytes = 4096;
constexpr int recentPresetCapacity = 20;

juce::String factoryBankText()
{
    // A missing resource becomes an empty string, so FactoryPresets still gets a text to work on.
    const auto* text = StringResourceHolder::getInstance()->get ("plugin/default.xml");
    return text != nullptr ? *text : juce::String();
}

juce::String wrapperName (juce::AudioProcessor::WrapperType type)
{
    // Used only for the log line in the constructor; wrapper types without a case here, such as
    // LV2, come out as "undefined".
    switch (type)
    {
        case juce::AudioProcessor::wrapperType_VST: return "vst";
        case juce::AudioProcessor::wrapperType_VST3: return "vst3";
        case juce::AudioProcessor::wrapperType_AudioUnit: return "au";
        case juce::AudioProcessor::wrapperType_AudioUnitv3: return "au3";
        case juce::AudioProcessor::wrapperType_AAX: return "aax";
        case juce::AudioProcessor::wrapperType_Standalone: return "standalone";
        default: return "undefined";
    }
}
}

PluginCore::PluginCore (const Options& options)
    : plugincore_detail::HostParameterText (options.buses)
{
    // JUCE sets wrapperType in its own constructor, so it is already valid here and for
    // handlesProgramChanges and supportsMidiLearn below.
    currentWrapperType.store (static_cast<int> (wrapperType));

    logger = std::make_unique<logging::InstanceLogger>();
    userInterface = options.userInterface;
    handlesProgramChangesOption = options.handlesProgramChanges;
    supportsMidiLearnOption = options.supportsMidiLearn;
    numInputsOption = options.numInputs;
    numOutputsOption = options.numOutputs;
    stateChangeQueue = std::make_unique<StateChangeQueue> (*this);
    accumulateOutput = options.accumulateOutput;

    playHead = std::make_unique<ProxyPlayHead>();
    // Only an open editor listens to these two, and its tick delivers them:
    // with the editor closed they wake nothing.
    parameterBroadcaster = std::make_unique<AsyncBroadcaster> (AsyncCallback::deliveredByOwner);
    statusBroadcaster = std::make_unique<AsyncBroadcaster> (AsyncCallback::deliveredByOwner);
    modifiedFlag = std::make_unique<ModifiedFlag> (*statusBroadcaster);
    stateSections = std::make_unique<StateSections>();
    // ParameterHooks is a private base, so the conversion has to be made here: inside make_unique
    // it would not be accessible.
    parameterManager = std::make_unique<ParameterManagerImpl> (*parameterBroadcaster,
                                                               static_cast<ParameterHooks&> (*this), *modifiedFlag);
    recentPresets = std::make_unique<RecentPresetList> (recentPresetCapacity);
    // Tests the option, not supportsMidiLearn(), which is also false in a VST3: there the mappings
    // object exists, but finishConstruction does not load it. With the option off both pointers
    // stay null.
    if (supportsMidiLearnOption)
    {
        midiMappings = std::make_unique<MidiMappings> (static_cast<MidiMappings::Callback&> (*this));
        midiButler = std::make_unique<MidiButler> (*midiMappings, static_cast<ActionHandler&> (*this));
    }
    actionHistory = std::make_unique<ActionHistory> (*modifiedFlag);
    presetFileWriter = std::make_unique<PresetFileWriter>();
    shortcuts = std::make_unique<keyboard::Shortcuts>();

    logger->log ("Running as " + wrapperName (wrapperType));

    logger->log ("Opening preferences file");
    // The callback writes through the logger member, so the logger has to exist before the
    // preferences are opened.
    preferences = preferences::open ([this] (const juce::String& line) { logger->log (line); });
    logger->log ("Preferences opened OK");

    if (preferences::getGlobalCrashHandler (preferences.get()))
    {
        logger->log ("Installing global crash handler");
        logging::installCrashHandler();
    }

    logger->log ("Creating filesystem");
    fileSystem = std::make_unique<filesystem::FileSystemImpl> (preferences::getLibraryRoot (preferences.get()));
    presetFileParser = std::make_unique<filesystem::PresetFileParser>();
    partsetLibrary = std::make_unique<PartsetLibrary> (preferences.get(), *fileSystem);

    logger->log ("Opening factory presets");
    factoryPresets = std::make_unique<FactoryPresets> (factoryBankText());
    presetStore = std::make_unique<PresetStore> (*fileSystem, *presetFileParser, *factoryPresets, *partsetLibrary,
                                                 options.presetUpgrade);

    logger->log ("Creating document for current state");
    // The document is handed seven objects built above, besides this one. An object added to this
    // list must be created earlier in the constructor and reset later than the document in the
    // destructor.
    document = std::make_unique<DocumentState> (preferences.get(), *modifiedFlag, *parameterManager,
                                                static_cast<ParameterChanger&> (*this), *actionHistory, *stateSections,
                                                presetformat::currentVersion, static_cast<ActionHandler&> (*this));

    // When this is false all three pointers stay null, which is why the destructor repeats the
    // test before it uses programLoader.
    if (handlesProgramChanges())
    {
        logger->log ("Creating MIDI program change handler");
        programLoader = std::make_unique<MIDIPresetLoaderThread> (*this);
        midiPrograms = std::make_unique<presets::MidiPrograms>();
        programCache = std::make_unique<MidiProgramCache> (*midiPrograms, *presetStore, *programLoader);
    }

    presetNavigator = std::make_unique<PresetNavigator> (*presetFileParser, *fileSystem, *factoryPresets);

    logger->log ("Creating audio renderer");
    messageQueue = std::make_unique<EngineMessageQueue> (messageQueueCapacity);
    engine = std::make_unique<AudioEngine>();

    document->getAttributes().setAuthor (preferences::getAuthor (preferences.get()));

    // Reserved now, together with chunkMidi below, so that up to 4096 messages and 4096 bytes of
    // chunk MIDI can be added later without allocating.
    blockMessages.reserve (reservedBlockMessages);
    audioStatus.prepared.store (false);
    audioStatus.sampleRate.store (44100.0f);
    std::atomic_thread_fence (std::memory_order_seq_cst);

    if (userInterface != nullptr)
        userInterface->installLookAndFeel();
    chunkMidi.ensureSize (reservedChunkMidiBytes);

    addDefaultCommands (*shortcuts, supportsMidiLearn());
}

PluginCore::~PluginCore()
{
    // A timeout of -1 waits without limit for the thread to end. It calls back into this object
    // through loadMidiProgram, so it must be gone before the members are released.
    if (handlesProgramChanges())
        programLoader->stopThread (-1);

    recentPresets->save (preferences.get());

    // The preferences go after everything that writes to them; JUCE writes
    // their pending changes when they are deleted.
    shortcuts.reset();
    engine.reset();
    messageQueue.reset();
    presetNavigator.reset();
    // The cache was given references to the programs, the loader and the preset store, so it goes
    // before all three.
    programCache.reset();
    midiPrograms.reset();
    programLoader.reset();
    document.reset();
    presetFileWriter.reset();
    presetStore.reset();
    actionHistory.reset();
    partsetLibrary.reset();
    midiButler.reset();
    midiMappings.reset();
    recentPresets.reset();
    factoryPresets.reset();
    parameterManager.reset();
    stateSections.reset();
    presetFileParser.reset();
    modifiedFlag.reset();
    fileSystem.reset();
    preferences.reset();
    // The modified flag was built on this broadcaster and the parameter manager on the next one,
    // so both broadcasters outlast them.
    statusBroadcaster.reset();
    parameterBroadcaster.reset();
    playHead.reset();
    stateChangeQueue.reset();
    logger.reset();
}

// While the base constructor runs, virtual calls do not reach the product's overrides. Called from
// the product's own constructor, this stage can use them.
void PluginCore::finishConstruction()
{
    // The number of parameters is final only now. Until this call the store has a count of 0 and
    // turns every publish into a withdrawal.
    stateChangeQueue->values().resize (parameterManager->size());
    if (supportsMidiLearn())
    {
        midiMappings->loadFromPreferences (*preferences, parameterIds());
        midiMappings->keepIn (preferences.get(), parameterIds());
    }
    // The defaults must go in before the default preset; the other way round they would wipe what
    // it loaded.
    setDefaultState();
    recentPresets->load (preferences.get());
    loadDefaultPreset();
}

juce::StringArray PluginCore::parameterIds() const
{
    // Ids are added in index order, so entry i belongs to parameter i.
    juce::StringArray ids;
    for (int i = 0; i < parameterManager->size(); ++i)
        ids.add (parameterManager->getId (i));
    return ids;
}

const juce::String PluginCore::getName() const
{
    return productinfo::productName;
}

const juce::String PluginCore::getProgramName (int)
{
    // Cuts the name to 23 characters: one of 30 loses its last 7, a shorter one stays whole. The
    // index is ignored because getNumPrograms reports a single program.
    return document->getAttributes().getName().substring (0, 23);
}

bool PluginCore::takeMidiInActivity() noexcept
{
    // Reads and clears in one atomic step, so activity that arrives meanwhile is kept for the next
    // call. A second caller would get false, so the flag suits one consumer.
    return midiInSeen.exchange (false);
}
bool PluginCore::takeMidiOutActivity() noexcept
{
    return midiOutSeen.exchange (false);
}

void PluginCore::setEngineParameter (int index, int sampleOffset, float dspValue)
{
    // The two integers change places: index 5 at offset 32 arrives as (5, 32) and is passed on as
    // (32, 5). Both are int, so the compiler would not catch a mix-up.
    updateEngineParameter (sampleOffset, index, dspValue);
}

void PluginCore::toggleCompare()
{
    document->toggleCompare();
}

void PluginCore::closeModalUi()
{
    // With no editor open, JUCE's getActiveEditor returns null, and the hooks receive that null.
    if (userInterface != nullptr)
        userInterface->closeModalUi (getActiveEditor());
}

// Product hooks with nothing to do by default.
void PluginCore::noteOn (int, int, int, int) {}
void PluginCore::noteOff (int, int, int) {}
void PluginCore::allNotesOff (int, int) {}
void PluginCore::pitchBend (int, int, float) {}
void PluginCore::channelPressure (int, int, float) {}
void PluginCore::controllerChange (int, int, int, float) {}
void PluginCore::polyPressure (int, int, int, float) {}
juce::String PluginCore::getParameterChoiceText (int, int)
{
    return {};
}
juce::String PluginCore::getParameterValueText (int, float)
{
    return {};
}
juce::String PluginCore::decorateParameterText (int, const juce::String& text)
{
    return text;
}
bool PluginCore::getParameterValueFromText (int, const juce::String&, float&)
{
    // False leaves normalized untouched, so a caller must not use it as a parsed value.
    return false;
}
void PluginCore::presetLoaded() {}
void PluginCore::blockStarting (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}
void PluginCore::blockFinished (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}
bool PluginCore::canSavePresetTo (const juce::File&)
{
    return true;
}

void PluginCore::midiInputReceived()
{
    // The flag is set before the trigger, so a listener woken by it finds the activity; reversed,
    // it could look too early and see none.
    storeFenced (midiInSeen, true);
    statusBroadcaster->trigger();
    std::atomic_thread_fence (std::memory_order_seq_cst);
}

void PluginCore::midiOutputSent()
{
    // Keeps the same order as midiInputReceived, flag first, with a flag of its own so that input
    // and output are taken separately.
    storeFenced (midiOutSeen, true);
    statusBroadcaster->trigger();
    std::atomic_thread_fence (std::memory_order_seq_cst);
}
