/*
 * Load turns a registered path into a live module: the factory builds it, it is published under
 * its public name, and its scene data file is read. Calls by name then go through Find to the
 * module's own table of operations. Ownership lies in loaded_, in load order, while by_name_ holds
 * plain pointers to the same modules, so the two must change together. Teardown unlinks a module
 * from both before its destructor runs.
 */
#include "platform/modules.h"

#include <algorithm>

#include "platform/platform.h"
#include "platform/scene_data.h"

namespace plat {

bool Module::Has(std::string_view op) const { return ops_.find(op) != ops_.end(); }

// When the operation is missing, `result` is left untouched, so a caller must look at the return
// value first.
bool Module::Call(std::string_view op, const Value& args, Value* result) {
  auto it = ops_.find(op);
  if (it == ops_.end()) {
    plat_.trace().Seam("no operation " + name_ + "." + std::string(op));
    return false;
  }
  Operation fn = it->second;  // the operation may replace itself
  // A single value is wrapped: 5 arrives as [5] and null as [null]. An array passes as the whole
  // argument list, so [1, 2] means two arguments; an array meant as one argument must itself be
  // wrapped.
  Value r = fn(args.is_array() ? args : Value::array({args}));
  if (result) *result = std::move(r);
  return true;
}

bool Module::CallIfDefined(std::string_view op, const Value& args, Value* result) {
  // Has is asked first because Call would report a seam line for a missing operation.
  return Has(op) && Call(op, args, result);
}

std::vector<std::string> Module::Operations() const {
  std::vector<std::string> out;
  out.reserve(ops_.size());
  for (const auto& [name, fn] : ops_) out.push_back(name);
  // The hash map has no fixed order; sorting makes the list repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

// A name already in use gets the new function in place of the old.
void Module::Op(std::string name, Operation fn) { ops_[std::move(name)] = std::move(fn); }

// `index` counts from 0 and the log from 1, so index 0 reads "bad argument 1".
void Module::BadArgument(std::string_view op, std::size_t index, std::string_view expected, const Value& got) const {
  plat_.trace().Log("bad argument " + std::to_string(index + 1) + " of " + name_ + "." + std::string(op) + ": expected " +
                    std::string(expected) + ", got " + Printable(DumpSafe(got)));
}

void Module::RemoveOp(std::string_view name) {
  auto it = ops_.find(name);
  if (it != ops_.end()) ops_.erase(it);
}

// Left to itself, the vector would not promise newest-first destruction, so DestroyAll is called
// while the members are still whole.
Modules::~Modules() { DestroyAll(); }

void Modules::Register(std::string path, std::string public_name, ModuleFactory factory) {
  // Registering a path again replaces its entry for later loads; a module already loaded from it
  // stays.
  registry_[std::move(path)] = Entry{std::move(public_name), std::move(factory)};
}

bool Modules::IsRegistered(std::string_view path) const { return registry_.find(path) != registry_.end(); }

std::vector<std::string> Modules::Registered() const {
  std::vector<std::string> out;
  out.reserve(registry_.size());
  for (const auto& [path, entry] : registry_) out.push_back(path);
  std::sort(out.begin(), out.end());
  return out;
}

Module* Modules::Load(std::string_view path) {
  auto it = registry_.find(path);
  if (it == registry_.end()) {
    plat_.trace().Log("[modules] no module registered at " + std::string(path));
    return nullptr;
  }
  const Entry entry = it->second;  // a factory may register further modules
  // The match is by public name, not path: two paths registered under one name replace each other.
  if (Module* old = Find(entry.public_name)) {
    // Copied, because Unload destroys the module that owns the list.
    const std::vector<std::string> objects = old->scene_objects_;
    Unload(entry.public_name);
    for (const auto& name : objects)  // its own teardown may have taken some already
      if (plat_.scene().Exists(name)) plat_.scene().Delete(name);
  }
  // The old module is already gone here, so if the factory makes nothing the name stays unloaded.
  std::unique_ptr<Module> m = entry.factory(plat_);
  if (!m) {
    plat_.trace().Log("[modules] factory for " + std::string(path) + " made nothing");
    return nullptr;
  }
  // Filled in after construction, so Name and Path are still empty inside the module's
  // constructor.
  m->name_ = entry.public_name;
  m->path_ = std::string(path);
  // Stays valid when loaded_ grows, since only the owning pointers move, not the module.
  Module* raw = m.get();
  loaded_.push_back(std::move(m));
  by_name_[entry.public_name] = raw;
  // Scene data before the module's own Init, which names those objects; a
  // module without a file has none.
  const std::filesystem::path file = plat_.AssetPath(std::string(path) + ".json");
  {
    SceneDataResult data = LoadSceneData(plat_.scene(), plat_.trace(), file.string());
    raw->scene_objects_ = std::move(data.created);
    raw->scene_tables_ = std::move(data.tables);
    // The bindings as the file gave them, before Init may rebind any.
    for (const auto& name : raw->scene_objects_) {
      const Object* o = plat_.scene().Find(name);
      if (!o) continue;
      // Event values index the handler array directly, hence the walk up to kEventCount; empty
      // slots are passed over.
      for (int ev = 0; ev < kEventCount; ++ev) {
        const Handler& h = o->handlers[static_cast<std::size_t>(ev)];
        if (!h.empty())
          raw->scene_bindings_.push_back(
              SceneBinding{name, std::string(EventName(static_cast<Event>(ev))), h.module, h.op});
      }
    }
  }
  return raw;
}

std::vector<SceneBinding> Modules::SceneBindings(std::string_view public_name) const {
  const Module* m = Find(public_name);
  return m ? m->SceneBindings() : std::vector<SceneBinding>{};
}

bool Modules::IsLoaded(std::string_view public_name) const { return by_name_.find(public_name) != by_name_.end(); }

Module* Modules::Find(std::string_view public_name) const {
  auto it = by_name_.find(public_name);
  return it == by_name_.end() ? nullptr : it->second;
}

Module* Modules::FindByPath(std::string_view path) const {
  // Newest first. One path can have two live modules if it was registered again under another
  // public name between loads; the later one is found.
  for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it)
    if ((*it)->Path() == path) return it->get();
  return nullptr;
}

void Modules::Unload(std::string_view public_name) {
  auto it = by_name_.find(public_name);
  if (it == by_name_.end()) return;
  Module* m = it->second;
  // The name goes first, so during the destructor Find no longer gives the dying module, while the
  // others can still be found.
  by_name_.erase(it);
  auto pos = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& p) { return p.get() == m; });
  if (pos != loaded_.end()) {
    std::unique_ptr<Module> doomed = std::move(*pos);
    loaded_.erase(pos);
    doomed.reset();  // after unlinking: a destructor may look modules up
  }
}

void Modules::DestroyAll() {
  // All names go at once, so a destructor's lookup by public name finds no module from before the
  // call, not even an older one still alive.
  by_name_.clear();
  while (!loaded_.empty()) {
    // Taken off the list before it is destroyed: modules loaded as A, B, C end as C, B, A. Their
    // scene objects are not deleted here.
    std::unique_ptr<Module> doomed = std::move(loaded_.back());
    loaded_.pop_back();
    doomed.reset();
  }
}

std::vector<std::string> Modules::Loaded() const {
  std::vector<std::string> out;
  for (const auto& m : loaded_) out.push_back(m->Name());
  return out;
}

bool Modules::Call(std::string_view public_name, std::string_view op, const Value& args, Value* result) {
  Module* m = Find(public_name);
  if (!m) {
    // Calling Show on an absent room gives "no module room for room.Show"; a missing operation is
    // reported by Module::Call instead.
    plat_.trace().Seam("no module " + std::string(public_name) + " for " + std::string(public_name) + "." +
                       std::string(op));
    return false;
  }
  return m->Call(op, args, result);
}

bool Modules::CallIfDefined(std::string_view public_name, std::string_view op, const Value& args, Value* result) {
  Module* m = Find(public_name);
  return m != nullptr && m->CallIfDefined(op, args, result);
}

}  // namespace plat
