// The probe's conclusions in plain words: each finding one line, its head
// (the words before the first colon) naming it, the rest saying what it
// means for a script and what to do.
#pragma once

#include <string>
#include <vector>

#include "tools/kelotra-call/probe/library.h"
#include "tools/kelotra-call/probe/player_windows.h"
#include "tools/kelotra-call/probe/registry.h"

namespace controller {

using Findings = std::vector<std::string>;

void FindLibraryFaults(const LibraryFacts& library, Findings& findings);
void FindDesktopFaults(const std::vector<PlayerWindow>& windows, Findings& findings);
void FindRegistryFaults(const InstallValue& value, Findings& findings);

}  // namespace controller
