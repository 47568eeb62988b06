/*
 * A GtkFixed subclass that gives children stored places and sizes instead of the sizes they ask
 * for. HostFixedPut attaches a TPlace to the child, and SizeAllocate reads it back on each layout.
 * Draw calls the owner's painter first and then the parent class, so child widgets appear over the
 * painted background.
 */
#include "app/gtk/HostFixed.h"

#include <algorithm>

namespace {
// X windows are at most 32767 pixels a side and stand within 16 bits of their parent; a form
// text's larger places are cut to these.
constexpr int MaxSide = 16384, MaxOffset = 16384;

// A child's place relative to its host, already cut to the limits; the child owns it as object
// data.
struct TPlace {
  int X, Y, Width, Height;
};

GQuark PlaceQuark() {
  static GQuark quark = g_quark_from_static_string("lagoon-host-place");
  return quark;
}
} // namespace

extern "C" {
// The parent struct must come first, since GObject treats a pointer to this as a pointer to a
// GtkFixed.
struct LagoonHostFixed {
  GtkFixed Parent;
  int Width, Height;
  THostPainter* Painter;
};
struct LagoonHostFixedClass {
  GtkFixedClass ParentClass;
};
}

G_DEFINE_TYPE(LagoonHostFixed, lagoon_host_fixed, GTK_TYPE_FIXED)

namespace {
LagoonHostFixed* HostOf(GtkWidget* w) {
  return G_TYPE_CHECK_INSTANCE_CAST(w, lagoon_host_fixed_get_type(), LagoonHostFixed);
}

// Minimum and natural are the same, and the children are not asked, so their sizes cannot widen
// the host.
void PreferredWidth(GtkWidget* w, gint* minimum, gint* natural) {
  *minimum = *natural = HostOf(w)->Width;
}

void PreferredHeight(GtkWidget* w, gint* minimum, gint* natural) {
  *minimum = *natural = HostOf(w)->Height;
}

// Replaces GtkFixed's layout without calling it, as that would size children by their own
// requests.
void SizeAllocate(GtkWidget* w, GtkAllocation* allocation) {
  gtk_widget_set_allocation(w, allocation);
  int originX = allocation->x, originY = allocation->y;
  if (gtk_widget_get_has_window(w)) {
    // Before it is realized the widget has no GDK window to move.
    if (gtk_widget_get_realized(w))
      gdk_window_move_resize(gtk_widget_get_window(w), allocation->x, allocation->y,
                             allocation->width, allocation->height);
    // Children are placed relative to the host's own window, so its position in the parent must
    // not be added again.
    originX = originY = 0;
  }
  GList* children = gtk_container_get_children(GTK_CONTAINER(w));
  for (GList* at = children; at; at = at->next) {
    GtkWidget* child = GTK_WIDGET(at->data);
    if (!gtk_widget_get_visible(child)) continue;
    auto* place = static_cast<TPlace*>(g_object_get_qdata(G_OBJECT(child), PlaceQuark()));
    GtkRequisition ignored;
    // GTK expects a widget to be measured before it is allocated; the answer is not used.
    gtk_widget_get_preferred_size(child, &ignored, nullptr);
    // A child added without HostFixedPut has no place and gets one pixel at the origin.
    GtkAllocation a{originX, originY, 1, 1};
    if (place) a = {originX + place->X, originY + place->Y, std::max(place->Width, 1),
                    std::max(place->Height, 1)};
    gtk_widget_size_allocate(child, &a);
  }
  g_list_free(children);
}

gboolean Draw(GtkWidget* w, cairo_t* cr) {
  LagoonHostFixed* host = HostOf(w);
  if (host->Painter && host->Painter->Paint) host->Painter->Paint(w, cr);
  return GTK_WIDGET_CLASS(lagoon_host_fixed_parent_class)->draw(w, cr);
}
} // namespace

static void lagoon_host_fixed_class_init(LagoonHostFixedClass* cls) {
  GtkWidgetClass* widget = GTK_WIDGET_CLASS(cls);
  widget->get_preferred_width = PreferredWidth;
  widget->get_preferred_height = PreferredHeight;
  widget->size_allocate = SizeAllocate;
  widget->draw = Draw;
}

static void lagoon_host_fixed_init(LagoonHostFixed* host) {
  host->Width = host->Height = 0;
  host->Painter = nullptr;
  // A GtkFixed has no window by default; the host needs one to receive the pointer events chosen
  // below.
  gtk_widget_set_has_window(GTK_WIDGET(host), TRUE);
  gtk_widget_add_events(GTK_WIDGET(host), GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                              GDK_BUTTON_RELEASE_MASK | GDK_LEAVE_NOTIFY_MASK |
                                              GDK_ENTER_NOTIFY_MASK | GDK_SCROLL_MASK);
}

// The size is cut to 0..MaxSide, so 20000 becomes 16384; 0 is allowed, as for tab pages. The
// reference returned is floating.
GtkWidget* HostFixedNew(int width, int height, THostPainter* painter) {
  auto* host = static_cast<LagoonHostFixed*>(g_object_new(lagoon_host_fixed_get_type(), nullptr));
  host->Width = std::clamp(width, 0, MaxSide);
  host->Height = std::clamp(height, 0, MaxSide);
  host->Painter = painter;
  return GTK_WIDGET(host);
}

void HostFixedPut(GtkWidget* host, GtkWidget* child, int x, int y, int width, int height) {
  const TPlace place{std::clamp(x, -MaxOffset, MaxOffset), std::clamp(y, -MaxOffset, MaxOffset),
                     std::clamp(width, 1, MaxSide), std::clamp(height, 1, MaxSide)};
  // SizeAllocate works from this copy, which is deleted with the child or when a new place is set.
  // A width of 0 is stored as 1, an x of -20000 as -16384.
  g_object_set_qdata_full(G_OBJECT(child), PlaceQuark(), new TPlace(place),
                          [](gpointer p) { delete static_cast<TPlace*>(p); });
  gtk_fixed_put(GTK_FIXED(host), child, place.X, place.Y);
}

// Changes only what the host asks of its parent; the children keep their places.
void HostFixedSetSize(GtkWidget* host, int width, int height) {
  LagoonHostFixed* h = HostOf(host);
  h->Width = std::clamp(width, 0, MaxSide);
  h->Height = std::clamp(height, 0, MaxSide);
  gtk_widget_queue_resize(host);
}
