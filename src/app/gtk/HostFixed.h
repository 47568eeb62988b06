#pragma once
// The GTK container of a form's window, panel or tab sheet page: it has a window of its own,
// gives every child exactly the place the form text gave it (GTK's natural sizes never widen a
// control), and paints under its children what its owner draws there: the background and the
// windowless controls.
#include <gtk/gtk.h>

#include <functional>

struct THostPainter {
  // Paints the host's background and windowless controls; the children are drawn over it.
  std::function<void(GtkWidget* host, cairo_t* cr)> Paint;
};

// A new host of `width` x `height` pixels (what it asks of its parent), painted by `painter`
// (not owned; it outlives the widget).
GtkWidget* HostFixedNew(int width, int height, THostPainter* painter);
// Puts `child` into the host at x, y with the size width x height.
void HostFixedPut(GtkWidget* host, GtkWidget* child, int x, int y, int width, int height);
// The size the host asks for.
void HostFixedSetSize(GtkWidget* host, int width, int height);
