// Why the library found no player although a main window is open: the one
// request the verbs send the player themselves, and only then.
#pragma once

namespace controller {

// Whether the first main window refuses this program's messages: it runs
// with higher rights (as administrator) than this program.
bool PlayerRefusesUs();

}  // namespace controller
