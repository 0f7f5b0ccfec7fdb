// Packs a list of files into one "kPrB" resource package.
//
//   echolith_packer <output.bpk> <manifest>
//
// Each manifest line is a file's name in the package (a relative path with
// "/" between folders), a tab, and the path of the file to read. The package
// starts with the directory records (root first, then each folder's record
// before those of its sub-folders), entries in case-insensitive name order,
// followed by the files' data in the same order, each at a multiple of 16.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
struct File
{
    std::string name;
    std::string bytes;
    std::uint64_t offset = 0;
};

struct Folder
{
    std::string name;
    std::vector<std::unique_ptr<Folder>> folders;
    std::vector<File> files;
    std::uint64_t offset = 0;
};

std::string lowerCase (std::string text)
{
    std::transform (text.begin(), text.end(), text.begin(), [] (unsigned char c) { return char (std::tolower (c)); });
    return text;
}

// Case-insensitive, with the bytewise order breaking ties so that the
// output never depends on the manifest's order.
bool nameLess (const std::string& a, const std::string& b)
{
    const auto la = lowerCase (a), lb = lowerCase (b);
    return la != lb ? la < lb : a < b;
}

std::vector<std::string> splitName (const std::string& name)
{
    std::vector<std::string> parts;
    std::stringstream stream (name);
    for (std::string part; std::getline (stream, part, '/');)
        parts.push_back (part);
    if (name.empty() || name.back() == '/' || name.front() == '/')
        throw std::runtime_error ("bad name in manifest: \"" + name + "\"");
    for (const auto& part : parts)
        if (part.empty() || part == "." || part == "..")
            throw std::runtime_error ("bad name in manifest: \"" + name + "\"");
    return parts;
}

Folder& childFolder (Folder& parent, const std::string& name)
{
    for (auto& folder : parent.folders)
        if (folder->name == name)
            return *folder;
    for (const auto& file : parent.files)
        if (file.name == name)
            throw std::runtime_error ("\"" + name + "\" is both a file and a folder");
    parent.folders.push_back (std::make_unique<Folder>());
    parent.folders.back()->name = name;
    return *parent.folders.back();
}

void addFile (Folder& root, const std::string& name, const std::string& source)
{
    const auto parts = splitName (name);
    Folder* folder = &root;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        folder = &childFolder (*folder, parts[i]);
    for (const auto& file : folder->files)
        if (file.name == parts.back())
            throw std::runtime_error ("\"" + name + "\" is listed twice");
    for (const auto& sub : folder->folders)
        if (sub->name == parts.back())
            throw std::runtime_error ("\"" + name + "\" is both a file and a folder");

    std::ifstream in (source, std::ios::binary);
    if (! in)
        throw std::runtime_error ("cannot read " + source);
    File file { parts.back(), std::string (std::istreambuf_iterator<char> (in), {}), 0 };
    folder->files.push_back (std::move (file));
}

// Lists the folders in the order their records are written: each folder
// before its sub-folders, depth first.
void collect (Folder& folder, std::vector<Folder*>& order)
{
    std::sort (folder.folders.begin(), folder.folders.end(),
               [] (const auto& a, const auto& b) { return nameLess (a->name, b->name); });
    std::sort (folder.files.begin(), folder.files.end(),
               [] (const File& a, const File& b) { return nameLess (a.name, b.name); });
    order.push_back (&folder);
    for (auto& sub : folder.folders)
        collect (*sub, order);
}

std::uint64_t recordSize (const Folder& folder)
{
    std::uint64_t size = 8;
    for (const auto& sub : folder.folders)
        size += 8 + sub->name.size();
    for (const auto& file : folder.files)
        size += 12 + file.name.size();
    return size;
}

std::uint64_t alignTo16 (std::uint64_t offset)
{
    return (offset + 15) / 16 * 16;
}

void putWord (std::string& out, std::uint64_t value)
{
    if (value > std::numeric_limits<std::uint32_t>::max())
        throw std::runtime_error ("package larger than 4 GiB");
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back (char ((value >> shift) & 0xff));
}

std::string pack (Folder& root)
{
    std::vector<Folder*> order;
    collect (root, order);

    std::uint64_t end = 8;
    for (auto* folder : order)
    {
        folder->offset = end;
        end += recordSize (*folder);
    }
    for (auto* folder : order)
        for (auto& file : folder->files)
        {
            file.offset = alignTo16 (end);
            end = file.offset + file.bytes.size();
        }

    std::string out = "kPrB";
    putWord (out, 1);
    for (const auto* folder : order)
    {
        for (const auto& sub : folder->folders)
        {
            putWord (out, sub->name.size());
            out += sub->name;
            putWord (out, sub->offset);
        }
        putWord (out, 0);
        for (const auto& file : folder->files)
        {
            putWord (out, file.name.size());
            out += file.name;
            putWord (out, file.bytes.size());
            putWord (out, file.offset);
        }
        putWord (out, 0);
    }
    for (const auto* folder : order)
        for (const auto& file : folder->files)
        {
            out.resize (file.offset, '\0');
            out += file.bytes;
        }
    if (out.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::runtime_error ("package larger than 4 GiB");
    return out;
}

void readManifest (Folder& root, const std::string& manifestPath)
{
    std::ifstream manifest (manifestPath);
    if (! manifest)
        throw std::runtime_error ("cannot read " + manifestPath);
    for (std::string line; std::getline (manifest, line);)
    {
        if (line.empty())
            continue;
        const auto tab = line.find ('\t');
        if (tab == std::string::npos)
            throw std::runtime_error ("manifest line without a tab: \"" + line + "\"");
        addFile (root, line.substr (0, tab), line.substr (tab + 1));
    }
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: " << argv[0] << " <output.bpk> <manifest>\n";
        return 2;
    }
    try
    {
        Folder root;
        readManifest (root, argv[2]);
        const auto package = pack (root);
        // Written aside and renamed, so that a failed run never leaves a
        // half-written package that the build takes as up to date.
        const std::string output = argv[1], partial = output + ".part";
        {
            std::ofstream out (partial, std::ios::binary | std::ios::trunc);
            out.write (package.data(), std::streamsize (package.size()));
            if (! out.flush())
                throw std::runtime_error ("cannot write " + partial);
        }
        if (std::rename (partial.c_str(), output.c_str()) != 0)
            throw std::runtime_error ("cannot replace " + output);
    }
    catch (const std::exception& e)
    {
        std::cerr << argv[0] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
