#pragma once
// A stand-in for the player where a test packs a saver without running it: the headers of a
// PE32 executable for i386, as `lagoon pack` wants its player to start, then `tail`.
#include <string>

inline std::string StandInPlayer(const std::string& tail) {
  std::string pe(0x60, '\0');
  pe[0] = 'M', pe[1] = 'Z';
  pe[0x3C] = 0x40;                                  // the PE header's offset
  pe.replace(0x40, 4, std::string("PE\0\0", 4));    // its signature
  pe[0x44] = char(0x4C), pe[0x45] = 0x01;           // machine i386
  pe[0x54] = char(0xE0);                            // size of the optional header
  pe[0x56] = 0x02;                                  // an executable image
  pe[0x58] = 0x0B, pe[0x59] = 0x01;                 // PE32
  return pe + tail;
}
