#pragma once
// The screen's DPI as the player's windows use it: they are per-monitor DPI aware, so they
// size themselves by it instead of being stretched by the system.
namespace Platform {
// The DPI of the primary monitor, where forms open: its own (the per-monitor value of
// Windows 8.1 and later, from shcore.dll when the system has it), else the system's.
int PrimaryMonitorDpi();
} // namespace Platform
