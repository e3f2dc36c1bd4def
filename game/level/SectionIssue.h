#pragma once

#include <string>
#include <vector>

namespace Valdrin::Maps {

// One problem found in a section file: the file, where in it (a JSON path or a map cell) and what
// is wrong. Errors stop the section from being built; warnings are only reported.
struct SectionIssue {
  enum class Severity { Error, Warning };
  Severity severity = Severity::Error;
  std::string file;
  std::string where;
  std::string message;

  bool IsError() const { return severity == Severity::Error; }
  // "assets/sections/s0.json: /objects/3/enemyType: unknown enemy type "rang1"".
  std::string ToString() const;
};

bool HasErrors(const std::vector<SectionIssue>& issues);

}  // namespace Valdrin::Maps
