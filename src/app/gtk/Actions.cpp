/*
 * Carries out what the user asks for outside the settings themselves: opening an address, showing
 * a picture over the whole screen, asking or telling something in a message box, and setting the
 * wallpaper. The full-screen view and the message boxes run a nested main loop, so their callers
 * wait until the user ends them. A refused address, a failed launch and an empty picture leave as
 * EError.
 */
#include "app/gtk/Actions.h"

#include <gio/gio.h>

#include "app/gtk/FormFonts.h"
#include "config/ConfigWindow.h"
#include "core/Error.h"
#include "picture/PictureFile.h"
#include "picture/Wallpaper.h"
#include "player/PictureSequence.h"
#include "project/QvCProject.h"

void OpenAddress(const std::string& target) {
  if (!IsOpenableAddress(target))
    throw EError("Only web and mail addresses are opened, not \"" + target + "\"");
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(Utf8Of(target).c_str(), nullptr, &error)) {
    std::string message = error ? error->message : "no program opens it";
    // The text was copied into message above, because the exception is built after the GError is
    // gone.
    if (error) g_error_free(error);
    throw EError("Cannot open " + target + ": " + message);
  }
}

namespace {
// Lives on the stack of ShowPictureFullScreen, and the signal handlers get its address, so they
// must be disconnected before that function returns.
struct TFullScreen {
  cairo_surface_t* Picture = nullptr;
  bool Stretch = false, Proportional = false;
  GMainLoop* Loop = nullptr;
};

gboolean DrawFullScreen(GtkWidget* widget, cairo_t* cr, gpointer data) {
  auto* f = static_cast<TFullScreen*>(data);
  const int sw = gtk_widget_get_allocated_width(widget), sh = gtk_widget_get_allocated_height(widget);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  const int pw = cairo_image_surface_get_width(f->Picture);
  const int ph = cairo_image_surface_get_height(f->Picture);
  // Without Stretch the picture keeps its own size: 800 x 600 on 1920 x 1080 is drawn at (560,
  // 240). A larger one gets a negative offset and is cut evenly on both sides. With Stretch alone
  // the same picture is scaled by 2.4 across and 1.8 down.
  int32_t w = pw, h = ph;
  if (f->Stretch) {
    w = sw, h = sh;
    if (f->Proportional) FitProportional(pw, ph, w, h);
  }
  // Moved before scaling, so that the offset counts in screen pixels and not in scaled ones.
  cairo_translate(cr, (sw - w) / 2, (sh - h) / 2);
  cairo_scale(cr, double(w) / pw, double(h) / ph);
  cairo_set_source_surface(cr, f->Picture, 0, 0);
  // The filter belongs to the pattern that setting the source has just made, so it can't be set
  // earlier.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  return TRUE;
}

// TRUE also keeps GTK from destroying the window on delete-event; ShowPictureFullScreen destroys
// it itself after the loop.
gboolean EndFullScreen(GtkWidget*, GdkEvent*, gpointer data) {
  g_main_loop_quit(static_cast<TFullScreen*>(data)->Loop);
  return TRUE;
}
} // namespace

void ShowPictureFullScreen(const std::string& path, const TQvCSetting& setting, GtkWindow* owner) {
  TBitmap32 image = LoadPictureFile(path);
  if (image.Empty()) throw EError("The picture " + path + " is empty.");
  TFullScreen f;
  f.Stretch = setting.Stretch;
  f.Proportional = setting.Proportional;
  // The surface borrows the pixels of image without copying them, so image must outlive it. RGB24
  // ignores the top byte of each pixel.
  f.Picture = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.Bits()),
                                                  CAIRO_FORMAT_RGB24, image.Width(), image.Height(),
                                                  image.Width() * 4);
  f.Loop = g_main_loop_new(nullptr, FALSE);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), setting.ProductName.c_str()); // the saver's name
  if (owner) gtk_window_set_transient_for(GTK_WINDOW(window), owner);
  gtk_window_set_modal(GTK_WINDOW(window), TRUE);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  GdkRectangle screen{0, 0, 1024, 768};
  if (GdkMonitor* m = gdk_display_get_primary_monitor(gdk_display_get_default()))
    gdk_monitor_get_geometry(m, &screen);
  else if (GdkMonitor* first = gdk_display_get_monitor(gdk_display_get_default(), 0))
    gdk_monitor_get_geometry(first, &screen);
  gtk_window_set_default_size(GTK_WINDOW(window), screen.width, screen.height);
  gtk_window_move(GTK_WINDOW(window), screen.x, screen.y);
  GtkWidget* area = gtk_drawing_area_new();
  gtk_container_add(GTK_CONTAINER(window), area);
  gtk_widget_add_events(window, GDK_KEY_PRESS_MASK | GDK_BUTTON_PRESS_MASK);
  g_signal_connect(area, "draw", G_CALLBACK(DrawFullScreen), &f);
  g_signal_connect(window, "key-press-event", G_CALLBACK(EndFullScreen), &f);
  g_signal_connect(window, "button-press-event", G_CALLBACK(EndFullScreen), &f);
  g_signal_connect(window, "delete-event", G_CALLBACK(EndFullScreen), &f);
  gtk_widget_show_all(window);
  gtk_window_fullscreen(GTK_WINDOW(window));
  gtk_window_present(GTK_WINDOW(window));
  g_main_loop_run(f.Loop);
  // No handler may reach f once the window is being taken down.
  g_signal_handlers_disconnect_by_data(window, &f);
  g_signal_handlers_disconnect_by_data(area, &f);
  gtk_widget_destroy(window);
  g_main_loop_unref(f.Loop);
  cairo_surface_destroy(f.Picture);
  if (owner) gtk_window_present(owner);
}

namespace {
// The text goes through "%s", so a percent sign in it is shown as it is.
int RunDialog(GtkWindow* owner, GtkMessageType type, GtkButtonsType buttons,
              const std::string& caption, const std::string& text) {
  GtkWidget* box = gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, type, buttons, "%s",
                                          Utf8Of(text).c_str());
  gtk_window_set_title(GTK_WINDOW(box), Utf8Of(caption).c_str());
  const int answer = gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  return answer;
}

// Drops a carriage return only right before a line feed: "a\r\nb" becomes "a\nb", while a lone one
// stays.
std::string Unix(std::string text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}
} // namespace

// Closing the box without an answer counts as no.
bool AskYesNo(GtkWindow* owner, const std::string& caption, const std::string& question) {
  return RunDialog(owner, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO, caption, Unix(question)) ==
         GTK_RESPONSE_YES;
}

void ShowMessage(GtkWindow* owner, const std::string& text, bool error) {
  const char* title = g_get_application_name();
  RunDialog(owner, error ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO, GTK_BUTTONS_OK,
            title ? title : "", Unix(text));
}

void SetWallpaperFrom(const std::string& picturePath, const std::string& saverPath, GtkWindow* owner) {
  const std::string file = saverPath + ".bmp";
  if (!SetWallpaper(LoadPictureFile(picturePath), file))
    ShowMessage(owner, "The picture was written to " + file +
                           ".\nThis desktop has no background setting to make it the wallpaper.",
                false);
}
