/*
 * Reads a file front to back in blocks of exact size. Integers, magic and texts all go through
 * ReadBlock, which alone moves the position on, and only after a full read. Sizes taken from the
 * file are compared with the bytes left before memory is sized from them.
 */
#include "picture/MyStream.h"

#include <cstring>

#include "core/Error.h"

TMyStream::TMyStream(const std::string& path)
    : FFile(Platform::TFile::Open(path, Platform::TFile::TMode::Read)) {
  if (!FFile) throw EError("Cannot open file " + path);
  FSize = FFile->Size();
}

TMyStream::~TMyStream() = default;

void TMyStream::ReadBlock(void* buffer, size_t count) {
  if (int64_t(count) > Remaining()) throw EError("Read beyond end of file");
  size_t got = count == 0 ? 0 : FFile->Read(buffer, count);
  if (got != count) throw EError("Read error");
  FPosition += int64_t(count);
}

int32_t TMyStream::ReadInteger() {
  uint8_t b[4];
  ReadBlock(b, 4);
  // Low byte first, whatever the machine's own order. The unsigned steps keep a high top byte out
  // of signed shifts: FF FF FF FF gives -1.
  return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                 uint32_t(b[3]) << 24);
}

std::string TMyStream::ReadMagic(size_t count) {
  std::string s(count, '\0');
  ReadBlock(s.data(), count);
  return s;
}

int64_t TMyStream::ReadCount(const char* what, int64_t itemSize) {
  int64_t count = ReadInteger();
  // The product is formed in 64 bits, so a large 32-bit count cannot wrap past the test. With
  // itemSize 4, a count of 10 needs 40 bytes left.
  if (count < 0 || count * itemSize > Remaining())
    throw EError(std::string("Bad ") + what + " size " + std::to_string(count) +
                 " (the file holds " + std::to_string(Remaining()) + " more bytes)");
  return count;
}

void TMyStream::ReadIntoMemory(std::string& data, int64_t count) {
  if (count < 0 || count > Remaining()) throw EError("Read beyond end of file");
  data.resize(size_t(count));
  ReadBlock(data.data(), size_t(count));
}

std::string TMyStream::ReadText(const char* what) {
  std::string s;
  ReadIntoMemory(s, ReadCount(what));
  return s;
}
