#include "tools/kelotra-call/probe/library.h"

#include "tools/kelotra-call/library.h"
#include "tools/kelotra-call/probe/image.h"
#include "tools/kelotra-call/unicode.h"

namespace controller {
namespace {

// GetVersio names the command contract, which stays while releases change.
std::string LibraryContract(HMODULE library) {
    const kelotra::CommandEntry entry = BindCommand(library, "GetVersio");
    if (entry == nullptr) return "unknown: it has no GetVersio";
    char ioText[kExchangeBufferSize] = {};
    entry(0, 0, ioText, 0, 0, 0);
    if (ioText[kExchangeBufferSize - 1] != '\0') return "unknown: GetVersio left no text";
    return std::string(ioText) + " (GetVersio)";
}

// The release is the version resource's fixed file version, which the build
// writes from the same project version as this program's; its fourth part
// is shown only when a build sets it.
std::string LibraryRelease(const std::string& path) {
    const std::wstring file = WideFromUtf8(path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    std::string block(size, '\0');
    void* fixed = nullptr;
    UINT fixedSize = 0;
    if (size == 0 || !GetFileVersionInfoW(file.c_str(), 0, size, block.data()) ||
        !VerQueryValueW(block.data(), L"\\", &fixed, &fixedSize) || fixedSize < sizeof(VS_FIXEDFILEINFO)) {
        return "unknown: the file has no version resource";
    }
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    std::string release = std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
                          std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
                          std::to_string(HIWORD(info->dwFileVersionLS));
    if (LOWORD(info->dwFileVersionLS) != 0) release += "." + std::to_string(LOWORD(info->dwFileVersionLS));
    return release;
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
        facts.release = LibraryRelease(facts.path);
        facts.contract = LibraryContract(library);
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
