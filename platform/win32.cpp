// The real platform: each operation is the Win32 call it is named after.
#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

#include <cstddef>
#include <cstring>

#include "platform/platform.h"
#include "player/messages.h"

// Wraps system calls in types that need no Windows header: handles, strings and request records
// are cast or copied into their Win32 forms, and results are turned back. The casts and size
// fields below rely on both sides having equal layouts, which the compile-time checks pin. State
// between calls lives only in message windows: CreateMessageWindow stores a receiver pointer in
// the window, and CopyDataProc fetches it for each WM_COPYDATA. Buffers and opened handles stay
// the caller's to manage.
static_assert(sizeof(kelotra::CopyDataBlock) == sizeof(COPYDATASTRUCT), "COPYDATASTRUCT layout");
static_assert(offsetof(kelotra::CopyDataBlock, cbData) == offsetof(COPYDATASTRUCT, cbData), "cbData");
static_assert(offsetof(kelotra::CopyDataBlock, lpData) == offsetof(COPYDATASTRUCT, lpData), "lpData");

// OPENFILENAMEA up to and including lpTemplateName, as a constant.
constexpr std::size_t kOpenFileNameShortSize =
    offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(OPENFILENAMEA::lpTemplateName);
// DialogOf copies lStructSize from the request for either structure, so one size must fit both.
static_assert(offsetof(OPENFILENAMEW, lpTemplateName) == offsetof(OPENFILENAMEA, lpTemplateName),
              "one short size for both dialog structures");
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 units");
// With 4-byte pointers, lpTemplateName starts at 72 and ends at 76. With wider pointers the first
// operand is true and the sizes are not compared.
static_assert(sizeof(void*) != 4 || (sizeof(SHELLEXECUTEINFOA) == 60 && kOpenFileNameShortSize == 76),
              "the x86 sizes of the launch and dialog structures");

namespace platform {

const std::uint32_t kLaunchRequestSize = sizeof(SHELLEXECUTEINFOA);
const std::uint32_t kOpenFileRequestSize = kOpenFileNameShortSize;

namespace {

HWND ToHwnd(Window window) { return reinterpret_cast<HWND>(window); }
// The platform's UTF-16 type for the library's.
wchar_t* Wide(char16_t* text) { return reinterpret_cast<wchar_t*>(text); }
const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
// The char overloads change nothing; they let DialogOf serve both dialog structures with one body.
char* Wide(char* text) { return text; }
const char* Wide(const char* text) { return text; }
Window FromHwnd(HWND window) { return reinterpret_cast<Window>(window); }

}  // namespace

Window FindWindowA(const char* className) { return FromHwnd(::FindWindowA(className, nullptr)); }

// A null parent searches the top-level windows. Passing the previous result as `after` walks
// through them, a null `after` starts at the first, and null comes back when none is left.
Window FindWindowExA(Window after, const char* className) {
    return FromHwnd(::FindWindowExA(nullptr, ToHwnd(after), className, nullptr));
}

Reply SendMessageA(Window window, std::uint32_t message, WParam wParam, LParam lParam) {
    return ::SendMessageA(ToHwnd(window), message, wParam, lParam);
}

// Setting 0 before a call whose 0 result is ambiguous, such as GetWindowTextA on an empty caption,
// lets GetLastError tell failure from a real 0.
void SetLastError(std::uint32_t error) { ::SetLastError(error); }

std::uint32_t GetLastError() { return ::GetLastError(); }

bool IsWindow(Window window) { return ::IsWindow(ToHwnd(window)) != FALSE; }

static_assert(kErrorAccessDenied == ERROR_ACCESS_DENIED && kMessageFilterAllow == MSGFLT_ALLOW, "the system's values");

void ChangeWindowMessageFilterEx(Window window, std::uint32_t message, std::uint32_t action) {
    ::ChangeWindowMessageFilterEx(ToHwnd(window), message, action, nullptr);
}

int GetWindowTextA(Window window, char* buffer, int size) { return ::GetWindowTextA(ToHwnd(window), buffer, size); }

int GetWindowTextW(Window window, char16_t* buffer, int size) {
    return ::GetWindowTextW(ToHwnd(window), Wide(buffer), size);
}

int GetClassNameA(Window window, char* buffer, int size) { return ::GetClassNameA(ToHwnd(window), buffer, size); }

std::uint32_t GetWindowThreadProcessId(Window window) {
    // Stays 0 when the window is invalid, which PlayerProcess::Read takes as no process to open.
    DWORD processId = 0;
    ::GetWindowThreadProcessId(ToHwnd(window), &processId);
    return processId;
}

Process OpenProcess(std::uint32_t access, std::uint32_t processId) {
    return reinterpret_cast<Process>(::OpenProcess(access, FALSE, processId));
}

// The address is unsigned and widens with zeros: 0x80001000 stays that address in a 64-bit build,
// where sign extension would move it out of the low 4 GB.
bool ReadProcessMemory(Process process, std::uint32_t address, void* buffer, std::size_t size, std::size_t* bytesRead) {
    SIZE_T count = 0;
    const BOOL read =
        ::ReadProcessMemory(reinterpret_cast<HANDLE>(process),
                            reinterpret_cast<LPCVOID>(static_cast<std::uintptr_t>(address)), buffer, size, &count);
    *bytesRead = count;
    return read != FALSE;
}

void CloseHandle(Process process) { ::CloseHandle(reinterpret_cast<HANDLE>(process)); }

// `key` is written only on success, and the caller then owes a RegCloseKey.
bool RegOpenCurrentUserKey(const char* subKey, std::uint32_t access, RegistryKey* key) {
    HKEY opened = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, subKey, 0, access, &opened) != ERROR_SUCCESS) return false;
    *key = reinterpret_cast<RegistryKey>(opened);
    return true;
}

bool RegQueryValueExA(RegistryKey key, const char* name, std::uint32_t* type, unsigned char* data,
                      std::uint32_t* size) {
    // DWORD is a distinct type from std::uint32_t, so the values pass through locals. They are
    // copied back on failure too: when the buffer is too small, the result is false but `size`
    // holds the bytes needed.
    DWORD valueType = *type;
    DWORD valueSize = *size;
    const LONG status = ::RegQueryValueExA(reinterpret_cast<HKEY>(key), name, nullptr, &valueType, data, &valueSize);
    *type = valueType;
    *size = valueSize;
    return status == ERROR_SUCCESS;
}

bool RegQueryValueExW(RegistryKey key, const char16_t* name, std::uint32_t* type, unsigned char* data,
                      std::uint32_t* size) {
    DWORD valueType = *type;
    // Still bytes, not units: room for 10 UTF-16 units is 20.
    DWORD valueSize = *size;
    const LONG status =
        ::RegQueryValueExW(reinterpret_cast<HKEY>(key), Wide(name), nullptr, &valueType, data, &valueSize);
    *type = valueType;
    *size = valueSize;
    return status == ERROR_SUCCESS;
}

// The length -1 converts through the NUL and counts it: "abc" gives 4, which is why
// WidenPlayerText subtracts one. 0 means failure, including a buffer that is too small.
int MultiByteToWideChar(const char* text, char16_t* out, int capacity) {
    return ::MultiByteToWideChar(CP_ACP, 0, text, -1, Wide(out), capacity);
}

// The invariant locale keeps the result independent of the user's settings. With an explicit
// `units`, the output ends in a NUL only if the input count included one.
int LCMapStringW(const char16_t* text, int units, char16_t* out, int capacity) {
    return ::LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING, Wide(text), units, Wide(out),
                          capacity);
}

int WideCharToMultiByte(const char16_t* text, char* out, int capacity, bool* usedDefault) {
    *usedDefault = false;
    // A UTF-8 code page holds every character, takes neither the flag nor the
    // used-default report, and refuses only a lone surrogate.
    if (::GetACP() == CP_UTF8) {
        // A lone surrogate makes this return 0 while `usedDefault` stays false, so callers need to
        // check the count as well.
        return ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, Wide(text), -1, out, capacity, nullptr, nullptr);
    }
    // Without best-fit mapping, a character the code page lacks becomes the default character and
    // sets this flag, instead of quietly turning into a lookalike.
    BOOL used = FALSE;
    const int count =
        ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, Wide(text), -1, out, capacity, nullptr, &used);
    *usedDefault = used != FALSE;
    return count;
}

CodePageInfo GetCPInfoExA() {
    static_assert(sizeof(CPINFOEXA::LeadByte) == kLeadByteRangeBytes, "the lead-byte ranges");
    // The answer if the query fails: the CP_ACP alias and no lead-byte ranges, so every byte
    // counts as a character of its own.
    CodePageInfo info{CP_ACP, {}};
    CPINFOEXA system{};
    if (::GetCPInfoExA(CP_ACP, 0, &system) == FALSE) return info;
    info.codePage = system.CodePage;
    std::memcpy(info.leadBytes, system.LeadByte, sizeof info.leadBytes);
    return info;
}

void RegCloseKey(RegistryKey key) { ::RegCloseKey(reinterpret_cast<HKEY>(key)); }

void ShellExecuteExA(const LaunchRequest& request) {
    // Zeroed so that the members the request does not supply reach the system as null or 0.
    SHELLEXECUTEINFOA info{};
    info.cbSize = request.cbSize;
    info.fMask = request.fMask;
    info.hwnd = ToHwnd(request.hwnd);
    info.lpVerb = request.lpVerb;
    info.lpFile = request.lpFile;
    info.lpParameters = request.lpParameters;
    info.lpDirectory = request.lpDirectory;
    info.nShow = request.nShow;
    ::ShellExecuteExA(&info);
}

namespace {

template <typename Dialog, typename Char>
Dialog DialogOf(const BasicOpenFileRequest<Char>& request) {
    Dialog dialog{};
    dialog.lStructSize = request.lStructSize;
    dialog.hwndOwner = ToHwnd(request.hwndOwner);
    dialog.lpstrFilter = Wide(request.lpstrFilter);
    // The structure is a local copy, but this pointer leads to the caller's buffer, so the chosen
    // path lands there. nMaxFile counts characters of the request's type, not bytes.
    dialog.lpstrFile = Wide(request.lpstrFile);
    dialog.nMaxFile = request.nMaxFile;
    dialog.Flags = request.Flags;
    return dialog;
}

}  // namespace

// False covers both a cancelled dialog and a failed one.
bool GetOpenFileNameA(const OpenFileRequest& request) {
    OPENFILENAMEA dialog = DialogOf<OPENFILENAMEA>(request);
    return ::GetOpenFileNameA(&dialog) != FALSE;
}

bool GetOpenFileNameW(const OpenFileRequestW& request) {
    OPENFILENAMEW dialog = DialogOf<OPENFILENAMEW>(request);
    return ::GetOpenFileNameW(&dialog) != FALSE;
}

// Sees only windows of the calling thread's message queue; null when none of them is active.
Window GetActiveWindow() { return FromHwnd(::GetActiveWindow()); }

}  // namespace platform

namespace platform {

namespace {

// Hands WM_COPYDATA to the receiver kept in the window's user data; the rest
// to the "Message" class's own procedure.
LRESULT CALLBACK CopyDataProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        auto* receiver = reinterpret_cast<CopyDataReceiver*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // FALSE tells the sender that the data was not taken.
        if (receiver == nullptr || block == nullptr) return FALSE;
        const Window sender = FromHwnd(reinterpret_cast<HWND>(wParam));
        // The block's data is valid only during this call, so a receiver that wants it later must
        // copy it.
        return receiver->receive(*receiver, sender, block->dwData, block->cbData, block->lpData) ? TRUE : FALSE;
    }
    // The window's own procedure is now this function, and calling that would recurse without end.
    // The class still holds the original one.
    const auto classProc = reinterpret_cast<WNDPROC>(::GetClassLongPtrW(window, GCLP_WNDPROC));
    return ::CallWindowProcW(classProc, window, message, wParam, lParam);
}

}  // namespace

// Only the pointer is stored, so the receiver must outlive the window.
Window CreateMessageWindow(CopyDataReceiver* receiver) {
    // A message-only window is never shown and gets no broadcasts. Its messages are handled on the
    // thread that creates it.
    HWND window = ::CreateWindowExW(0, L"Message", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (window == nullptr) return nullptr;
    // The receiver first: the procedure that reads it is in place only after.
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(receiver));
    ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CopyDataProc));
    return FromHwnd(window);
}

// Works only on the thread that created the window.
void DestroyWindow(Window window) { ::DestroyWindow(ToHwnd(window)); }

Reply SendCopyDataW(Window window, Window from, std::uintptr_t dwData, std::uint32_t cbData, const void* lpData) {
    // The send returns only after the receiver has answered, so a local block is enough. The cast
    // just fits the field's type; the system copies the `cbData` bytes for a receiver in another
    // process, where pointers inside them would mean nothing.
    COPYDATASTRUCT block{dwData, cbData, const_cast<void*>(lpData)};
    return ::SendMessageW(ToHwnd(window), WM_COPYDATA, reinterpret_cast<WPARAM>(ToHwnd(from)),
                          reinterpret_cast<LPARAM>(&block));
}

// Unlike the overload above, this one takes a length, allows lookalikes and does not report
// replaced characters. The output gets a NUL only if `units` covers one or is -1.
int WideCharToMultiByte(const char16_t* text, int units, char* out, int capacity) {
    return ::WideCharToMultiByte(CP_ACP, 0, Wide(text), units, out, capacity, nullptr, nullptr);
}

}  // namespace platform
