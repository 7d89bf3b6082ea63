/*
 * Answers with a fixed version text that overwrites the host's argument unread.
 */
#include "frame/commands.h"
#include "frame/text.h"

namespace kelotra {

inline constexpr char kLibraryVersion[] = "2.6";

void GetVersio(char* ioText) { SetResultText(ioText, kLibraryVersion); }

}  // namespace kelotra
