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
    failed
};

// A hard link, too, is made only where no file is; the original name is
// then removed. It serves on file systems that know no exclusive rename.
Move linkAndUnlink (const char* from, const char* to)
{
    if (::link (from, to) != 0)
        return errno == EEXIST ? Move::nameTaken : Move::failed;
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
    if (errno == EINVAL || errno == ENOSYS)
        return linkAndUnlink (from, to);
    return Move::failed;
}

juce::File asideFile (const juce::File& file, int number)
{
    const auto name = file.getFileName() + ".invalid";
    return filesystem::folderEntry (file.getParentDirectory(), number == 1 ? name : name + "-" + juce::String (number));
}
} // namespace

juce::File setFileAside (const juce::File& file)
{
    const auto from = file.getFullPathName();
    for (int number = 1; number <= maxSetAsideNames; ++number)
    {
        const auto aside = asideFile (file, number);
        if (aside == juce::File())
            return {};

        const auto move = moveUnlessTaken (from.toRawUTF8(), aside.getFullPathName().toRawUTF8());
        if (move == Move::moved)
            return aside;
        if (move == Move::failed)
            return {};
    }
    return {};
}
