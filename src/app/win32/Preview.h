#pragma once
// The preview in the display settings' small monitor: the picture stretched over the client
// area of the given window (which belongs to another process), following its size.
#include <windows.h>

#include "core/Bitmap32.h"

// Draws at once, then again every 100 ms at the window's current client size while it is
// visible, and returns when the window is gone.
void ShowPreview(HWND parent, const TBitmap32& picture);
