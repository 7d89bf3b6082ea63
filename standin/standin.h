// The stand-in's whole state, shared by its windows and its control channel.
// One thread owns it: every message and every command runs on it in turn.
#pragma once

#include <string>

#include "standin/message_log.h"
#include "standin/model.h"
#include "standin/script.h"
#include "standin/tags.h"

namespace standin {

enum class Scroll { Off, Running, Fixed };
// Classic: the playlist editor is a top-level window. Modern: a skin hosts
// it as a child of a frame window, where FindWindow does not see it.
enum class Skin { Classic, Modern };

struct Standin {
    Model model;
    Script script;
    MessageLog log;
    Tags tags;
    std::uint32_t songChangesSignalled = 0;  // the caption writes broadcast so far
    bool exitOnClose = true;                 // WM_CLOSE and restart end the process, as they end the player
    bool closingRefused = false;             // exit disabled, or a plug-in that refuses to quit
    bool fixedCaption = false;               // the caption is `caption`, not the model's
    std::wstring caption;
    Scroll scroll = Scroll::Off;
    std::size_t scrollOffset = 0;
    Skin skin = Skin::Classic;

    void Reset() { *this = Standin(); }
    // The caption unscrolled, as the player's own WM_GETTEXT answers it.
    std::wstring Caption() const { return fixedCaption ? caption : model.Caption(); }
    // The caption as the window shows it: when scrolling, its tail, " *** ",
    // and the whole caption again.
    std::wstring ShownCaption() const;
};

Standin& App();

}  // namespace standin
