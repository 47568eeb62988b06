// `lagoon transition`: one frame of a transition effect as the runner draws it, or a contact
// sheet of every effect at a few progress values.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tool/Args.h"
#include "app/tool/Command.h"
#include "core/Random.h"
#include "core/Text.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/posix/ImageFiles.h"
#include "transitions/EffectTable.h"
#include "transitions/ImageOps.h"
#include "transitions/TransitionRunner.h"

namespace {
const char* const Usage =
    "usage: lagoon transition --effect N --progress P OLD NEW -o OUT [--seed S]\n"
    "       lagoon transition --sheet OLD NEW -o SHEET [--progress 25,50,75] [--cell WxH]\n"
    "       lagoon transition --list\n"
    "\n"
    "The first form draws the frame of effect N (1 to 169) at progress P (0 to 100) from two\n"
    "pictures of one size, with the shared random generator's state set to S (default 0)\n"
    "first, and prints the effect's number and name. The second draws every effect at the\n"
    "given progress values into a grid of cells (default 128x96), each effect labelled with\n"
    "its number and name. The third prints N=name for every effect. OLD and NEW are JPEG,\n"
    "PNG, BMP or GIF files; OUT and SHEET are written as PNG (.png) or JPEG (.jpg, .jpeg).\n";

// 67108864 pixels. RunSheet compares in 64 bits before it narrows the sheet's sides to 32 bits.
constexpr int32_t MaxSheetPixels = 64 * 1024 * 1024;
// Enough for 0 to 100 in steps of 5.
constexpr int32_t MaxSheetProgressValues = 21;

// Each failure throws with the path in its message, so a caller gets a picture with at least one
// pixel.
TBitmap32 ReadPicture(const std::string& path) {
  std::error_code ec;
  // The error code overload does not throw: a path that does not exist counts as no folder here
  // and is left for the decoder to report.
  if (std::filesystem::is_directory(path, ec)) throw EError(path + " is a folder, not a picture");
  TBitmap32 image;
  std::string error;
  if (!Platform::DecodeImageFile(path, image, error)) throw EError(path + ": " + error);
  if (image.Empty()) throw EError(path + ": empty picture");
  return image;
}

// The format an output name asks for by its extension; throws for any other.
bool WritesJpeg(const std::string& path) {
  const size_t dot = path.rfind('.');
  // Takes all from the last dot on, in upper case, so `a.Png` passes. A name without a dot gives
  // an empty text, and `a.b/out` gives `.B/OUT`; both end in the throw below.
  const std::string ext = UpperCase(dot == std::string::npos ? std::string() : path.substr(dot));
  if (ext == ".PNG") return false;
  if (ext == ".JPG" || ext == ".JPEG") return true;
  throw EError(path + ": the output must be named .png or .jpg (.jpeg)");
}

void WritePicture(const std::string& path, const TBitmap32& image) {
  std::string error, data;
  const bool encoded = WritesJpeg(path) ? Platform::EncodeJpeg(image, 92, data, error)
                                        : Platform::EncodePng(image, data, error);
  if (!encoded) throw EError(path + ": " + error);
  // The write returns its reason as a text, and an empty text means success.
  if (error = Platform::WriteFileSafely(path, data); !error.empty()) throw EError(error);
}

int32_t ParseProgress(const std::string& text) {
  std::optional<int32_t> p = ParseInt(text);
  if (!p || *p < 0 || *p > 100) throw EError("progress must be 0 to 100, not '" + text + "'");
  return *p;
}

uint32_t ParseSeed(const std::string& text) {
  // Any 32-bit value, signed or unsigned.
  std::optional<int32_t> s = ParseInt(text);
  // A negative seed keeps its bits: -1 is the same state as 4294967295.
  if (s) return uint32_t(*s);
  const std::string t = Trim(text);
  // Digits only and at most ten of them, so stoull can neither throw nor overflow. Ten digits
  // still reach beyond 32 bits: 9999999999 gets this far and fails the comparison below.
  if (!t.empty() && t.size() <= 10 && t.find_first_not_of("0123456789") == std::string::npos) {
    const uint64_t v = std::stoull(t);
    if (v <= 0xFFFFFFFFu) return uint32_t(v);
  }
  throw EError("seed must be a 32-bit integer, not '" + text + "'");
}

// Letters, digits and a few signs, 3 x 5 pixels, one row per 3 bits (the high bit leftmost).
// Lower case is drawn as upper case; a character without a glyph as a blank.
const uint8_t* Glyph(char ch) {
  static constexpr uint8_t Digits[10][5] = {
      {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
      {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
  };
  static constexpr uint8_t Letters[26][5] = {
      {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7},
      {7, 4, 6, 4, 4}, {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2},
      {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7}, {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2},
      {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5}, {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2},
      {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5}, {5, 5, 2, 2, 2},
      {7, 1, 2, 4, 7},
  };
  static constexpr uint8_t Open[5] = {1, 2, 2, 2, 1}, Close[5] = {4, 2, 2, 2, 4},
                           Slash[5] = {1, 1, 2, 4, 4}, Dash[5] = {0, 0, 7, 0, 0},
                           Blank[5] = {0, 0, 0, 0, 0};
  if (ch >= '0' && ch <= '9') return Digits[ch - '0'];
  if (ch >= 'a' && ch <= 'z') return Letters[ch - 'a'];
  if (ch >= 'A' && ch <= 'Z') return Letters[ch - 'A'];
  // Falls back to the blank, so the result is never null and DrawText reads its five rows without
  // a check. The tables are static, so the pointer stays valid.
  return ch == '(' ? Open : ch == ')' ? Close : ch == '/' ? Slash : ch == '-' ? Dash : Blank;
}

// Draws `text` with its top-left corner at (x, y), each font pixel a scale x scale square,
// up to `width` pixels wide (the characters that do not fit are left out).
void DrawText(TBitmap32& image, int32_t x, int32_t y, const std::string& text, int32_t scale,
              int32_t width, TColor32 color) {
  const int32_t right = x + width;
  for (char ch : text) {
    // Tests the three columns of the glyph without the gap after it, so a last character may end
    // exactly at the right edge. At scale 2 a glyph is 6 pixels wide and the next one starts 8
    // further on.
    if (x + 3 * scale > right) break;
    const uint8_t* glyph = Glyph(ch);
    for (int32_t gy = 0; gy < 5; ++gy)
      for (int32_t gx = 0; gx < 3; ++gx) {
        // The mask runs 4, 2, 1 for columns 0, 1, 2, which takes the high bit as the leftmost
        // pixel.
        if (!(glyph[gy] & (4 >> gx))) continue;
        for (int32_t py = 0; py < scale; ++py)
          for (int32_t px = 0; px < scale; ++px) {
            const int32_t ix = x + gx * scale + px, iy = y + gy * scale + py;
            // `width` limits the text only to the right; this test drops pixels beyond any edge of
            // the image.
            if (image.Contains(ix, iy)) image.Pixel(ix, iy) = color;
          }
      }
    x += 4 * scale;
  }
}

TBitmap32 Scaled(const TBitmap32& image, int32_t w, int32_t h) {
  TBitmap32 out(w, h, Color32(0, 0, 0));
  // The whole picture is stretched onto the whole target, so its proportions change when those of
  // w and h differ.
  StretchRect(out, 0, 0, w, h, image, 0, 0, image.Width(), image.Height());
  return out;
}

// Checks the arguments and the output name first, then reads the pictures, draws and writes. Each
// problem is thrown as an EError, and the summary is printed only once the picture is written.
int RunFrame(const TArgs& args) {
  const auto& files = args.Positional();
  if (files.size() != 2) throw EError("transition needs OLD and NEW (see --help)");
  if (!args.Has("--effect") || !args.Has("--progress") || !args.Has("-o"))
    throw EError("transition needs --effect, --progress and -o (see --help)");
  const int32_t number = args.GetInt("--effect", 0);
  if (number < 1 || number > EffectCount)
    throw EError("effect must be 1 to " + std::to_string(EffectCount) + ", not " +
                 std::to_string(number));
  const int32_t P = ParseProgress(args.Get("--progress"));
  const uint32_t seed = args.Has("--seed") ? ParseSeed(args.Get("--seed")) : 0;
  // Called only for its throw: a wrong output name ends the command before any picture is read.
  WritesJpeg(args.Get("-o"));

  TTransitionImages images;
  images.OldImage = ReadPicture(files[0]);
  images.NewImage = ReadPicture(files[1]);
  // The effect works on two pictures of one size. The sheet needs no such test, as it scales both
  // to the cell.
  if (images.OldImage.Width() != images.NewImage.Width() ||
      images.OldImage.Height() != images.NewImage.Height())
    throw EError("the pictures differ in size: " + std::to_string(images.OldImage.Width()) + "x" +
                 std::to_string(images.OldImage.Height()) + " and " +
                 std::to_string(images.NewImage.Width()) + "x" +
                 std::to_string(images.NewImage.Height()));
  // Effects are numbered from 1 and the table from 0: effect 1 is entry 0.
  const TEffect& effect = EffectTable[size_t(number - 1)];
  // Set right before the frame is composed, so the same seed gives the same random choices
  // whatever drew on the shared generator earlier.
  Rng::SetState(seed);
  ComposeTransitionFrame(images, effect.Proc, P);
  WritePicture(args.Get("-o"), images.WorkImage);
  std::printf("Effect=%d\nName=%s\nProgress=%d\n", number, effect.Name, P);
  return 0;
}

int RunSheet(const TArgs& args) {
  const auto& files = args.Positional();
  if (files.size() != 2) throw EError("transition --sheet needs OLD and NEW");
  if (!args.Has("-o")) throw EError("transition --sheet needs -o SHEET.png");
  // Refused rather than ignored, so nobody takes the sheet for one drawn with their seed or
  // effect.
  if (args.Has("--effect") || args.Has("--seed"))
    throw EError("transition --sheet draws every effect: --effect and --seed do not go with it");
  WritesJpeg(args.Get("-o"));
  std::vector<int32_t> progress;
  for (const std::string& part : SplitString(args.Get("--progress", "25,50,75"), ','))
    progress.push_back(ParseProgress(part));
  if (progress.empty() || int32_t(progress.size()) > MaxSheetProgressValues)
    throw EError("--progress takes 1 to " + std::to_string(MaxSheetProgressValues) + " values");
  const auto cell = args.GetSize("--cell").value_or(std::make_pair(128, 96));
  const int32_t cw = cell.first, ch = cell.second;

  // Each effect is a group: a label strip over its cells side by side. Groups fill rows of
  // a sheet that comes out roughly square.
  const int32_t gap = 6, scale = std::max(1, std::min(cw, ch) / 48), label = 5 * scale + 4;
  // For the default cell of 128x96 and three values: the scale is 96 / 48 = 2, the label 14 high,
  // a group 3 * 130 + 6 = 396 wide and 96 + 14 + 6 = 116 high. Cells less than 48 on a side keep
  // scale 1.
  const int64_t groupW = int64_t(progress.size()) * (cw + 2) + gap;
  const int64_t groupH = ch + label + gap;
  // Width c * groupW equals height EffectCount / c * groupH when c is the root of EffectCount *
  // groupH / groupW. With 169 effects and the default groups that is 7.04, so 7 columns, 25 rows
  // and a sheet of 2778x2906.
  int32_t columns = int32_t(std::lround(std::sqrt(double(EffectCount) * groupH / groupW)));
  // The root can round to 0 when groups are very wide, and the row count divides by it.
  columns = std::clamp(columns, 1, EffectCount);
  // Rounded up, so a last row that is only partly filled gets its place.
  const int32_t rows = (EffectCount + columns - 1) / columns;
  const int64_t sheetW = columns * groupW + gap, sheetH = rows * groupH + gap;
  if (sheetW * sheetH > MaxSheetPixels)
    throw EError("the sheet would be " + std::to_string(sheetW) + "x" + std::to_string(sheetH) +
                 " pixels; choose a smaller --cell");

  // Scaled once and used for all the cells, which holds as long as composing a frame leaves the
  // old and new images as they are.
  TTransitionImages images;
  images.OldImage = Scaled(ReadPicture(files[0]), cw, ch);
  images.NewImage = Scaled(ReadPicture(files[1]), cw, ch);
  TBitmap32 sheet(int32_t(sheetW), int32_t(sheetH), Color32(40, 40, 40));
  for (int32_t i = 0; i < EffectCount; ++i) {
    // Groups fill row by row. With 7 columns and the default sizes, i = 8 falls in column 1 of row
    // 1, at (402, 122).
    const int32_t gx = gap + int32_t((i % columns) * groupW);
    const int32_t gy = gap + int32_t((i / columns) * groupH);
    // The label may be as wide as its group without the gap; a longer name is cut there and does
    // not run into the next group.
    DrawText(sheet, gx + 1, gy + 1, std::to_string(i + 1) + " " + EffectTable[size_t(i)].Name,
             scale, int32_t(groupW - gap), Color32(255, 255, 255));
    for (size_t k = 0; k < progress.size(); ++k) {
      // Reset for each cell, so the cells of one effect start from the same random choices and do
      // not depend on the order in which cells are drawn. It is also the default seed of the
      // single frame.
      Rng::SetState(0);
      ComposeTransitionFrame(images, EffectTable[size_t(i)].Proc, progress[k]);
      // Each cell has a margin of one pixel on both sides, hence the start at 1 and the step of cw
      // + 2.
      sheet.Draw(gx + 1 + int32_t(k) * (cw + 2), gy + label, images.WorkImage);
    }
  }
  WritePicture(args.Get("-o"), sheet);
  std::printf("Effects=%d\nCells=%d\nWidth=%d\nHeight=%d\n", EffectCount,
              EffectCount * int32_t(progress.size()), int32_t(sheetW), int32_t(sheetH));
  return 0;
}

int RunTransitionCommand(const std::vector<std::string>& argv) {
  const TArgs args(argv, {"--effect", "--progress", "--seed", "--cell", "-o"},
                   {"--sheet", "--list", "--help", "-h"});
  if (args.Has("--help") || args.Has("-h")) {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (args.Has("--list")) {
    // The raw argument count is compared, so a file name or a second option next to --list is
    // refused too.
    if (argv.size() != 1) throw EError("transition --list takes nothing else");
    for (int32_t i = 0; i < EffectCount; ++i)
      std::printf("%d=%s\n", i + 1, EffectTable[size_t(i)].Name);
    return 0;
  }
  return args.Has("--sheet") ? RunSheet(args) : RunFrame(args);
}

// Nothing refers to `reg`; it is here for its constructor, which runs as the program starts.
TCommandRegistrar reg({"transition", "draw one transition frame or a sheet of all effects",
                       RunTransitionCommand});
} // namespace
