// GetFileNameDialog and its twin GetFileNameDialogUtf8: the standard
// open-file dialog, for one existing media file or playlist, its full path
// handed back to the host; the twin shows the wide dialog and answers in UTF-8.
#include <cstdint>

#include "frame/commands.h"
#include "frame/text.h"
#include "frame/utf8.h"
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
// closes the block. Written once, for both dialogs.
#define KELOTRA_MEDIA_FILE_FILTER                                                  \
    "All Supported Files\0*.M3U;*.CDA;*.MP3;*.MP2;*.MP1;*.AAC;*.OGG;*.WAV;*.WMA\0" \
    "Playlist Files (*.M3U)\0*.M3U\0"                                              \
    "CDDA Audio Tracks (*.CDA)\0*.CDA\0"                                           \
    "MPEG Audio Files (*.MP3;*.MP2;*.MP1;*.AAC)\0*.MP3;*.MP2;*.MP1;*.AAC\0"        \
    "Ogg Files (*.OGG)\0*.OGG\0"                                                   \
    "Windows Waveform (WAV)\0*.WAV\0"                                              \
    "Windows Media Audio File (*.WMA)\0*.WMA\0"                                    \
    "All Files (*.*)\0*.*\0"
constexpr char kMediaFileFilter[] = KELOTRA_MEDIA_FILE_FILTER;
constexpr char16_t kWideMediaFileFilter[] = u"" KELOTRA_MEDIA_FILE_FILTER;
#undef KELOTRA_MEDIA_FILE_FILTER

const char* MediaFileFilter(const char*) { return kMediaFileFilter; }
const char16_t* MediaFileFilter(const char16_t*) { return kWideMediaFileFilter; }

bool ShowDialog(const platform::OpenFileRequest& request) { return platform::GetOpenFileNameA(request); }
bool ShowDialog(const platform::OpenFileRequestW& request) { return platform::GetOpenFileNameW(request); }

// The chosen path as the result, whole: the bytes as they are, or the units
// in UTF-8 when that fits the buffer (a cut path would name another file).
// The buffer started all 0, so every unit of it can be read.
bool SetResultPath(char* ioText, const char (&file)[kFileBufferSize]) {
    SetResultText(ioText, file);
    return true;
}
bool SetResultPath(char* ioText, const char16_t (&file)[kFileBufferSize]) {
    return SetResultUtf8Whole(ioText, file, kFileBufferSize);
}

template <typename Char>
void ChooseFile(char* ioText) {
    if (FindMainWindow() == nullptr) return SetResultText(ioText, "0");
    Char file[kFileBufferSize] = {};  // the file name box starts empty
    platform::BasicOpenFileRequest<Char> request{};
    request.lStructSize = platform::kOpenFileRequestSize;
    // The one keyword compared unfolded: "Dock" leaves the dialog unowned.
    if (TextEquals(ioText, kDockKeyword)) request.hwndOwner = platform::GetActiveWindow();
    request.lpstrFilter = MediaFileFilter(file);
    request.lpstrFile = file;
    request.nMaxFile = kFileBufferSize;
    request.Flags = kDialogFlags;
    if (!ShowDialog(request) || !SetResultPath(ioText, file)) SetResultText(ioText, "2");
}

}  // namespace

void GetFileNameDialog(char* ioText) { ChooseFile<char>(ioText); }

void GetFileNameDialogUtf8(char* ioText) { ChooseFile<char16_t>(ioText); }

}  // namespace kelotra
