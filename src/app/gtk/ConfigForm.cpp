/*
 * Runs each configuration window as a modal GTK form. Show builds the control descriptions from
 * the form's text, lays the portable model over them and creates the widgets last, so the model's
 * work on the descriptions is done before anything is on the screen. A click goes to the model,
 * which answers with one step, and Run carries that step out. A step may open a further window,
 * which nests a ShowConfigForm call inside the first and reports each picture it chooses back
 * through the opener.
 */
#include "app/gtk/ConfigForm.h"

#include <memory>

#include "app/gtk/Actions.h"
#include "app/gtk/FormWindow.h"
#include "app/gtk/FormResources.h"
#include "app/gtk/SettingsDialog.h"
#include "app/gtk/ThumbnailWidget.h"
#include "config/ConfigWindow.h"
#include "config/ConfigWindowModel.h"
#include "config/FormClasses.h"
#include "config/FormScale.h"
#include "config/QvForms.h"
#include "config/SettingWindow.h"
#include "core/Error.h"
#include "core/Text.h"
#include "project/QvCProject.h"
#include "project/ViewerSettings.h"

namespace {
// Window and Model both work on the control tree that Desc owns. The members are declared in that
// order so that destruction runs backwards: widgets first, then the model, then the descriptions.
class TfmQvCOnfigWindow {
public:
  TfmQvCOnfigWindow(TQvForms& forms, TQvCProject& project, const TConfigContext& context)
      : Forms(forms), Project(project), Context(context) {}

  // Builds, runs and tears down one window; it returns only when the window has closed. `opener`
  // may be null and has to outlive the call.
  void Show(const std::string& name, bool storeOnClose, const TConfigWindowModel::TOpener* opener);

private:
  TFormControl* ControlOf(const TControlDesc* desc) const;
  void ShowState();
  void ShowPreviews();
  // The current picture on the screen: the previews show it, the grids' selection in view.
  void ShowSelection();
  void RunAction(TFormControl& sender);
  void Run(const TActionStep& step);

  TQvForms& Forms;
  TQvCProject& Project;
  TConfigContext Context;
  std::unique_ptr<TControlDesc> Desc;
  std::unique_ptr<TConfigWindowModel> Model;
  std::unique_ptr<TFormWindow> Window;
};

void TfmQvCOnfigWindow::Show(const std::string& name, bool storeOnClose,
                             const TConfigWindowModel::TOpener* opener) {
  // The application's name becomes the product's, as its title does on Windows.
  static bool named = false;
  // The flag is static, so only the first window opened with a viewer settings file sets the name;
  // nested windows leave it alone.
  if (!Context.ViewerPath.empty() && !named) {
    g_set_application_name(Project.Setting.ProductName.c_str());
    named = true;
  }
  TQvForm& form = Forms.FindForm(Trim(name));
  std::string text = TQvForms::PrepareFormText(form);
  Desc = TQvForms::CreateFormFromText(text);
  // Sized for the screen it opens on.
  if (auto* w = dynamic_cast<TWindowDesc*>(Desc.get())) ScaleForm(*Desc, FormScale(*w, ScreenDpi()));
  // Placeholders replaced, frame fitted.
  Model = std::make_unique<TConfigWindowModel>(*Desc, Forms, Project, Context.ViewerPath, storeOnClose);
  TakeViewerValues(Project.Setting, Context.ViewerPath);
  // Must precede Model->Show below, so that the window already starts at the opener's picture.
  if (opener) Model->OpenedBy(*opener);

  Window = std::make_unique<TFormWindow>(*Desc, Model->Frame);
  // The handlers capture `this`; that holds because Window, which keeps them, is a member and is
  // gone before this object is.
  Window->OnClick = [this](TFormControl& c) {
    if (IsClickBound(c.Desc->Class)) RunAction(c);
  };
  Window->OnClose = [this] {
    try {
      Model->Close();
    } catch (const std::exception&) {
      // Closing goes on whatever fails here.
    }
  };
  // The model's Show changes visibility, read-only flags and pictures in the descriptions;
  // ShowState then copies them to the widgets, so the two can't be swapped.
  Model->Show();
  ShowState();
  // Read before the push: afterwards the window on top would be this one, and it would become its
  // own owner.
  GtkWindow* owner = ActiveOwner();
  PushOwner(Window->Window());
  try {
    Window->ShowModal(owner);
  } catch (...) {
    // The owner stack is popped on the error path too, or later dialogs would be placed over a
    // window that no longer exists.
    PopOwner();
    throw;
  }
  PopOwner();
  Window.reset();
}

// Finds the control by the identity of its description, not by name. Null when the description has
// no control; the callers then skip it.
TFormControl* TfmQvCOnfigWindow::ControlOf(const TControlDesc* desc) const {
  for (const auto& c : Window->Controls())
    if (c && c->Desc == desc) return c.get();
  return nullptr;
}

// What the show left in the control tree and the model, on the screen.
void TfmQvCOnfigWindow::ShowState() {
  for (const auto& c : Window->Controls()) {
    if (!c) continue;
    TFormClass k = c->Desc->Class;
    if (k == TFormClass::Edit) Window->SetReadOnly(*c, static_cast<TEditDesc&>(*c->Desc).ReadOnly);
    if (k != TFormClass::TabSheet && k != TFormClass::Timer) Window->SetShown(*c, c->Desc->Visible);
  }
  // Joins each of the model's grids to the widget that shows it. Picking a thumbnail goes to the
  // model first and then refreshes the previews, which read what the model has just loaded.
  for (TConfigWindowModel::TGrid& g : Model->Grids)
    if (TFormControl* c = ControlOf(g.Desc); c && c->Grid) {
      c->Grid->Attach(g.Grid);
      c->Grid->OnSelectItem = [this](int32_t item) {
        Model->ItemSelected(item);
        ShowPreviews();
      };
    }
  ShowPreviews();
}

// Copies the model's pictures to the preview controls. Stretch is only ever switched on here, and
// a picture that is already shown isn't set again.
void TfmQvCOnfigWindow::ShowPreviews() {
  for (TConfigWindowModel::TPreview& p : Model->Previews) {
    TFormControl* c = ControlOf(p.Desc);
    if (!c) continue;
    // Drawn stretched over the control, as ShowFile switches stretching on.
    p.Desc->Stretch = p.State.Stretch || p.Desc->Stretch;
    if (c->Picture.Image == p.State.Picture) continue;
    Window->SetPicture(*c, p.State.Picture);
  }
}

// For a picture chosen by something other than a click in this window's grids: the grids also have
// to bring the selected item into view.
void TfmQvCOnfigWindow::ShowSelection() {
  ShowPreviews();
  for (TConfigWindowModel::TGrid& g : Model->Grids)
    if (TFormControl* c = ControlOf(g.Desc); c && c->Grid) c->Grid->Reveal();
}

// Errors of an action stop here, so they don't unwind through GTK's C code and the window stays
// open. bad_alloc is caught first because it is a std::exception too, and its own text would say
// little to the viewer.
void TfmQvCOnfigWindow::RunAction(TFormControl& sender) {
  try {
    Run(Model->Click(*sender.Desc));
  } catch (const std::bad_alloc&) {
    ShowMessage(Window->Window(), "Out of memory", true);
  } catch (const std::exception& e) {
    ShowMessage(Window->Window(), e.what(), true);
  }
}

void TfmQvCOnfigWindow::Run(const TActionStep& step) {
  GtkWindow* window = Window->Window();
  switch (step.Kind) {
  case TActionStep::Nothing: break;
  case TActionStep::OpenUrl: OpenAddress(step.Target); break;
  case TActionStep::ShowWindow: {
    // The window above starts at this one's picture, and this one follows what is chosen
    // there (its preview is seen beneath).
    const TConfigWindowModel::TOpener opener = Model->OpenerFor([this](int32_t index) {
      Model->SelectPicture(index);
      ShowSelection();
    });
    // The opener is a local passed by address; that is enough because the call returns only after
    // the inner window has closed.
    ShowConfigForm(Forms, Project, step.Target, true, Context, &opener);
    break;
  }
  case TActionStep::SelectPicture: ShowSelection(); break; // the model selected it
  case TActionStep::PreviewPicture:
    ShowPictureFullScreen(Project.FileList.Names[size_t(step.Picture)], Project.Setting, window);
    break;
  case TActionStep::OpenSetting: RunSettingWindow(Project, Context); break;
  case TActionStep::CloseWindow: Window->Close(); break;
  case TActionStep::SetWallpaper:
    if (!AskYesNo(window, WallpaperCaption, WallpaperQuestion)) break;
    // A negative index means there is no picture. The question has been asked by then, and Yes
    // simply does nothing.
    if (step.Picture < 0) break;
    SetWallpaperFrom(Project.FileList.Names[size_t(step.Picture)], Context.SaverPath, window);
    break;
  }
}
} // namespace

void ShowConfigForm(TQvForms& forms, TQvCProject& project, const std::string& name,
                    bool storeOnClose, const TConfigContext& context,
                    const TConfigWindowModel::TOpener* opener) {
  TfmQvCOnfigWindow window(forms, project, context);
  window.Show(name, storeOnClose, opener);
}

// Only EError becomes a message box; other exceptions go on to the caller.
void RunSettingWindow(TQvCProject& project, const TConfigContext& context) {
  try {
    OpenSettingWindow(project.Setting, context.ViewerPath, ShowModalFormGtk, PickFileToOpenGtk);
  } catch (const EError& e) {
    ShowMessage(ActiveOwner(), e.Message(), true);
  }
}
