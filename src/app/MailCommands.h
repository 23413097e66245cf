#pragma once

// The headless mail commands:
//   mail --record <id> [--attach <file>] [--dry-run]
//   mail-settings [--host H] [--port P] [--security none|starttls|tls] [--user U]
//                 [--password-stdin] [--account own|system]
// mail sends the template, filled from the record, with the chosen account; --dry-run
// prints the message instead (the password as "*"). mail-settings changes the own account
// and the account choice, or prints them when given no option. The password is read from
// the first line of standard input only, never from the command line.

#include <string>
#include <vector>

namespace qorvane::app {

bool IsMailCommand(const std::string& command);

// Returns the exit status: 0 sent or saved, 1 not sent or refused, 2 wrong arguments.
int RunMailCommand(const std::vector<std::string>& args);

}  // namespace qorvane::app
