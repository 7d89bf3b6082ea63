// The player's windows: the main window ("Winamp v1.x"), the playlist editor
// ("Winamp PE") and a Winamp 3.x window ("Studio"), each created and
// destroyed on request, answering the player's messages from the model.
#pragma once

#include <windows.h>

#include "standin/message_log.h"

namespace standin {

bool RegisterWindowClasses(HINSTANCE instance);

// Creates or destroys the window; a new one is shown.
void SetPresent(WindowKind kind, bool present);
HWND WindowOf(WindowKind kind);  // null when absent

// Brings the main window's caption up to date and repaints every window.
void Refresh();

// What WM_CLOSE does: the windows go, and the process too unless told to stay.
void ClosePlayer();

}  // namespace standin
