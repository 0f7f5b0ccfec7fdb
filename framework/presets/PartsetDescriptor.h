#pragma once

#include "framework/core/actions/CompoundAction.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class ParameterChanger;
class ParameterReader;

// One partset group: a named set of parameters that the user saves and
// loads on its own. Its name picks the folder of its user files, its factory
// document and its list of removed factory partsets.
//
// Threads: message thread.
class PartsetDescriptor
{
public:
    // One member of the group.
    class Element
    {
    public:
        virtual ~Element() = default;

        // The action that sets the member from a "Parameters" element; may be null.
        virtual std::unique_ptr<AbstractAction> makeLoadAction (const juce::XmlElement& parameters) = 0;
        virtual bool write (juce::XmlElement& parameters) = 0;
    };

    PartsetDescriptor (const juce::String& name, const juce::String& title, int x, int y);

    juce::String getName() const { return name; }
    juce::String getTitle() const { return title; }
    int getX() const noexcept { return x; }
    int getY() const noexcept { return y; }

    int getNumElements() const noexcept { return static_cast<int> (elements.size()); }
    Element& getElement (int index) const { return *elements[static_cast<std::size_t> (index)]; }
    void addElement (std::unique_ptr<Element> element);

    // Adds a "Parameters" child holding every member; false at the first
    // member that cannot write itself.
    bool writeParameters (juce::XmlElement& partset) const;

    // One compound action setting every member; null without "Parameters".
    std::unique_ptr<CompoundAction> makeLoadAction (const juce::XmlElement& partset) const;

private:
    const juce::String name;
    const juce::String title;
    const int x;
    const int y;
    std::vector<std::unique_ptr<Element>> elements;

    JUCE_DECLARE_NON_COPYABLE (PartsetDescriptor)
};

namespace partset
{
// A member that is one parameter, stored under its id as its normalised value.
std::unique_ptr<PartsetDescriptor::Element> makeParameterElement (int index, const juce::String& id,
                                                                  ParameterReader& reader, ParameterChanger& changer);
}
