/*
 * Builds the tape-echo panel inside a scaled body and keeps it in step with the processor. The
 * constructor registers the widget factories, then creates the background, and on it the knobs,
 * switches, reticles, meters and freeze button; the later steps look up or attach to what the
 * earlier ones made. Afterwards, parameter changes swap the two TIME knobs, a document change
 * clears the meters' clip marks, and the freeze button locks or unlocks Mix in the parameter
 * manager. The body owns the whole component tree, so pointers such as background and freezeButton
 * are only borrowed from it.
 */
#include "product/panel/UIEditor.h"

#include "framework/ui/gfx/SvgComp.h"
#include "framework/ui/meters/MetroTextLabel.h"
#include "framework/ui/meters/WexVUMeter.h"
#include "framework/ui/midilearn/MidiReticle.h"
#include "framework/ui/panels/ScaledImagePanel.h"
#include "framework/ui/panels/ShadowMaker.h"
#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/resources/ImageResourceHolder.h"
#include "framework/ui/resources/SvgResourceHolder.h"
#include "framework/ui/ukit/SvgToggleButton.h"
#include "product/EchoPatch.h"
#include "product/EcholithParameters.h"
#include "product/SyncRates.h"
#include "product/panel/PanelLayout.h"
#include "product/panel/ProductKnob.h"
#include "product/panel/SyncButton.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr int scaledImagePanelType = 23;
constexpr int vuMeterType = 6;
constexpr int outputChain = -1;
constexpr int rotaryShadow = 0;
constexpr juce::uint32 captionColour = 0xff282828;

const char* const freezeTooltip =
    "Freeze the MIX parameter so that it will remain at its current value, even after loading a new preset.";

// The MIDI-learn reticles: over each knob's 48 x 48 area and around each
// switch. Only the two TIME knobs, which share a place, name the knob they
// cover, so that learn mode shows the one on display.
struct ReticlePlace
{
    int parameter;
    juce::Rectangle<int> bounds;
    // Id of the widget under the reticle, or 0 when none needs naming.
    int coveredWidget;
};

juce::Rectangle<int> dialAt (int x)
{
    return { x, panel_layout::knobY, panel_layout::dialSize, panel_layout::dialSize };
}

juce::Rectangle<int> aroundSwitchAt (int x)
{
    // A margin of 2 units on each side: TempoSync at 173, 97 gives 171, 95 with a size of 42 x 24.
    return { x - 2, panel_layout::switchY - 2, panel_layout::switchWidth + 4, panel_layout::switchHeight + 4 };
}

const ReticlePlace reticlePlaces[] = {
    { echolith::noise, dialAt (panel_layout::noiseX), 0 },
    { echolith::flutter, dialAt (panel_layout::flutterX), 0 },
    { echolith::syncRate, dialAt (panel_layout::timeX), UIEditor::syncRateKnobId },
    { echolith::delay, dialAt (panel_layout::timeX), UIEditor::delayKnobId },
    { echolith::feedback, dialAt (panel_layout::feedbackX), 0 },
    { echolith::highpass, dialAt (panel_layout::highpassX), 0 },
    { echolith::mix, dialAt (panel_layout::mixX), 0 },
    { echolith::volume, dialAt (panel_layout::volumeX), 0 },
    { echolith::tempoSync, aroundSwitchAt (panel_layout::tempoSyncX), 0 },
    { echolith::reverse, aroundSwitchAt (panel_layout::reverseX), 0 },
};

// The meter and freeze button boxes passed here hold whole numbers, so rounding leaves them as
// they are.
juce::Rectangle<int> toInt (panel_layout::Box box)
{
    return juce::Rectangle<float> (box.x, box.y, box.width, box.height).toNearestInt();
}
}

UIEditor::UiBody::~UiBody()
{
    // The panel's widgets, captions and shadows are the background's
    // children, which a component does not delete by itself.
    for (auto* panel : getChildren())
        panel->deleteAllChildren();
    // The panels go only now, because the loop above walks the list they are in. It reaches just
    // one level down: a component placed inside a widget is not deleted here and needs an owner of
    // its own.
    deleteAllChildren();
}

// Evaluated as an argument to EditorBase's constructor, before any member of UIEditor exists, so
// it must not depend on the editor's state.
EditorBase::Options UIEditor::makeOptions()
{
    return Options()
        .setHeaderColour (juce::Colour (0xff222530))
        .setPresetPropertiesWidth (210)
        .setHeaderHeight (40)
        .setAccentColour (juce::Colour (0xfff2400f));
}

UIEditor::UIEditor (PluginCore* processor, logging::InstanceLogger* log)
    : EditorBase (processor, log, makeOptions())
{
    // Registration has to come before buildPanel, which creates its knobs and switches by these
    // type ids.
    auto& factories = getWidgetFactories();
    factories.registerFactory (ProductKnob::typeId, ProductKnob::create);
    factories.registerFactory (SyncButton::tempoSyncTypeId, SyncButton::createTempoSync);
    factories.registerFactory (SyncButton::reverseTypeId, SyncButton::createReverse);

    // Lives only as long as the constructor, and has to know rotaryShadow before addKnob asks for
    // it.
    ShadowMaker shadows;
    shadows.registerShadow (rotaryShadow, "plugin/rotary_shadow.png", 4, 4, 62, 51, 0.45f);

    body = std::make_unique<UiBody>();
    // JUCE applies a component's transform to its position as well as its size, so this offset
    // ends up as 30 times bodyScale in the parent.
    body->setTopLeftPosition (0, 30);
    body->setTransform (juce::AffineTransform::scale (bodyScale));
    getBodyComponent()->addAndMakeVisible (*body);

    buildPanel (shadows);
    addMidiReticles();
    addMeters();
    addFreezeButton();
    // Both TIME knobs were created visible in the same place, so one must be hidden before the
    // editor is first shown.
    showTimeKnobFor (getParameterReader().getNormalized (echolith::tempoSync));
    restoreUiScale();
}

// The freeze button is a child of the background and is deleted with the body. The editor
// therefore stops listening and drops its pointer first, while the button still exists.
UIEditor::~UIEditor()
{
    if (freezeButton != nullptr)
        freezeButton->removeListener (this);
    freezeButton = nullptr;
    body.reset();
}

void UIEditor::buildPanel (const ShadowMaker& shadows)
{
    // Created without a parent and added to the body by hand below. It is then kept as background,
    // the parent of the logo, captions, reticles and freeze button, so this has to come first.
    auto* panel =
        static_cast<ScaledImagePanel*> (createWidgetIn (nullptr, scaledImagePanelType, backgroundId, {}, 0, 0));
    panel->setBounds (panel_layout::plateX, panel_layout::plateY, panel_layout::plateWidth, panel_layout::plateHeight);
    auto* const images = ImageResourceHolder::getInstance();
    panel->setImages ({ images->getImage ("plugin/background--sm.png"), images->getImage ("plugin/background--md.png"),
                        images->getImage ("plugin/background--lg.png"),
                        images->getImage ("plugin/background--xl.png") });
    body->addAndMakeVisible (panel);
    background = panel;

    // Owned by the background once added, and deleted by the body's destructor.
    auto* logo = new ukit::SvgComp (SvgResourceHolder::getInstance()->getDrawable ("plugin/logo.svg"));
    constexpr int logoWidth = panel_layout::logoWidth;
    // The ratio is height over width: 0.2 would make the logo 105 wide and 21 high.
    const int logoHeight = juce::roundToInt (logoWidth * logo->getAspectRatio());
    logo->setBounds (panel_layout::logoRight - logoWidth, panel_layout::logoTop, logoWidth, logoHeight);
    background->addAndMakeVisible (logo);

    using namespace panel_layout;
    addKnob (shadows, 20012, echolith::noise, noiseX, "NOISE");
    addKnob (shadows, 20013, echolith::flutter, flutterX, "FLUTTER");
    addSwitchCaption ("SYNC", syncCaptionX);
    createWidget (backgroundId, SyncButton::tempoSyncTypeId, tempoSyncId, { echolith::tempoSync }, tempoSyncX, switchY,
                  true);
    addKnob (shadows, syncRateKnobId, echolith::syncRate, timeX, "TIME");
    // Taking the step count from the table's size gives each knob step one entry in kSyncRates.
    static_cast<RotaryBase*> (findWidget (syncRateKnobId))->setSteps (kNumSyncRates);
    addKnob (shadows, delayKnobId, echolith::delay, timeX, "TIME");
    addKnob (shadows, 20005, echolith::feedback, feedbackX, "FEEDBACK");
    addKnob (shadows, 20007, echolith::highpass, highpassX, "HIGHPASS");
    addSwitchCaption ("REVERSE", reverseCaptionX);
    createWidget (backgroundId, SyncButton::reverseTypeId, 20008, { echolith::reverse }, reverseX, switchY, true);
    addKnob (shadows, 20006, echolith::mix, mixX, "MIX");
    addKnob (shadows, 20009, echolith::volume, volumeX, "VOLUME");
    // These ids repeat the ones given to MIX and VOLUME above, so the loop has to follow their
    // creation and both places must change together.
    for (const auto& [id, snap] : { std::pair { 20006, 0.5f }, std::pair { 20009, 0.8695f } })
    {
        auto* knob = static_cast<RotaryBase*> (findWidget (id));
        knob->setSnapMode (2);
        knob->addSnapValue (snap);
    }
}

// The cast to WexRotary relies on ProductKnob::typeId being registered with ProductKnob::create,
// whose class derives from it.
void UIEditor::addKnob (const ShadowMaker& shadows, int widgetId, int parameter, int x, const char* caption)
{
    auto* knob = static_cast<WexRotary*> (
        createWidget (backgroundId, ProductKnob::typeId, widgetId, { parameter }, x, panel_layout::knobY, true));
    shadows.addShadowTo (knob, rotaryShadow);
    knob->setLabel (caption);
}

void UIEditor::addSwitchCaption (const char* text, int x)
{
    auto* label = new MetroTextLabel (0);
    label->setBounds (x, panel_layout::switchCaptionY, panel_layout::switchCaptionWidth,
                      panel_layout::switchCaptionHeight);
    label->setText (text);
    label->setColour (juce::Colour (captionColour));
    label->setFont (getPanelLabelFont());
    background->addAndMakeVisible (label);
}

void UIEditor::addMidiReticles()
{
    if (! getCore().supportsMidiLearn())
        return;
    for (const auto& place : reticlePlaces)
    {
        // The TIME knobs are found by id, so buildPanel must have run before this.
        auto* covered = place.coveredWidget != 0 ? findWidget (place.coveredWidget) : nullptr;
        if (auto* reticle = addMidiReticle (background, place.parameter, covered))
            reticle->setBounds (place.bounds);
    }
}

void UIEditor::addMeters()
{
    const struct
    {
        int widgetId, module;
        panel_layout::Box bounds;
    } meters[] = { { leftMeterId, echopatch::leftMeter, panel_layout::leftMeter },
                   { rightMeterId, echopatch::rightMeter, panel_layout::rightMeter } };
    for (const auto& m : meters)
    {
        const auto bounds = toInt (m.bounds);
        auto* vu = static_cast<WexVUMeter*> (
            createWidget (backgroundId, vuMeterType, m.widgetId, {}, bounds.getX(), bounds.getY(), true));
        // createWidget was given only a position; this sets the 7 x 64 size as well.
        vu->setBounds (bounds);
        vu->setMeterSource (outputChain, m.module);
    }
    // Linked in both directions, and only after the loop, since each call needs both meters to
    // exist.
    meter (leftMeterId)->addLinkedMeter (meter (rightMeterId));
    meter (rightMeterId)->addLinkedMeter (meter (leftMeterId));
}

void UIEditor::addFreezeButton()
{
    freezeButton =
        new ukit::SvgToggleButton ("plugin/freeze.svg", juce::Colour (0xffd33682), juce::Colour (0xff505050));
    freezeButton->setBounds (toInt (panel_layout::freezeButton));
    freezeButton->setAlwaysOnTop (true);
    freezeButton->setTooltip (freezeTooltip);
    // The lock lives in the parameter manager, so a newly opened editor shows the state already
    // set there. The listener is added only afterwards, so setting up the button cannot write the
    // lock back.
    freezeButton->setState (getCore().getParameterManager().isLocked (echolith::mix), false);
    background->addAndMakeVisible (freezeButton);
    freezeButton->addListener (this);
}

// Gives null for an unknown id and also for a widget of another type.
WexVUMeter* UIEditor::meter (int widgetId) const
{
    return dynamic_cast<WexVUMeter*> (findWidget (widgetId));
}

// Shows one TIME knob and hides the other: the delay time at step 0, the note value at any other
// step. Called once from the constructor and then on each TempoSync change.
void UIEditor::showTimeKnobFor (float tempoSync)
{
    auto* syncRate = findWidget (syncRateKnobId);
    auto* delay = findWidget (delayKnobId);
    if (syncRate == nullptr || delay == nullptr)
        return;
    const int steps = getParameterReader().getNumSteps (echolith::tempoSync);
    // With two steps, 0.49 gives step 0 and 0.5 gives step 1; 1.0 would give 2, so the result is
    // held to the last step.
    const int step = std::min (steps - 1, static_cast<int> (static_cast<float> (steps) * tempoSync));
    syncRate->setVisible (step != 0);
    delay->setVisible (step == 0);
}

bool UIEditor::handleProductCommand (int, int)
{
    return false;
}

// Only TempoSync changes what the panel shows here; other parameters pass through without effect.
void UIEditor::productParameterChanged (int index, float value)
{
    if (index == echolith::tempoSync)
        showTimeKnobFor (value);
}

void UIEditor::documentChanged()
{
    for (const int id : { leftMeterId, rightMeterId })
        if (auto* vu = meter (id))
            vu->clearClip();
}

// The comparison keeps any other button that reports to this listener from changing the Mix lock.
void UIEditor::toggleStateChanged (ukit::ToggleButton* button, bool on)
{
    if (button == freezeButton)
        getCore().getParameterManager().setLocked (echolith::mix, on);
}

void UIEditor::resized()
{
    EditorBase::resized();
    // A resize can arrive while there is no body, before the constructor has made it.
    if (body == nullptr)
        return;
    const auto& content = getContent();
    // The size is in units before bodyScale is applied. With the body at 0, 30, a content height
    // of 500 leaves 500 - 30 - 60 = 410.
    body->setSize (content.getWidth() - body->getX(), content.getHeight() - body->getY() - 60);
}
