/*
 * Turns the audio of a local media file into interleaved 16-bit samples at the rate and channel
 * count asked for, handed out in blocks of whatever size the caller wants. Opening sets up
 * FFmpeg's demuxer, decoder and packet buffers and decodes the first samples at once; reading
 * copies from a buffer of converted samples and decodes more when it runs dry. Packets go from the
 * demuxer to the decoder, and the frames it returns go through the resampler into that buffer. The
 * end, once reached, is final: there is no way back to the start but to open the file again.
 */
#include "platform/sdl/WmaDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Platform::Sdl {
namespace {
// Packets in a row that may fail to decode before the file counts as ended.
constexpr int MaxBadPackets = 64;
} // namespace

// Every pointer starts null and is released by the destructor, so Open can return at any failed
// step and leave the clean-up of a half-built state to it.
struct TWmaDecoder::TState {
  int Rate = 0;
  int Channels = 0;
  AVFormatContext* Format = nullptr;
  AVCodecContext* Codec = nullptr;
  SwrContext* Resampler = nullptr;
  AVPacket* Packet = nullptr;
  AVFrame* Frame = nullptr;
  int Stream = -1;
  // The input the resampler was set up for.
  AVChannelLayout InLayout{};
  int InRate = 0;
  int InFormat = -1;
  bool InputDone = false; // every packet read, the decoder told to drain
  bool Ended = false;
  int BadPackets = 0;
  std::vector<int16_t> Pending; // decoded samples not read yet
  // Counts samples, not frames, and moves by whole frames, so it stays a multiple of Channels.
  size_t PendingAt = 0;

  ~TState() {
    swr_free(&Resampler);
    av_channel_layout_uninit(&InLayout);
    av_frame_free(&Frame);
    av_packet_free(&Packet);
    avcodec_free_context(&Codec);
    avformat_close_input(&Format);
  }

  // Keeps the resampler while the input's rate, format and layout stay the same, because it
  // carries samples over from frame to frame; a change in mid-file builds a new one.
  bool SetUpResampler(const AVFrame& frame) {
    AVChannelLayout in{};
    if (frame.ch_layout.order != AV_CHANNEL_ORDER_UNSPEC && frame.ch_layout.nb_channels > 0) {
      if (av_channel_layout_copy(&in, &frame.ch_layout) < 0) return false;
    } else {
      // A frame may give a channel count without saying which speakers they are; the default
      // layout for that count is taken then, such as stereo for 2.
      const int n = frame.ch_layout.nb_channels > 0 ? frame.ch_layout.nb_channels
                                                    : Codec->ch_layout.nb_channels;
      if (n <= 0) return false;
      av_channel_layout_default(&in, n);
    }
    if (Resampler && InRate == frame.sample_rate && InFormat == frame.format &&
        av_channel_layout_compare(&in, &InLayout) == 0) {
      av_channel_layout_uninit(&in);
      return true;
    }
    swr_free(&Resampler);
    av_channel_layout_uninit(&InLayout);
    AVChannelLayout out{};
    av_channel_layout_default(&out, Channels);
    const int made =
        swr_alloc_set_opts2(&Resampler, &out, AV_SAMPLE_FMT_S16, Rate, &in,
                            AVSampleFormat(frame.format), frame.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&out);
    if (made < 0 || swr_init(Resampler) < 0) {
      swr_free(&Resampler);
      av_channel_layout_uninit(&in);
      return false;
    }
    // The layout's ownership passes to InLayout, so `in` is not released on this path.
    InLayout = in;
    InRate = frame.sample_rate;
    InFormat = frame.format;
    return true;
  }

  // Converts `frame` (null: what the resampler still holds) and appends it to Pending.
  bool Convert(const AVFrame* frame) {
    if (frame && !SetUpResampler(*frame)) return false;
    // At the final drain this means that no frame was ever converted, so nothing is held back.
    if (!Resampler) return true;
    const int inFrames = frame ? frame->nb_samples : 0;
    const int room = swr_get_out_samples(Resampler, inFrames);
    if (room < 0) return false;
    if (room == 0) return true;
    const size_t at = Pending.size();
    // The room is an upper bound, cut to the real count below: with room for 4100 stereo frames
    // and 4096 delivered, the buffer grows by 8200 samples and shrinks to 8192.
    Pending.resize(at + size_t(room) * size_t(Channels));
    uint8_t* out = reinterpret_cast<uint8_t*>(Pending.data() + at);
    const int got =
        swr_convert(Resampler, &out, room,
                    frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, inFrames);
    Pending.resize(at + size_t(std::max(got, 0)) * size_t(Channels));
    return got >= 0;
  }

  // Decodes until Pending holds samples; false at the end of the file.
  bool DecodeMore() {
    Pending.clear();
    PendingAt = 0;
    while (!Ended) {
      // Output is asked for before input is given: a packet is sent only after the decoder has
      // answered EAGAIN, when it is ready to take one.
      const int received = avcodec_receive_frame(Codec, Frame);
      if (received == 0) {
        const bool ok = Frame->nb_samples <= 0 || Convert(Frame);
        av_frame_unref(Frame);
        if (!ok) {
          Ended = true;
          break;
        }
        // The resampler may keep a short frame's samples to itself, so a converted frame can add
        // nothing yet.
        if (!Pending.empty()) return true;
        continue;
      }
      if (received == AVERROR_EOF) {
        Ended = true;
        // The resampler's tail may still fill Pending, so this call can return true with Ended
        // set; the next one returns false.
        Convert(nullptr);
        break;
      }
      if (received != AVERROR(EAGAIN)) {
        Ended = true;
        break;
      }
      if (InputDone) { // a decoder that neither drains nor ends
        Ended = true;
        break;
      }
      if (av_read_frame(Format, Packet) < 0) {
        // A read error counts as the end too. The null packet makes the decoder give out the
        // frames it still holds.
        InputDone = true;
        avcodec_send_packet(Codec, nullptr);
        continue;
      }
      if (Packet->stream_index == Stream) {
        if (avcodec_send_packet(Codec, Packet) < 0) {
          // Only failures in a row count: 64 are skipped and the 65th ends the file, while one
          // accepted packet starts the count again.
          if (++BadPackets > MaxBadPackets) Ended = true;
        } else {
          BadPackets = 0;
        }
      }
      av_packet_unref(Packet);
    }
    return !Pending.empty();
  }
};

TWmaDecoder::TWmaDecoder(std::unique_ptr<TState> state) : FState(std::move(state)) {}
// Defined here, where TState is complete, as the unique_ptr's deleter needs.
TWmaDecoder::~TWmaDecoder() = default;

std::unique_ptr<TWmaDecoder> TWmaDecoder::Open(const std::string& file, int rate, int channels) {
  if (rate <= 0 || channels <= 0) return nullptr;
  av_log_set_level(AV_LOG_ERROR);
  auto state = std::make_unique<TState>();
  state->Rate = rate;
  state->Channels = channels;
  // The name is a local file's, never a protocol's, and nothing but local files is opened.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  const std::string url = "file:" + file;
  const int opened = avformat_open_input(&state->Format, url.c_str(), nullptr, &options);
  // FFmpeg leaves the options it did not use in the dictionary, so it is freed whether or not the
  // file opened.
  av_dict_free(&options);
  if (opened < 0) return nullptr;
  if (avformat_find_stream_info(state->Format, nullptr) < 0) return nullptr;
  const AVCodec* codec = nullptr;
  state->Stream = av_find_best_stream(state->Format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (state->Stream < 0 || !codec) return nullptr;
  state->Codec = avcodec_alloc_context3(codec);
  if (!state->Codec ||
      avcodec_parameters_to_context(state->Codec, state->Format->streams[state->Stream]->codecpar) <
          0 ||
      avcodec_open2(state->Codec, codec, nullptr) < 0)
    return nullptr;
  state->Packet = av_packet_alloc();
  state->Frame = av_frame_alloc();
  if (!state->Packet || !state->Frame) return nullptr;
  // Proves that the file really decodes; the samples stay in Pending for the first Read.
  if (!state->DecodeMore()) return nullptr;
  return std::unique_ptr<TWmaDecoder>(new TWmaDecoder(std::move(state)));
}

size_t TWmaDecoder::Read(int16_t* out, size_t frames) {
  TState& s = *FState;
  const size_t channels = size_t(s.Channels);
  size_t written = 0;
  while (written < frames) {
    if (s.PendingAt >= s.Pending.size() && !s.DecodeMore()) break;
    // With 8192 stereo samples pending and 8000 of them read, 96 frames are left; a request for
    // 1024 takes those, then decodes on for the other 928.
    const size_t n = std::min(frames - written, (s.Pending.size() - s.PendingAt) / channels);
    std::memcpy(out + written * channels, s.Pending.data() + s.PendingAt,
                n * channels * sizeof(int16_t));
    s.PendingAt += n * channels;
    written += n;
  }
  return written;
}

bool TWmaDecoder::IsAsfFile(const std::string& file) {
  // The header object's GUID, 75B22630-668E-11CF-A6D9-00AA0062CE6C, as stored.
  static constexpr unsigned char Guid[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                             0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
  unsigned char head[16];
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  // A file shorter than the 16 bytes is not taken for ASF.
  const bool ok = std::fread(head, 1, sizeof head, f) == sizeof head;
  std::fclose(f);
  return ok && std::memcmp(head, Guid, sizeof Guid) == 0;
}
} // namespace Platform::Sdl
