#include "config/QvForms.h"

#include "config/FormBuilder.h"
#include "core/Error.h"
#include "core/Text.h"
#include "platform/Files.h"
#include "project/TextFile.h"

namespace {
// A count line of the UI file. A negative count would send the reading backwards through the
// file, so it is refused like a count that runs past the end.
int64_t CountLine(const std::vector<std::string>& lines, int64_t index) {
  int32_t count = IntegerLine(LineAt(lines, index));
  if (count < 0) throw EError("List index out of bounds (" + IntToStr(count) + ")");
  return count;
}
} // namespace

std::string FormNameOfLine(std::string_view firstLine) {
  // Seven is the length of "object ", so "object Form1: TForm1" gives "Form1".
  std::string_view rest = firstLine.size() > 7 ? firstLine.substr(7) : std::string_view();
  return std::string(rest.substr(0, rest.find(':')));
}

void TQvForms::LoadFromFile(const std::string& path) {
  // Clearing comes before the file check, so a file that cannot be opened leaves the list empty.
  ClearForms();
  std::string text;
  if (!Platform::FileExists(path) || !Platform::ReadWholeFile(path, text))
    throw EError(CannotOpenFileMessage(path));
  LoadFromText(text);
}

void TQvForms::LoadFromText(std::string_view text) {
  ClearForms();
  std::vector<std::string> lines = SplitLines(text);
  int32_t forms = IntegerLine(LineAt(lines, 0));
  int64_t p = 0;
  // Every block takes at least three lines, so a count beyond the file fails soon.
  for (int32_t block = 0; block < forms; ++block) {
    int64_t n = CountLine(lines, p + 1);
    std::string formText;
    for (int64_t i = p + 2; i <= p + 1 + n; ++i) formText += LineAt(lines, i) + "\r\n";
    int64_t m = CountLine(lines, p + 2 + n);
    std::string actionText;
    for (int64_t i = p + 3 + n; i <= p + 2 + n + m; ++i) {
      // Called for its range check alone, which must precede the direct indexing below.
      LineAt(lines, i);
      std::string& line = lines[size_t(i)];
      if (line.empty()) line = " ";
      if (i > p + 3 + n) actionText += "\r\n";
      actionText += line;
    }
    int64_t k = CountLine(lines, p + 3 + n + m);
    p += 3 + n + m + k;
    AddForm(formText, actionText);
  }
}

TQvForm& TQvForms::AddForm(std::string_view formText, std::string_view actionText) {
  auto form = std::make_unique<TQvForm>();
  form->Actions.LoadActions(actionText);
  form->FormText = SplitLines(formText);
  form->FormName = form->FormText.empty() ? std::string() : FormNameOfLine(form->FormText[0]);
  // The list holds pointers, so returned references survive later additions, until ClearForms.
  FForms.push_back(std::move(form));
  return *FForms.back();
}

TQvForm& TQvForms::FindForm(std::string_view name) const {
  for (const auto& form : FForms)
    if (SameText(form->FormName, name)) return *form;
  throw EError("List index out of bounds (-1)");
}

std::string TQvForms::PrepareFormText(TQvForm& form, std::vector<int>* origins) {
  if (origins) origins->clear();
  std::vector<std::string> lines = form.FormText;
  form.FormName = FormNameOfLine(LineAt(lines, 0));
  lines[0] = "object " + form.FormName + ": TfmQvConfigWindow";
  std::string text;
  bool visibleMet = false;
  int number = 0;
  for (const std::string& line : lines) {
    ++number;
    std::string t = Trim(line);
    std::string upper = UpperCase(t.substr(0, 11));
    bool drop = false;
    if (t.starts_with("On") && !(t.size() > 2 && t[2] >= 'a' && t[2] <= 'z'))
      drop = true;
    else if (upper == "BORDERICONS" || upper == "BORDERSTYLE")
      drop = true;
    else if (upper.starts_with("FORMSTYLE"))
      drop = true;
    else if (upper.starts_with("VISIBLE") && !visibleMet)
      drop = visibleMet = true;
    if (drop) continue;
    text += line + "\r\n";
    if (origins) origins->push_back(number);
  }
  return text;
}

std::unique_ptr<TControlDesc> TQvForms::CreateFormFromText(std::string_view text) {
  return ::CreateFormFromText(text);
}

TConfigureWindow ConfigureWindowOf(const TQvForms& forms) {
  for (int i = 0; i < forms.Count(); ++i)
    if (SameText(forms.Form(i).FormName, "MainWindow")) return TConfigureWindow::MainWindow;
  return TConfigureWindow::SettingsDialog;
}
