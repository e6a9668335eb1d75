// keytool script interpreter.
#include "script.h"

#include <memory>
#include <sstream>

#include "db/engine/key_file.h"

namespace keytool {
namespace {

// Holds one key file at a time. Each operation is printed by Say, which reads the engine's global
// FatalError and LastOk rather than any return value.
class Runner {
 public:
  explicit Runner(std::ostream& out) : out_(out) {}

  // False when the line is not understood.
  bool Line(const std::string& line) {
    std::istringstream words(line);
    std::string op;
    // A blank line, or one whose first word starts with '#', is accepted and does nothing.
    if (!(words >> op) || op[0] == '#') return true;
    if (op == "create" || op == "open") return OpenLine(op, words);
    if (op == "next") return Next();
    if (op == "flush" || op == "close") return FileLine(op);
    // All the remaining operations take a key in hex, where "-" stands for the empty key.
    std::string hex, key;
    if (!(words >> hex) || !FromHex(hex, key)) return false;
    int32_t record = 0;
    if (op == "insert" || op == "remove") {
      if (!(words >> record)) return false;
      return op == "insert" ? Insert(key, record) : Remove(key, record);
    }
    if (op == "find" || op == "seek") return Search(op, key);
    return false;
  }

  const std::string& path() const { return path_; }
  int key_length() const { return key_length_; }

 private:
  bool OpenLine(const std::string& op, std::istringstream& words) {
    int dups = 0;
    if (!(words >> path_ >> key_length_ >> dups)) return false;
    // The file open so far is closed first: its changed pages and its header
    // would be lost with its control block.
    if (file_ && file_->file.os_file.is_open()) db::CloseKeyFile(*file_);
    // A fresh control block for each file, so nothing carries over from the file before it.
    file_ = std::make_unique<db::KeyFile>();
    if (op == "create")
      db::CreateKeyFile(*file_, path_, key_length_, dups != 0);
    else
      db::OpenKeyFile(*file_, path_, key_length_, dups != 0);
    return Say(op + " " + path_, "");
  }

  bool FileLine(const std::string& op) {
    if (!file_) return false;
    if (op == "flush") db::FlushKeyFile(*file_);
    else db::CloseKeyFile(*file_);
    db::LastOk = true;  // neither reports an outcome; only a stop counts
    return Say(op, "");
  }

  bool Insert(std::string key, int32_t record) {
    if (!file_) return false;
    db::InsertKey(*file_, record, key);
    return Say("insert " + ToHex(key) + " " + std::to_string(record), "");
  }

  bool Remove(std::string key, int32_t record) {
    if (!file_) return false;
    const std::string shown = "remove " + ToHex(key) + " " + std::to_string(record);
    db::RemoveKey(*file_, record, key);
    return Say(shown, " record " + std::to_string(record));
  }

  // The request line is captured before the call; the key printed afterwards shows it as the
  // engine left it.
  bool Search(const std::string& op, std::string key) {
    if (!file_) return false;
    const std::string shown = op + " " + ToHex(key);
    int32_t record = 0;
    if (op == "find") db::FindKey(*file_, key, record);
    else db::SeekKey(*file_, key, record);
    return Say(shown, " record " + std::to_string(record) + " key " + ToHex(key));
  }

  bool Next() {
    if (!file_) return false;
    int32_t record = 0;
    std::string key;
    db::NextKey(*file_, record, key);
    return Say("next", " record " + std::to_string(record) + " key " + ToHex(key));
  }

  // FatalError is checked first because once it is set the engine refuses all work. Say always
  // returns true, so an engine failure never counts as a script error; only a line that cannot be
  // parsed does.
  bool Say(const std::string& what, const std::string& found) {
    out_ << what << ": ";
    if (db::FatalError) out_ << "stopped (error " << db::FatalError << ")\n";
    else if (db::LastOk) out_ << "ok" << found << "\n";
    else out_ << "not ok\n";
    return true;
  }

  std::ostream& out_;
  std::unique_ptr<db::KeyFile> file_;
  std::string path_;
  int key_length_ = 0;
};

// Returns -1 for any character that is not a hex digit, which makes FromHex fail.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The bytes 0x4A 0x0F give "4A0F"; an empty text gives "-", which FromHex reads back as empty.
std::string ToHex(const std::string& bytes) {
  if (bytes.empty()) return "-";
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

// An odd length or any non-hex digit makes the whole word fail.
bool FromHex(const std::string& hex, std::string& bytes) {
  bytes.clear();
  if (hex == "-") return true;
  if (hex.size() % 2 != 0) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes += char(high << 4 | low);
  }
  return true;
}

// Lines are numbered from 1, and a trailing carriage return is dropped so scripts with CRLF line
// ends parse. A line that is not understood is reported, ok turns false, and the script goes on;
// last_path is the path of the last create or open line, which main then dumps.
ScriptResult RunScript(std::istream& script, std::ostream& out) {
  ScriptResult result;
  Runner runner(out);
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!runner.Line(line)) {
      out << "line " << number << " not understood: " << line << "\n";
      result.ok = false;
    }
  }
  result.last_path = runner.path();
  result.key_length = runner.key_length();
  return result;
}

}  // namespace keytool
