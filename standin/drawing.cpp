#include "standin/drawing.h"

#include <cwchar>
#include <string>
#include <vector>

#include "standin/standin.h"
#include "standin/text.h"

namespace standin {
namespace {

constexpr int kMargin = 8;

std::wstring Clock(std::int32_t seconds) {
    if (seconds < 0) return L"live";
    wchar_t text[32];
    std::swprintf(text, 32, L"%d:%02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
    return text;
}

std::vector<std::wstring> PlaylistLines(const Model& model) {
    std::vector<std::wstring> lines;
    if (model.entries().empty()) lines.push_back(L"(empty playlist)");
    for (std::size_t i = 0; i < model.entries().size(); ++i) {
        const Entry& entry = model.entries()[i];
        const bool playing = static_cast<std::int32_t>(i) == model.playing();
        const wchar_t* marker = static_cast<std::int32_t>(i) == model.index() ? L"> " : L"   ";
        lines.push_back(marker + std::to_wstring(i + 1) + L". " + entry.title + L"  (" +
                        (entry.read ? Clock(entry.lengthSeconds) : L"?") + L")  " + entry.file +
                        (playing ? L"  [playing]" : L""));
    }
    return lines;
}

std::vector<std::wstring> MainLines(const Model& model) {
    const Entry* entry = model.AtPosition();
    wchar_t version[16];
    std::swprintf(version, 16, L"0x%X", static_cast<unsigned>(model.version));
    const Skin skin = App().skin;
    std::vector<std::wstring> lines = {
        L"Player stand-in, " + FromAnsi(ProfileName(model.profile())) + L" profile, version " + version +
            (skin == Skin::Modern ? L", modern skin" : L", classic skin"),
        L"",
        L"Status:   " + FromAnsi(StatusName(model.status())),
        L"Listed:   " + (entry ? std::to_wstring(model.index() + 1) + L". " + entry->title : std::wstring(L"none")),
        L"Position: " + Clock(model.positionMs() / 1000) + (model.clockFrozen ? L"  (clock frozen)" : L""),
        L"Volume:   " + std::to_wstring(model.volume()) + L" of 255",
        std::wstring(L"Shuffle:  ") + (model.shuffle ? L"on" : L"off") + L"    Repeat: " +
            (model.repeat ? L"on" : L"off"),
        L"Messages: " + std::to_wstring(App().log.size()) + L" logged",
        L"",
    };
    for (const std::wstring& line : PlaylistLines(model)) lines.push_back(line);
    return lines;
}

}  // namespace

void Paint(WindowKind kind, HDC dc) {
    const Model& model = App().model;
    std::vector<std::wstring> lines;
    if (kind == WindowKind::Main) lines = MainLines(model);
    if (kind == WindowKind::Playlist) lines = PlaylistLines(model);
    if (kind == WindowKind::Studio) lines = {L"Winamp 3.x stand-in (class Studio)"};
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    int y = kMargin;
    for (const std::wstring& line : lines) {
        TextOutW(dc, kMargin, y, line.c_str(), static_cast<int>(line.size()));
        y += metrics.tmHeight + 2;
    }
}

}  // namespace standin
