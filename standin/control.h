// The control channel through which tests and script authors set the
// stand-in up and read it back (README.md lists the commands).
//
// A hidden window of class kControlClass takes one command per WM_COPYDATA:
// the command's text in lpData (fields separated by tabs), cbData its length.
// Before SendMessage returns, the reply text is written, NUL-terminated, at
// the start of the shared memory block named kReplyBlockPrefix followed by
// the stand-in's process id; the message answers 1, or 0 for a refused
// command, whose reply then says why.
#pragma once

#include <windows.h>

#include <string>

namespace standin {

inline constexpr char kControlClass[] = "Kelotra Standin Control";
inline constexpr char kReplyBlockPrefix[] = "KelotraStandinReply.";
inline constexpr DWORD kReplyBlockSize = 1 << 20;

bool StartControl(HINSTANCE instance);

// Runs one command; `reply` receives its answer or the reason it was refused.
bool RunCommand(const std::string& command, std::string* reply = nullptr);

// Stops answering for `milliseconds` once the current message is answered.
void HangAfterReply(int milliseconds);
// Sleeps out a hang that has begun; the player's windows call it before
// they answer anything.
void WaitOutHang();

}  // namespace standin
