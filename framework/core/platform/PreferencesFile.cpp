#include "framework/core/platform/PreferencesFile.h"

#include "framework/core/platform/Preferences.h"
#include "framework/core/platform/ProductInfo.h"
#include "framework/core/platform/XdgFolder.h"
#include "framework/presets/LibraryAddress.h"
#include "framework/presets/RegularFile.h"
#include "framework/presets/XmlReader.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace preferences
{
namespace
{
juce::PropertiesFile::Options makeOptions (const juce::String& folderName)
{
    juce::PropertiesFile::Options options;
    options.applicationName = productinfo::productName;
    options.filenameSuffix = "xml";
    options.folderName = folderName;
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

juce::String configFolder()
{
    return xdgBaseFolder ("XDG_CONFIG_HOME", ".config") + "/" + productinfo::makerName;
}

// JUCE's properties file parses what it opens with JUCE's own parser, which
// hostile text can crash or hang; only files read here first reach it.
bool isSafeForJuce (const juce::File& file)
{
    juce::MemoryBlock bytes;
    const auto read = filesystem::readRegularFile (file, filesystem::maxPresetFileSize, bytes);
    return read == filesystem::FileRead::missing
           || (read == filesystem::FileRead::read
               && xmlreader::isStrictUtf8 (static_cast<const char*> (bytes.getData()), bytes.getSize())
               && xmlreader::isSafeForJuceParser (bytes.toString()));
}

// A file that does not parse leaves the preferences empty, and the next save
// replaces it; one JUCE must not read is moved aside beforehand instead, to
// the same name with ".invalid" added, for the user to recover what it held.
// Where even that fails, the preferences live in memory only.
juce::File setAsideUnlessSafe (const juce::File& file)
{
    if (isSafeForJuce (file))
        return file;

    const auto aside = file.getSiblingFile (file.getFileName() + ".invalid");
    if (std::rename (file.getFullPathName().toRawUTF8(), aside.getFullPathName().toRawUTF8()) == 0)
        return file;
    return {};
}

// JUCE parses every value again when it saves, to store XML values as
// elements; one that would crash or hang its parser is dropped on opening.
void dropValuesJuceCannotSave (juce::PropertiesFile& preferences)
{
    const auto keys = preferences.getAllProperties().getAllKeys();
    for (const auto& key : keys)
        if (! xmlreader::isSafeForJuceParser (preferences.getValue (key)))
            preferences.removeValue (key);
}

// The copy is written at once, and a legacy file deleted only after that
// write succeeded and read back whole, so a crash or a full disk cannot
// lose the old values.
// A legacy file JUCE cannot read is left where it is.
void bringInLegacyFiles (CheckedPropertiesFile& preferences, const juce::Array<juce::File>& legacyFiles,
                         const juce::PropertiesFile::Options& options)
{
    juce::Array<juce::File> copied;

    for (const auto& legacy : legacyFiles)
    {
        if (! legacy.existsAsFile() || ! isOwnedByUser (legacy) || ! isSafeForJuce (legacy))
            continue;

        const juce::PropertiesFile old (legacy, options);
        if (! old.isValidFile())
            continue;

        preferences.addAllPropertiesFrom (old);
        copied.add (legacy);
    }

    if (copied.isEmpty() || ! preferences.save())
        return;

    for (const auto& legacy : copied)
        legacy.deleteFile();
}

// After a change of the major or minor version a chosen factory default is
// forgotten (factory numbering may have changed); a user preset stays.
void applyVersionRule (juce::PropertiesFile& preferences)
{
    const auto stored = preferences.getValue ("Version");
    if (stored.isNotEmpty())
    {
        const auto old = juce::StringArray::fromTokens (stored, ".", {});
        const auto current = juce::StringArray::fromTokens (productinfo::versionText, ".", {});

        if ((old[0] != current[0] || old[1] != current[1])
            && filesystem::isFactoryUrl (getDefaultPreset (&preferences)))
            preferences.setValue ("DefaultPreset", juce::String());
    }

    preferences.setValue ("Version", productinfo::versionText);
}

void renameOldKeys (juce::PropertiesFile& preferences)
{
    static const char* const renames[][2] = {
        { "fullScreen", "FullScreen" },
        { "windowX", "WindowX" },
        { "windowY", "WindowY" },
    };

    for (const auto& rename : renames)
    {
        if (! preferences.containsKey (rename[0]))
            continue;

        const auto value = preferences.getValue (rename[0]);
        preferences.removeValue (rename[0]);
        preferences.setValue (rename[1], value);
    }
}
}

juce::File getPreferencesFile()
{
    return juce::File (configFolder()).getChildFile (juce::String (productinfo::productName) + ".xml");
}

juce::Array<juce::File> getLegacyFiles()
{
    auto options = makeOptions (productinfo::makerName);
    const auto personal = options.getDefaultFile();
    options.commonToAllUsers = true;
    return { personal, options.getDefaultFile() };
}

std::unique_ptr<CheckedPropertiesFile> open()
{
    return open (getPreferencesFile(), getLegacyFiles());
}

std::unique_ptr<CheckedPropertiesFile> open (const juce::File& file, const juce::Array<juce::File>& legacyFiles)
{
    const auto options = makeOptions (configFolder());
    auto preferences = std::make_unique<CheckedPropertiesFile> (setAsideUnlessSafe (file), options);

    if (! file.exists())
        bringInLegacyFiles (*preferences, legacyFiles, options);

    dropValuesJuceCannotSave (*preferences);
    applyVersionRule (*preferences);
    renameOldKeys (*preferences);
    return preferences;
}

bool isOwnedByUser (const juce::File& file)
{
    struct stat info
    {
    };
    return lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode) && info.st_uid == geteuid();
}
} // namespace preferences
