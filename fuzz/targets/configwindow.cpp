// The configuration window's logic on a hostile UI file: every form is prepared and built
// as configuration mode builds it, scaled for another DPI, and its model shown over a project
// of three pictures, every control clicked, the grids' items selected and the window closed
// (storing into a viewer settings file). Errors are messages; nothing may crash or hang.
#include <climits>
#include <functional>

#include "FuzzCheck.h"
#include "config/ConfigWindowModel.h"
#include "config/ControlDesc.h"
#include "config/FormScale.h"
#include "config/QvForms.h"
#include "core/Bitmap32.h"
#include "core/Error.h"
#include "picture/Graphics.h"
#include "project/QvCProject.h"

namespace fs = std::filesystem;

namespace {
void Visit(TControlDesc& c, const std::function<void(TControlDesc&)>& f, int depth = 0) {
  if (depth > 300) return;
  f(c);
  for (auto& child : c.Children) Visit(*child, f, depth + 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path base = Fuzz::ProcessFolder("configwindow");
  static TQvCProject project = [] {
    TQvCProject p;
    for (int i = 0; i < 3; ++i) {
      const fs::path picture = base / ("p" + std::to_string(i) + ".bmp");
      const std::string bmp = EncodeBmp(TBitmap32(8 + i, 6, 0xFF204060u + uint32_t(i)));
      Fuzz::WriteFile(picture, reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size());
      p.FileList.Names.push_back(picture.string());
      p.FileList.Included.push_back("TRUE");
    }
    p.Setting.ProductName = "Fuzz <Website>";
    return p;
  }();
  const std::string viewer = (base / "viewer.ini").string();

  TQvForms forms;
  try {
    forms.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const EError& e) {
    FUZZ_CHECK(!e.Message().empty());
    return 0;
  }
  for (int i = 0; i < forms.Count() && i < 8; ++i) {
    try {
      std::unique_ptr<TControlDesc> root =
          TQvForms::CreateFormFromText(TQvForms::PrepareFormText(forms.Form(i)));
      if (auto* w = dynamic_cast<TWindowDesc*>(root.get())) ScaleForm(*root, FormScale(*w, 192));
      TConfigWindowModel model(*root, forms, project, viewer, true);
      model.Show();
      model.Rescaled();
      Visit(*root, [&](TControlDesc& c) {
        try {
          model.Click(c);
        } catch (const EError& e) {
          FUZZ_CHECK(!e.Message().empty());
        }
      });
      if (!model.Grids.empty())
        for (int item = -1; item <= 3; ++item) model.ItemSelected(item);
      // The cells as the host paints them, at the grid's own places and at the range's ends.
      for (const auto& g : model.Grids)
        for (const TGridRect cell : {TGridRect{0, 0, g.Grid.DefaultColWidth, g.Grid.DefaultRowHeight},
                                     TGridRect{INT32_MAX - 1, INT32_MAX - 1, INT32_MAX, INT32_MAX}})
          for (int32_t col = 0; col < 2; ++col) g.Grid.PaintCell(col, 0, cell, col == 0, 0xFFFFFF, 0);
      model.Close();
    } catch (const EError& e) {
      FUZZ_CHECK(!e.Message().empty());
    }
  }
  return 0;
}
