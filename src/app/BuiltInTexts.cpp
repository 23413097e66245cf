/*
 * Deciphers the built-in caption words and service text with keys of the installation
 * configuration and joins the main window caption from them; each call deciphers all three again.
 */
#include "app/BuiltInTexts.h"

#include "app/AppState.h"
#include "store/Cipher.h"

namespace qorvane::app {
namespace {

// Enciphered with the caption key and the service key of the installation configuration.
constexpr const char* kCaptionWord1 = "1C0C16A6CC24C12E";
constexpr const char* kCaptionWord2 = "D3915BD2EEE0CBD3";
constexpr const char* kServiceText =
    "0BF2EBE8E46CBD013BAD2B54D38E8C5D676DB8764B8915BADD0937E0BA8247D662CFF2E97D2EC8E2B927137247"
    "6EF4C6";

}  // namespace

BuiltInTexts DecipherBuiltInTexts(const store::InstallConfig& config) {
  return {store::DecipherBuiltIn(kCaptionWord1, config.captionKey),
          store::DecipherBuiltIn(kCaptionWord2, config.captionKey),
          store::DecipherBuiltIn(kServiceText, config.serviceKey)};
}

std::string MainWindowCaption(const BuiltInTexts& texts) {
  // There is one blank only, after the title; the two caption words follow each other with nothing
  // between them.
  return std::string(kProductTitle) + " " + texts.captionWord1 + texts.captionWord2;
}

}  // namespace qorvane::app
