#pragma once

#include "engine/AudioEngine.h"
#include "framework/core/actions/ActionHandler.h"
#include "framework/core/events/AsyncBroadcaster.h"
#include "framework/core/processor/AUExtensions.h"
#include "framework/core/processor/ChunkTransport.h"
#include "framework/core/processor/CurrentWrapperType.h"
#include "framework/core/processor/EngineMessageQueue.h"
#include "framework/core/processor/IGetModule.h"
#include "framework/core/platform/InstanceLogger.h"
#include "framework/core/midi/MidiDispatcher.h"
#include "framework/core/midi/MidiIndicators.h"
#include "framework/core/midi/MidiMappings.h"
#include "framework/core/parameters/ParameterChanger.h"
#include "framework/core/parameters/ParameterHooks.h"
#include "framework/core/parameters/ParameterManagerImpl.h"
#include "framework/core/parameters/ParameterReader.h"
#include "framework/core/processor/PresetLoader.h"
#include "framework/core/processor/ProcessCoreCallback.h"
#include "framework/core/processor/ProxyPlayHead.h"
#include "framework/core/commands/Shortcuts.h"
#include "framework/core/processor/StateSections.h"
#include "framework/core/commands/UICommandHandler.h"
#include "framework/core/actions/UndoHandler.h"
#include "framework/core/processor/UserInterfaceHooks.h"
#include "framework/core/platform/PreferencesStore.h"
#include "framework/core/actions/ActionHistory.h"
#include "framework/presets/FileSystem.h"
#include "framework/presets/ModifiedFlag.h"
#include "framework/presets/PresetChecks.h"
#include "framework/presets/RecentPresetList.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class DocumentState;
class MIDIPresetLoaderThread;
class MidiButler;

namespace presets
{
class MidiPrograms;
}
class FactoryPresets;
class PartsetLibrary;
class PresetFileWriter;
class PresetNavigator;
class PresetStore;

namespace filesystem
{
class PresetFileParser;
}

namespace plugincore_detail
{
// JUCE's processor and the parameter reader both name an operation
// getParameterText (int) with different return types and meanings (the
// host's text is cut to 16 characters). Each is routed to a name of its own.
class HostParameterText : public juce::AudioProcessor
{
public:
    using juce::AudioProcessor::AudioProcessor;
    const juce::String getParameterText (int index) final { return getHostParameterText (index); }
    virtual juce::String getHostParameterText (int index) = 0;
};

class ReaderParameterText : public ParameterReader
{
public:
    juce::String getParameterText (int index) final { return getReaderParameterText (index); }
    virtual juce::String getReaderParameterText (int index) = 0;
};
}

// The framework's audio processor, the base of the product's processor. It
// owns every per-instance object of the framework, builds them in a fixed
// order and is the one object through which the host, the standalone player
// and the editor reach the processor.
//
// Threads: constructed and destroyed on the message thread (or a host thread
// holding the message-manager lock). processBlock runs on the audio thread
// under JUCE's callback lock, which prepareToPlay, releaseResources and
// reset also take, so the product's DSP hooks never overlap a block. The
// parameter interfaces may be called from any host thread: they go straight
// to the lock-free parameter model. audioStatus and the MIDI activity flags
// are written by the audio thread with full fences and read elsewhere.
// stateMutex guards actions, undo and redo against host-state reads. A host
// state set from any thread other than the message thread is copied and
// applied later on the message thread (StateChangeQueue); until then the
// host reads that state back, and its parameter values; preset loads,
// saves and the default state run on the message thread (or with its lock
// held) and suspend processing around every change of the document.
class PluginCore : public plugincore_detail::HostParameterText,
                   public AUExtensions,
                   public ParameterChanger,
                   public plugincore_detail::ReaderParameterText,
                   public UICommandHandler,
                   public ProcessCoreCallback,
                   public ActionHandler,
                   public PresetLoader,
                   public UndoHandler,
                   public IGetModule,
                   public MidiIndicators,
                   public MidiMappings::Callback,
                   private ParameterHooks
{
public:
    struct Options
    {
        Options& setNumInputs (int n)
        {
            numInputs = n;
            return *this;
        }
        Options& setNumOutputs (int n)
        {
            numOutputs = n;
            return *this;
        }
        Options& setAccumulateOutput (bool accumulate)
        {
            accumulateOutput = accumulate;
            return *this;
        }
        Options& setBuses (const BusesProperties& b)
        {
            buses = b;
            return *this;
        }
        Options& setHandlesProgramChanges (bool handles)
        {
            handlesProgramChanges = handles;
            return *this;
        }
        Options& setSupportsMidiLearn (bool supports)
        {
            supportsMidiLearn = supports;
            return *this;
        }
        Options& setPresetUpgrade (PresetUpgradeRoutine routine)
        {
            presetUpgrade = routine;
            return *this;
        }
        Options& setUserInterface (UserInterfaceHooks* hooks)
        {
            userInterface = hooks;
            return *this;
        }

        int numInputs = 0;
        int numOutputs = 0;
        bool accumulateOutput = false;
        BusesProperties buses;
        bool handlesProgramChanges = true;
        bool supportsMidiLearn = true;
        // The product's routine for presets of older formats.
        PresetUpgradeRoutine presetUpgrade = nullptr;
        // The look and feel, modal windows, editor and alerts of the layers
        // above; it outlives the processor.
        UserInterfaceHooks* userInterface = nullptr;
    };

    struct AudioStatus
    {
        static_assert (std::atomic<float>::is_always_lock_free, "written by the audio thread");

        std::atomic<bool> prepared { false };
        std::atomic<float> cpuLoad { 0.0f };
        std::atomic<float> sampleRate { 44100.0f };
        std::atomic<int> numInputs { 0 };
        std::atomic<int> numOutputs { 0 };
    };

    ~PluginCore() override;

    // The JUCE processor's side.
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void reset() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool hasEditor() const override { return true; }
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override = 0;
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    // The host's view of the parameters, through JUCE's per-index operations.
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    juce::String getHostParameterText (int index) override;
    int getParameterNumSteps (int index) override;
    float getParameterDefaultValue (int index) override;
    void setParameter (int index, float value) override;
    bool isMetaParameter (int index) const override;

    // Product hooks.
    virtual void channelLayoutChanged (int numInputs, int numOutputs) = 0;
    virtual void noteOn (int sampleOffset, int note, int velocity, int channel);
    virtual void noteOff (int sampleOffset, int note, int channel);
    virtual void allNotesOff (int sampleOffset, int channel);
    virtual void pitchBend (int sampleOffset, int channel, float bend);
    virtual void channelPressure (int sampleOffset, int channel, float pressure);
    virtual void controllerChange (int sampleOffset, int controller, int channel, float value);
    virtual void polyPressure (int sampleOffset, int note, int channel, float pressure);
    virtual void updateEngineParameter (int sampleOffset, int index, float dspValue) = 0;
    juce::String getParameterChoiceText (int index, int step) override;
    juce::String getParameterValueText (int index, float displayValue) override;
    virtual juce::String decorateParameterText (int index, const juce::String& text);
    virtual bool getParameterValueFromText (int index, const juce::String& text, float& normalized);
    virtual void presetLoaded();
    virtual void blockStarting (juce::AudioBuffer<float>& chunk, juce::MidiBuffer& midi);
    virtual void blockFinished (juce::AudioBuffer<float>& chunk, juce::MidiBuffer& midi);
    virtual bool canSavePresetTo (const juce::File& file);

    // AUExtensions
    float getDisplayMin (int index) override;
    float getDisplayMax (int index) override;
    float getDefaultPlainValue (int index) override;
    juce::String getUnits (int index) override;
    juce::String getScaleName (int index) override;
    juce::String getChoiceText (int index, int step) override;
    float getPlainValue (int index) override;
    void setPlainValue (int index, float plain) override;

    // ParameterChanger
    void setParameterNotifyingHost (int index, float normalized) override;
    void beginParameterChangeGesture (int index) override;
    void endParameterChangeGesture (int index) override;
    void setParameterValue (int index, int sampleOffset, float normalized) override;

    // UndoHandler
    bool canUndo() override;
    bool canRedo() override;
    void undo() override;
    void redo() override;

    // ActionHandler
    bool performUndoable (const std::shared_ptr<AbstractAction>& action, bool allowMeld) override;
    bool perform (const std::shared_ptr<AbstractAction>& action) override;
    void addToHistory (const std::shared_ptr<AbstractAction>& action, bool allowMeld) override;

    // ParameterReader
    juce::String getParameterId (int index) override;
    float getNormalizedFromText (int index, const juce::String& text) override;
    int findParameterByKey (ParameterKey key) override;
    ParameterKey getParameterKey (int index) override;
    float getNormalized (int index) override;
    float getDefaultNormalized (int index) override;
    juce::String getReaderParameterText (int index) override;
    int getNumSteps (int index) override;
    juce::String getValueText (int index, float displayValue) override;
    juce::String getDecoratedChoiceText (int index, int step) override;
    bool isLocked (int index) override;

    // ProcessCoreCallback
    juce::String getEngineVersion() override;
    ActionHistory* getActionHistory() override { return actionHistory.get(); }
    int getActiveVoiceCount() override;
    ModifiedFlag* getModifiedFlag() override { return modifiedFlag.get(); }

    // UICommandHandler
    bool handleUICommand (int commandId, int argument) override;

    // PresetLoader
    bool loadPreset (const juce::String& address) override;
    void loadMidiProgramList (const juce::String& address) override;
    bool loadPartset (int partsetId, const juce::String& address) override;
    bool savePreset() override;
    void addRecentPreset (const juce::String& address) override;
    void libraryItemMoved (const juce::String& from, const juce::String& to) override;

    // IGetModule
    Module* getModule (int chain, int moduleId) override;
    void* getMeterData (int chain, int moduleId) override;

    // MidiIndicators
    void midiInputReceived() override;
    void midiOutputSent() override;

    // MidiMappings::Callback, on the audio thread.
    void mappedValue (int sampleOffset, int index, float normalized) override;

    // The product's DSP hooks, called under the callback lock.
    virtual void prepareDsp (double sampleRate, int maximumBlockSize) = 0;
    virtual void releaseDsp() = 0;
    virtual void resetDsp() = 0;

    // Read by every block: inline, they cost no call.
    bool handlesProgramChanges() const noexcept
    {
        return handlesProgramChangesOption && wrapperType != wrapperType_VST3;
    }
    bool supportsMidiLearn() const noexcept { return supportsMidiLearnOption && wrapperType != wrapperType_VST3; }

    const AudioStatus* getAudioStatus() const noexcept { return &audioStatus; }
    ParameterManager& getParameterManager() noexcept { return *parameterManager; }
    AsyncBroadcaster& getParameterBroadcaster() noexcept { return *parameterBroadcaster; }
    AsyncBroadcaster& getStatusBroadcaster() noexcept { return *statusBroadcaster; }
    logging::InstanceLogger* getLogger() noexcept { return logger.get(); }
    AudioEngine& getEngine() noexcept { return *engine; }
    ProxyPlayHead& getPlayHead() noexcept { return *playHead; }
    int getNumInputsOption() const noexcept { return numInputsOption; }
    int getNumOutputsOption() const noexcept { return numOutputsOption; }

    bool takeMidiInActivity() noexcept;
    bool takeMidiOutActivity() noexcept;

    void setEngineParameter (int index, int sampleOffset, float dspValue) override;

    RecentPresetList& getRecentPresets() noexcept { return *recentPresets; }
    PresetStore& getPresetStore() noexcept { return *presetStore; }
    DocumentState& getDocumentState() noexcept { return *document; }
    PresetNavigator& getPresetNavigator() noexcept { return *presetNavigator; }
    PartsetLibrary& getPartsetLibrary() noexcept { return *partsetLibrary; }
    filesystem::FileSystem& getFileSystem() noexcept { return *fileSystem; }
    FactoryPresets& getFactoryPresets() noexcept { return *factoryPresets; }
    filesystem::PresetFileParser& getPresetFileParser() noexcept { return *presetFileParser; }
    StateSections& getStateSections() noexcept { return *stateSections; }
    keyboard::Shortcuts& getShortcuts() noexcept { return *shortcuts; }
    juce::PropertySet* getProperties() override { return preferences.get(); }
    // Null without MIDI learn.
    MidiMappings* getMidiMappings() noexcept { return midiMappings.get(); }
    // Null without program changes.
    presets::MidiPrograms* getMidiPrograms() noexcept { return midiPrograms.get(); }

    // On the program loader thread, holding the message-manager lock: applies
    // the cached preset of the program the loader took.
    void loadMidiProgram();

    // The document back to every parameter's default, as a new untitled
    // preset; always true.
    bool setDefaultState();

    // The product's preset-loaded hook, then a rebuild of the engine's chains.
    void pushStateToEngine();

    // A/B: switches between the edited state and the preset as loaded or saved.
    void toggleCompare();

    // Shows the editor's main content and closes every modal component
    // through the user-interface hooks, so that undo, redo, compare and
    // state changes never run behind a dialog.
    void closeModalUi();

protected:
    explicit PluginCore (const Options& options);

    // The product calls it last in its constructor, after declaring its
    // parameters and building its patch.
    void finishConstruction();

    std::unique_ptr<EngineMessageQueue> messageQueue;
    std::unique_ptr<AudioEngine> engine;

private:
    class StateChangeQueue;
    class MidiProgramCache;

    // Audio thread: hands the block's program changes to the loader.
    void queueProgramChanges (const juce::MidiBuffer& midi) noexcept;

    void writeState (juce::MemoryBlock& destData);
    void receiveState (const void* data, int sizeInBytes);
    void applyState (const void* data, int sizeInBytes);
    std::optional<std::vector<float>> parameterValuesOfState (const void* data, int sizeInBytes,
                                                              juce::String& refusal) const;
    bool loadHostState (const void* data, int sizeInBytes);
    juce::String restoredAddress (const juce::XmlElement& program) const;
    void loadDefaultPreset();
    juce::StringArray parameterIds() const;
    void postRebuild();
    void showLoadError (const juce::String& text);

    // Performs under the state mutex; a throw counts as failure.
    bool performLocked (AbstractAction& action);
    void publishCpuLoad (float load) noexcept;

    std::unique_ptr<logging::InstanceLogger> logger;
    UserInterfaceHooks* userInterface = nullptr;
    bool handlesProgramChangesOption = true;
    bool supportsMidiLearnOption = true;
    std::unique_ptr<StateChangeQueue> stateChangeQueue;
    int numInputsOption = 0;
    int numOutputsOption = 0;
    bool accumulateOutput = false;
    AudioStatus audioStatus;
    std::unique_ptr<ProxyPlayHead> playHead;
    std::recursive_mutex stateMutex;
    std::unique_ptr<AsyncBroadcaster> parameterBroadcaster;
    std::unique_ptr<AsyncBroadcaster> statusBroadcaster;
    std::unique_ptr<PreferencesStore> preferences;
    std::unique_ptr<filesystem::FileSystem> fileSystem;
    std::unique_ptr<ModifiedFlag> modifiedFlag;
    std::unique_ptr<filesystem::PresetFileParser> presetFileParser;
    std::unique_ptr<StateSections> stateSections;
    std::unique_ptr<ParameterManagerImpl> parameterManager;
    std::unique_ptr<FactoryPresets> factoryPresets;
    std::unique_ptr<RecentPresetList> recentPresets;
    int lastNumInputs = 0;
    int lastNumOutputs = 0;
    std::unique_ptr<MidiMappings> midiMappings;
    std::unique_ptr<MidiButler> midiButler;
    float sampleRate = 1000.0f;
    int preparedBlockSize = 128;
    ChunkTransport transport;
    MidiDispatcher midiDispatcher;
    std::unique_ptr<PartsetLibrary> partsetLibrary;
    std::unique_ptr<ActionHistory> actionHistory;
    std::unique_ptr<PresetStore> presetStore;
    std::unique_ptr<PresetFileWriter> presetFileWriter;
    std::unique_ptr<DocumentState> document;
    std::unique_ptr<MIDIPresetLoaderThread> programLoader;
    std::unique_ptr<presets::MidiPrograms> midiPrograms;
    std::unique_ptr<MidiProgramCache> programCache;
    std::atomic<bool> midiInSeen { false };
    std::atomic<bool> midiOutSeen { false };
    std::vector<EngineMessage> blockMessages;
    std::unique_ptr<PresetNavigator> presetNavigator;
    std::unique_ptr<keyboard::Shortcuts> shortcuts;
    float cpuLoadState = 0.0f;
    juce::MidiBuffer chunkMidi;

    JUCE_DECLARE_NON_COPYABLE (PluginCore)
};
