/*
 * Table-driven checks of the update engine's pure helpers, with no network and no shared state.
 * They cover parsing and formatting update times, the rule for when a check is due, reading the
 * two version markers from a page, the progress text, building the server's addresses, accepting
 * only plain identities, and recognising a server address.
 */
#include <gtest/gtest.h>

#include "engines/update/OnlineUpdate.h"
#include "engines/update/UpdateServer.h"
#include "engines/update/UpdateTimes.h"
#include "engines/update/VersionPage.h"

namespace qorvane::engines {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

// Builds a LocalTime at midnight of the given date through local_days, then adds the time of day.
LocalTime At(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
  return LocalTime(std::chrono::local_days(std::chrono::year(y) / m / d).time_since_epoch() +
                   hours(hh) + minutes(mm) + std::chrono::seconds(ss));
}

// Accepted forms allow dash or slash separators, unpadded fields, surrounding blanks, one or more
// blanks or a T before the time, and optional seconds. Impossible dates, hour 24, an hour without
// minutes and any trailing word give nullopt.
TEST(UpdateTimes, ReadsTheDateTimeFormsAndRefusesTheRest) {
  const struct {
    const char* text;
    std::optional<LocalTime> time;
  } cases[] = {
      {"2005-1-1", At(2005, 1, 1)},
      {" 2008-06-13 ", At(2008, 6, 13)},
      {"2008/6/13 9:05", At(2008, 6, 13, 9, 5)},
      {"2026-12-16 09:30:59", At(2026, 12, 16, 9, 30, 59)},
      {"2026-12-16  09:30", At(2026, 12, 16, 9, 30)},
      {"2008-06-13T10:20:30", At(2008, 6, 13, 10, 20, 30)},
      {"", std::nullopt},
      {"2008-02-30", std::nullopt},
      {"2008-13-01", std::nullopt},
      {"2008-06-13 24:00", std::nullopt},
      {"2008-06-13 9", std::nullopt},
      {"2008-06-13 09:30 pm", std::nullopt},
      {"yesterday", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseUpdateTime(c.text), c.time) << c.text;
  }
  // UpdateTimeOr falls back to parsing its second text when the first does not parse.
  EXPECT_EQ(UpdateTimeOr("not a date", "2008-6-13"), At(2008, 6, 13));
  // CheckTimeText drops the seconds rather than rounding them: 03:04:59 becomes 03:04.
  EXPECT_EQ(CheckTimeText(At(2026, 1, 2, 3, 4, 59)), "2026-01-02 03:04");
  EXPECT_EQ(DateTimeText(At(2026, 1, 2, 3, 4, 5)), "2026-01-02 03:04:05");
}

// 12 h 59 min after the last check is not yet due, and 13 h is. A current time earlier than the
// last check is never due.
TEST(UpdateTimes, ChecksAgainOnlyAfterThirteenWholeHours) {
  const LocalTime last = At(2026, 12, 16, 8, 0);
  EXPECT_FALSE(CheckIsDue(last, last + hours(12) + minutes(59)));
  EXPECT_TRUE(CheckIsDue(last, last + hours(13)));
  EXPECT_FALSE(CheckIsDue(last, last - hours(20)));
}

// The release date lies between "<!--date" and "Main -->", and the data time lies between
// "SJStart" and "SjEnd -->". Cleaning removes quotes and &nbsp; without putting a blank in its
// place. It also cuts the text at a '<' or '>'. A marker holding only a blank gives nullopt.
TEST(VersionPage, FindsBothMarkersAndCleansThem) {
  const struct {
    const char* page;
    std::optional<std::string> release;
    std::optional<std::string> data;
  } cases[] = {
      {"<!--date2009-3-1Main --><!--SJStart2009-3-2 10:00:00SjEnd -->", "2009-3-1",
       "2009-3-2 10:00:00"},
      {"x<!--SJStart2009-3-2SjEnd -->", std::nullopt, "2009-3-2"},
      {"<!--date\"2009-3-1\"Main -->", "2009-3-1", std::nullopt},
      {"<!--SJStart'2009-3-2&nbsp;10:00'SjEnd -->", std::nullopt, "2009-3-210:00"},
      {"<!--date2009-3-1<b>Main -->", "2009-3-1", std::nullopt},
      {"<!--date2009-3-1>xMain -->", "2009-3-1", std::nullopt},
      {"<!--date Main -->", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const VersionMarkers markers = ReadVersionMarkers(c.page);
    EXPECT_EQ(markers.releaseDate, c.release) << c.page;
    EXPECT_EQ(markers.dataTime, c.data) << c.page;
  }
}

// The percentage is position/(count+1) rounded, with halves going up. 1 of 2 gives 100/3 ≈ 33.3,
// so 33. 1 of 7 gives 12.5, so 13. 7 of 7 gives 87.5, so 88.
TEST(UpdateTexts, ProgressIsRoundedShareOfOneMoreThanTheEntries) {
  const struct {
    int position;
    int count;
    const char* text;
  } cases[] = {
      {1, 2, "正在自动更新，已完成33%"}, {2, 2, "正在自动更新，已完成67%"},
      {1, 1, "正在自动更新，已完成50%"}, {1, 7, "正在自动更新，已完成13%"},
      {7, 7, "正在自动更新，已完成88%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgressText(c.position, c.count), c.text);
  }
}

// The paths are joined to the base with exactly one slash, whether or not the base ends in one.
// Plain identities are 1 to 64 bytes, and the accepted ones use only ASCII letters, digits, '-'
// and '_'. The .invalid host is refused in any letter case and with any port, as are a bare
// "invalid" and an empty address.
TEST(UpdateServer, BuildsItsAddressesAndTakesOnlyPlainIdentities) {
  const UpdateServer server{"http://update.invalid:8080/", "Vantrel"};
  EXPECT_EQ(VersionPageAddress(server),
            "http://update.invalid:8080/update/getver.asp?soft=Vantrel");
  EXPECT_EQ(UpdateListAddress(server),
            "http://update.invalid:8080/update/EngineXML/VantrelUpdate.txt");
  EXPECT_EQ(EngineFileAddress({"https://u.invalid", "Vantrel"}, "15"),
            "https://u.invalid/update/EngineXML/15.xml");
  for (const char* plain : {"15", "abc-DEF_09", "a"}) {
    EXPECT_TRUE(IsPlainIdentity(plain)) << plain;
  }
  const std::string bad[] = {"",
                             "../../main",
                             "a/b",
                             "a\\b",
                             "..",
                             "a.b",
                             "a b",
                             std::string("a\0b", 3),
                             std::string(65, 'a'),
                             "公司"};
  for (const std::string& identity : bad) {
    EXPECT_FALSE(IsPlainIdentity(identity)) << identity;
  }
  EXPECT_TRUE(IsPlainIdentity(std::string(64, 'a')));

  EXPECT_TRUE(NamesUpdateServer({"http://127.0.0.1:8080/", "Vantrel"}));
  EXPECT_TRUE(NamesUpdateServer({"https://update.example.com", "Vantrel"}));
  for (const char* nowhere :
       {"http://update.invalid/", "HTTP://Update.INVALID:80/", "http://invalid", ""}) {
    EXPECT_FALSE(NamesUpdateServer({nowhere, "Vantrel"})) << nowhere;
  }
}

}  // namespace
}  // namespace qorvane::engines
