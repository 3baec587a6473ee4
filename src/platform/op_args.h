#pragma once
// Unpacking the Value arguments of a named operation into the parameters of
// the C++ function that serves it (Module::Bind).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/value.h"

namespace plat::op_args {

template <class T>
using Bare = std::remove_cvref_t<T>;

// std::optional<T>: an absent argument is nullopt, not the neutral value.
template <class T>
struct Optional : std::false_type {
  using Inner = T;
};
template <class T>
struct Optional<std::optional<T>> : std::true_type {
  using Inner = T;
};

inline const Value& Absent() {
  static const Value kNull;
  return kNull;
}

// What a parameter of type T accepts. Null (an absent argument) always fits
// and gives the neutral value, as the hand-written unpacking always did.
template <class T>
constexpr std::string_view Expected() {
  using B = typename Optional<Bare<T>>::Inner;
  if constexpr (std::is_same_v<B, bool>) return "a flag";
  else if constexpr (std::is_arithmetic_v<B>) return "a number";
  else if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view>) return "a text";
  else return "a value";
}

template <class T>
bool Fits(const Value& v) {
  using B = typename Optional<Bare<T>>::Inner;
  if (v.is_null()) return true;
  if constexpr (std::is_same_v<B, Value>) return true;
  else if constexpr (std::is_arithmetic_v<B>) return v.is_number() || v.is_boolean();
  else return v.is_string();
}

// A holder that keeps what a parameter refers to alive for the call.
template <class T>
struct Holder;

template <class T>
  requires Optional<Bare<T>>::value
struct Holder<T> {
  using Inner = typename Optional<Bare<T>>::Inner;
  explicit Holder(const Value& v) : v_(v) {}
  std::optional<Bare<Inner>> Get() const {
    if (v_.is_null()) return std::nullopt;
    return Bare<Inner>(Holder<Inner>(v_).Get());
  }

 private:
  const Value& v_;
};

template <class T>
  requires(!Optional<Bare<T>>::value)
struct Holder<T> {
  using B = Bare<T>;
  static_assert(std::is_same_v<B, bool> || std::is_arithmetic_v<B> || std::is_same_v<B, std::string> ||
                    std::is_same_v<B, std::string_view> || std::is_same_v<B, Value>,
                "an operation takes numbers, flags, texts or values");
  explicit Holder(const Value& v) : v_(v) {}
  decltype(auto) Get() const {
    if constexpr (std::is_same_v<B, bool>) return Flag(v_);
    else if constexpr (std::is_integral_v<B>) return static_cast<B>(ToInt(v_));
    else if constexpr (std::is_floating_point_v<B>) return static_cast<B>(Num(v_));
    else if constexpr (std::is_same_v<B, std::string_view>)
      return v_.is_string() ? std::string_view(v_.get_ref<const std::string&>()) : std::string_view();
    else if constexpr (std::is_same_v<B, std::string>)
      return v_.is_string() ? v_.get_ref<const std::string&>() : Empty();
    else return static_cast<const Value&>(v_);
  }

 private:
  static const std::string& Empty() {
    static const std::string e;
    return e;
  }
  const Value& v_;
};

template <class R>
Value Result(R&& r) {
  return Value(std::forward<R>(r));
}

template <class F>
struct Signature : Signature<decltype(&F::operator())> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const> {
  using Return = R;
  template <template <class...> class T>
  using Apply = T<A...>;
};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...)> : Signature<R (C::*)(A...) const> {};

}  // namespace plat::op_args
