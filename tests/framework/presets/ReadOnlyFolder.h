#pragma once

#include <juce_core/juce_core.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Makes a folder one that no write may enter for the lifetime of the
// object, for root too, whom permissions do not stop (and CI runs as root):
// root gets a read-only bind mount of the folder onto itself, anyone else
// a folder without write permission. isReadOnly() says whether it worked;
// mounting needs CAP_SYS_ADMIN, which root has but a sandbox may withhold.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder (const juce::File& folderToUse)
        : folder (folderToUse),
          path (folder.getFullPathName().toStdString())
    {
        if (geteuid() != 0)
        {
            readOnly = ::chmod (path.c_str(), 0500) == 0;
            return;
        }

        mounted = ::mount (path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
        readOnly = mounted && ::mount (nullptr, path.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    ~ReadOnlyFolder()
    {
        if (mounted)
            ::umount2 (path.c_str(), MNT_DETACH);
        else
            ::chmod (path.c_str(), 0700);
    }

    bool isReadOnly() const { return readOnly; }

private:
    const juce::File folder;
    const std::string path;
    bool mounted = false;
    bool readOnly = false;

    JUCE_DECLARE_NON_COPYABLE (ReadOnlyFolder)
};
