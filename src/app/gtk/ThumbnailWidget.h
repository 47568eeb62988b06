#pragma once
// The thumbnail grid (TQvThumbnail2) as a GTK widget: a drawing area of cells, each with its
// thumbnail, an optional check box and title, the selected cell framed in the highlight
// colour, the hand cursor over a check box, and a scroll bar along the rows (or along the
// columns when all items stand in one row). Its logic is the portable grid and view.
#include <gtk/gtk.h>

#include <functional>
#include <memory>

#include "config/ControlDesc.h"
#include "config/ThumbnailGrid.h"
#include "config/ThumbnailView.h"

class TThumbnailWidget {
public:
  TThumbnailWidget(const TThumbnailDesc& desc, int width, int height, const TFontDesc& font);
  ~TThumbnailWidget();
  TThumbnailWidget(const TThumbnailWidget&) = delete;
  TThumbnailWidget& operator=(const TThumbnailWidget&) = delete;

  // The widget to put into the host, and the one that takes the keyboard.
  GtkWidget* Widget() const { return FFrame; }
  GtkWidget* FocusWidget() const { return FArea; }
  TThumbnailGrid& Grid() { return FView.Grid(); }
  // Shows and drives `grid` from now on; not owned. Its thumbnails show as its workers make
  // them, those in view first.
  void Attach(TThumbnailGrid& grid);
  void Repaint();
  // The current cell (moved by the window) scrolled into view and drawn.
  void Reveal() { Changed(FView.MoveTo(FView.Grid().Col, FView.Grid().Row)); }

  std::function<void(int32_t)> OnSelectItem;

private:
  static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer self);
  static gboolean OnPress(GtkWidget*, GdkEventButton* e, gpointer self);
  static gboolean OnMotion(GtkWidget*, GdkEventMotion* e, gpointer self);
  static gboolean OnScroll(GtkWidget*, GdkEventScroll* e, gpointer self);
  static gboolean OnKey(GtkWidget*, GdkEventKey* e, gpointer self);
  static void OnSize(GtkWidget*, GdkRectangle* a, gpointer self);
  static void OnScrollBar(GtkAdjustment* adjustment, gpointer self);
  void Changed(const TThumbnailView::TChange& change);
  void UpdateScrollBar();
  void PaintCell(cairo_t* cr, int32_t col, int32_t row, const TGridRect& cell);
  // Tells the grid's workers to wake this widget, on GTK's main loop, while it lives.
  void ListenForThumbnails(TThumbnailGrid& grid);

  GtkWidget* FFrame = nullptr;
  GtkWidget* FArea = nullptr;
  GtkWidget* FBar = nullptr;
  GtkAdjustment* FAdjustment = nullptr;
  uint32_t FColour;
  const TFontDesc& FFont;
  TThumbnailGrid FOwn;
  TThumbnailView FView{FOwn};
  bool FHand = false;
  bool FSettingBar = false;
  // The workers' wake-ups reach the widget through this, which goes with it.
  std::shared_ptr<TThumbnailWidget*> FSelf = std::make_shared<TThumbnailWidget*>(this);
};
