#include "standin/drawing.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "standin/standin.h"
#include "standin/text.h"

namespace standin {
namespace {

constexpr int kMargin = 8;
constexpr int kRowGap = 2;
constexpr int kKinds = 3;

// The first entry each window shows: it moves only as far as it must to
// keep the list position in view, as the editor scrolls to it.
std::int32_t gFirstEntry[kKinds] = {};
// Each window's rows as last drawn or marked for drawing.
std::vector<std::wstring> gMarked[kKinds];

int RowHeight() {
    static const int height = [] {
        HDC dc = GetDC(nullptr);
        HGDIOBJ before = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, before);
        ReleaseDC(nullptr, dc);
        return static_cast<int>(metrics.tmHeight) + kRowGap;
    }();
    return height;
}

struct Fit {
    std::size_t rows = 0;   // every row that shows, at least in part
    std::size_t whole = 0;  // those that show whole
};

Fit RowsThatFit(HWND window) {
    RECT client;
    if (!GetClientRect(window, &client) || client.bottom <= kMargin) return {};
    const int height = client.bottom - kMargin;
    return {static_cast<std::size_t>((height + RowHeight() - 1) / RowHeight()),
            static_cast<std::size_t>(height / RowHeight())};
}

std::wstring Clock(std::int32_t seconds) {
    if (seconds < 0) return L"live";
    wchar_t text[32];
    std::swprintf(text, 32, L"%d:%02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
    return text;
}

std::wstring EntryRow(const Model& model, std::int32_t i) {
    const Entry& entry = model.entries()[static_cast<std::size_t>(i)];
    const wchar_t* marker = i == model.index() ? L"> " : L"   ";
    return marker + std::to_wstring(i + 1) + L". " + entry.title + L"  (" +
           (entry.read ? Clock(entry.lengthSeconds) : L"?") + L")  " + entry.file +
           (i == model.playing() ? L"  [playing]" : L"");
}

// At most `rows` entries, from the window's first one; the list position
// is kept among the `whole` rows that show whole.
void AddEntryRows(WindowKind kind, std::size_t rows, std::size_t whole, std::vector<std::wstring>* lines) {
    const Model& model = App().model;
    const auto count = static_cast<std::int32_t>(model.entries().size());
    const auto shown = static_cast<std::int32_t>(rows);
    const auto kept = std::max(static_cast<std::int32_t>(whole), 1);
    if (shown == 0) return;
    if (count == 0) {
        lines->push_back(L"(empty playlist)");
        return;
    }
    std::int32_t& first = gFirstEntry[static_cast<int>(kind)];
    const std::int32_t position = std::max(model.index(), 0);
    if (position < first) first = position;
    if (position >= first + kept) first = position - kept + 1;
    // A window's worth to the end, as a list view keeps its last page full.
    first = std::clamp(first, 0, std::max(count - kept, 0));
    for (std::int32_t i = first; i < count && i < first + shown; ++i) lines->push_back(EntryRow(model, i));
}

std::vector<std::wstring> StatusRows(const Model& model) {
    const Entry* entry = model.AtPosition();
    wchar_t version[16];
    std::swprintf(version, 16, L"0x%X", static_cast<unsigned>(model.version));
    const Skin skin = App().skin;
    return {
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
}

// What the window shows now: the main window its state and then entries,
// the editor entries; never more rows than fit.
std::vector<std::wstring> Rows(WindowKind kind, HWND window) {
    const Fit fit = RowsThatFit(window);
    std::vector<std::wstring> rows;
    if (kind == WindowKind::Studio) rows = {L"Winamp 3.x stand-in (class Studio)"};
    if (kind == WindowKind::Main) rows = StatusRows(App().model);
    if (rows.size() > fit.rows) rows.resize(fit.rows);
    const std::size_t whole = fit.whole > rows.size() ? fit.whole - rows.size() : 0;
    if (kind != WindowKind::Studio) AddEntryRows(kind, fit.rows - rows.size(), whole, &rows);
    return rows;
}

RECT RowRect(HWND window, std::size_t row) {
    RECT rect;
    GetClientRect(window, &rect);
    rect.top = kMargin + static_cast<LONG>(row) * RowHeight();
    rect.bottom = rect.top + RowHeight();
    return rect;
}

}  // namespace

void Paint(WindowKind kind, HWND window, HDC dc) {
    const std::vector<std::wstring> rows = Rows(kind, window);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RECT at = RowRect(window, i);
        TextOutW(dc, kMargin, at.top, rows[i].c_str(), static_cast<int>(rows[i].size()));
    }
}

void InvalidateChangedRows(WindowKind kind, HWND window) {
    std::vector<std::wstring> rows = Rows(kind, window);
    std::vector<std::wstring>& marked = gMarked[static_cast<int>(kind)];
    for (std::size_t i = 0; i < std::max(rows.size(), marked.size()); ++i) {
        if (i < rows.size() && i < marked.size() && rows[i] == marked[i]) continue;
        const RECT at = RowRect(window, i);
        InvalidateRect(window, &at, TRUE);
    }
    marked = std::move(rows);
}

void ForgetRows(WindowKind kind) { gMarked[static_cast<int>(kind)].clear(); }

}  // namespace standin
