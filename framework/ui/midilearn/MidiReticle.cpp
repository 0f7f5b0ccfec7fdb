/*
 * Runs the overlay box through which a user maps one parameter to a MIDI controller. A click makes
 * the parameter the learn target in the shared mappings, whose notifications then update the box's
 * own copy of the state, its tooltip and its child components. The close button and the delete
 * shortcut both post a command, and handleCommandMessage does the unmapping as an undoable action.
 * As the learn target the box pulses its outline and holds a spinner; otherwise a mapped box shows
 * a label.
 */
#include "framework/ui/midilearn/MidiReticle.h"

#include "framework/ui/helpers/IconButtons.h"
#include "framework/ui/resources/FontHolder.h"

#include "framework/core/actions/ActionHandler.h"
#include "framework/core/commands/Shortcuts.h"
#include "framework/core/midi/MapMidiAction.h"

namespace
{
constexpr int buttonSize = 20;
constexpr int spinnerSize = 18;
constexpr int bandHeight = 20;
constexpr juce::uint32 labelTextColour = 0xfff0f0f0;

// The learn target's spinning arc: 0.2 radians a frame.
class Spinner : public juce::Component, public PerFrame::Listener
{
public:
    explicit Spinner (PerFrame& frames)
        : perFrame (frames)
    {
        setInterceptsMouseClicks (false, false);
        perFrame.addListener (this);
    }

    ~Spinner() override { perFrame.removeListener (this); }

    void perFrameUpdate() override
    {
        ++frameCount;
        repaint();
        // Asks again on each update, so the arc turns for as long as the spinner exists;
        // destroying it ends the animation.
        perFrame.requestNextFrame();
    }

    void paint (juce::Graphics& g) override
    {
        const auto start = float (frameCount) / 5.0f;
        juce::Path arc;
        // The 1 px margin is half the stroke's width, which keeps the line inside the bounds. The
        // arc covers 5 of the circle's 6.28 radians, and the gap makes the turning visible.
        arc.addArc (1.0f, 1.0f, float (juce::jmax (getWidth() - 2, 0)), float (juce::jmax (getHeight() - 2, 0)), start,
                    start + 5.0f, true);
        g.setColour (juce::Colour (labelTextColour));
        g.strokePath (arc, juce::PathStrokeType (2.0f));
    }

private:
    PerFrame& perFrame;
    int frameCount = 0;
};

// Turns the validity flag into an empty optional, so that later code has one test for an unmapped
// parameter.
std::optional<MidiMappings::Mapping> toOptional (const MidiMappings::Lookup& lookup)
{
    if (! lookup.valid)
        return std::nullopt;
    return lookup.mapping;
}
}

MidiReticles::MidiReticle::MidiReticle (MidiReticles& owner, int index, juce::Component* coveredControl)
    : overlay (&owner),
      mappings (owner.mappings),
      parameterIndex (index),
      learnTarget (owner.mappings.getLearnTarget() == index),
      mapping (toOptional (owner.mappings.getMapping (index))),
      perFrame (owner.perFrame),
      actionHandler (owner.actionHandler),
      shortcuts (owner.shortcuts),
      control (coveredControl),
      hasControl (coveredControl != nullptr),
      colour (owner.colour)
{
    setTooltip (mapping ? describe (*mapping) : juce::String());
    setAlwaysOnTop (true);
    setWantsKeyboardFocus (true);
    perFrame.addListener (this);
    mappings.addListener (this);

    // A reticle made for the target or a mapped parameter starts with the
    // children it would have gained from the notifications.
    if (learnTarget)
        learnTargetChanged (index);
    syncCloseButton();
}

MidiReticles::MidiReticle::~MidiReticle()
{
    // The overlay is tested because it can be null here; perFrame and mappings are used without a
    // test, so they must still exist.
    if (overlay != nullptr)
        overlay->forget (this);
    perFrame.removeListener (this);
    mappings.removeListener (this);
}

bool MidiReticles::MidiReticle::isControlShowing() const
{
    // hasControl remembers whether a control was given at construction. That tells a box that
    // never had one, which counts as showing, from a box whose control has become null, which does
    // not.
    if (! hasControl)
        return true;
    return control != nullptr && control->isShowing();
}

juce::String MidiReticles::MidiReticle::describe (const MidiMappings::Mapping& mapping)
{
    auto text = "Mapped to controller " + juce::String (mapping.controller);
    if (mapping.channel == 0)
        return text + ", omni channel";
    return text + ", channel " + juce::String (mapping.channel);
}

// Tries the labels from longest to shortest and takes the first that is narrower than the room.
// Controller 74 on channel 3 gives CC74/CH3, then 74/3, then 74; with channel 0, which means omni,
// the first two are CC74/OMNI and 74/X.
juce::String MidiReticles::MidiReticle::chooseLabel (const MidiMappings::Mapping& mapping, const juce::Font& font,
                                                     float room)
{
    const juce::String controller (mapping.controller);
    const auto omni = mapping.channel == 0;
    const juce::String candidates[] = {
        "CC" + controller + (omni ? "/OMNI" : "/CH" + juce::String (mapping.channel)),
        controller + "/" + (omni ? juce::String ("X") : juce::String (mapping.channel)),
        controller,
    };
    for (const auto& candidate : candidates)
        if (font.getStringWidthFloat (candidate) < room)
            return candidate;
    // The bare number is returned even if it does not fit, and drawing then shortens it.
    return candidates[2];
}

juce::Font MidiReticles::MidiReticle::labelFont()
{
    return FontHolder::getInstance()->getSemiboldFont().withHeight (scaledFontHeight (-3));
}

juce::String MidiReticles::MidiReticle::getLabelText() const
{
    if (! mapping)
        return {};
    // A box 60 px wide has 36 px for text beside the close button. One of 24 px or less writes
    // along its height, so 80 px of height leave 60. The limit of 24 must match the ones in
    // layOutChildren and paintLabel.
    const auto room = getWidth() > 24 ? getWidth() - 24 : getHeight() - 20;
    return chooseLabel (*mapping, labelFont(), float (room));
}

// Makes the button's existence follow the mapping. It does nothing when the two already agree, so
// it can be called after any change.
void MidiReticles::MidiReticle::syncCloseButton()
{
    if (! mapping)
    {
        closeButton.reset();
        return;
    }
    if (closeButton != nullptr)
        return;

    closeButton = makeFullCloseButton();
    closeButton->addListener (this);
    addAndMakeVisible (*closeButton);
    layOutChildren();
}

void MidiReticles::MidiReticle::learnModeStarted()
{
    syncCloseButton();
}

void MidiReticles::MidiReticle::learnModeStopped()
{
    syncCloseButton();
}

void MidiReticles::MidiReticle::learnTargetChanged (int index)
{
    const auto isTarget = index == parameterIndex;
    // The constructor calls in with learnTarget already set, so the spinner is handled apart from
    // this test; otherwise a box created as the target would get none.
    if (isTarget != learnTarget)
    {
        learnTarget = isTarget;
        repaint();
    }

    if (! learnTarget)
    {
        spinner.reset();
        return;
    }
    // A repeated notification keeps the running spinner, so its turn does not jump back to the
    // start.
    if (spinner == nullptr)
    {
        spinner = std::make_unique<Spinner> (perFrame);
        addAndMakeVisible (*spinner);
        layOutChildren();
    }
}

void MidiReticles::MidiReticle::mappingChanged (const MidiMappings::Mapping& newMapping, int index)
{
    if (index != parameterIndex || (mapping && *mapping == newMapping))
        return;

    mapping = newMapping;
    // Has to follow the assignment, because it decides by looking at mapping.
    syncCloseButton();
    setTooltip (describe (newMapping));
    repaint();
}

void MidiReticles::MidiReticle::mappingRemoved (int index)
{
    if (index != parameterIndex || ! mapping)
        return;

    mapping.reset();
    closeButton.reset();
    setTooltip ({});
    repaint();
}

void MidiReticles::MidiReticle::buttonClicked (ukit::PushButton*)
{
    // Posted and not done at once: mappingRemoved destroys the close button, which must not happen
    // while the button is still delivering its click. The message is handled after that call has
    // returned.
    postCommandMessage (unmapCommand);
}

void MidiReticles::MidiReticle::perFrameUpdate()
{
    // Without a new request the pulse stops once the box is no longer the target.
    if (! learnTarget)
        return;
    ++frameCount;
    repaint();
    perFrame.requestNextFrame();
}

void MidiReticles::MidiReticle::mouseDown (const juce::MouseEvent&)
{
    // Clicking the current target again changes nothing, so learning goes on.
    if (learnTarget)
        return;
    mappings.setLearnTarget (parameterIndex);
    // Starts the pulse from the plain colour.
    frameCount = 0;
}

bool MidiReticles::MidiReticle::keyPressed (const juce::KeyPress& key)
{
    // Returning false lets an unmatched key travel on to the parent components.
    if (! shortcuts.matches ("edit--delete", key))
        return false;
    postCommandMessage (unmapCommand);
    return true;
}

void MidiReticles::MidiReticle::handleCommandMessage (int commandId)
{
    if (commandId != unmapCommand)
        return;

    // Recorded even when nothing is mapped, so that the history matches
    // what the user did; undoing it then changes nothing.
    actionHandler.performUndoable (std::make_shared<MapMidiAction> (mappings, parameterIndex, MidiMappings::Lookup {},
                                                                    mappings.getMapping (parameterIndex)),
                                   false);
    // Learning ends together with the unmapping; -1 is passed in place of a parameter index.
    mappings.setLearnTarget (-1);
}

void MidiReticles::MidiReticle::resized()
{
    layOutChildren();
}

void MidiReticles::MidiReticle::layOutChildren()
{
    const auto width = getWidth();
    const auto height = getHeight();

    if (closeButton != nullptr)
        closeButton->setBounds (width < 25 ? (width - buttonSize) / 2 : width - buttonSize, 2, buttonSize, buttonSize);

    if (spinner != nullptr)
    {
        auto x = width / 2 - spinnerSize / 2;
        auto y = height / 2 - spinnerSize / 2;
        // Without a close button the spinner stays centred. In a box 40 px wide the centred
        // spinner would cover 11 to 29 and run under the button, which starts at 20; moved to x =
        // 2 it ends where the button begins. Narrow, low boxes move it down instead.
        if (closeButton != nullptr)
        {
            if (width >= 25 && width <= 42)
                x = 2;
            if (width <= 24 && height <= 42)
                y = 20;
        }
        spinner->setBounds (x, y, spinnerSize, spinnerSize);
    }
}

void MidiReticles::MidiReticle::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();

    g.setColour (colour.withAlpha (0.425f));
    g.fillRect (2, 2, juce::jmax (width - 4, 0), juce::jmax (height - 4, 0));

    auto outline = colour;
    if (learnTarget)
    {
        // Rises and falls once in 40 frames. Frames 0 and 39 give the plain colour, since t is 0
        // and 1, while frames 19 and 20 give the peak, about 3 * 0.487 = 1.46.
        const auto t = float (frameCount % 40) / 39.0f;
        outline = colour.brighter (3.0f * juce::jmin (t, 1.0f - t));
    }
    g.setColour (outline);
    g.drawRect (getLocalBounds(), 1);

    // The label gives way to the spinner during learning.
    if (! learnTarget && mapping)
        paintLabel (g);
}

void MidiReticles::MidiReticle::paintLabel (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto font = labelFont();
    const auto text = getLabelText();
    g.setFont (font);

    if (width > 24)
    {
        g.setColour (colour.withAlpha (0.9f));
        g.fillRect (2, 2, width - 4, bandHeight);
        g.setColour (juce::Colour (labelTextColour));
        // Starts at 4 and ends at width - 20, where the close button begins.
        g.drawText (text, juce::Rectangle<int> (4, 2, width - 24, bandHeight), juce::Justification::centredLeft, true);
        return;
    }

    // Narrow reticles write upwards, from the bottom of a band that grows
    // with the text.
    const auto band = juce::jmin (font.getStringWidthFloat (text) + 22.0f, float (height - 4));
    g.setColour (colour.withAlpha (0.9f));
    g.fillRect (juce::Rectangle<float> (2.0f, 2.0f, float (width - 4), band));

    const auto length = juce::jmax (band - 2.0f, 0.0f);
    // Restores the graphics state on return, so the rotation does not leak into later drawing.
    const juce::Graphics::ScopedSaveState saved (g);
    // After the quarter turn, local x runs up from y = length to 0 and local y runs right from x =
    // 2. For a band of 52 the text starts at y = 50, and its 30 px end at y = 20.
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi).translated (2.0f, length));
    g.setColour (juce::Colour (labelTextColour));
    g.drawText (text, juce::Rectangle<float> (0.0f, 0.0f, length, float (width - 4)), juce::Justification::centredLeft,
                true);
}
