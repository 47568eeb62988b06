/*
 * Shows a grid of thumbnails in a drawing area with a scroll bar and turns GTK input into calls on
 * the view, FView. The handlers for presses, keys, the wheel and the bar let the view update
 * itself, then go through Changed, which reports a new selection, refreshes the bar and queues a
 * redraw. Drawing asks the view for the visible cells and the grid for each cell's colours and
 * rectangles, and paints them with cairo and Pango. Finished thumbnails are announced from a
 * worker thread and are taken over on the main loop.
 */
#include "app/gtk/ThumbnailWidget.h"

#include <algorithm>
#include <optional>

#include "app/gtk/FormFonts.h"
#include "app/gtk/FormPaint.h"
#include "app/gtk/FormResources.h"

namespace {
// Swaps the lowest and third bytes and drops the top one: 0x00112233 becomes 0x00332211. Swapping
// twice restores the colour, so AsBgr can use the same function.
uint32_t AsRgb(uint32_t bgr) {
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}
uint32_t AsBgr(uint32_t rgb) { return AsRgb(rgb); }

// A rectangle as GDI draws it with a pen of `penWidth` and a brush: the brush inside, the pen
// along the edge within (right and bottom past the last pixel).
void Frame(cairo_t* cr, const TGridRect& r, uint32_t pen, int32_t penWidth, uint32_t brush) {
  const int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
  if (w <= 0 || h <= 0) return;
  SetSourceRgb(cr, brush);
  cairo_rectangle(cr, r.Left, r.Top, w, h);
  cairo_fill(cr);
  // A pen of 0 still draws one pixel. Each strip is cut to the rectangle's size, so a thick pen in
  // a small cell does not spill out. With height 10 and pen 2, the top strip covers rows 0 and 1
  // and the bottom strip rows 8 and 9.
  const int32_t p = std::max(penWidth, 1);
  SetSourceRgb(cr, pen);
  cairo_rectangle(cr, r.Left, r.Top, w, std::min(p, h));
  cairo_rectangle(cr, r.Left, r.Bottom - std::min(p, h), w, std::min(p, h));
  cairo_rectangle(cr, r.Left, r.Top, std::min(p, w), h);
  cairo_rectangle(cr, r.Right - std::min(p, w), r.Top, std::min(p, w), h);
  cairo_fill(cr);
}

void Line(cairo_t* cr, TGridPoint a, TGridPoint b, int32_t width) {
  // Cairo's whole coordinates lie between pixels; adding 0.5 runs the line through pixel centres,
  // so a width of one covers one row instead of straddling two.
  cairo_set_line_width(cr, std::max(width, 1));
  cairo_move_to(cr, a.X + 0.5, a.Y + 0.5);
  cairo_line_to(cr, b.X + 0.5, b.Y + 0.5);
  cairo_stroke(cr);
}
} // namespace

TThumbnailWidget::TThumbnailWidget(const TThumbnailDesc& desc, int width, int height,
                                   const TFontDesc& font)
    : FColour(RgbOf(desc.Color)), FFont(font), FOwn(desc) {
  // Each side of the widget's own grid is limited to 16384 pixels.
  FOwn.SetSize(std::min(width, 16384), std::min(height, 16384));
  FFrame = gtk_frame_new(nullptr);
  // Turns GTK's floating reference into one of ours, so the frame lives until the destructor
  // whether or not it is in a container.
  g_object_ref_sink(FFrame);
  gtk_frame_set_shadow_type(GTK_FRAME(FFrame),
                            desc.BorderStyle == bsSingle ? GTK_SHADOW_IN : GTK_SHADOW_NONE);
  // A grid with several rows scrolls up and down and has its bar at the right; otherwise it
  // scrolls sideways with the bar below.
  GtkWidget* box = gtk_box_new(FOwn.MultiRows ? GTK_ORIENTATION_HORIZONTAL : GTK_ORIENTATION_VERTICAL, 0);
  FArea = gtk_drawing_area_new();
  gtk_widget_set_can_focus(FArea, TRUE);
  // A drawing area gets hardly any input by default, so each kind of event the handlers need is
  // asked for.
  gtk_widget_add_events(FArea, GDK_BUTTON_PRESS_MASK | GDK_POINTER_MOTION_MASK | GDK_SCROLL_MASK |
                                   GDK_KEY_PRESS_MASK | GDK_FOCUS_CHANGE_MASK);
  gtk_widget_set_hexpand(FArea, TRUE);
  gtk_widget_set_vexpand(FArea, TRUE);
  gtk_widget_set_size_request(FArea, 1, 1);
  FAdjustment = gtk_adjustment_new(0, 0, 1, 1, 1, 1);
  FBar = gtk_scrollbar_new(FOwn.MultiRows ? GTK_ORIENTATION_VERTICAL : GTK_ORIENTATION_HORIZONTAL,
                           FAdjustment);
  gtk_box_pack_start(GTK_BOX(box), FArea, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(box), FBar, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(FFrame), box);
  g_signal_connect(FArea, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(FArea, "button-press-event", G_CALLBACK(OnPress), this);
  g_signal_connect(FArea, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(FArea, "scroll-event", G_CALLBACK(OnScroll), this);
  g_signal_connect(FArea, "key-press-event", G_CALLBACK(OnKey), this);
  g_signal_connect(FArea, "size-allocate", G_CALLBACK(OnSize), this);
  auto focusChanged = +[](GtkWidget* area, GdkEventFocus*, gpointer) -> gboolean {
    // The draw handler repaints everything; FALSE lets GTK's own focus handling go on.
    gtk_widget_queue_draw(area);
    return FALSE;
  };
  g_signal_connect(FArea, "focus-in-event", G_CALLBACK(focusChanged), this);
  g_signal_connect(FArea, "focus-out-event", G_CALLBACK(focusChanged), this);
  g_signal_connect(FAdjustment, "value-changed", G_CALLBACK(OnScrollBar), this);
  gtk_widget_show_all(box);
}

TThumbnailWidget::~TThumbnailWidget() {
  // The grid must stop calling back before the widget goes. The signals are cut next, because a
  // container may still hold the frame and its children after our reference is dropped.
  FView.Grid().SetOnThumbnailReady({});
  g_signal_handlers_disconnect_by_data(FArea, this);
  g_signal_handlers_disconnect_by_data(FAdjustment, this);
  g_object_unref(FFrame);
}

// Moves the widget to another grid. The old one is silenced first so that its thumbnails no longer
// wake this widget. Listening starts before TakeThumbnails, so one that finishes in between is
// either taken here or announced. The cursor then goes to the cell the new grid has as current.
void TThumbnailWidget::Attach(TThumbnailGrid& grid) {
  if (&FView.Grid() != &grid) FView.Grid().SetOnThumbnailReady({});
  FView.Attach(grid);
  ListenForThumbnails(grid);
  FView.TakeThumbnails();
  Changed(FView.MoveTo(grid.Col, grid.Row));
}

void TThumbnailWidget::ListenForThumbnails(TThumbnailGrid& grid) {
  // The callback holds a weak pointer, as it may run after the widget is destroyed and must not
  // keep it alive.
  std::weak_ptr<TThumbnailWidget*> self = FSelf;
  grid.SetOnThumbnailReady([self] {
    // On a worker: the main loop takes them (a widget gone by then is let be).
    auto* wake = new std::weak_ptr<TThumbnailWidget*>(self);
    // Adding an idle source is allowed from other threads, while GTK widgets may be used only on
    // the main one. The heap copy passes to the idle function, whose unique_ptr frees it on every
    // path.
    g_idle_add(
        +[](gpointer data) -> gboolean {
          std::unique_ptr<std::weak_ptr<TThumbnailWidget*>> wake(
              static_cast<std::weak_ptr<TThumbnailWidget*>*>(data));
          // Checked on the main thread, where the widget is used. A redraw is queued only when the
          // view did take something.
          if (std::shared_ptr<TThumbnailWidget*> widget = wake->lock())
            if ((*widget)->FView.TakeThumbnails()) (*widget)->Repaint();
          return G_SOURCE_REMOVE;
        },
        wake);
  });
}

void TThumbnailWidget::Repaint() {
  gtk_widget_queue_draw(FArea);
}

// The common end of the input handlers. An empty change means that the selection stayed, and
// OnSelectItem is then not called.
void TThumbnailWidget::Changed(const TThumbnailView::TChange& change) {
  if (change.Selected && OnSelectItem) OnSelectItem(*change.Selected);
  UpdateScrollBar();
  Repaint();
}

void TThumbnailWidget::UpdateScrollBar() {
  TThumbnailView::TScrollBar bar = FView.ScrollBar();
  // Configuring the adjustment can emit value-changed at once, which would send the position back
  // to the view as if the user had dragged the bar.
  FSettingBar = true;
  // The view's Max is the last position included, while GTK's upper bound is one past it, and GTK
  // stops at upper minus page. With Max 9 and Page 4, upper is 10 and the value goes up to 6.
  gtk_adjustment_configure(FAdjustment, bar.Position, 0, bar.Max + 1.0, 1, bar.Page,
                           std::min<double>(bar.Page, bar.Max + 1.0));
  FSettingBar = false;
}

void TThumbnailWidget::OnScrollBar(GtkAdjustment* adjustment, gpointer self) {
  auto* w = static_cast<TThumbnailWidget*>(self);
  if (w->FSettingBar) return;
  // Dragging gives fractions, so the value is rounded: 2.6 becomes 3. The Changed call after it
  // puts the bar on the whole position.
  w->FView.ScrollBarMoved(int32_t(gtk_adjustment_get_value(adjustment) + 0.5));
  w->Changed({});
}

void TThumbnailWidget::OnSize(GtkWidget*, GdkRectangle* a, gpointer self) {
  auto* w = static_cast<TThumbnailWidget*>(self);
  // GTK also sends this signal when the size is the same; the check avoids needless work and
  // redraws.
  if (w->FView.ClientWidth == a->width && w->FView.ClientHeight == a->height) return;
  w->FView.ClientWidth = a->width;
  w->FView.ClientHeight = a->height;
  w->FView.Grid().SetSize(a->width, a->height);
  // The first visible position is applied again because it was set for the old size. The selection
  // does not change, so OnSelectItem is left out.
  w->FView.ScrollTo(w->FView.First);
  w->UpdateScrollBar();
  w->Repaint();
}

gboolean TThumbnailWidget::OnDraw(GtkWidget* area, cairo_t* cr, gpointer self) {
  auto* w = static_cast<TThumbnailWidget*>(self);
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  SetSourceRgb(cr, w->FColour);
  cairo_paint(cr);
  // Frames and fills are meant to end on whole pixels, so smoothing is off and is turned on just
  // for the check mark.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Right and bottom are exclusive, and the cast cuts fractions off. Adding 1 may take in one
  // pixel too many but never one too few: 99.5 becomes 100.
  const TGridRect clip{int32_t(x1), int32_t(y1), int32_t(x2) + 1, int32_t(y2) + 1};
  // The cells in view get their thumbnails first.
  w->FView.RequestThumbnailsInView();
  w->FView.ForEachCell(clip, [&](int32_t col, int32_t row, const TGridRect& cell) {
    w->PaintCell(cr, col, row, cell);
  });
  (void)area;
  return TRUE;
}

void TThumbnailWidget::PaintCell(cairo_t* cr, int32_t col, int32_t row, const TGridRect& cell) {
  const TThumbnailGrid& grid = FView.Grid();
  const bool selected = col == grid.Col && row == grid.Row;
  // The grid's colours are GDI's 0x00BBGGRR; the cell's drawing comes back in the same.
  TCellPaint p = grid.PaintCell(col, row, cell, selected, AsBgr(FColour),
                                AsBgr(SystemRgb(ColourHighlight)));
  Frame(cr, cell, AsRgb(p.Background), 1, AsRgb(p.Background));
  // A cell past the last item gets its background and nothing more.
  if (!p.HasItem) return;
  Frame(cr, p.Frame, AsRgb(p.FramePen), p.FramePenWidth, AsRgb(p.FrameBrush));
  const int32_t item = grid.ItemOfCell(col, row);
  if (const TBitmap32& t = grid.Thumbnail(item); !t.Empty()) {
    // The surface uses the bitmap's memory without copying it, four bytes a pixel and no padding
    // between rows. Cairo only reads it here, which makes the const_cast harmless, and the surface
    // is gone before the bitmap can change.
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<TColor32*>(t.Bits())), CAIRO_FORMAT_RGB24,
        t.Width(), t.Height(), t.Width() * 4);
    cairo_set_source_surface(cr, s, p.Thumbnail.X, p.Thumbnail.Y);
    cairo_paint(cr);
    cairo_surface_destroy(s);
  }
  if (p.CheckBox) {
    Frame(cr, p.CheckBoxRect, AsRgb(p.CheckPen), p.CheckBoxPenWidth, AsRgb(p.CheckBrush));
    const int dot = std::max(p.CheckBoxPenWidth, 1);
    if (p.Checked) {
      SetSourceRgb(cr, AsRgb(p.CheckPen));
      // The slanted strokes of the check mark are smoothed; the pixels painted over them
      // afterwards have to be exact squares again.
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
      Line(cr, p.CheckLines[0][0], p.CheckLines[0][1], p.CheckLinePenWidth);
      Line(cr, p.CheckLines[1][0], p.CheckLines[1][1], p.CheckLinePenWidth);
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      SetSourceRgb(cr, AsRgb(p.CheckBrush));
      for (const TGridPoint& px : p.CheckPixels) cairo_rectangle(cr, px.X, px.Y, dot, dot);
      cairo_fill(cr);
    }
    const TGridRect& f = p.CheckInnerFrame;
    SetSourceRgb(cr, AsRgb(p.CheckBrush));
    // Draws nested outlines one pixel wide, each one pixel further in: for a box from 0 to 10 and
    // a width of 2, from 0 to 10 and then from 1 to 9. It stops early when a small box has no room
    // left.
    for (int i = 0; i < dot; ++i) {
      const int32_t l = f.Left + i, t = f.Top + i, r = f.Right - i, b = f.Bottom - i;
      if (r <= l || b <= t) break;
      cairo_rectangle(cr, l, t, r - l, 1);
      cairo_rectangle(cr, l, b - 1, r - l, 1);
      cairo_rectangle(cr, l, t, 1, b - t);
      cairo_rectangle(cr, r - 1, t, 1, b - t);
      cairo_fill(cr);
    }
  }
  if (p.Title) {
    const TGridRect& r = p.TitleRect;
    PangoLayout* layout = FormTextLayout(cr, grid.Title(item), FFont, false);
    // Pango counts in fractions of a pixel, hence the scale. The lower limit of 1 matters because
    // a negative width would turn wrapping off.
    pango_layout_set_width(layout, std::max(r.Right - r.Left, 1) * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    // Save and restore keep the clip to the title's rectangle, so long text is cut there and the
    // next cell is drawn unclipped.
    cairo_save(cr);
    cairo_rectangle(cr, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    cairo_clip(cr);
    // The text's own background, as GDI's opaque text draws it.
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    SetSourceRgb(cr, p.TitleHighlight ? SystemRgb(ColourHighlight) : AsRgb(p.TitleBrush));
    // Only the area behind the text is filled. For text 60 pixels wide centred in 100, logical.x
    // is 20, so the fill starts 20 pixels in and is 60 wide.
    cairo_rectangle(cr, r.Left + logical.x, r.Top + logical.y, logical.width, logical.height);
    cairo_fill(cr);
    SetSourceRgb(cr, p.TitleHighlight ? SystemRgb(ColourHighlightText) : SystemRgb(ColourWindowText));
    cairo_move_to(cr, r.Left, r.Top);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
  }
}

gboolean TThumbnailWidget::OnPress(GtkWidget* area, GdkEventButton* e, gpointer self) {
  auto* w = static_cast<TThumbnailWidget*>(self);
  // Other buttons stay unhandled for whoever listens further up. The extra event GDK sends for a
  // double click is not taken as another press.
  if (e->button != 1 || e->type != GDK_BUTTON_PRESS) return FALSE;
  // Without the focus the arrow keys and Space would not reach the area.
  gtk_widget_grab_focus(area);
  w->Changed(w->FView.Press(int32_t(e->x), int32_t(e->y)));
  return TRUE;
}

gboolean TThumbnailWidget::OnMotion(GtkWidget* area, GdkEventMotion* e, gpointer self) {
  auto* w = static_cast<TThumbnailWidget*>(self);
  const bool hand = w->FView.HandAt(int32_t(e->x), int32_t(e->y));
  // Motion events come in quick succession, so a cursor is created only when the pointer enters or
  // leaves a spot that shows the hand. A null cursor restores the parent window's.
  if (hand != w->FHand) {
    w->FHand = hand;
    GdkWindow* window = gtk_widget_get_window(area);
    GdkCursor* cursor =
        hand ? gdk_cursor_new_from_name(gdk_window_get_display(window), "pointer") : nullptr;
    gdk_window_set_cursor(window, cursor);
    if (cursor) g_object_unref(cursor);
  }
  return FALSE;
}

gboolean TThumbnailWidget::OnScroll(GtkWidget*, GdkEventScroll* e, gpointer self) {
  auto* w = static_cast<TThumbnailWidget*>(self);
  // Sideways wheels move the view too, left counting as up. A smooth event without vertical
  // movement, such as a delta_y of 0, does not turn the wheel.
  if (e->direction == GDK_SCROLL_UP || e->direction == GDK_SCROLL_LEFT) w->FView.Wheel(true);
  else if (e->direction == GDK_SCROLL_DOWN || e->direction == GDK_SCROLL_RIGHT) w->FView.Wheel(false);
  else if (e->direction == GDK_SCROLL_SMOOTH && e->delta_y != 0) w->FView.Wheel(e->delta_y < 0);
  w->Changed({});
  return TRUE;
}

gboolean TThumbnailWidget::OnKey(GtkWidget*, GdkEventKey* e, gpointer self) {
  auto* w = static_cast<TThumbnailWidget*>(self);
  using K = TThumbnailView::TKey;
  std::optional<K> key;
  switch (e->keyval) {
  case GDK_KEY_Left: key = K::Left; break;
  case GDK_KEY_Right: key = K::Right; break;
  case GDK_KEY_Up: key = K::Up; break;
  case GDK_KEY_Down: key = K::Down; break;
  case GDK_KEY_space: key = K::Space; break;
  // Keys the grid does not use, Tab among them, go on to GTK. Those it handles return TRUE, or an
  // arrow key would also move the focus to another widget.
  default: return FALSE;
  }
  w->Changed(w->FView.Key(*key));
  return TRUE;
}
