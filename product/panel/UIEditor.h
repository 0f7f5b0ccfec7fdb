#pragma once

#include "framework/editor/EditorBase.h"
#include "framework/ui/ukit/ToggleButton.h"

#include <memory>

class ShadowMaker;
class WexVUMeter;

namespace ukit
{
class SvgToggleButton;
}

// The tape echo's editor: the framework's shell with the panel in its body.
// The panel is built once, in the constructor, and afterwards only reacts:
// TempoSync picks which of the two TIME knobs shows, the freeze button locks
// and unlocks Mix, and a new preset clears the meters' clip lamps.
//
// Message thread only.
class UIEditor : public EditorBase, public ukit::ToggleButton::Listener
{
public:
    // Everything of the panel, in its own unscaled coordinates, shown 1.584
    // times larger than the content's.
    class UiBody : public juce::Component
    {
    public:
        ~UiBody() override;
    };

    static constexpr int backgroundId = 20001;
    static constexpr int tempoSyncId = 20002;
    static constexpr int syncRateKnobId = 20003;
    static constexpr int delayKnobId = 20004;
    static constexpr int leftMeterId = 20010;
    static constexpr int rightMeterId = 20011;
    static constexpr float bodyScale = 1.584f;

    UIEditor (PluginCore* processor, logging::InstanceLogger* log);
    ~UIEditor() override;

    bool handleProductCommand (int commandId, int argument) override;
    void productParameterChanged (int index, float value) override;
    void documentChanged() override;
    void toggleStateChanged (ukit::ToggleButton* button, bool on) override;
    void resized() override;

    UiBody* getUiBody() const noexcept { return body.get(); }
    ukit::SvgToggleButton* getFreezeButton() const noexcept { return freezeButton; }

private:
    static Options makeOptions();
    void buildPanel (const ShadowMaker& shadows);
    void addKnob (const ShadowMaker& shadows, int widgetId, int parameter, int x, const char* caption);
    void addSwitchCaption (const char* text, int x);
    void addMidiReticles();
    void addMeters();
    void addFreezeButton();
    void showTimeKnobFor (float tempoSync);
    WexVUMeter* meter (int widgetId) const;

    std::unique_ptr<UiBody> body;
    juce::Component* background = nullptr;
    ukit::SvgToggleButton* freezeButton = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UIEditor)
};
