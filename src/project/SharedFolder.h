#pragma once
// The shared content folder, where sounds ("sounds\") and object images ("images\") are
// looked for when a project does not carry them: the system's program-files folder followed
// by "Kestrix\Common\".
#include <string>

// The program-files folder is the registry value "ProgramFilesDir" under
// "SOFTWARE\Microsoft\Windows\CurrentVersion" of the local machine, with the path delimiter
// added when missing. When it cannot be read, the folder of `programFile` with its first
// "Orrinwood\" (any case) removed takes its place.
std::string SharedFolder(const std::string& programFile);
