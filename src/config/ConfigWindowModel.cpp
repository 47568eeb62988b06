/*
 * Keeps a configuration window's current picture in step across its grids and previews, and loads
 * and stores the viewer's choices. Show must run first, as it fills Grids and Previews from the
 * control tree. After that, clicks, grid reports and outside calls change the picture through
 * SelectPicture, which updates both lists and then tells OnPictureChanged. Close writes the final
 * state.
 */
#include "config/ConfigWindowModel.h"

#include "config/QvForms.h"
#include "core/Error.h"
#include "platform/Files.h"
#include "project/QvCProject.h"
#include "project/ViewerSettings.h"

TConfigWindowModel::TConfigWindowModel(TControlDesc& window, const TQvForms& forms,
                                       const TQvCProject& project, std::string viewerPath,
                                       bool storeOnClose)
    : Window(window), StoreOnClose(storeOnClose), FForms(forms), FProject(project),
      FViewerPath(std::move(viewerPath)) {
  ApplyPlaceholders(Window, FProject.Setting);
  // A root that is not a TWindowDesc keeps the default frame.
  if (auto* w = dynamic_cast<TWindowDesc*>(&Window)) Frame = WindowFrameOf(*w);
}

void TConfigWindowModel::ShowInPreview(TPreview& p, int32_t index) {
  // `index` must name an existing picture, as at() throws otherwise; callers test the count first.
  const std::string& path = FProject.FileList.Names.at(size_t(index));
  // The same file at the same size is on the control already.
  if (p.State.ShownFile == path && p.State.Picture.Width() == p.Desc->Width &&
      p.State.Picture.Height() == p.Desc->Height && !p.State.Picture.Empty())
    return;
  try {
    p.State.ShowFile(path, p.Desc->Width, p.Desc->Height);
  } catch (const EError& e) {
    Errors.push_back(p.Desc->Name + ": " + e.Message());
  }
}

void TConfigWindowModel::Rescaled() {
  for (TGrid& g : Grids) g.Grid.TakeScaledSizes(*g.Desc);
  // The previews' new sizes defeat the early return in ShowInPreview: a picture made at 200 x 150
  // is made again for 300 x 225.
  if (FProject.FileList.Count() > 0)
    for (TPreview& p : Previews) ShowInPreview(p, CurrentIndex);
}

void TConfigWindowModel::SelectInGrid(TGrid& g, int32_t index) {
  // A reported item leads through SelectPicture to a second SelectItem on this grid; its result is
  // ignored there, which ends the round.
  if (std::optional<int32_t> item = g.Grid.SelectItem(index)) ItemSelected(*item);
}

void TConfigWindowModel::Show() {
  const int32_t count = FProject.FileList.Count();
  TViewerSettings viewer;
  const bool inUse = ReadViewerSettings(FProject.Setting, FViewerPath, viewer);
  CurrentIndex =
      StartPicture ? ClampPictureIndex(*StartPicture, count) : viewer.SelectedPicture(count);

  // A repeated Show destroys the earlier grids and preview states, so references to them must be
  // dropped before.
  Grids.clear();
  Previews.clear();
  for (TControlDesc* c : Window.Components) {
    switch (c->Class) {
    case TFormClass::Edit: static_cast<TEditDesc*>(c)->ReadOnly = false; break;
    case TFormClass::QvThumbnail2: {
      // A deque keeps references to its elements valid while more are added at the end, which a
      // vector would not.
      TGrid& g = Grids.emplace_back(TGrid{static_cast<TThumbnailDesc*>(c), {}});
      g.Grid = TThumbnailGrid(*g.Desc);
      g.Grid.SetItems(&FProject.FileList.Names);
      if (inUse) g.Grid.ReadCheckMarks(viewer);
      SelectInGrid(g, CurrentIndex);
      break;
    }
    case TFormClass::QvPreview: {
      TPreview& p = Previews.emplace_back(TPreview{static_cast<TImageDesc*>(c), {}});
      if (count > 0) ShowInPreview(p, 0);
      break;
    }
    default: break;
    }
    if (c->Class != TFormClass::TabSheet && c->Class != TFormClass::Timer)
      c->Visible = (c->Tag & 1) != 0;
  }
  // While the components were walked, a preview may have been given the first picture; now each
  // one gets the current picture.
  if (count > 0)
    for (TPreview& p : Previews) ShowInPreview(p, CurrentIndex);
  ApplyTagVisibility(Window);
  SelectPicture(CurrentIndex);
  // Set last, so that the selections made during the first Show do not call OnPictureChanged.
  FShown = true;
}

void TConfigWindowModel::SelectPicture(int64_t index) {
  const int32_t count = FProject.FileList.Count();
  const int32_t before = CurrentIndex;
  CurrentIndex = ClampPictureIndex(index, count);
  if (count > 0) {
    for (TPreview& p : Previews) ShowInPreview(p, CurrentIndex);
    // The grid's report of the new cell is this selection itself.
    for (TGrid& g : Grids) g.Grid.SelectItem(CurrentIndex);
  }
  // Called after previews and grids are up to date, and only for a real change: next on the last
  // of 5 pictures stays at 4 and reports nothing.
  if (FShown && CurrentIndex != before && OnPictureChanged) OnPictureChanged(CurrentIndex);
}

void TConfigWindowModel::ItemSelected(int32_t item) {
  SelectPicture(item);
}

TActionStep TConfigWindowModel::Click(const TControlDesc& sender) {
  std::optional<TAction> action =
      ActionOfClick(FForms, Window.Name, sender.Name, FProject.Setting);
  if (!action) return {};
  TActionStep step = StepOfAction(*action, CurrentIndex, FProject.FileList.Count());
  // The step is still returned after it was carried out, so the caller can see that the picture
  // may have moved.
  if (step.Kind == TActionStep::SelectPicture) SelectPicture(step.Picture);
  return step;
}

std::string TConfigWindowModel::Close() {
  if (!StoreOnClose || FViewerPath.empty()) return {};
  // [Files] is one list: with several grids, the last one's marks are stored.
  std::optional<std::vector<int32_t>> leftOut;
  // Unset means that there is no grid to ask, which differs from an empty list, where a grid has
  // nothing left out.
  if (!Grids.empty()) leftOut = Grids.back().Grid.LeftOutItems();
  if (WriteViewerSelection(FViewerPath, CurrentIndex, leftOut)) return {};
  return "The selected picture and the pictures you left out could not be saved: the settings "
         "file " +
         FViewerPath + " cannot be written (" + Platform::LastFileFailure().Reason +
         "). The screen saver's folder may be read-only.";
}
