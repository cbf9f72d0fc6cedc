#pragma once
// `railwarden check-content [DIR]`: validates every content file and prints one line per problem
// ("file: member: reason") and a summary. Returns the process exit code: 0 when the content is
// valid, 1 otherwise.

#include <filesystem>
#include <ostream>

int RunCheckContentCommand(const std::filesystem::path& contentDir, std::ostream& out);
