#pragma once
// Raw block reader over one file, for the living-picture loader. Every read is exact: a read
// that the file cannot satisfy throws EError and reads nothing further.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Files.h"

class TMyStream {
public:
  // Throws EError when the file cannot be opened.
  explicit TMyStream(const std::string& path);
  ~TMyStream();
  TMyStream(const TMyStream&) = delete;
  TMyStream& operator=(const TMyStream&) = delete;

  void ReadBlock(void* buffer, size_t count);
  int32_t ReadInteger();
  std::string ReadMagic(size_t count);
  // A count from the file: throws unless 0 <= count <= what the file still holds.
  int64_t ReadCount(const char* what, int64_t itemSize = 1);
  // `data` takes exactly `count` bytes (checked against the rest of the file first).
  void ReadIntoMemory(std::string& data, int64_t count);
  // A text: a 32-bit byte count, then the bytes.
  std::string ReadText(const char* what);

  int64_t Position() const { return FPosition; }
  int64_t Size() const { return FSize; }
  int64_t Remaining() const { return FSize - FPosition; }
  bool AtEnd() const { return FPosition >= FSize; }

private:
  std::unique_ptr<Platform::TFile> FFile;
  int64_t FSize = 0;
  int64_t FPosition = 0;
};
