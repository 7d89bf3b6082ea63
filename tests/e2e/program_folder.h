// The folder of the running test program, with a backslash at its end: the
// library it loads and the programs it starts lie beside it.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

inline std::string ProgramFolder() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.erase(folder.find_last_of('\\') + 1);
}

}  // namespace e2e
