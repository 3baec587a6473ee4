#pragma once
// Logic modules: a registry from load path to factory, loaded modules
// published under their public names, named operations.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/op_args.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace plat {

class Platform;

// Arguments of a named operation are a Value array; absent arguments are null
// or missing elements.
using Operation = std::function<Value(const Value& args)>;

// An event binding a module's scene data made: object `object` calls
// `module`.`op` on `event`.
struct SceneBinding {
  std::string object;
  std::string event;
  std::string module;
  std::string op;
  friend bool operator==(const SceneBinding&, const SceneBinding&) = default;
};

class Module {
 public:
  explicit Module(Platform& p) : plat_(p) {}
  virtual ~Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }

  // Named operations: those registered with Op (scene-data bindings, names
  // built at run time). Call of an operation the module does not offer is a
  // fault: it returns false and reports the seam "no operation <module>.<op>".
  bool Has(std::string_view op) const;
  bool Call(std::string_view op, const Value& args = Value::array(), Value* result = nullptr);
  // For a caller to whom the operation is optional ("if the module offers
  // it"): finding nothing is no fault and says nothing.
  bool CallIfDefined(std::string_view op, const Value& args = Value::array(), Value* result = nullptr);
  std::vector<std::string> Operations() const;
  // The bindings of the objects its scene data made, as loaded.
  const std::vector<SceneBinding>& SceneBindings() const { return scene_bindings_; }
  // Its scene data's "steps" and "sequences" as loaded (an object; null when
  // the module has no readable scene data).
  const Value& SceneTables() const { return scene_tables_; }

 protected:
  // Registers `name` as a call of a member function or a callable: its
  // arguments are unpacked by the parameter types (numbers, flags, texts,
  // values); a result that is not void is the operation's result. An argument
  // of the wrong type writes one trace line and is taken as absent.
  //   Bind("clk_hunter", &rm_doctorstudy::clk_hunter);
  //   Bind("Show", this, &Panel::Show);   // a member of another object
  //   Bind("Go", [this](int n) { ... });
  template <class M, class R, class... A>
  void Bind(std::string name, R (M::*fn)(A...)) {
    static_assert(std::is_base_of_v<Module, M>, "a member of another object needs its object");
    Bind(std::move(name), static_cast<M*>(this), fn);
  }
  template <class M, class R, class... A>
  void Bind(std::string name, R (M::*fn)(A...) const) {
    static_assert(std::is_base_of_v<Module, M>, "a member of another object needs its object");
    Bind(std::move(name), static_cast<const M*>(this), fn);
  }
  template <class T, class M, class R, class... A>
  void Bind(std::string name, T* obj, R (M::*fn)(A...)) {
    Bind(std::move(name), [obj, fn](A... a) -> R { return (obj->*fn)(std::forward<A>(a)...); });
  }
  template <class T, class M, class R, class... A>
  void Bind(std::string name, const T* obj, R (M::*fn)(A...) const) {
    Bind(std::move(name), [obj, fn](A... a) -> R { return (obj->*fn)(std::forward<A>(a)...); });
  }
  template <class F>
    requires requires { &std::remove_cvref_t<F>::operator(); }
  void Bind(std::string name, F&& f) {
    using Sig = op_args::Signature<std::remove_cvref_t<F>>;
    Op(name, MakeOp<typename Sig::Return>(name, std::forward<F>(f),
                                          static_cast<typename Sig::template Apply<ArgTypes>*>(nullptr)));
  }
  // The raw form, for operations that read their whole argument array.
  void Op(std::string name, Operation fn);
  void RemoveOp(std::string_view name);
  Platform& plat_;

 private:
  template <class... A>
  struct ArgTypes {};
  template <class R, class F, class... A>
  Operation MakeOp(const std::string& name, F&& f, ArgTypes<A...>*) {
    return [this, name, f = std::forward<F>(f)](const Value& args) -> Value {
      return Invoke<R>(name, f, args, std::index_sequence_for<A...>{}, static_cast<ArgTypes<A...>*>(nullptr));
    };
  }
  template <class R, class F, std::size_t... I, class... A>
  Value Invoke(const std::string& name, const F& f, const Value& args, std::index_sequence<I...>,
               ArgTypes<A...>*) const {
    const Value* arg[] = {&At(args, I)..., nullptr};
    (CheckArgument<A>(name, I, *arg[I]), ...);
    if constexpr (std::is_void_v<R>) {
      f(op_args::Holder<A>(op_args::Fits<A>(*arg[I]) ? *arg[I] : op_args::Absent()).Get()...);
      return Value();
    } else {
      return op_args::Result(f(op_args::Holder<A>(op_args::Fits<A>(*arg[I]) ? *arg[I] : op_args::Absent()).Get()...));
    }
  }
  template <class A>
  void CheckArgument(const std::string& op, std::size_t index, const Value& got) const {
    if (!op_args::Fits<A>(got)) BadArgument(op, index, op_args::Expected<A>(), got);
  }
  void BadArgument(std::string_view op, std::size_t index, std::string_view expected, const Value& got) const;

  friend class Modules;
  std::string name_;
  std::string path_;
  std::vector<std::string> scene_objects_;  // created from its scene data
  std::vector<SceneBinding> scene_bindings_;
  Value scene_tables_;
  std::unordered_map<std::string, Operation, StringHash, std::equal_to<>> ops_;
};

using ModuleFactory = std::function<std::unique_ptr<Module>(Platform&)>;

class Modules {
 public:
  explicit Modules(Platform& p) : plat_(p) {}
  ~Modules();

  // path: the load path ("assets/shared/mod_room"); public_name: what the
  // loaded module is published as ("room").
  void Register(std::string path, std::string public_name, ModuleFactory factory);
  bool IsRegistered(std::string_view path) const;
  // Every registered load path, sorted (checks that walk the whole game).
  std::vector<std::string> Registered() const;

  // Creates the module registered at `path`, publishes it under its public
  // name and loads its scene data file when one exists. Loading a name that
  // is already loaded replaces that module: the old one is destroyed and the
  // objects its scene data made are deleted first, so the new one starts from
  // its own scene data. An unregistered path logs and gives nullptr.
  Module* Load(std::string_view path);
  bool IsLoaded(std::string_view public_name) const;
  Module* Find(std::string_view public_name) const;
  // The loaded module that was loaded from `path`, nullptr when none is.
  Module* FindByPath(std::string_view path) const;
  template <class T>
  T* Get(std::string_view public_name) const {
    return dynamic_cast<T*>(Find(public_name));
  }
  // Destroys one module now (its scene objects stay; Destroy of a widget removes them).
  void Unload(std::string_view public_name);
  // Destroys every loaded module, newest first (level switch).
  void DestroyAll();
  // Loaded modules in load order.
  std::vector<std::string> Loaded() const;
  // The scene-data bindings of a loaded module (none when it is not loaded),
  // for a check that every target module and operation exists.
  std::vector<SceneBinding> SceneBindings(std::string_view public_name) const;

  // Calls `op` of module `public_name`. A module that is not loaded or an
  // operation it does not offer is a fault: false and one seam line
  // ("no module <m> for <m>.<op>", "no operation <m>.<op>").
  bool Call(std::string_view public_name, std::string_view op, const Value& args = Value::array(),
            Value* result = nullptr);
  // The same where the module or the operation is optional: finding nothing
  // is no fault and says nothing.
  bool CallIfDefined(std::string_view public_name, std::string_view op, const Value& args = Value::array(),
                     Value* result = nullptr);

 private:
  struct Entry {
    std::string public_name;
    ModuleFactory factory;
  };
  Platform& plat_;
  std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> registry_;
  std::vector<std::unique_ptr<Module>> loaded_;  // load order
  std::unordered_map<std::string, Module*, StringHash, std::equal_to<>> by_name_;
};

}  // namespace plat
