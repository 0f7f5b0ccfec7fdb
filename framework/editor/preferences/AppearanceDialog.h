#pragma once

#include "framework/editor/preferences/MagnificationPercent.h"
#include "framework/ui/text/Paragraph.h"
#include "framework/ui/theme/FlatDropDown.h"
#include "framework/ui/theme/FlatSlider.h"

#include <functional>
#include <memory>

class EditorBase;

// The "Appearance" page: the editor's zoom and its rendering engine. A new
// renderer is used at once; a new zoom only when the page is deleted, so
// that the window does not jump under the slider while it moves. The page
// holds the editor weakly: deleted after it, it stores nothing.
//
// Message thread only.
class AppearanceDialog : public juce::Component, public AbstractRotary::Listener, public DropDown::Listener
{
public:
    explicit AppearanceDialog (EditorBase& editor);
    ~AppearanceDialog() override;

    theme::FlatSlider& getZoomSlider() noexcept { return zoomSlider; }
    theme::FlatDropDown& getRendererBox() noexcept { return rendererBox; }
    double getChosenZoom() const noexcept { return chosenZoom; }

    void resized() override;
    void gestureEnded (AbstractRotary* rotary) override;
    void dropDownSelectionChanged (DropDown* dropDown, int newId) override;

private:
    juce::Component::SafePointer<EditorBase> editor;
    MagnificationPercent percent;
    std::unique_ptr<juce::Label> zoomTitle, rendererTitle;
    Paragraph zoomHelp, rendererHelp;
    theme::FlatSlider zoomSlider;
    theme::FlatDropDown rendererBox;
    double chosenZoom;

    JUCE_DECLARE_NON_COPYABLE (AppearanceDialog)
};

std::function<juce::Component*()> makeAppearancePreferencesPageFactory (EditorBase& editor);
