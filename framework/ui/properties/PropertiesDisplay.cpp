/*
 * Shows property rows and collapsible groups in a scrolling view. Changes of setting, size or
 * group state lead to refresh, which first filters, moving components in and out of the content
 * and rebuilding the visible lists, then lays those lists out from top to bottom; painting walks
 * the same lists. They hold bare pointers into the items and groups, so a row has to leave them
 * when it is deleted. The methods that add, insert, remove or replace rows, or add a group, do not
 * call refresh themselves: their effect on the layout waits for the next one.
 */
#include "framework/ui/properties/PropertiesDisplay.h"

#include "framework/ui/properties/HeaderComp.h"
#include "framework/ui/properties/PropertiesDisplayGroup.h"
#include "framework/ui/theme/Theme.h"

#include <algorithm>

namespace
{
// A component that already has a parent is left there, so repeated calls add nothing twice.
void addParentless (const PropertyEditor& item, juce::Component& content)
{
    for (int i = 0; i < item.getNumComponents(); ++i)
        if (auto* c = item.getComponent (i); c != nullptr && c->getParentComponent() == nullptr)
            content.addAndMakeVisible (c);
}

// The counterpart of addParentless: only direct children of the content are removed, so a
// component held by another parent stays where it is.
void takeOut (juce::Component* component, juce::Component& content)
{
    if (component != nullptr && component->getParentComponent() == &content)
        content.removeChildComponent (component);
}

void takeOut (const PropertyEditor& item, juce::Component& content)
{
    for (int i = 0; i < item.getNumComponents(); ++i)
        takeOut (item.getComponent (i), content);
}
}

class PropertiesDisplay::Content : public juce::Component
{
public:
    explicit Content (PropertiesDisplay& display_)
        : display (display_)
    {
    }

    void paint (juce::Graphics& g) override { display.paintContent (g); }
    // Drawn after the children, so that no editor can cover a separator.
    void paintOverChildren (juce::Graphics& g) override
    {
        const auto clip = g.getClipBounds();
        for (const auto& separator : separators)
            if (separator.intersects (clip))
                display.style->drawBackground (g, separator);
    }

    // In content coordinates, rebuilt by layOut: one strip, a pixel high, below each visible
    // group.
    std::vector<juce::Rectangle<int>> separators;

private:
    PropertiesDisplay& display;
};

// Wraps the default traverser, so that the component it moves to is
// scrolled into view.
class PropertiesDisplay::FocusTraverser : public juce::ComponentTraverser
{
public:
    explicit FocusTraverser (PropertiesDisplay& display_)
        : display (display_)
    {
    }

    juce::Component* getDefaultComponent (juce::Component* parent) override
    {
        return inner.getDefaultComponent (parent);
    }
    // Scrolls as soon as it is asked for the next component, before the focus itself has moved.
    juce::Component* getNextComponent (juce::Component* current) override
    {
        return inView (inner.getNextComponent (current));
    }
    juce::Component* getPreviousComponent (juce::Component* current) override
    {
        return inView (inner.getPreviousComponent (current));
    }
    std::vector<juce::Component*> getAllComponents (juce::Component* parent) override
    {
        return inner.getAllComponents (parent);
    }

private:
    juce::Component* inView (juce::Component* component)
    {
        display.keepInView (component);
        return component;
    }

    juce::KeyboardFocusTraverser inner;
    PropertiesDisplay& display;
};

class PropertiesDisplay::TheViewport : public juce::Viewport
{
public:
    explicit TheViewport (PropertiesDisplay& display_)
        : display (display_)
    {
        // Tells JUCE that paint covers the whole area, so nothing behind the viewport is drawn.
        // This holds only while the background colour is opaque.
        setOpaque (true);
    }

    void paint (juce::Graphics& g) override { g.fillAll (display.background); }
    // JUCE also calls this when the visible area changes size, so a layout can reach the scroll
    // listeners, not just a scroll by the user.
    void visibleAreaChanged (const juce::Rectangle<int>&) override
    {
        display.tellScrolled (getVerticalScrollBar().getCurrentRangeStart());
    }
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override
    {
        return std::make_unique<FocusTraverser> (display);
    }

private:
    PropertiesDisplay& display;
};

PropertiesDisplay::PropertiesDisplay (std::unique_ptr<Style> style_)
    : style (std::move (style_)),
      viewport (std::make_unique<TheViewport> (*this)),
      content (std::make_unique<Content> (*this)),
      background (theme::getColour (1))
{
    // False leaves the content's deletion to this class's own pointer.
    viewport->setViewedComponent (content.get(), false);
    addAndMakeVisible (*viewport);
}

// The rows and groups go first, then the content, which leaves the
// viewport on its own; the listeners hear nothing of the teardown.
PropertiesDisplay::~PropertiesDisplay()
{
    for (auto& group : groups)
        group->removeListener (this);
}

juce::Viewport& PropertiesDisplay::getViewport() noexcept
{
    return *viewport;
}

juce::Component& PropertiesDisplay::getContent() noexcept
{
    return *content;
}

void PropertiesDisplay::addProperty (PropertyEditor* item)
{
    items.add (item);
}

void PropertiesDisplay::insertProperty (int index, PropertyEditor* item)
{
    items.insert (index, item);
}

void PropertiesDisplay::removeProperty (int index)
{
    // Done while the row still exists, so the visible lists hold no pointer to it once it is
    // removed.
    forget (items[index]);
    items.remove (index);
}

void PropertiesDisplay::replaceProperty (int index, PropertyEditor* item)
{
    auto& old = items[index];
    items.replace (index, item);
    forget (old);
}

// The visible lists must not keep a deleted row until the next refresh.
void PropertiesDisplay::forget (const PropertyEditor& item)
{
    const auto drop = [&item] (std::vector<PropertyEditor*>& list)
    { list.erase (std::remove (list.begin(), list.end(), &item), list.end()); };
    drop (visibleItems);
    for (auto& visible : visibleGroups)
        drop (visible.items);
}

PropertiesDisplay::Group& PropertiesDisplay::addGroup (const juce::String& name, bool open)
{
    groups.push_back (std::make_unique<Group> (*this, name));
    auto& group = *groups.back();
    // Set directly and before the listener is added, so a group's initial state causes no
    // notification and no refresh.
    group.open = open;
    group.addListener (this);
    return group;
}

void PropertiesDisplay::change (int& field, int value)
{
    // An unchanged value costs no new layout.
    if (field == value)
        return;
    field = value;
    settingChanged();
}

void PropertiesDisplay::settingChanged()
{
    refresh();
    repaint();
}

void PropertiesDisplay::setTopMargin (int margin)
{
    change (topMargin, margin);
}

void PropertiesDisplay::setLabelWidth (int width)
{
    change (labelWidth, width);
}

void PropertiesDisplay::setRowHeight (int height)
{
    change (rowHeight, height);
}

void PropertiesDisplay::setFilterEnabled (bool enabled)
{
    if (filterEnabled == enabled)
        return;
    filterEnabled = enabled;
    settingChanged();
}

void PropertiesDisplay::setFilterText (const juce::String& text)
{
    if (filterText == text)
        return;
    filterText = text;
    settingChanged();
}

void PropertiesDisplay::clear()
{
    // The visible lists go first because they point into the groups and items cleared after them.
    visibleItems.clear();
    visibleGroups.clear();
    groups.clear();
    items.clear();
    refresh();
}

void PropertiesDisplay::scrollTo (int y)
{
    viewport->setViewPosition (0, y);
}

void PropertiesDisplay::setAllGroupsOpen (bool open)
{
    for (auto& group : groups)
        if (group->isOpen() != open)
            group->setOpen (open, true);
}

void PropertiesDisplay::resized()
{
    // The viewport is sized first, since refresh takes its widths and heights from it.
    viewport->setBounds (getLocalBounds());
    refresh();
}

void PropertiesDisplay::broadcasterChanged (Broadcaster&)
{
    refresh();
    repaint();
}

void PropertiesDisplay::refresh()
{
    filter();
    const auto width = viewport->getMaximumVisibleWidth();
    layOut();
    // The first pass can make a scroll bar appear or vanish. If a bar takes 10 pixels from a view
    // 300 wide, the second pass lays the rows out again from 290.
    if (viewport->getMaximumVisibleWidth() != width)
        layOut();
    content->repaint();
}

bool PropertiesDisplay::matches (const juce::String& name) const
{
    // An empty or disabled filter matches every name; otherwise a match is any substring, whatever
    // its case.
    return filterText.isEmpty() || ! filterEnabled || name.containsIgnoreCase (filterText);
}

void PropertiesDisplay::filter()
{
    const auto inForce = filterEnabled && filterText.isNotEmpty();
    std::vector<PropertyEditor*> shownItems;
    std::vector<VisibleGroup> shownGroups;

    for (auto& item : items)
    {
        if (matches (item.getName()))
        {
            addParentless (item, *content);
            shownItems.push_back (&item);
        }
        else
            takeOut (item, *content);
    }

    for (auto& group : groups)
    {
        // A group whose own name matches shows all its rows, otherwise only those that match. For
        // rows Gain and Pan in a group Output, "out" keeps both and "gain" keeps only the first.
        // With no filter in force, even an empty group shows its header.
        const auto all = ! inForce || matches (group->getName());
        const auto anyItem = std::any_of (group->items.begin(), group->items.end(),
                                          [this] (const PropertyEditor& item) { return matches (item.getName()); });

        if (! all && ! anyItem)
        {
            takeOut (group->header.get(), *content);
            for (auto& [component, placement] : group->headerComponents)
                takeOut (component.get(), *content);
            for (auto& item : group->items)
                takeOut (item, *content);
            continue;
        }

        if (group->header->getParentComponent() == nullptr)
            content->addAndMakeVisible (*group->header);
        for (auto& [component, placement] : group->headerComponents)
            if (component->getParentComponent() == nullptr)
                content->addAndMakeVisible (*component);

        VisibleGroup shown { group.get(), {} };
        for (auto& item : group->items)
        {
            // A closed group keeps its header, and stays listed with no rows, even when the filter
            // matches some of them.
            if (group->isOpen() && (all || matches (item.getName())))
            {
                addParentless (item, *content);
                shown.items.push_back (&item);
            }
            else
                takeOut (item, *content);
        }
        shownGroups.push_back (std::move (shown));
    }

    visibleItems = std::move (shownItems);
    visibleGroups = std::move (shownGroups);
}

void PropertiesDisplay::layOut()
{
    auto width = viewport->getMaximumVisibleWidth();
    // A labelled item that prefers 200 beside a label width of 100 asks for 300, so a view 250
    // wide gets content wider than itself. Rows hidden by the filter count too, which keeps the
    // width steady while the filter text changes; rows of closed groups do not.
    const auto widen = [this, &width] (const PropertyEditor& item)
    { width = std::max (width, item.getPreferredSize().x + (item.isLabelled() ? labelWidth : 0)); };
    for (auto& item : items)
        widen (item);
    for (auto& group : groups)
        if (group->isOpen())
            for (auto& item : group->items)
                widen (item);

    auto y = topMargin;
    content->separators.clear();

    // Rows are one pixel apart. With no top margin, a row height of 20 and no extra space, two
    // rows start at 0 and 21; the last adds 3, so the first group header starts at 45.
    for (std::size_t i = 0; i < visibleItems.size(); ++i)
        y = layOutRow (*visibleItems[i], y, width, i + 1 == visibleItems.size()) + 1;

    for (auto& [group, shown] : visibleGroups)
    {
        const juce::Rectangle<int> header (0, y, width, rowHeight);
        group->setBounds (header);
        group->header->setBounds (header);
        for (auto& [component, placement] : group->headerComponents)
            if (placement)
                placement (*component, header);
        y += rowHeight;

        for (std::size_t i = 0; i < shown.size(); ++i)
        {
            const auto last = i + 1 == shown.size();
            // The last row has its 3 pixels instead of the gap. After a header at 45, height 20,
            // two rows start at 65 and 86, the separator lies at 109 and the next header starts at
            // 110.
            y = layOutRow (*shown[i], y, width, last) + (last ? 0 : 1);
        }

        content->separators.emplace_back (0, y, width, 1);
        y += 1;
    }

    // At least as high as the viewport, so a short form still fills it.
    content->setSize (width, std::max (y, viewport->getHeight()));
}

// Places one row and returns where the next may start. The row height is a minimum: a taller item
// gets its preferred height, shared by its label and editor.
int PropertiesDisplay::layOutRow (PropertyEditor& item, int y, int width, bool last)
{
    addParentless (item, *content);
    const auto h = std::max (rowHeight, item.getPreferredSize().y);
    item.setBounds ({ 0, y, width, h });

    if (! item.isLabelled())
    {
        // An unlabelled item gets an empty label area and gives its editor the full width.
        item.setLabelBounds ({});
        item.setEditorBounds ({ 0, y, width, h });
    }
    else if (item.getLabelSpansRow())
        item.setLabelBounds ({ 0, y, width, h });
    else
    {
        item.setLabelBounds ({ 0, y, labelWidth, h });
        item.setEditorBounds ({ labelWidth, y, width - labelWidth, h });
    }

    return y + h + item.getExtraSpaceBelow() + (last ? 3 : 0);
}

void PropertiesDisplay::paintContent (juce::Graphics& g) const
{
    // Rows outside the clip are skipped but still counted, so a row keeps its number whatever part
    // is being repainted.
    const auto clip = g.getClipBounds();
    int row = 0;

    for (auto* item : visibleItems)
    {
        if (item->getBounds().intersects (clip))
            style->drawLabel (g, *this, *item, row, false);
        ++row;
    }

    for (const auto& [group, shown] : visibleGroups)
    {
        // Each header takes a number, open or closed: after two ungrouped rows, 0 and 1, the first
        // group's header uses 2 and its first row is 3.
        ++row;
        if (! group->isOpen())
            continue;
        for (auto* item : shown)
        {
            if (item->getBounds().intersects (clip))
                style->drawLabel (g, *this, *item, row, true);
            ++row;
        }
    }
}

void PropertiesDisplay::tellOpennessChanged (Group& group, bool open)
{
    listeners.call ([&] (Listener& l) { l.groupOpennessChanged (group, open); });
}

void PropertiesDisplay::tellScrolled (double position)
{
    listeners.call ([&] (Listener& l) { l.viewScrolled (*this, position); });
}

void PropertiesDisplay::keepInView (juce::Component* focused)
{
    // The traverser may answer null or a component outside the form; neither scrolls it.
    if (focused == nullptr || ! content->isParentOf (focused))
        return;

    // The component may be nested inside an editor, so its area is converted to content
    // coordinates before it is compared with the view.
    const auto area = content->getLocalArea (focused, focused->getLocalBounds());
    const auto top = viewport->getViewPositionY();
    const auto height = viewport->getViewHeight();

    // Scrolls only as far as needed, plus 8 pixels. In a view 200 high at position 100, a
    // component from 290 to 320 moves the view to 128, and one starting at 40 moves it to 32.
    if (area.getY() < top)
        viewport->setViewPosition (0, area.getY() - 8);
    else if (area.getBottom() > top + height)
        viewport->setViewPosition (0, area.getBottom() - height + 8);
}
