// The texts of the diskette steps and the diskette writer's messages.
#pragma once
#include <string>

#include "support/paths.h"

namespace setup {

inline constexpr char kDiskStartText[] =
    "3 empty diskettes are required.\r\rInsert empty floppy disk 1 and click on Next to continue.";
inline constexpr char kNoDisketteText[] = "Floppy drive A: does not have a diskette.";
inline constexpr char kWrongDensityText[] =
    "Floppy drive A: is the wrong density.\rA 3-1/2\" 1.4Meg disk is required.";
inline constexpr char kNotEmptyText[] =
    "Floppy drive A: is not empty.  Do you want to\rdelete ALL files from diskette and continue?";
inline constexpr char kFinishCaption[] = "&Finish";

inline std::string InsertDiskText(int n) {
  return "Insert empty floppy disk " + support::IntToDecimal(n) + " and click on Next to continue.";
}

inline std::string DisksCreatedText(const std::string& version) {
  return "Full installation disks for Tallymate " + version + "\r" +
         "have been created.  Take the 3 disks to any computer,\r" +
         "insert disk 1 and enter A:\\INSTALL at the DOS prompt,\r" +
         "or if using Windows: Click on Start, then Run and\r" + "enter A:\\INSTALL and click on OK.";
}

inline std::string DeletingFileText(const std::string& path) { return "Deleting file: " + path; }
inline std::string DeletingFolderText(const std::string& path) { return "Deleting folder: " + path; }
inline std::string CannotDeleteFileText(const std::string& path) { return "Cannot delete " + path; }
inline std::string CannotDeleteFolderText(const std::string& path) { return "Cannot delete directory " + path; }

}  // namespace setup
