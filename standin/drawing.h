// Draws the player's state into its windows, so that a person can watch a
// script drive it. A window shows rows of text: the main window the state
// and then entries, the editor entries; only the rows that fit are made or
// drawn, as the player's editor draws only what is in view, so a long list
// costs nothing beyond them.
#pragma once

#include <windows.h>

#include "standin/message_log.h"

namespace standin {

// Draws the window's rows into `dc` (its own, or a screenshot's).
void Paint(WindowKind kind, HWND window, HDC dc);

// Marks for repainting only the rows whose text changed since the window
// was last drawn or marked: a message that changes nothing in view costs
// no drawing.
void InvalidateChangedRows(WindowKind kind, HWND window);

// The window was made, resized or re-hosted: all of it is drawn afresh.
void ForgetRows(WindowKind kind);

}  // namespace standin
