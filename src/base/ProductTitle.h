#pragma once

namespace qorvane {

// The product title: window and message-box titles, the application name.
inline constexpr const char* kProductTitle = "Qorvane";

}  // namespace qorvane
