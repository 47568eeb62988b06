/*
 * Encodes bitmaps and 16-bit stereo sound and muxes both into one file through FFmpeg. The
 * constructor checks the settings, opens the codecs and then creates the file and writes its
 * header. AddFrame and AddSound convert their input, send it to a codec and write out whatever
 * packets are ready, while sound also passes through a resampler and a queue that cuts it into
 * codec-sized frames. Finish drains all of these and writes the trailer, so it comes last. The
 * FFmpeg objects live in TState, whose destructor also cleans up when the constructor throws
 * halfway.
 */
#include "app/tool/video/VideoEncoder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <vector>

#include "app/tool/video/GifPalette.h"
#include "app/tool/video/Yuv420.h"
#include "core/Error.h"
#include "core/Text.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/cpu.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace {
constexpr int InputRate = 44100;
// Bounds the tool sets on a frame's size, within what every codec here takes.
constexpr int32_t MinSide = 16, MaxWidth = 8192, MaxHeight = 4320;
// x264's own default balance of speed and size: full HD still goes faster than real time
// on two cores.
const char* const X264Preset = "medium";

// The last error line the libraries logged: a failure's message names it, and nothing of
// theirs reaches the terminal otherwise.
std::mutex LogLock;
// Guarded by LogLock, since the codecs' own threads may log while another thread builds a message.
std::string LastLibraryError;

void KeepLibraryError(void* context, int level, const char* format, va_list args) {
  // FFmpeg's levels grow as they get less severe, so this drops warnings and everything milder.
  if (level > AV_LOG_ERROR) return;
  char line[1024];
  int prefix = 0;
  av_log_format_line(context, level, format, args, line, sizeof line, &prefix);
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  if (text.empty()) return;
  std::lock_guard<std::mutex> lock(LogLock);
  LastLibraryError = text;
}

struct TLogSetup {
  TLogSetup() { av_log_set_callback(KeepLibraryError); }
};

// Takes the stored line and clears it, so that one logged line appears in at most one message.
// With a line stored, the result is that line followed by the code's own text in brackets.
std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  std::lock_guard<std::mutex> lock(LogLock);
  std::string said = LastLibraryError;
  LastLibraryError.clear();
  return said.empty() ? std::string(text) : said + " (" + text + ")";
}

[[noreturn]] void Throw(const std::string& what, int code) {
  throw EError(what + ": " + ErrorText(code));
}

// Only negative codes are failures in FFmpeg. Zero and positive results pass, so calls that return
// a count or a size can be checked here too.
void Check(int code, const char* what) {
  if (code < 0) Throw(what, code);
}

const char* VideoEncoderName(TVideoKind kind) {
  switch (kind) {
  case TVideoKind::WebM: return "libvpx-vp9";
  case TVideoKind::Gif: return "gif";
  default: return "libx264";
  }
}

// Null for a GIF. The constructor switches Sound off for that kind before it would look up an
// encoder by this name.
const char* SoundEncoderName(TVideoKind kind) {
  switch (kind) {
  case TVideoKind::Mp4: return "aac";
  case TVideoKind::WebM: return "libopus";
  case TVideoKind::Mkv: return "flac";
  default: return nullptr;
  }
}

const char* ContainerName(TVideoKind kind) {
  switch (kind) {
  case TVideoKind::Mp4: return "mp4";
  case TVideoKind::WebM: return "webm";
  case TVideoKind::Mkv: return "matroska";
  default: return "gif";
  }
}

const char* CodecTitle(TVideoKind kind) {
  switch (kind) {
  case TVideoKind::WebM: return "VP9";
  case TVideoKind::Gif: return "GIF";
  default: return "H.264";
  }
}

double MsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
} // namespace

std::optional<TVideoKind> VideoKindOf(const std::string& path) {
  // Searching for a slash as well keeps a dot in a directory name from counting: "a.b/clip" stops
  // at the slash and has no kind, while "a/clip.MP4" gives ".mp4".
  const size_t dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.') return std::nullopt;
  const std::string ext = LowerCase(path.substr(dot));
  if (ext == ".mp4") return TVideoKind::Mp4;
  if (ext == ".webm") return TVideoKind::WebM;
  if (ext == ".mkv") return TVideoKind::Mkv;
  if (ext == ".gif") return TVideoKind::Gif;
  return std::nullopt;
}

const char* VideoExtensions() {
  return ".mp4, .webm, .mkv or .gif";
}

bool VideoHasSound(TVideoKind kind) {
  return kind != TVideoKind::Gif;
}

const char* VideoCodecName(TVideoKind kind) {
  switch (kind) {
  case TVideoKind::WebM: return "vp9";
  case TVideoKind::Gif: return "gif";
  default: return "h264";
  }
}

const char* SoundCodecName(TVideoKind kind) {
  switch (kind) {
  case TVideoKind::Mp4: return "aac";
  case TVideoKind::WebM: return "opus";
  case TVideoKind::Mkv: return "flac";
  default: return "";
  }
}

// The scale is reversed, because a lower CRF means better quality. Quality 55 gives 51 - 28.05,
// rounded to 23, for H.264 and 63 - 34.65, rounded to 28, for VP9.
int32_t VideoCrf(TVideoKind kind, int32_t quality) {
  quality = std::clamp(quality, 0, 100);
  switch (kind) {
  case TVideoKind::WebM: return int32_t(std::lround(63 - 63 * quality / 100.0));
  case TVideoKind::Gif: return -1;
  default: return int32_t(std::lround(51 - 51 * quality / 100.0));
  }
}

std::string VideoSettingsProblem(const TVideoSettings& s) {
  const std::string size = IntToStr(s.Width) + "x" + IntToStr(s.Height);
  if (s.Width < MinSide || s.Height < MinSide || s.Width > MaxWidth || s.Height > MaxHeight)
    return "--size must be from " + IntToStr(MinSide) + "x" + IntToStr(MinSide) + " to " +
           IntToStr(MaxWidth) + "x" + IntToStr(MaxHeight) + ", not " + size;
  // In 4:2:0 one chroma sample covers a block of 2x2 pixels, so an odd side would leave half a
  // block. A GIF has no such blocks.
  if (s.Kind != TVideoKind::Gif && (s.Width % 2 || s.Height % 2))
    return std::string(CodecTitle(s.Kind)) + " in yuv420p needs an even width and height, not " +
           size;
  // At 50 frames a second a GIF's frame lasts two hundredths, and 100 is the next rate that gives
  // a whole number of them.
  const int32_t maxFps = s.Kind == TVideoKind::Gif ? 50 : 120;
  if (s.Fps < 1 || s.Fps > maxFps)
    return std::string("--fps must be 1 to ") + IntToStr(maxFps) +
           (s.Kind == TVideoKind::Gif ? " for a GIF (its delays are hundredths of a second)" : "");
  if (s.Quality < 0 || s.Quality > 100) return "--quality must be 0 to 100";
  return {};
}

// Owns every FFmpeg object here, and a null pointer means not made yet. The palette is the
// exception: it is the caller's and is read on each AddFrame, so it must outlive those calls.
struct TVideoEncoder::TState {
  TVideoSettings S;
  const TGifPalette* Palette = nullptr;
  AVFormatContext* Format = nullptr;
  AVCodecContext* Video = nullptr;
  AVCodecContext* Sound = nullptr;
  AVStream* VideoStream = nullptr;
  AVStream* SoundStream = nullptr;
  SwrContext* Resample = nullptr;
  AVAudioFifo* Fifo = nullptr;
  int Threads = 1;
  // Frames in the codec's pixels: one the codec no longer holds is filled again, so that
  // no frame's memory is mapped anew for every frame.
  std::vector<AVFrame*> Pictures;
  AVFrame* SoundFrame = nullptr;
  AVPacket* Packet = nullptr;
  std::vector<uint8_t> Converted; // resampled sound
  // In samples per channel, like the counts of the queue and the resampler.
  int SoundFrameSize = 0;
  // The next timestamps, in ticks of each codec's time base: whole frames for the picture, samples
  // at the codec's rate for the sound.
  int64_t NextPts = 0, NextSamplePts = 0;
  bool Finished = false;

  // Has to cope with any stage of construction. FFmpeg's free functions accept a pointer to null,
  // and the queue and the container are tested first. avformat_free_context does not close the
  // file, so that is done before it; after a complete Finish, pb is already null.
  ~TState() {
    swr_free(&Resample);
    if (Fifo) av_audio_fifo_free(Fifo);
    for (AVFrame*& f : Pictures) av_frame_free(&f);
    av_frame_free(&SoundFrame);
    av_packet_free(&Packet);
    // The codecs' threads end here, before the file closes.
    avcodec_free_context(&Video);
    avcodec_free_context(&Sound);
    if (Format) {
      if (Format->pb) avio_closep(&Format->pb);
      avformat_free_context(Format);
    }
  }

  // Writes every packet the codec has ready; with `flush`, the codec has been told the end.
  void Drain(AVCodecContext* codec, AVStream* stream) {
    for (;;) {
      const int r = avcodec_receive_packet(codec, Packet);
      // Neither is a failure: EAGAIN means that the codec wants more input first, AVERROR_EOF that
      // a flushed codec has given its last packet.
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return;
      Check(r, "the encoder failed");
      // Writing the header may replace the time base asked for a stream, so timestamps are
      // converted to the one it has now. In a stream that counts milliseconds, frame 3 at 1/30
      // second becomes 100.
      av_packet_rescale_ts(Packet, codec->time_base, stream->time_base);
      Packet->stream_index = stream->index;
      // The muxer orders packets of both streams by time, holding some back. It takes over the
      // packet's data and leaves Packet blank for the next round.
      Check(av_interleaved_write_frame(Format, Packet), "cannot write the video file");
    }
  }

  // A frame is writable when nobody else holds a reference to its buffer. The codec keeps
  // references to frames it still needs, so the pool grows to about as many as it holds at once
  // and then stays there.
  AVFrame* FreePicture() {
    for (AVFrame* f : Pictures)
      if (av_frame_is_writable(f)) return f;
    AVFrame* f = av_frame_alloc();
    if (!f) throw EError("out of memory");
    // Listed before its buffer is requested, so that the destructor frees it if that fails. The
    // format and size must be set by then, as the buffer is laid out from them.
    Pictures.push_back(f);
    f->format = Video->pix_fmt;
    f->width = Video->width;
    f->height = Video->height;
    Check(av_frame_get_buffer(f, 0), "out of memory");
    return f;
  }

  void Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    // A null frame tells the codec that the input has ended. Draining after every send leaves room
    // for the next one, so EAGAIN is not expected here.
    Check(avcodec_send_frame(codec, frame), "the encoder failed");
    Drain(codec, stream);
  }

  // Sends the sound frames the queue holds; at the end also the short last one.
  void SendSound(bool end) {
    while (av_audio_fifo_size(Fifo) >= SoundFrameSize ||
           (end && av_audio_fifo_size(Fifo) > 0)) {
      // With a frame size of 1024 and 2500 samples left at the end, the rounds take 1024, 1024 and
      // 452.
      const int n = std::min(SoundFrameSize, av_audio_fifo_size(Fifo));
      // The codec may still hold the previous buffer, so this lets go of it and a new one is
      // allocated. It also resets the frame's fields, which is why they are all set again.
      av_frame_unref(SoundFrame);
      SoundFrame->nb_samples = n;
      SoundFrame->format = Sound->sample_fmt;
      SoundFrame->sample_rate = Sound->sample_rate;
      Check(av_channel_layout_copy(&SoundFrame->ch_layout, &Sound->ch_layout), "out of memory");
      // A codec that takes only whole frames gets the last one filled up with silence.
      const bool whole = !(Sound->codec->capabilities &
                           (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE));
      if (whole) SoundFrame->nb_samples = SoundFrameSize;
      Check(av_frame_get_buffer(SoundFrame, 0), "out of memory");
      if (whole)
        av_samples_set_silence(SoundFrame->data, 0, SoundFrameSize, 2, Sound->sample_fmt);
      // Comes after the silence and overwrites the first n samples of it, so the order of the two
      // matters.
      if (av_audio_fifo_read(Fifo, reinterpret_cast<void**>(SoundFrame->data), n) != n)
        throw EError("the sound queue failed");
      SoundFrame->pts = NextSamplePts;
      NextSamplePts += SoundFrame->nb_samples;
      Send(Sound, SoundStream, SoundFrame);
    }
  }

  // Resamples `frames` of the input into the queue, in the codec's own sample layout (none
  // at the end: what the resampler still holds).
  int Resample16(const int16_t* input, int frames) {
    // An upper bound that counts what the resampler still holds from earlier calls, so the output
    // cannot overflow `Converted`.
    const int room = swr_get_out_samples(Resample, frames);
    if (room <= 0) return 0;
    const int bytes = av_samples_get_buffer_size(nullptr, 2, room, Sound->sample_fmt, 1);
    Check(bytes, "the resampler failed");
    Converted.resize(size_t(bytes));
    // A planar format uses both pointers, an interleaved one just the first. The input is
    // interleaved and therefore has a single plane.
    uint8_t* planes[2] = {};
    int lineSize = 0;
    Check(av_samples_fill_arrays(planes, &lineSize, Converted.data(), 2, room, Sound->sample_fmt, 1),
          "the resampler failed");
    const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(input)};
    // Null input with a count of zero asks the resampler for its remaining samples. The count
    // returned lets Finish repeat this until nothing comes.
    const int got = swr_convert(Resample, planes, room, input ? in : nullptr, input ? frames : 0);
    Check(got, "the resampler failed");
    if (got > 0)
      Check(av_audio_fifo_write(Fifo, reinterpret_cast<void**>(planes), got), "out of memory");
    return got;
  }
};

TVideoEncoder::TVideoEncoder(const std::string& path, const TVideoSettings& settings,
                             const TGifPalette* palette)
    : F(std::make_unique<TState>()) {
  // Installed once, by the first encoder, before this constructor calls the libraries. The
  // callback applies to the whole process.
  static TLogSetup logSetup;
  TState& s = *F;
  s.S = settings;
  s.S.Sound = settings.Sound && VideoHasSound(settings.Kind);
  s.Palette = palette;
  if (const std::string problem = VideoSettingsProblem(s.S); !problem.empty()) throw EError(problem);
  if (settings.Kind == TVideoKind::Gif && !palette) throw EError("a GIF needs its palette");

  Check(avformat_alloc_output_context2(&s.Format, nullptr, ContainerName(s.S.Kind), path.c_str()),
        "cannot make the container");
  // Such containers store the codec's headers once, outside the packets, and the codecs have to be
  // told so before they are opened.
  const bool globalHeader = s.Format->oformat->flags & AVFMT_GLOBALHEADER;

  // The picture.
  const AVCodec* videoCodec = avcodec_find_encoder_by_name(VideoEncoderName(s.S.Kind));
  if (!videoCodec) throw EError(std::string("FFmpeg has no ") + VideoEncoderName(s.S.Kind) + " encoder");
  s.Video = avcodec_alloc_context3(videoCodec);
  if (!s.Video) throw EError("out of memory");
  AVCodecContext* v = s.Video;
  v->width = s.S.Width;
  v->height = s.S.Height;
  // One tick per frame, so a frame's timestamp is simply its index.
  v->time_base = {1, s.S.Fps};
  v->framerate = {s.S.Fps, 1};
  v->sample_aspect_ratio = {1, 1};
  // Every core the process may run on (the codec's own choice of thread count).
  v->thread_count = 0;
  if (globalHeader) v->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  const std::string crf = IntToStr(VideoCrf(s.S.Kind, s.S.Quality));
  if (s.S.Kind == TVideoKind::Gif) {
    v->pix_fmt = AV_PIX_FMT_PAL8;
  } else {
    v->pix_fmt = AV_PIX_FMT_YUV420P;
    // These four label the pixels for a player and convert nothing, so they must agree with what
    // ConvertToYuv420 writes.
    v->color_range = AVCOL_RANGE_MPEG;
    v->colorspace = AVCOL_SPC_BT709;
    v->color_primaries = AVCOL_PRI_BT709;
    v->color_trc = AVCOL_TRC_BT709;
    // A key frame at least every 10 seconds, for seeking in a player.
    v->gop_size = 10 * s.S.Fps;
    if (s.S.Kind == TVideoKind::WebM) {
      v->bit_rate = 0; // quality alone
      av_opt_set(v->priv_data, "crf", crf.c_str(), 0);
      av_opt_set(v->priv_data, "deadline", "good", 0);
      av_opt_set(v->priv_data, "cpu-used", "4", 0);
      av_opt_set(v->priv_data, "row-mt", "1", 0);
    } else {
      av_opt_set(v->priv_data, "preset", X264Preset, 0);
      av_opt_set(v->priv_data, "crf", crf.c_str(), 0);
    }
  }
  Check(avcodec_open2(v, videoCodec, nullptr),
        (std::string("cannot open the ") + CodecTitle(s.S.Kind) + " encoder").c_str());
  s.VideoStream = avformat_new_stream(s.Format, nullptr);
  if (!s.VideoStream) throw EError("out of memory");
  s.VideoStream->time_base = v->time_base;
  s.VideoStream->avg_frame_rate = v->framerate;
  s.VideoStream->r_frame_rate = v->framerate;
  // Must follow avcodec_open2, which fills in the codec's headers that are copied here.
  Check(avcodec_parameters_from_context(s.VideoStream->codecpar, v), "cannot make the video stream");

  s.Packet = av_packet_alloc();
  if (!s.Packet) throw EError("out of memory");
  // The colour conversion's threads: every core, as the codecs' own.
  s.Threads = std::max(1, av_cpu_count());

  // The sound.
  if (s.S.Sound) {
    const AVCodec* soundCodec = avcodec_find_encoder_by_name(SoundEncoderName(s.S.Kind));
    if (!soundCodec)
      throw EError(std::string("FFmpeg has no ") + SoundEncoderName(s.S.Kind) + " encoder");
    s.Sound = avcodec_alloc_context3(soundCodec);
    if (!s.Sound) throw EError("out of memory");
    AVCodecContext* a = s.Sound;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    Check(av_channel_layout_copy(&a->ch_layout, &stereo), "out of memory");
    // Each sample format is one that the encoder accepts: planar floats for AAC, interleaved
    // samples for the other two. WebM alone changes the rate, with 44100 input frames becoming
    // about 48000.
    switch (s.S.Kind) {
    case TVideoKind::Mp4:
      a->sample_fmt = AV_SAMPLE_FMT_FLTP;
      a->sample_rate = InputRate;
      a->bit_rate = 192000;
      break;
    case TVideoKind::WebM:
      a->sample_fmt = AV_SAMPLE_FMT_FLT;
      a->sample_rate = 48000; // Opus's own rate
      a->bit_rate = 128000;
      break;
    default:
      a->sample_fmt = AV_SAMPLE_FMT_S16;
      a->sample_rate = InputRate;
      break;
    }
    a->time_base = {1, a->sample_rate};
    if (globalHeader) a->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(a, soundCodec, nullptr),
          (std::string("cannot open the ") + SoundEncoderName(s.S.Kind) + " encoder").c_str());
    // A codec that reports no fixed frame size gets blocks of 1024.
    s.SoundFrameSize = a->frame_size > 0 ? a->frame_size : 1024;
    s.SoundStream = avformat_new_stream(s.Format, nullptr);
    if (!s.SoundStream) throw EError("out of memory");
    s.SoundStream->time_base = a->time_base;
    Check(avcodec_parameters_from_context(s.SoundStream->codecpar, a),
          "cannot make the sound stream");
    // Needed even where the rates are equal, since it also changes the sample format to the
    // codec's.
    Check(swr_alloc_set_opts2(&s.Resample, &a->ch_layout, a->sample_fmt, a->sample_rate, &stereo,
                              AV_SAMPLE_FMT_S16, InputRate, 0, nullptr),
          "cannot make the resampler");
    Check(swr_init(s.Resample), "cannot make the resampler");
    // A starting size, not a limit: the queue grows when more is written, as it does for a
    // one-second block from AddSound.
    s.Fifo = av_audio_fifo_alloc(a->sample_fmt, 2, s.SoundFrameSize * 4);
    s.SoundFrame = av_frame_alloc();
    if (!s.Fifo || !s.SoundFrame) throw EError("out of memory");
  }

  // Only now the file: nothing is created when a codec refuses the settings.
  Check(avio_open(&s.Format->pb, path.c_str(), AVIO_FLAG_WRITE), ("cannot create " + path).c_str());
  AVDictionary* options = nullptr;
  // An MP4 file's index goes first, so that a player can start before it has it all.
  if (s.S.Kind == TVideoKind::Mp4) av_dict_set(&options, "movflags", "+faststart", 0);
  const int r = avformat_write_header(s.Format, &options);
  // FFmpeg leaves the options it did not use in the dictionary. It is freed before the result is
  // checked, because the check may throw.
  av_dict_free(&options);
  Check(r, ("cannot write " + path).c_str());
}

// Defined here because unique_ptr needs the complete TState to delete it, and the header just
// declares that type.
TVideoEncoder::~TVideoEncoder() = default;

void TVideoEncoder::AddFrame(const TBitmap32& frame) {
  TState& s = *F;
  // The picture's buffers are sized from the settings, while the conversion goes by the frame's
  // own size, so a larger frame would write past them.
  if (frame.Width() != s.S.Width || frame.Height() != s.S.Height)
    throw EError("a frame of " + IntToStr(frame.Width()) + "x" + IntToStr(frame.Height()) +
                 " for a video of " + IntToStr(s.S.Width) + "x" + IntToStr(s.S.Height));
  const auto t0 = std::chrono::steady_clock::now();
  AVFrame* picture = s.FreePicture();
  if (s.S.Kind == TVideoKind::Gif) {
    s.Palette->Map(frame, picture->data[0], picture->linesize[0]);
    // AVPALETTE_SIZE is 1024 bytes: 256 entries of four bytes, the size of Entries(). The indices
    // go in plane 0 and the palette in plane 1.
    std::memcpy(picture->data[1], s.Palette->Entries().data(), AVPALETTE_SIZE);
  } else {
    ConvertToYuv420(frame,
                    {{picture->data[0], picture->data[1], picture->data[2]},
                     {picture->linesize[0], picture->linesize[1], picture->linesize[2]}},
                    s.Threads);
  }
  const auto t1 = std::chrono::steady_clock::now();
  FConvertMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
  picture->pts = s.NextPts++;
  // The encoding time includes writing the packets, as Send also drains the codec into the file.
  s.Send(s.Video, s.VideoStream, picture);
  FEncodeMs += MsSince(t1);
}

void TVideoEncoder::AddSound(const int16_t* samples, size_t frames) {
  TState& s = *F;
  if (!s.Sound) return;
  // One second at a time, which bounds the conversion buffer and keeps the count within an int.
  // 100000 frames go as 44100, 44100 and 11800.
  constexpr size_t Block = InputRate;
  for (size_t at = 0; at < frames; at += Block) {
    const int n = int(std::min(Block, frames - at));
    s.Resample16(samples + 2 * at, n);
    s.SendSound(false);
  }
}

void TVideoEncoder::Finish() {
  TState& s = *F;
  if (s.Finished) return;
  // Set before the work, so a second call does nothing even when the first one threw.
  s.Finished = true;
  const auto t0 = std::chrono::steady_clock::now();
  s.Send(s.Video, s.VideoStream, nullptr);
  FEncodeMs += MsSince(t0);
  if (s.Sound) {
    // The resampler is emptied before SendSound(true), which would otherwise close the sound with
    // a short frame too early. The codec is flushed last.
    while (s.Resample16(nullptr, 0) > 0) {
    }
    s.SendSound(true);
    s.Send(s.Sound, s.SoundStream, nullptr);
  }
  if (s.S.Kind == TVideoKind::Gif && s.NextPts > 0) {
    // The GIF's delays are in hundredths: the last frame lasts until the video's end.
    const auto hundredths = [&](int64_t frame) { return (frame * 200 / s.S.Fps + 1) / 2; };
    // Time is rounded to the nearest hundredth, so delays vary. At 30 fps, frame 10 falls at 33
    // and frame 11 at 37, and an 11-frame video ends with a delay of 4. It must be set before the
    // trailer, when the muxer writes the final delay.
    av_opt_set_int(s.Format->priv_data, "final_delay",
                   hundredths(s.NextPts) - hundredths(s.NextPts - 1), 0);
  }
  Check(av_write_trailer(s.Format), "cannot finish the video file");
  // Closing writes out what is still buffered, so a late write error shows here. It also nulls pb,
  // and the destructor then does not close the file again.
  Check(avio_closep(&s.Format->pb), "cannot write the video file");
}
