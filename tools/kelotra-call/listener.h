// The follower's hidden window, opened through the few calls into Windows
// that it needs, which tests replace: so that what it asks of the system is
// checked natively, the message filter above all (Windows keeps a player's
// messages from a window of higher integrity unless the window lets them in).
#pragma once

#include <cstdint>

namespace controller {

inline constexpr wchar_t kSongChangeName[] = L"WinampSongChange";
// MSGFLT_ALLOW: the window takes the message from any level.
inline constexpr std::uint32_t kMessageFilterAllow = 1;

class WindowCalls {
public:
    // RegisterWindowMessageW.
    virtual std::uint32_t RegisterMessage(const wchar_t* name) = 0;
    // A top-level window that is never shown (a message-only one would miss
    // broadcasts); 0 when the system refused one.
    virtual std::uintptr_t CreateHiddenWindow() = 0;
    // ChangeWindowMessageFilterEx(window, message, action, NULL).
    virtual bool ChangeWindowMessageFilterEx(std::uintptr_t window, std::uint32_t message, std::uint32_t action) = 0;

protected:
    ~WindowCalls() = default;
};

struct Listener {
    std::uint32_t message = 0;  // the signal's; 0: none
    std::uintptr_t window = 0;  // 0: none, and nothing is heard
};

// Registers the signal, opens the window and lets the signal in from a
// player of lower integrity, so that an elevated follower still hears it.
Listener OpenListener(WindowCalls& calls);

}  // namespace controller
