/*
 * Lists reticles that their parent components own, and shows or hides them as learn mode starts or
 * stops and as the editor refreshes its controls. The overlay listens to the mappings from
 * construction to destruction.
 */
#include "framework/ui/midilearn/MidiReticles.h"

#include "framework/ui/midilearn/MidiReticle.h"

#include <algorithm>

MidiReticles::MidiReticles (MidiMappings& midiMappings, PerFrame& frames, ActionHandler& actions,
                            keyboard::Shortcuts& commands, juce::Colour reticleColour)
    : mappings (midiMappings),
      perFrame (frames),
      actionHandler (actions),
      shortcuts (commands),
      colour (reticleColour)
{
    mappings.addListener (this);
}

MidiReticles::~MidiReticles()
{
    mappings.removeListener (this);
    for (auto* reticle : reticles)
        reticle->overlay = nullptr;
}

MidiReticles::MidiReticle* MidiReticles::addReticle (juce::Component& parent, int parameterIndex,
                                                     juce::Component* control)
{
    auto reticle = std::make_unique<MidiReticle> (*this, parameterIndex, control);
    reticles.push_back (reticle.get());
    parent.addChildComponent (*reticle);

    // A reticle added while learn mode is already on has missed its start, so it is shown here if
    // its control allows it.
    if (mappings.isLearnMode() && reticle->isControlShowing())
        reticle->setVisible (true);
    return reticle.release();
}

void MidiReticles::forget (MidiReticle* reticle)
{
    // Matches by address; a reticle that is not listed changes nothing.
    reticles.erase (std::remove (reticles.begin(), reticles.end(), reticle), reticles.end());
}

void MidiReticles::updateVisibility()
{
    if (! mappings.isLearnMode())
        return;

    for (auto* reticle : reticles)
        reticle->setVisible (reticle->isControlShowing());
}

void MidiReticles::learnModeStarted()
{
    // Relies on isLearnMode already being true at this call, because updateVisibility returns
    // early otherwise.
    updateVisibility();
}

void MidiReticles::learnModeStopped()
{
    for (auto* reticle : reticles)
        reticle->setVisible (false);
}
