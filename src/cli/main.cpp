/*
 * Entry point of the command-line program; passes the arguments to app::CliMain and returns its
 * exit code.
 */
#include "app/CliMain.h"

int main(int argc, char** argv) {
  return qorvane::app::CliMain(argc, argv);
}
