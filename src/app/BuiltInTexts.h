#pragma once

// Texts the program carries enciphered and deciphers once at start-up.

#include <string>

#include "store/InstallConfig.h"

namespace qorvane::app {

struct BuiltInTexts {
  std::string captionWord1;
  std::string captionWord2;
  std::string serviceText;  // shown by the service panel
};

BuiltInTexts DecipherBuiltInTexts(const store::InstallConfig& config);

// The main window caption: the product title, a blank, then both caption words.
std::string MainWindowCaption(const BuiltInTexts& texts);

}  // namespace qorvane::app
