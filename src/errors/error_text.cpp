// The table of error texts: operating-system file errors 1-32, run-time I/O
// errors 100-106, device (critical) errors 150-162, run-time errors 200-209
// and the record-file engine's own errors 1000-1005.
#include <map>

#include "errors/error_handler.h"

namespace errors {
namespace {

// Device errors come twice: as the operating system numbers them (19-31)
// and as the DOS run time did (150-162, each 131 higher).
constexpr int kDeviceErrorShift = 131;

const std::map<int, std::string>& Texts() {
  static const std::map<int, std::string> texts = [] {
    std::map<int, std::string> t = {
        {1, "Invalid DOS function code"},
        {2, "File not found"},
        {3, "Path not found"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {6, "Invalid file handle"},
        {7, "Memory control block destroyed"},
        {8, "Not enough memory"},
        {9, "Memory block address invalid"},
        {10, "Environment too large"},
        {11, "Invalid format"},
        {12, "Invalid file access code"},
        {13, "Invalid data"},
        {15, "Invalid drive number"},
        {16, "Cannot remove current directory"},
        {17, "Cannot rename across drives"},
        {18, "FindNext - no more files"},
        {19, "Disk is write-protected"},
        {20, "Unknown unit"},
        {21, "Drive not ready"},
        {22, "Unknown command"},
        {23, "BAD diskette"},
        {24, "Bad drive request structure length"},
        {25, "Disk seek error - BAD diskette"},
        {26, "Unknown media type"},
        {27, "Sector not found - BAD diskette"},
        {28, "Printer out of paper"},
        {29, "Device write fault - BAD diskette"},
        {30, "Device read fault - BAD diskette"},
        {31, "General failure - BAD diskette"},
        {32, "Sharing violation"},
        {100, "Disk read error or read beyond end of file"},
        {101, "Disk write error - no more space"},
        {102, "File not assigned"},
        {103, "File not open"},
        {104, "File not open for input"},
        {105, "File not open for output"},
        {106, "Invalid numeric format"},
        {200, "Division by zero"},
        {201, "Range check error"},
        {202, "Stack overflow error"},
        {203, "Heap overflow error"},
        {204, "Invalid pointer operation"},
        {205, "Floating point overflow"},
        {206, "Floating point underflow"},
        {207, "Invalid floating point operation"},
        {208, "Overlay manager not installed"},
        {209, "Overlay file read error"},
        {1000, "Record size is greater than MaxDataRecSize"},
        {1001, "Record size is too small"},
        {1002, "Key length is greater than MaxKeyLen"},
        {1003, "Bad data base file - Reinitialize data base"},
        {1004, "Bad index file - Repair data base (Reindex)"},
        {1005, "Not enough memory for page stack"},
    };
    for (int code = 19; code <= 31; ++code) t[code + kDeviceErrorShift] = t[code];
    return t;
  }();
  return texts;
}

}  // namespace

std::string ErrorText(int16_t code) {
  auto found = Texts().find(code);
  return found == Texts().end() ? "UnRecognised Error Number" : found->second;
}

}  // namespace errors
