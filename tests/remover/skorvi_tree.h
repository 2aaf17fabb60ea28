// A temporary directory tree for skorvi's tests, and skorvi run on it as a
// process.
#ifndef TESTS_REMOVER_SKORVI_TREE_H
#define TESTS_REMOVER_SKORVI_TREE_H

#include <string>
#include <vector>

#include "run_program.h"

class SkorviTree {
 public:
  SkorviTree();
  ~SkorviTree();
  SkorviTree(const SkorviTree&) = delete;
  SkorviTree& operator=(const SkorviTree&) = delete;

  // Absolute path of a path relative to the tree's root ("" is the root).
  std::string Path(const std::string& relative) const;
  // Each creates what is missing on the way.
  void Dir(const std::string& relative) const;
  void File(const std::string& relative, const std::string& content = "x") const;
  void Link(const std::string& target, const std::string& relative) const;
  // Whether the entry exists, without following a link.
  bool Exists(const std::string& relative) const;
  // Relative paths of all entries below the root, sorted (links not entered).
  std::vector<std::string> Entries() const;

  // Runs skorvi with the parameters, in the directory given relative to the
  // root; stdoutPath, when set, receives standard output in place of a pipe;
  // with stdoutClosed there is no standard output at all.
  RunResult Run(const std::vector<std::string>& params, const std::string& cwd = "",
                const char* stdoutPath = nullptr, bool stdoutClosed = false) const;

  // The report line for a deletion in dir (relative to the root) of the file
  // named as typed: the directory in the DOS form of the Unix host's one drive.
  std::string Removed(const std::string& dir, const std::string& typed) const;

 private:
  std::string root_;
};

// The names of the subdirectories of dir in the order the host lists them.
std::vector<std::string> ListedOrder(const std::string& dir);

#endif
