/*
 * Turns a form's tree of control descriptions into a GTK window and runs it as a modal dialog. The
 * constructor makes the form's own host, and Build fills it, going on into panels and pages; a
 * control lands in FControls at the index its description has in the root's Components. A control
 * without a widget goes into its host's Windowless list, which PaintHost draws front to back of
 * the list and WindowlessAt searches from the end. Pointer handlers share FPressed and the host's
 * Hover, and clicks from pointer, buttons and keys meet in OnClick. ShowModal blocks in its own
 * loop until Close ends it.
 */
#include "app/gtk/FormWindow.h"

#include <algorithm>

#include "app/gtk/FormFonts.h"
#include "app/gtk/FormPaint.h"
#include "app/gtk/FormResources.h"
#include "app/gtk/FormWidgets.h"
#include "app/gtk/ThumbnailWidget.h"
#include "config/FormClasses.h"
#include "config/FormControls.h"

namespace {
// A paint buffer never exceeds this many pixels a side, whatever size the form text asks for.
constexpr int MaxBufferSide = 8192;
// A form's windows never exceed this many pixels a side.
constexpr int MaxFormSide = 16384;
// The frame of a window of the form's own Width and Height, where it gives no client size: the
// borders and the caption bar of the desktop the form was designed on.
constexpr int FrameWidth = 8, FrameHeight = 27;

// The edges are summed in 64 bits and cut to INT32_MAX, and a negative size counts as 0. Left
// 2147483600 with Width 100 gives a right edge of 2147483647 instead of wrapping to a negative
// one.
TFormRect BoundsOf(const TControlDesc& d) {
  return {d.Left, d.Top, int32_t(std::min<int64_t>(int64_t(d.Left) + std::max(d.Width, 0), INT32_MAX)),
          int32_t(std::min<int64_t>(int64_t(d.Top) + std::max(d.Height, 0), INT32_MAX))};
}

// Cuts a side to 1..MaxFormSide, so a missing or negative size still gives a window one pixel
// wide: -8 becomes 1.
int Side(int64_t v) {
  return int(std::clamp<int64_t>(v, 1, MaxFormSide));
}

// True when plain letters belong to the focused widget as text, so that OnKey leaves them alone;
// no focus counts as not typing.
bool IsTyping(GtkWidget* focus) {
  return focus && (GTK_IS_EDITABLE(focus) || GTK_IS_TEXT_VIEW(focus));
}
} // namespace

// The order matters: the hosts and widgets come first, then their visibility, then the style sheet
// they wrote to, and the window's key and close handlers last. The window itself stays hidden
// until ShowModal.
TFormWindow::TFormWindow(TControlDesc& root, const TWindowFrame& fit) : FRoot(root), FFit(fit) {
  auto& form = static_cast<TWindowDesc&>(root);
  FWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // This reference is the object's own: it keeps FWindow valid after gtk_widget_destroy, until the
  // destructor lets it go.
  g_object_ref_sink(FWindow);
  gtk_window_set_title(GTK_WINDOW(FWindow), Utf8Of(form.Caption).c_str());
  gtk_window_set_decorated(GTK_WINDOW(FWindow), fit.BorderStyle != fbsNone);
  gtk_window_set_resizable(GTK_WINDOW(FWindow), fit.BorderStyle == fbsSizeable);
  gtk_window_set_deletable(GTK_WINDOW(FWindow), (fit.BorderIcons & biSystemMenu) != 0);
  gtk_window_set_position(GTK_WINDOW(FWindow), GTK_WIN_POS_CENTER);
  const bool framed = fit.BorderStyle != fbsNone;
  // A client size of 0 or more is taken as it is; a negative one means none was given, and the
  // frame is taken off the outer size. Width 408 gives 400 with a frame and stays 408 with
  // fbsNone.
  const int width = Side(form.ClientWidth >= 0 ? form.ClientWidth : form.Width - (framed ? FrameWidth : 0));
  const int height =
      Side(form.ClientHeight >= 0 ? form.ClientHeight : form.Height - (framed ? FrameHeight : 0));
  // The null control marks the form's own host: painting and cursor then fall back to FRoot.
  THost& host = NewHost(nullptr, width, height);
  gtk_container_add(GTK_CONTAINER(FWindow), host.Widget);
  gtk_widget_show(host.Widget);
  if (fit.BorderStyle == fbsSizeable) gtk_window_set_default_size(GTK_WINDOW(FWindow), width, height);
  // Build stores by index, so the slots must be there first. A slot that gets no control stays
  // null, which is why the loops over FControls test for it.
  FControls.resize(FRoot.Components.size());
  Build(FRoot, host);
  // Tab sheets are left out because the notebook decides which page shows, and timers because they
  // have nothing to show.
  for (auto& c : FControls)
    if (c && c->Kind != TControlKind::TabSheet && c->Kind != TControlKind::Timer)
      SetShown(*c, c->Desc->Visible);
  // Loaded only after Build, since the kinds add their rules to FCssText while they are made. The
  // provider works for the whole screen, so the rules pick out their widgets by name.
  FCss = gtk_css_provider_new();
  gtk_css_provider_load_from_data(FCss, FCssText.c_str(), -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(FCss),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_signal_connect(FWindow, "key-press-event", G_CALLBACK(OnKey), this);
  g_signal_connect(FWindow, "delete-event", G_CALLBACK(OnDelete), this);
}

// Handlers are cut off before anything is destroyed, so that no signal sent during the teardown
// reaches this object or a control that is already gone.
TFormWindow::~TFormWindow() {
  g_signal_handlers_disconnect_by_data(FWindow, this);
  for (auto& h : FHosts) g_signal_handlers_disconnect_by_data(h->Widget, this);
  for (auto& c : FControls)
    if (c && c->Widget && !c->Grid) g_signal_handlers_disconnect_by_data(c->Widget, this);
  // FHosts is a member and goes only after this body, so the painters the host widgets point to
  // are still there while the widgets are taken down.
  gtk_widget_destroy(FWindow);
  for (auto& c : FControls) {
    if (!c) continue;
    // The grid goes before the control's reference to its widget is dropped.
    c->Grid.reset();
    // Drops the control's own reference; for a page it is the one CreatePages took, apart from the
    // host's.
    if (c->Widget) g_object_unref(c->Widget);
    c->Widget = nullptr;
  }
  FControls.clear();
  g_object_unref(FWindow);
  if (FCss) {
    gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(FCss));
    g_object_unref(FCss);
  }
  if (FLoop) g_main_loop_unref(FLoop);
}

// Makes a host widget and ties it to the THost that describes it. `control` is the panel or page
// it belongs to, or null for the form.
THost& TFormWindow::NewHost(TFormControl* control, int width, int height) {
  auto made = std::make_unique<THost>();
  THost& host = *made;
  // FHosts holds pointers, so `host` keeps its address when the vector grows; the paint closure,
  // the widget's painter pointer and the controls' Host all rely on that.
  FHosts.push_back(std::move(made));
  host.Control = control;
  host.Painter.Paint = [this, &host](GtkWidget*, cairo_t* cr) { PaintHost(host, cr); };
  host.Widget = HostFixedNew(width, height, &host.Painter);
  // Turns the floating reference into an owned one, which the window's data releases. The data's
  // name carries the number of hosts so far, lagoon-host-1 for the form's, because a repeated name
  // would replace and release an earlier host.
  g_object_ref_sink(host.Widget);
  // GTK sends query-tooltip only to widgets with this flag, and the host has no tooltip text of
  // its own that would set it.
  gtk_widget_set_has_tooltip(host.Widget, TRUE);
  g_signal_connect(host.Widget, "button-press-event", G_CALLBACK(OnPress), this);
  g_signal_connect(host.Widget, "button-release-event", G_CALLBACK(OnRelease), this);
  g_signal_connect(host.Widget, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(host.Widget, "leave-notify-event", G_CALLBACK(OnLeave), this);
  g_signal_connect(host.Widget, "query-tooltip", G_CALLBACK(OnTooltip), this);
  // The host's own reference is released when the window goes; the container keeps the rest.
  g_object_set_data_full(G_OBJECT(FWindow), ("lagoon-host-" + std::to_string(FHosts.size())).c_str(),
                         host.Widget, g_object_unref);
  return host;
}

// Makes the controls nested in `desc`, in text order, in `host`, each as its kind's widget
// makes it; a control that is no host holds no others.
void TFormWindow::Build(TControlDesc& desc, THost& host) {
  const TScaleRatio scale = static_cast<const TWindowDesc&>(FRoot).Scale;
  std::vector<TFormControl*> windowed;
  for (const auto& child : desc.Children) {
    TControlDesc& d = *child;
    // The position in Components is the control's index in FControls. A child that is not listed
    // there is passed over together with what it holds.
    auto at = std::find(FRoot.Components.begin(), FRoot.Components.end(), &d);
    if (at == FRoot.Components.end()) continue;
    const size_t index = size_t(at - FRoot.Components.begin());
    const TFormClassInfo& cls = FormClassOf(d.Class);
    // Tab sheets are made by CreatePages under their page control; elsewhere they and nested forms
    // leave their slots null.
    if (cls.Kind == TControlKind::TabSheet || cls.Kind == TControlKind::Form) continue;
    auto made = std::make_unique<TFormControl>();
    TFormControl& c = *made;
    c.Desc = &d;
    c.Kind = cls.Kind;
    c.Index = index;
    c.Host = &host;
    c.Bounds = BoundsOf(d);
    c.Shown = d.Visible;
    c.Font = &EffectiveFont(d);
    // Only the pointer moves, so `c` stays valid, and its address can be handed to widgets and
    // hosts from here on.
    FControls[index] = std::move(made);

    const TWidget widget = WidgetOf(c.Kind);
    // The name built from the index, lagoon-c5 for index 5, is what the style rules of this
    // control refer to.
    TWidgetSite site{scale, &FCssText, "lagoon-c" + std::to_string(index),
                     [this](TFormControl& p) -> THost& {
                       return NewHost(&p, p.Bounds.Width(), p.Bounds.Height());
                     }};
    widget.Make(site, c);
    if (c.Kind == TControlKind::Timer) continue;
    const std::string hint = HintOf(d);
    if (!c.Widget) {
      // Text order is also the painting order: a later control lies over an earlier one. Its hint
      // is looked up by OnTooltip, as there is no widget to carry it.
      host.Windowless.push_back(&c);
      continue;
    }
    if (!hint.empty()) gtk_widget_set_tooltip_text(c.Widget, Utf8Of(hint).c_str());
    HostFixedPut(host.Widget, c.Widget, c.Bounds.Left, c.Bounds.Top, c.Bounds.Width(),
                 c.Bounds.Height());
    // GTK's check buttons are toggle buttons, which are buttons too, so the second test is needed
    // to keep them from reporting a click.
    if (GTK_IS_BUTTON(c.Widget) && !GTK_IS_TOGGLE_BUTTON(c.Widget)) {
      // A plain pointer, owned by FControls; the destructor disconnects the signal before the
      // controls go.
      g_object_set_data(G_OBJECT(c.Widget), "lagoon-control", &c);
      g_signal_connect(c.Widget, "clicked", G_CALLBACK(OnClicked), this);
    }
    windowed.push_back(&c);
    if (widget.Nested == TNesting::OnPages) CreatePages(c);
    else if (widget.Nested == TNesting::InHost)
      for (auto& h : FHosts)
        if (h->Control == &c) Build(d, *h);
  }
  SetFocusChain(host, windowed);
}

// The tab sheets of a page control: a page each with its tab, the active page (or the first)
// shown.
void TFormWindow::CreatePages(TFormControl& tabs) {
  // Both numbers count the pages really added, not the children. With sheets A, B, C and B active,
  // `active` becomes 1; when none matches it stays 0, the first page.
  int active = 0, count = 0;
  for (const auto& child : tabs.Desc->Children) {
    if (child->Class != TFormClass::TabSheet) continue;
    auto at = std::find(FRoot.Components.begin(), FRoot.Components.end(), child.get());
    if (at == FRoot.Components.end()) continue;
    auto made = std::make_unique<TFormControl>();
    TFormControl& page = *made;
    page.Desc = child.get();
    page.Kind = TControlKind::TabSheet;
    page.Index = size_t(at - FRoot.Components.begin());
    // Host is where the notebook stands; the page's own surface is the new host below, which is
    // also its Widget.
    page.Host = tabs.Host;
    page.Font = &EffectiveFont(*child);
    FControls[page.Index] = std::move(made);
    // The page asks for nothing, so that the notebook keeps the form's size; it is given the
    // notebook's page area.
    THost& host = NewHost(&page, 0, 0);
    page.Widget = host.Widget;
    // A second reference, for the control: the host's is released with the window, this one by the
    // destructor's loop over FControls.
    g_object_ref(page.Widget);
    GtkWidget* label = gtk_label_new_with_mnemonic(MnemonicOf(Utf8Of(child->Caption)).c_str());
    // The page has to be visible before it is chosen, because a notebook refuses to switch to a
    // hidden page, and the constructor does not show tab sheets.
    gtk_widget_show(host.Widget);
    gtk_notebook_append_page(GTK_NOTEBOOK(tabs.Widget), host.Widget, label);
    if (page.Desc == static_cast<TPageControlDesc&>(*tabs.Desc).ActivePage) active = count;
    ++count;
    Build(*page.Desc, host);
  }
  // Chosen after the loop, when the wanted page is sure to exist.
  gtk_notebook_set_current_page(GTK_NOTEBOOK(tabs.Widget), active);
}

// Tab and Shift+Tab go through the windowed controls of a host in their TabOrder.
void TFormWindow::SetFocusChain(THost& host, std::vector<TFormControl*> windowed) {
  // The list came by value, so sorting it leaves the caller's order alone. Windowless controls are
  // not in it and take no keyboard focus.
  SortByTabOrder(windowed, [](TFormControl* c) { return c->Desc; });
  GList* chain = nullptr;
  for (TFormControl* c : windowed) chain = g_list_append(chain, c->Widget);
  // GTK copies the chain, so the list cells are freed right after; the widgets in it are borrowed.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_container_set_focus_chain(GTK_CONTAINER(host.Widget), chain);
  G_GNUC_END_IGNORE_DEPRECATIONS
  g_list_free(chain);
}

// The host paints its background, a panel's frame, and the windowless controls it holds in
// creation order, through one image of the area to be drawn.
void TFormWindow::PaintHost(THost& host, cairo_t* cr) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  const int width = gtk_widget_get_allocated_width(host.Widget);
  const int height = gtk_widget_get_allocated_height(host.Widget);
  // The clip is widened to whole pixels and cut to the widget. A clip from 10.2 to 50.3 in a host
  // 200 wide gives left 10 and w = 51 - 10 = 41, covering pixels 10 to 50.
  const int left = std::clamp(int(x1), 0, std::max(width, 0));
  const int top = std::clamp(int(y1), 0, std::max(height, 0));
  const int w = std::min({int(x2 + 0.999) - left, width - left, MaxBufferSide});
  const int h = std::min({int(y2 + 0.999) - top, height - top, MaxBufferSide});
  // Nothing to draw, as with an empty clip; the image surface needs a real size.
  if (w <= 0 || h <= 0) return;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return;
  }
  cairo_t* image = cairo_create(surface);
  // The image starts at the clip's corner, but the painters work in host coordinates, so its
  // origin is shifted. Pixels carries the same left and top for direct access, and its stride is
  // in pixels, hence the division by 4.
  cairo_translate(image, -left, -top);
  TPaintTarget t;
  t.Cr = image;
  t.Surface = surface;
  t.Pixels = {reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)), w, h, left, top,
              size_t(cairo_image_surface_get_stride(surface)) / 4};
  const TControlDesc& owner = host.Control ? *host.Control->Desc : FRoot;
  const uint32_t background = RgbOf(BackgroundColorOf(owner), SystemRgb(ColourBtnFace));
  SetSourceRgb(image, background);
  cairo_paint(image);
  const TFormRect area{left, top, left + w, top + h};
  // The frame is given the host's full size, not the clipped area, so its edges fall in the same
  // place however small the part being redrawn. It comes before the controls, which lie over it.
  if (host.Control)
    if (auto paint = WidgetOf(host.Control->Kind).Paint)
      paint(t, *host.Control, {0, 0, width, height}, background);
  for (TFormControl* c : host.Windowless) {
    if (!c->Shown) continue;
    auto paint = WidgetOf(c->Kind).Paint;
    if (!paint) continue;
    // Controls outside the redrawn area are skipped. The others get their whole bounds to paint,
    // with the clip holding cairo to the visible part.
    const TFormRect overlap = Intersect(c->Bounds, area);
    if (overlap.Width() <= 0 || overlap.Height() <= 0) continue;
    cairo_save(image);
    cairo_rectangle(image, overlap.Left, overlap.Top, overlap.Width(), overlap.Height());
    cairo_clip(image);
    paint(t, *c, c->Bounds, background);
    cairo_restore(image);
  }
  cairo_destroy(image);
  // Completes pending drawing before the surface is read as a source.
  cairo_surface_flush(surface);
  cairo_set_source_surface(cr, surface, left, top);
  cairo_paint(cr);
  // `cr` holds its own reference to its source, so this drops only ours.
  cairo_surface_destroy(surface);
}

// Keeps the control, its description and the screen in step. A windowless control is repainted
// through its host, so hiding it brings back what lies beneath.
void TFormWindow::SetShown(TFormControl& c, bool shown) {
  c.Shown = shown;
  c.Desc->Visible = shown;
  if (c.Widget) {
    if (c.Kind != TControlKind::TabSheet) gtk_widget_set_visible(c.Widget, shown);
    return;
  }
  Repaint(c);
}

// Acts on Focus, the part that takes the typing, and does nothing when that is null or neither an
// editable nor a text view.
void TFormWindow::SetReadOnly(TFormControl& c, bool readOnly) {
  if (c.Focus && GTK_IS_EDITABLE(c.Focus)) gtk_editable_set_editable(GTK_EDITABLE(c.Focus), !readOnly);
  else if (c.Focus && GTK_IS_TEXT_VIEW(c.Focus))
    gtk_text_view_set_editable(GTK_TEXT_VIEW(c.Focus), !readOnly);
}

// HasKey belongs to the picture being replaced, so it is cleared along with it.
void TFormWindow::SetPicture(TFormControl& c, TBitmap32 image) {
  c.Picture.Image = std::move(image);
  c.Picture.HasKey = false;
  Repaint(c);
}

// Only asks for a redraw, which GTK does later, so repeated calls are cheap. A windowless control
// has no area of its own and marks its bounds on the host.
void TFormWindow::Repaint(TFormControl& c) {
  if (c.Widget) {
    gtk_widget_queue_draw(c.Widget);
  } else if (c.Host && c.Host->Widget) {
    const TFormRect& b = c.Bounds;
    gtk_widget_queue_draw_area(c.Host->Widget, b.Left, b.Top, std::max(b.Width(), 0),
                               std::max(b.Height(), 0));
  }
}

// Null when the widget is no host of this form; the handlers then leave the event alone.
THost* TFormWindow::HostOfWidget(GtkWidget* widget) const {
  for (const auto& h : FHosts)
    if (h->Widget == widget) return h.get();
  return nullptr;
}

// The topmost shown, enabled windowless control of `host` under the point.
TFormControl* TFormWindow::WindowlessAt(THost& host, int x, int y) const {
  // Searched from the end because the last painted is on top. A hidden or disabled control lets
  // the pointer through to the one below it.
  for (auto it = host.Windowless.rbegin(); it != host.Windowless.rend(); ++it) {
    TFormControl* c = *it;
    if (c->Shown && c->Desc->Enabled && c->Bounds.Contains(x, y)) return c;
  }
  return nullptr;
}

// The cursor of the windowless control under the pointer, else of the panel or page, else of
// the form.
void TFormWindow::UpdateCursor(THost& host, int x, int y) {
  int32_t cursor = crDefault;
  if (TFormControl* c = WindowlessAt(host, x, y)) cursor = c->Desc->Cursor;
  else cursor = host.Control ? host.Control->Desc->Cursor : FRoot.Cursor;
  GdkWindow* window = gtk_widget_get_window(host.Widget);
  // There is no GDK window until the widget is realized.
  if (!window) return;
  const char* name = CursorNameOf(cursor);
  // Without a name the cursor is null, and GDK then uses the one of the parent window.
  GdkCursor* shown = name ? gdk_cursor_new_from_name(gdk_window_get_display(window), name) : nullptr;
  gdk_window_set_cursor(window, shown);
  if (shown) g_object_unref(shown);
}

// The left button goes down on the windowless control under it, which keeps the pointer until
// the button is released; on a panel's own surface, on the panel.
gboolean TFormWindow::OnPress(GtkWidget* w, GdkEventButton* e, gpointer self) {
  auto* f = static_cast<TFormWindow*>(self);
  THost* host = f->HostOfWidget(w);
  // GDK sends double and triple clicks as extra events besides the ordinary presses; taking them
  // too would count a press twice.
  if (!host || e->type != GDK_BUTTON_PRESS) return FALSE;
  TFormControl* c = f->WindowlessAt(*host, int(e->x), int(e->y));
  // Other buttons only tell a picture button about the press; FPressed is not set, so no click can
  // follow.
  if (e->button != 1) {
    if (c && c->Button) {
      c->Button->MouseDown(false, e->time);
      f->Repaint(*c);
    }
    return TRUE;
  }
  // A press on bare form or page leaves `c` null, and OnRelease then has nothing to finish.
  if (!c && host->Control && host->Control->Kind == TControlKind::Panel) c = host->Control;
  f->FPressed = c;
  f->FPressedHost = host;
  if (c && c->Button) {
    c->Button->MouseDown(true, e->time);
    f->Repaint(*c);
  }
  return TRUE;
}

// Released over the control it went down on: a click.
gboolean TFormWindow::OnRelease(GtkWidget* w, GdkEventButton* e, gpointer self) {
  auto* f = static_cast<TFormWindow*>(self);
  if (e->button != 1 || !f->FPressed) return FALSE;
  TFormControl* c = f->FPressed;
  THost* host = f->FPressedHost;
  // Cleared before OnClick, so that a handler running a loop of its own finds no press pending.
  f->FPressed = nullptr;
  f->FPressedHost = nullptr;
  bool click = host && host->Widget == w;
  // A panel's Bounds are in its parent's coordinates while the event is in the panel's own. For a
  // panel at 100,50 of 200 x 80, a release at 10,10 is inside, though Bounds would not contain it;
  // so the widget's size is used instead.
  if (c != (host ? host->Control : nullptr)) click = click && c->Bounds.Contains(int(e->x), int(e->y));
  else click = click && e->x >= 0 && e->y >= 0 && e->x < gtk_widget_get_allocated_width(w) &&
               e->y < gtk_widget_get_allocated_height(w);
  if (c->Button) {
    // MouseUp stands first so that && cannot skip it: the button must come up even when the
    // release misses it.
    click = c->Button->MouseUp(true) && click;
    f->Repaint(*c);
  }
  if (click && f->OnClick) f->OnClick(*c);
  return TRUE;
}

gboolean TFormWindow::OnMotion(GtkWidget* w, GdkEventMotion* e, gpointer self) {
  auto* f = static_cast<TFormWindow*>(self);
  THost* host = f->HostOfWidget(w);
  if (!host) return FALSE;
  const int x = int(e->x), y = int(e->y);
  // While a button is held only the pressed control follows the pointer, and Hover and the cursor
  // stay as they were.
  if (TFormControl* p = f->FPressed) {
    if (p->Button && f->FPressedHost == host) {
      const bool inside = p->Bounds.Contains(x, y);
      // Enter and leave are sent only when the pointer crosses the edge, not on every motion.
      if (inside != p->Button->MouseInControl) {
        if (inside) p->Button->MouseEnter(e->time);
        else p->Button->MouseLeave();
        f->Repaint(*p);
      }
    }
    return TRUE;
  }
  TFormControl* under = f->WindowlessAt(*host, x, y);
  // The old control is left before the new one is entered; either may be null.
  if (under != host->Hover) {
    if (host->Hover && host->Hover->Button) {
      host->Hover->Button->MouseLeave();
      f->Repaint(*host->Hover);
    }
    host->Hover = under;
    if (under && under->Button) {
      under->Button->MouseEnter(e->time);
      f->Repaint(*under);
    }
  }
  f->UpdateCursor(*host, x, y);
  return FALSE;
}

gboolean TFormWindow::OnLeave(GtkWidget* w, GdkEventCrossing* e, gpointer self) {
  auto* f = static_cast<TFormWindow*>(self);
  THost* host = f->HostOfWidget(w);
  // A move into a child's window does not count as leaving the host, and during a press OnMotion
  // keeps the button's state.
  if (!host || f->FPressed || e->detail == GDK_NOTIFY_INFERIOR) return FALSE;
  if (host->Hover && host->Hover->Button) {
    host->Hover->Button->MouseLeave();
    f->Repaint(*host->Hover);
  }
  host->Hover = nullptr;
  return FALSE;
}

// The hint of the windowless control under the pointer.
gboolean TFormWindow::OnTooltip(GtkWidget* w, gint x, gint y, gboolean keyboard, GtkTooltip* tip,
                                gpointer self) {
  auto* f = static_cast<TFormWindow*>(self);
  THost* host = f->HostOfWidget(w);
  // A tooltip asked for by keyboard has no pointer position to look up.
  if (!host || keyboard) return FALSE;
  TFormControl* c = f->WindowlessAt(*host, x, y);
  if (!c) return FALSE;
  const std::string hint = HintOf(*c->Desc);
  if (hint.empty()) return FALSE;
  gtk_tooltip_set_text(tip, Utf8Of(hint).c_str());
  // Limits the tip to the control's bounds, so that GTK asks again when the pointer moves on to a
  // neighbour.
  GdkRectangle area{c->Bounds.Left, c->Bounds.Top, c->Bounds.Width(), c->Bounds.Height()};
  gtk_tooltip_set_tip_area(tip, &area);
  return TRUE;
}

// GTK also sends this signal for keyboard activation, so a button set off by Accelerator arrives
// here as well.
void TFormWindow::OnClicked(GtkButton* button, gpointer self) {
  auto* f = static_cast<TFormWindow*>(self);
  auto* c = static_cast<TFormControl*>(g_object_get_data(G_OBJECT(button), "lagoon-control"));
  if (c && f->OnClick) f->OnClick(*c);
}

// Accelerators of picture buttons (and, without Alt, of the buttons and check boxes, as a
// dialog takes them while no edit has the focus), Return and Escape.
gboolean TFormWindow::OnKey(GtkWidget*, GdkEventKey* e, gpointer self) {
  // This runs before the window's own key handling, so TRUE keeps the key from the focused widget
  // and FALSE lets it through.
  auto* f = static_cast<TFormWindow*>(self);
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(f->FWindow));
  const bool alt = (e->state & GDK_MOD1_MASK) != 0;
  const bool ctrl = (e->state & GDK_CONTROL_MASK) != 0;
  if (e->keyval == GDK_KEY_Return || e->keyval == GDK_KEY_KP_Enter) {
    // A memo that wants returns takes the key itself.
    if (focus && GTK_IS_TEXT_VIEW(focus)) return FALSE;
    return f->DialogKey(false);
  }
  if (e->keyval == GDK_KEY_Escape) return f->DialogKey(true);
  const gunichar key = gdk_keyval_to_unicode(e->keyval);
  // Only ASCII goes on, as Accelerator narrows the key to a char. Without Alt, letters typed into
  // an edit stay there.
  if (ctrl || !key || key > 0x7F || (!alt && IsTyping(focus))) return FALSE;
  return f->Accelerator(key, alt);
}

bool TFormWindow::Accelerator(gunichar key, bool alt) {
  const char k = char(key);
  // The first match in creation order takes the key.
  for (auto& c : FControls) {
    if (!c) continue;
    if (c->Button) {
      // gtk_widget_is_visible looks at the parents too, so a host inside a hidden panel does not
      // count as showing.
      const bool hostShowing = c->Host && gtk_widget_is_visible(c->Host->Widget);
      if (!IsAccelerator(k, c->Desc->Caption, c->Button->Enabled, c->Shown, hostShowing)) continue;
      if (OnClick) OnClick(*c);
      return true;
    }
    // GTK takes Alt with a mnemonic itself.
    if (alt || !c->Widget || (c->Kind != TControlKind::Button && c->Kind != TControlKind::CheckBox))
      continue;
    if (!IsAccelerator(k, c->Desc->Caption, gtk_widget_is_sensitive(c->Widget),
                       gtk_widget_is_visible(c->Widget), true))
      continue;
    gtk_widget_grab_focus(c->Widget);
    // FALSE means the mnemonic is not shared, so the widget is activated rather than just focused:
    // a button is clicked, a check box toggles.
    gtk_widget_mnemonic_activate(c->Widget, FALSE);
    return true;
  }
  return false;
}

// Return clicks the focused button, or else the Default one; Escape the Cancel one.
bool TFormWindow::DialogKey(bool escape) {
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(FWindow));
  // The two lists run in parallel, so the index DialogKeyButton returns finds the control.
  // Unusable buttons are listed too, only marked, and `focused` stays -1 when the focus is
  // elsewhere.
  std::vector<TDialogButton> buttons;
  std::vector<TFormControl*> controls;
  int32_t focused = -1;
  for (auto& c : FControls) {
    if (!c || c->Kind != TControlKind::Button || !c->Widget) continue;
    if (focus == c->Widget) focused = int32_t(buttons.size());
    const bool usable = gtk_widget_is_visible(c->Widget) && gtk_widget_is_sensitive(c->Widget);
    buttons.push_back({static_cast<const TButtonDesc*>(c->Desc), usable});
    controls.push_back(c.get());
  }
  const int32_t chosen = DialogKeyButton(escape, buttons, focused);
  // With no button chosen the key is not taken and goes on to GTK.
  if (chosen < 0) return false;
  if (OnClick) OnClick(*controls[size_t(chosen)]);
  return true;
}

gboolean TFormWindow::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<TFormWindow*>(self)->Close();
  // TRUE stops GTK from destroying the window, which is left to the destructor.
  return TRUE;
}

// Returns only after Close. FClosing and FDone are never reset, so one object serves one showing.
void TFormWindow::ShowModal(GtkWindow* owner) {
  if (owner) gtk_window_set_transient_for(GTK_WINDOW(FWindow), owner);
  gtk_window_set_modal(GTK_WINDOW(FWindow), TRUE);
  if (FFit.Maximized) gtk_window_maximize(GTK_WINDOW(FWindow));
  gtk_widget_show(FWindow);
  // The focus at show: the form's ActiveControl, else the first control in keyboard order.
  GtkWidget* focus = nullptr;
  // Looked up after the window is shown, because gtk_widget_is_visible is false while a parent is
  // hidden.
  if (auto* active = static_cast<TWindowDesc&>(FRoot).ActiveControl)
    for (auto& c : FControls)
      if (c && c->Desc == active && c->Focus && gtk_widget_is_visible(c->Focus)) focus = c->Focus;
  if (focus) gtk_widget_grab_focus(focus);
  else gtk_widget_child_focus(FWindow, GTK_DIR_TAB_FORWARD);
  gtk_window_present(GTK_WINDOW(FWindow));
  FLoop = g_main_loop_new(nullptr, FALSE);
  // Close may already have run while the window was being shown, with no loop to quit; starting
  // one then would leave nothing to end it.
  if (!FDone) g_main_loop_run(FLoop);
  gtk_widget_hide(FWindow);
  if (owner) gtk_window_present(owner);
}

void TFormWindow::Close() {
  // Lets OnClose call Close again, or the user press the close box meanwhile, without running
  // OnClose twice.
  if (FClosing) return;
  FClosing = true;
  if (OnClose) OnClose();
  FDone = true;
  if (FLoop) g_main_loop_quit(FLoop);
}
