#pragma once

#include "framework/core/events/Broadcaster.h"
#include "framework/ui/events/NotificationList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <set>

namespace keyboard
{
class Shortcuts;
}

// The items of a model as a grid of equal tiles in reading order, in a
// viewport that scrolls vertically. Tiles stretch to share the width. The
// selection is a set with an anchor, which keyboard moves and shift
// selections start from; a press on a selected tile acts at its release,
// so that a multiple selection survives a drag or a right click. The
// selection is dragged out through the enclosing DragAndDropContainer.
//
// Message thread only. A model that changes on another thread broadcasts
// with the message manager locked; the list has no lock of its own.
class TiledList : public juce::Component, public Broadcaster::Listener, public juce::FocusChangeListener
{
public:
    using Indices = std::set<int>;

    // A broadcast means that the items changed.
    class Model : public Broadcaster
    {
    public:
        virtual int getNumItems() = 0;
        // The rectangle is in the content's coordinates; the context is not
        // moved to it.
        virtual void paintTile (juce::Graphics& g, int index, bool isSelected, juce::Rectangle<int> area) = 0;
        // A void description starts no drag.
        virtual juce::var getDragSourceDescription (const Indices&) { return {}; }
        virtual juce::Image createDragImage (const Indices&) { return {}; }
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void tileClicked (TiledList&, int, const juce::MouseEvent&) {}
        virtual void tileDoubleClicked (TiledList&, int, const juce::MouseEvent&) {}
        virtual void returnKeyPressed (TiledList&, const juce::KeyPress&) {}
        virtual void deleteKeyPressed (TiledList&, const juce::KeyPress&) {}
        virtual void selectionChanged (TiledList&) {}
    };

    class Selection;
    class Content;
    class CustomViewport;

    TiledList (Model& model, keyboard::Shortcuts& shortcuts);
    ~TiledList() override;

    // Taken at the next resize or model broadcast.
    void setTileWidth (int width) { tileWidth = width; }
    void setTileHeight (int height) { tileHeight = height; }
    int getTileHeight() const noexcept { return tileHeight; }
    int getColumnWidth() const noexcept { return columnWidth; }
    int getNumColumns() const noexcept { return columns; }
    int getNumRows() const noexcept { return rows; }

    void setMultipleSelectionEnabled (bool enabled) { multipleSelection = enabled; }
    bool isMultipleSelectionEnabled() const noexcept { return multipleSelection; }
    void setBackgroundColour (juce::Colour colour);
    juce::Colour getBackgroundColour() const noexcept { return background; }
    Model& getModel() const noexcept { return model; }

    void addListener (Listener* listener) { listeners.add (listener); }
    // Safe during a notification.
    void removeListener (Listener* listener) { listeners.remove (listener); }

    int getNumSelected() const noexcept;
    int getSelected (int n) const;
    int getAnchor() const noexcept;
    bool isSelected (int index) const;
    void addToSelection (int index, bool notify);
    void removeFromSelection (int index, bool notify);
    void clearSelection (bool notify);
    void selectOnly (int index);

    void scrollToEnsureVisible (int index);
    void repaintTile (int index);
    juce::Rectangle<int> getTileBounds (int index) const;
    // The item count when no tile lies under the content point.
    int getTileIndexAt (int x, int y) const;
    int getRow (int index) const noexcept { return index / columns; }
    int getColumn (int index) const noexcept { return index % columns; }
    int getIndex (int column, int row) const noexcept { return column + row * columns; }

    juce::Viewport& getViewport() noexcept;
    Content& getContent() noexcept { return *content; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void broadcasterChanged (Broadcaster& source) override;
    void globalFocusChanged (juce::Component*) override;

private:
    friend class Content;

    void update();
    void updateLayout();
    Indices getRectangleIndices (int a, int b) const;
    void addRectangleToSelection (int from, int to, int newAnchor);
    // Adds what is missing; when the range is the selection already, only
    // the anchor moves.
    void addToSelection (const Indices& range, int newAnchor);
    void selectWithModifiers (int index, juce::ModifierKeys mods, bool isRelease);
    void startDrag (const juce::var& description, const Indices& indices);
    bool moveWithKey (const juce::KeyPress& key);
    template <typename Call>
    void notify (Call&& call)
    {
        listeners.call (call);
    }

    Model& model;
    keyboard::Shortcuts& shortcuts;
    bool multipleSelection = false;
    int tileWidth = 100, tileHeight = 30;
    int columnWidth = 0, rows = 0, columns = 0;
    juce::Colour background { 0x00000000 };
    std::unique_ptr<Content> content;
    std::unique_ptr<CustomViewport> viewport;
    std::unique_ptr<Selection> selection;
    NotificationList<Listener> listeners;
    bool focused = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TiledList)
};
