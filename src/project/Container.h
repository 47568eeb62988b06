#pragma once
// The appended resource container: a marker, a 32-bit entry count and the entries back to
// back, each a 32-bit size and its data (all integers little-endian). The same layout is used
// for the executable's container and the two containers nested in it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The marker in its plain form. The file holds every byte increased by one; the player never
// holds that stored form, so its own bytes cannot match it.
constexpr std::string_view ContainerMarker = "{QVRESROURCE}";
// Containers are scanned and copied in blocks of this size, through one buffer.
constexpr size_t ContainerBlockSize = size_t(1) << 20;

struct TContainerInfo {
  bool Found = false;
  int64_t Position = 0; // offset just past the marker
  int32_t Count = 0;    // the entry count stored there (0 when the file ends before it)
};

// The first place in the file where the stored marker occurs. A byte that breaks a partial
// match is not compared again with the first marker character.
TContainerInfo FindContainer(const std::string& file);

// How far the entries of the container in a file reach, by their stored sizes. An entry is
// whole when its size is valid (0 to 2^31 - 1) and its data end within the file.
struct TContainerExtent {
  TContainerInfo Info;
  int64_t FileSize = 0;
  int32_t WholeEntries = 0; // the leading entries that are whole
  bool CutShort = false;    // the count, a size or an entry's data run past the end of the file
  bool BadSize = false;     // an entry size has its top bit set
  int64_t Missing = 0;      // the bytes the first entry that is cut short lacks
};
TContainerExtent MeasureContainer(const std::string& file);

// Unpacks the entries of the container in `file` into `targets`, in order; entries after the
// last target are not read. An empty target path skips that entry's data, and so does one
// whose name the system refuses (too long). An entry whose data run past the end of the file
// gives a shorter file; a stored size with its top bit set, or a file that ends, stops the
// reading, and the remaining targets are created empty. A target that cannot be created or
// written for any other reason (a full disk, no permission) throws EWriteError: what was
// written so far stays for the caller to remove.
void ExtractEntries(const std::string& file, const std::vector<std::string>& targets);

// The files an executable's container unpacks to, in entry order.
inline constexpr std::array<const char*, 4> UnpackedContainerFiles = {
    "QvC.res", "QvFilenames.res", "QvFiles.res", "QvGUI.qvu"};
// The file of a run's temporary folder that holds the id of the process it belongs to.
inline constexpr const char* RunOwnerFile = "QvOwner.res";
// Every file the unpacking writes or removes itself: those four, "QvFinal.res" and the owner.
inline constexpr std::array<const char*, 6> UnpackerOwnFiles = {
    "QvC.res", "QvFilenames.res", "QvFiles.res", "QvGUI.qvu", "QvFinal.res", RunOwnerFile};

// Whether a bare file name from a name list may be written into (and deleted from) the
// temporary folder: not empty, ".", "..", no control characters or <>"|?*\/:, no reserved
// device name (CON, PRN, AUX, NUL, CONIN$, CONOUT$, CLOCK$, COM0-COM9, LPT0-LPT9 and COM or
// LPT with a superscript 1, 2 or 3, in the single-byte code page or as UTF-8; with or without
// an extension, any case), and
// none of the container files the unpacking itself writes.
bool IsUnpackableName(std::string_view name);

// The bytes of a container holding `entries` (for authoring: the tool and tests).
std::string MakeContainer(const std::vector<std::string>& entries);

// The same container written piece by piece, for entries too large to hold: ContainerHead,
// then per entry EntryHead and its data.
std::string ContainerHead(int32_t count); // the stored marker and the entry count
std::string EntryHead(int32_t size);      // an entry's size field
// The bytes of a container whose entries have these sizes; -1 when an entry, or the whole
// (as the entry of another container), is larger than a size field holds (2^31 - 1).
int64_t ContainerSize(const std::vector<int64_t>& entrySizes);
