/*
 * Starts GTK, loads the saver's UI file and runs the one window it calls for, turning failures
 * into a line on standard error and an exit status. The windows are modal, so control comes back
 * here only when they have closed.
 */
#include "app/gtk/Configure.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "app/gtk/ConfigForm.h"
#include "config/QvForms.h"
#include "core/Error.h"
#include "project/QvCProject.h"

namespace {
// What GTK's theme adds around a control that the form's pixels leave no room for.
const char BaseCss[] =
    "button, entry, combobox button, spinbutton, checkbutton, notebook tab { min-height: 0; "
    "min-width: 0; }\n"
    "tooltip { padding: 2px 4px; }\n";
} // namespace

int RunConfiguration(const std::string& saverPath, TQvCProject& project,
                     const std::string& viewerPath) {
  // Unlike gtk_init, the check returns on failure instead of ending the process, so status 2 can
  // be reported.
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "lagoon: cannot open the display\n");
    return 2;
  }
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, BaseCss, -1, nullptr);
  // One step below application priority, so that a style the forms add at that priority wins over
  // these resets.
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION - 1);
  // The screen holds its own reference to the provider.
  g_object_unref(css);
  int status = 0;
  try {
    TQvForms forms;
    forms.LoadFromFile(project.UI.UIFile);
    const TConfigContext context{saverPath, viewerPath};
    switch (ConfigureWindowOf(forms)) {
    case TConfigureWindow::MainWindow: ShowConfigForm(forms, project, "MainWindow", true, context); break;
    case TConfigureWindow::SettingsDialog: RunSettingWindow(project, context); break;
    }
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base class, to give a readable text.
    std::fprintf(stderr, "lagoon: Out of memory\n");
    status = 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lagoon: %s\n", e.what());
    status = 1;
  }
  // Whatever the windows left for the main loop runs before the caller removes the files.
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  return status;
}
