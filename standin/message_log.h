// Every message a client sent to the stand-in's player windows, in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

enum class WindowKind { Main, Playlist, Studio };
inline constexpr WindowKind kWindowKinds[] = {WindowKind::Main, WindowKind::Playlist, WindowKind::Studio};

const char* KindName(WindowKind kind);  // "main", "playlist", "studio"
bool KindNamed(const std::string& name, WindowKind* kind);

struct LoggedMessage {
    WindowKind window = WindowKind::Main;
    std::uint32_t message = 0;
    std::int32_t wParam = 0;
    std::int32_t lParam = 0;  // a WM_COPYDATA's lParam points into the sender: not kept
    // WM_COPYDATA, decoded as the player's insert record.
    bool copyData = false;
    std::uint32_t dwData = 0;
    std::uint32_t cbData = 0;
    std::int32_t position = 0;  // 0 when the block is too short to hold it
    std::string path;           // up to its NUL, at most the record's 260 bytes
};

class MessageLog {
public:
    // Numbers the message from 1 on since the last Clear().
    std::size_t Add(LoggedMessage message);
    void Clear() {
        messages_.clear();
        counted_ = 0;
    }
    std::size_t size() const { return messages_.size(); }
    const std::vector<LoggedMessage>& messages() const { return messages_; }

    // One line per message: window, message, wParam, lParam ("*" for
    // WM_COPYDATA, then dwData, cbData, position, path), tab-separated. Bytes
    // below 32 and '%' in the path are written as %HH.
    std::string Text() const;

private:
    std::vector<LoggedMessage> messages_;
    std::size_t counted_ = 0;
};

}  // namespace standin
