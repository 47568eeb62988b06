/*
 * Checks how a project's viewer settings travel between the project, an ini file and the controls
 * of the settings window. Values go from ReadViewerSettings through Fill into the window's State,
 * and come back through Values and WriteViewerSettings; the tests take each leg alone, then
 * OpenSettingWindow runs them together. No real dialog opens: callables passed in stand for the
 * file picker, the message box and the form's display. An empty path means the settings file is
 * not in use, which is a different case from a path where no file exists yet. Further tests check
 * the form's layout and which configuration window a project gets.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../support/ProjectTestSupport.h"
#include "app/win32/Switches.h"
#include "config/SettingWindow.h"
#include "core/Error.h"
#include "project/QvCProject.h"
#include "project/ViewerSettings.h"

using namespace ProjectTest;
using Platform::TModalResult;

namespace {
// Suites built on this fixture need TEST_F. GoogleTest does not let one suite mix TEST and TEST_F,
// so the tests that touch no file use the suite SettingWindowModel instead.
class SettingWindow : public TScratch {
protected:
  // Gives just the path; a file is there once a test writes one.
  std::string Ini() const { return Path("Ocean.ini"); }
  std::string ReadIni() const { return ReadFile(Ini()); }
  // Starts from fresh values and leaves the reader's result in Success. The next call overwrites
  // it, so check Success before reading again.
  TViewerSettings Read(const std::string& path) {
    TViewerSettings v;
    Success = ReadViewerSettings(Setting, path, v);
    return v;
  }
  TQvCSetting Setting;
  bool Success = false;
};

// Answers as a cancelled pick does, for tests that add no music.
TfmSettingWindow::TPickFile NoPick() {
  return [](const std::string&) { return std::optional<std::string>(); };
}
} // namespace

// Failure here does not mean empty values: the reader returns false and still fills them from the
// project.
TEST_F(SettingWindow, NotInUseGivesTheProjectValuesAndFailure) {
  Setting.Stretch = true, Setting.Proportional = true;
  Setting.ShowImageMode = 3;
  Setting.Speed = 240;
  Setting.Duration = 45;
  Setting.Sound = false, Setting.Music = false, Setting.Transition = false;
  Setting.DirectX = true, Setting.DirectXQuality = 2;
  Setting.ShowClock = true, Setting.ClockPos = 0;
  Setting.MusicMode = 1;
  // A file that is there is not read when it is not in use.
  Write("Ocean.ini", "[Setting]\r\nImageSize=0\r\n[MusicList]\r\nC:\\a.mp3=\r\n");
  TViewerSettings v = Read("");
  EXPECT_FALSE(Success);
  // Stretch and Proportional together choose the size: both give 2, Stretch alone 1, Proportional
  // alone 0. The two reads at the end of the test cover the other pairs.
  EXPECT_EQ(v.ImageSize, 2);
  EXPECT_EQ(v.ImageMode, 3);
  // The project's Speed of 240 arrives as a track bar index, 17, not as the number itself.
  EXPECT_EQ(v.SpeedIndex, 17);
  EXPECT_EQ(v.Duration, 45);
  EXPECT_FALSE(v.Sound || v.Music || v.Transition);
  EXPECT_TRUE(v.DirectX);
  EXPECT_EQ(v.DirectXQuality, 2);
  EXPECT_TRUE(v.ShowClock);
  EXPECT_EQ(v.ClockPos, 0);
  EXPECT_FALSE(v.CustomMusic);
  EXPECT_FALSE(v.ShuffleMusic); // MusicMode 1 plays in order
  EXPECT_TRUE(v.MusicList.empty());

  Setting.Proportional = false;
  EXPECT_EQ(Read("").ImageSize, 1);
  Setting.Stretch = false, Setting.Proportional = true;
  EXPECT_EQ(Read("").ImageSize, 0);
}

// A path with no file behind it still counts as in use, so the read succeeds with the project's
// values.
TEST_F(SettingWindow, InUseWithoutAFileGivesTheProjectValues) {
  Setting.Duration = 12;
  Setting.ShowClock = true, Setting.ClockPos = 3;
  TViewerSettings v = Read(Ini());
  EXPECT_TRUE(Success);
  EXPECT_EQ(v.Duration, 12);
  EXPECT_TRUE(v.ShowClock);
  EXPECT_EQ(v.ClockPos, 3);
  EXPECT_TRUE(v.ShuffleMusic);
}

TEST_F(SettingWindow, AnExistingFileWinsKeyByKey) {
  Setting.Duration = 12;
  // Both values differ from the fixed defaults, false and 1, so the checks below can tell which
  // source a missing key falls back to.
  Setting.ShowClock = true, Setting.ClockPos = 3;
  Setting.Sound = false;
  // Section and key names are in lower case here on purpose: they must match in any case. The keys
  // cover three situations: a good value, a value that is no number, and a key left out.
  Write("Ocean.ini", "[setting]\r\nimagesize=1\r\nSpeed=4\r\nSound=7\r\nDuration=abc\r\n"
                     "[MusicList]\r\nC:\\Music\\b.mp3=\r\nC:\\Music\\a.mp3=\r\n");
  TViewerSettings v = Read(Ini());
  EXPECT_TRUE(Success);
  EXPECT_EQ(v.ImageSize, 1);
  EXPECT_EQ(v.SpeedIndex, 4);
  EXPECT_TRUE(v.Sound);         // any integer but 0 is true
  EXPECT_EQ(v.Duration, 12);    // not a number: the project's
  EXPECT_FALSE(v.ShowClock);    // keys the file lacks: the fixed defaults, not the project's
  EXPECT_EQ(v.ClockPos, 1);
  EXPECT_FALSE(v.CustomMusic);
  EXPECT_TRUE(v.ShuffleMusic);
  // The list keeps the order of the file, b before a; it is not sorted.
  EXPECT_EQ(v.MusicList, (std::vector<std::string>{"C:\\Music\\b.mp3", "C:\\Music\\a.mp3"}));
}

TEST_F(SettingWindow, WritesTheKeysInTheirOrderAndKeepsTheRestOfTheFile) {
  TViewerSettings v;
  v.ImageSize = 2, v.ImageMode = 1, v.SpeedIndex = 20;
  v.Sound = false, v.Music = true, v.Transition = false;
  v.Duration = 999, v.DirectX = true, v.DirectXQuality = 2;
  v.CustomMusic = true, v.ShuffleMusic = false, v.ShowClock = true, v.ClockPos = 3;
  // The third path differs from the first in case alone. Ini keys ignore case, so three rows
  // become two keys, and the first spelling stays.
  v.MusicList = {"C:\\Music\\b.mp3", "C:\\Music\\a.mp3", "c:\\music\\B.MP3"};
  ASSERT_TRUE(WriteViewerSettings(v, Ini()));
  const std::string keys = "ImageSize=2\r\nImageMode=1\r\nSpeed=20\r\nSound=0\r\nMusic=1\r\n"
                           "Transition=0\r\nDuration=999\r\nDirectX=1\r\nDirectXQuality=2\r\n"
                           "CustomMusic=1\r\nShuffleMusic=0\r\nShowClock=1\r\nClockPos=3\r\n";
  // The same file twice is one key.
  EXPECT_EQ(ReadIni(), "[Setting]\r\n" + keys +
                           "\r\n[MusicList]\r\nC:\\Music\\b.mp3=\r\nC:\\Music\\a.mp3=\r\n\r\n");

  // Index and [Files] belong to the configuration window and stay; the music list is
  // rewritten whole, an empty one erases it.
  Write("Ocean.ini", "[Setting]\r\nIndex=2\r\nSpeed=3\r\n[MusicList]\r\nC:\\old.mp3=\r\n"
                     "[Files]\r\n1=\r\n");
  v.MusicList.clear();
  ASSERT_TRUE(WriteViewerSettings(v, Ini()));
  // A key already in the file keeps its place and gets the new value, so Speed stays second and
  // goes from 3 to 20. Keys that were absent follow in the writing order.
  EXPECT_EQ(ReadIni(), "[Setting]\r\nIndex=2\r\nSpeed=20\r\nImageSize=2\r\nImageMode=1\r\n"
                       "Sound=0\r\nMusic=1\r\nTransition=0\r\nDuration=999\r\nDirectX=1\r\n"
                       "DirectXQuality=2\r\nCustomMusic=1\r\nShuffleMusic=0\r\nShowClock=1\r\n"
                       "ClockPos=3\r\n\r\n[Files]\r\n1=\r\n\r\n");

  TViewerSettings back;
  ASSERT_TRUE(ReadViewerSettings(Setting, Ini(), back));
  EXPECT_EQ(back.Duration, 999);
  EXPECT_EQ(back.SpeedIndex, 20);
  EXPECT_TRUE(back.CustomMusic);
  EXPECT_FALSE(back.ShuffleMusic);
}

// Looks at the state straight after construction, before Fill. The size list has no item chosen
// until Fill gives it one.
TEST(SettingWindowModel, ControlsAsTheFormCreatesThem) {
  TfmSettingWindow w(NoPick());
  EXPECT_TRUE(w.State["Button1"].Enabled);
  EXPECT_TRUE(w.State["cbTransition"].Checked);
  EXPECT_FALSE(w.State["cbMusic"].Checked);
  EXPECT_EQ(w.State["cbImageQuality"].ItemIndex, 1);
  EXPECT_EQ(w.State["cbImageSize"].ItemIndex, -1);
  EXPECT_EQ(w.State["txtDuration"].Text, "10");
  EXPECT_EQ(w.State["UpDown1"].Position, 10);
  EXPECT_EQ(w.State["tbSpeed"].Position, 10);
  EXPECT_EQ(w.State["cbClockPos"].ItemIndex, 1);
}

TEST(SettingWindowModel, FillShowsValuesAsTheControlsCan) {
  // The first six fields are what Fill receives, the rest what the controls must then show.
  struct {
    int32_t speed, duration, size, mode, quality, clock;
    int tbSpeed;
    const char* text;
    int cbSize, cbMode, cbQuality, cbClock;
  } cases[] = {
      {7, 25, 2, 3, 0, 3, 7, "25", 2, 3, 0, 3},
      {0, 10, 0, 0, 2, 0, 0, "10", 0, 0, 2, 0},
      {20, 999, 1, 2, 1, 2, 20, "999", 1, 2, 1, 2},
      // Out of range: the track bar and the up-down show their nearest end, a list no item.
      {21, 5, 3, 4, 3, 4, 20, "10", -1, -1, -1, -1},
      {-1, 1000, -1, -1, -1, -1, 0, "999", -1, -1, -1, -1},
  };
  for (const auto& c : cases) {
    TfmSettingWindow w(NoPick());
    TViewerSettings v;
    v.SpeedIndex = c.speed, v.Duration = c.duration, v.ImageSize = c.size;
    v.ImageMode = c.mode, v.DirectXQuality = c.quality, v.ClockPos = c.clock;
    w.Fill(v, true);
    std::string at = "speed " + std::to_string(c.speed) + " duration " + std::to_string(c.duration);
    EXPECT_EQ(w.State["tbSpeed"].Position, c.tbSpeed) << at;
    EXPECT_EQ(w.State["txtDuration"].Text, c.text) << at;
    // The edit's text and the up-down must agree after Fill. With the range 10 to 999, a duration
    // of 5 shows as 10 in both, and 1000 as 999.
    EXPECT_EQ(w.State["UpDown1"].Position, std::stoi(c.text)) << at;
    EXPECT_EQ(w.State["cbImageSize"].ItemIndex, c.cbSize) << at;
    EXPECT_EQ(w.State["cbShowImageMode"].ItemIndex, c.cbMode) << at;
    EXPECT_EQ(w.State["cbImageQuality"].ItemIndex, c.cbQuality) << at;
    EXPECT_EQ(w.State["cbClockPos"].ItemIndex, c.cbClock) << at;
  }
}

// The values differ from the starting state checked above (speed 14 against 10, duration 120
// against 10, clock position 0 against 1), so a control that Fill passed over would show up here.
TEST(SettingWindowModel, ValuesComeBackFromTheControls) {
  TfmSettingWindow w(NoPick());
  TViewerSettings v;
  v.ImageSize = 2, v.ImageMode = 1, v.SpeedIndex = 14, v.Sound = false, v.Music = true;
  v.Transition = false, v.Duration = 120, v.DirectX = true, v.DirectXQuality = 2;
  v.CustomMusic = true, v.ShuffleMusic = false, v.ShowClock = true, v.ClockPos = 0;
  v.MusicList = {"C:\\a.mp3", "C:\\b.wav"};
  w.Fill(v, true);
  TViewerSettings back = w.Values();
  EXPECT_EQ(back.ImageSize, 2);
  EXPECT_EQ(back.ImageMode, 1);
  EXPECT_EQ(back.SpeedIndex, 14);
  EXPECT_EQ(back.Duration, 120);
  EXPECT_FALSE(back.Sound);
  EXPECT_TRUE(back.Music && back.DirectX && back.CustomMusic && back.ShowClock);
  EXPECT_FALSE(back.Transition || back.ShuffleMusic);
  EXPECT_EQ(back.DirectXQuality, 2);
  EXPECT_EQ(back.ClockPos, 0);
  EXPECT_EQ(back.MusicList, v.MusicList);
}

// Values takes the edit's text, not the up-down's position. A typed 5 therefore comes back as 5,
// although Fill would have shown it as 10.
TEST(SettingWindowModel, DurationIsTheEditsTextAsTyped) {
  struct {
    const char* text;
    int32_t duration; // -1: the error
  } cases[] = {{"5", 5}, {"999", 999}, {"42", 42}, {"abc", -1}, {"", -1}, {"1x", -1}};
  for (const auto& c : cases) {
    TfmSettingWindow w(NoPick());
    w.State["txtDuration"].Text = c.text;
    if (c.duration >= 0) {
      EXPECT_EQ(w.Values().Duration, c.duration) << c.text;
      continue;
    }
    try {
      w.Values();
      // Reached when Values returns without throwing, which would otherwise let the case pass
      // unnoticed.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const EError& e) {
      EXPECT_EQ(e.Message(), "'" + std::string(c.text) + "' is not a valid integer value");
    }
  }
}

TEST(SettingWindowModel, AddRemoveAndReset) {
  std::vector<std::optional<std::string>> picks = {"C:\\Music\\a.mp3", std::nullopt,
                                                   "C:\\Music\\a.mp3"};
  std::vector<std::string> filters;
  size_t next = 0;
  TfmSettingWindow w([&](const std::string& filter) {
    filters.push_back(filter);
    // The at() call throws if the window asks for more picks than the test planned.
    return picks.at(next++);
  });
  // A reference, so what Click changes can be read through s.
  Platform::TDialogState& s = w.State;
  w.Click("Button3", s);
  w.Click("Button3", s); // cancelled: nothing added
  w.Click("Button3", s); // the same file again: a second row
  EXPECT_EQ(s["lstMusic"].Rows, (std::vector<std::string>{"C:\\Music\\a.mp3", "C:\\Music\\a.mp3"}));
  // One filter for each of the three clicks, the cancelled one included.
  EXPECT_EQ(filters, std::vector<std::string>(3, "Music Files|*.mp3;*.wma;*.mid;*.wav"));

  s["lstMusic"].Rows = {"a", "b", "c"};
  s["lstMusic"].SelectedRow = -1;
  w.Click("Button4", s);
  EXPECT_EQ(s["lstMusic"].Rows.size(), 3u); // nothing selected: nothing removed
  // Rows count from 0, so row 1 is "b".
  s["lstMusic"].SelectedRow = 1;
  w.Click("Button4", s);
  EXPECT_EQ(s["lstMusic"].Rows, (std::vector<std::string>{"a", "c"}));

  s["tbSpeed"].Position = 3;
  w.Click("Label3", s);
  // Label3 puts the speed back to 10, the position the form starts with.
  EXPECT_EQ(s["tbSpeed"].Position, 10);
}

namespace {
// Stands in for the system's dialog: changes what the controls show, then closes.
struct TFakeShow {
  // Result and Change must stay the first two members in this order, since the tests initialise
  // them by position.
  TModalResult Result;
  std::function<void(Platform::TDialogState&)> Change;
  // Taken before Change runs, so it tells how the window was opened.
  bool OkEnabled = false;
  int Shown = 0;
  // Callers pass the object through std::ref. A copy would keep Shown and OkEnabled to itself, and
  // the test would read the untouched originals.
  TModalResult operator()(const Platform::TFormSpec& form, Platform::TDialogState& state,
                          Platform::TDialogEvents&) {
    ++Shown;
    EXPECT_EQ(form.Caption, "Settings");
    OkEnabled = state["Button1"].Enabled;
    // Change may be null, and calling an empty std::function throws.
    if (Change) Change(state);
    return Result;
  }
};
} // namespace

TEST_F(SettingWindow, OkWritesTheFileCancelWritesNothing) {
  Write("Ocean.ini", "[Setting]\r\nSpeed=4\r\nIndex=1\r\n");
  const std::string before = ReadIni();
  auto change = [](Platform::TDialogState& s) {
    s["tbSpeed"].Position = 12;
    s["txtDuration"].Text = "77";
    s["cbMusic"].Checked = false;
  };
  TFakeShow cancel{TModalResult::Cancel, change};
  // Cancel runs first, on the file as written above, so the comparison with before covers the
  // whole text.
  EXPECT_EQ(OpenSettingWindow(Setting, Ini(), std::ref(cancel), NoPick()), TModalResult::Cancel);
  EXPECT_TRUE(cancel.OkEnabled);
  EXPECT_EQ(ReadIni(), before);

  TFakeShow ok{TModalResult::Ok, change};
  EXPECT_EQ(OpenSettingWindow(Setting, Ini(), std::ref(ok), NoPick()), TModalResult::Ok);
  TViewerSettings v = Read(Ini());
  EXPECT_EQ(v.SpeedIndex, 12);
  EXPECT_EQ(v.Duration, 77);
  EXPECT_FALSE(v.Music);
  // Index is not one of the window's keys and must outlive the save.
  EXPECT_NE(ReadIni().find("Index=1\r\n"), std::string::npos);

  // A duration that is no number: the error, and the file as it was.
  const std::string written = ReadIni();
  TFakeShow bad{TModalResult::Ok, [](Platform::TDialogState& s) { s["txtDuration"].Text = "x"; }};
  EXPECT_THROW(OpenSettingWindow(Setting, Ini(), std::ref(bad), NoPick()), EError);
  EXPECT_EQ(ReadIni(), written);
}

TEST_F(SettingWindow, NotInUseDisablesOkAndWritesNothing) {
  TFakeShow ok{TModalResult::Ok, nullptr};
  OpenSettingWindow(Setting, "", std::ref(ok), NoPick());
  EXPECT_EQ(ok.Shown, 1);
  EXPECT_FALSE(ok.OkEnabled);
  EXPECT_TRUE(Listing(Dir) == (std::vector<std::string>{"sys"}));
}

TEST(SettingWindowForm, EveryControlHasAParentAndAPlaceInTheKeyboardOrder) {
  const Platform::TFormSpec& form = SettingWindowForm();
  std::set<std::string> names;
  for (const auto& c : form.Controls) {
    // Names are collected along the way, so a parent has to come earlier in the list than its
    // children.
    EXPECT_TRUE(c.Parent.empty() || names.count(c.Parent)) << c.Name << " before its parent";
    EXPECT_TRUE(names.insert(c.Name).second) << c.Name << " twice";
  }
  std::map<std::string, std::set<int>> orders;
  for (const auto& c : form.Controls) {
    // A negative order means no place in the sequence, and several controls may share it. Other
    // orders must be unique within one parent, not across the form.
    if (c.TabOrder >= 0) {
      EXPECT_TRUE(orders[c.Parent].insert(c.TabOrder).second) << c.Name;
    }
  }

  // A container's controls follow it; the page control's pages follow it, each with its
  // controls, in tab order; the up-down and the group box take no focus.
  std::vector<std::string> stops;
  for (int i : Platform::TabTraversal(form))
    if (form.Controls[size_t(i)].TabStop) stops.push_back(form.Controls[size_t(i)].Name);
  EXPECT_EQ(stops, (std::vector<std::string>{
                       "Button1", "Button2", "PageControl1", "cbMusic", "cbSound", "cbDirectX",
                       "cbImageQuality", "cbImageSize", "cbShowImageMode", "txtDuration",
                       "tbSpeed", "cbShowClock", "cbClockPos", "lstMusic", "cbCustomMusic",
                       "cbShuffleMusic", "Button4", "Button3", "cbTransition"}));
}

TEST(ConfigureWindow, SettingsDialogUnlessTheUiFileDescribesMainWindow) {
  auto form = [](const char* firstLine) {
    return std::string(firstLine) + "\r\n  Caption = 'x'\r\nend\r\n";
  };
  TQvForms none;
  EXPECT_EQ(ConfigureWindowOf(none), TConfigureWindow::SettingsDialog);
  TQvForms other;
  other.AddForm(form("object ThumbnailWindow: TfmQvCOnfigWindow"), "");
  EXPECT_EQ(ConfigureWindowOf(other), TConfigureWindow::SettingsDialog);
  TQvForms main;
  main.AddForm(form("object ThumbnailWindow: TfmQvCOnfigWindow"), "");
  // Both forms have the same class, so the object's name decides. It matches in any case and need
  // not come first.
  main.AddForm(form("object mainwindow: TfmQvCOnfigWindow"), "");
  EXPECT_EQ(ConfigureWindowOf(main), TConfigureWindow::MainWindow);
}

TEST(SettingWindowModel, AddRefusesAPathThatWouldReadBackAsAnotherFile) {
  // Each would come back from [MusicList] cut, split or changed.
  const std::vector<std::string> refused = {"C:\\Music\\a=b.mid", "C:\\Music\\a;b.mp3",
                                            "[Music].mp3", ";x.mid", " C:\\lead.mid",
                                            "C:\\trail.mid "};
  // Six paths to refuse, then one to accept, whose brackets and ampersand do no harm inside a
  // name.
  std::vector<std::optional<std::string>> picks(refused.begin(), refused.end());
  picks.push_back("C:\\Music\\Ocean [live] & more.mid");
  size_t next = 0;
  std::vector<std::string> messages;
  TfmSettingWindow w([&](const std::string&) { return picks.at(next++); },
                     [&](const std::string& text) { messages.push_back(text); });
  for (size_t i = 0; i < picks.size(); ++i) w.Click("Button3", w.State);
  EXPECT_EQ(w.State["lstMusic"].Rows, std::vector<std::string>{"C:\\Music\\Ocean [live] & more.mid"});
  // Stops the test on a wrong count, because the checks below index messages by the refused paths.
  ASSERT_EQ(messages.size(), refused.size());
  EXPECT_EQ(messages[0], "\"C:\\Music\\a=b.mid\" cannot be added to the music list: the settings "
                         "file cannot store a name that holds \"=\". Rename the file, or pick "
                         "another.");
  for (size_t i = 0; i < refused.size(); ++i)
    EXPECT_NE(messages[i].find(refused[i]), std::string::npos) << messages[i];
  // What the list takes reads back as it was.
  for (const auto& pick : picks) EXPECT_EQ(MusicPathProblem(*pick).empty(), pick == picks.back());
}

TEST_F(SettingWindow, OkWhereTheFileCannotBeWrittenSaysSoWithThePathAndTheReason) {
  // A folder that is not there stands for one the viewer may not write into.
  const std::string path = Path("gone") + Platform::PathDelimiter() + "Ocean.ini";
  TFakeShow ok{TModalResult::Ok, [](Platform::TDialogState& s) { s["cbMusic"].Checked = false; }};
  try {
    OpenSettingWindow(Setting, path, std::ref(ok), NoPick());
    ADD_FAILURE() << "no error";
  } catch (const EError& e) {
    const std::string text = e.Message();
    // Searching backwards from position 0 can match at the very start alone, so this checks that
    // the message begins with the text.
    EXPECT_EQ(text.rfind("Your choices could not be saved: the settings file " + path +
                             " cannot be written (",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("read-only"), std::string::npos) << text;
  }
}
