#pragma once

#include "framework/ui/controls/InlineEditor.h"
#include "framework/ui/widgets/ActionInvoker.h"
#include "framework/ui/widgets/MouseSourceTracker.h"
#include "framework/ui/widgets/UsesParameters.h"
#include "framework/ui/widgets/Widget.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AbstractAction;

// The parameter knob: turned by vertical drags and the wheel, reset to the
// default by a Ctrl-click, set exactly by clicking its value text and typing.
// Continuous, stepped, or snapping to a list of values. The host hears each
// gesture as one gesture, and the undo history holds one entry per gesture.
//
// Message thread only.
class RotaryBase : public Widget, public InlineEditor::Listener, public ActionInvoker, public UsesParameters
{
public:
    using EditorStyler = std::function<void (juce::TextEditor&)>;

    RotaryBase();
    ~RotaryBase() override;

    void initialise() override;
    void parameterChanged (int index, float value) override;
    virtual juce::String getValueText();
    void textEntered (InlineEditor& editor, bool changed, const juce::String& text) override;
    virtual std::shared_ptr<AbstractAction> makeAction (int index, float oldValue, float newValue);

    // With n (2 or more) the knob has n positions; without it is continuous.
    void setSteps (std::optional<int> positions);
    // 0 none, 1 the nearest snap value, 2 a snap value within the tolerance.
    void setSnapMode (int mode) noexcept { snapMode = mode; }
    void setSnapTolerance (float tolerance) noexcept { snapTolerance = tolerance; }
    void setSensitivity (float perPixel) noexcept { sensitivity = perPixel; }
    // Mode 1 needs the values in ascending order.
    void addSnapValue (float value) { snapValues.push_back (value); }
    void setEditorStyler (EditorStyler styler) { editorStyler = std::move (styler); }

    // The value a raw position shows; fine (Shift) turns snapping off.
    float constrain (float position, bool fine) const;

    float getValue() const noexcept { return value; }
    bool isValueTextShown() const noexcept { return valueTextShown; }
    void setValueTextShown (bool shown);
    juce::Rectangle<int> getValueTextBounds() const noexcept { return valueTextArea; }
    bool isInlineEditorOpen() const { return inlineEditor.isOpen(); }
    juce::TextEditor* getInlineTextEditor() const noexcept { return inlineEditor.getTextEditor(); }

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

protected:
    // For the look on top: the area, colour and font of the value text.
    void setValueTextArea (juce::Rectangle<int> area);
    void setValueTextColour (juce::Colour colour);
    void setValueTextFont (const juce::Font& font);
    juce::Colour getValueTextColour() const noexcept { return valueColour; }
    juce::Font getValueTextFont() const { return valueFont; }
    void paintValueText (juce::Graphics& g);

private:
    bool isLocked();
    bool isStepped() const noexcept { return steps.has_value(); }
    bool snaps() const noexcept { return snapMode != 0 && ! snapValues.empty(); }
    float stepped (float x) const;
    float snapNearest (float x) const;
    bool overValueText (juce::Point<int> point) const;
    // Moves the drag position by the delta and applies the constrained value.
    void moveBy (float delta, bool fine);
    void openInlineEditor();

    float value = 0.0f;
    float dragPosition = 0.0f;
    float valueAtPress = 0.0f;
    bool dragging = false;
    bool textPress = false;
    int lastPointerY = 0;
    float sensitivity = 0.0001f;
    std::optional<int> steps;
    int snapMode = 0;
    float snapTolerance = 0.025f;
    std::vector<float> snapValues;
    bool valueTextShown = true;
    juce::Rectangle<int> valueTextArea;
    juce::Colour valueColour;
    juce::Font valueFont;
    MouseSourceTracker tracker;
    InlineEditor inlineEditor { *this };
    EditorStyler editorStyler;

    JUCE_DECLARE_NON_COPYABLE (RotaryBase)
};
