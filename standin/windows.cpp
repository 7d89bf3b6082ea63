#include "standin/windows.h"

#include <commdlg.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "player/link.h"
#include "player/messages.h"
#include "standin/control.h"
#include "standin/drawing.h"
#include "standin/playlist_file.h"
#include "standin/standin.h"
#include "standin/tags.h"
#include "standin/text.h"

namespace standin {
namespace {

using kelotra::InsertFileRecord;
using kelotra::InsertFileWideRecord;
using kelotra::PlayerRequest;

constexpr wchar_t kFrameClass[] = L"Kelotra Standin Skin Frame";
constexpr wchar_t kEqualizerClass[] = L"Kelotra Standin Equalizer";
constexpr DWORD kTopLevelStyle = WS_OVERLAPPEDWINDOW;
// Counted in UTF-16 units with the closing NUL; for a longer choice GetOpenFileNameW fails and
// nothing is added.
constexpr std::size_t kDialogFileUnits = 2048;

HINSTANCE gInstance = nullptr;
HWND gWindows[3] = {};
HWND gFrame = nullptr;      // the modern skin's host of the editor
HWND gEqualizer = nullptr;  // never shown: only named by the window request
// Until OpenWindows(), the windows asked for are only noted, so that the
// command line is checked before any window exists.
bool gOpened = false;
bool gWanted[3] = {true, true, false};
bool gHidden[3] = {};
// The caption last given to the main window: the shown one is scrolled, and
// the window's own WM_GETTEXT answers the unscrolled one.
HWND gCaptionOf = nullptr;
std::wstring gCaptionSet;
// A restart closed the windows; these come back for the new player.
bool gRestarting = false;
bool gReopen[3] = {};
bool gSuccessorDue = false;
// The player's /CLASS: another name for the main window's class only.
std::wstring gMainClass = FromAnsi(kelotra::kMainWindowClass);

struct Placement {
    const char* className;
    int x, y, width, height;
};

const Placement& PlacementOf(WindowKind kind) {
    // The rows must stay in the numeric order of WindowKind, which indexes them. The editor starts
    // at y 340, ten pixels below the 330 high main window, and the third window at x 470, ten to
    // the right of its 460.
    static const Placement kPlacements[] = {
        {kelotra::kMainWindowClass, 0, 0, 460, 330},
        {kelotra::kPlaylistWindowClass, 0, 340, 460, 330},
        {kelotra::kStudioWindowClass, 470, 0, 300, 150},
    };
    return kPlacements[static_cast<int>(kind)];
}

std::wstring ClassOf(WindowKind kind) {
    return kind == WindowKind::Main ? gMainClass : FromAnsi(PlacementOf(kind).className);
}

// On false `kind` is left unset. The null test keeps a null handle from matching the empty slot of
// an absent window.
bool KindOfWindow(HWND window, WindowKind* kind) {
    for (const WindowKind candidate : kWindowKinds) {
        if (window != nullptr && gWindows[static_cast<int>(candidate)] == window) {
            *kind = candidate;
            return true;
        }
    }
    return false;
}

bool WinampLike() { return App().model.profile() != Profile::Emulation; }

// The equalizer lives with the main window.
void SetEqualizerPresent(bool present) {
    // Asking for the state already there does nothing. The handle is cleared with the window, so
    // the window request then answers 0 instead of a dead handle.
    if (!present && gEqualizer != nullptr) DestroyWindow(gEqualizer);
    if (!present) gEqualizer = nullptr;
    if (present && gEqualizer == nullptr) {
        gEqualizer =
            CreateWindowExW(0, kEqualizerClass, L"", kTopLevelStyle, 0, 0, 0, 0, nullptr, nullptr, gInstance, nullptr);
    }
}

// What a client can send; the system's own traffic (painting, focus,
// registered broadcasts) stays out of the log.
bool IsClientMessage(UINT message) {
    // WM_USER is 0x0400 and registered messages start at 0xC000, so 0x0400 to 0xBFFF count as the
    // client's, whether or not the player knows them.
    return message == WM_CLOSE || message == WM_COPYDATA || message == WM_COMMAND ||
           (message >= WM_USER && message < 0xC000);
}

// The name under which scripted replies and triggers know a message.
std::string KeyOf(WindowKind kind, UINT message, WPARAM wParam, LPARAM lParam) {
    // Tested before the window kind, so all windows share the key "close". For WM_USER to the main
    // window the request number travels in lParam: 105 there gives the key "105". An empty key
    // gets no scripted reply.
    if (message == WM_CLOSE) return "close";
    if (kind == WindowKind::Main && message == WM_USER) return std::to_string(static_cast<std::int32_t>(lParam));
    if (kind == WindowKind::Main && message == WM_COMMAND) return "command";
    if (kind == WindowKind::Playlist && message == WM_COPYDATA) return "insert";
    if (kind == WindowKind::Playlist && message == WM_USER && wParam == kelotra::kDeleteEntryCode) return "delete";
    return "";
}

bool IsWideCode(std::uint32_t code) { return code == kelotra::kInsertFileWideCode || code == kAppendWideCode; }
bool IsAppendCode(std::uint32_t code) { return code == kAppendCode || code == kAppendWideCode; }

// The path as it arrived, in UTF-8: from UTF-16 for the wide codes, from the
// ANSI code page for the others; an insert record's path field is 260
// characters, an append's the whole block.
std::wstring PathOf(const COPYDATASTRUCT& block) {
    // The caller must have checked that lpData is not null.
    const auto code = static_cast<std::uint32_t>(block.dwData);
    const bool wide = IsWideCode(code);
    // For an insert the limit is 260 bytes, or 520 for the wide code, and never more than the
    // block holds: a wide insert of 100 bytes is read for at most 50 units. A path without a NUL
    // ends at that limit, and an odd last byte of a wide one is dropped.
    std::size_t size = IsAppendCode(code) ? block.cbData : kelotra::kInsertPathSize * (wide ? 2 : 1);
    if (size > block.cbData) size = block.cbData;
    if (wide) {
        const auto* units = static_cast<const wchar_t*>(block.lpData);
        return std::wstring(units, wcsnlen(units, size / 2));
    }
    const auto* bytes = static_cast<const char*>(block.lpData);
    return FromAnsi(std::string(bytes, strnlen(bytes, size)));
}

// Unlike InsertRecord this refuses nothing: a malformed block is logged as far as its bytes go.
LoggedMessage Logged(WindowKind kind, UINT message, WPARAM wParam, LPARAM lParam) {
    LoggedMessage logged;
    logged.window = kind;
    logged.message = message;
    logged.wParam = static_cast<std::int32_t>(wParam);
    if (message != WM_COPYDATA) {
        logged.lParam = static_cast<std::int32_t>(lParam);
        return logged;
    }
    logged.copyData = true;
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (block == nullptr) return logged;
    logged.dwData = static_cast<std::uint32_t>(block->dwData);
    logged.cbData = block->cbData;
    // Where DescribeFileCopyData recognises the block, the path it gave stands and the insert
    // layout is not applied.
    if (block->lpData == nullptr || DescribeFileCopyData(*block, &logged.path)) return logged;
    logged.path = ToUtf8(PathOf(*block));
    if (IsAppendCode(logged.dwData)) return logged;
    const std::size_t at =
        IsWideCode(logged.dwData) ? offsetof(InsertFileWideRecord, position) : offsetof(InsertFileRecord, position);
    // The block may be shorter than the record, so the position is read only when all its bytes
    // arrived. It is copied from its offset, which asks no alignment of the sender's data.
    if (block->cbData >= at + sizeof logged.position) {
        std::memcpy(&logged.position, static_cast<const char*>(block->lpData) + at, sizeof logged.position);
    }
    return logged;
}

// An insert record the stand-in could not read whole (short, no NUL in its
// path field), or a code the profile does not know, inserts nothing and
// answers 0. The player itself checks neither size nor NUL.
std::int32_t InsertRecord(const COPYDATASTRUCT* block) {
    if (block == nullptr || block->lpData == nullptr) return 0;
    const auto code = static_cast<std::uint32_t>(block->dwData);
    std::int32_t position = 0;
    if (code == kelotra::kInsertFileCode && block->cbData >= sizeof(InsertFileRecord)) {
        const auto* record = static_cast<const InsertFileRecord*>(block->lpData);
        // strnlen gives the full field size exactly when it found no NUL; wcsnlen below does the
        // same in UTF-16 units.
        if (strnlen(record->path, sizeof record->path) == sizeof record->path) return 0;
        std::memcpy(&position, &record->position, sizeof position);
    } else if (code == kelotra::kInsertFileWideCode && App().model.Wide() &&
               block->cbData >= sizeof(InsertFileWideRecord)) {
        const auto* record = static_cast<const InsertFileWideRecord*>(block->lpData);
        if (wcsnlen(reinterpret_cast<const wchar_t*>(record->path), kelotra::kInsertPathSize) ==
            kelotra::kInsertPathSize) {
            return 0;
        }
        std::memcpy(&position, &record->position, sizeof position);
    } else {
        return 0;
    }
    // The position goes to the model as the client sent it, with no range check here, and the
    // answer is 1 whatever the model made of it.
    App().model.Insert(position, Expand(PathOf(*block)));
    return 1;
}

// The main window's appends: the ANSI one in the player's profiles, the
// wide one only where the wide requests are known.
std::int32_t AppendRecord(const COPYDATASTRUCT* block) {
    if (block == nullptr || block->lpData == nullptr || !WinampLike()) return 0;
    const auto code = static_cast<std::uint32_t>(block->dwData);
    if (code != kAppendCode && !(code == kAppendWideCode && App().model.Wide())) return 0;
    // Position -1 asks for the end of the list.
    App().model.Insert(-1, Expand(PathOf(*block)));
    return 1;
}

// The player's open-file dialog: modal, so the button's sender waits until
// someone closes it. A file chosen there is added and played.
void OpenFileDialog(HWND owner) {
    wchar_t file[kDialogFileUnits] = {};
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // The literal's own terminator follows the written \0, which makes the double NUL that ends a
    // filter list.
    dialog.lpstrFilter = L"All files\0*.*\0";
    dialog.lpstrFile = file;
    dialog.nMaxFile = kDialogFileUnits;
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY;
    // Cancelling and failing both end here, with the list unchanged.
    if (!GetOpenFileNameW(&dialog)) return;
    Model& model = App().model;
    // Counted after the dialog, because its message loop lets clients change the list while it is
    // open. The old count is the index of the first new entry: with 5 entries in the list it is 5.
    const std::int32_t first = static_cast<std::int32_t>(model.entries().size());
    model.Insert(-1, Expand(file));
    // Nothing starts if no entry was added, or if a client began playback while the dialog was
    // open.
    if (static_cast<std::int32_t>(model.entries().size()) > first && model.status() == Status::Stopped) {
        model.Start(first);
    }
}

// Window handles have only 32 significant bits, in a 64-bit process too, so the cast loses
// nothing.
std::int32_t HandleNumber(HWND window) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window)); }

std::int32_t MainRequest(std::int32_t number, std::int32_t argument) {
    // The model gives its unknown answer to the window, restart and rating requests, so they must
    // be caught before it is asked. An absent window has a null handle and so answers 0.
    if (App().model.KnowsWindowRequest() && number == static_cast<std::int32_t>(PlayerRequest::WindowHandle)) {
        if (argument == kelotra::kWindowPlaylistEditor) return HandleNumber(WindowOf(WindowKind::Playlist));
        return argument == kelotra::kWindowEqualizer ? HandleNumber(gEqualizer) : 0;
    }
    if (WinampLike() && number == static_cast<std::int32_t>(PlayerRequest::Restart)) {
        // Refused, the player stays and still answers 0.
        if (!App().closingRefused) RestartPlayer();
        return 0;
    }
    std::int32_t rating = 0;
    if (AnswerRatingRequest(number, argument, &rating)) return rating;
    return App().model.Request(number, argument);
}

std::int32_t Answer(WindowKind kind, UINT message, WPARAM wParam, LPARAM lParam) {
    Model& model = App().model;
    // A pointer only when the message is WM_COPYDATA; for others lParam is a plain number, so each
    // use below tests the message first.
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (kind == WindowKind::Main && message == WM_USER) {
        // The request number is in lParam and its argument in wParam, hence the swapped order.
        return MainRequest(static_cast<std::int32_t>(lParam), static_cast<std::int32_t>(wParam));
    }
    // Press runs for every WM_COMMAND to the main window, as part of this condition; the dialog
    // opens only when it asks for one. LOWORD drops the notification code and keeps the command
    // identifier. Either way the answer is the 0 at the end.
    if (kind == WindowKind::Main && message == WM_COMMAND && model.Press(LOWORD(wParam)) == Pressed::OpenFileDialog) {
        OpenFileDialog(WindowOf(WindowKind::Main));
    }
    std::int32_t answered = 0;
    // File copy data gets the first look; only what it does not claim is tried as an append.
    if (kind == WindowKind::Main && message == WM_COPYDATA && block != nullptr &&
        AnswerFileCopyData(WindowOf(WindowKind::Main), wParam, *block, &answered)) {
        return answered;
    }
    if (kind == WindowKind::Main && message == WM_COPYDATA) return AppendRecord(block);
    if (kind == WindowKind::Playlist && message == WM_COPYDATA) return InsertRecord(block);
    if (kind == WindowKind::Playlist && message == WM_USER && wParam == kelotra::kDeleteEntryCode) {
        model.Remove(static_cast<std::int32_t>(lParam));
    }
    return 0;
}

// Log, answer from the model, let the script replace the answer, then run
// what the script wants done once this message has been handled: all before
// the sender gets its reply.
LRESULT Deliver(WindowKind kind, UINT message, WPARAM wParam, LPARAM lParam) {
    WaitOutHang();
    Standin& app = App();
    const std::size_t number = app.log.Add(Logged(kind, message, wParam, lParam));
    const std::string key = KeyOf(kind, message, wParam, lParam);
    // The model acts even when a scripted reply is waiting: the script replaces the number the
    // sender sees, not the effect of the message.
    std::int32_t reply = Answer(kind, message, wParam, lParam);
    std::int32_t scripted = 0;
    if (!key.empty() && app.script.NextReply(key, &scripted)) reply = scripted;
    // Before the script's commands, so that they run with the caption and the model's editorOpen
    // already matching this message.
    Refresh();
    for (const std::string& command : app.script.TakeDue(key, number)) RunCommand(command);
    // Without this, a client's next message could come in before the posted
    // hang and be answered after it, late.
    HangAfterAnswering(reply);
    // Closing the player's editor closes the player; the emulation's closes
    // alone. A player that refuses to quit keeps both.
    const bool closesPlayer = kind == WindowKind::Main || (kind == WindowKind::Playlist && WinampLike());
    // WM_CLOSE never reaches the default procedure, which would destroy the window by itself, so a
    // refusal only has to do nothing here. The refusal does not hold for a window that closes
    // alone.
    if (message == WM_CLOSE && closesPlayer && !app.closingRefused)
        ClosePlayer();
    else if (message == WM_CLOSE && !closesPlayer)
        SetPresent(kind, false);
    return reply;
}

// The caption in the window's own character set, unscrolled.
LRESULT OwnText(WPARAM size, LPARAM buffer, bool wide) {
    const std::wstring caption = App().Caption();
    if (wide) {
        // Also keeps size - 1 below from wrapping around to a huge limit.
        if (size == 0) return 0;
        // The size includes the closing NUL: a size of 5 for "Winamp" copies "Wina" and answers 4.
        // The ANSI branch counts bytes in the same way.
        const std::size_t length = caption.size() < size - 1 ? caption.size() : size - 1;
        std::wmemcpy(reinterpret_cast<wchar_t*>(buffer), caption.data(), length);
        reinterpret_cast<wchar_t*>(buffer)[length] = L'\0';
        return static_cast<LRESULT>(length);
    }
    const std::string ansi = ToAnsi(caption);
    if (size == 0) return 0;
    const std::size_t length = ansi.size() < size - 1 ? ansi.size() : size - 1;
    std::memcpy(reinterpret_cast<char*>(buffer), ansi.data(), length);
    reinterpret_cast<char*>(buffer)[length] = '\0';
    return static_cast<LRESULT>(length);
}

LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool wide) {
    WindowKind kind;
    const auto fallBack = [&] {
        return wide ? DefWindowProcW(window, message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
    };
    if (!KindOfWindow(window, &kind)) return fallBack();
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        Paint(kind, window, dc);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_PRINTCLIENT) {  // a screenshot: the same picture, into its bitmap
        Paint(kind, window, reinterpret_cast<HDC>(wParam));
        return 0;
    }
    if (message == WM_SIZE) {  // other rows fit: all of them are drawn again
        ForgetRows(kind);
        InvalidateRect(window, nullptr, TRUE);
    }
    if (message == WM_DESTROY) {
        gWindows[static_cast<int>(kind)] = nullptr;
        return 0;
    }
    // The player answers WM_GETTEXT itself, but leaves WM_GETTEXTLENGTH to
    // the default: the length of the text shown, scrolled or not.
    if (kind == WindowKind::Main && message == WM_GETTEXT) return OwnText(wParam, lParam, wide);
    if (IsClientMessage(message)) return Deliver(kind, message, wParam, lParam);
    return fallBack();
}

// The two procedures differ only in the flag, which picks the default procedure and the form of
// the caption that WM_GETTEXT returns.
LRESULT CALLBACK WindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Handle(window, message, wParam, lParam, true);
}

LRESULT CALLBACK WindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Handle(window, message, wParam, lParam, false);
}

// Replacing the procedure with the ANSI or the wide call makes the window an
// ANSI or a Unicode window.
void SetCharacterSet(HWND window, bool wide) {
    if (wide)
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProcW));
    else
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProcA));
}

void PlaceTopLevel(HWND window, WindowKind kind) {
    const Placement& at = PlacementOf(kind);
    // SWP_FRAMECHANGED makes Windows apply the new style to the border; a changed style alone does
    // not redraw it.
    SetWindowPos(window, nullptr, at.x, at.y, at.width, at.height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL CALLBACK CancelDialog(HWND window, LPARAM) {
    char className[16];
    // "#32770" is the system's class for dialog boxes. A longer class name is cut to 15 characters
    // and cannot match by accident.
    if (GetClassNameA(window, className, sizeof className) != 0 && std::string(className) == "#32770") {
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    }
    // TRUE goes on to the next window, so every dialog of the thread is cancelled.
    return TRUE;
}

}  // namespace

void SetMainWindowClass(const std::wstring& name) { gMainClass = name; }

const std::wstring& MainWindowClass() { return gMainClass; }

bool RegisterWindowClasses(HINSTANCE instance) {
    gInstance = instance;
    for (const WindowKind kind : kWindowKinds) {
        const std::wstring name = ClassOf(kind);
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = WindowProcW;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = name.c_str();
        if (RegisterClassW(&windowClass) == 0) return false;
    }
    WNDCLASSW frameClass = {};
    frameClass.lpfnWndProc = DefWindowProcW;
    frameClass.hInstance = instance;
    frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    frameClass.lpszClassName = kFrameClass;
    if (RegisterClassW(&frameClass) == 0) return false;
    WNDCLASSW equalizerClass = {};
    equalizerClass.lpfnWndProc = DefWindowProcW;
    equalizerClass.hInstance = instance;
    equalizerClass.lpszClassName = kEqualizerClass;
    return RegisterClassW(&equalizerClass) != 0;
}

bool OpenWindows() {
    // Has to come first: SetPresent would otherwise only note the request again.
    gOpened = true;
    for (const WindowKind kind : kWindowKinds) {
        if (!gWanted[static_cast<int>(kind)]) continue;
        SetPresent(kind, true);
        if (gHidden[static_cast<int>(kind)]) SetShown(kind, false);
    }
    // Only a main window that was wanted and is missing counts as failure; the others may fail
    // unnoticed.
    return !gWanted[static_cast<int>(WindowKind::Main)] || WindowOf(WindowKind::Main) != nullptr;
}

void SetPresent(WindowKind kind, bool present) {
    if (!gOpened) {
        gWanted[static_cast<int>(kind)] = present;
        return;
    }
    if (kind == WindowKind::Main) SetEqualizerPresent(present);
    HWND& window = gWindows[static_cast<int>(kind)];
    if (!present) {
        if (window != nullptr) DestroyWindow(window);
        if (kind == WindowKind::Playlist) HostEditor();
        return;
    }
    if (window != nullptr) return;
    const Placement& at = PlacementOf(kind);
    const std::wstring name = ClassOf(kind);
    window = CreateWindowExW(0, name.c_str(), kind == WindowKind::Main ? L"" : name.c_str(), kTopLevelStyle, at.x, at.y,
                             at.width, at.height, nullptr, nullptr, gInstance, nullptr);
    if (window == nullptr) return;
    ForgetRows(kind);
    SetCharacterSet(window, App().model.Wide());
    if (kind == WindowKind::Playlist) HostEditor();
    ShowWindow(window, SW_SHOWNOACTIVATE);
    Refresh();
}

void SetShown(WindowKind kind, bool shown) {
    if (!gOpened) gHidden[static_cast<int>(kind)] = !shown;
    // The model's editorOpen is not touched here; it follows at the next Refresh.
    if (HWND window = WindowOf(kind)) ShowWindow(window, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
}

HWND WindowOf(WindowKind kind) { return gWindows[static_cast<int>(kind)]; }

void ApplyCharacterSet() {
    for (const WindowKind kind : kWindowKinds) {
        if (HWND window = WindowOf(kind)) SetCharacterSet(window, App().model.Wide());
    }
    gCaptionOf = nullptr;  // set the caption anew, in the new character set
    Refresh();
}

void HostEditor() {
    HWND editor = WindowOf(WindowKind::Playlist);
    // The steps below compare what is there with this wish and change only what differs, so
    // calling again is harmless, with or without an editor.
    const bool hosted = editor != nullptr && App().skin == Skin::Modern;
    if (hosted && gFrame == nullptr) {
        const Placement& at = PlacementOf(WindowKind::Playlist);
        gFrame = CreateWindowExW(0, kFrameClass, L"Kelotra stand-in: modern skin", kTopLevelStyle, at.x, at.y, at.width,
                                 at.height, nullptr, nullptr, gInstance, nullptr);
        ShowWindow(gFrame, SW_SHOWNOACTIVATE);
    }
    if (hosted && GetParent(editor) != gFrame) {
        // Writing GWL_STYLE replaces every style bit, the visible one included, so it is read
        // first and put back.
        const bool shown = IsWindowVisible(editor) != 0;
        SetWindowLongPtrW(editor, GWL_STYLE,
                          static_cast<LONG_PTR>(WS_CHILD | WS_CLIPSIBLINGS | (shown ? WS_VISIBLE : 0)));
        // Windows wants WS_CHILD set before a window gets a parent and removed only after it has
        // lost it, hence the opposite order in the branch below.
        SetParent(editor, gFrame);
        RECT inside;
        GetClientRect(gFrame, &inside);
        MoveWindow(editor, 0, 0, inside.right, inside.bottom, TRUE);
    }
    if (!hosted && editor != nullptr && GetParent(editor) != nullptr) {
        const bool shown = IsWindowVisible(editor) != 0;
        SetParent(editor, nullptr);
        SetWindowLongPtrW(editor, GWL_STYLE, static_cast<LONG_PTR>(kTopLevelStyle | (shown ? WS_VISIBLE : 0)));
        PlaceTopLevel(editor, WindowKind::Playlist);
    }
    // Last, because destroying the frame destroys its children: the editor must have moved out by
    // now.
    if (!hosted && gFrame != nullptr) {
        DestroyWindow(gFrame);
        gFrame = nullptr;
    }
}

HWND SkinFrame() { return gFrame; }

void Refresh() {
    HWND editor = WindowOf(WindowKind::Playlist);
    App().model.editorOpen = editor != nullptr && IsWindowVisible(editor) != 0;
    SignalSongChanges();
    if (HWND main = WindowOf(WindowKind::Main)) {
        const std::wstring caption = App().ShownCaption();
        if (main != gCaptionOf || caption != gCaptionSet) {
            if (IsWindowUnicode(main))
                SetWindowTextW(main, caption.c_str());
            else
                SetWindowTextA(main, ToAnsi(caption).c_str());
            gCaptionOf = main;
            gCaptionSet = caption;
        }
    }
    for (const WindowKind kind : kWindowKinds) {
        if (HWND window = WindowOf(kind)) InvalidateChangedRows(kind, window);
    }
}

void ClosePlayer() {
    for (const WindowKind kind : kWindowKinds) SetPresent(kind, false);
    // This only queues the end of the message loop, so the WM_CLOSE being handled still gets its
    // reply.
    if (App().exitOnClose) PostQuitMessage(0);
}

void RestartPlayer() {
    for (const WindowKind kind : kWindowKinds) {
        // Noted before SetPresent destroys the window and empties its slot.
        gReopen[static_cast<int>(kind)] = WindowOf(kind) != nullptr;
        SetPresent(kind, false);
    }
    if (App().exitOnClose) {
        gSuccessorDue = true;
        PostQuitMessage(0);
    } else {
        gRestarting = true;
    }
}

void FinishRestart() {
    if (!gRestarting) return;
    // Cleared first, so that a call made while the windows reopen finds nothing left to do.
    gRestarting = false;
    // Before the windows, so that their first Refresh shows the new player's state and not the old
    // one's.
    App().model.Restarted();
    for (const WindowKind kind : kWindowKinds) {
        if (gReopen[static_cast<int>(kind)]) SetPresent(kind, true);
    }
}

bool SuccessorDue() { return gSuccessorDue; }

// Looks only at the calling thread's windows, so it must be called on the thread that opened the
// dialog, which its message loop makes possible.
void CloseOpenDialog() { EnumThreadWindows(GetCurrentThreadId(), CancelDialog, 0); }

}  // namespace standin
