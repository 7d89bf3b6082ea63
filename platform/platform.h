// The library's only road to the operating system.
//
// Every operation is named after the Win32 call it stands for and takes only
// what the commands pass to it. Exactly two bindings exist, chosen by the
// build's source lists: platform/win32.cpp in kelotra.dll, and the fake player
// of the native unit tests. No Windows type appears here, so the command logic
// builds and is tested on any host.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct WindowTag;
struct ProcessTag;
struct KeyTag;
using Window = WindowTag*;    // null: no such window
using Process = ProcessTag*;  // null: the process could not be opened
using RegistryKey = KeyTag*;

// Message parameters are pointer-sized, as on the target; the replies the
// player gives are 32-bit and are narrowed by the caller.
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using Reply = std::intptr_t;

// FindWindowA(className, nullptr).
Window FindWindowA(const char* className);

// FindWindowExA(nullptr, after, className, nullptr): the next top-level
// window of the class after `after` in the z-order; null when there is none.
Window FindWindowExA(Window after, const char* className);

// SendMessageA: blocks until the window's procedure has answered. A null
// window receives nothing and answers 0.
Reply SendMessageA(Window window, std::uint32_t message, WParam wParam, LParam lParam);

// SetLastError and GetLastError: the calling thread's last error. A message
// that Windows refuses (sent to a process of higher integrity) answers 0 and
// leaves ERROR_ACCESS_DENIED there.
inline constexpr std::uint32_t kErrorAccessDenied = 5;
void SetLastError(std::uint32_t error);
std::uint32_t GetLastError();

// IsWindow: whether the window still exists.
bool IsWindow(Window window);

// ChangeWindowMessageFilterEx(window, message, action, nullptr); its outcome
// is not reported. MSGFLT_ALLOW lets the window receive the message from a
// process of lower integrity too.
inline constexpr std::uint32_t kMessageFilterAllow = 1;
void ChangeWindowMessageFilterEx(Window window, std::uint32_t message, std::uint32_t action);

// GetWindowTextA into a buffer of `size` bytes: the count copied, without
// the NUL. A caption too long for the buffer may come cut inside a character
// of a multi-byte code page.
int GetWindowTextA(Window window, char* buffer, int size);

// GetWindowTextW into a buffer of `size` UTF-16 units: the count copied,
// without the 0. An ANSI window's caption comes converted from the ANSI code
// page.
int GetWindowTextW(Window window, char16_t* buffer, int size);

// GetClassNameA into a buffer of `size` bytes: the count copied, 0 when the
// window is not there.
int GetClassNameA(Window window, char* buffer, int size);

// GetWindowThreadProcessId: the id of the owning process, 0 when unknown.
std::uint32_t GetWindowThreadProcessId(Window window);

// OpenProcess(access, FALSE, processId).
Process OpenProcess(std::uint32_t access, std::uint32_t processId);

// ReadProcessMemory: true on success; `bytesRead` receives the count copied.
bool ReadProcessMemory(Process process, std::uint32_t address, void* buffer, std::size_t size, std::size_t* bytesRead);

void CloseHandle(Process process);

// RegOpenKeyExA(HKEY_CURRENT_USER, subKey, 0, access, &key): true on success.
bool RegOpenCurrentUserKey(const char* subKey, std::uint32_t access, RegistryKey* key);

// RegQueryValueExA(key, name, nullptr, type, data, size): true on success.
bool RegQueryValueExA(RegistryKey key, const char* name, std::uint32_t* type, unsigned char* data, std::uint32_t* size);

// RegQueryValueExW(key, name, nullptr, type, data, size): true on success;
// `size` in bytes, as for the ANSI call.
bool RegQueryValueExW(RegistryKey key, const char16_t* name, std::uint32_t* type, unsigned char* data,
                      std::uint32_t* size);

void RegCloseKey(RegistryKey key);

// The ANSI code page, to and from UTF-16, for texts of the player's ANSI
// requests and paths for its ANSI insert. Both take NUL-terminated texts and
// write theirs with the NUL, giving the count written (NUL included) or 0
// when the output does not fit or the call fails.
// MultiByteToWideChar(CP_ACP, 0, text, -1, out, capacity).
int MultiByteToWideChar(const char* text, char16_t* out, int capacity);
// WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, out, capacity,
// nullptr, &usedDefault): `usedDefault` is set when a character had no
// equivalent in the code page (and no look-alike was put in its place). Where
// the ANSI code page is UTF-8 every character has one; a lone surrogate fails.
int WideCharToMultiByte(const char16_t* text, char* out, int capacity, bool* usedDefault);

// LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING,
// text, units, out, capacity): the `units` units in capitals, as Windows
// writes them for every script that has case (the final sigma too), the same
// whatever the user's language. The count written, no 0 added, or 0 when
// they do not fit or the call fails.
int LCMapStringW(const char16_t* text, int units, char16_t* out, int capacity);

// Where the characters of the ANSI code page end, for the cuts of ANSI texts,
// as GetCPInfoExA(CP_ACP, 0, &info) describes them. A failed call describes a
// single-byte code page.
inline constexpr std::uint32_t kUtf8CodePage = 65001;
inline constexpr std::size_t kLeadByteRangeBytes = 12;
struct CodePageInfo {
    std::uint32_t codePage;                        // CodePage: kUtf8CodePage where it is UTF-8
    unsigned char leadBytes[kLeadByteRangeBytes];  // LeadByte: the first and last byte of each range, two 0s after
};
CodePageInfo GetCPInfoExA();

// What the size members of the two structures below must say, as this build's
// platform defines them: SHELLEXECUTEINFOA whole, and OPENFILENAMEA in its
// shorter form, which ends with lpTemplateName (60 and 76 bytes on x86).
extern const std::uint32_t kLaunchRequestSize;
extern const std::uint32_t kOpenFileRequestSize;

// The members of SHELLEXECUTEINFOA that the library sets; the binding leaves
// every other member 0.
struct LaunchRequest {
    std::uint32_t cbSize;
    std::uint32_t fMask;
    Window hwnd;
    const char* lpVerb;
    const char* lpFile;
    const char* lpParameters;
    const char* lpDirectory;
    int nShow;
};

// ShellExecuteExA; its outcome is not reported to the library.
void ShellExecuteExA(const LaunchRequest& request);

// The members of OPENFILENAMEA (Char char) or OPENFILENAMEW (char16_t) that
// the library sets; the binding leaves every other member 0. The two have
// the same size.
template <typename Char>
struct BasicOpenFileRequest {
    std::uint32_t lStructSize;
    Window hwndOwner;
    const Char* lpstrFilter;
    Char* lpstrFile;
    std::uint32_t nMaxFile;
    std::uint32_t Flags;
};
using OpenFileRequest = BasicOpenFileRequest<char>;
using OpenFileRequestW = BasicOpenFileRequest<char16_t>;

// GetOpenFileNameA and GetOpenFileNameW: true when the user chose a file.
bool GetOpenFileNameA(const OpenFileRequest& request);
bool GetOpenFileNameW(const OpenFileRequestW& request);

Window GetActiveWindow();

// A copy-data exchange: a request whose answer comes back as WM_COPYDATA to
// a window the caller names (the player's tag request). The window is a
// message-only one of the calling thread, made from the system's own
// "Message" class with its procedure replaced, so that the library registers
// no class; a message sent to it from elsewhere can arrive only while its
// thread waits in a send. Each WM_COPYDATA it gets is handed to `receive`,
// its block's members as they came, and answered with TRUE when `receive`
// takes it; every other message goes to the class's own procedure.
struct CopyDataReceiver {
    bool (*receive)(CopyDataReceiver& self, Window sender, std::uintptr_t dwData, std::uint32_t cbData,
                    const void* lpData);
};

// CreateWindowExW("Message", HWND_MESSAGE) for `receiver`; null when it
// cannot be made.
Window CreateMessageWindow(CopyDataReceiver* receiver);
void DestroyWindow(Window window);

// SendMessageW(window, WM_COPYDATA, from, &{dwData, cbData, lpData}): blocks
// until the window's procedure has answered, taking in what is sent to the
// calling thread's windows meanwhile. A null window receives nothing and
// answers 0.
Reply SendCopyDataW(Window window, Window from, std::uintptr_t dwData, std::uint32_t cbData, const void* lpData);

// WideCharToMultiByte(CP_ACP, 0, text, units, out, capacity, nullptr,
// nullptr): the system's own conversion of `units` units (no NUL), its
// default character and look-alikes where it picks them. The bytes written,
// no NUL added, or 0 when they do not fit or the call fails; with a null
// `out` and no capacity, the bytes the units need.
int WideCharToMultiByte(const char16_t* text, int units, char* out, int capacity);

}  // namespace platform
