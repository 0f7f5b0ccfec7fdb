/*
 * Runs a floating modal box from show to its deletion. The constructor takes over the content,
 * listens to its size and enters the modal state. Escape, a permitted outside click or the loss of
 * the parent ends that state, and the box is then deleted. The destructor hands the focus back and
 * drops any content still held.
 */
#include "framework/ui/components/HoverBox.h"

namespace
{
const juce::Colour ring { 0xff101010 };
const juce::DropShadow shadow { juce::Colour (0xc0000000), 14, { 0, 0 } };
}

juce::WeakReference<juce::Component> HoverBox::show (std::unique_ptr<juce::Component> content, juce::Component& parent,
                                                     juce::Rectangle<int> bounds, bool dismissOnClickOutside)
{
    return new HoverBox (std::move (content), parent, bounds, dismissOnClickOutside);
}

juce::Rectangle<int> HoverBox::boundsForContent (juce::Rectangle<int> area)
{
    // An area at (10, 20) of 100 by 50 gives (9, 19) and 102 by 52, one pixel of ring on each
    // side.
    return { area.getX() - 1, area.getY() - 1, juce::jmax (0, area.getWidth() + 2),
             juce::jmax (0, area.getHeight() + 2) };
}

HoverBox::HoverBox (std::unique_ptr<juce::Component> ownedContent, juce::Component& parent, juce::Rectangle<int> bounds,
                    bool dismissOnOutsideClick)
    : dismissOnClickOutside (dismissOnOutsideClick),
      content (std::move (ownedContent)),
      shadower (shadow)
{
    // Read before the box goes modal and takes the focus, or the place to return it to would be
    // lost.
    previousFocus = getCurrentlyFocusedComponent();

    content->setTopLeftPosition (1, 1);
    addAndMakeVisible (*content);
    content->addComponentListener (this);

    parent.addChildComponent (this);
    toFront (true);
    setAlwaysOnTop (true);
    setBounds (bounds);
    fitContent();

    setVisible (true);
    setOpaque (true);
    shadower.setOwner (this);

    // The modal manager deletes a dismissed box only while its parent
    // lives; the callback deletes it in every case, and whichever comes
    // first leaves nothing for the other.
    enterModalState (true,
                     juce::ModalCallbackFunction::create ([self = SafePointer<HoverBox> (this)] (int)
                                                          { delete self.getComponent(); }),
                     true);
}

HoverBox::~HoverBox()
{
    if (auto* focus = previousFocus.get())
        focus->grabKeyboardFocus();
    dropContent();
}

void HoverBox::paint (juce::Graphics& g)
{
    g.fillAll (ring);
}

bool HoverBox::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        dismiss();
        return true;
    }
    // Where outside clicks don't close the box, other keys count as used here and go no further up
    // to the parents.
    return ! dismissOnClickOutside;
}

void HoverBox::inputAttemptWhenModal()
{
    if (dismissOnClickOutside)
        dismiss();
}

void HoverBox::parentHierarchyChanged()
{
    if (getParentComponent() != nullptr || content == nullptr)
        return;
    dropContent();
    exitModalState (0);
}

void HoverBox::componentMovedOrResized (juce::Component&, bool, bool)
{
    fitContent();
}

void HoverBox::fitContent()
{
    setSize (content->getWidth() + 2, content->getHeight() + 2);
}

void HoverBox::dismiss()
{
    // The callback that deletes the box runs from a later message, so the box still exists for the
    // next line.
    exitModalState (0);
    setVisible (false);
}

void HoverBox::dropContent()
{
    // The content may be gone already: losing the parent drops it before the destructor calls this
    // again.
    if (content == nullptr)
        return;
    content->removeComponentListener (this);
    removeChildComponent (content.get());
    content.reset();
}

void dismissHoverBox (juce::Component* box)
{
    if (box == nullptr)
        return;
    box->exitModalState (0);
    box->setVisible (false);
}
