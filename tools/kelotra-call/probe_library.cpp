#include "tools/kelotra-call/probe_library.h"

#include "frame/command_entry.h"
#include "tools/kelotra-call/probe_image.h"

namespace controller {
namespace {

// Every host gives the library this much room: the longest result and its NUL.
constexpr std::size_t kExchangeBufferSize = 2048;

std::string LibraryVersion(HMODULE library) {
    // void(*)() converts to any function type without a warning.
    const auto entry =
        reinterpret_cast<kelotra::CommandEntry>(reinterpret_cast<void (*)()>(GetProcAddress(library, "GetVersio")));
    if (entry == nullptr) return "unknown: it has no GetVersio";
    char ioText[kExchangeBufferSize] = {};
    entry(0, 0, ioText, 0, 0, 0);
    return ioText[kExchangeBufferSize - 1] == '\0' ? ioText : "unknown: GetVersio left no text";
}

}  // namespace

const char kLibraryFileName[] = "kelotra.dll";

std::string ModulePath(HMODULE module) {
    char path[MAX_PATH * 4] = {};
    const DWORD length = GetModuleFileNameA(module, path, sizeof path);
    return std::string(path, length < sizeof path ? length : 0);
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
        return facts;
    }
    const std::string program = ModulePath(nullptr);
    facts.path = program.substr(0, program.find_last_of('\\') + 1) + kLibraryFileName;
    facts.present = GetFileAttributesA(facts.path.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (facts.present) facts.machine = FileImageMachine(facts.path);
    return facts;
}

}  // namespace controller
