#include "app/win32/ConfigForm.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/win32/FormWindow.h"
#include "app/win32/ScreenSaverWindow.h"
#include "app/win32/Startup.h"
#include "app/win32/ThumbnailControl.h"
#include "config/ConfigWindow.h"
#include "config/QvForms.h"
#include "config/SettingWindow.h"
#include "config/ViewerValues.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "core/SpeedTable.h"
#include "core/Text.h"
#include "picture/Project.h"
#include "picture/Resample.h"
#include "picture/Wallpaper.h"
#include "platform/Codec.h"
#include "platform/Controls.h"
#include "platform/Shell.h"
#include "platform/win32/AppFrame.h"
#include "project/QvCProject.h"

namespace {
// A preview's picture is made at most this many pixels a side and stretched beyond.
constexpr int MaxPreviewSide = 4096;

// The configuration windows open now, the topmost last: each is modal over the one before.
std::vector<HWND> OpenWindows;

// The window a saver's settings are modal to: the one in the foreground when they open, unless
// that is the desktop.
HWND ForegroundOwner() {
  HWND owner = GetForegroundWindow();
  if (!owner || owner == GetDesktopWindow() || owner == GetShellWindow()) return nullptr;
  return owner;
}

// A picture file as a 32-bit image at its own size: a living picture's still picture, or a
// plain picture. Throws EError for a file the picture library does not take.
TBitmap32 LoadPicture(const std::string& path) {
  TBitmap32 image;
  switch (PictureFileKindOf(path)) {
  case TPictureFileKind::Living: {
    TProject living;
    if (!living.Load(path)) throw EError(living.LastError);
    image = std::move(living.Picture);
    break;
  }
  case TPictureFileKind::Plain: {
    std::string error;
    if (!Platform::DecodeImageFile(path, image, error)) throw EError(error);
    break;
  }
  case TPictureFileKind::None: {
    size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    throw EError("Unknown picture file extension (." + ext + ")");
  }
  }
  return image;
}

class TfmQvCOnfigWindow {
public:
  TfmQvCOnfigWindow(TQvForms& forms, TQvCProject& project, const TConfigContext& context)
      : Forms(forms), Project(project), Context(context),
        ViewerPath(ViewerSettingsInUse(context.ExeLongPath, context.FirstArgument)) {}

  void Show(const std::string& name, bool storeOnClose);

private:
  int32_t PictureCount() const { return Project.FileList.Count(); }
  void ApplyViewerValues();
  void FormShow();
  void FormClose();
  void RunAction(TFormControl& sender);
  void Run(const TActionStep& step);
  void SelectPicture(int64_t index);
  void ShowFile(TFormControl& preview, const std::string& path);
  void TagVisibility();

  TQvForms& Forms;
  TQvCProject& Project;
  TConfigContext Context;
  std::string ViewerPath; // empty: the viewer settings file is not in use
  std::unique_ptr<TControlDesc> Desc;
  std::unique_ptr<TFormWindow> Window;
  std::vector<bool> Bound; // per control: clicks run the form's bindings
  std::vector<std::string> ShownFiles; // per control: what a preview shows
  int32_t CurrentIndex = 0;
  bool StoreOnClose = false;
};

void TfmQvCOnfigWindow::Show(const std::string& name, bool storeOnClose) {
  if (!ViewerPath.empty())
    SetWindowTextA(Platform::ApplicationWindow(), Project.Setting.ProductName.c_str());
  TQvForm& form = Forms.FindForm(Trim(name));
  std::string text = TQvForms::PrepareFormText(form);
  Desc = TQvForms::CreateFormFromText(text);
  ApplyPlaceholders(*Desc, Project.Setting);
  TFrameFit fit = FitFrame(static_cast<const TWindowDesc&>(*Desc));
  ApplyViewerValues();
  StoreOnClose = storeOnClose;

  Window = std::make_unique<TFormWindow>(*Desc, fit);
  Bound.assign(Window->Controls().size(), false);
  ShownFiles.assign(Window->Controls().size(), std::string());
  Window->OnClick = [this](TFormControl& c) {
    const auto& controls = Window->Controls();
    for (size_t i = 0; i < controls.size(); ++i)
      if (controls[i].get() == &c && Bound[i]) RunAction(c);
  };
  Window->OnClose = [this] { FormClose(); };
  FormShow();
  HWND owner = OpenWindows.empty() ? ForegroundOwner() : OpenWindows.back();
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

// The viewer's values, when the file is in use, over the project settings the window uses.
void TfmQvCOnfigWindow::ApplyViewerValues() {
  TViewerValues values;
  TQvCSetting& s = Project.Setting;
  if (!ReadViewerSettings(s, ViewerPath, values)) return;
  s.ShowImageMode = values.ImageMode;
  s.Duration = values.Duration;
  s.Sound = values.Sound;
  s.Music = values.Music;
  s.Transition = values.Transition;
  s.Speed = SpeedTable[size_t(std::clamp(values.SpeedIndex, 0, SpeedIndexCount - 1))];
  s.Stretch = values.ImageSize > 0;
  s.Proportional = values.ImageSize == 2;
}

void TfmQvCOnfigWindow::TagVisibility() {
  for (const auto& c : Window->Controls()) {
    if (!c) continue;
    TFormClass k = c->Desc->Class;
    if (k != TFormClass::TabSheet && k != TFormClass::Timer) Window->SetShown(*c, (c->Desc->Tag & 1) != 0);
  }
}

void TfmQvCOnfigWindow::FormShow() {
  TIniFile viewer;
  if (!ViewerPath.empty()) viewer = TIniFile::FromFile(ViewerPath);
  int32_t n = PictureCount();
  if (!ViewerPath.empty()) CurrentIndex = SelectedPictureIndex(viewer, n);
  const auto& controls = Window->Controls();
  for (size_t i = 0; i < controls.size(); ++i) {
    TFormControl* c = controls[i].get();
    if (!c) continue;
    try {
      TFormClass k = c->Desc->Class;
      if (k == TFormClass::Edit) Window->SetReadOnly(*c, false);
      if (IsClickBound(k)) Bound[i] = true;
      if (k == TFormClass::PageControl) Window->Repaint(*c);
      if (c->Grid) {
        TThumbnailControl& grid = *c->Grid;
        grid.SetItems(&Project.FileList.Names);
        if (!ViewerPath.empty()) grid.Grid().ReadCheckMarks(viewer);
        grid.OnSelectItem = [this](int32_t item) { SelectPicture(item); };
        grid.Repaint();
        grid.SelectItem(CurrentIndex);
      }
      if (k == TFormClass::QvPreview && n > 0) ShowFile(*c, Project.FileList.Names[0]);
      if (k != TFormClass::TabSheet && k != TFormClass::Timer)
        Window->SetShown(*c, (c->Desc->Tag & 1) != 0);
    } catch (const std::exception&) {
      // One control's error leaves the others as they are.
    }
  }
  for (const auto& c : controls)
    if (c && c->Grid) c->Grid->Repaint();
  if (n > 0)
    for (const auto& c : controls)
      if (c && c->Desc->Class == TFormClass::QvPreview) try {
          ShowFile(*c, Project.FileList.Names[size_t(CurrentIndex)]);
        } catch (const std::exception&) {
        }
  TagVisibility();
  try {
    SelectPicture(CurrentIndex);
  } catch (const std::exception&) {
  }
}

void TfmQvCOnfigWindow::FormClose() {
  try {
    if (StoreOnClose && !ViewerPath.empty()) {
      TIniFile viewer = TIniFile::FromFile(ViewerPath);
      WriteSelectedPicture(viewer, CurrentIndex);
      for (const auto& c : Window->Controls())
        if (c && c->Grid) c->Grid->Grid().WriteCheckMarks(viewer);
      viewer.SaveToFile(ViewerPath);
    }
  } catch (const std::exception&) {
    // Closing goes on whatever fails here.
  }
}

void TfmQvCOnfigWindow::SelectPicture(int64_t index) {
  int32_t n = PictureCount();
  CurrentIndex = ClampPictureIndex(index, n);
  if (n <= 0) return;
  for (const auto& c : Window->Controls())
    if (c && c->Desc->Class == TFormClass::QvPreview)
      ShowFile(*c, Project.FileList.Names[size_t(CurrentIndex)]);
}

// TQvPreview.ShowFile: the picture smoothly resized to the control's size.
void TfmQvCOnfigWindow::ShowFile(TFormControl& preview, const std::string& path) {
  const auto& controls = Window->Controls();
  size_t index = size_t(std::find_if(controls.begin(), controls.end(),
                                     [&](const auto& c) { return c.get() == &preview; }) -
                        controls.begin());
  auto& image = static_cast<TImageDesc&>(*preview.Desc);
  image.Stretch = true;
  int w = std::clamp<int>(preview.Bounds.right - preview.Bounds.left, 0, MaxPreviewSide);
  int h = std::clamp<int>(preview.Bounds.bottom - preview.Bounds.top, 0, MaxPreviewSide);
  // The same file at the same size gives the same picture.
  if (index < ShownFiles.size() && ShownFiles[index] == path && preview.Picture.Image.Width() == w &&
      preview.Picture.Image.Height() == h)
    return;
  if (index < ShownFiles.size()) ShownFiles[index] = path;
  TBitmap32 shown(w, h);
  TBitmap32 source;
  std::string error;
  try {
    if (PictureFileKindOf(path) != TPictureFileKind::None) source = LoadPicture(path);
  } catch (const EError&) {
    Window->SetPicture(preview, TBitmap32());
    throw;
  }
  if (!source.Empty() && !shown.Empty()) SmoothResizeInto(source, shown);
  else shown = TBitmap32();
  Window->SetPicture(preview, std::move(shown));
}

void TfmQvCOnfigWindow::RunAction(TFormControl& sender) {
  try {
    std::optional<TAction> action =
        ActionOfClick(Forms, Desc->Name, sender.Desc->Name, Project.Setting);
    if (!action) return;
    Run(StepOfAction(*action, CurrentIndex, PictureCount()));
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
  case TActionStep::ShowWindow:
    ShowConfigForm(Forms, Project, step.Target, true, Context);
    break;
  case TActionStep::SelectPicture: SelectPicture(step.Picture); break;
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
    TBitmap32 image = LoadPicture(Project.FileList.Names[size_t(step.Picture)]);
    SetWallpaper(image, Context.ExeLongPath + ".bmp");
    break;
  }
  }
}
} // namespace

void ShowConfigForm(TQvForms& forms, TQvCProject& project, const std::string& name,
                    bool storeOnClose, const TConfigContext& context) {
  TfmQvCOnfigWindow window(forms, project, context);
  window.Show(name, storeOnClose);
}
