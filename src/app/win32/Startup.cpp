#include "app/win32/Startup.h"

#include <windows.h>

#include "app/win32/ConfigForm.h"
#include "app/win32/ErrorReport.h"
#include "app/win32/Preview.h"
#include "app/win32/ScreenSaverWindow.h"
#include "app/win32/Switches.h"
#include "config/SettingWindow.h"
#include "core/Error.h"
#include "core/Text.h"
#include "picture/Project.h"
#include "platform/Codec.h"
#include "platform/Controls.h"
#include "platform/System.h"
#include "platform/win32/AppFrame.h"
#include "platform/win32/ScreenSaverPassword.h"
#include "project/TempFolder.h"
#include "project/Unpack.h"

namespace {
// Window handles on the command line are decimal; anything else is the run time's
// conversion error.
HWND WindowOfArgument(const std::string& argument) {
  auto value = ParseInt(argument);
  if (!value) throw EError("'" + argument + "' is not a valid integer value");
  return reinterpret_cast<HWND>(static_cast<INT_PTR>(*value));
}

// Removes the unpacked files when a mode ends, also when an error passes.
class TUnpackedFiles {
public:
  explicit TUnpackedFiles(TQvCProject& project) : Project(project) {}
  TUnpackedFiles(const TUnpackedFiles&) = delete;
  TUnpackedFiles& operator=(const TUnpackedFiles&) = delete;
  ~TUnpackedFiles() { RemoveUnpackedFiles(); }

private:
  TQvCProject& Project;
};
} // namespace

TStartup::TStartup(const std::string& commandLine, uint32_t startTick) {
  ExeLongPath = Platform::LongPathName(Platform::ProgramFile());
  SetRunStart(startTick, ExeLongPath);
  TArguments args = ReadArguments(SplitCommandLine(commandLine));
  FirstArgument = args.FirstArgument;
  Switch = args.Switch;
  SecondArgument = args.SecondArgument;
}

void TStartup::Run() {
  TRunMode mode = ModeOfSwitch(Switch);
  if (mode == TRunMode::ChangePassword) {
    ChangePassword();
    return;
  }
  Platform::InitApplication(" ");
  // A living picture whose header does not read (a thumbnail's) is reported to the viewer as
  // the application reports errors; the thumbnail stays empty and the window opens.
  TProject::SetHeaderErrorHandler(ShowApplicationError);
  switch (mode) {
  case TRunMode::FullScreen:
    RunFullScreen();
    break;
  case TRunMode::Configure:
    RunConfigure();
    break;
  case TRunMode::Preview:
    RunPreview();
    break;
  default:
    break;
  }
}

void TStartup::PrepareProject() {
  UnpackProject(Project, ExeLongPath);
  Forms.LoadFromFile(Project.UI.UIFile);
}

void TStartup::RunFullScreen() {
  TUnpackedFiles unpacked(Project);
  PrepareProject();
  ShowScreenSaver(Project);
}

void TStartup::RunConfigure() {
  TUnpackedFiles unpacked(Project);
  PrepareProject();
  switch (ConfigureWindowOf(Forms)) {
  case TConfigureWindow::MainWindow:
    ShowConfigForm(Forms, Project, "MainWindow", true, TConfigContext{ExeLongPath, FirstArgument});
    break;
  case TConfigureWindow::SettingsDialog:
    RunSettingWindow();
    break;
  }
}

// The built-in settings dialog, modal to the window in the foreground; OK writes the viewer
// settings file when it is in use. An error of the dialog (a duration that is no number) is
// shown as the application shows errors, and configuration mode ends normally.
void TStartup::RunSettingWindow() {
  std::string viewerPath = ViewerSettingsInUse(ExeLongPath, FirstArgument);
  if (!viewerPath.empty())
    SetWindowTextA(Platform::ApplicationWindow(), Project.Setting.ProductName.c_str());
  try {
    OpenSettingWindow(Project.Setting, viewerPath, Platform::ShowModalForm,
                      Platform::PickFileToOpen);
  } catch (const EError& e) {
    ShowApplicationError(e.Message());
  }
}

// Draws the preview picture stretched over the client area of the window given on the
// command line, once it is visible, and follows that window's size until it is destroyed.
// The unpacked files stay in place.
void TStartup::RunPreview() {
  PrepareProject();
  PreviewPath = Project.Setting.PreviewFile;
  if (PreviewPath.empty()) return;
  HWND parent = WindowOfArgument(SecondArgument);
  while (!IsWindowVisible(parent)) {
    // A window that is gone (or never was) will not become visible.
    if (!IsWindow(parent)) return;
    Platform::ProcessMessages();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  TBitmap32 picture;
  std::string error;
  if (!Platform::DecodeImageFile(PreviewPath, picture, error)) throw EError(error);
  ShowPreview(parent, picture);
}

void TStartup::ChangePassword() {
  Platform::ChangeScreenSaverPassword(WindowOfArgument(SecondArgument));
}
