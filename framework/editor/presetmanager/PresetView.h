#pragma once

#include "framework/presets/PresetDescriptor.h"
#include "framework/ui/events/NotificationList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class URLs;

// A view of the found presets, as a grid or a list: it displays, selects
// and drags them, and tells its listeners what the user did.
//
// Listeners follow the toolkit's rule: one removed during a notification
// is skipped.
class PresetView : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void selectionChanged (PresetView& view, const PresetDescriptor& preset) = 0;
        virtual void presetClicked (PresetView& view, const PresetDescriptor& preset,
                                    const juce::MouseEvent& event) = 0;
        virtual void presetDoubleClicked (PresetView& view, const PresetDescriptor& preset,
                                          const juce::MouseEvent& event) = 0;
        virtual void returnKeyPressed (PresetView& view) = 0;
        virtual void deleteKeyPressed (PresetView& view) = 0;
    };

    virtual int getNumSelected() = 0;
    // In the view's order.
    virtual const PresetDescriptor& getSelected (int i) = 0;
    virtual void deselectAll() = 0;
    // Exactly these addresses, without notification: may run on the search
    // thread, where a notified selection would load a preset.
    virtual void selectUrls (const std::vector<juce::String>& urls) = 0;
    virtual void repaintPreset (const juce::String& url) = 0;
    // A position in the found list's order.
    virtual void scrollToIndex (int position) = 0;
    // The presets in the order shown, which a sorted view changes.
    virtual int getNumShown() = 0;
    virtual const PresetDescriptor& getShown (int i) = 0;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

protected:
    void notifySelectionChanged (PresetDescriptor preset);
    void notifyPresetClicked (PresetDescriptor preset, const juce::MouseEvent& event);
    void notifyPresetDoubleClicked (PresetDescriptor preset, const juce::MouseEvent& event);
    void notifyReturnKeyPressed();
    void notifyDeleteKeyPressed();

private:
    NotificationList<Listener> listeners;
};

// The name a view shows: bank programs carry where their bank lives.
juce::String getPresetDisplayName (const PresetDescriptor& preset);

// "copy" for programs in banks and factory programs, which cannot move.
juce::String makePresetDragDescription (const std::vector<const PresetDescriptor*>& presets);

// The two icons of a view, made once per view.
class PresetIcons
{
public:
    PresetIcons();
    // Entries of width w and height h with their origin at the top left.
    void drawEntry (juce::Graphics& g, const PresetDescriptor& preset, bool favourite, const juce::Font& font, int w,
                    int h) const;

private:
    std::unique_ptr<juce::Drawable> document, favouriteIcon;
};
