/*
 * Runs save, restore and reset over the registered sections in registration order. A restore or
 * reset first deactivates, in reverse order, the sections recorded in the active set, then brings
 * up each section and records it there. The registry holds plain pointers and does not delete the
 * sections.
 */
#include "framework/core/processor/StateSections.h"

namespace
{
// Tags are compared exactly: juce::XmlElement's own look-up ignores case.
const juce::XmlElement* findChildTagged (const juce::XmlElement& parent, const juce::String& tag)
{
    for (const auto* child : parent.getChildIterator())
        if (child->getTagName() == tag)
            return child;

    return nullptr;
}
}

void StateSections::addSection (const juce::String& name, Section* section)
{
    sections.push_back ({ name, section });
}

void StateSections::save (juce::XmlElement& program)
{
    for (const auto& entry : sections)
    {
        auto element = std::make_unique<juce::XmlElement> (entry.name);
        // The child list takes ownership on release; an element whose section returns false is
        // deleted with the unique_ptr.
        if (entry.section->save (*element))
            program.addChildElement (element.release());
    }
}

void StateSections::deactivateActive()
{
    // With A, B and C registered and only A and C active, C is deactivated, then A.
    for (auto entry = sections.rbegin(); entry != sections.rend(); ++entry)
        if (active.count (entry->section) != 0)
            entry->section->deactivate();
}

bool StateSections::restoreInOrder (const juce::XmlElement& program)
{
    for (const auto& entry : sections)
    {
        // Marked before the restore, so a section that fails or throws halfway is still
        // deactivated by the next restore or reset.
        active.insert (entry.section);

        if (const auto* element = findChildTagged (program, entry.name))
        {
            if (! entry.section->restore (*element))
                return false;
        }
        else
        {
            entry.section->reset();
        }
    }

    return true;
}

bool StateSections::restore (const juce::XmlElement& program)
{
    if (sections.empty())
        return true;

    try
    {
        deactivateActive();
        return restoreInOrder (program);
    }
    catch (...)
    {
        return false;
    }
}

void StateSections::resetAll()
{
    deactivateActive();

    for (const auto& entry : sections)
    {
        entry.section->reset();
        active.insert (entry.section);
    }
}

int StateSections::size() const
{
    return static_cast<int> (sections.size());
}

Section* StateSections::getSection (int index) const
{
    // With three sections, indexes 0 to 2 pass; a negative or larger one gives null.
    return juce::isPositiveAndBelow (index, size()) ? sections[(size_t) index].section : nullptr;
}

juce::String StateSections::getName (int index) const
{
    return juce::isPositiveAndBelow (index, size()) ? sections[(size_t) index].name : juce::String();
}

Section* StateSections::findSection (const juce::String& name) const
{
    for (const auto& entry : sections)
        if (entry.name == name)
            return entry.section;

    return nullptr;
}
