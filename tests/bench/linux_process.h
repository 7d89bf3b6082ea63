// The Linux side of the processes under Wine: each Wine process is a Linux
// process, and its CPU time in /proc keeps growing where the Windows process
// times (GetProcessTimes) stop after start-up. Read through Wine's Z: drive.
#pragma once

#include <string>
#include <vector>

namespace bench {

// The Linux processes of this program's Wine prefix whose program (the first
// word of the command line, its folder left out) begins with `program`,
// compared without case: "kelotra-call.exe", "wineserver".
std::vector<int> PrefixProcesses(const std::string& program);

// User and system time together, in Linux clock ticks; -1 once it is gone.
long long CpuTicks(int pid);

// Ticks over a window of `windowUs` as a share of one core, in per cent.
double CorePercent(long long ticks, int clockTicks, double windowUs);

}  // namespace bench
