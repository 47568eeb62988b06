#pragma once
// The built-in settings dialog: its form as data, the values its controls show, and "Open
// setting", which fills it from the viewer settings file and writes the file back on OK.
#include <functional>
#include <optional>
#include <string>

#include "platform/Controls.h"
#include "project/ViewerSettings.h"

class TQvCSetting;

// The dialog's form: caption "Settings", two pages, every control with its place, caption,
// items and tab order.
const Platform::TFormSpec& SettingWindowForm();

class TfmSettingWindow : public Platform::TDialogEvents {
public:
  // `pickFile` runs the file-open dialog with a filter and gives the picked path, or nothing.
  using TPickFile = std::function<std::optional<std::string>(const std::string& filter)>;
  // `showMessage` tells the viewer why a choice is refused; the dialog stays open.
  using TShowMessage = std::function<void(const std::string& text)>;
  explicit TfmSettingWindow(TPickFile pickFile,
                            TShowMessage showMessage = Platform::ShowMessageBox);

  // The controls as the form creates them.
  void Reset();
  // Shows `values` (the music list as the list view's rows); OK is enabled only when
  // `okEnabled`. A track bar or up-down position outside its range shows the nearest end; an
  // item index that names no item shows no item.
  void Fill(const TViewerSettings& values, bool okEnabled);
  // The values the controls show: the duration is the edit's text as a decimal integer (EError
  // "'%s' is not a valid integer value" when it is not one), the music list the rows top to
  // bottom.
  TViewerSettings Values() const;

  // "Add", "Remove" and "Reset". "Add" refuses, with a message, a file whose path the
  // settings file cannot hold as a key (MusicPathProblem).
  void Click(const std::string& control, Platform::TDialogState& state) override;

  Platform::TDialogState State;

private:
  TPickFile PickFile;
  TShowMessage ShowMessage;
};

// Empty when `path` reads back from [MusicList] as the same path; otherwise the message that
// refuses it (a path with "=", or with a ";" that would split the show's music list, or one
// that starts with "[" or ";" or has blanks at its ends, which the ini reader changes).
std::string MusicPathProblem(const std::string& path);

// The message when the viewer settings file cannot be written: the path and the reason.
std::string ViewerFileNotStoredMessage(const std::string& path, const std::string& reason);

// The filter of the file-open dialog of "Add".
extern const char MusicFileFilter[];

// "Open setting": reads the viewer values from the project settings and the file at
// `viewerPath` (empty: the file is not in use, OK is disabled), shows the dialog through
// `showModal` and, when it closed with OK, writes the values to the file. Returns how the
// dialog was closed. Throws EError for a duration that is not an integer (nothing is written)
// and, with ViewerFileNotStoredMessage, for a file that cannot be written.
using TShowModalForm = std::function<Platform::TModalResult(
    const Platform::TFormSpec&, Platform::TDialogState&, Platform::TDialogEvents&)>;
Platform::TModalResult OpenSettingWindow(const TQvCSetting& setting, const std::string& viewerPath,
                                         const TShowModalForm& showModal,
                                         const TfmSettingWindow::TPickFile& pickFile,
                                         const TfmSettingWindow::TShowMessage& showMessage =
                                             Platform::ShowMessageBox);
