// Where the player's installer records its folder, and how the library reads
// and uses it: shared with the probe of kelotra-call, which reports on the
// same value by the same limits.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelotra {

// The default value of HKCU\Software\Winamp holds the folder.
inline constexpr char kInstallKey[] = "Software\\Winamp";
// The value is read into this many bytes; a longer one is not read.
inline constexpr std::uint32_t kInstallValueSize = 1024;
// StartWinamp joins folder and name in this many bytes, its NUL included.
inline constexpr char kExecutableName[] = "\\winamp.exe";
inline constexpr std::size_t kLaunchPathSize = 1024;

}  // namespace kelotra
