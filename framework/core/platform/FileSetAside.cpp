#include "framework/core/platform/FileSetAside.h"

#include "framework/core/platform/FileReplacement.h"
#include "framework/presets/FolderEntry.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Outcome = FileAside::Outcome;

enum class Move
{
    moved,
    nameTaken,
    gone,
    unsupported,
    failed
};

Move moveFailure (bool renaming)
{
    if (errno == EEXIST)
        return Move::nameTaken;
    if (errno == ENOENT)
        return Move::gone;
    if (renaming && (errno == EINVAL || errno == ENOSYS))
        return Move::unsupported;
    return Move::failed;
}

Move renameUnlessTaken (const juce::File& from, const juce::File& to)
{
    if (::renameat2 (AT_FDCWD, from.getFullPathName().toRawUTF8(), AT_FDCWD, to.getFullPathName().toRawUTF8(),
                     RENAME_NOREPLACE)
        == 0)
        return Move::moved;
    return moveFailure (true);
}

// A hard link, too, is made only where no name is.
Move linkUnlessTaken (const juce::File& from, const juce::File& to)
{
    if (::link (from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0)
        return Move::moved;
    return moveFailure (false);
}

void removeName (const juce::File& file)
{
    ::unlink (file.getFullPathName().toRawUTF8());
}

bool leadsTo (const juce::File& file, const filesystem::FileIdentity& read)
{
    const auto identity = filesystem::identifyFile (file.getFullPathName().toRawUTF8());
    return identity && *identity == read;
}

juce::File asideFile (const juce::File& file, int number)
{
    const auto name = file.getFileName() + ".invalid";
    return filesystem::folderEntry (file.getParentDirectory(), number == 1 ? name : name + "-" + juce::String (number));
}

struct PrivateName
{
    juce::File file;
    filesystem::FileIdentity made; // the empty file the claim made there
};

// A hidden name beside the file that this call alone holds: made
// exclusively, so another process's rename cannot land on it by chance.
std::optional<PrivateName> claimPrivateName (const juce::File& file)
{
    const auto name = freeHiddenNameBeside (file, ".aside-");
    if (name == juce::File())
        return std::nullopt;
    const int fd = ::open (name.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::nullopt;
    struct stat made
    {
    };
    const bool known = ::fstat (fd, &made) == 0;
    ::close (fd);
    if (! known)
        return std::nullopt;
    return PrivateName { name, { made.st_dev, made.st_ino } };
}

// Another instance's file, which a move took from the path, cannot go back
// there: it gets the first free aside name of its own rather than stay under
// a hidden one, and the caller reports where.
juce::File linkToFreeAsideName (const juce::File& file, const juce::File& from, const filesystem::FileIdentity& saved)
{
    for (int number = 1; number <= maxSetAsideNames; ++number)
    {
        const auto aside = asideFile (file, number);
        if (aside == juce::File())
            break;
        const auto linked = linkUnlessTaken (from, aside);
        if (linked == Move::moved)
        {
            if (leadsTo (from, saved))
                removeName (from);
            return aside;
        }
        if (linked != Move::nameTaken)
            break;
    }
    return from;
}

// The rename took what the path named at that moment; another instance's
// file, saved in the moment between the look and the move, goes back; should
// yet another have taken the path since, it stays aside rather than replace
// that one.
FileAside afterRename (const juce::File& file, const juce::File& aside, const filesystem::FileIdentity& read)
{
    if (leadsTo (aside, read))
        return FileAside::of (Outcome::setAside).withWhere (aside);
    if (renameUnlessTaken (aside, file) == Move::moved)
        return FileAside::of (Outcome::elsewhere);
    return FileAside::of (Outcome::elsewhere).withStrayed (aside);
}

// The name goes only while it leads to the file read, as the header says.
// Another file found there goes back, or, where a newer one holds the name
// by then, to the first free aside name of the file, given in strayed.
NameRemoval takeNameAway (const juce::File& file, const juce::File& name, const filesystem::FileIdentity& read,
                          juce::File& strayed)
{
    const auto privateName = claimPrivateName (name);
    if (! privateName)
        return NameRemoval::kept;

    const auto& hidden = privateName->file;
    if (std::rename (name.getFullPathName().toRawUTF8(), hidden.getFullPathName().toRawUTF8()) != 0)
    {
        if (leadsTo (hidden, privateName->made))
            removeName (hidden);
        return NameRemoval::kept;
    }

    if (leadsTo (hidden, read))
    {
        removeName (hidden);
        return NameRemoval::removed;
    }

    const auto taken = filesystem::identifyFile (hidden.getFullPathName().toRawUTF8());
    if (! taken)
        return NameRemoval::other;
    if (linkUnlessTaken (hidden, name) == Move::moved)
    {
        if (leadsTo (hidden, *taken))
            removeName (hidden);
        return NameRemoval::other;
    }
    strayed = linkToFreeAsideName (file, hidden, *taken);
    return NameRemoval::other;
}

// The link's name goes again when the move cannot finish, by the same rule,
// and only while the path still leads to the file read: where it no longer
// does, the link holds that file's last name, and the file is aside already.
// Where the link's name cannot go that way either, it stays, a second name
// of the file read.
FileAside withdrawLink (const juce::File& file, const juce::File& aside, const filesystem::FileIdentity& read)
{
    if (! leadsTo (file, read))
    {
        if (leadsTo (aside, read))
            return FileAside::of (Outcome::elsewhere).withWhere (aside);
        return FileAside::of (Outcome::elsewhere);
    }

    juce::File strayed;
    switch (takeNameAway (file, aside, read, strayed))
    {
        case NameRemoval::removed: break;
        case NameRemoval::other: return FileAside::of (Outcome::failed).withStrayed (strayed);
        case NameRemoval::kept:
            if (leadsTo (aside, read))
                return FileAside::of (Outcome::failed).withSecondName (aside);
            break;
    }
    return FileAside::of (Outcome::failed);
}

// The link gave the aside name to what the path named at that moment. Its
// name at the path must now go, but only while the path still leads to it;
// another instance's file, saved between the link and the rename, goes back
// where it can, and the file read is aside already.
FileAside afterLink (const juce::File& file, const juce::File& aside, const filesystem::FileIdentity& read)
{
    if (! leadsTo (aside, read))
        return FileAside::of (Outcome::elsewhere).withSecondName (aside);

    juce::File strayed;
    switch (takeNameAway (file, file, read, strayed))
    {
        case NameRemoval::removed: return FileAside::of (Outcome::setAside).withWhere (aside);
        case NameRemoval::other: return FileAside::of (Outcome::elsewhere).withWhere (aside).withStrayed (strayed);
        case NameRemoval::kept: break;
    }
    return withdrawLink (file, aside, read);
}
} // namespace

FileAside setFileAside (const juce::File& file, const filesystem::FileIdentity& read)
{
    if (! leadsTo (file, read))
        return FileAside::of (Outcome::elsewhere);

    for (int number = 1; number <= maxSetAsideNames; ++number)
    {
        const auto aside = asideFile (file, number);
        if (aside == juce::File())
            return FileAside::of (Outcome::failed);

        // Where the file system knows no exclusive rename, as some network
        // file systems do not, an exclusive link stands in for it.
        auto move = renameUnlessTaken (file, aside);
        const bool linking = move == Move::unsupported;
        if (linking)
            move = linkUnlessTaken (file, aside);

        switch (move)
        {
            case Move::moved: return linking ? afterLink (file, aside, read) : afterRename (file, aside, read);
            case Move::gone: return FileAside::of (Outcome::elsewhere);
            case Move::nameTaken: break;
            case Move::unsupported:
            case Move::failed: return FileAside::of (Outcome::failed);
        }
    }
    return FileAside::of (Outcome::failed);
}

NameRemoval removeFileName (const juce::File& file, const filesystem::FileIdentity& read, juce::File& strayed)
{
    return takeNameAway (file, file, read, strayed);
}
