// GetTitle and GetTitleUtf8: the song title, the raw caption, or the
// player's state in English, Finnish or as a number; the twin reads the
// caption as UTF-16 and answers in UTF-8, by the same steps.
#include "commands/playback/title.h"

#include <cstddef>
#include <cstring>

#include "frame/code_page.h"
#include "frame/commands.h"
#include "frame/text.h"
#include "frame/utf8.h"
#include "player/link.h"

namespace kelotra {
namespace {

constexpr std::size_t kTitleMarkerLength = sizeof kTitleMarker - 1;
constexpr std::size_t kCaptionBufferSize = 2048;

// One state in the three languages of the report.
struct StateTexts {
    const char* english;
    const char* finnish;
    const char* number;
};

// Every state a report can name, in one encoding of the host's.
struct ReportTexts {
    StateTexts unsupportedPlayer;
    StateTexts playerNotRunning;
    StateTexts playerStopped;
    StateTexts unknownState;
};

// The Finnish texts as Windows-1252 bytes for the ANSI command, as UTF-8 for
// its twin; the rest is ASCII, the same in both.
constexpr ReportTexts kAnsiTexts = {
    {"Winamp 3.x is not supported!", "Winamp 3.x ei ole tuettu!", "3"},
    {"Winamp 2.x/5.x is not running!", "Winamp 2.x/5.x ei ole p\xE4\xE4ll\xE4!", "0"},
    {"Stopped", "Pys\xE4ytetty", "1"},
    {"Very Very Unknown Error :)", "Todella Todella Outo Virhe :)", "2"},
};
constexpr ReportTexts kUtf8Texts = {
    kAnsiTexts.unsupportedPlayer,
    {"Winamp 2.x/5.x is not running!", "Winamp 2.x/5.x ei ole p\xC3\xA4\xC3\xA4ll\xC3\xA4!", "0"},
    {"Stopped", "Pys\xC3\xA4ytetty", "1"},
    kAnsiTexts.unknownState,
};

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

template <typename Char>
bool IsMarkerAt(const Char* text) {
    for (std::size_t i = 0; i < kTitleMarkerLength; ++i) {
        if (FoldAsciiLetter(text[i]) != static_cast<Char>(FoldAsciiLetter(kTitleMarker[i]))) return false;
    }
    return true;
}

// The first dash in text[0, count), or null: memchr's pace for bytes, four
// units a step for UTF-16.
const char* FindDash(const char* text, std::size_t count) {
    return static_cast<const char*>(std::memchr(text, kTitleMarker[0], count));
}
const char16_t* FindDash(const char16_t* text, std::size_t count) { return FindUnit(text, kTitleMarker[0], count); }

std::size_t LengthOf(const char* text) { return std::strlen(text); }
std::size_t LengthOf(const char16_t* text) {
    std::size_t length = 0;
    while (text[length] != 0) ++length;
    return length;
}

// The position of the last marker, or `length` when there is none. The
// marker's dash has no letter case, so only a dash can start it: each dash
// up to the last place the marker fits is tried in turn, the last match
// wins, and the stretches between dashes are crossed at FindDash's pace.
template <typename Char>
std::size_t FindLastMarker(const Char* caption, std::size_t length) {
    if (length < kTitleMarkerLength) return length;
    const std::size_t end = length - kTitleMarkerLength + 1;  // one past the last place it fits
    std::size_t found = length;
    for (std::size_t from = 0; from < end;) {
        const Char* dash = FindDash(caption + from, end - from);
        if (dash == nullptr) break;
        const auto at = static_cast<std::size_t>(dash - caption);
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

// A caption, or the title cut out of it: where it starts and how many units
// it has; a NUL follows them.
template <typename Char>
struct CaptionText {
    const Char* start;
    std::size_t length;
};

// ExtractSongTitle's steps on a caption whose length is known.
template <typename Char>
CaptionText<Char> CutSongTitle(Char* caption, std::size_t length) {
    std::size_t cut = FindLastMarker(caption, length);
    if (cut != length) {
        while (cut > 0 && caption[cut - 1] == ' ') --cut;
    }
    caption[cut] = 0;
    for (std::size_t i = 0; i < cut; ++i) {
        if (IsWhiteSpace(caption[i])) return {caption + i + 1, cut - i - 1};
    }
    return {caption, cut};
}

int GetWindowText(Window window, char* caption, int size) { return platform::GetWindowTextA(window, caption, size); }
int GetWindowText(Window window, char16_t* caption, int size) {
    return platform::GetWindowTextW(window, caption, size);
}

std::size_t LengthWithin(const char* text, std::size_t count) {
    const void* nul = std::memchr(text, '\0', count);
    return nul == nullptr ? count : static_cast<std::size_t>(static_cast<const char*>(nul) - text);
}
std::size_t LengthWithin(const char16_t* text, std::size_t count) { return Utf16Length(text, count); }

std::size_t WholeLength(const char* text, std::size_t length) { return WholeAnsiLength(text, length); }
std::size_t WholeLength(const char16_t* text, std::size_t length) { return WholeUtf16Length(text, length); }

// The ANSI command reads the caption as the code page gives it, its twin as
// UTF-16, both the same way: the count the system gives is the units it
// copied, and nothing past them is used, so the buffer needs no clearing
// first (4 KB of the twin's, twice a call); a read from a window that has
// just vanished gives the count 0. The count comes back.
template <typename Char>
std::size_t ReadCaption(Window window, Char (&caption)[kCaptionBufferSize]) {
    const int count = GetWindowText(window, caption, static_cast<int>(kCaptionBufferSize));
    const std::size_t written = count > 0 ? static_cast<std::size_t>(count) : 0;
    return written < kCaptionBufferSize ? written : kCaptionBufferSize - 1;
}

// The caption read: as far as the first 0 within the count, without a last
// character that the buffer's end cut; a 0 after it. Only the read that is
// used is measured.
template <typename Char>
CaptionText<Char> EndCaption(Char* caption, std::size_t count) {
    const std::size_t length = WholeLength(caption, LengthWithin(caption, count));
    caption[length] = 0;
    return {caption, length};
}

// A caption or title as the result: the bytes as they are, or the UTF-16
// units as UTF-8, cut at a character's end when longer than the buffer.
void SetResultCaption(char* ioText, CaptionText<char> text) { SetResultText(ioText, text.start); }
void SetResultCaption(char* ioText, CaptionText<char16_t> text) { SetResultUtf8(ioText, text.start, text.length); }

// GetTitle's whole report, read through the caption of `Char`.
template <typename Char>
void ReportTitle(char* ioText, const ReportTexts& texts) {
    LowercaseAscii(ioText);
    if (TextEquals(ioText, "check")) return ReportStateCode(ioText);
    const Language language = LanguageOf(ioText);
    const Window window = FindMainWindow();
    if (window == nullptr) {
        return SetResultText(
            ioText, InLanguage(StudioIsRunning() ? texts.unsupportedPlayer : texts.playerNotRunning, language));
    }
    Char caption[kCaptionBufferSize];
    const std::size_t count = ReadCaption(window, caption);
    if (TextEquals(ioText, "force")) return SetResultCaption(ioText, EndCaption(caption, count));
    if (QueryPlaybackState(window) == PlaybackState::Stopped) {
        return SetResultText(ioText, InLanguage(texts.playerStopped, language));
    }
    if (QueryPlaybackState(window) == PlaybackState::Playing || QueryPlaybackState(window) == PlaybackState::Paused) {
        Char titleCaption[kCaptionBufferSize];
        const CaptionText<Char> read = EndCaption(titleCaption, ReadCaption(window, titleCaption));
        return SetResultCaption(ioText, CutSongTitle(titleCaption, read.length));
    }
    SetResultText(ioText, InLanguage(texts.unknownState, language));
}

}  // namespace

template <typename Char>
const Char* ExtractSongTitle(Char* caption) {
    return CutSongTitle(caption, LengthOf(caption)).start;
}

template const char* ExtractSongTitle(char* caption);
template const char16_t* ExtractSongTitle(char16_t* caption);

void GetTitle(char* ioText) { ReportTitle<char>(ioText, kAnsiTexts); }

void GetTitleUtf8(char* ioText) { ReportTitle<char16_t>(ioText, kUtf8Texts); }

}  // namespace kelotra
