// The texts the wizard shows.
#pragma once
#include <string>

namespace setup {

inline constexpr char kWizardCaption[] = "Tallymate Setup";
inline constexpr char kDiskettesChoice[] = "Create Tallymate install diskettes";
inline constexpr char kInstallChoice[] = "Install Tallymate on this computer";
inline constexpr char kChoicesText[] =
    "Check what you want to do below.\r\rIf \"Create Tallymate install diskettes\" is checked,\r"
    "3 empty 3-1/2\" floppy diskettes are required.";

inline std::string IntroText(const std::string& version) {
  return "This procedure will do any of the following:\r\r1.  Create diskettes to install Tallymate " + version +
         "\r" + "    on any other computer.\r\r" + "2.  Begin the installation of Tallymate " + version + "\r" +
         "    on this computer.\r\r" + "Click on Next to continue.";
}

inline std::string InstallConfirmText(const std::string& version) {
  return "Click on Next to install Tallymate version " + version;
}

inline std::string CopyFailedText(const std::string& target) { return "Copying " + target + " failed."; }
// A file of the package whose bytes are not those the package lists for it.
inline std::string DamagedText(const std::string& name) { return "File " + name + " is damaged."; }

// A package part that is not there, or that does not hold (its share of)
// the package.
inline std::string PartNotFoundText(const std::string& path) { return "File " + path + " not found."; }
inline std::string PartInvalidText(const std::string& path) { return "File " + path + " is invalid."; }

}  // namespace setup
