#pragma once
// The folder that render and show write their numbered frames into (frame-N.png): a folder
// holding frames of an earlier run is not mixed with new ones.
#include <filesystem>
#include <string>
#include <vector>

// The frames an earlier run wrote, frame-N.png with N all digits, found in `dir`, sorted.
std::vector<std::filesystem::path> EarlierFrames(const std::string& dir);

// Readies `dir` for new frames: empty when it is ready (created if it was missing; with
// `force`, the earlier frames removed), otherwise why not ("DIR holds frames of an earlier run
// (frame-000001.png, ...); --force removes them", "DIR is a file, not a folder"). Nothing is
// created or removed when the answer is no.
std::string PrepareFrameFolder(const std::string& dir, bool force);
