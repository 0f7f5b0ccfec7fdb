#pragma once

#include "framework/presets/FactoryPresets.h"
#include "framework/presets/FileSystemImpl.h"
#include "framework/presets/PresetFileParser.h"
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/presets/VstFileBytes.h"

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <ostream>

// Lists of addresses show as text when an expectation fails.
namespace juce
{
inline void PrintTo (const StringArray& strings, std::ostream* out)
{
    *out << "{ " << strings.joinIntoString (", ") << " }";
}
}

// A user library in a temporary home, with writers for the kinds of preset
// files that the search and the navigator read.
class TestLibrary
{
public:
    // extra holds further attributes as XML text; an empty name leaves
    // "Name" out.
    static juce::String program (const juce::String& name, const juce::String& extra = {},
                                 const juce::String& application = "Echolith")
    {
        const auto nameAttribute = name.isNotEmpty() ? " Name=\"" + name + "\"" : juce::String();
        return "<Program Version=\"3\" Application=\"" + application + "\"" + nameAttribute + extra
               + "><Parameters Noise=\"0.5\"/></Program>";
    }

    // One "Program" per name; an empty name gives an unnamed program.
    static juce::String bank (std::initializer_list<const char*> names, const juce::String& application = "Echolith")
    {
        juce::String text = "<Bank Version=\"3\" Application=\"" + application + "\">";
        for (const auto* name : names)
            text << program (name);
        return text + "</Bank>";
    }

    juce::File presetsFolder() const { return juce::File (fileSystem.getDataFolder ("Presets")); }

    void writeText (const juce::String& relativePath, const juce::String& text) const
    {
        const auto file = presetsFolder().getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
    }

    // An .fxp (bank false) or .fxb file whose chunk holds the XML text.
    void writeVst (const juce::String& relativePath, bool bankFile, const juce::String& xml) const
    {
        const auto bytes = makeVstFile (bankFile, *juce::parseXML (xml));
        const auto file = presetsFolder().getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithData (bytes.getData(), bytes.getSize());
    }

    TemporaryHome home;
    filesystem::FileSystemImpl fileSystem { home.folder.getChildFile ("library").getFullPathName() };
    filesystem::PresetFileParser parser;
};
