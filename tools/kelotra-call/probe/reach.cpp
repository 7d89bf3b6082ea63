/*
 * Sends the first main window one version request and gives true only on a refusal; with no
 * window, it gives false.
 */
#include "tools/kelotra-call/probe/reach.h"

#include "player/link.h"
#include "tools/kelotra-call/probe/player_windows.h"

namespace controller {

bool PlayerRefusesUs() {
    const HWND main = FindWindowA(kelotra::kMainWindowClass, nullptr);
    return main != nullptr && AskVersion(main).state == Answer::Refused;
}

}  // namespace controller
