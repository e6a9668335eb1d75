// The parents' link texts, and the child records that none of them begins.
#include "link_check.h"

#include "data_file.h"
#include "host_folder.h"
#include "stored_record.h"
#include "text_escape.h"

namespace dbtool {
namespace {

bool SameDatabase(const TableInfo& a, const TableInfo& b) { return a.database == b.database; }

}  // namespace

LinkCheck::LinkCheck(const std::string& folder) {
  for (const TableInfo& child : AllTables()) {
    for (const TableInfo& parent : AllTables()) {
      const int key = SameDatabase(child, parent) ? LinkKeyFile(child, parent.number) : 0;
      if (key != 0) links_[{&child, key}].tables.push_back(&parent);
    }
  }
  for (auto& [link, parents] : links_) {
    const TableInfo& child = *link.first;
    for (const TableInfo* parent : parents.tables) {
      const std::string host = FindHostFile(folder, parent->data_file);
      const DataFileReport data = host.empty() ? DataFileReport{} : ReadDataFile(host, *parent);
      if (!data.framed) {
        parents.complete = false;
        continue;
      }
      for (int32_t s : data.live) {
        const StoredRecord record = CheckStoredRecord(*parent, data.Slot(s));
        if (!record.valid) continue;
        const std::string text = ChildLinkText(*parent, child.number, data.slot_size, record);
        if (text.empty()) continue;  // matches every child: the delete refuses it too
        parents.texts.insert(text);
        parents.lengths.insert(text.size());
      }
    }
  }
}

std::string LinkCheck::Orphan(const TableInfo& child, int32_t record, const std::vector<std::string>& keys) const {
  for (const auto& [link, parents] : links_) {
    if (link.first != &child || !parents.complete) continue;
    const std::string& key = keys[size_t(link.second - 1)];
    bool found = false;
    for (const size_t length : parents.lengths) found = found || parents.texts.contains(key.substr(0, length));
    if (found) continue;
    std::string names;
    for (const TableInfo* parent : parents.tables) names += (names.empty() ? "" : " or ") + parent->name;
    // The link is the start of the key that the parents' texts are compared
    // with (the whole key when the parents have no record at all).
    const std::string link_text = parents.lengths.empty() ? key : key.substr(0, *parents.lengths.rbegin());
    return "record " + std::to_string(record) + " has no parent: no " + names + " record holds its link " +
           Quoted(link_text);
  }
  return "";
}

}  // namespace dbtool
