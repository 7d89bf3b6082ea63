#include "tools/kelotra-call/probe/library.h"

#include "tools/kelotra-call/library.h"
#include "tools/kelotra-call/probe/image.h"
#include "tools/kelotra-call/unicode.h"

namespace controller {
namespace {

std::string LibraryVersion(HMODULE library) {
    const kelotra::CommandEntry entry = BindCommand(library, "GetVersio");
    if (entry == nullptr) return "unknown: it has no GetVersio";
    char ioText[kExchangeBufferSize] = {};
    entry(0, 0, ioText, 0, 0, 0);
    return ioText[kExchangeBufferSize - 1] == '\0' ? ioText : "unknown: GetVersio left no text";
}

}  // namespace

std::string ModulePath(HMODULE module) {
    wchar_t path[MAX_PATH * 4] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH * 4);
    return Utf8FromWide(path, length < MAX_PATH * 4 ? length : 0);
}

// How many of the `count` commands from `first` on the library exports.
int BoundCommands(HMODULE library, int first, int count) {
    int bound = 0;
    for (int i = first; i < first + count; ++i) {
        bound += BindCommand(library, CommandName(static_cast<Command>(i))) != nullptr ? 1 : 0;
    }
    return bound;
}

// This program loads the library from its own folder only, so that is where
// a library that did not load must lie.
LibraryFacts ExamineLibrary(HMODULE library) {
    LibraryFacts facts;
    if (library != nullptr) {
        facts.loaded = facts.present = true;
        facts.path = ModulePath(library);
        facts.machine = LoadedImageMachine(library);
        facts.version = LibraryVersion(library);
        facts.twins = BoundCommands(library, kAnsiCommandCount, kTwinCount);
        facts.tagCommands = BoundCommands(library, kAnsiCommandCount + kTwinCount, kTagCommandCount);
        return facts;
    }
    facts.path = LibraryPathBesideProgram();
    facts.present = GetFileAttributesW(WideFromUtf8(facts.path).c_str()) != INVALID_FILE_ATTRIBUTES;
    if (facts.present) facts.machine = FileImageMachine(facts.path);
    return facts;
}

}  // namespace controller
