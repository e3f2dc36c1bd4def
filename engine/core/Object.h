#pragma once

#include <memory>

namespace engine {

// Shared liveness flag of an engine object. Weak handles and bound callbacks hold a copy, so they
// can tell that their target is gone without touching freed memory.
struct LifeToken {
  bool alive = true;
};

// Base of everything a weak handle can point at: scene objects and their components.
class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>()) {}
  virtual ~Object() { token_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<LifeToken>& Token() const { return token_; }

 private:
  std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
