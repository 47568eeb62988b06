#include "project/Container.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <thread>

#include "core/Error.h"
#include "core/Text.h"
#include "platform/Files.h"

using Platform::TFile;

namespace {
// A size or count field: four bytes, least significant first.
int32_t Int32Of(const uint8_t b[4]) {
  return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                 uint32_t(b[3]) << 24);
}

bool ReadInt32(TFile& f, int32_t& value) {
  uint8_t b[4];
  size_t got = 0;
  while (got < 4) {
    size_t n = f.Read(b + got, 4 - got);
    if (n == 0) return false;
    got += n;
  }
  value = Int32Of(b);
  return true;
}

void AppendInt32(std::string& out, int32_t value) {
  uint32_t v = uint32_t(value);
  for (int i = 0; i < 4; ++i) out += char(uint8_t(v >> (8 * i)));
}

// The one buffer a scan or copy of `f` goes through: a block, or the whole file when it is
// smaller.
std::unique_ptr<uint8_t[]> BlockBuffer(const TFile& f, size_t& size) {
  size = size_t(std::clamp<int64_t>(f.Size(), 1, int64_t(ContainerBlockSize)));
  return std::make_unique_for_overwrite<uint8_t[]>(size);
}

// Kept out of reach of constant folding, so that no binary holding this code carries the
// stored form of the marker.
volatile uint8_t MarkerShift = 1;
} // namespace

TContainerInfo FindContainer(const std::string& file) {
  TContainerInfo info;
  auto f = TFile::Open(file, TFile::TMode::Read);
  if (!f) return info;
  size_t blockSize = 0;
  std::unique_ptr<uint8_t[]> block = BlockBuffer(*f, blockSize);
  size_t i = 0;
  int64_t c = 0;
  for (;;) {
    size_t n = f->Read(block.get(), blockSize);
    if (n == 0) return info;
    for (size_t j = 0; j < n; ++j) {
      ++c;
      // Compared as stored byte minus one, so that only the plain marker is held here.
      if (uint8_t(block[j] - 1) == uint8_t(ContainerMarker[i])) {
        if (i + 1 < ContainerMarker.size()) {
          ++i;
          continue;
        }
        info.Found = true;
        info.Position = c;
        int32_t count = 0;
        if (f->Seek(c) && ReadInt32(*f, count)) info.Count = count;
        return info;
      }
      i = 0;
    }
  }
}

TContainerExtent MeasureContainer(const std::string& file) {
  TContainerExtent e;
  e.Info = FindContainer(file);
  if (!e.Info.Found) return e;
  auto f = TFile::Open(file, TFile::TMode::Read);
  if (!f) return e;
  e.FileSize = f->Size();
  int32_t count = 0;
  if (!f->Seek(e.Info.Position) || !ReadInt32(*f, count)) {
    e.CutShort = true;
    e.Missing = e.Info.Position + 4 - e.FileSize;
    return e;
  }
  int64_t at = e.Info.Position + 4;
  for (int32_t j = 0; j < count; ++j) {
    int32_t size = 0;
    // The file stands at `at` already after a count or an empty entry.
    if ((f->Position() != at && !f->Seek(at)) || !ReadInt32(*f, size)) {
      e.CutShort = true;
      e.Missing = at + 4 - e.FileSize;
      return e;
    }
    if (size < 0) {
      e.BadSize = true;
      return e;
    }
    at += 4 + int64_t(size);
    if (at > e.FileSize) {
      e.CutShort = true;
      e.Missing = at - e.FileSize;
      return e;
    }
    ++e.WholeEntries;
  }
  return e;
}

namespace {
// Reads a file forward through one buffer, so that a container of many small entries costs a
// read per block rather than two per entry.
class TBlockReader {
public:
  explicit TBlockReader(TFile& f) : FFile(f) { FBuffer = BlockBuffer(f, FSize); }
  // The next bytes of the file, at most `want` and at most what the buffer holds: `got` of
  // them, 0 at the end of the file or on an error.
  const uint8_t* Next(size_t want, size_t& got) {
    if (FAt == FEnd) {
      FAt = FEnd = 0;
      FEnd = FFile.Read(FBuffer.get(), FSize);
    }
    got = std::min(want, FEnd - FAt);
    const uint8_t* bytes = FBuffer.get() + FAt;
    FAt += got;
    return bytes;
  }
  bool ReadInt32(int32_t& value) {
    uint8_t b[4];
    for (size_t have = 0, got = 0; have < 4; have += got) {
      const uint8_t* bytes = Next(4 - have, got);
      if (got == 0) return false;
      std::copy(bytes, bytes + got, b + have);
    }
    value = Int32Of(b);
    return true;
  }
  // Moves `count` bytes on; false when the file cannot be positioned there.
  bool Skip(int64_t count) {
    if (count <= int64_t(FEnd - FAt)) {
      FAt += size_t(count);
      return true;
    }
    const int64_t beyond = count - int64_t(FEnd - FAt);
    FAt = FEnd = 0;
    return FFile.Seek(FFile.Position() + beyond);
  }

private:
  TFile& FFile;
  std::unique_ptr<uint8_t[]> FBuffer;
  size_t FSize = 0, FAt = 0, FEnd = 0;
};
} // namespace

namespace {
// Where an entry's data lie in the container's file.
struct TEntrySpan {
  int64_t At = 0;
  int64_t Size = 0; // what the file holds of it: the stored size, or less at the end
};

// Writes the entries [first, last) of `spans` to their targets, reading `file` on its own.
// Entries from `ended` on are created empty.
void WriteEntries(const std::string& file, const std::vector<std::string>& targets,
                  const std::vector<TEntrySpan>& spans, size_t ended, size_t first, size_t last) {
  std::unique_ptr<TFile> f;
  std::unique_ptr<TBlockReader> in;
  int64_t at = -1; // where `in` stands, when it stands in the file
  for (size_t j = first; j < last; ++j) {
    if (targets[j].empty()) continue;
    std::unique_ptr<TFile> out = TFile::Open(targets[j], TFile::TMode::Create);
    if (!out) {
      const Platform::TFileFailure failure = Platform::LastFileFailure();
      if (!failure.BadName) throw EWriteError(targets[j], failure.Reason);
      continue; // a name the system refuses: skipped
    }
    const TEntrySpan span = j < ended ? spans[j] : TEntrySpan();
    if (span.Size > 0 && at != span.At) {
      // Forward through the buffer to the entry's data.
      bool there = in && span.At > at && in->Skip(span.At - at);
      if (!there) {
        if (!f) f = TFile::Open(file, TFile::TMode::Read);
        if (!f || !f->Seek(span.At)) throw EWriteError(targets[j], "the container cannot be read");
        in = std::make_unique<TBlockReader>(*f);
      }
      at = span.At;
    }
    for (int64_t left = span.Size; left > 0;) {
      size_t got = 0;
      const uint8_t* bytes =
          in->Next(size_t(std::min<int64_t>(left, int64_t(ContainerBlockSize))), got);
      if (got == 0) break;
      if (out->Write(bytes, got) != got)
        throw EWriteError(targets[j], Platform::LastFileFailure().Reason);
      left -= int64_t(got);
      at += int64_t(got);
    }
    if (!out->Close()) throw EWriteError(targets[j], Platform::LastFileFailure().Reason);
  }
}

// From this many entries on, a second thread writes the second half of them: creating a
// file costs the system far more than reading its data, and two threads create files in one
// folder in little more than half the time.
constexpr size_t EntriesForTwoWriters = 256;
} // namespace

void ExtractEntries(const std::string& file, const std::vector<std::string>& targets) {
  TContainerInfo info = FindContainer(file);
  if (!info.Found) return;
  auto f = TFile::Open(file, TFile::TMode::Read);
  if (!f || !f->Seek(info.Position)) return;
  const int64_t fileSize = f->Size();
  TBlockReader in(*f);
  int32_t count = 0;
  if (!in.ReadInt32(count) || count <= 0) return;
  const size_t entries = std::min(size_t(count), targets.size());

  // Where each entry's data lie. The reading stops at a size that cannot be read or has its
  // top bit set, and after data that run past the end of the file.
  std::vector<TEntrySpan> spans;
  spans.reserve(entries);
  int64_t at = info.Position + 4;
  for (size_t j = 0; j < entries; ++j) {
    int32_t size = 0;
    if (!in.ReadInt32(size) || size < 0) break;
    at += 4;
    const TEntrySpan span{at, std::clamp<int64_t>(fileSize - at, 0, size)};
    spans.push_back(span);
    if (span.Size < size || !in.Skip(size)) break;
    at += size;
  }
  f.reset();
  const size_t ended = spans.size();

  if (entries < EntriesForTwoWriters) {
    WriteEntries(file, targets, spans, ended, 0, entries);
    return;
  }
  // The two halves, each with its first failure; the one first in the container's order is
  // thrown, once both have ended.
  const size_t half = entries / 2;
  std::exception_ptr secondError;
  std::thread second([&] {
    try {
      WriteEntries(file, targets, spans, ended, half, entries);
    } catch (...) {
      secondError = std::current_exception();
    }
  });
  std::exception_ptr firstError;
  try {
    WriteEntries(file, targets, spans, ended, 0, half);
  } catch (...) {
    firstError = std::current_exception();
  }
  second.join();
  if (firstError) std::rethrow_exception(firstError);
  if (secondError) std::rethrow_exception(secondError);
}

bool IsUnpackableName(std::string_view name) {
  for (char ch : name) {
    uint8_t c = uint8_t(ch);
    if (c < 0x20 || c == 0x7F) return false;
    if (std::string_view("<>\"|?*\\/:").find(ch) != std::string_view::npos) return false;
  }
  // Windows drops trailing dots and blanks: "CON. " is CON, "..." is the folder itself.
  size_t end = name.find_last_not_of(". ");
  if (end == std::string_view::npos) return false;
  std::string_view base = name.substr(0, end + 1);
  std::string device = UpperCase(Trim(base.substr(0, base.find('.'))));
  static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
  for (const char* d : devices)
    if (device == d) return false;
  if (device.starts_with("COM") || device.starts_with("LPT")) {
    // COM0 to COM9 and LPT0 to LPT9, and the superscript digits one to three that Windows
    // takes for ports too: in the player's single-byte code page and as UTF-8.
    const std::string_view port = std::string_view(device).substr(3);
    static const char* const superscripts[] = {"\xB9", "\xB2", "\xB3",
                                               "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
    if (port.size() == 1 && port[0] >= '0' && port[0] <= '9') return false;
    for (const char* digit : superscripts)
      if (port == digit) return false;
  }
  // The files that the unpacking writes itself.
  for (const char* o : UnpackerOwnFiles)
    if (SameText(base, o)) return false;
  return true;
}

std::string ContainerHead(int32_t count) {
  std::string out;
  for (char c : ContainerMarker) out += char(uint8_t(c) + MarkerShift);
  AppendInt32(out, count);
  return out;
}

std::string EntryHead(int32_t size) {
  std::string out;
  AppendInt32(out, size);
  return out;
}

int64_t ContainerSize(const std::vector<int64_t>& entrySizes) {
  constexpr int64_t most = INT32_MAX;
  int64_t total = int64_t(ContainerMarker.size()) + 4;
  for (int64_t size : entrySizes) {
    if (size < 0 || size > most) return -1;
    total += 4 + size;
    if (total > most) return -1;
  }
  return total;
}

std::string MakeContainer(const std::vector<std::string>& entries) {
  std::string out = ContainerHead(int32_t(entries.size()));
  for (const std::string& e : entries) {
    out += EntryHead(int32_t(e.size()));
    out += e;
  }
  return out;
}
