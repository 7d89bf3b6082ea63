// GetFileNameDialog: the standard open-file dialog, for one existing media
// file or playlist, its full path handed back to the host.
#include <cstdint>

#include "frame/commands.h"
#include "frame/text.h"
#include "player/link.h"

namespace kelotra {
namespace {

constexpr std::uint32_t kFileBufferSize = 2048;

constexpr std::uint32_t kOfnHideReadOnly = 0x4;
constexpr std::uint32_t kOfnFileMustExist = 0x1000;
constexpr std::uint32_t kOfnExplorer = 0x80000;
constexpr std::uint32_t kDialogFlags = kOfnExplorer | kOfnFileMustExist | kOfnHideReadOnly;

constexpr char kDockKeyword[] = "dock";

// Description and pattern in turn, each ended by a NUL; the literal's own NUL
// closes the block.
constexpr char kMediaFileFilter[] =
    "All Supported Files\0*.M3U;*.CDA;*.MP3;*.MP2;*.MP1;*.AAC;*.OGG;*.WAV;*.WMA\0"
    "Playlist Files (*.M3U)\0*.M3U\0"
    "CDDA Audio Tracks (*.CDA)\0*.CDA\0"
    "MPEG Audio Files (*.MP3;*.MP2;*.MP1;*.AAC)\0*.MP3;*.MP2;*.MP1;*.AAC\0"
    "Ogg Files (*.OGG)\0*.OGG\0"
    "Windows Waveform (WAV)\0*.WAV\0"
    "Windows Media Audio File (*.WMA)\0*.WMA\0"
    "All Files (*.*)\0*.*\0";

}  // namespace

void GetFileNameDialog(char* ioText) {
    if (FindMainWindow() == nullptr) return SetResultText(ioText, "0");
    char file[kFileBufferSize] = {};  // the file name box starts empty
    platform::OpenFileRequest request{};
    request.lStructSize = platform::kOpenFileRequestSize;
    // The one keyword compared unfolded: "Dock" leaves the dialog unowned.
    if (TextEquals(ioText, kDockKeyword)) request.hwndOwner = platform::GetActiveWindow();
    request.lpstrFilter = kMediaFileFilter;
    request.lpstrFile = file;
    request.nMaxFile = kFileBufferSize;
    request.Flags = kDialogFlags;
    if (!platform::GetOpenFileNameA(request)) return SetResultText(ioText, "2");
    SetResultText(ioText, file);
}

}  // namespace kelotra
