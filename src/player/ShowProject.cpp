/*
 * Readies a project in place for a full show, or fills a second project for one picture; both set
 * the name list and its inclusion flags together, so that they stay the same length.
 */
#include "player/ShowProject.h"

#include "project/QvCProject.h"
#include "project/ViewerSettings.h"

bool PrepareScreenSaverProject(TQvCProject& project,
                               const std::function<void(const std::string&)>& inform,
                               const std::string& viewerIni) {
  TQvCFileList& files = project.FileList;
  if (files.Names.empty()) {
    if (inform) inform(NoImageMessage);
    return false;
  }
  // Earlier inclusion choices are overwritten, one flag for each name.
  files.Included.assign(files.Names.size(), true);
  if (viewerIni.empty())
    ApplyViewerSettings(project);
  else
    ApplyViewerSettings(project, viewerIni);
  return true;
}

void MakeSinglePictureProject(const TQvCProject& from, const std::string& path, TQvCProject& to) {
  // Resetting first drops everything `to` held; `from` must be another object, or its settings
  // would be lost before they are copied.
  to = TQvCProject();
  to.FileList.Names = {path};
  to.FileList.Included = {true};
  const TQvCSetting& s = from.Setting;
  TQvCSetting& t = to.Setting;
  // The window is the saver's: its title is the product's name.
  t.ProductName = s.ProductName;
  t.Publisher = s.Publisher;
  t.Website = s.Website;
  t.Stretch = s.Stretch;
  t.Proportional = s.Proportional;
  t.DirectX = s.DirectX;
  t.DirectXQuality = s.DirectXQuality;
  t.ShowClock = s.ShowClock;
  t.ClockPos = s.ClockPos;
  t.Speed = s.Speed;
  t.Sound = true;
  t.Music = false;
}
