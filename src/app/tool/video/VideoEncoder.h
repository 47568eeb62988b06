#pragma once
// Writes a video file with FFmpeg's libraries: 32-bit screen frames and the show's 44.1 kHz
// 16-bit stereo mix, in the container and codecs that the file's kind calls for:
//   .mp4   H.264 (yuv420p, BT.709) and AAC
//   .webm  VP9 (yuv420p, BT.709) and Opus
//   .mkv   H.264 (yuv420p, BT.709) and FLAC
//   .gif   an animated GIF on one palette (TGifPalette), without sound
// The encoders' threads use every core the process may run on.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Bitmap32.h"

class TGifPalette;

enum class TVideoKind { Mp4, WebM, Mkv, Gif };

// The kind of video file `path` names by its extension (any case).
std::optional<TVideoKind> VideoKindOf(const std::string& path);
// The extensions VideoKindOf knows, for messages: ".mp4, .webm, .mkv or .gif".
const char* VideoExtensions();
// Whether the kind carries a sound track.
bool VideoHasSound(TVideoKind kind);
// The names of the kind's codecs, as ffprobe gives them: "h264" and "aac".
const char* VideoCodecName(TVideoKind kind);
const char* SoundCodecName(TVideoKind kind);

struct TVideoSettings {
  TVideoKind Kind = TVideoKind::Mp4;
  int32_t Width = 1920, Height = 1080;
  int32_t Fps = 30;
  // 0 (smallest) to 100 (best): H.264's CRF 51 - 51 Q / 100, VP9's CRF 63 - 63 Q / 100.
  int32_t Quality = 55;
  bool Sound = true;
};

// The quality scale's bounds and the codec value a quality gives (the CRF of H.264 and VP9;
// -1 for a GIF, which has none).
constexpr int32_t DefaultVideoQuality = 55;
int32_t VideoCrf(TVideoKind kind, int32_t quality);

// Empty when the kind's codecs take these settings; otherwise, in one line, why not.
std::string VideoSettingsProblem(const TVideoSettings& settings);

class TVideoEncoder {
public:
  // Opens the codecs, then creates `path` and writes the container's header. A GIF needs
  // its palette, made from all its frames, which the encoder borrows. Throws EError with one
  // line.
  TVideoEncoder(const std::string& path, const TVideoSettings& settings,
                const TGifPalette* palette = nullptr);
  ~TVideoEncoder();
  TVideoEncoder(const TVideoEncoder&) = delete;
  TVideoEncoder& operator=(const TVideoEncoder&) = delete;

  // The next frame: an image of the settings' size (its alpha bytes are not looked at).
  void AddFrame(const TBitmap32& frame);
  // 44.1 kHz stereo frames (left, right, ...) that follow those given before.
  void AddSound(const int16_t* samples, size_t frames);
  // Flushes the codecs and writes the container's end. Throws EError.
  void Finish();

  // Milliseconds spent turning the frames into the codec's pixels, and in the video codec.
  double ConvertMs() const { return FConvertMs; }
  double EncodeMs() const { return FEncodeMs; }

private:
  struct TState;
  std::unique_ptr<TState> F;
  double FConvertMs = 0, FEncodeMs = 0;
};
