/*
 * Entry point of qorvane-cli: takes the arguments after the program name and hands them to the
 * first command family whose test matches, in a fixed order; no arguments or "check" run the
 * start-up check, and a word no test takes prints the usage. Each Run function returns the process
 * exit status itself, so CliMain only passes it on. The usage text documents every command and its
 * options, and says which commands must be the AppDir's one writer and which read beside another
 * holder.
 */
#include "app/CliMain.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/CleaningCommands.h"
#include "app/EngineCheckCommand.h"
#include "app/EngineEditArgs.h"
#include "app/EngineEditCommands.h"
#include "app/EngineFileCommands.h"
#include "app/ExportCommands.h"
#include "app/FailuresCommand.h"
#include "app/FavouritesCommand.h"
#include "app/HeadlessStartup.h"
#include "app/MailCommands.h"
#include "app/MailMergeCommand.h"
#include "app/MaintenanceCommands.h"
#include "app/RecordsCommand.h"
#include "app/ScheduleCommand.h"
#include "app/SearchCommand.h"
#include "app/SettingsCommand.h"
#include "app/StartupReport.h"
#include "app/TemplateTestCommand.h"
#include "app/UpdateCommand.h"
#include "app/WizardCommand.h"

namespace qorvane::app {
namespace {

// One string serves both --help and argument errors. Its last paragraph splits the commands into
// those that must be the AppDir's only writer and those that read beside it; keep it in step with
// the commands' Run functions when what a command writes changes, and list a new command both here
// and in the dispatch of CliMain.
constexpr const char* kUsage =
    "usage: qorvane-cli [check]\n"
    "       qorvane-cli import <file.cpt> --category <id> [--kind region|industry]\n"
    "                          [--keyword-engines]\n"
    "       qorvane-cli export <file.cpt> --category <id> [--kind region|industry]\n"
    "       qorvane-cli export <file.cpt> --engine <id>\n"
    "       qorvane-cli list [--category <id> [--kind region|industry]] [--keyword-engines]\n"
    "       qorvane-cli new-engine --category <id> [--kind region|industry] [--keyword-engine]\n"
    "                              --name <text> --list-url <url> --list-template <text>\n"
    "                              [--field NAME=TEMPLATE ...] [engine boxes]\n"
    "       qorvane-cli edit-engine <id> [--field NAME=TEMPLATE ...] [engine boxes]\n"
    "       qorvane-cli check-engine <id> [--pages N] [--companies N] [--keyword <text>]\n"
    "                                [--region <name>]\n"
    "       qorvane-cli search --category <id> [--kind region|industry]\n"
    "                          | --engines <id,id,...> | --keyword <text> [--region <name>]\n"
    "                          [--after shutdown|restart|hibernate|suspend|monitor-off]\n"
    "       qorvane-cli search --retry-failed [--category <id> | --engines <id,id,...>]\n"
    "       qorvane-cli failures [--engine <id>]\n"
    "       qorvane-cli settings get [KEY] | set KEY VALUE\n"
    "       qorvane-cli schedule run [--after shutdown|restart|hibernate|suspend|monitor-off]\n"
    "       qorvane-cli records --engine <id> [--new-since \"YYYY-MM-DD HH:MM\"]\n"
    "                           [--format tsv|jsonl]\n"
    "       qorvane-cli records (--engine <id> | --folder <id>\n"
    "                           | --query FIELD=TEXT[,FIELD=TEXT...] [--from YYYY-MM-DD\n"
    "                             --to YYYY-MM-DD] [--new-only])\n"
    "                           [--page N] [--page-size N] [--format tsv|jsonl]\n"
    "       qorvane-cli favourites list [--format tsv|jsonl]\n"
    "                             | add-folder <name> [--parent <id>]\n"
    "                             | rename-folder <id> <name> | delete-folder <id>\n"
    "                             | put --folder <id> --ids <id,...> | take-out --ids <id,...>\n"
    "       qorvane-cli export <file> (--engine <id> | --engines <id,id,...>\n"
    "                          | --category <id> [--kind region|industry] | --keyword-engines\n"
    "                          | --all | --query FIELD=TEXT[,FIELD=TEXT...])\n"
    "                          [--fields <caption,caption,...>] [--new-only | --today]\n"
    "       qorvane-cli contacts email|tel|fax|mobile|custom <file>\n"
    "                          (--engine <id> | --folder <id> | --query FIELD=TEXT[,...])\n"
    "       qorvane-cli clear --engine <id>\n"
    "       qorvane-cli reset --category <id> [--kind region|industry] | --keyword-engines\n"
    "       qorvane-cli compact\n"
    "       qorvane-cli dedup --field COLUMN [--engine <id> | --category <id>\n"
    "                         [--kind region|industry] | --keyword-engines] [--normalised]\n"
    "       qorvane-cli format [--tel LAYOUT] [--fax LAYOUT] [--lower-email] [--lower-url]\n"
    "                          [--normalise] [--engine <id> | --category <id>\n"
    "                          [--kind region|industry] | --keyword-engines]\n"
    "       qorvane-cli update [--force] [--server URL]\n"
    "       qorvane-cli mail --record <id> [--attach <file>] [--dry-run]\n"
    "       qorvane-cli mail-settings [--host H] [--port P] [--security none|starttls|tls]\n"
    "                                 [--user U] [--password-stdin] [--account own|system]\n"
    "       qorvane-cli mail-merge (--engine <id> | --folder <id> | --query FIELD=TEXT[,...])\n"
    "                              [--pause SECONDS] [--dry-run]\n"
    "       qorvane-cli mail-block [add|remove ADDRESS-OR-DOMAIN]\n"
    "       qorvane-cli wizard <url> [--referer] [--debug]\n"
    "                          [--save --category <id> [--kind region|industry] --name <text>\n"
    "                           [--page-count <n>]]\n"
    "  check   run start-up on the stores of AppDir and print what was loaded\n"
    "  import  read an engine file into a category (region unless --kind industry);\n"
    "          --keyword-engines stores them as keyword engines\n"
    "  export  write the category engines of a category, or one engine, into a file\n"
    "          (.cpt); any other file gets the stored records of the engines, category,\n"
    "          keyword engines, all engines or query given, in the format of its\n"
    "          extension (.xls, .xlsx, .csv, .db, .txt), the fields by their captions\n"
    "          (公司名称,联系电话,...; all when not given); --new-only: only records never\n"
    "          exported, --today: only records stored today; more than 60000 records to\n"
    "          .xls go into numbered files; written records are stamped as exported\n"
    "  contacts write the e-mail addresses, telephone, fax or mobile numbers, or the\n"
    "          custom lines of the setting ExportFormat, of the records of an engine, a\n"
    "          favourites folder or a query into a text file (CP936); read-only\n"
    "  list    list engines: id, name, kind, category, state, pages done/page count\n"
    "  new-engine, edit-engine  make an engine of a category (a keyword engine with\n"
    "          --keyword-engine) or change one, checked and saved as the engine editor\n"
    "          does; prints the engine id. Engine boxes: --name, --list-url,\n"
    "          --list-template, --note, --category-page, --cookie, --encoding\n"
    "          gbk|utf8|auto (auto: each page's encoding told from the page), --referer |\n"
    "          --no-referer, --page-count, --start-page, --page-param; NAME is a field's\n"
    "          template column (ComName, ComTel, cs1, ...)\n"
    "  check-engine  fetch an engine's first list pages (2 unless --pages) and its first\n"
    "          company pages (10 unless --companies) as a search does, and print each list\n"
    "          page's company links, the page count and per field on how many sampled\n"
    "          pages it had a value; keeps the result and names the fields that dropped\n"
    "          since the last check (a value before and none now, or less than half the\n"
    "          rate before). A keyword engine is checked for the last keyword searched\n"
    "          unless --keyword is given\n"
    "  search  harvest the checked engines of a category, the given engines, or the\n"
    "          keyword engines with a keyword; Ctrl-C stops and saves; prints per\n"
    "          engine how many records were new and how many seen again; --after runs\n"
    "          that action after a search that ended by itself, when a 20-second\n"
    "          countdown was not cancelled with Ctrl-C. A page that still fails after\n"
    "          its retries is listed (see failures) and makes the exit status 1;\n"
    "          --retry-failed fetches just the listed pages again, taking each off the\n"
    "          list when it succeeds, and moves no engine's progress\n"
    "  failures print the pages searches gave up on after their retries, of all engines\n"
    "          or of one: engine id, 列表页面 or 公司页面, tries, the last HTTP status or\n"
    "          error, the time and the address, then how many; read-only\n"
    "  settings print every setting (KEY<TAB>VALUE, defaults for keys without a row) or\n"
    "          one value; set stores one value after the settings dialog's checks and\n"
    "          ranges (AutoStart also writes or removes the autostart entry)\n"
    "  schedule run: the weekly schedule without the desktop (TeskAuto, TeskStartTime,\n"
    "          TeskAutoZone, TeskEngineId; TeskAutoEnd/TeskEndTime stop it): sleeps until\n"
    "          the next scheduled minute, searches the scheduled engines once per match\n"
    "          and logs what it did; runs until Ctrl-C or SIGTERM\n"
    "  records print the stored records of an engine, all of them or those first\n"
    "          stored at or after a local time; or one page of an engine, a favourites\n"
    "          folder or a query (a field contains the text; load dates by whole days;\n"
    "          --new-only: what each engine's last search stored or saw again), the page\n"
    "          label and record count first; read-only\n"
    "  favourites  list the folders; make, rename or delete a folder (its records\n"
    "          leave the favourites, its sub-folders move up); put records into a\n"
    "          folder or take them out\n"
    "  clear   delete the stored records of an engine and set its search back to waiting\n"
    "  reset   delete the records of every engine filed under a category (or of the\n"
    "          keyword engines) and set the search of its listed engines back to waiting\n"
    "  compact rewrite the company store without the space of deleted records\n"
    "  dedup   delete the records that repeat another's value of the column (a text\n"
    "          column of cominfo), keeping the lowest id of each group; --normalised\n"
    "          compares contact values as the normalisers clean them\n"
    "  format  rewrite tel and fax in a layout (e.g. 010-99996666), e-mail and web\n"
    "          addresses in lower case, or clean the contact values (--normalise)\n"
    "  test-template  apply a template to a UTF-8 text file or a fetched page (by the\n"
    "          internet library, or by the socket method with the page's folder as\n"
    "          referer; decoded from UTF-8 with --utf8, by what the page says with\n"
    "          --auto, else from CP936) and print the first capture of every match\n"
    "          joined by ^, from the first of its || alternatives that gives any, or\n"
    "          匹配失败 (status 1); #10 and #13 in the template stand for line breaks;\n"
    "          read-only\n"
    "  update  ask the update server (qorvane.ini, or --server) for a new version and\n"
    "          new engine data, and write every engine changed since the last engine\n"
    "          update into the engine store; at most every 13 hours unless --force,\n"
    "          which also takes every engine of the server's list; status 1 when the\n"
    "          server could not be reached\n"
    "  mail    send the mail template, filled with the record's company name and contact\n"
    "          person, to the record's e-mail address with the chosen account (one\n"
    "          attachment with --attach); --dry-run prints the message instead, the\n"
    "          password as *; status 1 when it was not sent, with the reason\n"
    "  mail-settings  set the own mail account (port 25, 465 with tls, 587 with\n"
    "          starttls) and which account sends; the password only from the first line\n"
    "          of standard input (--password-stdin), kept protected; without options\n"
    "          print the settings\n"
    "  mail-merge  send the template, filled per record, to every record of an engine,\n"
    "          folder or query: one mail a record, --pause seconds between mails (setting\n"
    "          MailMergePause, 30) and at most MailMergeHourLimit (60) an hour; records\n"
    "          without a valid address, on the do-not-contact list or at an address already\n"
    "          mailed are skipped; prints one result a record; run again after a stop or a\n"
    "          kill, it resumes and mails nobody twice; --dry-run sends nothing\n"
    "  mail-block  add an address or domain to the do-not-contact list, remove one, or\n"
    "          print the list\n"
    "  wizard  derive an engine's templates from the first page of a category's list:\n"
    "          prints the log as it goes, then 企业页面模板, 企业列表模板 and one line\n"
    "          per field, each as caption<TAB>template (empty when none was found);\n"
    "          --referer fetches by the socket method, --debug logs every text of the\n"
    "          pages; a page without a usable next-page link ends the run (nothing is\n"
    "          asked); --save stores the result as a new engine of the category, checked\n"
    "          as the engine editor does, and prints its id; read-only without --save\n"
    "AppDir is the program's folder, or the folder named by QORVANE_HOME. One process at a\n"
    "time writes it: import, new-engine, edit-engine, check-engine (it keeps its result),\n"
    "search, the record export, the favourites changes, clear, reset, compact, dedup, format,\n"
    "update, settings set, mail-settings changes, mail-merge, mail-block changes, the scheduled\n"
    "searches and wizard --save refuse while another holds it (the desktop program, or another\n"
    "of these); check, the engine export, list, records, failures, contacts, favourites\n"
    "list, test-template, mail, mail-merge --dry-run, mail-block without options and wizard\n"
    "run beside it.\n";

// Runs the headless start-up and prints what it loaded; status 1 when start-up fails, else 0.
int RunCheck() {
  AppState state;
  if (!StartHeadless(state)) {
    return 1;
  }
  // DescribeStartup gives ready-made lines; each is printed with its own line break.
  for (const std::string& line : DescribeStartup(state)) {
    std::printf("%s\n", line.c_str());
  }
  // The check only reads: it may run beside the AppDir's writer, so it stores nothing back.
  return 0;
}

}  // namespace

// Returns the exit status: the command's own, 0 for check or help, 1 when check cannot start, 2
// for a word no command takes.
int CliMain(int argc, char** argv) {
  // argv[0] is skipped, so args[0] is the command word; an argc of 1 leaves args empty.
  const std::vector<std::string> args(argv + 1, argv + argc);
  // An empty argument list runs the check, and any words after "check" are not read.
  if (args.empty() || args[0] == "check") {
    return RunCheck();
  }
  // export is shared by two families: the record export is tested first, on the whole argument
  // list, since the file and options rather than the word tell it from the .cpt engine export; the
  // usage sends .cpt to the engine file and other extensions to the records.
  if (IsRecordExportCommand(args)) {
    return RunRecordExportCommand(args);
  }
  // contacts comes before the engine file commands; the usage lists it among the commands that run
  // beside the AppDir's writer.
  if (IsContactsCommand(args[0])) {
    return RunContactsCommand(args);
  }
  // import and the .cpt export share this entry; the usage lists import as a writer and the engine
  // export as read-only, so one test covers both kinds.
  if (IsEngineFileCommand(args[0])) {
    return RunEngineFileCommand(args);
  }
  // new-engine and edit-engine, both writers in the usage; they print the id of the engine they
  // saved.
  if (IsEngineEditCommand(args[0])) {
    return RunEngineEditCommand(args);
  }
  // check-engine is a writer too: the usage says it keeps its result to compare fields with the
  // next check.
  if (IsEngineCheckCommand(args[0])) {
    return RunEngineCheckCommand(args);
  }
  // search, also with --retry-failed; the usage gives status 1 when a page still fails after its
  // retries, and --after runs a power action after a 20-second countdown.
  if (IsSearchCommand(args[0])) {
    return RunSearchCommand(args);
  }
  // failures only reads the list of pages that searches gave up on.
  if (IsFailuresCommand(args[0])) {
    return RunFailuresCommand(args);
  }
  // settings get reads beside a writer; settings set is a writer and, for AutoStart, also writes
  // or removes the autostart entry.
  if (IsSettingsCommand(args[0])) {
    return RunSettingsCommand(args);
  }
  // schedule run loops until Ctrl-C or SIGTERM; its scheduled searches are writers in the usage.
  if (IsScheduleCommand(args[0])) {
    return RunScheduleCommand(args);
  }
  // records prints stored records, all of an engine's or one page of an engine, folder or query;
  // read-only.
  if (IsRecordsCommand(args[0])) {
    return RunRecordsCommand(args);
  }
  // favourites list reads beside a writer; the folder changes and put or take-out are writers.
  if (IsFavouritesCommand(args[0])) {
    return RunFavouritesCommand(args);
  }
  if (IsMaintenanceCommand(args[0])) {
    return RunMaintenanceCommand(args);
  }
  // dedup and format: their parse errors give status 2 and their range errors status 1.
  if (IsCleaningCommand(args[0])) {
    return RunCleaningCommand(args);
  }
  // test-template only reads; the usage gives status 1 when the template matches nothing (匹配失败).
  if (IsTemplateTestCommand(args[0])) {
    return RunTemplateTestCommand(args);
  }
  // update gives status 1 when the server cannot be reached; without --force it asks at most every
  // 13 hours.
  if (IsUpdateCommand(args[0])) {
    return RunUpdateCommand(args);
  }
  // The mail commands: per the usage, mail itself reads beside a writer and exits 1 when the
  // message was not sent.
  if (IsMailCommand(args[0])) {
    return RunMailCommand(args);
  }
  // mail-merge is a writer unless --dry-run, which the usage lists among the read-only runs; a
  // rerun resumes without mailing anyone twice.
  if (IsMailMergeCommand(args[0])) {
    return RunMailMergeCommand(args);
  }
  // wizard is read-only unless --save stores its result as a new engine.
  if (IsWizardCommand(args[0])) {
    return RunWizardCommand(args);
  }
  // Nothing matched: --help and -h print the usage to stdout with status 0, any other word prints
  // it to stderr with status 2.
  std::fputs(kUsage, args[0] == "--help" || args[0] == "-h" ? stdout : stderr);
  return args[0] == "--help" || args[0] == "-h" ? 0 : 2;
}

}  // namespace qorvane::app
