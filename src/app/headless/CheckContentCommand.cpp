/*
 * Leaves the checking to ContentValidator and formats its report: issues come out in report order
 * ahead of the summary, and report.ok() alone decides between the two endings and exit codes.
 */
#include "app/headless/CheckContentCommand.h"

#include "game/data/ContentValidator.h"

int RunCheckContentCommand(const std::filesystem::path& contentDir, std::ostream& out) {
  ContentValidator::Report report = ContentValidator::ValidateFolder(contentDir);
  for (const ContentIssue& issue : report.issues) out << issue.ToString() << '\n';
  if (report.ok()) {
    out << "content OK: " << report.filesChecked << " files checked in " << contentDir.string() << '\n';
    return 0;
  }
  out << report.issues.size() << (report.issues.size() == 1 ? " problem" : " problems") << " in " << contentDir.string()
      << '\n';
  return 1;
}
