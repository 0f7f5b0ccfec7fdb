#include "framework/core/platform/CheckedPropertiesFile.h"

#include "framework/core/platform/FileReplacement.h"
#include "framework/presets/XmlReader.h"

CheckedPropertiesFile::CheckedPropertiesFile (const juce::File& file, const Options& optionsToUse)
    : juce::PropertiesFile (file, optionsToUse),
      options (optionsToUse)
{
}

CheckedPropertiesFile::~CheckedPropertiesFile()
{
    saveIfNeeded();
    // JUCE's destructor would otherwise try again with its unchecked writer
    // and could truncate the file this save just kept whole.
    setNeedsToBeSaved (false);
}

bool CheckedPropertiesFile::save()
{
    const juce::ScopedLock lock (getLock());
    delayedSave.stopTimer();

    const auto& file = getFile();
    if (options.doNotSave || file == juce::File() || file.isDirectory()
        || ! file.getParentDirectory().createDirectory())
        return false;

    // The layout JUCE reads back: one "VALUE" per key, and a value that
    // parses as XML kept as a child element rather than as escaped text.
    // Values can be typed by the user (an author's name): they are parsed by
    // the hardened reader, since JUCE's own parser hangs on some texts.
    juce::XmlElement document ("PROPERTIES");
    const auto& values = getAllProperties();
    for (int i = 0; i < values.size(); ++i)
    {
        auto* entry = document.createNewChildElement ("VALUE");
        entry->setAttribute ("name", values.getAllKeys()[i]);

        if (auto child = xmlreader::parse (values.getAllValues()[i]))
            entry->addChildElement (child.release());
        else
            entry->setAttribute ("val", values.getAllValues()[i]);
    }

    if (! replaceFileWithXml (file, document))
        return false;

    setNeedsToBeSaved (false);
    return true;
}

bool CheckedPropertiesFile::saveIfNeeded()
{
    const juce::ScopedLock lock (getLock());
    return ! needsToBeSaved() || save();
}

void CheckedPropertiesFile::propertyChanged()
{
    sendChangeMessage();
    setNeedsToBeSaved (true);

    const int delay = options.millisecondsBeforeSaving;
    if (delay > 0)
        delayedSave.startTimer (delay);
    else if (delay == 0)
        saveIfNeeded();
}

void CheckedPropertiesFile::DelayedSave::timerCallback()
{
    owner.saveIfNeeded();
}
