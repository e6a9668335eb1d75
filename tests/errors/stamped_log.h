// Reads the error log with each line's time stamp replaced by "<stamp>", so
// that tests compare the rest exactly. A stamp is "NN/NN/NNNN NN:NN " at the
// start of a line, N a digit.
#pragma once
#include <cctype>
#include <string>

namespace testing_support {

inline bool IsStampAt(const std::string& text, size_t at) {
  const std::string shape = "NN/NN/NNNN NN:NN ";
  if (text.size() < at + shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    char c = text[at + i];
    if (shape[i] == 'N' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) return false;
  }
  return true;
}

inline std::string Unstamped(const std::string& log) {
  std::string out;
  size_t at = 0;
  while (at < log.size()) {
    if (IsStampAt(log, at)) {
      out += "<stamp>";
      at += 17;
    }
    size_t end = log.find('\n', at);
    end = end == std::string::npos ? log.size() : end + 1;
    out += log.substr(at, end - at);
    at = end;
  }
  return out;
}

}  // namespace testing_support
