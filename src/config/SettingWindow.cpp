#include "config/SettingWindow.h"

#include <algorithm>

#include "core/Error.h"
#include "core/IniFile.h"
#include "core/SpeedTable.h"
#include "core/Text.h"
#include "platform/Files.h"

using Platform::TControlClass;
using Platform::TControlSpec;
using Platform::TFormSpec;
using Platform::TModalResult;

const char MusicFileFilter[] = "Music Files|*.mp3;*.wma;*.mid;*.wav";

namespace {
constexpr int32_t Blue = 0x0000FF, Black = 0x000000;

TControlSpec Control(const char* name, TControlClass cls, const char* parent, int left, int top,
                     int width, int height, const char* caption, int tabOrder) {
  TControlSpec c;
  c.Name = name;
  c.Class = cls;
  c.Parent = parent;
  c.Left = left, c.Top = top, c.Width = width, c.Height = height;
  c.Caption = caption;
  c.TabOrder = tabOrder;
  // A tab order alone does not make a tab stop: UpDown1 has order 7 but is ruled out by its class,
  // while txtDuration with order 6 gets one. Labels pass -1 and fail both tests.
  c.TabStop = tabOrder >= 0 && cls != TControlClass::GroupBox && cls != TControlClass::TabSheet &&
              cls != TControlClass::UpDown && cls != TControlClass::Label;
  return c;
}

TFormSpec MakeForm() {
  using C = TControlClass;
  TFormSpec f;
  f.Caption = "Settings";
  f.ClientWidth = 364, f.ClientHeight = 324;
  f.FontName = "Tahoma", f.FontHeight = -11;
  f.CenterOnScreen = true;
  // The returned reference points into the vector and may dangle after the next add, so a
  // control's extra properties must be set before another control is added.
  auto add = [&](TControlSpec c) -> TControlSpec& { return f.Controls.emplace_back(std::move(c)); };
  const char* g = "TabSheet1";
  const char* m = "TabSheet2";

  // OK and Cancel close the dialog through a modal result and leave OnClick unset, which is why
  // Click has no branch for them.
  add(Control("Button1", C::Button, "", 198, 289, 75, 25, "OK", 0)).ModalResult = TModalResult::Ok;
  add(Control("Button2", C::Button, "", 278, 289, 75, 25, "Cancel", 1)).ModalResult =
      TModalResult::Cancel;
  add(Control("PageControl1", C::PageControl, "", 8, 8, 345, 273, "", 3));
  add(Control("TabSheet1", C::TabSheet, "PageControl1", 0, 0, 0, 0, "General Settings", 0));
  add(Control("TabSheet2", C::TabSheet, "PageControl1", 0, 0, 0, 0, "Background Music", 1));
  // A top of 334 is below the client height of 324, so this box and cbTransition at 341 start
  // outside the client area. The check box still matters, because Fill sets it and Values reads
  // it.
  add(Control("GroupBox1", C::GroupBox, "", 13, 334, 297, 114, "Play Mode", 2));
  {
    TControlSpec& c = add(Control("Label3", C::Label, "GroupBox1", 237, 81, 28, 14, "Reset", -1));
    c.HandCursor = true, c.OnClick = true;
    c.FontName = "MS Sans Serif", c.Underline = true, c.Colour = Blue;
  }
  add(Control("cbTransition", C::CheckBox, "", 22, 341, 179, 17, "Enable Transition", 4))
      .HandCursor = true;

  // Page "General Settings".
  add(Control("cbMusic", C::CheckBox, g, 29, 14, 93, 17, "Enable Music", 0)).HandCursor = true;
  add(Control("cbSound", C::CheckBox, g, 142, 14, 195, 17, "Enable Sound Effects", 1))
      .HandCursor = true;
  add(Control("cbDirectX", C::CheckBox, g, 29, 40, 171, 17, "Use DirectX (Faster Animation)", 2))
      .Colour = Black;
  add(Control("lblImgQuality", C::Label, g, 29, 69, 0, 0, "Direct X Quality", -1)).Colour = Black;
  {
    TControlSpec& c = add(Control("cbImageQuality", C::ComboList, g, 141, 67, 154, 21, "", 3));
    // The order of the items carries meaning: Fill and Values exchange the bare index as
    // DirectXQuality, so 1 stands for "Normal ". The same holds for the image size, show mode and
    // clock position lists.
    c.Items = {"Highest (Slower)", "Normal ", "Low (Faster)"};
    c.Colour = Black;
  }
  add(Control("Label5", C::Label, g, 29, 101, 0, 0, "Image Size", -1));
  add(Control("cbImageSize", C::ComboList, g, 141, 97, 154, 21, "", 4)).Items = {
      "Original Size", "Stretch-Full", "Stretch-Proportional"};
  add(Control("Label6", C::Label, g, 30, 132, 0, 0, "Show Image", -1));
  add(Control("cbShowImageMode", C::ComboList, g, 141, 127, 154, 21, "", 5)).Items = {
      "All images - Random", "All images - Sequential",
      "User's favorite (checked images) - Random", "Single - Selected Image"};
  add(Control("lblDuration", C::Label, g, 30, 160, 0, 0, "Image Duration", -1));
  add(Control("txtDuration", C::Edit, g, 140, 157, 27, 21, "", 6)).MaxLength = 3;
  {
    TControlSpec& c = add(Control("UpDown1", C::UpDown, g, 167, 157, 16, 21, "", 7));
    // Fill clamps the duration to these same two numbers, so a change here has to be made there as
    // well.
    c.Min = 10, c.Max = 999;
    c.Associate = "txtDuration";
  }
  add(Control("lblSec", C::Label, g, 196, 160, 0, 0, "seconds", -1));
  add(Control("Label8", C::Label, g, 30, 190, 0, 0, "Animation Speed", -1));
  {
    TControlSpec& c = add(Control("tbSpeed", C::TrackBar, g, 136, 189, 162, 20, "", 8));
    // The position is itself the zero-based speed index, so the last one allowed is one below the
    // count.
    c.Min = 0, c.Max = SpeedIndexCount - 1;
    c.ThumbLength = 15, c.NoTicks = true, c.HandCursor = true;
  }
  add(Control("cbShowClock", C::CheckBox, g, 30, 218, 97, 17, "Show Clock", 9));
  add(Control("cbClockPos", C::ComboList, g, 141, 216, 153, 21, "", 10)).Items = {
      "Top Left", "Top Right", "Bottom Left", "Bottom Right"};

  // Page "Background Music".
  {
    TControlSpec& c = add(Control("lstMusic", C::ListView, m, 7, 32, 324, 180, "File", 0));
    c.GridLines = true, c.RowSelect = true, c.FlatScrollBars = true;
  }
  add(Control("cbCustomMusic", C::CheckBox, m, 7, 7, 114, 17, "Use Custom Music", 1))
      .HandCursor = true;
  add(Control("cbShuffleMusic", C::CheckBox, m, 137, 7, 97, 17, "Shuffle Playlist", 2));
  add(Control("Button4", C::Button, m, 50, 219, 49, 21, "Remove", 3)).OnClick = true;
  add(Control("Button3", C::Button, m, 8, 219, 38, 21, "Add", 4)).OnClick = true;
  return f;
}

// What a combo box shows for an item index: the item, or nothing for an index that names none.
int ItemShown(const TFormSpec& form, const std::string& name, int32_t index) {
  // The four clock positions let 0 to 3 through, while 4 or -1 gives -1. A name that is not in the
  // form gives -1 too.
  for (const TControlSpec& c : form.Controls)
    if (c.Name == name) return index >= 0 && size_t(index) < c.Items.size() ? index : -1;
  return -1;
}

int Clamped(int32_t value, int min, int max) { return std::clamp<int32_t>(value, min, max); }
} // namespace

const TFormSpec& SettingWindowForm() {
  // Built on the first call and then shared, so the reference stays valid for the rest of the
  // program.
  static const TFormSpec form = MakeForm();
  return form;
}

std::string MusicPathProblem(const std::string& path) {
  const std::string head = "\"" + path + "\" cannot be added to the music list: ";
  const std::string tail = ". Rename the file, or pick another.";
  if (path.find('=') != std::string::npos)
    return head + "the settings file cannot store a name that holds \"=\"" + tail;
  if (path.find(';') != std::string::npos)
    return head + "the music list cannot hold a name that holds \";\"" + tail;
  // Whatever else the ini text would change.
  TIniFile ini;
  ini.WriteString("MusicList", path, "");
  if (TIniFile::FromText(ini.ToText()).ReadSection("MusicList") != std::vector<std::string>{path})
    return head + "the settings file cannot store this name" + tail;
  return {};
}

std::string ViewerFileNotStoredMessage(const std::string& path, const std::string& reason) {
  return "Your choices could not be saved: the settings file " + path + " cannot be written (" +
         reason + "). The screen saver's folder may be read-only.";
}

TfmSettingWindow::TfmSettingWindow(TPickFile pickFile, TShowMessage showMessage)
    : PickFile(std::move(pickFile)), ShowMessage(std::move(showMessage)) {
  Reset();
}

void TfmSettingWindow::Reset() {
  // Replaces every control's state, so the defaults below must come after it.
  State = Platform::TDialogState(SettingWindowForm());
  State["cbTransition"].Checked = true;
  State["cbImageQuality"].ItemIndex = 1;
  // The edit and its up-down are separate states, and both are set so that they start out equal.
  State["txtDuration"].Text = "10";
  State["UpDown1"].Position = 10;
  State["tbSpeed"].Position = 10;
  State["cbClockPos"].ItemIndex = 1;
  State["PageControl1"].ItemIndex = 0;
}

void TfmSettingWindow::Fill(const TViewerSettings& v, bool okEnabled) {
  const TFormSpec& form = SettingWindowForm();
  State["Button1"].Enabled = okEnabled;
  State["cbImageSize"].ItemIndex = ItemShown(form, "cbImageSize", v.ImageSize);
  State["cbShowImageMode"].ItemIndex = ItemShown(form, "cbShowImageMode", v.ImageMode);
  State["tbSpeed"].Position = Clamped(v.SpeedIndex, 0, SpeedIndexCount - 1);
  State["cbSound"].Checked = v.Sound;
  State["cbMusic"].Checked = v.Music;
  State["cbTransition"].Checked = v.Transition;
  State["cbDirectX"].Checked = v.DirectX;
  State["cbImageQuality"].ItemIndex = ItemShown(form, "cbImageQuality", v.DirectXQuality);
  // The edit shows the position of its up-down, which stays in 10 ... 999.
  int duration = Clamped(v.Duration, 10, 999);
  State["UpDown1"].Position = duration;
  State["txtDuration"].Text = IntToStr(duration);
  State["cbCustomMusic"].Checked = v.CustomMusic;
  State["cbShuffleMusic"].Checked = v.ShuffleMusic;
  State["cbShowClock"].Checked = v.ShowClock;
  State["cbClockPos"].ItemIndex = ItemShown(form, "cbClockPos", v.ClockPos);
  State["lstMusic"].Rows = v.MusicList;
  State["lstMusic"].SelectedRow = -1;
}

TViewerSettings TfmSettingWindow::Values() const {
  TViewerSettings v;
  v.SpeedIndex = State["tbSpeed"].Position;
  const std::string& text = State["txtDuration"].Text;
  std::optional<int32_t> duration = ParseInt(text);
  if (!duration) throw EError("'" + text + "' is not a valid integer value");
  v.Duration = *duration;
  v.DirectXQuality = State["cbImageQuality"].ItemIndex;
  v.ClockPos = State["cbClockPos"].ItemIndex;
  v.Sound = State["cbSound"].Checked;
  v.Music = State["cbMusic"].Checked;
  v.Transition = State["cbTransition"].Checked;
  v.DirectX = State["cbDirectX"].Checked;
  v.CustomMusic = State["cbCustomMusic"].Checked;
  v.ShuffleMusic = State["cbShuffleMusic"].Checked;
  v.ShowClock = State["cbShowClock"].Checked;
  v.MusicList = State["lstMusic"].Rows;
  v.ImageMode = State["cbShowImageMode"].ItemIndex;
  v.ImageSize = State["cbImageSize"].ItemIndex;
  return v;
}

void TfmSettingWindow::Click(const std::string& control, Platform::TDialogState& state) {
  Platform::TControlState& list = state["lstMusic"];
  if (control == "Button3") {
    if (std::optional<std::string> file = PickFile(MusicFileFilter)) {
      // A path the file cannot hold would read back as another file, or as none.
      if (const std::string problem = MusicPathProblem(*file); !problem.empty())
        ShowMessage(problem);
      else
        list.Rows.push_back(*file);
    }
  } else if (control == "Button4") {
    if (list.SelectedRow >= 0 && size_t(list.SelectedRow) < list.Rows.size()) {
      list.Rows.erase(list.Rows.begin() + list.SelectedRow);
      list.SelectedRow = -1;
    }
  } else if (control == "Label3") {
    state["tbSpeed"].Position = 10;
  }
}

TModalResult OpenSettingWindow(const TQvCSetting& setting, const std::string& viewerPath,
                               const TShowModalForm& showModal,
                               const TfmSettingWindow::TPickFile& pickFile,
                               const TfmSettingWindow::TShowMessage& showMessage) {
  TfmSettingWindow window(pickFile, showMessage);
  TViewerSettings values;
  bool inUse = ReadViewerSettings(setting, viewerPath, values);
  window.Fill(values, inUse);
  TModalResult result = showModal(SettingWindowForm(), window.State, window);
  if (result != TModalResult::Ok || !inUse) return result;
  if (!WriteViewerSettings(window.Values(), viewerPath))
    throw EError(ViewerFileNotStoredMessage(viewerPath, Platform::LastFileFailure().Reason));
  return result;
}
