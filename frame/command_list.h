// Every exported command, in ascending byte order of its name: the order of
// the export table and its ordinals. The exports, the command-line host and
// the tests all iterate over this one list.
#pragma once

#define KELOTRA_COMMANDS(X) \
    X(CloseWinamp)          \
    X(Control)              \
    X(GetMode)              \
    X(GetVersio)            \
    X(RestartWinamp)
