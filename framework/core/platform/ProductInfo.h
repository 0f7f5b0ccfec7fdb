#pragma once

// The names under which the framework files its per-user data (log,
// preferences, library folders) and the version it stamps into documents.
namespace productinfo
{
inline constexpr const char* productName = "Echolith";
inline constexpr const char* makerName = "Brinmoor";
inline constexpr const char* versionText = "1.8.1";
// The pages the editor opens in the default browser.
inline constexpr const char* productPageUrl = "https://brinmoor.example/echolith";
inline constexpr const char* makerSiteUrl = "https://brinmoor.example/";
// The user manual, where the installer puts it: the first that exists.
inline constexpr const char* manualPaths[] = { "/Library/Documentation/Brinmoor/Echolith Manual.pdf",
                                               "/Library/Documentation/Echolith Manual.pdf" };
} // namespace productinfo
