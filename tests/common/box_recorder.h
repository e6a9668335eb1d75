// Records the message of every modal box of the suite into a host file, one
// per line with carriage returns shown as "|", answering each with Enter.
// Made inside a death test's child, so that the parent can read what the
// child showed before it ended.
#pragma once
#include <string>

namespace testing_support {

class BoxRecorder {
 public:
  explicit BoxRecorder(const std::string& host_file);
  ~BoxRecorder();
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;
};

}  // namespace testing_support
