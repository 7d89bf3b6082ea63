// Draws the player's state into its windows, so that a person can watch a
// script drive it.
#pragma once

#include <windows.h>

#include "standin/message_log.h"

namespace standin {

void Paint(WindowKind kind, HDC dc);

}  // namespace standin
