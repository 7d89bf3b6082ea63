// GetTitle: the song title, the raw caption, or the player's state in
// English, Finnish or as a number.
#include "commands/playback/title.h"

#include <cstddef>
#include <cstring>

#include "frame/commands.h"
#include "frame/text.h"
#include "player/link.h"

namespace kelotra {
namespace {

constexpr std::size_t kTitleMarkerLength = sizeof kTitleMarker - 1;
constexpr int kCaptionBufferSize = 2048;

// One state in the three languages of the report; the Finnish texts are
// Windows-1252 bytes.
struct StateTexts {
    const char* english;
    const char* finnish;
    const char* number;
};

constexpr StateTexts kUnsupportedPlayer = {"Winamp 3.x is not supported!", "Winamp 3.x ei ole tuettu!", "3"};
constexpr StateTexts kPlayerNotRunning = {"Winamp 2.x/5.x is not running!", "Winamp 2.x/5.x ei ole p\xE4\xE4ll\xE4!",
                                          "0"};
constexpr StateTexts kPlayerStopped = {"Stopped", "Pys\xE4ytetty", "1"};
constexpr StateTexts kUnknownState = {"Very Very Unknown Error :)", "Todella Todella Outo Virhe :)", "2"};

enum class Language { English, Finnish, Number };

Language LanguageOf(const char* mode) {
    if (TextEquals(mode, "fi")) return Language::Finnish;
    if (TextEquals(mode, "num")) return Language::Number;
    return Language::English;
}

const char* InLanguage(const StateTexts& texts, Language language) {
    switch (language) {
        case Language::Finnish: return texts.finnish;
        case Language::Number: return texts.number;
        default: return texts.english;
    }
}

bool IsMarkerAt(const char* text) {
    for (std::size_t i = 0; i < kTitleMarkerLength; ++i) {
        if (FoldAsciiLetter(text[i]) != FoldAsciiLetter(kTitleMarker[i])) return false;
    }
    return true;
}

// The position of the last marker, or `length` when there is none. The
// marker's dash has no letter case, so only a dash can start it: each dash
// up to the last place the marker fits is tried in turn, the last match
// wins, and the stretches between dashes are crossed at memchr's pace.
std::size_t FindLastMarker(const char* caption, std::size_t length) {
    if (length < kTitleMarkerLength) return length;
    const std::size_t end = length - kTitleMarkerLength + 1;  // one past the last place it fits
    std::size_t found = length;
    for (std::size_t from = 0; from < end;) {
        const void* dash = std::memchr(caption + from, kTitleMarker[0], end - from);
        if (dash == nullptr) break;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(dash) - caption);
        if (IsMarkerAt(caption + at)) found = at;
        from = at + 1;
    }
    return found;
}

// "check": a state code alone, numbered differently from "num".
void ReportStateCode(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    if (QueryPlaybackState(window) == PlaybackState::Stopped) return SetResultText(ioText, "1");
    if (QueryPlaybackState(window) == PlaybackState::Playing) return SetResultText(ioText, "2");
    if (QueryPlaybackState(window) == PlaybackState::Paused) return SetResultText(ioText, "3");
    SetResultText(ioText, "0");
}

// Each buffer starts empty, so a read from a window that has just vanished
// yields the empty caption.
void ReadCaption(Window window, char (&caption)[kCaptionBufferSize]) {
    caption[0] = '\0';
    platform::GetWindowTextA(window, caption, kCaptionBufferSize);
}

}  // namespace

const char* ExtractSongTitle(char* caption) {
    const std::size_t length = std::strlen(caption);
    std::size_t cut = FindLastMarker(caption, length);
    if (cut != length) {
        while (cut > 0 && caption[cut - 1] == ' ') --cut;
    }
    caption[cut] = '\0';
    for (std::size_t i = 0; i < cut; ++i) {
        if (IsWhiteSpace(caption[i])) return caption + i + 1;
    }
    return caption;
}

void GetTitle(char* ioText) {
    LowercaseAscii(ioText);
    if (TextEquals(ioText, "check")) return ReportStateCode(ioText);
    const Language language = LanguageOf(ioText);
    const Window window = FindMainWindow();
    if (window == nullptr) {
        return SetResultText(ioText, InLanguage(StudioIsRunning() ? kUnsupportedPlayer : kPlayerNotRunning, language));
    }
    char caption[kCaptionBufferSize];
    ReadCaption(window, caption);
    if (TextEquals(ioText, "force")) return SetResultText(ioText, caption);
    if (QueryPlaybackState(window) == PlaybackState::Stopped) {
        return SetResultText(ioText, InLanguage(kPlayerStopped, language));
    }
    if (QueryPlaybackState(window) == PlaybackState::Playing || QueryPlaybackState(window) == PlaybackState::Paused) {
        char titleCaption[kCaptionBufferSize];
        ReadCaption(window, titleCaption);
        return SetResultText(ioText, ExtractSongTitle(titleCaption));
    }
    SetResultText(ioText, InLanguage(kUnknownState, language));
}

}  // namespace kelotra
