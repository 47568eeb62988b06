#pragma once
// The kinds of form controls on GTK: for the kind of each class's row (config/FormClasses.h)
// how a control of the kind is made (its widget, or, for one that paints on the host it stands
// in, its pictures and size), how it is painted, and where the controls nested in it stand. A
// new kind is one more entry of WidgetOf and the functions it names.
#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "app/gtk/FormControl.h"
#include "app/gtk/FormPaint.h"

// What making one control has from the form window that holds the tree.
struct TWidgetSite {
  TScaleRatio Scale;    // the form's, for its pictures
  std::string* Css;     // the form's style sheet, which a widget adds its own rules to
  std::string CssName;  // the widget name its rules name
  // A new host for a panel, of its size, painted and driven by the form window.
  std::function<THost&(TFormControl&)> NewHost;
};

enum class TNesting {
  None,     // nowhere: it holds no others
  InHost,   // on its own host (a panel)
  OnPages,  // a page control's: on a page for each tab sheet
};

struct TWidget {
  // Makes the control: a windowed kind makes its widget (none for a kind that is made
  // elsewhere: a form below the root, a tab sheet outside a page control); a windowless kind
  // takes its pictures and size.
  void (*Make)(const TWidgetSite& site, TFormControl& c);
  // Paints a windowless control over the host it stands on, or a panel's frame over the
  // panel's own background; null for a kind that its widget paints.
  void (*Paint)(TPaintTarget& t, TFormControl& c, const TFormRect& area, uint32_t background);
  TNesting Nested;
};
TWidget WidgetOf(TControlKind kind);
