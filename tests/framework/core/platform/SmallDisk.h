#pragma once

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <vector>

// A 64 KiB tmpfs mounted on a fresh folder for the lifetime of the object,
// so that a test can run a write into a nearly full disk. Mounting needs
// root (CI runs as root); mounted() says whether it worked.
class SmallDisk
{
public:
    explicit SmallDisk (const juce::File& parent)
        : folder (parent.getChildFile ("small-disk"))
    {
        folder.createDirectory();
        isMounted = ::mount ("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=64k,mode=0700") == 0;
    }

    ~SmallDisk()
    {
        if (isMounted)
            ::umount2 (folder.getFullPathName().toRawUTF8(), MNT_DETACH);
    }

    bool mounted() const { return isMounted; }

    // Fills the disk with a filler file, then gives back the given number
    // of bytes (whole pages of tmpfs), so that exactly that much is free.
    void leaveFree (size_t bytes) const
    {
        const int fd = ::open (filler().getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::vector<char> page (4096, 'x');
        while (::write (fd, page.data(), page.size()) > 0)
        {
        }

        const auto full = ::lseek (fd, 0, SEEK_END);
        const auto kept = full > static_cast<off_t> (bytes) ? full - static_cast<off_t> (bytes) : 0;
        [[maybe_unused]] const int truncated = ::ftruncate (fd, kept);
        ::close (fd);
    }

    void freeAll() const { filler().deleteFile(); }

    // Every file on the disk except the filler.
    juce::StringArray fileNames() const
    {
        juce::StringArray names;
        for (const auto& file :
             folder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
            if (file != filler())
                names.add (file.getFileName());
        names.sort (false);
        return names;
    }

    const juce::File folder;

private:
    juce::File filler() const { return folder.getChildFile (".filler"); }

    bool isMounted = false;

    JUCE_DECLARE_NON_COPYABLE (SmallDisk)
};
