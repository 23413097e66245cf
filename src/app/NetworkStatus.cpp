#include "app/NetworkStatus.h"

namespace qorvane::app {

bool IsConnectedAnswer(long status) {
  return status == 200 || status == 302;
}

ProbeReaction NetworkStatus::Report(bool connected, ProbeTarget target) {
  ProbeReaction reaction;
  if (connected) {
    failures_ = 0;
    online_ = true;
    reaction.showOnline = true;
    return reaction;
  }
  ++failures_;
  // Only a failed primary probe asks for the fallback: a fallback asking for itself would
  // probe without pause for as long as the network is gone.
  reaction.probeFallback = target == ProbeTarget::Primary;
  if (failures_ < kFailuresBeforeOffline) {
    return reaction;
  }
  reaction.showOnline = false;
  reaction.noticeConnectionLost = online_;
  online_ = false;
  return reaction;
}

}  // namespace qorvane::app
