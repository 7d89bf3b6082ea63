#include "standin/message_log.h"

#include <cstdio>

namespace standin {
namespace {

// Enough for a search through a 50,000-entry list and more: what a reader
// of the log checks is every message, and a log cut short would hide some.
// Past it the later messages are not kept.
constexpr std::size_t kMaxMessages = 200000;

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 32 && c != '%') {
            out += c;
            continue;
        }
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", byte);
        out += escape;
    }
    return out;
}

}  // namespace

const char* KindName(WindowKind kind) {
    switch (kind) {
        case WindowKind::Playlist: return "playlist";
        case WindowKind::Studio: return "studio";
        case WindowKind::Main: break;
    }
    return "main";
}

bool KindNamed(const std::string& name, WindowKind* kind) {
    for (const WindowKind candidate : kWindowKinds) {
        if (name == KindName(candidate)) {
            *kind = candidate;
            return true;
        }
    }
    return false;
}

std::size_t MessageLog::Add(LoggedMessage message) {
    if (messages_.size() < kMaxMessages) messages_.push_back(std::move(message));
    return ++counted_;
}

std::string MessageLog::Text() const {
    std::string text;
    for (const LoggedMessage& m : messages_) {
        text +=
            std::string(KindName(m.window)) + '\t' + std::to_string(m.message) + '\t' + std::to_string(m.wParam) + '\t';
        if (m.copyData) {
            text += "*\t" + std::to_string(m.dwData) + '\t' + std::to_string(m.cbData) + '\t' +
                    std::to_string(m.position) + '\t' + Escaped(m.path);
        } else {
            text += std::to_string(m.lParam);
        }
        text += '\n';
    }
    return text;
}

}  // namespace standin
