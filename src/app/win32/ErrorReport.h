#pragma once
// How the player reports errors to the viewer: message boxes, as the application and the run
// time do.
#include <string>

// The application's report of an error that ends an action: a message box with its message
// under the application's title.
void ShowApplicationError(const std::string& message);
// The run time's report of an error that ended the start: a message box with its message.
void ShowErrorReport(const std::string& message);
