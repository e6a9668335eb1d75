// dbtool: checks, dumps, exports, generates and repairs the suite's databases.
//
//   dbtool check DIR
//   dbtool dump DIR TABLE [--by-key N]
//   dbtool export DIR [--sqlite FILE] [--csv FOLDER]
//   dbtool generate DIR PLAYERS [--older] [--tournament] [--seed N]
//   dbtool repair DIR [--tournament | --lookup]
//
// Exit status: 0 done and sound, 1 something is wrong, 2 a usage error.
#include <cstdio>
#include <string>

#include "commands.h"

namespace {

const char kUsageText[] =
    "usage: dbtool check DIR\n"
    "       dbtool dump DIR TABLE [--by-key N]\n"
    "       dbtool export DIR [--sqlite FILE] [--csv FOLDER]\n"
    "       dbtool generate DIR PLAYERS [--older] [--tournament] [--seed N]\n"
    "       dbtool repair DIR [--tournament | --lookup]\n"
    "check     checks every data file and key file of both databases in DIR,\n"
    "          changing nothing; one line per file, exit status 1 on any problem\n"
    "dump      the live records of TABLE (PLAYERN, FTINFO, ...), one a line,\n"
    "          tab-separated; --by-key N in the order of key file N\n"
    "export    both databases of DIR as a SQLite file and/or CSV files, one\n"
    "          table per suite table; DIR is only read\n"
    "generate  a sample player database of PLAYERS players (--older: the oldest\n"
    "          record formats; --tournament: a tournament database too)\n"
    "repair    the non-interactive repair of DIR (--tournament: tournament mode;\n"
    "          --lookup: DIR as the lookup database); its boxes are printed and\n"
    "          answered with Enter\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  const dbtool::Arguments args(argv + (argc > 1 ? 2 : 1), argv + argc);
  int status = dbtool::kUsage;
  if (command == "check") status = dbtool::CheckCommand(args);
  else if (command == "dump") status = dbtool::DumpCommand(args);
  else if (command == "export") status = dbtool::ExportCommand(args);
  else if (command == "generate") status = dbtool::GenerateCommand(args);
  else if (command == "repair") status = dbtool::RepairCommand(args);
  if (status == dbtool::kUsage) std::fputs(kUsageText, stderr);
  return status;
}
