// kelotra-call: a console host for kelotra.dll, so that batch files and other
// scripts can drive the player without a scripting host of their own.
//
//   kelotra-call GetTitle fi     raw mode: the library's commands by their
//                                PascalCase export names, results byte for byte
//   kelotra-call now             verb mode: lower-case verbs of a player controller
//   kelotra-call --version       the release
//
// The library is loaded from the program's own folder, never from the search
// path, so the copy beside the program is the one that answers.
#include <cstring>

#include "frame/release.h"
#include "tools/kelotra-call/output.h"
#include "tools/kelotra-call/raw.h"
#include "tools/kelotra-call/suggest.h"
#include "tools/kelotra-call/verbs.h"

// Arguments such as *.mp3 reach the commands as written.
extern "C" {
int _dowildcard = 0;
}

int main(int argc, char** argv) {
    // The release this program came with; GetVersio names the command contract.
    // What follows the option is ignored, as other programs' --version does.
    if (argc >= 2 && std::strcmp(argv[1], controller::kVersionOption) == 0) {
        return controller::Output(controller::Encoding::kUtf8).Line("kelotra-call " KELOTRA_RELEASE) ? 0 : 1;
    }
    if (argc >= 2 && controller::IsVerbModeWord(argv[1])) return controller::RunVerbs();
    return controller::RunRaw();
}
