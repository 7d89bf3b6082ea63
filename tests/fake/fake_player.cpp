#include "tests/fake/fake_player.h"

#include <cstring>

namespace fake {

using kelotra::kWmCopyData;
using kelotra::kWmUser;

FakePlayer& Player() {
    static FakePlayer player;
    return player;
}

namespace {

thread_local int platformCallDepth = 0;

// Held for the whole body of each platform function below.
class PlatformCall {
public:
    PlatformCall() { ++platformCallDepth; }
    ~PlatformCall() { --platformCallDepth; }
    PlatformCall(const PlatformCall&) = delete;
    PlatformCall& operator=(const PlatformCall&) = delete;
};

}  // namespace

int PlatformCallDepth() { return platformCallDepth; }

platform::Window WindowOf(Target target) {
    // Distinct, never-dereferenced handle values.
    return target == kNoWindow ? nullptr : reinterpret_cast<platform::Window>(0x1000 * target);
}

Target TargetOf(platform::Window window) {
    for (Target t : {kMain, kPlaylist, kStudio, kActive}) {
        if (WindowOf(t) == window) return t;
    }
    return kNoWindow;
}

void FakePlayer::Reset() { *this = FakePlayer(); }

void FakePlayer::Reply(kelotra::PlayerRequest request, std::vector<std::int32_t> values) {
    replies_[static_cast<std::int64_t>(request)] = {values.begin(), values.end()};
}

void FakePlayer::ReplyToInsert(std::vector<std::int32_t> values) { replies_[-1] = {values.begin(), values.end()}; }

std::int32_t FakePlayer::NextReply(std::uint32_t selector, bool insertOrDelete) {
    auto found = replies_.find(insertOrDelete ? -1 : static_cast<std::int64_t>(selector));
    if (found == replies_.end() || found->second.empty()) return 0;
    const std::int32_t value = found->second.front();
    if (found->second.size() > 1) found->second.pop_front();
    return value;
}

std::string FakePlayer::NextCaption() {
    if (captions.empty()) return "";
    std::string caption = captions[captionIndex_];
    if (captionIndex_ + 1 < captions.size()) ++captionIndex_;
    return caption;
}

namespace {

bool Exists(Target target) {
    const FakePlayer& p = Player();
    switch (target) {
        case kMain: return p.mainWindow;
        case kPlaylist: return p.playlistWindow;
        case kStudio: return p.studioWindow;
        case kActive: return p.activeWindow;
        default: return false;
    }
}

std::int64_t As32(std::uint64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

CopyData Decode(platform::LParam lParam) {
    const auto* block = reinterpret_cast<const kelotra::CopyDataBlock*>(lParam);
    CopyData data;
    data.dwData = block->dwData;
    data.cbData = block->cbData;
    if (block->cbData == sizeof(kelotra::InsertFileRecord) && block->lpData != nullptr) {
        const auto* record = static_cast<const kelotra::InsertFileRecord*>(block->lpData);
        data.path.assign(record->path, strnlen(record->path, sizeof record->path));
        data.position = record->position;
    }
    return data;
}

}  // namespace

platform::Reply FakePlayer::Deliver(platform::Window window, std::uint32_t message, platform::WParam wParam,
                                    platform::LParam lParam) {
    const Target target = TargetOf(window);
    if (!Exists(target)) return 0;  // a vanished window receives nothing
    Message m{target, message, As32(wParam), As32(static_cast<std::uint64_t>(lParam)), std::nullopt};
    if (message == kWmCopyData) {
        m.lParam = kAnyLParam;
        m.copyData = Decode(lParam);
    }
    sent.push_back(m);
    std::int32_t reply = 0;
    if (message == kWmCopyData || (target == kPlaylist && message == kWmUser)) {
        reply = NextReply(0, true);
    } else if (message == kWmUser) {
        reply = NextReply(static_cast<std::uint32_t>(lParam), false);
    }
    if (afterMessage) afterMessage(m);
    return reply;
}

}  // namespace fake

// The platform binding of the native tests.
namespace platform {

// The fake stands for the x86 platform the library was first built for.
const std::uint32_t kLaunchRequestSize = 60;
const std::uint32_t kOpenFileRequestSize = 76;

using fake::Player;

Window FindWindowA(const char* className) {
    const fake::PlatformCall inFake;
    Player().calls.push_back(std::string("FindWindowA ") + className);
    const struct {
        const char* name;
        fake::Target target;
    } kClasses[] = {{"Winamp v1.x", fake::kMain}, {"Winamp PE", fake::kPlaylist}, {"Studio", fake::kStudio}};
    for (const auto& c : kClasses) {
        if (std::strcmp(c.name, className) == 0) {
            const bool exists = c.target == fake::kMain       ? Player().mainWindow
                                : c.target == fake::kPlaylist ? Player().playlistWindow
                                                              : Player().studioWindow;
            return exists ? fake::WindowOf(c.target) : nullptr;
        }
    }
    return nullptr;
}

Reply SendMessageA(Window window, std::uint32_t message, WParam wParam, LParam lParam) {
    const fake::PlatformCall inFake;
    Player().calls.push_back("SendMessageA " + std::to_string(message));
    return Player().Deliver(window, message, wParam, lParam);
}

void GetWindowTextA(Window window, char* buffer, int size) {
    const fake::PlatformCall inFake;
    Player().calls.push_back("GetWindowTextA");
    if (fake::TargetOf(window) != fake::kMain || !Player().mainWindow || size <= 0) return;
    const std::string caption = Player().NextCaption();
    const std::size_t count = caption.size() < static_cast<std::size_t>(size) ? caption.size() : size - 1;
    std::memcpy(buffer, caption.data(), count);
    buffer[count] = '\0';
}

std::uint32_t GetWindowThreadProcessId(Window window) {
    const fake::PlatformCall inFake;
    Player().calls.push_back("GetWindowThreadProcessId");
    return fake::TargetOf(window) == fake::kMain && Player().mainWindow ? Player().processId : 0;
}

Process OpenProcess(std::uint32_t access, std::uint32_t processId) {
    const fake::PlatformCall inFake;
    Player().calls.push_back("OpenProcess " + std::to_string(access) + " " + std::to_string(processId));
    if (!Player().processOpens || processId != Player().processId) return nullptr;
    ++Player().openProcesses;
    return reinterpret_cast<Process>(0x7000);
}

bool ReadProcessMemory(Process, std::uint32_t address, void* buffer, std::size_t size, std::size_t* bytesRead) {
    const fake::PlatformCall inFake;
    Player().calls.push_back("ReadProcessMemory " + std::to_string(address) + " " + std::to_string(size));
    *bytesRead = 0;
    const auto found = Player().memory.find(address);
    if (found == Player().memory.end()) return false;
    const std::size_t count = found->second.size() < size ? found->second.size() : size;
    std::memcpy(buffer, found->second.data(), count);
    *bytesRead = count;
    return count == size;  // a short region is a partial read, as at the end of a mapping
}

void CloseHandle(Process) {
    const fake::PlatformCall inFake;
    Player().calls.push_back("CloseHandle");
    --Player().openProcesses;
}

bool RegOpenCurrentUserKey(const char* subKey, std::uint32_t access, RegistryKey* key) {
    const fake::PlatformCall inFake;
    Player().calls.push_back(std::string("RegOpenKeyExA HKCU ") + subKey + " " + std::to_string(access));
    if (!Player().keyExists) return false;
    ++Player().openKeys;
    *key = reinterpret_cast<RegistryKey>(0x8000);
    return true;
}

bool RegQueryValueExA(RegistryKey, const char* name, std::uint32_t* type, unsigned char* data, std::uint32_t* size) {
    const fake::PlatformCall inFake;
    Player().calls.push_back("RegQueryValueExA \"" + std::string(name) + "\" " + std::to_string(*type) + " " +
                             std::to_string(*size));
    const auto& value = Player().defaultValue;
    if (!value || value->size() > *size) return false;  // the platform refuses rather than cuts
    if (Player().staleBytes) std::memset(data, *Player().staleBytes, *size);
    value->copy(reinterpret_cast<char*>(data), value->size());  // bytes, not a text: no NUL added
    *size = static_cast<std::uint32_t>(value->size());
    *type = Player().valueType;
    return true;
}

void RegCloseKey(RegistryKey) {
    const fake::PlatformCall inFake;
    Player().calls.push_back("RegCloseKey");
    --Player().openKeys;
}

void ShellExecuteExA(const LaunchRequest& r) {
    const fake::PlatformCall inFake;
    Player().calls.push_back("ShellExecuteExA");
    auto text = [](const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; };
    Player().launches.push_back({r.cbSize, r.fMask, r.hwnd, text(r.lpVerb), text(r.lpFile), text(r.lpParameters),
                                 text(r.lpDirectory), r.nShow});
}

bool GetOpenFileNameA(const OpenFileRequest& r) {
    const fake::PlatformCall inFake;
    Player().calls.push_back("GetOpenFileNameA");
    std::string filter;
    if (r.lpstrFilter != nullptr) {
        const char* p = r.lpstrFilter;
        while (!(p[0] == '\0' && p[1] == '\0')) ++p;
        filter.assign(r.lpstrFilter, p + 2);
    }
    bool zeroed = r.lpstrFile != nullptr;
    for (std::uint32_t i = 0; zeroed && i < r.nMaxFile; ++i) zeroed = r.lpstrFile[i] == '\0';
    Player().dialogs.push_back({r.lStructSize, r.hwndOwner, filter, zeroed, r.nMaxFile, r.Flags});
    const auto& chosen = Player().chosenFile;
    // A path too long for the buffer makes the dialog fail.
    if (!chosen || r.lpstrFile == nullptr || chosen->size() >= r.nMaxFile) return false;
    std::memcpy(r.lpstrFile, chosen->c_str(), chosen->size() + 1);
    return true;
}

Window GetActiveWindow() {
    const fake::PlatformCall inFake;
    Player().calls.push_back("GetActiveWindow");
    return Player().activeWindow ? fake::WindowOf(fake::kActive) : nullptr;
}

}  // namespace platform
