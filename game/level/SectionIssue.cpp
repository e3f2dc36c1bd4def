/*
 * Formats an issue as one line, leaving out an empty place and marking only warnings, and tells
 * whether a list holds any error.
 */
#include "game/level/SectionIssue.h"

#include <algorithm>

namespace Valdrin::Maps {

std::string SectionIssue::ToString() const {
  std::string text = file;
  if (!where.empty()) text += ": " + where;
  text += ": ";
  if (severity == Severity::Warning) text += "warning: ";
  return text + message;
}

bool HasErrors(const std::vector<SectionIssue>& issues) {
  return std::any_of(issues.begin(), issues.end(), [](const SectionIssue& i) { return i.IsError(); });
}

}  // namespace Valdrin::Maps
