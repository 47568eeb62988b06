#pragma once
// A form's control tree on GTK: a top-level window for the form; buttons, bit buttons, edits,
// check boxes, memos, the notebook with its pages, panels and the thumbnail grid as GTK
// widgets at the form's pixel places and sizes; labels, images, previews, shapes, bevels and
// picture buttons as windowless controls that the host holding them (the form, a panel, a
// page) paints, in creation order, over its background. The window routes the pointer to the
// windowless controls (clicks, the picture button's states, cursors, hints), keeps the
// keyboard order of the TabOrder, takes accelerators, Return and Escape, and runs its own
// modal loop over the window that opened it. How each kind is made and painted is in
// FormWidgets.
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/gtk/FormControl.h"
#include "config/ConfigWindow.h"
#include "config/ControlDesc.h"
#include "core/Bitmap32.h"

class TFormWindow {
public:
  // Builds every widget of the tree, hidden, with the frame `fit` asks for.
  TFormWindow(TControlDesc& root, const TWindowFrame& fit);
  ~TFormWindow();
  TFormWindow(const TFormWindow&) = delete;
  TFormWindow& operator=(const TFormWindow&) = delete;

  GtkWindow* Window() const { return GTK_WINDOW(FWindow); }
  // One per object below the root, in creation order; null for one that stands nowhere (in a
  // control that holds no others).
  const std::vector<std::unique_ptr<TFormControl>>& Controls() const { return FControls; }

  // A click on a control (the release over it, a button's click, an accelerator).
  std::function<void(TFormControl&)> OnClick;
  // The window is asked to close (its close box, Close()): runs once, then the modal loop
  // ends.
  std::function<void()> OnClose;

  void SetShown(TFormControl& c, bool shown);
  void SetReadOnly(TFormControl& c, bool readOnly);
  void SetPicture(TFormControl& c, TBitmap32 image);
  void Repaint(TFormControl& c);

  // Shows the window centred on the screen (maximized when the frame says so), modal over
  // `owner`, and runs the main loop until Close().
  void ShowModal(GtkWindow* owner);
  void Close();

private:
  void Build(TControlDesc& desc, THost& host);
  void CreatePages(TFormControl& tabs);
  THost& NewHost(TFormControl* control, int width, int height);
  void PaintHost(THost& host, cairo_t* cr);
  void SetFocusChain(THost& host, std::vector<TFormControl*> windowed);
  TFormControl* WindowlessAt(THost& host, int x, int y) const;
  THost* HostOfWidget(GtkWidget* widget) const;
  void UpdateCursor(THost& host, int x, int y);

  static gboolean OnPress(GtkWidget* w, GdkEventButton* e, gpointer self);
  static gboolean OnRelease(GtkWidget* w, GdkEventButton* e, gpointer self);
  static gboolean OnMotion(GtkWidget* w, GdkEventMotion* e, gpointer self);
  static gboolean OnLeave(GtkWidget* w, GdkEventCrossing* e, gpointer self);
  static gboolean OnTooltip(GtkWidget* w, gint x, gint y, gboolean keyboard, GtkTooltip* tip,
                            gpointer self);
  static gboolean OnKey(GtkWidget* w, GdkEventKey* e, gpointer self);
  static gboolean OnDelete(GtkWidget* w, GdkEvent* e, gpointer self);
  static void OnClicked(GtkButton* button, gpointer self);
  bool Accelerator(gunichar key, bool alt);
  bool DialogKey(bool escape);

  TControlDesc& FRoot;
  TWindowFrame FFit;
  GtkWidget* FWindow = nullptr;
  GtkCssProvider* FCss = nullptr;
  std::vector<std::unique_ptr<THost>> FHosts; // the form's own first
  std::vector<std::unique_ptr<TFormControl>> FControls;
  TFormControl* FPressed = nullptr; // the windowless control (or panel) the left button went down on
  THost* FPressedHost = nullptr;
  std::string FCssText;
  bool FClosing = false, FDone = false;
  GMainLoop* FLoop = nullptr;
};
