// The links between the tables of each database, checked from the child's
// side: a child record belongs to a record of its parent table, whose link
// text (the text its delete seeks its children by) begins the child's key
// in the linked key file. A valid child record whose key begins with no
// valid parent record's text has lost its parent. Where a child's key file
// serves more than one parent table (ATTEND's key 3: the tournament events
// of TOURNEV and the club games of CLUBGAME), a record needs a parent in
// one of them. A link is checked only when every parent table it names is
// in the folder with a readable frame. The check notes such records; the
// repair, which drops a damaged parent, keeps its children.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "table_catalog.h"

namespace dbtool {

class LinkCheck {
 public:
  // Reads the link texts of the parent tables found in the folder.
  explicit LinkCheck(const std::string& folder);

  // The problem of a valid child record with these keys (as RecordKeys
  // builds them), "" when every link of it finds a parent.
  std::string Orphan(const TableInfo& child, int32_t record, const std::vector<std::string>& keys) const;

 private:
  struct Parents {
    std::vector<const TableInfo*> tables;
    bool complete = true;       // every parent table was read
    std::set<std::string> texts;
    std::set<size_t> lengths;   // of the texts: a field's width, as a rule
  };
  // By child table and key file number.
  std::map<std::pair<const TableInfo*, int>, Parents> links_;
};

}  // namespace dbtool
