#pragma once

// Where the files that go into the resource packages are found in a build:
// hand-made ones in the source tree under resources/<bundle>/, generated ones
// in the build tree under generated-resources/<bundle>/.

#include <juce_core/juce_core.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace testing_resources
{
inline juce::File sourceFolder (const juce::String& bundle)
{
    return juce::File (ECHOLITH_RESOURCE_SOURCE_DIR).getChildFile (bundle);
}

inline juce::File generatedFolder (const juce::String& bundle)
{
    return juce::File (ECHOLITH_GENERATED_RESOURCES_DIR).getChildFile (bundle);
}

// The file a package entry is made from, whichever side it comes from.
inline juce::File resourceFile (const juce::String& bundle, const juce::String& name)
{
    const auto generated = generatedFolder (bundle).getChildFile (name);
    return generated.existsAsFile() ? generated : sourceFolder (bundle).getChildFile (name);
}

// Every entry name of a bundle: both folders' files, sorted bytewise.
inline juce::StringArray entryNames (const juce::String& bundle)
{
    juce::StringArray names;
    for (const auto& folder : { sourceFolder (bundle), generatedFolder (bundle) })
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, true))
            names.add (file.getRelativePathFrom (folder));
    names.sort (false);
    return names;
}

inline std::unique_ptr<juce::Drawable> loadDrawable (const juce::String& bundle, const juce::String& name)
{
    juce::MemoryBlock bytes;
    if (! resourceFile (bundle, name).loadFileAsData (bytes))
        return nullptr;
    return juce::Drawable::createFromImageData (bytes.getData(), bytes.getSize());
}

// The first element in pre-order whose name is the id, as the toolkit's
// recolouring looks it up.
inline juce::Component* findElement (juce::Component& root, const juce::String& id)
{
    if (root.getName() == id)
        return &root;
    for (auto* child : root.getChildren())
        if (auto* found = findElement (*child, id))
            return found;
    return nullptr;
}

inline int countShapes (juce::Component& root)
{
    int count = dynamic_cast<juce::DrawableShape*> (&root) != nullptr ? 1 : 0;
    for (auto* child : root.getChildren())
        count += countShapes (*child);
    return count;
}
}
