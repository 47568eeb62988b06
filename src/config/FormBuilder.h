#pragma once
// Building the window object tree from a prepared form text: each object created from its
// class's row (config/FormClasses.h) and given its properties in text order.
#include <memory>
#include <string_view>

#include "config/ControlDesc.h"
#include "config/FormClasses.h"

// A form holds at most this many objects below its root, as many as Windows lets one process
// create windows.
constexpr size_t MaxFormObjects = 10000;

// Builds the tree: the root is created from its class (with that class's design), then every
// object's name and properties are set in text order and its children created inside it;
// ActiveControl, FocusControl and ActivePage are resolved after the whole text (a name that
// no fitting object has leaves them unset). Throws EError with the reader's message, "Class
// %s not found", "Error reading %s.%s: %s" (inner "Property %s does not exist", "Invalid
// property value" or the setter's own), "'%s' is not a valid component name", "A component
// named %s already exists", "Ancestor for '%s' not found" or "A form holds at most 10000
// objects"; the partly built tree is freed. Each error is an EFormTextError whose Line is the
// line of the object or property at fault.
std::unique_ptr<TControlDesc> CreateFormFromText(std::string_view text);
