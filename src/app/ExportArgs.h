#pragma once

// The options of qorvane-cli export (records into a table file) and qorvane-cli contacts,
// read and checked before any store is opened.

#include <optional>
#include <string>
#include <vector>

#include "records/RecordSource.h"
#include "records/export/ContactLists.h"
#include "records/export/ExportSelection.h"
#include "records/export/TableFileWriter.h"

namespace qorvane::app {

struct ExportArgs {
  std::string file;
  records::ExportFormat format = records::ExportFormat::Xls;
  records::ExportSelection selection;  // its today is filled in when the command runs
  std::string fields;                  // a field list; "全部字段" unless given
};

// True when args (the command's name first) export records rather than engines: the file
// named first is not an engine file (".cpt").
bool IsRecordExport(const std::vector<std::string>& args);

// The options after the command's name (args[0]); nullopt with error set for wrong ones.
std::optional<ExportArgs> ParseExportArgs(const std::vector<std::string>& args, std::string& error);

struct ContactsArgs {
  records::ContactList list = records::ContactList::Email;
  std::string file;
  records::RecordSource source;
};

std::optional<ContactsArgs> ParseContactsArgs(const std::vector<std::string>& args,
                                              std::string& error);

}  // namespace qorvane::app
