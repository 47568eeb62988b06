/*
 * Builds the GTK side of each control of a form. WidgetOf maps a control's kind to a maker, an
 * optional painter and a nesting mode. A maker reads the control's description and, for a windowed
 * kind, creates the widget, and most then append CSS to the site's shared text and end in Finish,
 * which stores the widget and sizes it from Bounds. Makers of windowless kinds create no widget:
 * they prepare pictures or adjust Bounds for the painter.
 */
#include "app/gtk/FormWidgets.h"

#include <algorithm>

#include "app/gtk/FormFonts.h"
#include "app/gtk/FormResources.h"
#include "app/gtk/ThumbnailWidget.h"
#include "config/BitBtnGlyph.h"
#include "config/FormControls.h"
#include "config/FormScale.h"

namespace {
// The rules of one widget: its font and text colour, and the declarations of its kind.
void AddRules(const TWidgetSite& site, GtkWidget* widget, const TFormControl& c,
              const std::string& selector, const std::string& more) {
  // The widget name is what the "#name" selector matches, so repeated calls for one control must
  // use the same site. Each call appends one rule with the font in it; a selector of " label"
  // gives "#name label { ... }" and reaches an inner node. A text colour of clNone or clDefault
  // becomes black.
  gtk_widget_set_name(widget, site.CssName.c_str());
  *site.Css += "#" + site.CssName + selector + " { " +
               CssFontOf(*c.Font, CssColour(RgbOf(c.Font->Color, 0))) + " " + more + " }\n";
}

// The widget's state every windowed control has: enabled as the text says, the hint the host
// sets, the size it stands in.
void Finish(TFormControl& c, GtkWidget* widget, GtkWidget* focus) {
  c.Widget = widget;
  // Focus differs from the widget only for compound controls, such as a memo whose text view sits
  // inside a scrolled window.
  c.Focus = focus ? focus : widget;
  // Takes a reference of the control's own, so c.Widget stays valid even if a container drops the
  // widget.
  g_object_ref_sink(widget);
  gtk_widget_set_sensitive(widget, c.Desc->Enabled);
  // GTK reads a request of -1 as "natural size", so a negative extent must not get through; an
  // empty control becomes 1 pixel.
  gtk_widget_set_size_request(widget, std::clamp(c.Bounds.Width(), 1, 16384),
                              std::clamp(c.Bounds.Height(), 1, 16384));
  // Panels are left out here because MakePanel settles their focus itself, whatever TabStop says.
  if (!c.Desc->TabStop && c.Kind != TControlKind::Panel) gtk_widget_set_can_focus(c.Focus, FALSE);
}

// Stands in the table for kinds with nothing to prepare, so every row has a maker and callers need
// no null test.
void MakeNothing(const TWidgetSite&, TFormControl&) {}

// Relies on MakeButton putting the drawing area directly into the button: the pressed and disabled
// states are read from that parent at each draw.
gboolean DrawBitBtnFace(GtkWidget* area, cairo_t* cr, gpointer data) {
  auto* c = static_cast<TFormControl*>(data);
  GtkWidget* button = gtk_widget_get_parent(area);
  const GtkStateFlags state = gtk_widget_get_state_flags(button);
  PaintBitBtnFace(cr, *c, gtk_widget_get_allocated_width(area), gtk_widget_get_allocated_height(area),
                  (state & GTK_STATE_FLAG_ACTIVE) != 0, !gtk_widget_is_sensitive(button));
  // TRUE ends the "draw" emission, so the drawing area's default handler does not run after the
  // face is painted.
  return TRUE;
}

void MakeButton(const TWidgetSite& site, TFormControl& c) {
  auto& button = static_cast<TButtonDesc&>(*c.Desc);
  // A button with a glyph (only a TBitBtn has one) draws its face itself. Its glyphs are
  // counted at the bitmap's own size, then scaled with the form.
  c.Picture = DecodeFormPicture(button.Glyph);
  GtkWidget* widget = nullptr;
  if (!c.Picture.Empty()) {
    // Must come before the scaling below, which replaces the image whose size is counted here.
    c.Glyphs = GlyphCount(button, c.Picture.Image.Width(), c.Picture.Image.Height());
    c.Picture.Image =
        ScaleFormImage(c.Picture.Image, site.Scale, c.Picture.HasKey ? &c.Picture.Key : nullptr);
    widget = gtk_button_new();
    GtkWidget* face = gtk_drawing_area_new();
    // The handler keeps the address of c, so the control must stay at that address for as long as
    // the button can draw.
    g_signal_connect(face, "draw", G_CALLBACK(DrawBitBtnFace), &c);
    gtk_container_add(GTK_CONTAINER(widget), face);
    // The accelerator of the caption, as a mnemonic of the button.
    if (std::optional<char> key = AcceleratorOf(button.Caption)) {
      (void)key;
      GtkWidget* label = gtk_label_new_with_mnemonic(MnemonicOf(Utf8Of(button.Caption)).c_str());
      gtk_label_set_mnemonic_widget(GTK_LABEL(label), widget);
      // The label is never packed into a container, so the button's object data owns it: the
      // floating reference is sunk here and released when the button is finalized.
      g_object_set_data_full(G_OBJECT(widget), "lagoon-mnemonic", g_object_ref_sink(label),
                             g_object_unref);
    }
  } else {
    widget = gtk_button_new_with_mnemonic(MnemonicOf(Utf8Of(button.Caption)).c_str());
  }
  gtk_widget_show_all(widget);
  // Zero minimums keep the theme from making the button larger than the size requested from
  // Bounds.
  AddRules(site, widget, c, "", "padding: 0 2px; min-height: 0; min-width: 0;");
  Finish(c, widget, nullptr);
}

void MakeCheckBox(const TWidgetSite& site, TFormControl& c) {
  auto& box = static_cast<TCheckBoxDesc&>(*c.Desc);
  GtkWidget* widget = gtk_check_button_new_with_mnemonic(MnemonicOf(Utf8Of(box.Caption)).c_str());
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget), box.Checked());
  // Right-to-left direction moves the box to the right of its caption, which is what taLeftJustify
  // asks for.
  if (box.Alignment == taLeftJustify) gtk_widget_set_direction(widget, GTK_TEXT_DIR_RTL);
  gtk_widget_show_all(widget);
  std::string background;
  // With ParentColor no background is written, and the theme's stays in force.
  if (!box.ParentColor) background = "background-color: " + CssColour(RgbOf(box.Color)) + ";";
  AddRules(site, widget, c, "", "padding: 0; min-height: 0; " + background);
  // The caption and the box are CSS nodes of their own inside the check button, so their spacing
  // needs separate rules.
  AddRules(site, widget, c, " label", "padding: 0 0 0 2px;");
  AddRules(site, widget, c, " check", "min-width: 11px; min-height: 11px; margin: 0 2px 0 0;");
  Finish(c, widget, nullptr);
}

// The border and shadow are cleared only for bsNone; any other style keeps the theme's frame. A
// colour of clNone or clDefault gives a white background through RgbOf's fallback.
std::string EditRules(const TEditDesc& edit) {
  std::string rules = "padding: 0 2px; min-height: 0; min-width: 0;";
  rules += " background-color: " + CssColour(RgbOf(edit.Color)) + ";";
  if (edit.BorderStyle == bsNone) rules += " border: none; box-shadow: none;";
  return rules;
}

void MakeEdit(const TWidgetSite& site, TFormControl& c) {
  auto& edit = static_cast<TEditDesc&>(*c.Desc);
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(entry), Utf8Of(edit.Text).c_str());
  // Zero or less leaves the entry unlimited, and 65535 is the most GTK accepts. The text is
  // already set, so GTK cuts it if it exceeds the limit.
  if (edit.MaxLength > 0) gtk_entry_set_max_length(GTK_ENTRY(entry), std::min(edit.MaxLength, 65535));
  gtk_editable_set_editable(GTK_EDITABLE(entry), !edit.ReadOnly);
  // An entry otherwise asks for room for many characters; one character lets narrow bounds take
  // effect.
  gtk_entry_set_width_chars(GTK_ENTRY(entry), 1);
  if (edit.PasswordChar) {
    gtk_entry_set_visibility(GTK_ENTRY(entry), FALSE);
    // Going through uint8_t keeps a byte above 0x7F from being sign-extended: 0xB7 stays 0xB7 and
    // does not become 0xFFFFFFB7.
    gtk_entry_set_invisible_char(GTK_ENTRY(entry), gunichar(uint8_t(edit.PasswordChar)));
  }
  gtk_entry_set_alignment(GTK_ENTRY(entry), edit.Alignment == taCenter        ? 0.5f
                                            : edit.Alignment == taRightJustify ? 1.0f
                                                                              : 0.0f);
  gtk_widget_show(entry);
  AddRules(site, entry, c, "", EditRules(edit));
  Finish(c, entry, nullptr);
}

void MakeMemo(const TWidgetSite& site, TFormControl& c) {
  auto& memo = static_cast<TEditDesc&>(*c.Desc);
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  auto policy = [&](bool on) { return on ? GTK_POLICY_ALWAYS : GTK_POLICY_NEVER; };
  const bool v = memo.ScrollBars == ssVertical || memo.ScrollBars == ssBoth;
  const bool h = memo.ScrollBars == ssHorizontal || memo.ScrollBars == ssBoth;
  // NEVER makes the window take its content's width, which suits wrapped text, while EXTERNAL
  // hides the bar yet lets long content scroll without enlarging the memo. So ssBoth with WordWrap
  // gives NEVER across and ALWAYS down; ssVertical without it gives EXTERNAL across and ALWAYS
  // down.
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled),
                                 memo.WordWrap ? GTK_POLICY_NEVER : (h ? GTK_POLICY_ALWAYS : GTK_POLICY_EXTERNAL),
                                 v ? policy(true) : GTK_POLICY_EXTERNAL);
  if (memo.BorderStyle == bsSingle)
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), memo.WordWrap ? GTK_WRAP_WORD_CHAR : GTK_WRAP_NONE);
  gtk_text_view_set_editable(GTK_TEXT_VIEW(view), !memo.ReadOnly);
  gtk_text_view_set_accepts_tab(GTK_TEXT_VIEW(view), memo.WantTabs);
  std::string text;
  // Newlines go between lines only: three lines get two, and the text gains no empty last line.
  for (size_t i = 0; i < memo.Lines.size(); ++i) text += (i ? "\n" : "") + memo.Lines[i];
  std::string utf8 = Utf8Of(text);
  gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), utf8.c_str(), int(utf8.size()));
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  gtk_widget_show_all(scrolled);
  // The name and font go on the text view, not on the scrolled window; the background needs the
  // inner "text" node, which is drawn over the view's own.
  AddRules(site, view, c, "", "");
  AddRules(site, view, c, " text", "background-color: " + CssColour(RgbOf(memo.Color)) + ";");
  // The scrolled window takes the size and the enabled state, while the view inside takes the
  // focus.
  Finish(c, scrolled, view);
}

// The form's own host, painted and driven by the form window.
void MakePanel(const TWidgetSite& site, TFormControl& c) {
  THost& host = site.NewHost(c);
  gtk_widget_show(host.Widget);
  Finish(c, host.Widget, host.Widget);
  // Has to be done here, since Finish leaves a panel's focus alone.
  gtk_widget_set_can_focus(host.Widget, FALSE);
}

// The notebook; its pages are made by the form window, one per tab sheet.
void MakePageControl(const TWidgetSite& site, TFormControl& c) {
  auto& tabs = static_cast<TPageControlDesc&>(*c.Desc);
  GtkWidget* notebook = gtk_notebook_new();
  static const GtkPositionType Sides[] = {GTK_POS_TOP, GTK_POS_BOTTOM, GTK_POS_LEFT, GTK_POS_RIGHT};
  // The clamp keeps a position outside 0 to 3 within the table: 7 would give GTK_POS_RIGHT.
  gtk_notebook_set_tab_pos(GTK_NOTEBOOK(notebook), Sides[std::clamp(int(tabs.TabPosition), 0, 3)]);
  // Without MultiLine, tabs that do not fit are reached by scroll arrows.
  gtk_notebook_set_scrollable(GTK_NOTEBOOK(notebook), !tabs.MultiLine);
  gtk_widget_show(notebook);
  AddRules(site, notebook, c, " tab", "padding: 1px 6px; min-height: 0; min-width: 0;");
  AddRules(site, notebook, c, " header", "padding: 0;");
  Finish(c, notebook, nullptr);
}

// Does the work of Finish itself, but requests no size here: the grid gets its extent through the
// constructor. c.Grid owns the wrapper object, and the added reference holds its GTK widget
// separately.
void MakeThumbnailGrid(const TWidgetSite&, TFormControl& c) {
  c.Grid = std::make_unique<TThumbnailWidget>(static_cast<TThumbnailDesc&>(*c.Desc),
                                              c.Bounds.Width(), c.Bounds.Height(), *c.Font);
  gtk_widget_show(c.Grid->Widget());
  c.Widget = c.Grid->Widget();
  c.Focus = c.Grid->FocusWidget();
  g_object_ref(c.Widget);
  gtk_widget_set_sensitive(c.Widget, c.Desc->Enabled);
  if (!c.Desc->TabStop) gtk_widget_set_can_focus(c.Focus, FALSE);
}

// Creates no widget, only fits Bounds to the caption, so it must run before anything relies on
// them. Without AutoSize the designed bounds stand.
void MakeLabel(const TWidgetSite&, TFormControl& c) {
  auto& label = static_cast<TLabelDesc&>(*c.Desc);
  if (!label.AutoSize) return;
  int32_t w = 0, h = 0;
  LabelExtent(label, *c.Font, w, h);
  // A wrapped label keeps its width, because the text was measured within it, and only its height
  // follows. Unwrapped, Left 10 and a measured width of 57 give Right 67.
  if (!label.WordWrap) c.Bounds.Right = c.Bounds.Left + w;
  c.Bounds.Bottom = c.Bounds.Top + h;
}

void MakeImage(const TWidgetSite& site, TFormControl& c) {
  auto& image = static_cast<TImageDesc&>(*c.Desc);
  c.Picture = DecodeFormPicture(image.Picture);
  // The transparent colour is kept clean only where the picture is drawn transparent.
  const bool keyed = c.Picture.HasKey && image.Transparent;
  c.Picture.Image = ScaleImageControlPicture(c.Picture.Image, image, site.Scale,
                                             keyed ? &c.Picture.Key : nullptr);
  // Measured after scaling, so Bounds match the pixels to be drawn: Left 20 and a scaled width of
  // 150 give Right 170. An empty picture leaves Bounds as designed.
  if (image.AutoSize && !c.Picture.Empty()) {
    c.Bounds.Right = c.Bounds.Left + c.Picture.Image.Width();
    c.Bounds.Bottom = c.Bounds.Top + c.Picture.Image.Height();
  }
}

void MakePictureButton(const TWidgetSite& site, TFormControl& c) {
  auto& button = static_cast<TMyButtonDesc&>(*c.Desc);
  // The index is the face's meaning: 0 up, 1 down, 2 over, 3 disabled. Scaling happens during
  // decoding, as no glyphs have to be counted at the original size first.
  c.Faces[0] = DecodeFormPicture(button.ButtonUp, site.Scale);
  c.Faces[1] = DecodeFormPicture(button.ButtonDown, site.Scale);
  c.Faces[2] = DecodeFormPicture(button.ButtonOver, site.Scale);
  c.Faces[3] = DecodeFormPicture(button.ButtonDisable, site.Scale);
  c.Button = std::make_unique<TMyButtonState>(button);
  // The up face alone decides the size; the other faces do not affect Bounds, even if theirs
  // differ.
  if (button.AutoSize && !c.Faces[0].Empty()) {
    c.Bounds.Right = c.Bounds.Left + c.Faces[0].Image.Width();
    c.Bounds.Bottom = c.Bounds.Top + c.Faces[0].Image.Height();
  }
}
} // namespace

TWidget WidgetOf(TControlKind kind) {
  using K = TControlKind;
  using N = TNesting;
  // A null painter means this table supplies no painting of its own for the kind. Having no
  // default label lets a compiler warn when a new kind lacks a row.
  switch (kind) {
  case K::Form: return {MakeNothing, nullptr, N::None};
  case K::Label: return {MakeLabel, PaintLabel, N::None};
  case K::Edit: return {MakeEdit, nullptr, N::None};
  case K::Memo: return {MakeMemo, nullptr, N::None};
  case K::Button: return {MakeButton, nullptr, N::None};
  case K::CheckBox: return {MakeCheckBox, nullptr, N::None};
  // The one kind with both a widget and a painter: its host is a GTK widget, and the frame is
  // painted beneath the controls it holds.
  case K::Panel: return {MakePanel, PaintPanelFrame, N::InHost};
  case K::PageControl: return {MakePageControl, nullptr, N::OnPages};
  case K::TabSheet: return {MakeNothing, nullptr, N::None};
  case K::Image: return {MakeImage, PaintImage, N::None};
  case K::Shape: return {MakeNothing, PaintShape, N::None};
  case K::Bevel: return {MakeNothing, PaintBevel, N::None};
  // No handler is ever bound to a timer of a form text: it runs for nothing, so nothing is made.
  case K::Timer: return {MakeNothing, nullptr, N::None};
  case K::PictureButton: return {MakePictureButton, PaintPictureButton, N::None};
  case K::ThumbnailGrid: return {MakeThumbnailGrid, nullptr, N::None};
  }
  // Reached only by a value outside the listed kinds, which is then treated as a control with
  // nothing to make or paint.
  return {MakeNothing, nullptr, N::None};
}
