/*
 * Joins a text editor and a button into one rounded field and forwards what happens in them to the
 * listeners. The editor subclass catches the cursor-up and -down keys itself; text, Return, Escape
 * and clicks arrive through the callbacks registered in the constructor. The editor's own
 * background and outlines are transparent, because paint draws the field and its focus ring
 * beneath it.
 */
#include "framework/ui/search/SearchComponent.h"

#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/theme/Theme.h"

#include <algorithm>

SearchComponent::SpecialTextEditor::SpecialTextEditor (SearchComponent& owner_)
    : juce::TextEditor ({}, 0),
      owner (owner_)
{
}

bool SearchComponent::SpecialTextEditor::keyPressed (const juce::KeyPress& key)
{
    // Returning true consumes the key, so the editor does not move its caret with it.
    if (key.getKeyCode() == juce::KeyPress::upKey)
    {
        owner.notify ([&] (SearchComponent::Listener& l) { l.searchUpKeyPressed (owner); });
        return true;
    }
    if (key.getKeyCode() == juce::KeyPress::downKey)
    {
        owner.notify ([&] (SearchComponent::Listener& l) { l.searchDownKeyPressed (owner); });
        return true;
    }
    return juce::TextEditor::keyPressed (key);
}

SearchComponent::SearchComponent()
    : editor (*this),
      button ("framework/search.svg", theme::getColour (9), theme::getColour (10))
{
    addAndMakeVisible (editor);

    background = findColour (juce::TextEditor::backgroundColourId);
    focusRing = findColour (juce::TextEditor::focusedOutlineColourId);

    editor.setFont (FontHolder::getInstance()->getRegularFont());
    editor.setIndents (5, 3);
    editor.addListener (this);
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00000000));
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));

    button.setPadding (0.0f);
    // Keeps a click on the button from taking the keyboard focus out of the editor.
    button.setWantsKeyboardFocus (false);
    button.addListener (this);
    addAndMakeVisible (button);
}

SearchComponent::~SearchComponent()
{
    button.removeListener (this);
    editor.removeListener (this);
}

juce::String SearchComponent::getText() const
{
    return editor.getText();
}

void SearchComponent::setText (const juce::String& text)
{
    editor.setText (text, true);
    editor.grabKeyboardFocus();
}

void SearchComponent::setEscapeAndReturnKeysConsumed (bool consumed)
{
    editor.setEscapeAndReturnKeysConsumed (consumed);
}

void SearchComponent::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto radius = bounds.getHeight() * 0.5f;

    // True counts the children too: it is the editor inside that holds the focus.
    if (hasKeyboardFocus (true))
    {
        g.setColour (focusRing);
        g.fillRoundedRectangle (bounds, radius);
    }

    // Inset by one pixel, so the ring filled before it shows as an outline; a field under two
    // pixels gets size 0.
    g.setColour (background);
    g.fillRoundedRectangle (bounds.getX() + 1.0f, bounds.getY() + 1.0f, std::max (0.0f, bounds.getWidth() - 2.0f),
                            std::max (0.0f, bounds.getHeight() - 2.0f), radius);
}

void SearchComponent::resized()
{
    const auto h = getHeight();
    const auto half = h / 2;
    const auto inner = std::max (0, getWidth() - 2 * half);
    const auto e = h - 2;

    if (e <= 0)
    {
        editor.setBounds (half, 1, inner, 0);
        button.setBounds (half + inner, 1, 0, 0);
        return;
    }

    // At 200 by 26, half is 13, inner 174 and e 24, so b is 15: the editor takes x 13 to 172 and
    // the button 172 to 187, clear of the round ends.
    const auto b = std::min (5 * e / 8, inner);
    editor.setBounds (half, 1, inner - b, e);
    button.setBounds (half + inner - b, 1, b, e);
}

void SearchComponent::textEditorTextChanged (juce::TextEditor&)
{
    // Read once, so each listener gets the same text even if one edits the field meanwhile.
    const auto text = editor.getText();
    notify ([&] (Listener& l) { l.searchTextChanged (*this, text); });
}

void SearchComponent::textEditorReturnKeyPressed (juce::TextEditor&)
{
    notify ([&] (Listener& l) { l.searchReturnKeyPressed (*this); });
}

void SearchComponent::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    notify ([&] (Listener& l) { l.searchEscapeKeyPressed (*this); });
}

void SearchComponent::buttonClicked (ukit::PushButton*)
{
    notify ([&] (Listener& l) { l.searchButtonClicked (*this); });
}
