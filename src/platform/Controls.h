#pragma once
// Native dialogs described as data: a form with its controls (class, parent, place, caption,
// items, tab order), the values the controls show, and the clicks the caller handles. The
// system's backend builds the real window from the description; the logic that fills and reads
// the values lives with the caller and knows nothing of the system.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform {

enum class TControlClass {
  Button,      // push button
  CheckBox,    // check box with its caption at the right
  Label,       // static text; a width of 0 sizes it to its caption
  GroupBox,    // frame with a caption; holds other controls
  PageControl, // tabs over pages; holds the TabSheet controls, one page each
  TabSheet,    // one page of a PageControl, its caption the tab's text
  ComboList,   // drop-down list of `Items`, nothing typed
  Edit,        // one-line edit
  UpDown,      // arrows bound to the Edit named by `Associate`, which shows their position
  TrackBar,    // horizontal slider over Min ... Max
  ListView,    // report view: one column `Caption`, one row per entry, one row selectable
};

enum class TModalResult { None, Ok, Cancel };

// Colours are 0xRRGGBB; Default is the system's colour for the control.
constexpr int32_t DefaultColour = -1;

struct TControlSpec {
  std::string Name;
  TControlClass Class = TControlClass::Label;
  std::string Parent; // the name of the container; empty for the form itself
  // Left, top, width and height in pixels of a 96-dpi screen (scaled to the screen's), relative
  // to the client area of the parent. A
  // ComboList's height is that of its closed box (the system's); a width of 0 sizes a Label.
  int Left = 0, Top = 0, Width = 0, Height = 0;
  std::string Caption; // button, check box, label, group box, tab sheet, list view column
  std::vector<std::string> Items; // ComboList
  // The position among the controls of the same parent in keyboard order; -1 for none. A
  // TabSheet's tab order is its page index.
  int TabOrder = -1;
  bool TabStop = false; // the Tab key stops at the control
  bool HandCursor = false;
  bool OnClick = false; // clicks go to TDialogEvents::Click
  TModalResult ModalResult = TModalResult::None; // a Button that closes the form with it
  // Font of the control when it differs from the form's: name, underline, text colour.
  std::string FontName;
  bool Underline = false;
  int32_t Colour = DefaultColour;
  int MaxLength = 0;    // Edit: most characters typed (0: no limit)
  int Min = 0, Max = 0; // UpDown, TrackBar
  int ThumbLength = 0;  // TrackBar (0: the system's)
  bool NoTicks = false; // TrackBar without tick marks
  std::string Associate; // UpDown: its Edit
  // ListView
  bool GridLines = false, RowSelect = false, FlatScrollBars = false;
};

struct TFormSpec {
  std::string Caption;
  int ClientWidth = 0, ClientHeight = 0; // a fixed dialog frame around this client area
  std::string FontName;                  // the font of every control but those with their own
  int FontHeight = 0;                    // negative: character height in pixels
  bool CenterOnScreen = true;
  std::vector<TControlSpec> Controls; // parents before the controls they hold
};

// What one control shows. Which fields count depends on its class.
struct TControlState {
  bool Enabled = true;
  bool Checked = false;         // CheckBox
  int ItemIndex = -1;           // ComboList (-1: nothing chosen); TabSheet page shown: PageControl
  int Position = 0;             // UpDown, TrackBar
  std::string Text;             // Edit
  std::vector<std::string> Rows; // ListView
  int SelectedRow = -1;          // ListView (-1: none)
};

// The states of a form's controls, one per control in the order of `TFormSpec::Controls`.
class TDialogState {
public:
  TDialogState() = default;
  explicit TDialogState(const TFormSpec& form) : FStates(form.Controls.size()) {
    for (const TControlSpec& c : form.Controls) FNames.push_back(c.Name);
  }

  // The state of the control named `name`; std::out_of_range for a name the form lacks.
  TControlState& operator[](const std::string& name) { return FStates.at(IndexOf(name)); }
  const TControlState& operator[](const std::string& name) const {
    return FStates.at(IndexOf(name));
  }
  std::vector<TControlState>& All() { return FStates; }
  const std::vector<TControlState>& All() const { return FStates; }

private:
  size_t IndexOf(const std::string& name) const {
    auto at = std::find(FNames.begin(), FNames.end(), name);
    if (at == FNames.end()) throw std::out_of_range("no control " + name);
    return size_t(at - FNames.begin());
  }
  std::vector<std::string> FNames;
  std::vector<TControlState> FStates;
};

// The caller's handlers. Click runs for a control with OnClick; it may change `state`, and the
// backend shows what changed. A Button with a ModalResult closes the form after its handler.
class TDialogEvents {
public:
  virtual ~TDialogEvents() = default;
  virtual void Click(const std::string& control, TDialogState& state) = 0;
};

// The keyboard order of a form: every control in tab order within its parent, a container
// followed by the controls it holds (a PageControl by its pages). What the Tab key visits is
// this order's controls that are TabStop, enabled and shown. Indexes into form.Controls.
inline std::vector<int> TabTraversal(const TFormSpec& form) {
  std::vector<int> order;
  // Depth is bounded by the number of controls: a parent named by its own child is skipped.
  std::function<void(const std::string&, size_t)> visit = [&](const std::string& parent,
                                                                size_t depth) {
    if (depth > form.Controls.size()) return;
    std::vector<int> children;
    for (size_t i = 0; i < form.Controls.size(); ++i)
      if (form.Controls[i].Parent == parent && form.Controls[i].TabOrder >= 0 &&
          form.Controls[i].Name != parent)
        children.push_back(int(i));
    std::stable_sort(children.begin(), children.end(), [&](int a, int b) {
      return form.Controls[size_t(a)].TabOrder < form.Controls[size_t(b)].TabOrder;
    });
    for (int i : children) {
      order.push_back(i);
      visit(form.Controls[size_t(i)].Name, depth + 1);
    }
  };
  visit("", 0);
  return order;
}

// Shows the form modally over the window that is in the foreground (disabled while the form
// is shown), filled from `state`, and returns how it was closed: the ModalResult of a Button,
// or Cancel for the close box and the Escape key. `state` then holds what the controls show.
// The first page of every PageControl is shown first. An error raised by a click handler ends
// the form and passes on to the caller. Implemented by the Windows backend.
TModalResult ShowModalForm(const TFormSpec& form, TDialogState& state, TDialogEvents& events);

// The system's file-open dialog over the active window. `filter` is "Title|*.a;*.b" pairs
// joined by "|". Only an existing file can be picked; the current folder is left as it was.
// The picked file's full path, or nothing when cancelled. Implemented by the Windows backend.
std::optional<std::string> PickFileToOpen(const std::string& filter);

// A message with an OK button, modal to the active window (Windows), or a line on standard
// error (elsewhere); returns when it was read.
void ShowMessageBox(const std::string& text);

} // namespace Platform
