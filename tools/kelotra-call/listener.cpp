#include "tools/kelotra-call/listener.h"

namespace controller {

Listener OpenListener(WindowCalls& calls) {
    Listener listener;
    listener.message = calls.RegisterMessage(kSongChangeName);
    if (listener.message == 0) return listener;
    listener.window = calls.CreateHiddenWindow();
    // A refusal changes nothing for a follower of the player's own level.
    if (listener.window != 0) calls.ChangeWindowMessageFilterEx(listener.window, listener.message, kMessageFilterAllow);
    return listener;
}

}  // namespace controller
