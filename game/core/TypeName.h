#pragma once

#include <string>
#include <typeinfo>

namespace Tessary::Utilities {

// The readable class name of a type without namespaces or template arguments
// ("Valdrin::GameManager" gives "GameManager").
std::string ShortTypeName(const std::type_info& type);

}  // namespace Tessary::Utilities
