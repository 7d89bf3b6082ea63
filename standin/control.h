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
#include <vector>

namespace standin {

inline constexpr char kControlClass[] = "Kelotra Standin Control";
inline constexpr char kReplyBlockPrefix[] = "KelotraStandinReply.";
// Room for the entries of a list of 50,000 and more, or a long log.
inline constexpr DWORD kReplyBlockSize = 32 << 20;

bool StartControl(HINSTANCE instance);
// Closes the channel: a client looking for a stand-in finds this one no more.
void StopControl();

// Runs one command; `reply` receives its answer or the reason it was refused.
bool RunCommand(const std::string& command, std::string* reply = nullptr);

// A refused command's answer: false, with the reason in `reply`.
inline bool Refuse(std::string* reply, const std::string& why) {
    *reply = why;
    return false;
}

// The fields of a command (split at tabs) or the lines of a reply.
inline std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1) {
        parts.push_back(text.substr(start, end - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Stops answering for `milliseconds` once the current message is answered.
void HangAfterReply(int milliseconds);
// Sleeps out a hang that has begun; the player's windows call it before
// they answer anything.
void WaitOutHang();
// A hang asked for while a client's message is handled: that message is
// answered at once and the hang begins, before anything else can arrive.
void HangAfterAnswering(LRESULT reply);

}  // namespace standin
