/*
 * Supplies the two texts of the demo project: a constant window layout and an INI text built
 * around the picture names the caller passes in. Neither reads or writes a file.
 */
#include "app/tool/demo/DemoProject.h"

namespace Demo {
// The widths add up: 16 + 320 + 16 puts the thumbnails at 352, and 352 + 192 + 16 is the client
// width of 560. Changing one control's width means moving the others.
const char* const DemoUi = "1\r\n"
                           "23\r\n"
                           "object MainWindow: TfmForm\r\n"
                           "  Left = 200\r\n"
                           "  Top = 120\r\n"
                           "  Caption = '<ScreensaverName>'\r\n"
                           "  ClientHeight = 280\r\n"
                           "  ClientWidth = 560\r\n"
                           "  Color = 16109504\r\n"
                           "  object Preview: TQvPreview\r\n"
                           "    Tag = 3\r\n"
                           "    Left = 16\r\n"
                           "    Top = 16\r\n"
                           "    Width = 320\r\n"
                           "    Height = 240\r\n"
                           "    Stretch = True\r\n"
                           "  end\r\n"
                           "  object Thumbnails: TQvThumbnail2\r\n"
                           "    Tag = 3\r\n"
                           "    Left = 352\r\n"
                           "    Top = 16\r\n"
                           "    Width = 192\r\n"
                           "    Height = 240\r\n"
                           "  end\r\n"
                           "end\r\n"
                           "0\r\n"
                           "1\r\n"
                           "Dummy\r\n";

std::string DemoProjectIni(const std::vector<std::string>& pictures) {
  std::string fileList = "[FileList]\r\n";
  // Names become keys in the order given, so Lake.qvp yields "Lake.qvp=1". An empty list leaves
  // just the section header.
  for (const std::string& p : pictures) fileList += p + "=1\r\n";
  // The file list goes last, after the blank line that ends the section before it, so its entries
  // stay under their own header.
  return "[General]\r\nProductName=Lagoon Demo\r\nPublisher=Lagoon\r\n\r\n"
         "[Default]\r\nStretch=1\r\nProportional=1\r\nDuration=6\r\nTransition=1\r\n"
         "TransitionTime=1500\r\n"
         "TransitionEffects=1,7,12,24,56,63,68,87,113,118,125,130,138,149,152,164,165\r\n"
         "ShowImageMode=1\r\nMusic=1\r\nMusicVolume=80\r\nSound=1\r\nSoundVolume=90\r\n"
         "DirectX=0\r\nShowClock=1\r\nClockPos=3\r\n\r\n"
         "[Advance]\r\nPreviewFile=Preview.jpg\r\n"
         "MusicFile=Tide.wav;Dusk.wav\r\nMusicMode=1\r\n\r\n" +
         fileList;
}
} // namespace Demo
