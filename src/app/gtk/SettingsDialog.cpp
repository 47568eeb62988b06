/*
 * Builds a GTK window from a table of controls, runs it in a nested main loop and hands the values
 * back to the caller. One TShown on the stack of ShowModalFormGtk is shared by the helpers and
 * signal handlers, and its vectors use the same index as the form's controls and the dialog state.
 * CreateControl makes the widgets, ApplyControl writes state into them and ReadState reads it
 * back. A click runs read, event handler, apply, then possibly Finish, which stores the result and
 * stops the loop. The file chooser and the form both open over the top of a stack of owner
 * windows.
 */
#include "app/gtk/SettingsDialog.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "app/gtk/FormFonts.h"
#include "app/gtk/FormResources.h"
#include "app/gtk/HostFixed.h"
#include "core/Error.h"
#include "core/Text.h"

using namespace Platform;

namespace {
// Innermost window last. The pointers are borrowed, so a window has to be popped before it is
// destroyed.
std::vector<GtkWindow*> Owners;

// All that one open form needs, from creation to teardown. Signal handlers keep raw pointers to
// it, so it must stay at one address and outlive the widgets.
struct TShown {
  const TFormSpec* Spec = nullptr;
  TDialogState* State = nullptr;
  TDialogEvents* Events = nullptr;
  GtkWidget* Dialog = nullptr;
  GtkWidget* Host = nullptr;
  THostPainter Painter;
  std::vector<THostPainter> PagePainters;
  std::vector<GtkWidget*> Widgets; // one per control: what is placed (a page: its host)
  std::vector<GtkWidget*> Inner;   // what holds the value (an edit's entry, a list's view)
  // Set for list views and null for the other controls. Each entry is a reference of our own
  // beside the one the tree view takes, released once the dialog is destroyed.
  std::vector<GtkListStore*> Stores;
  std::vector<std::vector<std::string>> Rows; // a list view's rows as the form's paths
  // Style rules gathered while the controls are created, then loaded in one go.
  std::string Css;
  TModalResult Result = TModalResult::None;
  // Set by the first Finish. Later clicks, keys and close requests then change neither the result
  // nor the state.
  bool Done = false;
  bool Applying = false;
  // An exception cannot travel through GTK's C frames, so one thrown by a click handler waits here
  // until the main loop has returned.
  std::exception_ptr Error;
  GMainLoop* Loop = nullptr;
  int Dpi = 96;

  // Adding 48, half of 96, rounds to the nearest pixel: 75 at 120 dpi gives (9000 + 48) / 96 = 94.
  // The 64-bit product keeps a large size from overflowing before the division.
  int Scaled(int pixels) const { return int((int64_t(pixels) * Dpi + 48) / 96); }
  const TControlSpec& Control(size_t i) const { return Spec->Controls[i]; }
  // A linear search that returns the first match, or -1 when no control has the name. Callers test
  // for -1 before they use it as an index.
  int IndexOf(const std::string& name) const {
    for (size_t i = 0; i < Spec->Controls.size(); ++i)
      if (Spec->Controls[i].Name == name) return int(i);
    return -1;
  }
};

// Where a control with the given parent stands: the host it is put into (the dialog's or a
// page's) and the offset of its parent's client origin there. A group box holds no widgets of
// its own: what it holds stands in its host, placed over it.
void HostOf(const TShown& f, const std::string& parent, GtkWidget*& host, int& x, int& y) {
  host = f.Host;
  x = y = 0;
  std::string name = parent;
  // Climbs from parent to parent, adding up unscaled offsets. A button at Left 5 in a group box at
  // Left 10 on a page gets x = 10 and that page as host, so it lands at 15. The depth limit ends
  // the climb if parents name each other in a circle.
  for (size_t depth = 0; !name.empty() && depth <= f.Spec->Controls.size(); ++depth) {
    const int p = f.IndexOf(name);
    if (p < 0) return;
    const TControlSpec& c = f.Control(size_t(p));
    if (c.Class == TControlClass::TabSheet) {
      // Offsets start again at a page, since its children are placed in the page's own host. The
      // page must already have been created for its widget to be found here.
      host = f.Widgets[size_t(p)] ? f.Widgets[size_t(p)] : f.Dialog;
      return;
    }
    x += c.Left;
    y += c.Top;
    name = c.Parent;
  }
}

// Copies one control's live values into its state entry. A control without a widget keeps the
// state it had.
void ReadControl(TShown& f, size_t i) {
  GtkWidget* w = f.Inner[i];
  if (!w) return;
  TControlState& s = f.State->All()[i];
  // This is the widget's own flag, not the effective one, so a control inside a disabled parent
  // still reports the value set for it.
  s.Enabled = gtk_widget_get_sensitive(f.Widgets[i]);
  switch (f.Control(i).Class) {
  case TControlClass::CheckBox: s.Checked = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w)); break;
  case TControlClass::ComboList: s.ItemIndex = gtk_combo_box_get_active(GTK_COMBO_BOX(w)); break;
  // GTK gives the text as UTF-8, while the state holds it in the form's single-byte encoding.
  // ApplyControl converts the other way.
  case TControlClass::Edit: s.Text = SingleByteOf(gtk_entry_get_text(GTK_ENTRY(w))); break;
  case TControlClass::TrackBar: s.Position = int(gtk_range_get_value(GTK_RANGE(w)) + 0.5); break;
  case TControlClass::ListView: {
    // The rows come from the kept copy, not from the list store, because the store holds display
    // names that may not convert back to the original paths.
    s.Rows = f.Rows[i];
    s.SelectedRow = -1;
    GtkTreeModel* model = nullptr;
    GtkTreeIter iter;
    if (gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(w)), &model, &iter)) {
      GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
      // The list has no nested rows, so the first index of the path is the row number. The
      // selection stays -1 when nothing is selected.
      s.SelectedRow = gtk_tree_path_get_indices(path)[0];
      gtk_tree_path_free(path);
    }
    break;
  }
  case TControlClass::PageControl: s.ItemIndex = gtk_notebook_get_current_page(GTK_NOTEBOOK(w)); break;
  default: break;
  }
}

// Runs in two passes because an up-down depends on its edit, which may come later in the table.
// The first pass has to refresh every edit's text before the second parses it.
void ReadState(TShown& f) {
  for (size_t i = 0; i < f.Widgets.size(); ++i) ReadControl(f, i);
  // An up-down shows what its edit holds.
  for (size_t i = 0; i < f.Widgets.size(); ++i)
    if (f.Control(i).Class == TControlClass::UpDown) {
      const int edit = f.IndexOf(f.Control(i).Associate);
      if (edit < 0) continue;
      // Text that is no number leaves the position as it was. With a range of 0 to 100, an edit
      // holding "250" gives position 100, while the edit's own text stays "250".
      if (std::optional<int32_t> v = ParseInt(f.State->All()[size_t(edit)].Text))
        f.State->All()[i].Position = std::clamp<int32_t>(*v, f.Control(i).Min, f.Control(i).Max);
    }
}

// Rebuilds the whole list instead of patching it, then restores the selection, which clearing the
// store loses.
void SetListRows(TShown& f, size_t i, const TControlState& s) {
  GtkListStore* store = f.Stores[i];
  gtk_list_store_clear(store);
  // The original strings are kept next to the store so that ReadControl can return them unchanged.
  f.Rows[i] = s.Rows;
  for (const std::string& row : s.Rows) {
    GtkTreeIter iter;
    gtk_list_store_append(store, &iter);
    // A path need not be valid UTF-8, which GTK requires for text it shows. The converted copy is
    // ours to free, as the store makes its own.
    gchar* shown = g_filename_display_name(row.c_str());
    gtk_list_store_set(store, &iter, 0, shown, -1);
    g_free(shown);
  }
  GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(f.Inner[i]));
  gtk_tree_selection_unselect_all(selection);
  // A row of -1, or one past the end of the new list, leaves nothing selected.
  if (s.SelectedRow >= 0 && size_t(s.SelectedRow) < s.Rows.size()) {
    GtkTreePath* path = gtk_tree_path_new_from_indices(s.SelectedRow, -1);
    gtk_tree_selection_select_path(selection, path);
    gtk_tree_path_free(path);
  }
}

// Shows the parts of `s` that differ from `was` (all of them when `all`) in control i.
void ApplyControl(TShown& f, size_t i, const TControlState& s, const TControlState& was, bool all) {
  GtkWidget* w = f.Inner[i];
  if (!w) return;
  f.Applying = true;
  // Sensitivity goes to the outer widget, so the wrapper and what it holds are enabled or disabled
  // together.
  if (all || s.Enabled != was.Enabled) gtk_widget_set_sensitive(f.Widgets[i], s.Enabled);
  switch (f.Control(i).Class) {
  case TControlClass::CheckBox:
    if (all || s.Checked != was.Checked) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w), s.Checked);
    break;
  case TControlClass::ComboList:
    if (all || s.ItemIndex != was.ItemIndex) gtk_combo_box_set_active(GTK_COMBO_BOX(w), s.ItemIndex);
    break;
  case TControlClass::Edit:
    if (all || s.Text != was.Text) gtk_entry_set_text(GTK_ENTRY(w), Utf8Of(s.Text).c_str());
    break;
  case TControlClass::TrackBar:
    if (all || s.Position != was.Position) gtk_range_set_value(GTK_RANGE(w), s.Position);
    break;
  case TControlClass::ListView:
    if (all || s.Rows != was.Rows || s.SelectedRow != was.SelectedRow) SetListRows(f, i, s);
    break;
  case TControlClass::PageControl:
    // A negative page number means the last page to GTK, so -1 is raised to 0 to show the first
    // one.
    if (all || s.ItemIndex != was.ItemIndex)
      gtk_notebook_set_current_page(GTK_NOTEBOOK(w), std::max(s.ItemIndex, 0));
    break;
  case TControlClass::UpDown: {
    // Its edit shows the position the arrows give; when the whole form is filled, the edit's
    // own text is.
    const int edit = f.IndexOf(f.Control(i).Associate);
    // An up-down has no value of its own on screen, so a new position is written into the edit's
    // entry. If a handler moves it from 3 to 4, the entry shows "4".
    if (!all && edit >= 0 && s.Position != was.Position && f.Inner[size_t(edit)])
      gtk_entry_set_text(GTK_ENTRY(f.Inner[size_t(edit)]), std::to_string(s.Position).c_str());
    break;
  }
  default: break;
  }
  f.Applying = false;
}

// The one way a form closes; the first call wins. The state is read while the widgets still exist,
// as the dialog is destroyed soon after the loop stops. Without a loop yet, Done alone keeps
// ShowModalFormGtk from starting one.
void Finish(TShown& f, TModalResult result) {
  if (f.Done) return;
  ReadState(f);
  f.Result = result;
  f.Done = true;
  if (f.Loop) g_main_loop_quit(f.Loop);
}

// Serves buttons and clickable labels alike. The handler works on the state, never on widgets, so
// the state is refreshed before it runs and its changes are shown afterwards.
void Click(TShown& f, size_t i) {
  const TControlSpec& c = f.Control(i);
  if (f.Done || !gtk_widget_is_sensitive(f.Widgets[i])) return;
  if (c.OnClick) {
    ReadState(f);
    // A copy taken after the read, so the comparison below finds just what the handler changed.
    // Controls it left alone are not written to, and an entry keeps its cursor and a list its
    // scroll position.
    std::vector<TControlState> before = f.State->All();
    try {
      f.Events->Click(c.Name, *f.State);
    } catch (...) {
      // Finish reads the controls again, so state changes the failed handler had made to their
      // values are replaced by what is on screen.
      f.Error = std::current_exception();
      Finish(f, TModalResult::Cancel);
      return;
    }
    for (size_t k = 0; k < f.Widgets.size(); ++k)
      ApplyControl(f, k, f.State->All()[k], before[k], false);
  }
  // Comes last so that a closing button's handler has run and its changes are in the widgets, from
  // which Finish takes the final state.
  if (c.ModalResult != TModalResult::None) Finish(f, c.ModalResult);
}

// What a C signal callback needs to find its control, since it gets just one data pointer.
struct TClickData {
  TShown* Form;
  size_t Index;
};

void Clicked(GtkWidget*, gpointer data) {
  auto* d = static_cast<TClickData*>(data);
  Click(*d->Form, d->Index);
}

// GDK sends an extra event for a double click besides the plain presses; testing the type keeps
// that one from counting as another click. Returning TRUE ends the event here.
gboolean LabelPressed(GtkWidget* w, GdkEventButton* e, gpointer data) {
  if (e->button == 1 && e->type == GDK_BUTTON_PRESS) Clicked(w, data);
  return TRUE;
}

// The arrows of an up-down: the position one step on, kept in its range, shown by its edit.
void Step(TShown& f, size_t i, int by) {
  // Brings in what was typed since the last read, so a step starts from the visible number: "7"
  // and the up arrow give 8.
  ReadState(f);
  TControlState& s = f.State->All()[i];
  TControlState was = s;
  // At the end of the range the position does not move: 10 + 1 with a maximum of 10 stays 10, and
  // ApplyControl then finds no difference.
  s.Position = std::clamp(s.Position + by, f.Control(i).Min, f.Control(i).Max);
  ApplyControl(f, i, s, was, false);
  const int edit = f.IndexOf(f.Control(i).Associate);
  // ApplyControl writes to the entry widget alone, so the edit's state is brought in line here.
  if (edit >= 0) f.State->All()[size_t(edit)].Text = std::to_string(s.Position);
}

void SetHandCursor(GtkWidget* w) {
  // A widget has no GDK window before it is realized, so the cursor can be set only from this
  // signal on.
  g_signal_connect(w, "realize", G_CALLBACK(+[](GtkWidget* widget, gpointer) {
                     GdkWindow* window = gtk_widget_get_window(widget);
                     GdkCursor* hand =
                         gdk_cursor_new_from_name(gdk_window_get_display(window), "pointer");
                     // The widget's own input window, where it has one, else its window.
                     GdkWindow* input = window;
                     // A GTK button draws on its parent's window and takes input through an
                     // invisible child window. That one is found among the children by its user
                     // data, which points back to the button; a cursor on the shared window would
                     // show beyond the button.
                     if (GTK_IS_BUTTON(widget)) {
                       GList* children = gdk_window_peek_children(window);
                       for (GList* at = children; at; at = at->next) {
                         gpointer owner = nullptr;
                         gdk_window_get_user_data(GDK_WINDOW(at->data), &owner);
                         if (owner == widget) input = GDK_WINDOW(at->data);
                       }
                     }
                     gdk_window_set_cursor(input, hand);
                     // The window holds its own reference to the cursor, so ours is dropped.
                     if (hand) g_object_unref(hand);
                   }),
                   nullptr);
}

// Creates control i, queues its style rules and places it. Controls are created in table order, so
// a page has to follow its page control and come before the controls standing on it. The clicks
// vector must not be resized later, because signals keep addresses of its elements.
void CreateControl(TShown& f, size_t i, std::vector<TClickData>& clicks) {
  const TControlSpec& c = f.Control(i);
  GtkWidget* host = nullptr;
  int ox = 0, oy = 0;
  HostOf(f, c.Parent, host, ox, oy);
  int width = f.Scaled(c.Width), height = f.Scaled(c.Height);
  GtkWidget* widget = nullptr;
  GtkWidget* inner = nullptr;
  // The widget name doubles as a CSS id, so rules for control 7 go to "#lagoon-s7" and touch no
  // other control.
  const std::string name = "lagoon-s" + std::to_string(i);
  std::string rules;
  // Only a control that departs from the form's font gets a font rule; the rest take the one set
  // for the whole dialog.
  if (!c.FontName.empty() || c.Underline || c.Colour != DefaultColour) {
    TFontDesc font;
    font.Name = c.FontName.empty() ? f.Spec->FontName : c.FontName;
    font.Height = f.Scaled(f.Spec->FontHeight);
    font.Style = c.Underline ? uint32_t(fsUnderline) : 0u;
    rules = CssFontOf(font, c.Colour == DefaultColour ? "" : CssColour(uint32_t(c.Colour)));
  }
  switch (c.Class) {
  case TControlClass::Button:
    widget = gtk_button_new_with_mnemonic(MnemonicOf(Utf8Of(c.Caption)).c_str());
    g_signal_connect(widget, "clicked", G_CALLBACK(Clicked), &clicks[i]);
    rules += " padding: 0 2px; min-height: 0; min-width: 0;";
    break;
  case TControlClass::CheckBox:
    widget = gtk_check_button_new_with_mnemonic(MnemonicOf(Utf8Of(c.Caption)).c_str());
    rules += " padding: 0; min-height: 0;";
    break;
  case TControlClass::Label: {
    GtkWidget* label = gtk_label_new(Utf8Of(c.Caption).c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_yalign(GTK_LABEL(label), 0);
    gtk_widget_set_name(label, name.c_str());
    // A label's rules belong to the inner label, which carries the name. They are written here and
    // cleared, or the common code at the end would add them again.
    if (!rules.empty()) f.Css += "#" + name + " { " + rules + " }\n";
    rules.clear();
    // A GTK label has no window and receives no button presses, so an event box takes them. Its
    // window is invisible, which leaves the background behind the text as it is.
    widget = gtk_event_box_new();
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(widget), FALSE);
    gtk_container_add(GTK_CONTAINER(widget), label);
    // A missing width or height is taken from the measured text. The measurement is already in
    // screen pixels and is therefore not scaled.
    if (width <= 0 || height <= 0) {
      int w = 0, h = 0;
      PangoLayout* layout = gtk_widget_create_pango_layout(label, Utf8Of(c.Caption).c_str());
      pango_layout_get_pixel_size(layout, &w, &h);
      g_object_unref(layout);
      if (width <= 0) width = w;
      if (height <= 0) height = h;
    }
    if (c.OnClick) g_signal_connect(widget, "button-press-event", G_CALLBACK(LabelPressed), &clicks[i]);
    inner = label;
    break;
  }
  case TControlClass::GroupBox:
    widget = gtk_frame_new(Utf8Of(c.Caption).c_str());
    break;
  case TControlClass::PageControl:
    widget = gtk_notebook_new();
    f.Css += "#" + name + " tab { padding: 1px 6px; min-height: 0; min-width: 0; }\n";
    break;
  case TControlClass::TabSheet: {
    const int tabs = f.IndexOf(c.Parent);
    f.PagePainters.emplace_back();
    widget = HostFixedNew(0, 0, nullptr);
    if (tabs >= 0 && f.Widgets[size_t(tabs)]) {
      GtkWidget* label = gtk_label_new_with_mnemonic(MnemonicOf(Utf8Of(c.Caption)).c_str());
      // The page is shown before it is added, since a notebook does not switch to a page whose
      // child is hidden.
      gtk_widget_show(widget);
      gtk_notebook_append_page(GTK_NOTEBOOK(f.Widgets[size_t(tabs)]), widget, label);
    }
    f.Widgets[i] = f.Inner[i] = widget;
    // Leaves early because the notebook places and sizes its pages; the placement below is for
    // widgets standing in a host.
    return;
  }
  case TControlClass::ComboList: {
    widget = gtk_combo_box_text_new();
    for (const std::string& item : c.Items)
      gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(widget), Utf8Of(item).c_str());
    // A long item is cut at the box's width, as the closed list shows it, instead of widening it.
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(widget));
    for (GList* at = cells; at; at = at->next)
      if (GTK_IS_CELL_RENDERER_TEXT(at->data))
        g_object_set(at->data, "ellipsize", PANGO_ELLIPSIZE_END, "width-chars", 1, nullptr);
    // The list belongs to us, the renderers in it to the combo box.
    g_list_free(cells);
    rules += " padding: 0; min-height: 0;";
    f.Css += "#" + name + " button { padding: 0 2px; min-height: 0; }\n";
    break;
  }
  case TControlClass::Edit:
    widget = gtk_entry_new();
    // Lowers the entry's default width request of many characters, which could be wider than the
    // described control.
    gtk_entry_set_width_chars(GTK_ENTRY(widget), 1);
    if (c.MaxLength > 0) gtk_entry_set_max_length(GTK_ENTRY(widget), c.MaxLength);
    rules += " padding: 0 2px; min-height: 0; min-width: 0;";
    break;
  case TControlClass::UpDown: {
    widget = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_set_homogeneous(GTK_BOX(widget), TRUE);
    for (int dir : {1, -1}) {
      GtkWidget* arrow = gtk_button_new_from_icon_name(dir > 0 ? "pan-up-symbolic" : "pan-down-symbolic",
                                                       GTK_ICON_SIZE_MENU);
      // Keeps the keyboard focus in the edit while the arrows are clicked.
      gtk_widget_set_can_focus(arrow, FALSE);
      gtk_widget_set_name(arrow, (name + (dir > 0 ? "u" : "d")).c_str());
      f.Css += "#" + name + (dir > 0 ? "u" : "d") + " { padding: 0; min-height: 0; min-width: 0; }\n";
      // Both arrows share one TClickData, so each button carries its own direction, 1 or -1, for
      // the handler to read.
      g_object_set_data(G_OBJECT(arrow), "lagoon-step", GINT_TO_POINTER(dir));
      g_signal_connect(arrow, "clicked", G_CALLBACK(+[](GtkButton* b, gpointer data) {
                         auto* d = static_cast<TClickData*>(data);
                         Step(*d->Form, d->Index, GPOINTER_TO_INT(g_object_get_data(G_OBJECT(b), "lagoon-step")));
                       }),
                       &clicks[i]);
      gtk_box_pack_start(GTK_BOX(widget), arrow, TRUE, TRUE, 0);
    }
    inner = widget;
    break;
  }
  case TControlClass::TrackBar:
    // GTK needs a maximum above the minimum, so a range of 5 to 5 becomes 5 to 6.
    widget = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, c.Min, std::max(c.Max, c.Min + 1), 1);
    gtk_scale_set_draw_value(GTK_SCALE(widget), FALSE);
    gtk_range_set_round_digits(GTK_RANGE(widget), 0);
    // A thumb length of 20 at 96 dpi gives a slider 20 pixels high and 20 / 2 + 2 = 12 wide.
    if (c.ThumbLength > 0)
      f.Css += "#" + name + " slider { min-width: " + std::to_string(f.Scaled(c.ThumbLength) / 2 + 2) +
               "px; min-height: " + std::to_string(f.Scaled(c.ThumbLength)) + "px; }\n";
    rules += " padding: 0; min-height: 0;";
    break;
  case TControlClass::ListView: {
    widget = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(widget), GTK_SHADOW_IN);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(widget), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
    f.Stores[i] = store;
    GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    GtkTreeViewColumn* column = gtk_tree_view_column_new_with_attributes(
        Utf8Of(c.Caption).c_str(), gtk_cell_renderer_text_new(), "text", 0, nullptr);
    gtk_tree_view_column_set_expand(column, TRUE);
    gtk_tree_view_append_column(GTK_TREE_VIEW(view), column);
    if (c.GridLines) gtk_tree_view_set_grid_lines(GTK_TREE_VIEW(view), GTK_TREE_VIEW_GRID_LINES_BOTH);
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(GTK_TREE_VIEW(view)), GTK_SELECTION_SINGLE);
    gtk_container_add(GTK_CONTAINER(widget), view);
    inner = view;
    break;
  }
  }
  if (!inner) inner = widget;
  // A list view is styled on the tree view inside, not on the scrolled window around it; a label
  // was named above.
  if (c.Class != TControlClass::Label)
    gtk_widget_set_name(c.Class == TControlClass::ListView ? inner : widget, name.c_str());
  if (!rules.empty()) f.Css += "#" + name + " { " + rules + " }\n";
  if (c.HandCursor) SetHandCursor(widget);
  if (!c.TabStop) gtk_widget_set_can_focus(inner, FALSE);
  gtk_widget_show_all(widget);
  // Offset and position are added before scaling, so rounding happens once. A size of zero or less
  // is raised to one pixel.
  HostFixedPut(host, widget, f.Scaled(ox + c.Left), f.Scaled(oy + c.Top), std::max(width, 1),
               std::max(height, 1));
  f.Widgets[i] = widget;
  f.Inner[i] = inner;
}

// Tab and Shift+Tab go along the table's keyboard order, within the dialog and within each page.
void SetFocusChains(TShown& f) {
  // GTK keeps one focus chain per container, so the dialog's host and each page get their own.
  std::vector<GtkWidget*> hosts{f.Host};
  for (size_t i = 0; i < f.Widgets.size(); ++i)
    if (f.Control(i).Class == TControlClass::TabSheet && f.Widgets[i]) hosts.push_back(f.Widgets[i]);
  for (GtkWidget* host : hosts) {
    GList* chain = nullptr;
    for (int i : TabTraversal(*f.Spec)) {
      GtkWidget* w = f.Widgets[size_t(i)];
      // Only direct children of this host may be in its chain; the others come up again with their
      // own page.
      if (!w || gtk_widget_get_parent(w) != host) continue;
      const TControlClass cls = f.Control(size_t(i)).Class;
      // A page control is included even when it is no tab stop itself, since the focus reaches the
      // controls on its pages through it.
      if (f.Control(size_t(i)).TabStop || cls == TControlClass::PageControl) chain = g_list_append(chain, w);
    }
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_container_set_focus_chain(GTK_CONTAINER(host), chain);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_list_free(chain);
  }
}

// Connected to the window, so it sees a key before GTK's own handling moves the focus or gives the
// key to a control. Returning FALSE passes the key on.
gboolean DialogKey(GtkWidget*, GdkEventKey* e, gpointer data) {
  auto* f = static_cast<TShown*>(data);
  if (e->keyval == GDK_KEY_Escape) {
    Finish(*f, TModalResult::Cancel);
    return TRUE;
  }
  // Ctrl+Tab turns the pages of the tab control.
  if ((e->keyval == GDK_KEY_Tab || e->keyval == GDK_KEY_ISO_Left_Tab) && (e->state & GDK_CONTROL_MASK)) {
    // The first page control that has pages takes the key; any others are left alone.
    for (size_t i = 0; i < f->Widgets.size(); ++i) {
      if (f->Control(i).Class != TControlClass::PageControl) continue;
      GtkNotebook* book = GTK_NOTEBOOK(f->Widgets[i]);
      const int n = gtk_notebook_get_n_pages(book);
      if (n <= 0) continue;
      const bool back = (e->state & GDK_SHIFT_MASK) || e->keyval == GDK_KEY_ISO_Left_Tab;
      // Adding n - 1 goes one page back without a negative number: of 3 pages, from page 0, (0 +
      // 2) % 3 = 2. Forward from page 2 wraps to (2 + 1) % 3 = 0.
      gtk_notebook_set_current_page(book, (gtk_notebook_get_current_page(book) + (back ? n - 1 : 1)) % n);
      return TRUE;
    }
  }
  return FALSE;
}

// TRUE stops GTK from destroying the window by itself; ShowModalFormGtk does that once its loop
// has ended.
gboolean DialogDelete(GtkWidget*, GdkEvent*, gpointer data) {
  Finish(*static_cast<TShown*>(data), TModalResult::Cancel);
  return TRUE;
}
} // namespace

GtkWindow* ActiveOwner() {
  return Owners.empty() ? nullptr : Owners.back();
}
void PushOwner(GtkWindow* window) { Owners.push_back(window); }
// Removes whatever is on top, so pushes and pops have to be strictly nested. On an empty stack it
// does nothing.
void PopOwner() {
  if (!Owners.empty()) Owners.pop_back();
}

TModalResult ShowModalFormGtk(const TFormSpec& form, TDialogState& state, TDialogEvents& events) {
  // State and controls are matched by index all through the form, so a count that differs is
  // refused before any widget exists.
  if (state.All().size() != form.Controls.size())
    throw EError("The form " + form.Caption + " has no state for every control");
  TShown f;
  f.Spec = &form;
  f.State = &state;
  f.Events = &events;
  // A screen below 96 dpi still gets the described sizes; forms are scaled up but not down.
  f.Dpi = std::max(96, ScreenDpi());
  const size_t n = form.Controls.size();
  f.Widgets.assign(n, nullptr);
  f.Inner.assign(n, nullptr);
  f.Stores.assign(n, nullptr);
  f.Rows.assign(n, {});
  // Sized once and filled before any signal is connected, so the element addresses given to GTK
  // stay valid until the dialog is gone.
  std::vector<TClickData> clicks(n);
  for (size_t i = 0; i < n; ++i) clicks[i] = {&f, i};

  f.Dialog = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(f.Dialog), Utf8Of(form.Caption).c_str());
  gtk_window_set_resizable(GTK_WINDOW(f.Dialog), FALSE);
  gtk_window_set_type_hint(GTK_WINDOW(f.Dialog), GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_modal(GTK_WINDOW(f.Dialog), TRUE);
  // The owner is asked for before this dialog goes onto the stack, otherwise the dialog would be
  // its own parent.
  if (GtkWindow* owner = ActiveOwner()) gtk_window_set_transient_for(GTK_WINDOW(f.Dialog), owner);
  if (form.CenterOnScreen) gtk_window_set_position(GTK_WINDOW(f.Dialog), GTK_WIN_POS_CENTER);
  gtk_widget_set_name(f.Dialog, "lagoon-settings");
  f.Painter.Paint = [](GtkWidget* w, cairo_t* cr) {
    (void)w;
    SetSourceRgb(cr, SystemRgb(ColourBtnFace));
    cairo_paint(cr);
  };
  f.Host = HostFixedNew(f.Scaled(form.ClientWidth), f.Scaled(form.ClientHeight), &f.Painter);
  gtk_container_add(GTK_CONTAINER(f.Dialog), f.Host);
  TFontDesc font;
  font.Name = form.FontName;
  font.Height = f.Scaled(form.FontHeight);
  // The provider is added for the whole screen, so the rules are tied to this dialog's name to
  // leave other windows alone.
  f.Css = "#lagoon-settings, #lagoon-settings * { " + CssFontOf(font, "") + " }\n";
  for (size_t i = 0; i < n; ++i) CreateControl(f, i, clicks);
  SetFocusChains(f);
  // Loaded after the controls are created, since CreateControl adds rules to the text.
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, f.Css.c_str(), -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
  TControlState none;
  // With `all` set, the comparison with the empty state does not matter and every value is
  // written.
  for (size_t i = 0; i < n; ++i) ApplyControl(f, i, state.All()[i], none, true);
  // The first page of every tab control opens first.
  for (size_t i = 0; i < n; ++i)
    if (form.Controls[i].Class == TControlClass::PageControl && f.Widgets[i])
      gtk_notebook_set_current_page(GTK_NOTEBOOK(f.Widgets[i]), 0);
  g_signal_connect(f.Dialog, "key-press-event", G_CALLBACK(DialogKey), &f);
  g_signal_connect(f.Dialog, "delete-event", G_CALLBACK(DialogDelete), &f);
  gtk_widget_show(f.Host);
  gtk_widget_show(f.Dialog);
  // The focus goes to the first tab stop in keyboard order that can take it; hidden and disabled
  // ones are passed over.
  for (int i : TabTraversal(form)) {
    GtkWidget* w = f.Inner[size_t(i)];
    if (form.Controls[size_t(i)].TabStop && w && gtk_widget_is_visible(w) && gtk_widget_is_sensitive(w)) {
      gtk_widget_grab_focus(w);
      break;
    }
  }
  gtk_window_present(GTK_WINDOW(f.Dialog));
  f.Loop = g_main_loop_new(nullptr, FALSE);
  PushOwner(GTK_WINDOW(f.Dialog));
  // This nested loop keeps events and idle work running while the caller waits. It returns after
  // Finish.
  if (!f.Done) g_main_loop_run(f.Loop);
  PopOwner();
  if (f.Result == TModalResult::None) f.Result = TModalResult::Cancel;
  // From here on a key or close event sent by the teardown no longer reaches the form.
  g_signal_handlers_disconnect_by_data(f.Dialog, &f);
  gtk_widget_destroy(f.Dialog);
  for (GtkListStore* store : f.Stores)
    if (store) g_object_unref(store);
  gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css));
  g_object_unref(css);
  g_main_loop_unref(f.Loop);
  if (GtkWindow* owner = ActiveOwner()) gtk_window_present(owner);
  // Thrown only now, when the window, stores, style provider and loop are released and the owner
  // stack is restored.
  if (f.Error) std::rethrow_exception(f.Error);
  return f.Result;
}

std::optional<std::string> PickFileToOpenGtk(const std::string& filter) {
  GtkWidget* chooser = gtk_file_chooser_dialog_new("Open", ActiveOwner(), GTK_FILE_CHOOSER_ACTION_OPEN,
                                                   "_Cancel", GTK_RESPONSE_CANCEL, "_Open",
                                                   GTK_RESPONSE_ACCEPT, nullptr);
  std::vector<std::string> parts = SplitString(filter, '|');
  // Titles and patterns come in pairs, as in "Images|*.jpg;*.png". A last title without a pattern
  // has no partner and is ignored.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    GtkFileFilter* f = gtk_file_filter_new();
    gtk_file_filter_set_name(f, Utf8Of(parts[i]).c_str());
    for (const std::string& pattern : SplitString(parts[i + 1], ';')) {
      // Letters of either case, as the Windows dialog matches them.
      std::string any;
      // GTK patterns are case-sensitive, so each ASCII letter becomes a set of both cases: "*.jpg"
      // turns into "*.[jJ][pP][gG]". Other characters, wildcards among them, stay as they are.
      for (char c : Trim(pattern)) {
        if (g_ascii_isalpha(c))
          any += std::string("[") + char(g_ascii_tolower(c)) + char(g_ascii_toupper(c)) + "]";
        else any += c;
      }
      gtk_file_filter_add_pattern(f, any.c_str());
    }
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), f);
  }
  std::optional<std::string> picked;
  if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
    // GTK returns null when the choice has no local path, and the result is then empty, as it is
    // for a folder or a missing file.
    if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser))) {
      if (g_file_test(name, G_FILE_TEST_IS_REGULAR)) picked = std::string(name);
      g_free(name);
    }
  }
  gtk_widget_destroy(chooser);
  return picked;
}
