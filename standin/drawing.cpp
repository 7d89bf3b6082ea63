#include "standin/drawing.h"

#include <cstdio>
#include <string>
#include <vector>

#include "standin/standin.h"

namespace standin {
namespace {

constexpr int kMargin = 8;

std::string Clock(std::int32_t seconds) {
    if (seconds < 0) return "live";
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
    return text;
}

std::vector<std::string> PlaylistLines(const Model& model) {
    std::vector<std::string> lines;
    if (model.entries().empty()) lines.push_back("(empty playlist)");
    for (std::size_t i = 0; i < model.entries().size(); ++i) {
        const Entry& entry = *model.entries()[i];
        const char* marker = static_cast<std::int32_t>(i) == model.index() ? "> " : "   ";
        lines.push_back(marker + std::to_string(i + 1) + ". " + entry.title + "  (" + Clock(entry.lengthSeconds) +
                        ")  " + entry.file);
    }
    return lines;
}

std::vector<std::string> MainLines(const Model& model) {
    const Entry* entry = model.Current();
    char version[16];
    std::snprintf(version, sizeof version, "0x%X", static_cast<unsigned>(model.version));
    std::vector<std::string> lines = {
        std::string("Player stand-in, ") + ProfileName(model.profile()) + " profile, version " + version,
        "",
        std::string("Status:   ") + StatusName(model.status()),
        "Entry:    " + (entry ? std::to_string(model.index() + 1) + ". " + entry->title : std::string("none")),
        "Position: " + Clock(model.positionMs() / 1000) + " / " + (entry ? Clock(entry->lengthSeconds) : "-") +
            (model.clockFrozen ? "  (clock frozen)" : ""),
        "Volume:   " + std::to_string(model.volume()) + " of 255",
        std::string("Shuffle:  ") + (model.shuffle ? "on" : "off") + "    Repeat: " + (model.repeat ? "on" : "off"),
        "Messages: " + std::to_string(App().log.size()) + " logged",
        "",
    };
    for (const std::string& line : PlaylistLines(model)) lines.push_back(line);
    return lines;
}

}  // namespace

void Paint(WindowKind kind, HDC dc) {
    const Model& model = App().model;
    std::vector<std::string> lines;
    if (kind == WindowKind::Main) lines = MainLines(model);
    if (kind == WindowKind::Playlist) lines = PlaylistLines(model);
    if (kind == WindowKind::Studio) lines = {"Winamp 3.x stand-in (class Studio)"};
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    int y = kMargin;
    for (const std::string& line : lines) {
        TextOutA(dc, kMargin, y, line.c_str(), static_cast<int>(line.size()));
        y += metrics.tmHeight + 2;
    }
}

}  // namespace standin
