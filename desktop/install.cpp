// GetWinampDir, its twin GetWinampDirUtf8 and StartWinamp: the player's
// installation folder as the registry records it, and the launch of the
// player's executable from there.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "desktop/install.h"
#include "frame/commands.h"
#include "frame/text.h"
#include "frame/utf8.h"
#include "platform/unique_handle.h"
#include "player/link.h"

namespace kelotra {
namespace {

using UniqueKey = platform::UniqueHandle<platform::RegistryKey, platform::RegCloseKey>;

constexpr char kDefaultValueName[] = "";
constexpr std::uint32_t kKeyRead = 0x20019;
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kValueBufferSize = kInstallValueSize;
constexpr std::size_t kPathBufferSize = kLaunchPathSize;

constexpr int kSwShow = 5;

enum class InstallFolderStatus { KeyNotOpened, ValueNotRead, FolderFound };

// The default value's bytes as read, in the code page (char) or in UTF-16
// (char16_t): 1,024 units either way.
template <typename Char>
struct InstallValue {
    Char text[kValueBufferSize];
    std::uint32_t size;  // the bytes read
};

bool QueryDefaultValue(platform::RegistryKey key, std::uint32_t* type, InstallValue<char>& value) {
    return platform::RegQueryValueExA(key, kDefaultValueName, type, reinterpret_cast<unsigned char*>(value.text),
                                      &value.size);
}
bool QueryDefaultValue(platform::RegistryKey key, std::uint32_t* type, InstallValue<char16_t>& value) {
    return platform::RegQueryValueExW(key, u"", type, reinterpret_cast<unsigned char*>(value.text), &value.size);
}

template <typename Char>
InstallFolderStatus ReadInstallValue(InstallValue<Char>& value) {
    UniqueKey key;
    if (!platform::RegOpenCurrentUserKey(kInstallKey, kKeyRead, key.put())) {
        return InstallFolderStatus::KeyNotOpened;
    }
    // The type that comes back is not looked at: any value is taken as text.
    std::uint32_t type = kRegSz;
    value.size = sizeof value.text;
    const bool read = QueryDefaultValue(key.get(), &type, value);
    key.reset();  // closed before the folder is used
    return read ? InstallFolderStatus::FolderFound : InstallFolderStatus::ValueNotRead;
}

using InstallFolder = InstallValue<char>;  // NUL-terminated with FolderFound only

// The text ends at the value's first NUL or, without one, where the bytes read
// end. A full buffer without a NUL leaves no room for the end: unusable.
bool EndFolderText(InstallFolder& folder) {
    for (std::uint32_t i = 0; i < folder.size && i < kValueBufferSize; ++i) {
        if (folder.text[i] == '\0') return true;
    }
    if (folder.size >= kValueBufferSize) return false;
    folder.text[folder.size] = '\0';
    return true;
}

InstallFolderStatus ReadInstallFolder(InstallFolder& folder) {
    const InstallFolderStatus status = ReadInstallValue(folder);
    if (status == InstallFolderStatus::FolderFound && !EndFolderText(folder)) return InstallFolderStatus::ValueNotRead;
    return status;
}

// The folder, a backslash and winamp.exe, joined as they come. A folder of
// more than 1,012 characters gives no path: a cut one would name another file.
bool ComposeExecutablePath(const InstallFolder& folder, char (&path)[kPathBufferSize]) {
    const std::size_t length = std::strlen(folder.text);
    if (length + sizeof kExecutableName > kPathBufferSize) return false;
    std::memcpy(path, folder.text, length);
    std::memcpy(path + length, kExecutableName, sizeof kExecutableName);
    return true;
}

// No process handle is asked for, so none is left to close; the outcome is
// not reported.
void LaunchExecutable(const char* path) {
    platform::LaunchRequest request{};
    request.cbSize = platform::kLaunchRequestSize;
    request.lpFile = path;
    request.lpParameters = "";
    request.nShow = kSwShow;
    platform::ShellExecuteExA(request);
}

}  // namespace

void GetWinampDir(char* ioText) {
    InstallFolder folder;
    const InstallFolderStatus status = ReadInstallFolder(folder);
    if (status == InstallFolderStatus::KeyNotOpened) return SetResultText(ioText, "0");
    if (status == InstallFolderStatus::ValueNotRead) return SetResultText(ioText, "1");
    SetResultText(ioText, folder.text);
}

// The folder ends at its first 0 unit or where the units read end, so all
// 1,024 units can be used; a folder whose UTF-8 does not fit the buffer whole
// is as unusable as a value that cannot be read.
void GetWinampDirUtf8(char* ioText) {
    InstallValue<char16_t> folder;
    const InstallFolderStatus status = ReadInstallValue(folder);
    if (status == InstallFolderStatus::KeyNotOpened) return SetResultText(ioText, "0");
    const std::size_t units = (folder.size < sizeof folder.text ? folder.size : sizeof folder.text) / sizeof(char16_t);
    if (status == InstallFolderStatus::ValueNotRead || !SetResultUtf8Whole(ioText, folder.text, units)) {
        SetResultText(ioText, "1");
    }
}

// The registry is read before the player is looked for, so a missing or
// unusable entry is reported even while the player runs.
void StartWinamp(char* ioText) {
    InstallFolder folder;
    const InstallFolderStatus status = ReadInstallFolder(folder);
    if (status == InstallFolderStatus::KeyNotOpened) return SetResultText(ioText, "2");
    if (status == InstallFolderStatus::ValueNotRead) return SetResultText(ioText, "3");
    char path[kPathBufferSize];
    if (!ComposeExecutablePath(folder, path)) return SetResultText(ioText, "3");  // unusable as a value
    if (FindMainWindow() != nullptr) return SetResultText(ioText, "0");
    LaunchExecutable(path);
    SetResultText(ioText, "1");
}

}  // namespace kelotra
