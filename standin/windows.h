// The player's windows: the main window ("Winamp v1.x"), the playlist editor
// ("Winamp PE") and a Winamp 3.x window ("Studio"), each created and
// destroyed on request, answering the player's messages from the model.
// They are Unicode windows where the profile has the wide requests, ANSI
// windows otherwise; under the modern skin the editor is a child of a frame
// window of the stand-in's own.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "standin/message_log.h"

namespace standin {

// WM_COPYDATA to the main window: append a path, ANSI or UTF-16. The library
// never sends them; a script author's own tools may.
inline constexpr std::uint32_t kAppendCode = 100;
inline constexpr std::uint32_t kAppendWideCode = 1100;

// The main window's class, "Winamp v1.x" unless renamed, as the player's
// /CLASS renames it (the other windows keep theirs); set before the classes
// are registered.
inline constexpr std::size_t kMainClassMostUnits = 63;
void SetMainWindowClass(const std::wstring& name);
const std::wstring& MainWindowClass();

bool RegisterWindowClasses(HINSTANCE instance);
// Opens the windows the start-up commands left asked for (main window and
// editor unless told otherwise); until then SetPresent and SetShown only
// note what they are asked. False when the main window could not be made.
bool OpenWindows();

// Creates or destroys the window; a new one is shown.
void SetPresent(WindowKind kind, bool present);
void SetShown(WindowKind kind, bool shown);
HWND WindowOf(WindowKind kind);  // null when absent

// After a profile change: the windows take its character set.
void ApplyCharacterSet();
// After a skin change or a new editor: the editor hosted in the frame
// window (modern) or top-level (classic).
void HostEditor();
HWND SkinFrame();  // null unless the modern skin hosts an editor

// Brings the main window's caption up to date and repaints the rows that changed.
void Refresh();

// What WM_CLOSE does: the windows go, and the process too unless told to stay.
void ClosePlayer();

// A restart: the windows go at once. Then either the process ends and a new
// one is due (SuccessorDue), or, told to stay, this process becomes the new
// player at FinishRestart(), which commands and the clock call first.
void RestartPlayer();
void FinishRestart();
bool SuccessorDue();

// Cancels an open-file dialog the player has open.
void CloseOpenDialog();

}  // namespace standin
