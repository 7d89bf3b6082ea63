// The registry value from which the library takes the player's installation
// folder, read as the library reads it, and changed by nothing.
#pragma once

#include <windows.h>

#include <string>

#include "desktop/install.h"

namespace controller {

// The library reads the value into this many bytes, and fails on a longer one.
inline constexpr DWORD kInstallValueLimit = kelotra::kInstallValueSize;

extern const char kInstallKeyName[];  // as the report names it

struct InstallValue {
    enum Outcome { KeyMissing, ValueMissing, Read } outcome = KeyMissing;
    DWORD type = 0;
    DWORD size = 0;
    std::string bytes;  // all of them when size <= kInstallValueLimit; else none
};

InstallValue ReadInstallValue();

// "REG_SZ" and the like, or the type's number.
std::string RegistryTypeName(DWORD type);

// Whether the library can read the value and find its end: it fits the
// library's buffer, with a NUL or with room for one.
bool LibraryCanUse(const InstallValue& value);

// The folder text as the library takes it: the bytes up to the first NUL.
std::string FolderText(const InstallValue& value);

}  // namespace controller
