#pragma once
// One problem found in designer content: which file, which member (a path such as
// "Enemys[3].hp" or "[0].turns[2].enemyType"; empty for the whole file) and why.

#include <string>
#include <vector>

struct ContentIssue {
  std::string file;
  std::string member;
  std::string reason;

  // "file: member: reason", leaving out the parts that are empty.
  std::string ToString() const;
};

using ContentIssues = std::vector<ContentIssue>;
