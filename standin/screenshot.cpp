/*
 * Draws the visible windows into one bitmap in memory and writes it to disk as a PNG.
 * SaveScreenshot collects the windows, takes the rectangle around them as the picture's bounds,
 * has Draw fill the pixels, then encodes and writes them; the first step that fails ends the run
 * with a reason. Window positions come in screen coordinates and are shifted by the bounds before
 * drawing, so the bounds must be set before Draw is called.
 */
#include "standin/screenshot.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "standin/control.h"
#include "standin/png.h"
#include "standin/windows.h"

namespace standin {
namespace {

constexpr COLORREF kBackdrop = RGB(58, 110, 165);  // between the windows, as a desktop
constexpr UINT kCaptionStyle = DC_ACTIVE | DC_TEXT | DC_GRADIENT;

// Width and height are derived from the bounds, which are therefore the only size to keep right.
// Draw fills the pixels, row after row without gaps.
struct Picture {
    RECT bounds = {};  // on the screen
    std::vector<std::uint32_t> pixels;
    LONG width() const { return bounds.right - bounds.left; }
    LONG height() const { return bounds.bottom - bounds.top; }
};

std::vector<HWND> ShownWindows() {
    std::vector<HWND> shown;
    // The order of the kinds is also the drawing order: where windows overlap, the later kind
    // covers the earlier one, whatever their order on the screen.
    for (const WindowKind kind : kWindowKinds) {
        HWND window = WindowOf(kind);
        if (window != nullptr && IsWindowVisible(window)) shown.push_back(window);
    }
    return shown;
}

RECT Bounds(const std::vector<HWND>& windows) {
    RECT bounds = {};
    for (HWND window : windows) {
        RECT rect;
        GetWindowRect(window, &rect);
        // UnionRect ignores an empty rectangle, so the zero start does not pull the screen's
        // origin into the result. With no windows the bounds stay empty, which SaveScreenshot
        // refuses.
        UnionRect(&bounds, &bounds, &rect);
    }
    return bounds;
}

RECT Offset(RECT rect, const RECT& bounds) {
    // With bounds starting at -200, on a monitor to the left, a window at -150 lands at 50 in the
    // picture.
    OffsetRect(&rect, -bounds.left, -bounds.top);
    return rect;
}

// The client area on the screen.
RECT ClientRect(HWND window) {
    RECT rect;
    GetClientRect(window, &rect);
    // The rectangle is passed as two points, its top left and bottom right corners.
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// WM_PRINT leaves the frame out under Wine, so the frame is drawn here with
// the system's own edge and caption.
void DrawFrame(HDC dc, HWND window, const RECT& bounds) {
    RECT frame;
    GetWindowRect(window, &frame);
    frame = Offset(frame, bounds);
    const RECT client = Offset(ClientRect(window), bounds);
    FillRect(dc, &frame, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    // The left border's width serves for the top as well. With the client area 4 pixels in and 23
    // down, the caption fills rows 4 to 22; a client area that starts right under the border
    // leaves none to draw.
    const LONG border = client.left - frame.left;
    RECT caption = {frame.left + border, frame.top + border, frame.right - border, client.top};
    if (caption.bottom > caption.top) DrawCaption(window, dc, &caption, kCaptionStyle);
}

// The window paints its client area itself, clipped to it, at its place.
void DrawClient(HDC dc, HWND window, const RECT& bounds) {
    const RECT client = Offset(ClientRect(window), bounds);
    HRGN clip = CreateRectRgnIndirect(&client);
    // The DC keeps a copy of the region, so the original can be deleted at once. Clip regions are
    // in device units, so moving the origin below does not shift this one.
    SelectClipRgn(dc, clip);
    DeleteObject(clip);
    POINT origin;
    // The window paints from its own 0,0; the moved origin puts that point at the client area's
    // corner in the picture.
    SetViewportOrgEx(dc, client.left, client.top, &origin);
    PrintWindow(window, dc, PW_CLIENTONLY);
    // Origin and clip go back before the next window, whose frame would otherwise be shifted and
    // cut off.
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    SelectClipRgn(dc, nullptr);
}

// False when the system gives no bitmap to draw in.
bool Draw(const std::vector<HWND>& windows, Picture* picture) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture->width();
    info.bmiHeader.biHeight = -picture->height();  // rows from the top, as the PNG has them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;  // 0x00RRGGBB a pixel
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    const bool ready = bitmap != nullptr && dc != nullptr;
    if (ready) {
        HGDIOBJ before = SelectObject(dc, bitmap);
        const RECT all = {0, 0, picture->width(), picture->height()};
        HBRUSH backdrop = CreateSolidBrush(kBackdrop);
        FillRect(dc, &all, backdrop);
        DeleteObject(backdrop);
        for (HWND window : windows) {
            DrawFrame(dc, window, picture->bounds);
            DrawClient(dc, window, picture->bounds);
        }
        // GDI may hold drawing calls back in a batch; they must be finished before the bitmap's
        // memory is read directly.
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        // Rows of 32-bit pixels need no padding, so the whole image is one run of width * height
        // values.
        picture->pixels.assign(pixels, pixels + static_cast<std::size_t>(picture->width()) * picture->height());
        // A bitmap cannot be deleted while a DC has it selected, so the DC gets its first one
        // back.
        SelectObject(dc, before);
    }
    if (dc != nullptr) DeleteDC(dc);
    if (bitmap != nullptr) DeleteObject(bitmap);
    return ready;
}

bool WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // An existing file is emptied here already, so a write that fails afterwards loses the old
    // picture too.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool whole =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    // Closing counts as part of the write: if it fails, the file is removed as an incomplete one
    // is.
    const bool closed = CloseHandle(file) != 0;
    if (whole && closed) return true;
    DeleteFileA(path.c_str());
    return false;
}

}  // namespace

bool SaveScreenshot(const std::string& path, std::string* reply) {
    const std::vector<HWND> windows = ShownWindows();
    Picture picture;
    picture.bounds = Bounds(windows);
    if (picture.width() <= 0 || picture.height() <= 0) return Refuse(reply, "no window is shown");
    if (!Draw(windows, &picture)) return Refuse(reply, "cannot draw the windows");
    const std::vector<std::uint8_t> png =
        EncodePng(static_cast<std::uint32_t>(picture.width()), static_cast<std::uint32_t>(picture.height()),
                  picture.pixels.data());
    if (png.empty()) return Refuse(reply, "the windows are too large for one picture");
    if (!WriteWhole(path, png)) return Refuse(reply, "cannot write " + path);
    return true;
}

}  // namespace standin
