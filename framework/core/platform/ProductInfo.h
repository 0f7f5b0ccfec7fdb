#pragma once

// The names under which the framework files its per-user data (log,
// preferences, library folders) and the version it stamps into documents.
namespace productinfo
{
inline constexpr const char* productName = "Echolith";
inline constexpr const char* makerName = "Brinmoor";
inline constexpr const char* versionText = "1.8.1";
} // namespace productinfo
