// What the probe knows of kelotra.dll: the copy this program loaded, or the
// file beside this program that it could not load, and why not.
#pragma once

#include <windows.h>

#include <string>

namespace controller {

struct LibraryFacts {
    bool loaded = false;
    bool present = false;  // a file of that name lies beside this program
    std::string path;      // UTF-8
    WORD machine = 0;      // from its PE headers; 0 when it has none
    std::string release;   // from its version resource, loaded only
    std::string contract;  // its GetVersio, loaded only
    int twins = 0;         // how many of the UTF-8 twins it exports, loaded only
    int tagCommands = 0;   // how many of the tag commands it exports, loaded only
};

std::string ModulePath(HMODULE module);  // null: this program's own; UTF-8

LibraryFacts ExamineLibrary(HMODULE library);

}  // namespace controller
