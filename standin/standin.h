// The stand-in's whole state, shared by its windows and its control channel.
// One thread owns it: every message and every command runs on it in turn.
#pragma once

#include <string>

#include "standin/message_log.h"
#include "standin/model.h"
#include "standin/script.h"

namespace standin {

enum class Scroll { Off, Running, Fixed };

struct Standin {
    Model model;
    Script script;
    MessageLog log;
    bool exitOnClose = true;    // WM_CLOSE ends the process, as it ends the player
    bool fixedCaption = false;  // the caption is `caption`, not the model's
    std::string caption;
    Scroll scroll = Scroll::Off;
    std::size_t scrollOffset = 0;

    void Reset() { *this = Standin(); }
    // The caption as the main window shows it: the model's or the fixed one,
    // rotated through " *** " when scrolling.
    std::string ShownCaption() const;
};

Standin& App();

}  // namespace standin
