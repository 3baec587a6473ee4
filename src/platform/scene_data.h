#pragma once
// Scene data: the JSON file beside a module's load path that lists the
// objects that module names. Format (docs/ARCHITECTURE.md has an example):
//
// { "objects": [ { "name": "spr_x", "kind": "sprite", "parent": "rm_x",
//     "x": 0, "y": 0, "z": 1, ..., "input_rect": [x, y, w, h],
//     "events": { "click": "rm_x:clk_x" | { "call": "rm_x:clk_x", "args": [..], "sender": true } } } ] }
//
// Objects are created in file order; a parent must be a layer, an object
// already in the scene, or one listed earlier in the file.
//
// Errors: an object with a bad kind, name, parent, event name, binding or
// value type is not created; an unknown key is dropped and the object made
// without it. Each problem is one line "<file>: object '<name>': <problem>"
// ("object #<index in the list>" when the name is missing), also logged to
// the trace as "[scene data] <line>".
#include <optional>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/value.h"

namespace plat {

class Scene;
class Trace;

struct SceneDataResult {
  bool ok = true;  // no errors at all
  std::vector<std::string> created;  // names created, in order
  std::vector<std::string> errors;   // "file: object 'x': what is wrong"
  // The file's "steps", "sequences" and further "<x>_steps" tables (those
  // it has) for the module's step helpers, so that no one reads the file
  // twice; null when the file was missing, unreadable or malformed.
  Value tables;
};

// A file may name "parts": [file names without ".json"] in its own folder,
// loaded after its objects (a room's close-ups in files of their own).
//
// Loads a file; a missing file is no error (ok, nothing created). A
// malformed file or object is reported (and logged) and skipped object by
// object; it never throws.
SceneDataResult LoadSceneData(Scene& scene, Trace& trace, const std::string& file);
// The same from a parsed document (tests); `file` names it in errors.
SceneDataResult LoadSceneDataValue(Scene& scene, Trace& trace, const Value& doc, const std::string& file);

// An event binding as scene data writes it: "module:op", or
// {"call": "module:op", "args": [...], "sender": bool} (args and sender optional).
// HandlerFromValue returns nullopt (and says why in `problem`) for anything else.
std::optional<Handler> HandlerFromValue(const Value& v, std::string* problem = nullptr);
Value HandlerToValue(const Handler& h);  // the short form when it has no args and no sender

}  // namespace plat
