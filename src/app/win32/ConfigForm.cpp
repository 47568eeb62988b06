#include "app/win32/ConfigForm.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/win32/ErrorReport.h"
#include "app/win32/FormWindow.h"
#include "app/win32/ScreenSaverWindow.h"
#include "app/win32/ThumbnailControl.h"
#include "config/ConfigWindow.h"
#include "config/ConfigWindowModel.h"
#include "config/FormClasses.h"
#include "config/FormScale.h"
#include "config/QvForms.h"
#include "config/SettingWindow.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "core/Text.h"
#include "picture/PictureFile.h"
#include "picture/Wallpaper.h"
#include "platform/Controls.h"
#include "platform/Shell.h"
#include "platform/win32/AppFrame.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/ModalLoop.h"
#include "project/QvCProject.h"
#include "project/ViewerSettings.h"

namespace {
// The configuration windows open now, the topmost last: each is modal over the one before.
std::vector<HWND> OpenWindows;

class TfmQvCOnfigWindow {
public:
  TfmQvCOnfigWindow(TQvForms& forms, TQvCProject& project, const TConfigContext& context)
      : Forms(forms), Project(project), Context(context),
        ViewerPath(ViewerSettingsInUse(context.ExeLongPath, context.FirstArgument)) {}

  void Show(const std::string& name, bool storeOnClose, const TConfigWindowModel::TOpener* opener);

private:
  TFormControl* ControlOf(const TControlDesc* desc) const;
  void ShowState();
  void ShowPreviews();
  // The current picture on the screen: the previews show it, the grids' selection in view.
  void ShowSelection();
  void Rescale(int dpi, const RECT& proposed);
  void RunAction(TFormControl& sender);
  void Run(const TActionStep& step);

  TQvForms& Forms;
  TQvCProject& Project;
  TConfigContext Context;
  std::string ViewerPath; // empty: the viewer settings file is not in use
  std::unique_ptr<TControlDesc> Desc;
  std::unique_ptr<TConfigWindowModel> Model;
  std::unique_ptr<TFormWindow> Window;
};

void TfmQvCOnfigWindow::Show(const std::string& name, bool storeOnClose,
                             const TConfigWindowModel::TOpener* opener) {
  if (!ViewerPath.empty())
    SetWindowTextA(Platform::ApplicationWindow(), Project.Setting.ProductName.c_str());
  TQvForm& form = Forms.FindForm(Trim(name));
  std::string text = TQvForms::PrepareFormText(form);
  Desc = TQvForms::CreateFormFromText(text);
  // Sized for the screen it opens on.
  if (auto* w = dynamic_cast<TWindowDesc*>(Desc.get()))
    ScaleForm(*Desc, FormScale(*w, Platform::PrimaryMonitorDpi()));
  // Placeholders replaced, frame fitted.
  Model = std::make_unique<TConfigWindowModel>(*Desc, Forms, Project, ViewerPath, storeOnClose);
  TakeViewerValues(Project.Setting, ViewerPath);
  if (opener) Model->OpenedBy(*opener);

  Window = std::make_unique<TFormWindow>(*Desc, Model->Frame);
  Window->OnClick = [this](TFormControl& c) {
    if (IsClickBound(c.Desc->Class)) RunAction(c);
  };
  Window->OnClose = [this] {
    try {
      if (const std::string problem = Model->Close(); !problem.empty())
        ShowApplicationError(problem);
    } catch (const std::exception&) {
      // Closing goes on whatever fails here.
    }
  };
  Window->OnDpiChanged = [this](int dpi, const RECT& proposed) { Rescale(dpi, proposed); };
  Model->Show();
  ShowState();
  HWND owner = OpenWindows.empty() ? Platform::ForegroundOwner() : OpenWindows.back();
  OpenWindows.push_back(Window->Handle());
  try {
    Window->ShowModal(owner);
  } catch (...) {
    OpenWindows.pop_back();
    throw;
  }
  OpenWindows.pop_back();
  Window.reset();
}

// Moved to a screen of another DPI: the tree scaled from the DPI it has now to that one, the
// windows built again, and what the window showed shown again.
void TfmQvCOnfigWindow::Rescale(int dpi, const RECT& proposed) {
  auto& form = static_cast<TWindowDesc&>(*Desc);
  TScaleRatio scale = FormScale(form, dpi);
  if (scale.Identity()) return;
  try {
    ScaleForm(*Desc, scale);
    Model->Rescaled();
    Window->Rebuild(proposed);
    ShowState();
  } catch (const std::exception& e) {
    ShowApplicationError(e.what());
    Window->Close();
  }
}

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

void TfmQvCOnfigWindow::ShowSelection() {
  ShowPreviews();
  for (TConfigWindowModel::TGrid& g : Model->Grids)
    if (TFormControl* c = ControlOf(g.Desc); c && c->Grid) c->Grid->Reveal();
}

void TfmQvCOnfigWindow::ShowPreviews() {
  for (TConfigWindowModel::TPreview& p : Model->Previews) {
    TFormControl* c = ControlOf(p.Desc);
    if (!c) continue;
    // Drawn stretched over the control, as ShowFile switches stretching on.
    p.Desc->Stretch = p.State.Stretch || p.Desc->Stretch;
    const TBitmap32& shown = c->Picture.Image;
    if (shown.Width() == p.State.Picture.Width() && shown.Height() == p.State.Picture.Height() &&
        shown == p.State.Picture)
      continue;
    Window->SetPicture(*c, p.State.Picture);
  }
}

void TfmQvCOnfigWindow::RunAction(TFormControl& sender) {
  try {
    Run(Model->Click(*sender.Desc));
  } catch (const std::bad_alloc&) {
    ShowApplicationError("Out of memory");
  } catch (const std::exception& e) {
    ShowApplicationError(e.what());
  }
}

void TfmQvCOnfigWindow::Run(const TActionStep& step) {
  HWND window = Window->Handle();
  switch (step.Kind) {
  case TActionStep::Nothing: break;
  case TActionStep::OpenUrl:
    if (!IsOpenableAddress(step.Target))
      throw EError("Only web and mail addresses are opened, not \"" + step.Target + "\"");
    Platform::ShellOpen(step.Target);
    break;
  case TActionStep::ShowWindow: {
    // The window above starts at this one's picture, and this one follows what is chosen
    // there (its preview is seen beneath).
    const TConfigWindowModel::TOpener opener = Model->OpenerFor([this](int32_t index) {
      Model->SelectPicture(index);
      ShowSelection();
      if (Window) UpdateWindow(Window->Handle());
    });
    ShowConfigForm(Forms, Project, step.Target, true, Context, &opener);
    break;
  }
  case TActionStep::SelectPicture: ShowSelection(); break; // the model selected it
  case TActionStep::PreviewPicture: {
    std::string path = Project.FileList.Names[size_t(step.Picture)];
    EnableWindow(window, FALSE);
    try {
      RunSinglePicture(Project, path);
    } catch (...) {
      EnableWindow(window, TRUE);
      throw;
    }
    EnableWindow(window, TRUE);
    SetForegroundWindow(window);
    // The full-screen window covered them all: every configuration window is drawn again,
    // frames, children and windowless controls included.
    for (HWND open : OpenWindows)
      RedrawWindow(open, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    break;
  }
  case TActionStep::OpenSetting:
    OpenSettingWindow(Project.Setting, ViewerPath, Platform::ShowModalForm,
                      Platform::PickFileToOpen);
    break;
  case TActionStep::CloseWindow: Window->Close(); break;
  case TActionStep::SetWallpaper: {
    if (MessageBoxA(window, WallpaperQuestion, WallpaperCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
      break;
    if (step.Picture < 0) break;
    TBitmap32 image = LoadPictureFile(Project.FileList.Names[size_t(step.Picture)]);
    SetWallpaper(image, Context.ExeLongPath + ".bmp");
    break;
  }
  }
}
} // namespace

void ShowConfigForm(TQvForms& forms, TQvCProject& project, const std::string& name,
                    bool storeOnClose, const TConfigContext& context,
                    const TConfigWindowModel::TOpener* opener) {
  TfmQvCOnfigWindow window(forms, project, context);
  window.Show(name, storeOnClose, opener);
}
