// The crawler's view of its list pages in work: a list page done is reported before the
// crawler moves on, so the last one is never passed over when the crawler finishes.

#include <gtest/gtest.h>

#include "harvest/search/CrawlerProgress.h"

namespace qorvane::harvest {
namespace {

TEST(CrawlerProgress, APageDoneIsReportedBeforeTheCrawlerFinishes) {
  CrawlerProgress progress;
  progress.Handed(3, 1);
  progress.Taken(3);
  EXPECT_FALSE(progress.ReadyToAdvance(false));
  // The last company page is processed just after the crawler looked for pages done.
  progress.Processed(3);
  EXPECT_FALSE(progress.ReadyToAdvance(false));
  EXPECT_EQ(progress.TakeCompletedPages(), 3);
  EXPECT_TRUE(progress.ReadyToAdvance(false));
  EXPECT_EQ(progress.TakeCompletedPages(), std::nullopt);
}

TEST(CrawlerProgress, ANewPageBeginsOnlyWithRoomOnceThePagesDoneAreReported) {
  CrawlerProgress progress;
  EXPECT_TRUE(progress.ReadyToAdvance(true));
  progress.Handed(1, 1);
  // Its company page is still in the queue.
  EXPECT_FALSE(progress.ReadyToAdvance(true));
  progress.Taken(1);
  EXPECT_TRUE(progress.ReadyToAdvance(true));
  progress.Handed(2, 2);
  progress.Taken(2);
  progress.Taken(2);
  progress.Processed(1);
  // Two pages in work, the first done but not yet reported: report first.
  EXPECT_FALSE(progress.ReadyToAdvance(true));
  EXPECT_EQ(progress.TakeCompletedPages(), 1);
  EXPECT_TRUE(progress.ReadyToAdvance(true));
}

}  // namespace
}  // namespace qorvane::harvest
