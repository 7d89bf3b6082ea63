/*
 * Stands in for both the platform and the player in native tests: the functions of namespace
 * platform answer from a single FakePlayer and record there what they were asked. A test sets
 * fields and scripts replies, runs a command, then reads the record. Messages pass through Deliver
 * or SendCopyDataW, which note the message, find its reply or hand answers to the message window's
 * receiver, and run the afterMessage hook last. Handles are made-up numbers that WindowOf and
 * TargetOf translate. As all state sits in the one instance, Reset has to separate one test from
 * the next.
 */
#include "tests/fake/fake_player.h"

#include <cstring>
#include <memory>
#include <utility>

namespace fake {

using kelotra::kWmCopyData;
using kelotra::kWmUser;

FakePlayer& Player() {
    static FakePlayer player;
    return player;
}

namespace {

// Above zero while this thread is inside a platform function, which lets a caller of
// PlatformCallDepth tell the fake's own work from the library's.
thread_local int platformCallDepth = 0;

// Held for the whole body of each platform function below; records the call
// as "Name args" unless the player's recording is off.
class PlatformCall {
public:
    // A plain name takes this overload, since a non-template wins over an equal template match;
    // the lambda it passes on is used only during construction.
    explicit PlatformCall(const char* name) : PlatformCall([name] { return std::string(name); }) {}
    template <typename Describe>
    explicit PlatformCall(Describe describe) {
        // The depth rises before describe() runs, so building and storing the record already
        // counts as the fake's work. With recording off, describe() is not called at all.
        ++platformCallDepth;
        if (Player().recordCalls) Player().calls.push_back(describe());
    }
    ~PlatformCall() { --platformCallDepth; }
    // A copy would lower the depth a second time for a single rise.
    PlatformCall(const PlatformCall&) = delete;
    PlatformCall& operator=(const PlatformCall&) = delete;
};

}  // namespace

int PlatformCallDepth() { return platformCallDepth; }

// A target of value 2 gives the handle 0x2000, and kNoWindow gives null.
platform::Window WindowOf(Target target) {
    // Distinct, never-dereferenced handle values.
    return target == kNoWindow ? nullptr : reinterpret_cast<platform::Window>(0x1000 * target);
}

std::int32_t HandleValue(Target target) {
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(WindowOf(target)));
}

// A handle that matches no target in this list, null included, comes back as kNoWindow, which
// Exists counts as absent.
Target TargetOf(platform::Window window) {
    for (Target t : {kMain, kPlaylist, kStudio, kActive, kMessage}) {
        if (WindowOf(t) == window) return t;
    }
    return kNoWindow;
}

namespace {

// The selector of the insert and delete replies, apart from every request.
constexpr std::int64_t kInsertSelector = -1;

// Hands a container's storage, emptied, to its counterpart in a fresh player.
template <typename Container>
void KeepStorage(Container& from, Container& into) {
    // The fresh player takes over storage that has already grown; clearing drops the elements, and
    // a vector keeps its capacity, so later tests need fewer allocations.
    into.swap(from);
    into.clear();
}

}  // namespace

// Every field not named here falls back to its default through the fresh player, so a new field is
// reset without a line of its own. The storage has to change hands before the move assignment
// replaces the old containers.
void FakePlayer::Reset() {
    FakePlayer fresh;
    KeepStorage(sent, fresh.sent);
    KeepStorage(calls, fresh.calls);
    KeepStorage(captions, fresh.captions);
    KeepStorage(replyLists_, fresh.replyLists_);
    KeepStorage(replyValues_, fresh.replyValues_);
    *this = std::move(fresh);
}

// The values of all selectors lie in one flat array, and a list notes where its own begin.
// Scripting 5 with {1, 2} and then 7 with {3} gives lists starting at 0 and 2. Scripting a
// selector again appends the new values and points its list at them from the start; the old values
// stay unused until Reset.
void FakePlayer::Script(std::int64_t selector, const std::vector<std::int32_t>& values) {
    // The start index is the array's size before the insert below, so this line must come first.
    const ReplyList list{selector, replyValues_.size(), values.size(), 0};
    replyValues_.insert(replyValues_.end(), values.begin(), values.end());
    for (ReplyList& scripted : replyLists_) {
        if (scripted.selector == selector) {
            scripted = list;
            return;
        }
    }
    replyLists_.push_back(list);
}

void FakePlayer::Reply(kelotra::PlayerRequest request, const std::vector<std::int32_t>& values) {
    Script(static_cast<std::int64_t>(request), values);
}

void FakePlayer::ReplyToInsert(const std::vector<std::int32_t>& values) { Script(kInsertSelector, values); }

std::int32_t FakePlayer::NextReply(std::uint32_t selector, bool insertOrDelete) {
    // An unsigned 32-bit selector widened to 64 bits is never negative, so no request that arrives
    // in a message can collide with the -1 of the insert list.
    const std::int64_t wanted = insertOrDelete ? kInsertSelector : static_cast<std::int64_t>(selector);
    for (ReplyList& list : replyLists_) {
        if (list.selector != wanted) continue;
        if (list.count == 0) return 0;
        const std::int32_t value = replyValues_[list.first + list.next];
        // The last value is repeated once the list is used up: {4, 9} answers 4, 9, 9 and so on.
        // An empty list or a selector without a script answers 0.
        if (list.next + 1 < list.count) ++list.next;
        return value;
    }
    return 0;
}

void FakePlayer::PutWideText(std::uint32_t address, const std::u16string& units) {
    std::string bytes;
    // Low byte first, as x86 memory holds it: U+3042 becomes 42 30. No terminator is added, so a
    // text that needs one must bring its 0 in `units`.
    for (const char16_t unit : units) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    memory[address] = bytes;
}

std::u16string FakePlayer::NextWideCaption() {
    // Without wide captions the narrow ones are decoded from the code page, so a test that sets
    // only `captions` serves both forms of GetWindowText.
    if (wideCaptions.empty()) return FromCodePage(NextCaption());
    const std::u16string& caption = wideCaptions[captionIndex_];
    if (captionIndex_ + 1 < wideCaptions.size()) ++captionIndex_;
    return caption;
}

const std::string& FakePlayer::NextCaption() {
    // The function returns a reference, so the empty case needs a string that outlives the call.
    static const std::string kNone;
    if (captions.empty()) return kNone;
    const std::string& caption = captions[captionIndex_];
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
        case kMessage: return p.openMessageWindows > 0;
        default: return false;
    }
}

// Keeps the low 32 bits and extends their sign, so a recorded parameter reads the same whatever
// the pointer width: 0xFFFFFFFF becomes -1.
std::int64_t As32(std::uint64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// The block does not say which record it carries, so its size decides between the narrow and the
// wide layout. With another size, or null data, only dwData and cbData are filled in.
CopyData Decode(platform::LParam lParam) {
    const auto* block = reinterpret_cast<const kelotra::CopyDataBlock*>(lParam);
    CopyData data;
    data.dwData = block->dwData;
    data.cbData = block->cbData;
    if (block->cbData == sizeof(kelotra::InsertFileRecord) && block->lpData != nullptr) {
        const auto* record = static_cast<const kelotra::InsertFileRecord*>(block->lpData);
        // The length is bounded by the field, so a path that fills it without a NUL is taken whole
        // and not read beyond.
        data.path.assign(record->path, strnlen(record->path, sizeof record->path));
        data.position = record->position;
    } else if (block->cbData == sizeof(kelotra::InsertFileWideRecord) && block->lpData != nullptr) {
        const auto* record = static_cast<const kelotra::InsertFileWideRecord*>(block->lpData);
        std::size_t length = 0;
        while (length < kelotra::kInsertPathSize && record->path[length] != 0) ++length;
        data.widePath.assign(record->path, length);
        // The UTF-8 form is kept as well, so one narrow literal in a test's table can match either
        // kind of record.
        data.path = Utf8Of(data.widePath);
        data.position = record->position;
    }
    return data;
}

// A tag request's two strings, each up to its 0 within cbData.
CopyData DecodeStrings(std::uint64_t dwData, std::uint32_t cbData, const void* lpData) {
    CopyData data;
    data.dwData = dwData;
    data.cbData = cbData;
    if (lpData == nullptr) return data;
    // Copied into whole units first, which puts no demand on the alignment of lpData; an odd last
    // byte is dropped.
    std::u16string units(cbData / 2, u'\0');
    std::memcpy(units.data(), lpData, units.size() * sizeof(char16_t));
    const std::size_t end = units.find(u'\0');
    data.widePath = units.substr(0, end);
    data.path = Utf8Of(data.widePath);
    // For "ab", 0, "cd", 0 the first 0 is at 2 and the second at 5, so the field starts at 3 and
    // has 5 - 2 - 1 = 2 units. If the second 0 is missing, the count becomes huge and substr cuts
    // it to what remains. If the first is missing, everything is the path and the field stays
    // empty.
    if (end != std::u16string::npos) data.field = Utf8Of(units.substr(end + 1, units.find(u'\0', end + 1) - end - 1));
    return data;
}

}  // namespace

// The answer has a fixed size: a short value is followed by zeros, a long one is cut, and one that
// fills the block has no 0 after it.
CopyDataAnswer TagAnswer(const std::u16string& value) {
    CopyDataAnswer answer;
    answer.data.assign(kelotra::kTagAnswerSize, '\0');
    const std::size_t bytes = value.size() * sizeof(char16_t);
    std::memcpy(answer.data.data(), value.data(), bytes < answer.data.size() ? bytes : answer.data.size());
    return answer;
}

void FakePlayer::SendAnswers(platform::Window to, const std::vector<CopyDataAnswer>& answers) {
    for (const CopyDataAnswer& answer : answers) {
        // Answers reach only the message window, and only while a receiver is registered; for
        // other windows they are dropped.
        if (TargetOf(to) != kMessage || messageReceiver == nullptr) return;
        const std::size_t size = answer.data.size();
        // The block has exactly the answer's size, with no spare capacity or terminator behind it,
        // so a memory checker can notice a receiver that reads too far.
        const std::unique_ptr<char[]> exact(new char[size]);
        if (size > 0) std::memcpy(exact.get(), answer.data.data(), size);
        // The receiver is the library's own code: outside the fake's bookkeeping.
        --platformCallDepth;
        // With nullData the pointer is null while the size still tells the length of `data`, so
        // the receiver can be tested on a size without bytes.
        messageReceiver->receive(*messageReceiver, WindowOf(answer.sender), answer.dwData,
                                 static_cast<std::uint32_t>(size), answer.nullData ? nullptr : exact.get());
        ++platformCallDepth;
    }
}

platform::Reply FakePlayer::Deliver(platform::Window window, std::uint32_t message, platform::WParam wParam,
                                    platform::LParam lParam) {
    const Target target = TargetOf(window);
    if (!Exists(target)) return 0;  // a vanished window receives nothing
    Message m{target, message, As32(wParam), As32(static_cast<std::uint64_t>(lParam)), std::nullopt};
    if (message == kWmCopyData) {
        // The address differs from run to run, so a fixed mark takes its place, and the block is
        // decoded now because the sender need not keep it after the call.
        m.lParam = kAnyLParam;
        m.copyData = Decode(lParam);
    }
    sent.push_back(m);
    std::int32_t reply = 0;
    // Copy data, and kWmUser sent to the playlist, draw on the insert list. For kWmUser sent to
    // other windows, lParam is the selector. Other messages get 0.
    if (message == kWmCopyData || (target == kPlaylist && message == kWmUser)) {
        reply = NextReply(0, true);
    } else if (message == kWmUser) {
        reply = NextReply(static_cast<std::uint32_t>(lParam), false);
    }
    // The hook runs after the reply is chosen, so what it changes, such as a window closing or a
    // new script, shows only from the next message on. It gets the local copy, not the element in
    // `sent`.
    if (afterMessage) afterMessage(m);
    return reply;
}

}  // namespace fake

// The platform binding of the native tests.
namespace platform {

// The fake stands for the x86 platform the library was first built for.
const std::uint32_t kLaunchRequestSize = 60;
// Written as a number because sizeof would follow the pointer width of the machine that runs the
// tests.
const std::uint32_t kOpenFileRequestSize = 76;

using fake::Player;

namespace {

// Read in both directions: FindWindowA goes from name to target, GetClassNameA from target to
// name.
const struct {
    const char* name;
    fake::Target target;
} kClasses[] = {{"Winamp v1.x", fake::kMain}, {"Winamp PE", fake::kPlaylist}, {"Studio", fake::kStudio}};

}  // namespace

Window FindWindowA(const char* className) {
    const fake::PlatformCall inFake([&] { return std::string("FindWindowA ") + className; });
    for (const auto& c : kClasses) {
        if (std::strcmp(c.name, className) == 0) {
            // An embedded playlist is hidden from this search only: Exists does not look at
            // playlistEmbedded, so its handle still takes messages and has a class name.
            const bool exists = c.target == fake::kMain       ? Player().mainWindow
                                : c.target == fake::kPlaylist ? Player().playlistWindow && !Player().playlistEmbedded
                                                              : Player().studioWindow;
            return exists ? fake::WindowOf(c.target) : nullptr;
        }
    }
    return nullptr;
}

int GetClassNameA(Window window, char* buffer, int size) {
    const fake::PlatformCall inFake("GetClassNameA");
    const fake::Target target = fake::TargetOf(window);
    if (!fake::Exists(target) || size <= 0) return 0;
    std::string name = "Host Window";  // the active window is the host's own
    for (const auto& c : kClasses) {
        if (c.target == target) name = c.name;
    }
    // Overrides the name from the table, so a test can give the playlist window another class than
    // the one it is searched by.
    if (target == fake::kPlaylist) name = Player().playlistClass;
    // Cut to the buffer, as the platform does.
    const std::size_t count = name.size() < static_cast<std::size_t>(size) ? name.size() : size - 1;
    std::memcpy(buffer, name.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

Reply SendMessageA(Window window, std::uint32_t message, WParam wParam, LParam lParam) {
    const fake::PlatformCall inFake([&] { return "SendMessageA " + std::to_string(message); });
    return Player().Deliver(window, message, wParam, lParam);
}

namespace {

// What a caption buffer holds where the platform wrote nothing: stale bytes,
// which a command must never take for part of the caption.
constexpr unsigned char kStaleCaptionByte = 0xA5;

}  // namespace

// A caption too long for the buffer is cut to it byte by byte, as the
// platform may cut it inside a character of a multi-byte code page. Only the
// count given and the NUL after it are written; a window that is not there
// writes nothing.
int GetWindowTextA(Window window, char* buffer, int size) {
    const fake::PlatformCall inFake("GetWindowTextA");
    if (size <= 0) return 0;
    // The fill comes before the window check, so when 0 is returned for a missing window the
    // buffer holds no NUL, and a caller that ignores the count runs into stale bytes.
    std::memset(buffer, kStaleCaptionByte, static_cast<std::size_t>(size));
    if (fake::TargetOf(window) != fake::kMain || !Player().mainWindow) return 0;
    const std::string& caption = Player().NextCaption();
    // Strictly less leaves room for the NUL: with a size of 5, a caption of four bytes is kept
    // whole and one of five is cut to four.
    const std::size_t count = caption.size() < static_cast<std::size_t>(size) ? caption.size() : size - 1;
    std::memcpy(buffer, caption.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

int GetWindowTextW(Window window, char16_t* buffer, int size) {
    const fake::PlatformCall inFake("GetWindowTextW");
    if (size <= 0) return 0;
    // `size` counts units but memset counts bytes, hence the factor; each unit then reads 0xA5A5.
    std::memset(buffer, kStaleCaptionByte, static_cast<std::size_t>(size) * sizeof(char16_t));
    if (fake::TargetOf(window) != fake::kMain || !Player().mainWindow) return 0;
    const std::u16string caption = Player().NextWideCaption();
    const std::size_t count = caption.size() < static_cast<std::size_t>(size) ? caption.size() : size - 1;
    std::memcpy(buffer, caption.data(), count * sizeof(char16_t));
    buffer[count] = 0;
    return static_cast<int>(count);
}

std::uint32_t GetWindowThreadProcessId(Window window) {
    const fake::PlatformCall inFake("GetWindowThreadProcessId");
    return fake::TargetOf(window) == fake::kMain && Player().mainWindow ? Player().processId : 0;
}

Process OpenProcess(std::uint32_t access, std::uint32_t processId) {
    const fake::PlatformCall inFake(
        [&] { return "OpenProcess " + std::to_string(access) + " " + std::to_string(processId); });
    // Only the id that GetWindowThreadProcessId reports can be opened, and only while the test
    // lets it. The count raised below falls again in CloseHandle, so a balanced command leaves it
    // as it was.
    if (!Player().processOpens || processId != Player().processId) return nullptr;
    ++Player().openProcesses;
    return reinterpret_cast<Process>(0x7000);
}

bool ReadProcessMemory(Process, std::uint32_t address, void* buffer, std::size_t size, std::size_t* bytesRead) {
    const fake::PlatformCall inFake(
        [&] { return "ReadProcessMemory " + std::to_string(address) + " " + std::to_string(size); });
    *bytesRead = 0;
    // Regions are found by their exact start address; an address inside a region counts as
    // unmapped.
    const auto found = Player().memory.find(address);
    if (found == Player().memory.end()) return false;
    const std::size_t count = found->second.size() < size ? found->second.size() : size;
    std::memcpy(buffer, found->second.data(), count);
    *bytesRead = count;
    // Eight bytes asked of a region of three copies three, sets bytesRead to 3 and returns false,
    // so a failed read may still have written to the buffer.
    return count == size;  // a short region is a partial read, as at the end of a mapping
}

void CloseHandle(Process) {
    const fake::PlatformCall inFake("CloseHandle");
    --Player().openProcesses;
}

bool RegOpenCurrentUserKey(const char* subKey, std::uint32_t access, RegistryKey* key) {
    const fake::PlatformCall inFake(
        [&] { return std::string("RegOpenKeyExA HKCU ") + subKey + " " + std::to_string(access); });
    // On failure `key` is left as it was and nothing is counted as open.
    if (!Player().keyExists) return false;
    ++Player().openKeys;
    *key = reinterpret_cast<RegistryKey>(0x8000);
    return true;
}

bool RegQueryValueExA(RegistryKey, const char* name, std::uint32_t* type, unsigned char* data, std::uint32_t* size) {
    // The record is made here, before *size and *type are overwritten, so it shows the capacity
    // and type the caller passed in.
    const fake::PlatformCall inFake([&] {
        return "RegQueryValueExA \"" + std::string(name) + "\" " + std::to_string(*type) + " " + std::to_string(*size);
    });
    const auto& value = Player().defaultValue;
    // A value exactly as long as the buffer is accepted, since no NUL is added. On refusal the
    // data, size and type stay untouched.
    if (!value || value->size() > *size) return false;  // the platform refuses rather than cuts
    // Fills the whole capacity, so a caller that expects a NUL after the value meets the filler
    // instead.
    if (Player().staleBytes) std::memset(data, *Player().staleBytes, *size);
    value->copy(reinterpret_cast<char*>(data), value->size());  // bytes, not a text: no NUL added
    *size = static_cast<std::uint32_t>(value->size());
    *type = Player().valueType;
    return true;
}

bool RegQueryValueExW(RegistryKey, const char16_t* name, std::uint32_t* type, unsigned char* data,
                      std::uint32_t* size) {
    const std::u16string wideName(name);
    const fake::PlatformCall inFake([&] {
        return "RegQueryValueExW \"" + fake::Utf8Of(wideName) + "\" " + std::to_string(*type) + " " +
               std::to_string(*size);
    });
    const auto& narrow = Player().defaultValue;
    const auto& wide = Player().wideDefaultValue;
    if (!wide && !narrow) return false;
    // A wide value takes precedence; otherwise the narrow one is decoded, so one setting can serve
    // both query functions.
    const std::u16string units = wide ? *wide : fake::FromCodePage(*narrow);
    const std::size_t bytes = units.size() * sizeof(char16_t);
    // Sizes are in bytes here: a value of three units needs 6.
    if (bytes > *size) return false;  // the platform refuses rather than cuts
    if (Player().staleBytes) std::memset(data, *Player().staleBytes, *size);
    units.copy(reinterpret_cast<char16_t*>(data), units.size());  // units, not a text: no 0 added
    *size = static_cast<std::uint32_t>(bytes);
    *type = Player().valueType;
    return true;
}

int MultiByteToWideChar(const char* text, char16_t* out, int capacity) {
    const fake::PlatformCall inFake("MultiByteToWideChar");
    const std::u16string units = fake::FromCodePage(std::string(text));
    // The capacity and the result both include the terminator: three units need room for 4 and
    // return 4. Too little room writes nothing and returns 0.
    if (units.size() + 1 > static_cast<std::size_t>(capacity)) return 0;
    std::memcpy(out, units.c_str(), (units.size() + 1) * sizeof(char16_t));
    return static_cast<int>(units.size() + 1);
}

int WideCharToMultiByte(const char16_t* text, char* out, int capacity, bool* usedDefault) {
    const fake::PlatformCall inFake("WideCharToMultiByte");
    const std::optional<std::string> bytes = fake::ToCodePage(std::u16string(text), usedDefault);
    // A text the code page refuses and a buffer that is too small both end in 0 with `out`
    // untouched; letters replaced by "?" still succeed and are reported through usedDefault.
    if (!bytes || bytes->size() + 1 > static_cast<std::size_t>(capacity)) return 0;
    std::memcpy(out, bytes->c_str(), bytes->size() + 1);
    return static_cast<int>(bytes->size() + 1);
}

namespace {

// Capitals of the scripts the tests use, unit by unit: Latin-1, Greek (both
// sigmas to one capital) and Cyrillic; every other unit stays.
char16_t Capital(char16_t c) {
    // U+00F7 is the division sign, which lies among the small letters but has no capital, so it is
    // left out.
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<char16_t>(c - 0x20);
    // The capital of this letter lies outside Latin-1, so the fixed distance does not apply.
    if (c == 0xFF) return 0x178;
    // Must stand before the Greek range, which would turn the final sigma into 0x3A2, a code point
    // with no letter.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3C9) return static_cast<char16_t>(c - 0x20);
    if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
    // These letters lie 0x50 above their capitals, not 0x20: 0x450 becomes 0x400.
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
    return c;
}

}  // namespace

int LCMapStringW(const char16_t* text, int units, char16_t* out, int capacity) {
    const fake::PlatformCall inFake([&] { return "LCMapStringW " + std::to_string(units); });
    // One unit always maps to one unit, so a capacity equal to the input is enough. No terminator
    // is added: it is in the output only if `units` counted it.
    if (units <= 0 || units > capacity) return 0;
    for (int i = 0; i < units; ++i) out[i] = Capital(text[i]);
    return units;
}

CodePageInfo GetCPInfoExA() {
    const fake::PlatformCall inFake("GetCPInfoExA");
    return fake::CodePageInfoOf(Player().codePage);
}

void RegCloseKey(RegistryKey) {
    const fake::PlatformCall inFake("RegCloseKey");
    --Player().openKeys;
}

void ShellExecuteExA(const LaunchRequest& r) {
    const fake::PlatformCall inFake("ShellExecuteExA");
    // Null and empty stay distinct in the record, and the copied text no longer depends on the
    // caller's buffers.
    auto text = [](const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; };
    Player().launches.push_back({r.cbSize, r.fMask, r.hwnd, text(r.lpVerb), text(r.lpFile), text(r.lpParameters),
                                 text(r.lpDirectory), r.nShow});
}

namespace {

// Records the dialog and gives the file chosen, or nothing when the user
// cancels or the path does not fit the buffer (which makes the dialog fail).
template <typename Char>
bool ShowDialog(const BasicOpenFileRequest<Char>& r, const std::optional<std::basic_string<Char>>& chosen) {
    std::string filter;
    if (r.lpstrFilter != nullptr) {
        // The filter is a run of strings ended by two zeros, which the loop finds. The copy
        // includes both: "A", 0, "*.a", 0, 0 is recorded as 7 characters. The cast keeps the low
        // byte, so only filters within one byte per character are recorded exactly.
        const Char* p = r.lpstrFilter;
        while (!(p[0] == 0 && p[1] == 0)) ++p;
        for (const Char* c = r.lpstrFilter; c != p + 2; ++c) filter += static_cast<char>(*c);
    }
    bool zeroed = r.lpstrFile != nullptr;
    // Looks at the whole buffer, not just its first character, so leftovers further in are
    // recorded as well.
    for (std::uint32_t i = 0; zeroed && i < r.nMaxFile; ++i) zeroed = r.lpstrFile[i] == 0;
    // Recorded before the outcome is decided, so a cancelled or failing dialog appears too. The
    // first field tells the wide form from the narrow one.
    Player().dialogs.push_back({sizeof(Char) != 1, r.lStructSize, r.hwndOwner, filter, zeroed, r.nMaxFile, r.Flags});
    // Needs room for the terminator: with nMaxFile at 260 the longest path is 259 characters.
    if (!chosen || r.lpstrFile == nullptr || chosen->size() >= r.nMaxFile) return false;
    std::memcpy(r.lpstrFile, chosen->c_str(), (chosen->size() + 1) * sizeof(Char));
    return true;
}

}  // namespace

bool GetOpenFileNameA(const OpenFileRequest& r) {
    const fake::PlatformCall inFake("GetOpenFileNameA");
    return ShowDialog(r, Player().chosenFile);
}

bool GetOpenFileNameW(const OpenFileRequestW& r) {
    const fake::PlatformCall inFake("GetOpenFileNameW");
    const auto& wide = Player().chosenWideFile;
    const auto& narrow = Player().chosenFile;
    const std::optional<std::u16string> chosen = wide     ? wide
                                                 : narrow ? std::optional<std::u16string>(fake::FromCodePage(*narrow))
                                                          : std::nullopt;
    return ShowDialog(r, chosen);
}

Window GetActiveWindow() {
    const fake::PlatformCall inFake("GetActiveWindow");
    return Player().activeWindow ? fake::WindowOf(fake::kActive) : nullptr;
}

// One message window at a time, as one command makes it.
Window CreateMessageWindow(CopyDataReceiver* receiver) {
    const fake::PlatformCall inFake("CreateMessageWindow");
    if (!Player().messageWindowOpens) return nullptr;
    ++Player().openMessageWindows;
    // The receiver is only borrowed: it has to live until DestroyWindow clears the pointer.
    Player().messageReceiver = receiver;
    return fake::WindowOf(fake::kMessage);
}

void DestroyWindow(Window window) {
    const fake::PlatformCall inFake("DestroyWindow");
    if (fake::TargetOf(window) != fake::kMessage || Player().openMessageWindows == 0) return;
    // Late answers go out while the window still counts as open and the receiver is still
    // registered; after the two lines below, SendAnswers would drop them.
    Player().SendAnswers(window, Player().lateAnswers);
    --Player().openMessageWindows;
    Player().messageReceiver = nullptr;
}

Reply SendCopyDataW(Window window, Window from, std::uintptr_t dwData, std::uint32_t cbData, const void* lpData) {
    const fake::PlatformCall inFake([&] { return "SendCopyDataW " + std::to_string(dwData); });
    fake::FakePlayer& player = Player();
    const fake::Target target = fake::TargetOf(window);
    if (!fake::Exists(target)) return 0;
    const fake::Message m{target, kelotra::kWmCopyData, fake::As32(reinterpret_cast<std::uintptr_t>(from)),
                          fake::kAnyLParam, fake::DecodeStrings(dwData, cbData, lpData)};
    player.sent.push_back(m);
    // The answers arrive inside this call, so the receiver runs before the sender gets its return
    // value. They go to `from`, which must be the message window for any to be delivered.
    if (target == fake::kMain && dwData == kelotra::kTagValueCode) player.SendAnswers(from, player.tagAnswers);
    if (player.afterMessage) player.afterMessage(m);
    return 0;
}

int WideCharToMultiByte(const char16_t* text, int units, char* out, int capacity) {
    const fake::PlatformCall inFake("WideCharToMultiByte counted");
    if (units <= 0) return 0;
    const std::u16string wide(text, static_cast<std::size_t>(units));
    // Character by character: a pair is one, given one default character
    // where the code page lacks it; UTF-8 gives a lone surrogate as U+FFFD.
    std::string bytes;
    for (std::size_t i = 0; i < wide.size();) {
        // A pair is a unit in D800-DBFF followed by one in DC00-DFFF; a lone half is handled as a
        // character of its own.
        const bool pair = wide[i] >= 0xD800 && wide[i] < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
                          wide[i + 1] < 0xE000;
        const std::u16string character = wide.substr(i, pair ? 2 : 1);
        bool unused = false;
        // U+1F600 is two units: it gives four bytes in UTF-8 but one "?" elsewhere, where
        // converting unit by unit would give two.
        bytes += Player().codePage == fake::kUtf8 ? fake::Utf8Of(character)
                 : pair                           ? std::string("?")
                                                  : fake::ToCodePage(character, &unused).value_or("?");
        i += character.size();
    }
    // A null buffer with capacity 0 asks for the number of bytes needed; null with any other
    // capacity fails.
    if (out == nullptr) return capacity == 0 ? static_cast<int>(bytes.size()) : 0;
    if (bytes.size() > static_cast<std::size_t>(capacity)) return 0;
    bytes.copy(out, bytes.size());  // bytes, no NUL: the platform adds none for a counted text
    return static_cast<int>(bytes.size());
}

}  // namespace platform
