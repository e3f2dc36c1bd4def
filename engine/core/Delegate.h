#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

template <class Sig>
class Delegate;

// A callable bound to (object, operation). Two delegates made separately for the same object and
// member function compare equal, so a listener can remove "itself" with a freshly made delegate.
// A delegate bound to an object knows when that object has been destroyed.
template <class R, class... A>
class Delegate<R(A...)> {
 public:
  Delegate() = default;

  template <class T>
    requires std::derived_from<T, Object>
  static Delegate Bind(T* target, R (T::*method)(A...)) {
    Delegate d;
    d.target_ = target;
    d.token_ = target->Token();
    static_assert(sizeof(method) <= sizeof(d.key_));
    std::memcpy(d.key_.data(), &method, sizeof(method));
    d.call_ = [target, method](A... args) -> R { return (target->*method)(std::forward<A>(args)...); };
    return d;
  }

  // A callable bound to an object but not to a member function: equal only to its own copies.
  template <class T, class F>
    requires std::derived_from<T, Object>
  static Delegate BindLambda(T* target, F&& fn) {
    Delegate d;
    d.target_ = target;
    d.token_ = target->Token();
    d.SetUniqueKey();
    d.call_ = std::forward<F>(fn);
    return d;
  }

  // A free callable with no owner: always alive, equal only to its own copies.
  template <class F>
  static Delegate From(F&& fn) {
    Delegate d;
    d.SetUniqueKey();
    d.call_ = std::forward<F>(fn);
    return d;
  }

  explicit operator bool() const { return static_cast<bool>(call_); }
  bool IsBound() const { return token_ != nullptr; }
  // False once the bound object is destroyed (free callables stay alive).
  bool TargetAlive() const { return !token_ || token_->alive; }
  const void* Target() const { return target_; }

  R operator()(A... args) const { return call_(std::forward<A>(args)...); }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a.target_ == b.target_ && a.key_ == b.key_ && static_cast<bool>(a.call_) == static_cast<bool>(b.call_);
  }

 private:
  void SetUniqueKey() {
    static std::uint64_t next = 0;
    std::uint64_t id = ++next;
    key_.fill(0xff);
    std::memcpy(key_.data(), &id, sizeof(id));
  }

  const void* target_ = nullptr;
  std::shared_ptr<LifeToken> token_;
  std::array<unsigned char, 16> key_{};
  std::function<R(A...)> call_;
};

}  // namespace engine
