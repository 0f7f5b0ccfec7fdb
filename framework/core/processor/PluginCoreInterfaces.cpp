// PluginCore's side of the small interfaces that the editor, widgets,
// actions and hosts see of the processor.
#include "framework/core/processor/PluginCore.h"

// Forwards the index-based parameter calls to parameterManager, undo and redo to actionHistory,
// and voice, module and meter reads to the engine. Actions, undo and redo run under stateMutex,
// which writeState also holds while it builds the host's state, so a save on another thread cannot
// fall into the middle of an edit. An action is carried out first, and only a successful one flags
// the document as modified or enters the history. setParameterNotifyingHost goes through JUCE,
// while setPlainValue, setParameterValue and mappedValue write straight to parameterManager.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

float PluginCore::getDisplayMin (int index)
{
    return parameterManager->getDisplayMin (index);
}
float PluginCore::getDisplayMax (int index)
{
    return parameterManager->getDisplayMax (index);
}
float PluginCore::getDefaultPlainValue (int index)
{
    return parameterManager->getDefaultPlain (index);
}
juce::String PluginCore::getUnits (int index)
{
    return parameterManager->getUnits (index);
}
juce::String PluginCore::getScaleName (int index)
{
    return parameterManager->getScaleName (index);
}
juce::String PluginCore::getChoiceText (int index, int step)
{
    return getParameterChoiceText (index, step);
}
float PluginCore::getPlainValue (int index)
{
    return parameterManager->getPlain (index);
}
void PluginCore::setPlainValue (int index, float plain)
{
    parameterManager->setPlain (0, index, plain);
}

void PluginCore::setParameterNotifyingHost (int index, float normalized)
{
    // The qualified name is needed: a plain call would resolve to this method again and recurse
    // without end. JUCE's version comes back through setParameter, which also notes the value for
    // a waiting host state, and then informs the listeners.
    juce::AudioProcessor::setParameterNotifyingHost (index, normalized);
}

void PluginCore::beginParameterChangeGesture (int index)
{
    juce::AudioProcessor::beginParameterChangeGesture (index);
}

void PluginCore::endParameterChangeGesture (int index)
{
    juce::AudioProcessor::endParameterChangeGesture (index);
}

void PluginCore::setParameterValue (int index, int sampleOffset, float normalized)
{
    parameterManager->setNormalized (sampleOffset, index, normalized);
}

bool PluginCore::canUndo()
{
    return actionHistory->canUndo();
}
bool PluginCore::canRedo()
{
    return actionHistory->canRedo();
}

// The modal UI is closed before stateMutex is taken. The mutex is recursive, so code run by the
// undo may lock it again on this thread.
void PluginCore::undo()
{
    closeModalUi();
    const std::lock_guard<std::recursive_mutex> lock (stateMutex);
    actionHistory->undo();
}

void PluginCore::redo()
{
    closeModalUi();
    const std::lock_guard<std::recursive_mutex> lock (stateMutex);
    actionHistory->redo();
}

// Turns an exception into an ordinary failure, so callers test only the result. The lock is
// released during unwinding, before the handler returns false.
bool PluginCore::performLocked (AbstractAction& action)
{
    try
    {
        const std::lock_guard<std::recursive_mutex> lock (stateMutex);
        return action.perform();
    }
    catch (...)
    {
        return false;
    }
}

bool PluginCore::performUndoable (const std::shared_ptr<AbstractAction>& action, bool allowMeld)
{
    if (! performLocked (*action))
        return false;

    addToHistory (action, allowMeld);
    return true;
}

// Like performUndoable but without an undo step: the document is still flagged as modified, yet
// the history is not touched.
bool PluginCore::perform (const std::shared_ptr<AbstractAction>& action)
{
    if (! performLocked (*action))
        return false;

    if (action->modifiesDocument())
        modifiedFlag->setModified (true);
    return true;
}

// Expects an action that has already been carried out, as performUndoable does; nothing here
// performs it.
void PluginCore::addToHistory (const std::shared_ptr<AbstractAction>& action, bool allowMeld)
{
    if (action->modifiesDocument())
        modifiedFlag->setModified (true);
    actionHistory->add (action, allowMeld);
}

juce::String PluginCore::getParameterId (int index)
{
    return parameterManager->getId (index);
}

float PluginCore::getNormalizedFromText (int index, const juce::String& text)
{
    float value = 0.0f;
    // The first parser gets lower-case text without leading spaces, so "  -6 dB" arrives as "-6
    // db"; trailing spaces stay. If it declines, parameterManager parses the text as typed.
    if (getParameterValueFromText (index, text.toLowerCase().trimStart(), value))
        return value;
    return parameterManager->textToNormalized (index, text);
}

int PluginCore::findParameterByKey (ParameterKey key)
{
    return parameterManager->findByKey (key);
}
ParameterKey PluginCore::getParameterKey (int index)
{
    return parameterManager->getKey (index);
}
// Skips the waiting host values that getParameter prefers, so the two can differ until a queued
// state is applied.
float PluginCore::getNormalized (int index)
{
    return parameterManager->getNormalized (index);
}
float PluginCore::getDefaultNormalized (int index)
{
    return parameterManager->getDefault (index);
}

// Unlike getHostParameterText, the text is not cut to 16 characters.
juce::String PluginCore::getReaderParameterText (int index)
{
    return decorateParameterText (index, parameterManager->getText (index));
}

// Gives the raw count, where getParameterNumSteps replaces anything below 2 with JUCE's default.
int PluginCore::getNumSteps (int index)
{
    return parameterManager->getNumSteps (index);
}
juce::String PluginCore::getValueText (int index, float displayValue)
{
    return getParameterValueText (index, displayValue);
}

juce::String PluginCore::getDecoratedChoiceText (int index, int step)
{
    return decorateParameterText (index, getParameterChoiceText (index, step));
}

bool PluginCore::isLocked (int index)
{
    return parameterManager->isLocked (index);
}

juce::String PluginCore::getEngineVersion()
{
    return AudioEngine::getVersionString();
}
int PluginCore::getActiveVoiceCount()
{
    return engine->getActiveVoiceCount();
}

bool PluginCore::handleUICommand (int commandId, int argument)
{
    if (commandId == uicommand::startMidiLearn || commandId == uicommand::stopMidiLearn)
    {
        closeModalUi();
        // Without MIDI learn support, both learn commands fall through to the editor below, with
        // the modal UI already closed.
        if (supportsMidiLearn())
        {
            midiMappings->setLearnMode (commandId == uicommand::startMidiLearn);
            return true;
        }
    }
    else if (commandId == uicommand::toggleCompare)
    {
        closeModalUi();
        toggleCompare();
        return true;
    }

    // The editor shell's own commands: its editor is a command handler.
    if (auto* editor = dynamic_cast<UICommandHandler*> (getActiveEditor()))
        return editor->handleUICommand (commandId, argument);
    return false;
}

void PluginCore::mappedValue (int sampleOffset, int index, float normalized)
{
    parameterManager->setNormalized (sampleOffset, index, normalized);
}

Module* PluginCore::getModule (int chain, int moduleId)
{
    return engine->getModule (chain, moduleId);
}
void* PluginCore::getMeterData (int chain, int moduleId)
{
    return engine->getMeterData (chain, moduleId);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
