/*
 * Writes the current preset to a "Program" element and applies such an element back to the
 * attributes, parameters and state sections. Loading goes through readProgram, and a failure there
 * ends in resetToDefault, so a half-applied preset does not remain. The saved state is replaced by
 * a load, a save or a reset, each of which also drops the edits kept for the compare. Loading and
 * the preview of values share programValue, so both choose the same source for a parameter.
 */
#include "framework/presets/DocumentState.h"

#include "framework/core/parameters/ParameterChanger.h"
#include "framework/core/parameters/ParameterManager.h"
#include "framework/core/platform/Preferences.h"
#include "framework/core/platform/ProductInfo.h"
#include "framework/core/processor/StateSections.h"
#include "framework/core/actions/ActionHistory.h"
#include "framework/presets/ModifiedFlag.h"
#include "framework/presets/ParameterValue.h"
#include "framework/presets/PresetMessages.h"
#include "framework/presets/PresetChecks.h"
#include "framework/presets/ScopedCLocale.h"

#include <stdexcept>

namespace
{
// Meta parameters (kind 1) follow the plain ones, so that whatever they
// drive is set last.
constexpr int parameterKinds[] = { 0, 1 };
}

DocumentState::DocumentState (juce::PropertySet* preferencesToUse, ModifiedFlag& flag,
                              ParameterManager& parameterManager, ParameterChanger& changer,
                              ActionHistory& actionHistory, StateSections& stateSections, int version,
                              ActionHandler& handler)
    : preferences (preferencesToUse),
      modifiedFlag (flag),
      parameters (parameterManager),
      parameterChanger (changer),
      history (actionHistory),
      actionHandler (handler),
      sections (stateSections),
      formatVersion (version)
{
}

DocumentState::~DocumentState() = default;

std::shared_ptr<juce::XmlElement> DocumentState::createProgramElement()
{
    // The lock is re-entrant, which resetToDefault relies on when it calls this method while
    // holding it.
    const juce::ScopedLock scope (lock);
    const ScopedCLocale cLocale;

    auto program = std::make_shared<juce::XmlElement> ("Program");
    program->setAttribute ("Version", formatVersion);
    program->setAttribute ("Application", productinfo::productName);
    program->setAttribute ("Name", attributes.getName());
    program->setAttribute ("Author", attributes.getAuthor());
    program->setAttribute ("Notes", attributes.getNotes());
    program->setAttribute ("Tags", attributes.getTags());
    program->setAttribute ("AppVersion", productinfo::versionText);

    auto* values = program->createNewChildElement ("Parameters");
    for (int i = 0; i < parameters.size(); ++i)
        values->setAttribute (parameters.getId (i), static_cast<double> (parameters.getNormalized (i)));

    sections.save (*program);
    return program;
}

void DocumentState::applyParameterValues (const juce::XmlElement* values)
{
    // Makes one full pass over the parameters for each kind, in the order of the table. A
    // parameter of a kind missing from the table would not be set at all.
    for (const int kind : parameterKinds)
    {
        for (int i = 0; i < parameters.size(); ++i)
        {
            if (parameters.getKind (i) != kind)
                continue;

            parameterChanger.setParameterValue (i, 0, programValue (values, i));
        }
    }
}

// By id, else by name, else the default.
float DocumentState::programValue (const juce::XmlElement* values, int index) const
{
    std::optional<float> value;
    if (values != nullptr)
    {
        value = readParameterValue (*values, parameters.getId (index));
        // The name is tried only when the id attribute is absent. An id that is present but gives
        // no value leads to the default, not to the name.
        if (! value && ! values->hasAttribute (parameters.getId (index)))
            value = readParameterValue (*values, parameters.getName (index));
    }
    return value.value_or (parameters.getDefault (index));
}

std::vector<float> DocumentState::parameterValuesOf (const juce::XmlElement& program) const
{
    // An element with another tag is treated as one without values, so this gives defaults where
    // readProgram would throw.
    const auto* values = program.hasTagName ("Program") ? program.getChildByName ("Parameters") : nullptr;
    std::vector<float> result ((size_t) parameters.size());
    // Locked parameters keep their current value; the others are limited to 0 to 1, so a stored
    // 1.2 is reported as 1.
    for (int i = 0; i < parameters.size(); ++i)
        result[(size_t) i] = parameters.isLocked (i) ? parameters.getNormalized (i)
                                                     : juce::jlimit (0.0f, 1.0f, programValue (values, i));
    return result;
}

void DocumentState::readProgram (const juce::XmlElement& program, const juce::String& url)
{
    const auto* values = program.getChildByName ("Parameters");
    if (! program.hasTagName ("Program") || values == nullptr)
        throw std::runtime_error (presetmessages::invalidPresetFile());

    // From here on the document changes, and a later throw leaves it partly loaded. Callers must
    // catch it and restore a whole state, as loadProgram does with resetToDefault.
    attributes.setUrl (url);
    attributes.setName (program.getStringAttribute ("Name"));
    attributes.setAuthor (program.getStringAttribute ("Author"));
    attributes.setNotes (program.getStringAttribute ("Notes"));
    attributes.setTags (program.getStringAttribute ("Tags"));

    applyParameterValues (values);

    if (! sections.restore (program))
        throw std::runtime_error (presetmessages::invalidPresetFile());

    // Validators are asked only after everything is applied, so they can judge the loaded state
    // itself.
    for (auto* validator : validators)
        if (! validator->isAcceptable())
            throw std::runtime_error (presetmessages::invalidPresetFile());

    // Cleared after the values are in place, so a mark set while applying them does not survive,
    // and before the broadcast, so listeners see the final flag.
    clearModified();
    broadcast();
}

void DocumentState::loadProgram (std::shared_ptr<juce::XmlElement> program, const juce::String& url)
{
    try
    {
        if (program == nullptr)
            throw std::runtime_error (presetmessages::invalidPresetFile());
        readProgram (*program, url);
    }
    catch (...)
    {
        // The reset also makes the default preset the saved state, so after a failed load the
        // compare does not refer to the previous preset.
        resetToDefault();
        throw;
    }

    // Reached only on success. Edits kept from the previous preset are dropped, as they do not
    // belong to this one.
    savedState = std::move (program);
    editedState.reset();
}

void DocumentState::markSaved()
{
    // Taken from the live values, so the compare then returns to the preset as it was just saved.
    savedState = createProgramElement();
    editedState.reset();
    history.clear();
    clearModified();
}

void DocumentState::resetToDefault()
{
    const juce::ScopedLock scope (lock);

    clearModified();
    attributes.reset (currentAuthorPreference());
    sections.resetAll();
    // Without values each parameter gets its default.
    applyParameterValues (nullptr);

    // Must follow the resets above, since it records the live state as the saved one.
    savedState = createProgramElement();
    editedState.reset();

    // Cleared a second time to drop any mark made while the defaults were applied.
    clearModified();
    broadcast();
}

void DocumentState::addLoadValidator (LoadValidator& validator)
{
    // Only the pointer is kept, so a validator must stay alive for as long as presets are loaded.
    validators.push_back (&validator);
}

juce::String DocumentState::currentAuthorPreference() const
{
    return preferences::getAuthor (preferences);
}

void DocumentState::clearModified()
{
    modifiedFlag.setModified (false);
}
