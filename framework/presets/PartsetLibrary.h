#pragma once

#include "framework/presets/PartsetDescriptor.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

namespace filesystem
{
class FileSystem;
}

// The partset groups a product registers, by id, with their factory
// documents and the factory partsets the user removed, by partset name.
// The removed lists go back to the preferences when the library is deleted.
//
// Threads: message thread.
class PartsetLibrary
{
public:
    PartsetLibrary (juce::PropertySet* preferences, filesystem::FileSystem& fileSystem);
    ~PartsetLibrary();

    // Replaces a descriptor registered before under the same id.
    void registerPartset (int partsetId, std::unique_ptr<PartsetDescriptor> descriptor);

    // Text that does not parse stores no document.
    void setFactoryPartsets (const juce::String& partsetName, const juce::String& xmlText);

    // Both throw std::runtime_error ("Invalid partsetId") for an unknown id
    // or a position out of range.
    PartsetDescriptor& getById (int partsetId) const;
    PartsetDescriptor& getByIndex (int position) const;
    int size() const noexcept { return static_cast<int> (byId.size()); }

    const juce::XmlElement* findByName (const juce::String& partsetName) const;
    juce::StringArray getDeletedFactoryPartsets (const juce::String& partsetName) const;
    void setDeletedFactoryPartsets (const juce::String& partsetName, const juce::StringArray& deleted);

private:
    struct ByName
    {
        std::shared_ptr<juce::XmlElement> factoryPartsets;
        juce::StringArray deletedFactoryPartsets;
    };

    juce::PropertySet* preferences;
    filesystem::FileSystem& fileSystem;
    std::map<int, std::unique_ptr<PartsetDescriptor>> byId;
    std::map<juce::String, ByName> byName;

    JUCE_DECLARE_NON_COPYABLE (PartsetLibrary)
};
