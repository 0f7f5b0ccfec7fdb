#pragma once

#include <juce_core/juce_core.h>

#include <boost/noncopyable.hpp>

// A named piece of document state that is not a parameter, which a product
// adds to every preset as a child element of "Program". The public
// operations forward to the product's implementation.
class Section : private boost::noncopyable
{
public:
    virtual ~Section() = default;

    // Writes the section into its own element; false leaves the element out.
    bool save (juce::XmlElement& element) { return saveSection (element); }

    // Reads the section back; false fails the whole load.
    bool restore (const juce::XmlElement& element) { return restoreSection (element); }

    // Returns the section to its defaults.
    void reset() { resetSection(); }

    // Called before the next restore or reset of a section that was
    // restored or reset before.
    void deactivate() { deactivateSection(); }

private:
    virtual bool saveSection (juce::XmlElement& element) = 0;
    virtual bool restoreSection (const juce::XmlElement& element) = 0;
    virtual void resetSection() = 0;
    virtual void deactivateSection() = 0;
};
