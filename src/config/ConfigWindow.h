#pragma once
// The configuration window's logic that needs no window system: placeholders in its texts,
// which controls are shown by their tag, the current picture and the binding a click runs
// (which classes take clicks is in their rows, config/FormClasses.h). The Windows host applies
// these to the windows it builds from the control tree.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ActionList.h"
#include "config/ControlDesc.h"
#include "core/Bitmap32.h"

class TQvCSetting;
class TQvForms;

// Every "<ScreensaverName>", then every "<CompanyName>", then every "<Website>" replaced by
// the project's ProductName, Publisher and Website, each with every apostrophe doubled.
// Matching is exact, letter case included.
std::string ReplacePlaceholders(std::string_view text, const TQvCSetting& setting);

// The control that holds `c` on the screen: the object it is nested in when that is a window
// of its own; none for the root, a timer, or an object nested in a control that paints on its
// parent.
TControlDesc* ParentControl(const TControlDesc& c);

// Replaces the placeholders in the window's caption and in the controls whose parent is the
// window: the caption of a TLabel, TBitBtn or TMyButton and the text of a TMyMemo, and for a
// TPanel the same in the controls whose parent is that panel, to any depth. Controls in any
// other container keep their texts.
void ApplyPlaceholders(TControlDesc& window, const TQvCSetting& setting);

// Shown exactly when bit 0 of the tag is set; tab sheets and timers are left alone.
void ApplyTagVisibility(TControlDesc& window);

// The picture that SelectPicture(i) makes current among `count` pictures: at most the last,
// then at least 0.
int32_t ClampPictureIndex(int64_t index, int32_t count);

// The binding that a click on `controlName` runs on the window named `windowName` (its form
// in `forms`, found as FindForm does, so a missing form raises its error), with its three
// parameters passed through the placeholder replacement; none when the control has no
// binding.
std::optional<TAction> ActionOfClick(const TQvForms& forms, std::string_view windowName,
                                     std::string_view controlName, const TQvCSetting& setting);

// The window's frame as ShowConfigForm fits it from the TfmQvFormParent properties: the
// normal form style, no border when NoFrame, else sizeable when Sizeable, else a single
// fixed border; border icons the system menu (with it the close box) when ShowButtons, the
// maximize box when MaximizeButton, the minimize box when MinimizeButton; maximized when
// MaximizeOnShow; centred on the screen.
struct TWindowFrame {
  TFormBorderStyle BorderStyle = fbsSingle;
  uint32_t BorderIcons = 0; // TBorderIcon bits
  bool Maximized = false;
  TPosition Position = poScreenCenter;
  TFormStyle FormStyle = fsNormal;
};
TWindowFrame WindowFrameOf(const TWindowDesc& window);

// What a binding's action does with the window's current picture among `pictureCount`.
struct TActionStep {
  enum TKind {
    Nothing,
    OpenUrl,        // Target: Param1, opened by the shell's "Open"
    ShowWindow,     // Target: the form name, Param1 trimmed
    SelectPicture,  // Picture: the new current picture
    PreviewPicture, // Picture: shown full screen on its own
    OpenSetting,
    CloseWindow,
    SetWallpaper,   // ask first (WallpaperQuestion); after Yes, Picture becomes the wallpaper
  };
  TKind Kind = Nothing;
  std::string Target;
  int32_t Picture = -1; // -1: no picture (SetWallpaper in a project without pictures)
};
TActionStep StepOfAction(const TAction& action, int32_t currentIndex, int32_t pictureCount);

// Whether "Open URL" hands a target to the shell: only web and mail addresses (http://,
// https:// or mailto: followed by something, any letter case). A file or a program named by a
// saver's binding is never opened.
bool IsOpenableAddress(std::string_view target);

// The picture that "Set as a Wallpaper" makes the wallpaper is LoadPictureFile's
// (picture/PictureFile.h).

constexpr const char* WallpaperCaption = "Confirm";
constexpr const char* WallpaperQuestion =
    "You are about to set the selected picture as wallpaper.\r\nDo you want to proceed?";
