// The exit statuses of a translation run.  1, 4 and 8 are not used.
#pragma once

namespace zan {

enum ExitStatus : int {
  kExitOk = 0,          // the input was translated to its end
  kExitUsage = 2,       // fewer than two file names (after the usage pages)
  kExitSameNames = 3,   // input and output names are the same
  kExitInputOpen = 5,   // the input cannot be opened
  kExitOutput = 6,      // the output cannot be opened or written
  kExitEscape = 7,      // Escape during the translation
  kExitCancelled = 9,   // cancelled at the existing-file or title question
  kExitTerminate = 10,  // a ~t command ended the translation
};

}  // namespace zan
