#pragma once
// The kinds of form controls on Windows: for the kind of each class's row (config/FormClasses.h)
// how a control of the kind is made (its window, or, for one that paints on the window it
// stands in, its pictures and size), how it is painted, and where the controls nested in it
// stand. A new kind is one more entry of WidgetOf and the functions it names.
#include <windows.h>

#include "app/win32/FormControl.h"
#include "app/win32/FormPaint.h"

// The window class of a form's panels and pages, whose procedure is the form window's; the
// form window registers it.
extern const char FormPanelClass[];

// What making one control has from the form window that holds the tree.
struct TWidgetSite {
  HWND Form = nullptr;   // the form's window, which runs the form's timers
  HWND Host = nullptr;   // the window the control stands in
  TScaleRatio Scale;     // the form's, for its pictures
  void* Owner = nullptr; // handed to the procedure of a window of FormPanelClass
  UINT_PTR TimerId = 0;  // a timer's id among the form window's timers
};

// Where the controls nested in a control of the kind are built.
enum class TNesting {
  None,     // nowhere: it holds no others, or they are made with it
  InWindow, // inside its window, when it has one
  OnPages,  // a page control's: on a page window for each tab sheet
};

struct TWidget {
  // Makes the control: a windowed kind makes its window inside the host (none for a kind that
  // is made elsewhere: a form below the root, a tab sheet outside a page control) and throws
  // EError when Windows refuses it; a windowless kind takes its pictures and size; a timer
  // starts.
  void (*Make)(const TWidgetSite& site, TFormControl& c);
  // Paints a windowless control over the window it stands on, or a panel's frame over the
  // panel's own background; null for a kind that its window paints.
  void (*Paint)(TPaintTarget& t, TFormControl& c, const RECT& area, COLORREF background);
  TNesting Nested;
};
TWidget WidgetOf(TControlKind kind);
