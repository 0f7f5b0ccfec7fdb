#include "framework/core/platform/FileSetAside.h"

#include "framework/presets/FolderEntry.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace
{
enum class Move
{
    moved,
    nameTaken,
    gone,
    failed
};

// A hard link, too, is made only where no file is; the original name is
// then removed. It serves on file systems that know no exclusive rename.
Move linkAndUnlink (const char* from, const char* to)
{
    if (::link (from, to) != 0)
        return errno == EEXIST ? Move::nameTaken : errno == ENOENT ? Move::gone : Move::failed;
    if (::unlink (from) == 0)
        return Move::moved;
    ::unlink (to);
    return Move::failed;
}

Move moveUnlessTaken (const char* from, const char* to)
{
    if (::renameat2 (AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return Move::moved;
    if (errno == EEXIST)
        return Move::nameTaken;
    if (errno == ENOENT)
        return Move::gone;
    if (errno == EINVAL || errno == ENOSYS)
        return linkAndUnlink (from, to);
    return Move::failed;
}

bool leadsTo (const char* path, const filesystem::FileIdentity& read)
{
    const auto identity = filesystem::identifyFile (path);
    return identity && *identity == read;
}

juce::File asideFile (const juce::File& file, int number)
{
    const auto name = file.getFileName() + ".invalid";
    return filesystem::folderEntry (file.getParentDirectory(), number == 1 ? name : name + "-" + juce::String (number));
}
} // namespace

FileAside setFileAside (const juce::File& file, const filesystem::FileIdentity& read)
{
    using Outcome = FileAside::Outcome;
    const auto from = file.getFullPathName();
    if (! leadsTo (from.toRawUTF8(), read))
        return { Outcome::elsewhere, {} };

    for (int number = 1; number <= maxSetAsideNames; ++number)
    {
        const auto aside = asideFile (file, number);
        if (aside == juce::File())
            return { Outcome::failed, {} };

        const auto to = aside.getFullPathName();
        switch (moveUnlessTaken (from.toRawUTF8(), to.toRawUTF8()))
        {
            case Move::moved:
                if (leadsTo (to.toRawUTF8(), read))
                    return { Outcome::setAside, aside };
                // Another instance's file, saved in the moment between the
                // look and the move, goes back; should yet another have taken
                // the path since, it stays aside rather than replace that one.
                moveUnlessTaken (to.toRawUTF8(), from.toRawUTF8());
                return { Outcome::elsewhere, {} };
            case Move::gone: return { Outcome::elsewhere, {} };
            case Move::failed: return { Outcome::failed, {} };
            case Move::nameTaken: break;
        }
    }
    return { Outcome::failed, {} };
}
