#pragma once

#include "framework/core/resources/ResourcePackage.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The loaded resource packages by bundle name. A registry path is the bundle
// name, "/", then the path inside that bundle's package. Filled once while
// the shared resources are built and only read afterwards, so any thread may
// read it without a lock once it is published.
class BundleRegistry
{
public:
    BundleRegistry() = default;
    BundleRegistry (const BundleRegistry&) = delete;
    BundleRegistry& operator= (const BundleRegistry&) = delete;

    // Throws std::runtime_error when the bytes are not a valid package; the
    // first package registered under a name stays.
    void add (const std::string& name, std::uint32_t size, const std::uint8_t* data);

    bool exists (const std::string& path) const;
    ResourceData get (const std::string& path) const;
    std::vector<std::string> listFiles (const std::string& path) const;
    std::vector<std::string> listDirectories (const std::string& path) const;

    // Each bundle's name and listing, in name order.
    void dump (std::ostream& out) const;

private:
    const ResourcePackage* find (const std::string& bundle) const;

    std::map<std::string, std::unique_ptr<ResourcePackage>> packages;
};
