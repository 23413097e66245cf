#include "base/Clock.h"

#include <ctime>

namespace qorvane {

std::chrono::local_time<std::chrono::milliseconds> Clock::LocalNow() const {
  using namespace std::chrono;
  const system_clock::time_point now = Now();
  const std::time_t epochSeconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&epochSeconds, &local);
  const milliseconds sinceSecond = floor<milliseconds>(now) - floor<seconds>(now);
  const local_days date{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  return date + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec) + sinceSecond;
}

}  // namespace qorvane
