/*
 * Routes resource paths to packages: the part before the first slash picks the package in the map
 * and the rest is looked up inside it. add() must have registered a bundle before its paths
 * resolve. The packages point at the caller's bytes instead of copying them, so those bytes must
 * outlive the registry.
 */
#include "framework/core/resources/BundleRegistry.h"

#include <ostream>
#include <stdexcept>

void BundleRegistry::add (const std::string& name, std::uint32_t size, const std::uint8_t* data)
{
    auto package = std::make_unique<ResourcePackage> (size, data);
    // emplace leaves an existing entry alone, so a second package under the same name is checked
    // and then dropped.
    packages.emplace (name, std::move (package));
}

const ResourcePackage* BundleRegistry::find (const std::string& bundle) const
{
    const auto found = packages.find (bundle);
    return found == packages.end() ? nullptr : found->second.get();
}

bool BundleRegistry::exists (const std::string& path) const
{
    const auto [bundle, rest] = ResourcePackage::splitAtFirstSlash (path);
    const auto* package = find (bundle);
    return package != nullptr && package->exists (rest);
}

ResourceData BundleRegistry::get (const std::string& path) const
{
    const auto [bundle, rest] = ResourcePackage::splitAtFirstSlash (path);
    const auto* package = find (bundle);
    // The whole path is named here, while a missing file inside a found bundle is reported by its
    // last component.
    if (package == nullptr)
        throw std::runtime_error ("Could not find file " + path);
    return package->get (rest);
}

std::vector<std::string> BundleRegistry::listFiles (const std::string& path) const
{
    const auto [bundle, rest] = ResourcePackage::splitAtFirstSlash (path);
    const auto* package = find (bundle);
    return package == nullptr ? std::vector<std::string>() : package->listFiles (rest);
}

std::vector<std::string> BundleRegistry::listDirectories (const std::string& path) const
{
    const auto [bundle, rest] = ResourcePackage::splitAtFirstSlash (path);
    const auto* package = find (bundle);
    return package == nullptr ? std::vector<std::string>() : package->listDirectories (rest);
}

void BundleRegistry::dump (std::ostream& out) const
{
    for (const auto& [name, package] : packages)
    {
        out << "In bundle " << name << "\n";
        package->dump (out);
    }
}
