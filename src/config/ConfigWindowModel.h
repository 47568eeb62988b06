#pragma once
// One configuration window's state over the control tree it was built from: what ShowConfigForm
// does after building, the show, a click, a picture selection and the close, without a window.
// The Windows host builds the windows from the tree, forwards clicks and the grid's and
// preview's input here, carries out the steps that need the system (open a URL, show another
// window, run the picture full screen, the settings dialog, the wallpaper) and redraws from
// the state.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigWindow.h"
#include "config/ControlDesc.h"
#include "config/QvPreview.h"
#include "config/ThumbnailGrid.h"

class TQvCProject;
class TQvForms;

class TConfigWindowModel {
public:
  struct TGrid {
    TThumbnailDesc* Desc;
    TThumbnailGrid Grid;
  };
  struct TPreview {
    TImageDesc* Desc;
    TQvPreviewState State;
  };

  // After building: the placeholders are replaced and the frame is fitted. `window` is the
  // built tree (owned by the caller, as are the forms and the project); `viewerPath` is the
  // viewer settings file when it is in use, else empty.
  TConfigWindowModel(TControlDesc& window, const TQvForms& forms, const TQvCProject& project,
                     std::string viewerPath, bool storeOnClose);

  TControlDesc& Window;
  TWindowFrame Frame;
  int32_t CurrentIndex = 0;
  bool StoreOnClose;
  std::deque<TGrid> Grids;       // one per thumbnail grid, in creation order
  std::deque<TPreview> Previews; // one per preview, in creation order
  std::vector<std::string> Errors; // what the show ignored, one line per component
  // The picture a window opened by "Show window" starts with: the current picture of the
  // window that opened it (so that its grid selects the picture the viewer is looking at),
  // not the one the viewer settings file stored. Unset for a window opened otherwise.
  std::optional<int32_t> StartPicture;
  // Called whenever the current picture changes after Show, with its index: the window that
  // opened this one follows it, so that choosing a thumbnail moves the preview below.
  std::function<void(int32_t)> OnPictureChanged;

  // What a window hands the window its "Show window" opens: its current picture, and what
  // follows a picture chosen there (the host selects it in this window and draws it).
  struct TOpener {
    int32_t CurrentIndex = 0;
    std::function<void(int32_t)> PictureChosen;
  };
  TOpener OpenerFor(std::function<void(int32_t)> pictureChosen) const {
    return {CurrentIndex, std::move(pictureChosen)};
  }
  // Before Show: this window was opened by the one that gave `opener`.
  void OpenedBy(const TOpener& opener) {
    StartPicture = opener.CurrentIndex;
    OnPictureChanged = opener.PictureChosen;
  }

  // FormShow: the selected picture from the viewer file (or StartPicture); per component in creation order an
  // edit loses its read-only state, a grid gets the pictures, its marks (from the file when
  // it is in use) and the selection of the current picture, a preview shows the first
  // picture, and visibility follows the tags; then the previews show the current picture,
  // visibility follows the tags again, and the current picture is selected.
  void Show();
  // SelectPicture: the index kept inside the pictures, then every preview shows it (when there
  // are pictures) and every grid selects it (scrolled into view by the host), so that "Next
  // picture" and "Previous picture" move the grid's selection too.
  void SelectPicture(int64_t index);
  // After the tree was scaled for a screen of another DPI: every grid takes its description's
  // new sizes (its thumbnails made again, its marks and current cell kept), and the previews
  // show the current picture at their new sizes.
  void Rescaled();
  // A grid reported a selected item.
  void ItemSelected(int32_t item);
  // A click on a control: the binding of its name (placeholders replaced) as a step. Next and
  // previous picture are carried out here; the host carries out the others. Throws EError
  // "List index out of bounds (-1)" when the forms hold no form of the window's name.
  TActionStep Click(const TControlDesc& sender);
  // FormClose: when storing on close and the viewer file is in use, Index and, when the window
  // has grids, [Files] with the last grid's left-out items are written. Empty when that was
  // done (or nothing was to be stored); otherwise the message that tells the viewer that the
  // choices could not be stored, for the host to show.
  std::string Close();

private:
  const TQvForms& FForms;
  const TQvCProject& FProject;
  std::string FViewerPath;
  bool FShown = false;

  void ShowInPreview(TPreview& p, int32_t index);
  void SelectInGrid(TGrid& g, int32_t index);
};
