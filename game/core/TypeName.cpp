/*
 * Turns a mangled type name into the bare class name, falling back to the raw name as input when
 * demangling fails.
 */
#include "game/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Tessary::Utilities {

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, so it has to be released with std::free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type.name();
  // Cut template arguments, then keep what follows the last scope separator.
  if (auto angle = full.find('<'); angle != std::string::npos) full.erase(angle);
  // Runs after the template cut: in A::B<C::D> the last separator would otherwise be the one
  // inside the brackets.
  if (auto scope = full.rfind("::"); scope != std::string::npos) full.erase(0, scope + 2);
  return full;
}

}  // namespace Tessary::Utilities
